// The screw plate: a screw's fade and the tool it needs as plain rules, then six screws in a close-up beside a bar.

#include "puzzles/locks/screws/screw_plate.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows a screw from the rule that lets a tool turn it to the sixth removal, which opens the
// box. Rotate checks the tool in hand and the shared Srafovi::canTurn, then starts a fade that
// holds that flag down until it ends, so screws come out strictly one after another.
// Srafovi::counter and AssetBar::selected are static as well and are shared by all screws of a
// plate. Each screw also marks its own step in the room's HintWithAssets, which is how the tests
// see progress.
TEST(ScrewPlateRules, AScrewFadesInThirtyFourFramesAndOnlyTheNamedToolTurnsItWhenNoneTurns) {
    float alpha = 1.0F;
    int frames = 0;
    for (bool ended = false; !ended; ++frames) {
        const screw_plate::Fade fade = screw_plate::fadeStep(alpha);
        // The step is a plain subtraction without a clamp: 33 steps leave about 0.01 and the 34th
        // goes to about -0.02, which ends the fade.
        EXPECT_NEAR(fade.alpha, alpha - 0.03F, 1e-6F);
        alpha = fade.alpha;
        ended = fade.ended;
    }
    EXPECT_EQ(frames, 34);

    struct Case {
        const char* held;
        bool canTurn;
        bool fits;
    };
    // The second case has the right tool but turning is barred; the last shows that the comparison
    // minds upper and lower case.
    for (const Case c : {Case{"screwdriver", true, true}, Case{"screwdriver", false, false}, Case{"key", true, false},
                         Case{"", true, false}, Case{"Screwdriver", true, false}}) {
        EXPECT_EQ(screw_plate::toolFits(c.held, "screwdriver", c.canTurn), c.fits) << c.held << " " << c.canTurn;
    }
}

class ScrewPlate : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/screw-plate")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& screwObject(int i) { return at("box/closeUp/puzzle/plate/s" + std::to_string(i) + "/screw"); }
    Srafovi& screw(int i) { return *screwObject(i).get<Srafovi>(); }
    // Puts the slot's first child in hand, so the slot must hold an item. In this fixture slot0
    // holds the key and slot1 the screwdriver.
    void hold(const std::string& slot) { AssetBar::selected = Ref<Object>(at("canvas/bar/" + slot).child(0)); }
    static std::string inHand() {
        // The first get() reads the static, the second takes the raw pointer out of the Ref, which
        // is null with an empty hand and becomes an empty string here.
        const Object* held = AssetBar::selected.get().get();
        return held != nullptr ? held->name() : std::string();
    }
    bool stepDone(int i) { return room_->get<HintWithAssets>()->stepsDone[static_cast<std::size_t>(i)]; }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    /// Turns screw `i` out with the screwdriver and waits for its fade to end.
    void unscrew(int i) {
        hold("slot1");
        screw(i).Rotate();
        // Forty ticks cover the 34 frames of the fade. Without that wait canTurn would still be
        // false and the next screw would ignore its turn.
        ticks(40);
    }

    Object* room_ = nullptr;
};

TEST_F(ScrewPlate, OnlyTheScrewdriverTurnsAScrewAndASecondWaitsForTheFirstToFade) {
    // Two attempts in a row, first with an empty hand and then with the key.
    screw(0).Rotate();
    hold("slot0");
    screw(0).Rotate();
    ticks(1);
    EXPECT_NE(screwObject(0).get<BoxCollider>(), nullptr) << "no tool, or the key, turns nothing";
    EXPECT_FALSE(screw(0).fadeOut);

    hold("slot1");
    screw(0).Rotate();
    EXPECT_TRUE(screw(0).fadeOut);
    EXPECT_TRUE(sounding(SOUND_IDS::ODSRAFLJIVANJE_SRAFOVA));
    EXPECT_FALSE(at("box/closeUp").get<ZoomAnimation>()->enabled()) << "the close-up's fade leaves the screw alone";
    EXPECT_FALSE(at("overlay").activeSelf());
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_TRUE(stepDone(0));
    screw(1).Rotate();
    EXPECT_FALSE(screw(1).fadeOut) << "one screw turns at a time";

    // The fade flag is set within Rotate, but the missing collider and the animation state are
    // checked after one more tick.
    ticks(1);
    EXPECT_EQ(screwObject(0).get<BoxCollider>(), nullptr);
    EXPECT_TRUE(screwObject(0).get<Animator>()->isInState("PodrumSraf"));
    // That makes 33 ticks since the turn, one short of a full fade; the two ticks below carry it
    // over the end.
    ticks(32);
    EXPECT_TRUE(screwObject(0).get<Sprite>()->enabled()) << "still fading";
    EXPECT_FALSE(Srafovi::canTurn.get());
    ticks(2);
    EXPECT_FALSE(screwObject(0).get<Sprite>()->enabled());
    EXPECT_TRUE(at("box/closeUp").get<ZoomAnimation>()->enabled());
    EXPECT_TRUE(Srafovi::canTurn.get());
    screw(1).Rotate();
    EXPECT_TRUE(screw(1).fadeOut);
}

TEST_F(ScrewPlate, TheToolComesBackInHandWithItsHighlightUnlessSomethingIsHeld) {
    hold("slot1");
    screw(2).Rotate();
    AssetBar::selected = nullptr;  // as when the tool was dragged and let go
    ticks(3);
    EXPECT_EQ(inHand(), "screwdriver");
    EXPECT_TRUE(at("canvas/bar/slot1/highlight").activeSelf());
    // 153 of 255 is an alpha of 0.6, so the highlight comes back half transparent and not at full
    // strength.
    EXPECT_NEAR(at("canvas/bar/slot1/highlight").get<Image>()->color.a, 153.0F / 255.0F, 1e-6F);

    // Lets screw 2 finish fading, as screw 3 could not turn before that.
    ticks(40);
    screw(3).Rotate();
    // The key is taken up right after the turn, so the tool's return finds the hand full and must
    // leave it alone.
    hold("slot0");
    ticks(3);
    EXPECT_EQ(inHand(), "key") << "an item already in hand stays";
}

TEST_F(ScrewPlate, TheSixthScrewLocksTheCloseUpEmptiesSlotsOneToThreeAndOpensTheBox) {
    for (int i = 0; i < 5; ++i) unscrew(i);
    EXPECT_EQ(Srafovi::counter.get(), 5);
    // Five screws are not enough: the box keeps its collider until the sixth.
    EXPECT_NE(at("box").get<BoxCollider>(), nullptr);
    // Set by hand so that the close-up has a front state to lose when the box opens.
    at("box/closeUp").get<Animator>()->setBool("Front", true);
    unscrew(5);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(stepDone(i)) << i;
    EXPECT_EQ(at("box").get<BoxCollider>(), nullptr);
    EXPECT_TRUE(at("canvas/bar/slot0").get<Image>()->enabled()) << "the first slot keeps what it holds";
    for (const char* slot : {"slot1", "slot2", "slot3"})
        EXPECT_FALSE(at(std::string("canvas/bar/") + slot).get<Image>()->enabled()) << slot;
    // The slots are emptied and the box's collider is gone by now, but the swap from shut to open
    // comes later, within the 1.3 s below.
    EXPECT_TRUE(at("shut").activeSelf());

    wait(1.3F);
    EXPECT_FALSE(at("box/closeUp").get<Animator>()->getBool("Front"));
    EXPECT_FALSE(at("shut").activeSelf());
    EXPECT_TRUE(at("open").activeSelf());
    at("box").get<MiniGameContrloller>()->Close();
    ticks(1);
    // Nothing has read said() since the set-up, so this covers the whole test: "closed" is the
    // only entry.
    EXPECT_THAT(said(), ElementsAre("closed")) << "closing no longer resets the plate";
}

TEST_F(ScrewPlate, TheToolDraggedOntoAScrewTurnsThatOneAndTheRelayForgetsIt) {
    auto& relay = *at("toolInHand").get<OnTriggerEnterEvent>();
    // Stands in for the physics contact: the relay reads the touched screw from otherObj. No tool
    // is put in hand beforehand, so the turn comes from the relay alone.
    relay.otherObj = Ref<Object>(screwObject(3));
    relay.onOtherEnter.fire();
    EXPECT_TRUE(screw(3).fadeOut);
    EXPECT_FALSE(screw(0).fadeOut);
    EXPECT_TRUE(stepDone(3));
    EXPECT_EQ(relay.otherObj.get(), nullptr);

    relay.otherObj = Ref<Object>(screwObject(4));
    relay.onOtherEnter.fire();
    EXPECT_FALSE(screw(4).fadeOut) << "not while another screw fades";
    // A refused turn leaves the reference in place, unlike the accepted one above, which cleared
    // it.
    EXPECT_NE(relay.otherObj.get(), nullptr);
    // Firing with no screw recorded must simply do nothing.
    relay.otherObj = nullptr;
    relay.onOtherEnter.fire();
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(ScrewPlate, AReplayedPlateStartsCountingAgain) {
    for (int i = 0; i < 3; ++i) unscrew(i);
    // Imitates a room that was left during a fade. Statics outlive the room, so a new plate has to
    // reset both the flag and the count itself.
    Srafovi::canTurn = false;
    room_ = &engine().instantiate(engine().library().load("locks/screw-plate")->root());
    ticks(2);
    EXPECT_EQ(Srafovi::counter.get(), 0);
    EXPECT_TRUE(Srafovi::canTurn.get());
}

}  // namespace
}  // namespace lk::testing
