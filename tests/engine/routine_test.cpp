/*
 * Drives coroutines and delayed calls through ticks of a sixtieth of a second, then compares
 * counters and journal lines. The fixture gives every test one object with a probe labelled "p",
 * and the routines write to the same journal as the probe's hooks. What runs before the first tick
 * matters as much as what runs in it, because starting a routine already executes its first step.
 */
#include <gmock/gmock.h>

#include "engine/probe.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

class Routines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal outlives each test, so it is emptied before the probe is added; adding it
        // already writes "created p" and "enabled p".
        journal().clear();
        holder_ = &engine().create("holder");
        // Must be set before the add, because the probe's constructor takes the label and leaves
        // the next one empty.
        Probe::nextLabel = "p";
        probe_ = &holder_->add<Probe>();
    }
    Object& holder() { return *holder_; }
    Probe& probe() { return *probe_; }
    static void note(const std::string& s) { journal().push_back(s); }

private:
    Object* holder_ = nullptr;
    Probe* probe_ = nullptr;
};

// Counts one on starting and one on each resumption, so n is the number of resumptions plus 1. It
// never ends by itself, and n must outlive it because it is held by reference.
Routine steps(int& n, Wait::Kind kind, float seconds) {
    while (true) {
        ++n;
        if (kind == Wait::Kind::ScaledSeconds) {
            // Qualified because the parameter of the same name hides the function.
            co_await lk::seconds(seconds);
        } else {
            co_await realSeconds(seconds);
        }
    }
}

TEST_F(Routines, RunAtOnceToTheFirstWaitAndAZeroWaitResumesNextTick) {
    int n = 0;
    probe().start(steps(n, Wait::Kind::ScaledSeconds, 0.0F));
    // No tick has passed: start itself ran the body up to its first wait.
    EXPECT_EQ(n, 1);
    ticks(1);
    EXPECT_EQ(n, 2);
    ticks(3);
    EXPECT_EQ(n, 5);
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroWhileTicksGoOn) {
    int scaled = 0;
    int real = 0;
    int zero = 0;
    probe().start(steps(scaled, Wait::Kind::ScaledSeconds, 0.5F));
    probe().start(steps(real, Wait::Kind::RealSeconds, 0.5F));
    probe().start(steps(zero, Wait::Kind::ScaledSeconds, 0.0F));
    engine().time().setTimeScale(0.0F);
    // Sixty ticks are one real second. The real wait of 0.5 s resumes twice, giving 1 + 2 = 3, and
    // the zero wait resumes every tick, giving 1 + 60 = 61.
    ticks(60);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 3);
    EXPECT_EQ(zero, 61) << "a wait of 0 resumes next tick even when time stands still";
    engine().time().setTimeScale(1.0F);
    // Half a second is 30 ticks; the extra one leaves room for rounding in the summed time.
    ticks(31);
    EXPECT_EQ(scaled, 2);
}

TEST_F(Routines, DieWithDeactivationButNotWithDisabling) {
    int n = 0;
    probe().start(steps(n, Wait::Kind::ScaledSeconds, 0.0F));
    probe().setEnabled(false);
    ticks(2);
    EXPECT_EQ(n, 3);
    // Off and on again with no tick between: the routine is gone for good and not merely paused,
    // so n stays at 3.
    holder().setActive(false);
    holder().setActive(true);
    ticks(2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(engine().scheduler().routineCount(), 0U);
}

TEST_F(Routines, StopByHandleByNameOrAll) {
    int a = 0;
    int b = 0;
    const RoutineHandle first = probe().start(steps(a, Wait::Kind::ScaledSeconds, 0.0F));
    probe().start(steps(b, Wait::Kind::ScaledSeconds, 0.0F));
    probe().stop(first);
    ticks(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Only routines started by name stop by name.
    probe().stop("steps");
    // Each start writes "blink on" at once, so both lines appear even though both routines are
    // stopped before a tick.
    probe().start("Blink");
    probe().stop("Blink");
    const RoutineHandle byName = probe().start("Blink");
    EXPECT_TRUE(engine().scheduler().isRunning(byName));
    probe().stop(byName);
    // Forty ticks pass the 0.5 s that Blink waits, so a missing "blink off" proves both stops
    // worked. Meanwhile b goes from 2 to 42, untouched by stop("steps").
    ticks(40);
    EXPECT_EQ(b, 42);
    EXPECT_THAT(journal(), ElementsAre("created p", "enabled p", "started p", "blink on p", "blink on p"));
    probe().stopAll();
    ticks(1);
    EXPECT_EQ(b, 42);
}

TEST_F(Routines, ARoutineMayStopItselfAndFinishesItsStep) {
    ticks(1);
    journal().clear();
    auto* target = &probe();
    RoutineHandle handle;
    // The handle is passed by pointer because start returns it only after the first step has run;
    // the first wait lets the assignment happen before it is read. The lambda takes parameters and
    // captures nothing, since captures would die with the temporary lambda while parameters live
    // in the coroutine.
    handle = target->start([](RoutineHandle* h, Probe* p) -> Routine {
        co_await nextFrame();
        p->stop(*h);
        note("after stop");
        co_await nextFrame();
        note("never");
    }(&handle, target));
    ticks(3);
    EXPECT_THAT(journal(), ElementsAre("after stop"));
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectEndsCleanly) {
    const Ref<Object> ref(holder());
    probe().start([](Object& o) -> Routine {
        co_await nextFrame();
        note("destroying");
        // The routine's own object is destroyed under it, yet the current step runs on to its next
        // wait. After that it is never resumed.
        Engine::current().destroy(&o);
        note("still running this step");
        co_await nextFrame();
        note("never");
    }(holder()));
    ticks(2);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal(), ::testing::Contains("still running this step"));
    EXPECT_THAT(journal(), ::testing::Not(::testing::Contains("never")));
    EXPECT_EQ(engine().scheduler().routineCount(), 0U);
}

TEST_F(Routines, AnOperationGoesOnAfterDeactivatingItsOwnObject) {
    probe().start([](Object& o) -> Routine {
        // Runs inside start, so the object is already inactive before start returns.
        o.setActive(false);
        note("went on");
        co_await nextFrame();
        note("never");
    }(holder()));
    ticks(2);
    EXPECT_THAT(journal(), ::testing::Contains("went on"));
    EXPECT_THAT(journal(), ::testing::Not(::testing::Contains("never")));
}

TEST_F(Routines, AwaitingARoutineWaitsForItsEnd) {
    probe().start([]() -> Routine {
        note("outer begins");
        co_await []() -> Routine {
            note("inner begins");
            co_await lk::seconds(0.1F);
            note("inner ends");
        }();
        note("outer ends");
    }());
    // The inner wait of 0.1 s takes about 6 ticks, so 10 are enough. The set comparison ignores
    // order; the check of the last entry shows that the outer routine waited.
    ticks(10);
    EXPECT_THAT(journal(), ::testing::IsSupersetOf({"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_EQ(journal().back(), "outer ends");
}

TEST_F(Routines, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    expectFaults(1);
    int n = 0;
    probe().start(steps(n, Wait::Kind::ScaledSeconds, 0.0F));
    // The partner was never set, so reading through it raises the error. The counting routine
    // still resumes on all three ticks: 1 + 3 = 4.
    probe().start([](Probe& p) -> Routine {
        co_await nextFrame();
        (void)p.partner->label;
    }(probe()));
    ticks(3);
    EXPECT_EQ(n, 4);
}

TEST_F(Routines, DelayedCallsFireOnInactiveObjectsAndStack) {
    probe().invoke("Poke", 0.0F);
    probe().invoke("Poke", 0.1F);
    probe().invoke("Poke", 0.1F);
    EXPECT_EQ(probe().count, 0) << "never in the tick that scheduled it";
    holder().setActive(false);
    // The call with no delay fires although the object is inactive. Both calls due at 0.1 s, about
    // 6 ticks, follow by tick 7, since a second call of the same name does not replace the first.
    ticks(1);
    EXPECT_EQ(probe().count, 1);
    ticks(6);
    EXPECT_EQ(probe().count, 3);
}

TEST_F(Routines, DelayedCallsAreCancelledByNameOrAllButNotByStoppingRoutines) {
    probe().invoke("Poke", 0.1F);
    probe().invokeRepeating("Poke", 0.0F, 0.5F);
    probe().stopAll();
    EXPECT_TRUE(probe().isInvoking("Poke"));
    ticks(61);
    EXPECT_EQ(probe().count, 4);  // 0.1 once; repeating at 0, 0.5, 1.0
    probe().cancelInvoke("Poke");
    EXPECT_FALSE(probe().isInvoking());
    ticks(60);
    EXPECT_EQ(probe().count, 4);
}

TEST_F(Routines, DueItemsRunByDueTimeThenByOrderOfScheduling) {
    Probe::nextLabel = "q";
    auto& other = holder().add<Probe>();
    ticks(1);
    journal().clear();
    // Scheduled first but due last, so it must come last. The other two are both due at 0.1 s and
    // keep the order in which they were scheduled.
    other.invoke("Poke", 0.2F);
    probe().invoke("Poke", 0.1F);
    probe().start([]() -> Routine {
        co_await lk::seconds(0.1F);
        note("routine");
    }());
    ticks(20);
    EXPECT_THAT(journal(), ElementsAre("poke p", "routine", "poke q"));
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

/// Waits three times for a condition that holds what it captured, as a loop in a room would.
Routine waitTwice(std::shared_ptr<int> counter, int& resumed) {
    for (int i = 0; i < 3; ++i) {
        // Holds on every second check: the count goes 1, no, then 2, yes. Three rounds take 6
        // checks, which fit in the test's 10 ticks.
        auto condition = until([counter] { return ++*counter % 2 == 0; });
        co_await condition;
        ++resumed;
    }
}

TEST_F(Routines, AConditionKeepsWhatItCapturedAndLetsGoOnceItHolds) {
    auto counter = std::make_shared<int>(0);
    int resumed = 0;
    probe().start(waitTwice(counter, resumed));
    ticks(10);
    EXPECT_EQ(resumed, 3);
    // Only the test's own pointer is left: the captured copies and the routine's parameter went
    // when the routine ended.
    EXPECT_EQ(counter.use_count(), 1) << "every condition, and nothing more, has been freed";
}

}  // namespace
}  // namespace lk::testing
