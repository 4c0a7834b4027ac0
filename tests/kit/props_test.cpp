// Ambient props: the clocks' hands and tick, the woodpecker's series, the broom and the generator.

#include "kit/props/props.hpp"

#include <gmock/gmock.h>

#include "engine/audio/clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/props/clocks.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on the placed "props" room. Time passes in two ways: ticks move the engine's
// frames, and the manual clock moves the time of day that the clock hands show. Effects are
// followed through the sound registry, listeners through the probes.
class Props : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("props");
        said();
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    // Reads the angle back from the transform, where it lies in [0, 360), so a clockwise -90 would
    // appear as 270.
    float hand(const std::string& path) { return child(path).transform().localEulerAngles().z; }
    Object* room_ = nullptr;
};

TEST(ClockRules, TheHourHandLagsInSixDegreeStepsAndHandsTurnClockwise) {
    // The mark grows by 6 for every full 12 minutes: 35 holds two twelves and gives 12, 36 holds
    // three and gives 18, and 59 holds four and gives 24.
    for (const auto& [minute, mark] : {std::pair{0, 0}, {11, 0}, {12, 6}, {35, 12}, {36, 18}, {47, 18}, {59, 24}})
        EXPECT_EQ(hourMarkFor(minute), mark) << minute;
    // Minutes and seconds turn 6 degrees each, negative for clockwise: 47 gives -282 and 30 gives
    // -180. The half minute adds nothing to the minute hand.
    const HandAngles at = clockHands(10, 47, 30, hourMarkFor(47));
    EXPECT_EQ(at.hour, -196.0F);
    EXPECT_EQ(at.minute, -282.0F);
    EXPECT_EQ(at.second, -180.0F);
}

TEST_F(Props, TheTickingClockShowsTheTimeAndTicksOnlyWhileTimeRuns) {
    EXPECT_EQ(hand("face/hour"), 164.0F) << "-196 degrees reads back in [0, 360)";
    EXPECT_EQ(hand("face/minute"), 78.0F);
    EXPECT_EQ(hand("face/second"), 180.0F);
    EXPECT_EQ(child("face").get<ClockMath>()->hourMark, 18);
    // 182 is -178 read back, 18 degrees from the ticking clock's -196, which is exactly the hour
    // mark for minute 47.
    EXPECT_EQ(hand("silentFace/hour"), 182.0F) << "the silent clock has no lag";

    // Stops whatever the start of the room set off, so the next checks hear just the tick caused
    // by the clock's move.
    registry().StopAllSoundsIgnore();
    clock().advance(std::chrono::seconds(1));
    ticks(1);
    EXPECT_FALSE(sounding(SOUND_IDS::ART_CLOCK))
        << "the hand is read before it is set, so the tick follows a frame later";
    ticks(1);
    EXPECT_TRUE(sounding(SOUND_IDS::ART_CLOCK)) << "the second hand moved";
    const float started = soundTime(SOUND_IDS::ART_CLOCK);
    // The time goes from 10:47:31 to 10:47:31.5, so the second hand stays where it is while the
    // sound plays on.
    clock().advance(std::chrono::milliseconds(500));
    ticks(10);
    EXPECT_GT(soundTime(SOUND_IDS::ART_CLOCK), started) << "a tick that still sounds is not restarted";

    registry().StopAllSoundsIgnore();
    engine().time().setTimeScale(0.0F);
    const float silentBefore = hand("silentFace/second");
    clock().advance(std::chrono::seconds(1));
    ticks(2);
    EXPECT_FALSE(sounding(SOUND_IDS::ART_CLOCK)) << "a pausing dialog silences it";
    // The clock has moved 1, 0.5 and 1 seconds from 30 and stands at 32.5. The whole 32 seconds
    // give -192 degrees, read back as 168.
    EXPECT_EQ(hand("face/second"), 168.0F) << "while its hands go on";
    EXPECT_EQ(hand("silentFace/second"), silentBefore) << "the silent clock stands still with time";
}

TEST_F(Props, TheMirroredClockTurnsItsHandsByPositiveAngles) {
    // Ten hours of 30 degrees make 300, with no share for the 47 minutes; 47 minutes make 282 and
    // 30 seconds 180.
    EXPECT_EQ(hand("mirrored/hour"), 300.0F);
    EXPECT_EQ(hand("mirrored/minute"), 282.0F);
    EXPECT_EQ(hand("mirrored/second"), 180.0F);
}

TEST_F(Props, TheWoodpeckerKnocksItsSeriesThenPausesAndRepeatsWithItsSound) {
    child("woodpecker3").setActive(true);
    std::vector<int> knocks;
    std::vector<bool> withSound;
    // A series spans 36 ticks and the pause 240, so the second series ends about 312 ticks after
    // the first knock and a third would start at about 552. 360 ticks therefore hold two full
    // series.
    for (int tick = 0; tick < 300 + 60; ++tick) {
        ticks(1);
        // The record is emptied in every tick, which is what ties each knock to its own tick
        // number.
        for (const auto& s : said()) {
            if (s != "knock") continue;
            knocks.push_back(tick);
            // A position below 0.05 s means the sound began within the last few ticks. At the
            // second knock, 18 ticks on, it would stand near 0.3 s and count as false.
            withSound.push_back(sounding(SOUND_IDS::WOODPECKER_3X) && soundTime(SOUND_IDS::WOODPECKER_3X) < 0.05F);
        }
    }
    ASSERT_EQ(knocks.size(), 6U);
    EXPECT_NEAR(knocks[1] - knocks[0], 18, 1) << "0.3 s apart";
    EXPECT_NEAR(knocks[2] - knocks[1], 18, 1);
    EXPECT_NEAR(knocks[3] - knocks[2], 240, 2) << "then the pause";
    EXPECT_THAT(withSound, ElementsAre(true, false, false, true, false, false)) << "each series starts with its sound";
}

TEST_F(Props, AWoodpeckerOfOneKnockKnocksTwiceAndThenStaysStill) {
    child("woodpecker1").setActive(true);
    // Five seconds outlast the four-second pause of the other woodpecker, leaving time for a
    // repeat to show itself.
    ticks(5 * 60);
    EXPECT_THAT(said(), ElementsAre("knock", "knock"));
}

TEST_F(Props, TheCoolerStaysInItsRangeBubblesAndDoesNotRestartItsSound) {
    auto& cooler = *child("cooler").get<Aparat>();
    ticks(1);
    EXPECT_EQ(child("cooler").transform().localPosition(), glm::vec3(1.11F, -0.74F, 0.0F));
    ticks(5 * 60);
    EXPECT_TRUE(child("cooler/bubbles").get<ParticleEmitter>()->isEmitting());
    EXPECT_GE(cooler.timeBubbles, 0.0F);
    cooler.Press();
    // 20 ticks are about 0.33 s. A restart by the second Press would put the sound's position back
    // near zero, below the 0.3 checked next.
    ticks(20);
    cooler.Press();
    EXPECT_GT(soundTime(SOUND_IDS::MOVING_WATERCOOLER), 0.3F) << "not restarted while it sounds";
    cooler.PlayOnce();
    EXPECT_TRUE(sounding(SOUND_IDS::RAT_SQUEAK));
    // With the squeak stopped, the silence after the second PlayOnce cannot come from a sound
    // still playing; the cooler itself remembers that it has played.
    registry().StopAllSoundsIgnore();
    cooler.PlayOnce();
    EXPECT_FALSE(sounding(SOUND_IDS::RAT_SQUEAK));
}

TEST_F(Props, SweepingMovesTheRubbishIntoThePanAndTheBroomFadesAwayForGood) {
    auto& rubbish = *child("rubbish").get<Djubre>();
    rubbish.CleanExit();
    EXPECT_FALSE(sounding(SOUND_IDS::BROOMING)) << "without the dustpan nothing happens";
    EXPECT_EQ(child("rubbish").get<Sprite>()->color.a, 1.0F);

    child("pan").setActive(true);
    // Each stroke takes 0.15 from the rubbish's alpha, so six leave 1 - 0.9 = 0.1. The seventh
    // brings it below zero, and that starts the fade.
    for (int stroke = 0; stroke < 6; ++stroke) rubbish.CleanExit();
    EXPECT_TRUE(sounding(SOUND_IDS::BROOMING));
    EXPECT_NEAR(child("rubbish").get<Sprite>()->color.a, 0.1F, 1e-5F);
    EXPECT_FALSE(rubbish.fade);
    rubbish.CleanExit();
    EXPECT_TRUE(rubbish.fade) << "gone after the seventh stroke";
    // Seven strokes of 0.15 add up to 1.05; the sum is stored as it is, not cut off at 1.
    EXPECT_NEAR(child("fullPan").get<Sprite>()->color.a, 1.05F, 1e-5F);
    EXPECT_FALSE(child("bar/slot/broomItem").activeSelf());
    EXPECT_FALSE(child("bar/slot").get<Image>()->enabled());
    ticks(1);
    EXPECT_EQ(child("broom").get<BoxCollider>(), nullptr);
    EXPECT_FALSE(Level::doorOpened.get());
    // Stays at -1 if the sound does not come within 50 ticks, which then fails the comparison with
    // 47.
    int heard = -1;
    for (int tick = 1; tick <= 50 && heard < 0; ++tick) {
        ticks(1);
        if (sounding(SOUND_IDS::ACHIEVEMENT)) heard = tick;
    }
    // 0.8 s are 48 ticks, and one has already run before the loop, which leaves 47.
    EXPECT_NEAR(heard, 47, 2) << "the success sound 0.8 s after the last stroke";
    EXPECT_TRUE(Level::doorOpened.get()) << "and the room is finished";
    ticks(6);
    EXPECT_EQ(room_->findPath("broom"), nullptr) << "the broom is destroyed once faded";
    EXPECT_FALSE(rubbish.fade) << "and nothing touches it afterwards";
    // These ticks run with the broom destroyed, so an update that still reached for it would show
    // up here.
    ticks(5);
}

TEST_F(Props, TheBowlTakesOnlyTheTinOfFoodFromTheHand) {
    auto& bowl = *child("bowl").get<CinijaCheck>();
    // The first click is made with nothing chosen from the bar and the second with the wrong tin;
    // neither may say anything.
    bowl.Click();
    AssetBar::selected = Ref<Object>(child("KantaGorivo"));
    bowl.Click();
    EXPECT_THAT(said(), IsEmpty());
    AssetBar::selected = Ref<Object>(child("CanFoodAsset"));
    bowl.Click();
    EXPECT_THAT(said(), ElementsAre("fed"));
    EXPECT_FALSE(child("bowl").get<BoxCollider>()->enabled());
}

TEST_F(Props, TheGeneratorOpensOnlyOnceTheGearIsIn) {
    auto& generator = *child("generator").get<GenHelper>();
    generator.Click();
    EXPECT_THAT(said(), IsEmpty());
    AssetBar::selected = Ref<Object>(child("KantaGorivo"));
    generator.Click();
    EXPECT_THAT(said(), ElementsAre("fuel"));
    // Empties the hand, so that the following clicks depend on the gear and not on the fuel tin.
    AssetBar::selected = nullptr;
    generator.SetZupcanik();
    generator.Click();
    generator.OnDragZupcanik();
    EXPECT_THAT(said(), ElementsAre("close-up", "close-up"));

    engine().create("plan").add<HintWithAssets>();
    // The hint sets its shared instance when it starts, so a tick has to pass before the instance
    // is used.
    ticks(1);
    ASSERT_TRUE(HintWithAssets::instance.get());
    HintWithAssets::instance->playHint = true;
    HintWithAssets::currentStep = 7;
    generator.Click();
    EXPECT_THAT(said(), IsEmpty()) << "the tap belongs to the generator's hint while it plays";
    // playHint stays on, so the step number alone decides: at 7 the tap is swallowed, at 6 it
    // opens the close-up again.
    HintWithAssets::currentStep = 6;
    generator.Click();
    EXPECT_THAT(said(), ElementsAre("close-up"));
}

TEST_F(Props, AHitOnTheBlockerSwapsTheBounceForTheFallingKey) {
    auto& ball = *child("ball").get<CollisionHelper>();
    // The collision is handed to the ball directly, with no physics step, so each hit's sounds can
    // be checked straight after it.
    Hooks::collisionEntered(ball, Collision{Ref<Collider>(child("Walls").get<BoxCollider>())});
    EXPECT_TRUE(sounding(SOUND_IDS::PAD_KNJIGA_NA_POD));
    Hooks::collisionEntered(ball, Collision{Ref<Collider>(child("blocker").get<BoxCollider>())});
    EXPECT_TRUE(sounding(SOUND_IDS::FALLING_KEY));
    EXPECT_FALSE(sounding(SOUND_IDS::ODSKAKANJE_LOPTE));
    EXPECT_FALSE(sounding(SOUND_IDS::PAD_KNJIGA_NA_POD));
}

TEST_F(Props, TheAnimatorsBoolIsSetAtEachIntervalForOneSecond) {
    auto& animator = *child("blinker").get<Animator>();
    // The interval is 120 ticks. The checks fall at 117, 122, 182 and 242 ticks, a few ticks to
    // either side of the changes at 120, 180 and 240, so a small shift in timing does not matter.
    ticks(2 * 60 - 3);
    EXPECT_FALSE(animator.getBool("Blink"));
    ticks(5);
    EXPECT_TRUE(animator.getBool("Blink"));
    ticks(60);
    EXPECT_FALSE(animator.getBool("Blink")) << "a second later";
    ticks(60);
    EXPECT_TRUE(animator.getBool("Blink")) << "and again two seconds after the last";
}

TEST_F(Props, TheKeyStaysHiddenWhileItsKeeperIsActive) {
    child("key").setActive(true);
    ticks(1);
    EXPECT_FALSE(child("key").activeSelf());
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

/// Props ask whether these effects still sound, so each needs a real length; the tick must end within its second.
TEST(PropSounds, TheTickTheBroomAndTheCoolerLastLongEnoughAndTheTickEndsWithinItsSecond) {
    // The sounds are looked up beside the running executable, found through Linux's /proc, so the
    // working directory plays no part.
    const std::filesystem::path baked =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets" / "sounds";
    if (!std::filesystem::exists(baked / "art_clock.flac")) GTEST_SKIP() << "the sounds are not baked";
    const auto length = [&](const std::string& name) {
        return SoundClip::probe(baked / (name + ".flac"), name).length();
    };
    EXPECT_GT(length("art_clock"), 0.1F);
    // A tick still sounding is not restarted, so a clip of a second or more would swallow the tick
    // of the next second.
    EXPECT_LT(length("art_clock"), 1.0F);
    EXPECT_GT(length("brooming"), 0.1F);
    EXPECT_GT(length("moving_watercooler"), 0.1F);
}

}  // namespace
}  // namespace lk::testing
