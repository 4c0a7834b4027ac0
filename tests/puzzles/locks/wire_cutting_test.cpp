// The wire panel: pairs cut by tapping with the pliers in hand or by letting the pliers go on a wire, the restore
// after a wrong pair or a whole wire, and the finish, which runs once for the panel.

#include "puzzles/locks/wire_cutting/wire_cutting.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// After the rules for pairs and whole wires, a loaded panel is cut in the two ways a player can do
// it. tap() calls Cut on the wire itself, while releaseOn() names the wire through the pliers'
// trigger and then calls CutRelease. Both lead to the same state: the first wire of a pair waits
// in the static Kljesta::firstWire until a second one completes the pair or restores the panel.
// Cuts, numbers and restores come with delays, so the tests let frames pass between the call and
// the check.
TEST(WireRules, PairsAndWholeWires) {
    EXPECT_TRUE(wire_cutting::makePair("green", true, "green", true));
    EXPECT_FALSE(wire_cutting::makePair("green", true, "yellow", true));
    EXPECT_FALSE(wire_cutting::makePair("green", true, "green", false)) << "a wire without halves pairs with none";
    EXPECT_TRUE(wire_cutting::isWholeWire("zica plava cela"));
    EXPECT_TRUE(wire_cutting::isWholeWire("zica crvena cela"));
    EXPECT_FALSE(wire_cutting::isWholeWire("zica plava"));
    // The wires' steps follow the first three steps of the hint, so wire e marks step e + 3.
    EXPECT_EQ(wire_cutting::stepOfWire(0), 3);
    EXPECT_EQ(wire_cutting::stepOfWire(9), 12);
}

class WirePanel : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/wire-panel")->root());
        ticks(2);
        said();
    }
    Object& wire(int e) { return *room_->findPath("panel/wire" + std::to_string(e)); }
    // Cut looks at the item in hand, so a test has to call this before its first cut.
    void holdPliers() { AssetBar::selected = Ref<Object>(*room_->findPath("Kljesta Asset")); }
    void tap(int e) {
        wire(e).get<Kljesta>()->Cut();
        ticks(1);
    }
    // The wire to cut comes from otherObj, so that must be set before CutRelease runs. The call
    // goes through wire 0 whichever wire is meant.
    void releaseOn(int e) {
        room_->findPath("pliers")->get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(wire(e));
        wire(0).get<Kljesta>()->CutRelease();
        ticks(1);
    }
    bool whole(int e) { return wire(e).get<Sprite>()->enabled(); }
    bool takesTaps(int e) { return wire(e).get<BoxCollider>()->enabled(); }
    // The cut halves are shown and hidden by their sorting order, and the first child is read for
    // it.
    int halves(int e) { return wire(e).child(0).get<Sprite>()->sortingOrder; }
    bool stepDone(int i) { return room_->get<HintWithAssets>()->stepsDone[static_cast<std::size_t>(i)]; }
    bool shown(const std::string& path) { return room_->findPath("panel/screen/" + path)->activeSelf(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(WirePanel, WithoutThePliersNothingIsCut) {
    tap(0);
    EXPECT_TRUE(takesTaps(0));
    // An empty firstWire means that no pair has been begun.
    EXPECT_EQ(Kljesta::firstWire.get().get(), nullptr);
}

TEST_F(WirePanel, ATappedPairIsCutAndShowsItsNumberASecondLater) {
    holdPliers();
    tap(0);
    EXPECT_TRUE(sounding(SOUND_IDS::WIRE_CUT));
    EXPECT_FALSE(takesTaps(0));
    EXPECT_TRUE(whole(0)) << "the wire shows cut only once the jaws have closed";
    seconds(0.3F);
    EXPECT_FALSE(whole(0));
    EXPECT_EQ(halves(0), wire_cutting::kHalfShown);
    EXPECT_TRUE(stepDone(3));
    tap(0);
    EXPECT_EQ(Kljesta::firstWire.get().get(), &wire(0)) << "the first wire tapped again changes nothing";
    tap(1);
    EXPECT_EQ(Kljesta::firstWire.get().get(), nullptr);
    // The number comes about a second after the second tap: it is still hidden after 55 frames and
    // shown after 67.
    seconds(0.9F);
    EXPECT_FALSE(shown("n1"));
    seconds(0.2F);
    EXPECT_TRUE(shown("n1"));
    EXPECT_TRUE(shown("mark1"));
    EXPECT_TRUE(stepDone(4));
}

TEST_F(WirePanel, AWrongPairRestoresEveryWireAndWalksTheHintAgain) {
    holdPliers();
    // Wires 0 and 1 are a finished pair, 2 opens a new one and 4 does not match it. The mistake
    // must undo the finished pair as well, which is why all three are checked below.
    tap(0);
    tap(1);
    // Lets the jaws close and the wires show as cut, so that there is something to restore.
    seconds(0.4F);
    tap(2);
    seconds(0.4F);
    tap(4);
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_THAT(said(), ElementsAre("restart"));
    for (const int e : {0, 1, 2}) {
        EXPECT_TRUE(whole(e)) << e;
        EXPECT_TRUE(takesTaps(e)) << e;
        EXPECT_EQ(halves(e), wire_cutting::kHalfHidden) << e;
    }
    EXPECT_FALSE(shown("n0")) << "the numbers are hidden";
    EXPECT_TRUE(stepDone(1)) << "the first step of the hint stays done";
    EXPECT_FALSE(stepDone(3));
    EXPECT_FALSE(stepDone(4));
}

TEST_F(WirePanel, ADroppedPairShowsItsNumberAtOnceAndAWholeWireRestoresASecondLater) {
    holdPliers();
    releaseOn(2);
    EXPECT_EQ(Kljesta::firstWire.get().get(), &wire(2));
    releaseOn(3);
    EXPECT_TRUE(shown("n3"));
    EXPECT_TRUE(shown("mark3"));
    seconds(0.4F);

    // Wire 11 is a whole wire, so cutting it is a mistake by itself, with no second wire needed.
    releaseOn(11);
    EXPECT_FALSE(whole(11)) << "the whole blue wire shows its own cut";
    // Until the restore a second later, the other wires and the back of the panel take no taps, so
    // no new cut can come in between.
    EXPECT_FALSE(takesTaps(5));
    EXPECT_FALSE(room_->findPath("panel/back")->get<BoxCollider>()->enabled());
    seconds(1.05F);
    EXPECT_THAT(said(), ElementsAre("restart"));
    EXPECT_TRUE(whole(11));
    EXPECT_TRUE(whole(2));
    EXPECT_TRUE(takesTaps(5));
    EXPECT_TRUE(room_->findPath("panel/back")->get<BoxCollider>()->enabled());

    releaseOn(10);
    EXPECT_FALSE(whole(10)) << "the whole red wire too";
}

TEST_F(WirePanel, TheFinishRunsOnceForThePanel) {
    holdPliers();
    // Going up in order cuts matching neighbours, 0 with 1, 2 with 3 and so on to 8 with 9. The
    // whole wires 10 and 11 are left out, and the finish does not need them.
    for (int e = 0; e < 10; ++e) {
        tap(e);
        seconds(0.1F);
    }
    // The finish waits for the last jaws to close, so it is looked for after this pause.
    seconds(0.3F);
    EXPECT_THAT(said(), ElementsAre("finish"));
    EXPECT_TRUE(whole(10));
    EXPECT_FALSE(room_->findPath("box")->get<MiniGameContrloller>()->onClose.isEnabled(3));
    // Each cut can lead to a test of the panel, so one may still arrive when the panel is already
    // finished.
    wire(9).get<Kljesta>()->CheckZice();
    EXPECT_THAT(said(), IsEmpty()) << "a late test of the panel finishes nothing again";
    seconds(1.0F);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    // The red picture is brought to the front for a while and put behind again by the time the
    // last numbers are checked.
    EXPECT_EQ(room_->findPath("panel/red")->get<Sprite>()->sortingOrder, 8);
    seconds(2.6F);
    EXPECT_TRUE(shown("n4"));
    EXPECT_TRUE(shown("n11"));
    EXPECT_EQ(room_->findPath("panel/red")->get<Sprite>()->sortingOrder, -8);
}

TEST_F(WirePanel, TheBoxOpensOnlyWithNothingInHandAndKeepsCutWiresOff) {
    holdPliers();
    tap(0);
    seconds(0.4F);
    // The cut wire is made to take taps again by hand, so that the check below proves that opening
    // the box switches it off.
    room_->findPath("panel/wire0")->get<BoxCollider>()->setEnabled(true);
    // An empty hand is what lets Click open the box.
    AssetBar::selected = Ref<Object>();
    room_->findPath("box")->get<Kuciste>()->Click();
    EXPECT_TRUE(room_->findPath("box/closeUp")->get<Animator>()->getBool("Front"));
    EXPECT_FALSE(room_->findPath("box")->get<BoxCollider>()->enabled());
    EXPECT_FALSE(takesTaps(0));
    EXPECT_TRUE(takesTaps(1));
}

}  // namespace
}  // namespace lk::testing
