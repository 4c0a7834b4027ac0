/*
 * Tests the animator by placing small documents, stepping the engine a tick at a time and reading
 * back states, poses and journal entries. A tick is a sixtieth of a second, and the opening clip
 * turns the lid from 0 to 90 degrees in 60 ticks, so most expected angles follow from counting
 * ticks at 1.5 degrees each. Starting a state takes a tick of its own that shows the starting
 * pose, which is why many counts have one extra. The last test needs no engine and checks the clip
 * time functions directly.
 */
#include "engine/animation/animator.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/swatch.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to the shared fixture but the suite's name. A fresh one is made for each test, so
// no state carries over.
class Animation : public AnimationTest {};

// Walks one door through its states in a single run, so each step relies on the state and
// parameters left by the one before.
TEST_F(Animation, ParametersMoveTheStatesOnThroughTransitionsAndExitTimes) {
    Object& door = place("door");
    Object& other = place("door");
    Animator& a = *door.get<Animator>();
    const Object& lid = *door.findChild("lid");
    EXPECT_EQ(a.currentState(), "Closed");
    ticks(3);
    EXPECT_EQ(a.currentState(), "Closed");

    a.setBool("Front", true);
    EXPECT_TRUE(a.getBool("Front"));
    ticks(1);
    EXPECT_EQ(a.currentState(), "Opening");
    // The tick above entered the state without spending time in it, so these 30 make half of the
    // 60-tick clip.
    ticks(30);
    EXPECT_NEAR(a.normalizedTime(), 0.5F, 1e-4F);
    EXPECT_NEAR(angle(lid), 45.0F, 0.01F);
    // Thirty of these ticks reach the clip's end; the extra one leaves room for the exit.
    ticks(31);
    EXPECT_EQ(a.currentState(), "Open") << "the exit time at the end of the opening";
    EXPECT_NEAR(angle(lid), 90.0F, 1e-3F) << "the end pose is written before the state is left";
    EXPECT_EQ(other.get<Animator>()->currentState(), "Closed") << "each copy has its own state";
    EXPECT_NEAR(angle(*other.findChild("lid")), 0.0F, 1e-3F);

    a.setBool("Front", false);
    ticks(1);
    EXPECT_EQ(a.currentState(), "Closing");
    ticks(31);
    EXPECT_EQ(a.currentState(), "Closed") << "a transition without conditions waits for the end";
    EXPECT_NEAR(angle(lid), 0.0F, 1e-3F);

    // A trigger holds until a transition takes it.
    a.setBool("Front", true);
    ticks(1);
    a.setTrigger("zoomOut");
    ticks(1);
    EXPECT_EQ(a.currentState(), "Closed") << "from any state";
    // "Front" is still true, so the closed state goes straight on to opening again.
    ticks(1);
    EXPECT_EQ(a.currentState(), "Opening");
    // If the trigger were still set, its transition from any state would have closed the door
    // again within these ticks.
    ticks(5);
    EXPECT_EQ(a.currentState(), "Opening") << "the trigger was used up";

    // The value 1 meets no transition's condition, while 2 below does, so the number itself is
    // compared and not merely whether it was set.
    a.setInteger("direction", 1);
    ticks(1);
    EXPECT_EQ(a.currentState(), "Opening");
    a.setInteger("direction", 2);
    ticks(1);
    EXPECT_EQ(a.currentState(), "Spin");
    EXPECT_EQ(a.getInteger("direction"), 2);
    // The condition on "direction" still holds on these ticks. A restart on each of them would
    // keep the time at 0.
    ticks(3);
    EXPECT_GT(a.normalizedTime(), 0.0F) << "a transition from any state does not restart its own target";
}

// A play changes the reported state and time at once, but the pose and the calls wait for the next
// step. The checks before and after the first tick hold the two apart.
TEST_F(Animation, PlaysStartAtTheBeginningOrANormalisedTimeAndTheLastPlayOfATickWins) {
    Object& door = place("door");
    Animator& a = *door.get<Animator>();
    const Object& lid = *door.findChild("lid");
    const Object& glow = *door.findChild("glow");
    Swatch& swatch = *lid.get<Swatch>();
    ticks(1);
    // Cleared so that the entries checked below can come only from the plays.
    journal().clear();

    a.play("Opening", 0.5F);
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_TRUE(a.isInState("Opening"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5F);
    EXPECT_TRUE(journal().empty()) << "a play takes effect at the animation step";
    ticks(1);
    // The step that starts a play shows its starting pose, and runs the calls at that moment.
    EXPECT_NEAR(angle(lid), 45.0F, 1e-3F);
    EXPECT_NEAR(lid.transform().localPosition().x, 1.0F, 1e-5F);
    EXPECT_NEAR(lid.transform().localPosition().y, 0.5F, 1e-5F);
    EXPECT_FLOAT_EQ(swatch.colour.a, 0.75F);
    EXPECT_FLOAT_EQ(swatch.colour.r, 0.2F) << "a track of one channel leaves the others";
    EXPECT_EQ(swatch.frame, "door-1");
    EXPECT_EQ(swatch.mood, Mood::Glad);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_TRUE(swatch.enabled());
    EXPECT_THAT(journal(), ElementsAre("lid says [half open]"));

    // The swatch is on at 0.5 and off at 0.8, and a later play at 0.25 turns it on again, so the
    // pose depends on the time played from and not on what came before.
    a.play("Opening", 0.8F);
    ticks(1);
    EXPECT_FALSE(swatch.enabled());

    // Both plays fall in one tick. The second replaces the first, and a quarter of 90 degrees
    // gives the 22.5 below.
    a.play("Closing");
    a.play("Opening", 0.25F);
    ticks(1);
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_NEAR(angle(lid), 22.5F, 1e-3F);
    EXPECT_EQ(swatch.frame, "door-0");
    EXPECT_EQ(swatch.mood, Mood::Calm);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_TRUE(swatch.enabled());

    journal().clear();
    // Sixteen ticks add about 0.267 to 0.25, which ends just past the call at 0.5. The five after
    // them stay beyond it, so the journal must not grow.
    ticks(16);
    EXPECT_THAT(journal(), ElementsAre("lid says [half open]")) << "passing the moment runs the call once";
    ticks(5);
    EXPECT_EQ(journal().size(), 1U);

    a.play("Opening");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0F) << "playing the state it is in restarts it";
    ticks(1);
    EXPECT_NEAR(angle(lid), 0.0F, 1e-3F);
}

// Covers three ways for a pose to stand still: the clip has ended, the animator is disabled, or
// its object is inactive.
TEST_F(Animation, TheLastPoseHoldsWhenAClipEndsAndWhileTheAnimatorIsOff) {
    Object& door = place("door");
    Animator& a = *door.get<Animator>();
    Object& lid = *door.findChild("lid");
    ticks(1);

    a.play("Knock");
    // One tick starts the clip and 60 run it. A time of 2.0 after one second means that the clip
    // lasts half a second, while the position stays at its end value.
    ticks(61);
    EXPECT_EQ(a.currentState(), "Knock");
    EXPECT_NEAR(a.normalizedTime(), 2.0F, 1e-3F) << "normalised time runs on past the end";
    EXPECT_FLOAT_EQ(lid.transform().localPosition().x, 1.0F);

    a.play("Opening", 0.25F);
    ticks(1);
    a.setEnabled(false);
    // While disabled, the animator reports the new state but leaves the lid at the 22.5 degrees
    // already written.
    a.play("Closing");
    ticks(30);
    EXPECT_NEAR(angle(lid), 22.5F, 1e-3F);
    EXPECT_EQ(a.currentState(), "Closing") << "plays are kept while it is off";
    a.play("Opening", 0.25F);
    a.setEnabled(true);
    ticks(1);
    EXPECT_NEAR(angle(lid), 22.5F, 1e-3F) << "and take effect once it is on";

    door.setActive(false);
    // The lid is turned by hand to an angle that the clip would overwrite, so a write by the
    // inactive animator would show.
    lid.transform().setLocalEulerAngles({0, 0, 5});
    ticks(10);
    EXPECT_NEAR(angle(lid), 5.0F, 1e-3F) << "an inactive animator writes nothing";
    door.setActive(true);
    ticks(1);
    // One tick at 1.5 degrees on top of 22.5: the time is kept through the inactive spell, and the
    // hand-set 5 is overwritten.
    EXPECT_NEAR(angle(lid), 24.0F, 1e-3F) << "and goes on where it stood";
}

// The angles build on each other: 15 ticks at double speed reach 45, 15 backwards return to 22.5,
// and 15 on unscaled time reach 45 again.
TEST_F(Animation, SpeedScalesTimeAndAnUnscaledAnimatorRunsWhileGameTimeStands) {
    Object& door = place("door");
    Animator& a = *door.get<Animator>();
    const Object& lid = *door.findChild("lid");
    a.play("Opening");
    ticks(1);
    a.speed = 2.0F;
    ticks(15);
    EXPECT_NEAR(angle(lid), 45.0F, 0.01F);
    a.speed = 0.0F;
    ticks(10);
    EXPECT_NEAR(angle(lid), 45.0F, 0.01F);
    a.speed = -1.0F;
    ticks(15);
    EXPECT_NEAR(angle(lid), 22.5F, 0.01F) << "a negative speed plays backwards";

    a.speed = 1.0F;
    engine().time().setTimeScale(0.0F);
    ticks(10);
    EXPECT_NEAR(angle(lid), 22.5F, 0.01F);
    a.unscaledTime = true;
    ticks(15);
    EXPECT_NEAR(angle(lid), 45.0F, 0.01F);
}

TEST_F(Animation, ALoopingStateCallsOnceATurnAndStepsWholeNumbers) {
    Object& door = place("door");
    Animator& a = *door.get<Animator>();
    const Object& lid = *door.findChild("lid");
    const Probe& probe = *lid.get<Probe>();
    a.setInteger("direction", 2);
    ticks(1);
    ASSERT_EQ(a.currentState(), "Spin");
    ticks(270);  // 4.5 s
    EXPECT_EQ(probe.count, 2);
    EXPECT_EQ(lid.get<Swatch>()->count, 0);
    // Smooth easing gives 3t² - 2t³, so t = 0.25 yields 0.1875 - 0.03125 = 0.15625, and that share
    // of 180 degrees is 28.125.
    EXPECT_NEAR(angle(lid), 28.125F, 0.01F) << "smooth: a quarter of the way eases to 0.15625";
    ticks(60);
    EXPECT_EQ(probe.count, 3);
    // The whole-number track goes from 0 to 1 with no value between, having still read 0 a second
    // earlier.
    EXPECT_EQ(lid.get<Swatch>()->count, 1);
}

// At run time a wrong name is logged and the call changes nothing, where the same mistake in a
// document stops the load with an exception. Names are case-sensitive, as "zoomout" shows.
TEST_F(Animation, UnknownNamesAtRunTimeAreFaultsThatNameTheDocument) {
    Animator& a = *place("door").get<Animator>();
    expectFaults(3);
    a.play("Opne");
    a.setBool("direction", true);
    a.setTrigger("zoomout");
    // An assertion that ends the test, because the lines below index into the log.
    ASSERT_EQ(logged().size(), 3U);
    EXPECT_THAT(logged()[0], HasSubstr("no state \"Opne\" in animations/door.xml; did you mean \"Open\"?"));
    EXPECT_THAT(logged()[1], HasSubstr("\"direction\" in animations/door.xml is an int, not a bool"));
    EXPECT_THAT(logged()[2], HasSubstr("did you mean \"zoomOut\"?"));
    EXPECT_EQ(a.currentState(), "Closed");
}

// The place reported is where the wrong name is written, which need not be the document being
// loaded: "broken-path" is blamed on the animation that names the lid.
TEST_F(Animation, LoadingFailsOnUnknownNamesAtTheirFileAndLine) {
    struct Case {
        const char* document;
        const char* file;  ///< Where the fault is written.
        int line;
        // A part of the message, not the whole of it.
        const char* says;
    };
    const Case cases[] = {
        {"broken-path", "animations/door.xml", 10,
         "no object \"lid\" under /door (in \"lid\"); did you mean \"lidd\"?"},
        {"broken-controller", "animated/broken-controller.xml", 2, "no animator \"dor\"; did you mean \"door\"?"},
        {"broken-component", "animations/broken-component.xml", 3, "did you mean \"Swatch\"?"},
        {"broken-field", "animations/broken-field.xml", 3, "Swatch has no field \"color\"; did you mean \"colour\"?"},
        {"broken-channel", "animations/broken-channel.xml", 3, "has no channel \"w\"; did you mean \"x\"?"},
        {"broken-value", "animations/broken-value.xml", 4, "\"tall\" is not a number"},
        {"broken-state", "animations/broken-state.xml", 4, "no state \"Opne\"; did you mean \"Open\"?"},
        {"broken-parameter", "animations/broken-parameter.xml", 4, "no parameter \"Frnt\"; did you mean \"Front\"?"},
        {"broken-operation", "animations/broken-operation.xml", 4, "did you mean \"Say\"?"},
        {"broken-xml", "animations/broken-xml.xml", 3, "malformed XML"},
        {"broken-clip-call", "animations/broken-clip-call.xml", 4,
         "no state \"Shut\" in animations/broken-clip-call.xml"},
        {"broken-listener", "animated/broken-listener.xml", 5,
         "no state \"Opne\" in animations/door.xml; did you mean"},
        {"broken-bool", "animated/broken-bool.xml", 6,
         "no bool \"Frontt\" in animations/door.xml; did you mean \"Front\"?"},
        {"broken-named-field", "animated/broken-named-field.xml", 6, "no state \"Spinn\" in animations/door.xml"},
        {"broken-skin", "animated/broken-skin.xml", 2, "no skin \"green\" in animations/coat.xml; did you mean"},
        {"broken-clip", "animated/broken-clip.xml", 2,
         "no clip \"swya\" in animations/coat.xml; did you mean \"sway\"?"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("animated/") + c.document;
        try {
            engine().library().load(name);
            // Records a failure and goes on, so one document that loads by mistake does not hide
            // the results of the rest.
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says)) << name;
        }
    }
}

// A step covers the time after its start up to and including its end, so a call on the border
// between two steps runs once. The start counts only when asked for, as when a clip begins.
TEST(AnimationTime, CallsFallInTheTimeAStepPasses) {
    Clip clip;
    clip.length = 1.0F;
    // The results are positions in this list: 0 is the call at 0.0, 1 at 0.5 and 2 at 1.0.
    for (const float at : {0.0F, 0.5F, 1.0F}) clip.calls.push_back(ClipCall{at, {}, {}, 0});
    struct Case {
        bool loop;
        float from;
        float to;
        bool fromIncluded;
        std::vector<std::size_t> due;
    };
    // On a loop, going from 0.9 to 1.1 meets the end's call and then the start's, hence 2 before
    // 0. From 0.25 to 9.0 several turns pass, yet each call is listed once, in the order first
    // met. Going backwards lists none.
    const Case cases[] = {
        {false, 0.0F, 0.25F, true, {0}},       {false, 0.0F, 0.25F, false, {}},   {false, 0.25F, 0.5F, false, {1}},
        {false, 0.9F, 3.0F, false, {2}},       {true, 0.9F, 1.1F, false, {2, 0}}, {true, 1.9F, 2.6F, false, {2, 0, 1}},
        {true, 0.25F, 9.0F, false, {1, 2, 0}}, {true, 0.6F, 0.4F, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callsBetween(clip, c.loop, c.from, c.to, c.fromIncluded), c.due)
            << (c.loop ? "loop " : "once ") << c.from << " to " << c.to;
    }
    // A loop that plays for hours drops whole turns, and stays where it is inside the clip.
    EXPECT_FLOAT_EQ(shortenLoop(3.25F, 0.5F), 3.25F);
    // Takes off 256 turns of one second; 3.25 above is short enough to stay as it is.
    EXPECT_FLOAT_EQ(shortenLoop(1000.25F, 1.0F), 744.25F);
    // 1100.25 is 550 turns of two seconds and 0.25 over, and dropping whole turns must keep that
    // remainder.
    EXPECT_FLOAT_EQ(clipTime(shortenLoop(1100.25F, 2.0F), 2.0F, true), 0.25F);
}

}  // namespace
}  // namespace lk::testing
