// Faders step once per frame, so their lengths are counted in frames here.

#include "kit/faders/faders.hpp"

#include <gmock/gmock.h>

#include "engine/probe.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 1 / 0.02 = 50. The sum of fifty such float steps stays just under 1, so a fade-in ends one frame
// later.
constexpr int kFullFade = 50;  ///< Frames of a whole fade in steps of 0.02.

// Places the room "faders" for each test and reads a sprite's alpha by its path in the room.
class Faders : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("faders");
        // Drops what was heard while placing, so a test starts with an empty journal.
        said();
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    float alpha(const std::string& path) { return child(path).get<Sprite>()->color.a; }
    Object* room_ = nullptr;
};

TEST_F(Faders, AFadeInShowsTheObjectAndEndsInTheFiftyFirstFrame) {
    auto& fader = *child("better").get<FadeInSpriteBetter>();
    fader.FadeIn();
    EXPECT_TRUE(child("better").activeSelf());
    EXPECT_EQ(alpha("better"), 0.0F);
    ticks(kFullFade);
    EXPECT_THAT(said(), IsEmpty()) << "fifty steps of 0.02 stay just below 1: " << alpha("better");
    EXPECT_LT(alpha("better"), 1.0F);
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("in"));
    EXPECT_FALSE(fader.fadeIn);

    fader.FadeOut();
    ticks(10);
    // The fade-in starts over from 0 and not from the alpha the fade-out had reached, so it takes
    // all of its 51 frames again.
    fader.FadeIn();  // reversing: the fade-out stops without its event
    EXPECT_EQ(alpha("better"), 0.0F);
    EXPECT_FALSE(fader.fadeOut);
    ticks(kFullFade + 1);
    EXPECT_THAT(said(), ElementsAre("in"));

    fader.FadeOut();
    ticks(kFullFade + 1);
    EXPECT_THAT(said(), ElementsAre("out"));
    // The event and the switching off come together at the end of the fade-out.
    EXPECT_FALSE(child("better").activeSelf()) << "switched off after its fade-out";
}

TEST_F(Faders, AFadeOutThatMayNotShowItsObjectWaitsForItToBeShown) {
    auto& fader = *child("stayingDark").get<FadeInSpriteBetter>();
    // The fade-out is remembered but takes no step while the object is hidden, so the alpha is
    // still 1 five frames later.
    fader.FadeOut();
    ticks(5);
    EXPECT_FALSE(child("stayingDark").activeSelf());
    EXPECT_EQ(alpha("stayingDark"), 1.0F);
    child("stayingDark").setActive(true);
    // Two steps of 0.02 from 1 give 0.96; the frames spent hidden do not count.
    ticks(2);
    EXPECT_NEAR(alpha("stayingDark"), 0.96F, 1e-5F);
}

TEST_F(Faders, DelayedFadesAreDelayedCallsThatCallersCancel) {
    auto& fader = *child("better").get<FadeInSpriteBetter>();
    fader.FadeInDelay(0.5F);
    // 20 ticks are about 0.33 s of the 0.5 s delay; the 15 after them bring it to about 0.58 s.
    ticks(20);
    EXPECT_FALSE(child("better").activeSelf()) << "it fires on the inactive object, after its delay";
    ticks(15);
    EXPECT_TRUE(child("better").activeSelf());
    fader.FadeOutDelay(0.5F);
    // Drops the delayed fade-out; the running fade-in goes on.
    fader.cancelInvoke();
    ticks(40);
    EXPECT_TRUE(fader.fadeIn || alpha("better") > 0.5F) << "the cancelled fade-out never started";
    EXPECT_FALSE(fader.fadeOut);
}

TEST_F(Faders, TheQuickFaderHoldsTheZoomWhileFadingInAndWaitsASecondWhateverTheDelay) {
    auto& fader = *child("quick").get<FadeInSprite>();
    Component& zoom = *child("zoom").get<ZoomAnimation>();
    EXPECT_EQ(alpha("quick/a"), 0.0F) << "its sprites start transparent";
    fader.FadeInZeroAlpha(0.5F);
    // 45 ticks are 0.75 s, past the delay asked for. With 17 more, 62 ticks pass the fixed wait of
    // one second.
    ticks(45);
    EXPECT_EQ(alpha("quick/a"), 0.0F) << "not after 0.5 s";
    ticks(17);
    EXPECT_GT(alpha("quick/a"), 0.0F) << "but after 1 s";
    EXPECT_FALSE(zoom.enabled());
    ticks(15);
    // The last step overshoots 1 and is not clamped, and passing 1 is what ends the fade and
    // enables the zoom again.
    EXPECT_GT(alpha("quick/b"), 1.0F);
    EXPECT_TRUE(zoom.enabled()) << "the frame a sprite passes 1 lets the zoom go";
    EXPECT_FALSE(fader.fadeIn);

    // Set by hand, so that the sprites are switched off once the fade-out is through.
    fader.disableAfterFadeOut = true;
    fader.FadeOut();
    ticks(16);
    EXPECT_FALSE(fader.fadeOut);
    EXPECT_FALSE(child("quick/a").activeSelf());
}

TEST_F(Faders, ImagesRiseOnlyToTheAlphaTheyHadAndTheFadeEndsWhenOneReachesOne) {
    auto& fader = *child("images").get<FadeInImage>();
    auto& faint = *child("images/faint").get<Image>();
    EXPECT_EQ(faint.color.a, 0.0F);
    // The alphas set in the room are remembered as each image's ceiling before the images are made
    // transparent.
    EXPECT_THAT(fader.startAlphaImage, ElementsAre(1.0F, 0.5F));
    fader.FadeIn();
    ticks(kFullFade + 2);
    EXPECT_FALSE(fader.fadeIn);
    EXPECT_LE(faint.color.a, 0.5F);
    // A step that would lead above 0.5 is not taken, so the image may stop up to one step of 0.02
    // short of it.
    EXPECT_GT(faint.color.a, 0.5F - 0.02F - 1e-6F) << "the last step not above its own alpha";
}

TEST_F(Faders, TheOtherFadeOutFaderFiresItsEventAtTheEndOfItsFadeIn) {
    auto& fader = *child("out").get<FadeOutSprite>();
    fader.FadeOut();
    ticks(kFullFade + 1);
    EXPECT_FALSE(fader.fadeOut);
    EXPECT_THAT(said(), IsEmpty());
    // FadeIn returns a routine that runs only once it is handed to start(). The ticks below cover
    // its 0.5 s wait, 30 ticks, and then the fade.
    fader.start(fader.FadeIn(0.5F));
    ticks(30 + kFullFade + 2);
    EXPECT_THAT(said(), ElementsAre("risen"));
    EXPECT_GE(alpha("out"), 1.0F);
}

TEST_F(Faders, ParticlesFadeTheirStartColourOutInFiftyFrames) {
    auto& helper = *child("smoke").get<ParticleHelper>();
    helper.FadeOut();
    // One frame short of the fade's end nothing may be heard yet; two frames later the event has
    // come.
    ticks(kFullFade - 1);
    EXPECT_THAT(said(), IsEmpty());
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("smoke gone"));
    EXPECT_FALSE(helper.fadeOut);
    helper.SetLoop(true);
    EXPECT_TRUE(child("smoke").get<ParticleEmitter>()->looping);
}

TEST_F(Faders, ACrossFadeAskedTwiceRunsOnceAndSwitchesTheCollidersAroundIt) {
    auto& sir = *child("cross").get<Sir>();
    sir.Finish();
    ticks(10);
    // Asked again in the middle of the fade; this must neither start it over nor run a second one
    // beside it.
    sir.Finish();
    ticks(30);
    EXPECT_TRUE(sir.finish);
    // The old object's collider goes off while the fade still runs, whereas the new one's is
    // checked only after the end.
    EXPECT_FALSE(child("old").get<BoxCollider>()->enabled());
    EXPECT_TRUE(child("new").activeSelf());
    ticks(100);
    EXPECT_FALSE(sir.finish);
    EXPECT_TRUE(child("new").get<BoxCollider>()->enabled());
    EXPECT_LE(alpha("old"), 0.0F);
    EXPECT_GT(alpha("new"), 0.9F);
}

}  // namespace
}  // namespace lk::testing
