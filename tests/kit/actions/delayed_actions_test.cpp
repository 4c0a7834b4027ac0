/*
 * Checks the actions that work after a wait, or again and again, in the "delays" room. Tests start
 * an action, step game time to just before and just after the expected moment, and read either the
 * objects' state or what the room's probes wrote to the journal. Several actions are often started
 * in the same frame, and their waits then run side by side. The later tests cover repeating and
 * once-only behaviour, where the state left by one step decides what the next may do.
 */
#include "kit/actions/delayed_actions.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/actions/actions_fixture.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DelayedActions : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        place("delays");
    }
    /// Counts what the room's probe said in the next `s` seconds.
    int saidIn(float s) {
        // said() empties the journal as it reads, so lines left unread before this call are
        // counted as well; start from a journal just read.
        seconds(s);
        return static_cast<int>(said().size());
    }
};

TEST_F(DelayedActions, AnimationThenDeactivationEachTakeTheConfiguredWait) {
    auto& delayed = on<SetActiveAndFasleDelay>("switch");
    // The target is set only after this call, which works because it is looked up when the wait
    // ends. With 0.5 s per step, the animation falls between ticks 27 and 33, and the
    // deactivation, due at tick 60, is seen by tick 63.
    delayed.AnimationDisableObject();
    delayed.gObject = &at("door");  // read when used, as content may swap it meanwhile
    seconds(0.45F);
    EXPECT_FALSE(on<Animator>("door").isInState("Wiggle"));
    seconds(0.1F);
    EXPECT_TRUE(on<Animator>("door").isInState("Wiggle"));
    EXPECT_TRUE(at("door").activeSelf());
    seconds(0.5F);
    EXPECT_FALSE(at("door").activeSelf()) << "inactive 1 s after the call";

    delayed.ActiveObject();
    delayed.DesableObjectColliders();
    seconds(0.55F);
    EXPECT_TRUE(at("door").activeSelf());
    EXPECT_FALSE(on<BoxCollider>("door").enabled());
}

TEST_F(DelayedActions, ATargetGivenWithTheCallIsDestroyedDeactivatedOrLeftAlone) {
    auto& delayed = on<DestroyAndDeactivateDelay>("switch");
    delayed.Destroy(&at("door"));
    delayed.DeactivateWithDelay(&at("ring"));  // already inactive: nothing to see
    // Both waits on "ring" end at about the same time, and the later call has the last word: the
    // ring ends up active.
    delayed.ActivateWithDelay(&at("ring"));
    delayed.DestroyWithDelay(&at("paint"));
    seconds(0.9F);
    EXPECT_FALSE(at("ring").activeSelf());
    // Looked up with findChild from the root, since at() dereferences what it finds and could not
    // report a missing object.
    EXPECT_NE(at("").findChild("paint"), nullptr);
    seconds(0.2F);
    EXPECT_TRUE(at("ring").activeSelf());
    EXPECT_EQ(at("").findChild("paint"), nullptr);
    EXPECT_TRUE(at("door").activeSelf()) << "Destroy leaves its argument untouched";
}

TEST_F(DelayedActions, ALoopingEventRepeatsWhileItsObjectStaysActive) {
    EXPECT_EQ(saidIn(0.9F), 0);
    seconds(0.2F);
    EXPECT_THAT(said(), ElementsAre("room: twice", "room: twice"))
        << "the enabling and the start each start the event of useOnEnable";
    EXPECT_EQ(saidIn(0.8F), 0);
    seconds(0.2F);
    EXPECT_THAT(said(), ElementsAre("room: tick"));
    // About 2.1 s have passed, so this window reaches to 4.1 s and the next to 6.1 s; each holds
    // one firing of a 2 s period.
    EXPECT_EQ(saidIn(2), 1);
    EXPECT_EQ(saidIn(2), 1) << "at 6 s";
    at("ticker").setActive(false);
    EXPECT_EQ(saidIn(10), 0);

    at("twice").setActive(false);
    // The start does not come round again, so only the enabling counts now: one line instead of
    // the two seen at first.
    at("twice").setActive(true);
    EXPECT_EQ(saidIn(1.1F), 1) << "a later enabling starts one more";
}

TEST_F(DelayedActions, NothingFiresWhileNoLevelIsInPlay) {
    seconds(30);
    // Other objects in the room may speak during these 30 s, so only the idle one's line is ruled
    // out.
    for (const std::string& line : said()) EXPECT_NE(line, "room: idle");
}

TEST_F(DelayedActions, DelayedCallsByNameReachAHiddenObject) {
    auto& later = on<DoAfter>("hidden");
    later.ActivateAfter(2);
    on<ChangeMaterial>("hidden").Change(1);
    seconds(1.1F);
    EXPECT_EQ(on<Sprite>("shown").materialColor, (Color{1, 0, 0, 1})) << "the material went on from a hidden object";
    EXPECT_FALSE(at("hidden").activeSelf());
    seconds(1);
    EXPECT_TRUE(at("hidden").activeSelf());
}

TEST_F(DelayedActions, AnEffectChainRunsOnceUntilAllowedAgain) {
    auto& chain = on<EffectActivator>("fireworks");
    chain.StartEffects();
    EXPECT_FALSE(at("fireworks/first").activeSelf()) << "an active effect is switched off first";
    seconds(0.55F);
    EXPECT_TRUE(at("fireworks/first").activeSelf());
    EXPECT_FALSE(at("fireworks/second").activeSelf());
    seconds(1);
    EXPECT_TRUE(at("fireworks/second").activeSelf());
    // Called about 1.55 s in, while both effects are on. Had it restarted the chain, the first
    // effect would be on again 0.5 s later and the check after 1 s would fail.
    chain.StartEffects();
    seconds(1);
    EXPECT_FALSE(at("fireworks/first").activeSelf())
        << "all go off 1 s after the last, and the second start did nothing";
    EXPECT_FALSE(at("fireworks/second").activeSelf());

    chain.SetOnce(false);
    chain.StartEffects();
    seconds(0.55F);
    EXPECT_TRUE(at("fireworks/first").activeSelf());
}

TEST_F(DelayedActions, APlayedObjectComesBackEveryPeriodUntilTheDoorOpens) {
    std::vector<int> comebacks;  // in whole seconds
    // Comebacks are 120 s apart, so the next would be due at 395. Opening the door at 300 must
    // suppress it, and running on to 400 makes its absence visible.
    for (int s = 1; s <= 400; ++s) {
        seconds(1);
        if (at("ring").activeSelf()) {
            comebacks.push_back(s);
            at("ring").setActive(false);  // as the played object does itself
        }
        if (s == 300) Level::doorOpened = true;
    }
    EXPECT_THAT(comebacks, ElementsAre(35, 155, 275));
}

TEST_F(DelayedActions, AKeptColliderComesBackInTheNextFrame) {
    on<BoxCollider>("shown").setEnabled(false);
    ticks(1);
    EXPECT_TRUE(on<BoxCollider>("shown").enabled());
}

}  // namespace
}  // namespace lk::testing
