// The idle pointer to the hint button, the tutorial's shrinking pointer and the scripted hint sequencer.

#include "level/hints/arrow_to_help.hpp"

#include <gtest/gtest.h>

#include "foundation/prefs/player_prefs.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

// Frames in a second of game time; the waits below are counted in frames and do not depend on the
// real clock.
constexpr int kPerSecond = 60;

// Builds a level screen with the idle pointer but without a hint plan. A test adds the kind of
// plan it needs, since the pointer asks that plan whether a hint is playing.
class IdlePointer : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Object& screen = engine().create("level screen");
        // The screen stays inactive until pointer and arrow are set, so that the component does
        // not start with empty references. The single tick after activation lets it start.
        screen.setActive(false);
        idle_ = &screen.add<ArrowToHelp>();
        idle_->pointer = Ref<Object>(engine().create("pointer", &screen));
        Object& arrow = engine().create("arrow", &screen);
        // The arrow's parts begin switched off, so a test can tell that showing the arrow switched
        // them on as well.
        for (const char* part : {"tip", "label", "glow"}) engine().create(part, &arrow).setActive(false);
        idle_->arrow = Ref<Object>(arrow);
        screen.setActive(true);
        ticks(1);
    }
    /// A started plan on a room root of its own.
    template <typename P>
    P& makePlan() {
        // The plan sits on a separate root, so a test decides whether a step plan, a list plan or
        // none exists.
        Object& root = engine().create("room");
        P& plan = root.add<P>();
        ticks(1);
        return plan;
    }
    ArrowToHelp& idle() { return *idle_; }
    bool pointerUp() { return idle_->pointer->activeSelf(); }
    bool arrowUp() { return idle_->arrow->activeSelf(); }
    // The cast drops the fraction, so a wait may come out one frame short; the waits below keep
    // some distance from their limits for that.
    void seconds(float s) { ticks(static_cast<int>(s * kPerSecond)); }
    // Down and up go into separate frames, so the touch is seen as held for one frame before it
    // ends.
    void touch() {
        engine().input().queue({InputEvent::Kind::PointerDown, 0, {100, 100}});
        ticks(1);
        engine().input().queue({InputEvent::Kind::PointerUp, 0, {100, 100}});
        ticks(1);
    }

private:
    ArrowToHelp* idle_ = nullptr;
};

TEST_F(IdlePointer, TheIdleTimeGrowsWithTheDifficultyAndDoublesAfterATouch) {
    // The first idle time is 20 s plus 3 s for each level of difficulty: 23 for 1, 26 for 2 and 50
    // for 10.
    for (const auto& [difficulty, first] : {std::pair{1, 23.0F}, std::pair{2, 26.0F}, std::pair{10, 50.0F}}) {
        const IdleTimes times = IdleTimes::forDifficulty(difficulty);
        EXPECT_FLOAT_EQ(times.startArrowAfter, first);
        EXPECT_FLOAT_EQ(times.arrowEvery, 2 * first);
    }
    makePlan<HintWithAssets>();
    idle().StartCountingTimeForHelp(true, 2);
    // 27.1 s lies just short of the 26 + 1.2 = 27.2 s at which the pointer is due, and the next
    // 0.2 s step over it.
    seconds(26.0F + 1.1F);
    EXPECT_FALSE(pointerUp()) << "the idle time, then 1.2 s more";
    seconds(0.2F);
    EXPECT_TRUE(pointerUp());
    EXPECT_TRUE(arrowUp()) << "the first showing ever explains itself";
    EXPECT_TRUE(idle().arrow->child(2).activeSelf());
    // The stored value outlives this showing, and it is what keeps the arrow down when the pointer
    // returns further below.
    EXPECT_EQ(PlayerPrefs::GetInt("arrow"), 1);

    touch();
    EXPECT_FALSE(pointerUp());
    EXPECT_FALSE(arrowUp());
    // After a touch that dismissed the pointer, the longer time of 2 * 26 = 52 s applies, again
    // with 1.2 s on top.
    seconds(52.0F + 1.1F);
    EXPECT_FALSE(pointerUp());
    seconds(0.2F);
    EXPECT_TRUE(pointerUp()) << "twice the first idle time";
    EXPECT_FALSE(arrowUp()) << "the stored flag keeps the arrow away";
}

TEST_F(IdlePointer, NoPointerWhileAHintPlaysAFingerRestsOrTheRoomIsATutorial) {
    HintWithAssets& plan = makePlan<HintWithAssets>();
    idle().StartCountingTimeForHelp(true, 1);
    plan.playHint = true;
    // 40 s would be plenty at difficulty 1, where the pointer is due after 23 + 1.2 s, so it is
    // the playing hint that holds it back.
    seconds(40.0F);
    EXPECT_FALSE(pointerUp());
    EXPECT_FLOAT_EQ(idle().timePass, 0.0F) << "idle time stands still while a hint plays";
    plan.playHint = false;
    plan.tutorial = true;
    seconds(30.0F);
    EXPECT_FALSE(pointerUp()) << "Delay retries while the room is a tutorial";
    // The idle time has run out here, and the pending call is what would show the pointer once the
    // tutorial ends.
    EXPECT_TRUE(idle().isInvoking("Delay"));
    plan.tutorial = false;
    // No release is queued yet, so the finger stays down through the next 3 s.
    engine().input().queue({InputEvent::Kind::PointerDown, 0, {100, 100}});
    seconds(3.0F);
    EXPECT_FALSE(pointerUp()) << "a finger rests on the screen";
    EXPECT_LT(idle().timePass, 3.1F) << "and the touch started the count again";
    engine().input().queue({InputEvent::Kind::PointerUp, 0, {100, 100}});
    // 3 + 16 = 19 s since the finger came down, still short of 23. The next 8 s make 27, past
    // 24.2. Counted from the release they would be just 24, so the pointer's showing also proves
    // that lifting the finger does not start the count again.
    seconds(16.0F);
    EXPECT_FALSE(pointerUp()) << "the count goes on from the touch";
    seconds(8.0F);
    EXPECT_TRUE(pointerUp());
}

TEST_F(IdlePointer, TheBookRoomWithoutAStepPlanAsksItsListPlan) {
    HintWihtAssetLIST& list = makePlan<HintWihtAssetLIST>();
    // With a step plan present the pointer could take its answer from there, and the list plan
    // would not be tested at all.
    ASSERT_FALSE(HintWithAssets::instance.get()) << "the book room has no step plan";
    idle().StartCountingTimeForHelp(true, 1);
    list.playHint = true;
    seconds(30.0F);
    EXPECT_FALSE(pointerUp()) << "the list plan's hint holds the count";
    list.playHint = false;
    // Just over 23 + 1.2 s, so the whole count runs after the hint ends and none of the 30 s
    // before it is missed.
    seconds(24.5F);
    EXPECT_TRUE(pointerUp());
}

TEST_F(IdlePointer, ContinuingForgivesFiveSecondsAndDifficultyZeroKeepsTheSettings) {
    // Five seconds are taken off but never below zero: 12 becomes 7, and 3 becomes 0 instead of
    // -2.
    for (const auto& [before, after] : {std::pair{3.0F, 0.0F}, std::pair{12.0F, 7.0F}}) {
        idle().timePass = before;
        idle().ContinueCounting(true, 1);
        EXPECT_FLOAT_EQ(idle().timePass, after) << before;
    }
    idle().StartCountingTimeForHelp(true, 4);
    // Switched off by hand, so that a start with difficulty 0 would be noticed if it switched the
    // counting on. The times kept are those of difficulty 4: 20 + 3 * 4 = 32, and twice that.
    idle().startTimer = false;
    idle().StartCountingTimeForHelp(true, 0);
    EXPECT_FLOAT_EQ(idle().startArrowAfter, 32.0F);
    EXPECT_FLOAT_EQ(idle().arrowEvery, 64.0F);
    EXPECT_FALSE(idle().startTimer) << "a difficulty of 0 leaves the counting as it was";
    // The loop above left 7 s on the count, so starting has set it back.
    EXPECT_FLOAT_EQ(idle().timePass, 0.0F);
}

TEST(HelpButtonPointer, ShrinksToItsFinalSizeInTheFourthFrame) {
    // Borrows the engine fixture inside a plain TEST: TestBody is overridden just to make the type
    // complete, and go() calls SetUp and TearDown itself, around the engine's use.
    struct Run : EngineTest {
        void TestBody() override {}
        void go() {
            SetUp();
            Object& o = engine().create("pointer");
            o.setActive(false);
            auto& helper = o.add<HintBtnHelper>();
            helper.startScale = {1, 1, 1};
            helper.speed = 0.125F;
            helper.minValue = 0.5F;
            o.setActive(true);
            ticks(3);
            // Three frames take off 3 * 0.125, leaving 0.625. The fourth reaches the minimum of
            // 0.5, where x and y are held and z becomes 0.
            EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.625F);
            ticks(1);
            EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5F, 0.5F, 0.0F));
            ticks(2);
            EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5F, 0.5F, 0.0F));
            // Pointing again goes back to startScale, z included, so the shrinking can be seen
            // anew.
            helper.PointTo();
            EXPECT_EQ(o.transform().localScale(), glm::vec3(1, 1, 1));
            TearDown();
        }
    } run;
    run.go();
}

TEST(ScriptedHints, PlayTheFirstHintNotDoneStepByStep) {
    struct Run : EngineTest {
        void TestBody() override {}
        void go() {
            SetUp();
            std::vector<std::string> seen;
            auto& hints = engine().create("room").add<HintTest>();
            ticks(1);
            // Hint 0 counts as done, so the search settles on index 1, whose steps are in Steps2.
            hints.HintsBool = {true, false, false};
            hints.Hints.resize(3);
            hints.Hints[1].add([&] { seen.push_back("hint 1"); });
            hints.Steps2.resize(2);
            hints.Steps2[0].add([&] { seen.push_back("step 1.0"); });
            hints.Steps2[1].add([&] { seen.push_back("step 1.1"); });
            hints.CheckHintToPlay();
            // A second request while the hint plays must not announce it again; "hint 1" is
            // expected once.
            hints.CheckHintToPlay();
            hints.PlaySteps();
            hints.NextStep();
            hints.NextStep();
            hints.StopHint();
            // The hint has been stopped, so this call must add nothing to the list.
            hints.NextStep();
            EXPECT_EQ(seen, (std::vector<std::string>{"hint 1", "step 1.0", "step 1.1"}));
            hints.HintDone(1);
            hints.HintDone(2);
            hints.CheckHintToPlay();
            EXPECT_FALSE(hints.playingHint) << "every hint is done";
            TearDown();
        }
    } run;
    run.go();
}

}  // namespace
}  // namespace lk::testing
