// The gear board: the screws with the screwdriver, gears raised, dragged and dropped on pegs, the switch with and
// without fuel, the machine's turning directions and finish, and the hint reset, on a small machine in its close-up.

#include "puzzles/placement/gears/gear_board.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kTicksPerSecond = 60;

class GearBoard : public KitTest {
protected:
    // The two ticks let the new room start before a test touches it. The bare said() call then
    // empties the log, so the first expectation sees only what the test caused.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/gear_board")->root());
        item_ = &at("item");
        ticks(2);
        said();
    }
    void TearDown() override {
        // The selection is static and outlives the test, and hold() points it at an object of this
        // room, so it is cleared first.
        AssetBar::selected = nullptr;
        KitTest::TearDown();
    }

    Object& at(const std::string& path) { return *room_->findPath(path); }
    ZupcanikPuzzle& board() { return *at("opener/closeUp/board").get<ZupcanikPuzzle>(); }
    // Gears and pegs are counted from 0 here, while Press, Release and Drag take the gear's number
    // plus kFirstGear: Press(4) raises gear 0, Press(6) gear 2.
    Object& gear(int k) { return board().object().child(0).child(static_cast<std::size_t>(k)); }
    Object& peg(int p) { return board().object().child(1).child(static_cast<std::size_t>(p)); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    bool done(int step) { return plan().stepsDone[static_cast<std::size_t>(step)]; }
    // The extra tick carries a wait past its mark: 0.5 seconds gives 30 + 1 = 31 ticks.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    void hold(const std::string& name) {
        item_->setName(name);
        AssetBar::selected = Ref<Object>(*item_);
    }
    /// Lets gear k go over peg p, as its relay reports once it lies there.
    void drop(int k, int p) {
        // The press comes first because it frees the peg the gear stood on. The relay must name
        // the new peg before the release, which reads it. The gear is not moved here: the release
        // sets it on a free peg or sends it home from a taken one.
        board().Press(k + ZupcanikPuzzle::kFirstGear);
        gear(k).child(0).get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(peg(p));
        board().Release(k + ZupcanikPuzzle::kFirstGear);
    }
    bool occupied(int p) {
        for (const Ref<Object>& o : board().occupied) {
            if (o.get() == &peg(p)) return true;
        }
        return false;
    }
    int direction(Object& o) { return o.get<Animator>()->getInteger("direction"); }

    Object* room_ = nullptr;
    Object* item_ = nullptr;
};

TEST_F(GearBoard, OnlyTheScrewdriverTakesTheScrewsOutAndTheLastOneShowsTheBoardASecondLater) {
    board().RemoveSraf(2);
    hold("Kljuc");
    board().RemoveSraf(2);
    EXPECT_FALSE(board().srafovi[2]) << "nothing or another item in hand does nothing";
    hold("Srafciger");
    board().RemoveSraf(2);
    EXPECT_TRUE(board().srafovi[2]);
    EXPECT_TRUE(done(8)) << "a screw marks its child index plus 6";
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_EQ(at("opener/closeUp/board/screw2").get<Animator>()->currentState(), "PodrumSraf");
    ticks(1);
    EXPECT_EQ(at("opener/closeUp/board/screw2").get<BoxCollider>(), nullptr);
    EXPECT_FALSE(board().srafDone);

    // The other screw by a drag: the screwdriver's relay holds it.
    auto& screwdriver = *at("screwdriver").get<OnTriggerEnterEvent>();
    screwdriver.otherObj = Ref<Object>(at("opener/closeUp/board/screw3"));
    board().RemoveSrafDrag(Ref<OnTriggerEnterEvent>(screwdriver));
    EXPECT_TRUE(done(9));
    EXPECT_TRUE(board().srafDone);
    at("opener").get<ObjectClickEvents>()->onClick.fire();
    EXPECT_THAT(said(), ElementsAre("open 0", "open 1", "open 2", "open 3")) << "its tap listener 4 is off";
    at("opener").get<MiniGameContrloller>()->Close();
    // No tick has passed since the last screw came out. The gears are checked 31 ticks after it
    // and again 68 ticks after it, on either side of the 60 that make a second.
    seconds(0.5F);
    EXPECT_FALSE(at("opener/closeUp/board/gears").activeSelf());
    seconds(0.6F);
    EXPECT_TRUE(at("opener/closeUp/board/gears").activeSelf());
    EXPECT_FALSE(at("opener/closeUp/board/screw2").activeSelf()) << "each screw is gone after its delay";
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1")) << "its close listener 2 is off";
}

TEST_F(GearBoard, APressRaisesTheGearAndTenPressesClimbTwentyOrders) {
    // Each press puts the gear one above the top and the new top one above the gear: from 15 the
    // first press gives 16 and 17, the tenth 34 and 35.
    for (int i = 0; i < 10; ++i) board().Press(4);
    EXPECT_EQ(board().maxOrder, 35);
    EXPECT_EQ(gear(0).get<Sprite>()->sortingOrder, 34) << "one below the top, so every press raises it again";
    EXPECT_EQ(gear(0).child(1).get<Sprite>()->sortingOrder, 33);

    // The top is set by hand to reach the limit without more presses. Gear 1 goes to 43 + 1 = 44,
    // then orders above 20 drop by 2, so it ends at 42, again one below the top.
    board().maxOrder = 43;
    gear(1).get<Sprite>()->sortingOrder = 20;
    board().Press(5);
    EXPECT_EQ(board().maxOrder, 43) << "from 43 on the top stays";
    EXPECT_EQ(gear(1).get<Sprite>()->sortingOrder, 42) << "raised to 44, then stepped down with the rest above 20";
    EXPECT_EQ(gear(0).get<Sprite>()->sortingOrder, 32);
    EXPECT_EQ(gear(0).child(1).get<Sprite>()->sortingOrder, 31);
    EXPECT_EQ(gear(2).get<Sprite>()->sortingOrder, 10) << "below 20, it keeps its order";
}

TEST_F(GearBoard, APegHoldsOneGearAndALiftedGearFreesItAtThePress) {
    drop(0, 0);
    EXPECT_TRUE(occupied(0));
    EXPECT_EQ(board().zupcanici[0].pos, 0);
    EXPECT_EQ(gear(0).transform().position(), peg(0).transform().position());
    EXPECT_TRUE(sounding(SOUND_IDS::OTVARANJE_RAZVODNE_KUTIJE));
    EXPECT_EQ(board().pressedID, -1);

    const glm::vec3 home = gear(1).transform().localPosition();
    // Moved away first, so that a return home can be told from a gear that never left.
    gear(1).transform().setLocalPosition({5.0F, 5.0F, 0.0F});
    drop(1, 0);
    EXPECT_EQ(gear(1).transform().localPosition(), home) << "a gear dropped on a taken peg goes home";
    EXPECT_EQ(board().zupcanici[1].pos, -1);

    board().Press(4);
    EXPECT_FALSE(occupied(0));
    EXPECT_EQ(board().zupcanici[0].pos, -1);
    // The relay still names peg 0 from the first drop, since a press leaves it alone.
    board().Release(4);
    EXPECT_TRUE(occupied(0)) << "dropped back on the same peg, it takes it again";
    EXPECT_EQ(board().zupcanici[0].pos, 0);

    // A gear let go beside the pegs stays where it lies, on no peg.
    board().Press(6);
    gear(2).child(0).get<OnTriggerEnterEvent>()->otherObj = nullptr;
    gear(2).transform().setPosition({9.0F, 9.0F, 8.0F});
    board().Release(6);
    EXPECT_EQ(gear(2).transform().position(), glm::vec3(9.0F, 9.0F, 8.0F));
    EXPECT_EQ(board().zupcanici[2].pos, -1);
}

TEST_F(GearBoard, TheSwitchFlicksWithoutFuelOrWithAWrongGearAndIgnoresASecondTap) {
    for (int k = 0; k < 5; ++k) drop(k, k);
    board().Check();
    EXPECT_TRUE(at("opener/closeUp/board/switchOn").activeSelf()) << "without fuel the switch only flicks";
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    EXPECT_TRUE(board().checkingPrekidac);
    seconds(0.5F);
    EXPECT_FALSE(at("opener/closeUp/board/switchOn").activeSelf());
    EXPECT_FALSE(board().checkingPrekidac);

    board().SetGorivo();
    EXPECT_TRUE(done(7));
    // The drop frees peg 1 and takes peg 5, which no other gear uses. The other four still stand
    // right, so this one gear decides the outcome.
    drop(1, 5);
    board().Check();
    EXPECT_FALSE(done(14)) << "gear 1 may not stand on peg 5";
    EXPECT_TRUE(at("opener/closeUp/board/switchOn").activeSelf());
    // The second tap comes 19 ticks after the first. At the last check 35 ticks have passed since
    // the first tap but only 16 since the second, too few for a flick of its own to end.
    seconds(0.3F);
    board().Check();
    seconds(0.25F);
    EXPECT_FALSE(at("opener/closeUp/board/switchOn").activeSelf())
        << "a tap within the flick starts no flick of its own";
}

TEST_F(GearBoard, WithFuelAndEveryGearAllowedTheGearsTurnByTheirPegsAndTheCloseUpCloses) {
    board().SetGorivo();
    drop(0, 5);
    for (int k = 1; k < 5; ++k) drop(k, k);
    board().Check();
    EXPECT_TRUE(done(14));
    EXPECT_TRUE(done(12)) << "every step of hint number 2 is done";
    EXPECT_FALSE(done(13));
    EXPECT_TRUE(at("opener/closeUp/board/switchOn").activeSelf());
    // Pegs 1, 3 and 5 turn their gears one way, the others the other way.
    const int expected[] = {1, 1, 2, 1, 2};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(direction(gear(k)), expected[k]) << "gear " << k;
    Object& container = at("opener/closeUp/board/gears");
    // Five gears and five wheels make 10. The wheels are appended, so gear k's wheel is child 5 +
    // k: child 7 belongs to gear 2, which turns in direction 2 on peg 2.
    ASSERT_EQ(container.childCount(), 10U) << "the wheels go to the container, keeping their place";
    EXPECT_EQ(direction(container.child(5)), 1) << "gear 0's wheel turns with it";
    EXPECT_EQ(direction(container.child(7)), 2);
    EXPECT_EQ(direction(at("opener/closeUp/board/motor")), 1);
    // The way back stays shut until the close-up has closed, within 1.3 seconds. Green replaces
    // red only during the second after that.
    EXPECT_FALSE(at("back").get<BoxCollider>()->enabled());
    ticks(1);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    EXPECT_EQ(gear(0).get<BoxCollider>(), nullptr);

    seconds(1.3F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(at("back").get<BoxCollider>()->enabled());
    EXPECT_FALSE(at("green").activeSelf());
    seconds(1.0F);
    EXPECT_TRUE(at("green").activeSelf());
    EXPECT_FALSE(at("red").activeSelf());
}

TEST_F(GearBoard, TheHintResetKeepsRightGearsAndTheirPegsAndSendsTheOthersHome) {
    const glm::vec3 home2 = gear(2).transform().localPosition();
    drop(0, 0);
    drop(2, 3);
    // Gear 0 is right and marks step 13 minus its peg number. Gear 2 is wrong on peg 3, so it
    // frees that peg and goes home.
    board().ResetForHint();
    EXPECT_TRUE(done(13)) << "gear 0 stands right on peg 0: step 13 - 0";
    EXPECT_EQ(gear(0).transform().position(), peg(0).transform().position());
    EXPECT_EQ(gear(2).transform().localPosition(), home2);
    EXPECT_EQ(board().zupcanici[2].pos, -1);
    EXPECT_TRUE(occupied(0)) << "the right gear's peg stays taken";
    EXPECT_FALSE(occupied(3));
    EXPECT_TRUE(board().blockDrag);
    const glm::vec3 before = gear(1).transform().position();
    board().Drag(5);
    EXPECT_EQ(gear(1).transform().position(), before);
    seconds(0.1F);
    EXPECT_FALSE(board().blockDrag);

    // A gear dropped on the kept peg still goes home.
    gear(1).transform().setLocalPosition({5.0F, 5.0F, 0.0F});
    drop(1, 0);
    EXPECT_EQ(board().zupcanici[1].pos, -1);

    // The flag resetOnce makes a second call leave the gears alone; the next test clears it to run
    // the reset again.
    drop(2, 4);
    board().ResetForHint();
    EXPECT_EQ(board().zupcanici[2].pos, 4) << "the reset runs once";
}

TEST_F(GearBoard, TheHintFingerStartsAtTheFirstFreeOfTheFirstThreeGearsOrTheBoard) {
    HintWithAssets::currentStep = 12;
    board().ResetForHint();
    EXPECT_EQ(at("finger").get<PointerAnim>()->startPositionTransform.get(), &gear(0));

    // Gears 0 to 2 all on allowed pegs, while the plan stands at one of the steps that look for a free gear.
    board().resetOnce = false;
    // The current step moves to the first one not done: 11, although 12 was set by hand. The reset
    // then marks 13 - 5 = 8, 13 - 1 = 12 and 13 - 2 = 11, which carries it on to 13, the step of
    // peg 0, left undone because gear 0 stands on peg 5.
    for (int step = 0; step <= 10; ++step) plan().SetStepDone(step);
    drop(0, 5);
    drop(1, 1);
    drop(2, 2);
    ASSERT_EQ(HintWithAssets::currentStep.get(), 11);
    board().ResetForHint();
    ASSERT_EQ(HintWithAssets::currentStep.get(), 13) << "the right gears marked steps 8, 12 and 11";
    EXPECT_EQ(at("finger").get<PointerAnim>()->startPositionTransform.get(), &board().object());
}

TEST(GearRules, BringingAPieceToTheFront) {
    struct Case {
        int current, maxOrder;
        gears::FrontOrders expected;
    };
    // A piece already on top changes nothing. Otherwise it goes one above the top: 14 under 15
    // gives 16 and a new top of 17. Under 43 the top stays, and stepDown reports that the orders
    // have to be lowered.
    for (const Case& c : {Case{15, 15, {15, 15, false, false}}, Case{14, 15, {16, 17, false, true}},
                          Case{20, 41, {42, 43, false, true}}, Case{20, 43, {44, 43, true, true}}}) {
        const gears::FrontOrders got = gears::bringToFront(c.current, c.maxOrder, ZupcanikPuzzle::kOrderCeiling);
        EXPECT_EQ(got.raised, c.expected.raised) << c.current << " under " << c.maxOrder;
        EXPECT_EQ(got.maxOrder, c.expected.maxOrder) << c.current << " under " << c.maxOrder;
        EXPECT_EQ(got.stepDown, c.expected.stepDown) << c.current << " under " << c.maxOrder;
        EXPECT_EQ(got.changed, c.expected.changed) << c.current << " under " << c.maxOrder;
    }
    EXPECT_EQ(gears::direction(3, {1, 3, 5}), 1);
    // A gear on no peg has -1, which is not in the list, so it gets direction 2 like an unlisted
    // peg.
    EXPECT_EQ(gears::direction(-1, {1, 3, 5}), 2);
}

}  // namespace
}  // namespace lk::testing
