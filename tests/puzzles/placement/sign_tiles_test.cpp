// Sign tiles: the answer and the signs' steps, the swap board's drops, taps and judgement (with a restart during the
// wait of a wrong board), and the slot board's taps, drags, slots and steps.

#include "puzzles/placement/signs/sign_tiles.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// Used by seconds() to turn the waits of both boards into ticks.
constexpr int kTicksPerSecond = 60;

// Order matters, not just which signs are there. An empty place or a list of only two signs is
// wrong too, and a sign outside the three has no step.
TEST(SignRules, TheSignsGoPlusEqualsMinusAndEachHasItsStep) {
    using Signs = std::vector<std::optional<std::string>>;
    EXPECT_TRUE(signs::rightEquation(Signs{"plus", "jednako", "minus"}));
    EXPECT_FALSE(signs::rightEquation(Signs{"minus", "plus", "jednako"}));
    EXPECT_FALSE(signs::rightEquation(Signs{"plus", std::nullopt, "minus"}));
    EXPECT_FALSE(signs::rightEquation(Signs{"plus", "jednako"}));
    EXPECT_EQ(signs::stepOfSign("plus"), 1);
    EXPECT_EQ(signs::stepOfSign("jednako"), 2);
    EXPECT_EQ(signs::stepOfSign("minus"), 3);
    EXPECT_EQ(signs::stepOfSign("puta"), std::nullopt);
}

// Loads the room with both boards and drives the swap board; the slot board's fixture further down
// builds on it and adds its own helpers.
class Signs : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/signs")->root());
        steps(2);
        // Throws away what was said while loading, so each judgement counted later belongs to a
        // move of the test.
        said();
    }

    Object& child(const std::string& path) { return at(*room_, path); }
    // The tile that moves is the child znak. Its parent, named after the sign, stays put and marks
    // the tile's home in the tray.
    Object& tile(const std::string& sign) { return child("swap/tiles/" + sign + "/znak"); }
    Object& place(int i) { return child("swap/places/p" + std::to_string(i) + "/mesto"); }
    glm::vec3 where(Object& object) { return object.transform().position(); }
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    CombinationMini& board() { return *child("swap").get<CombinationMini>(); }
    static Znakovi& piece(Object& object) { return *object.get<Znakovi>(); }
    // A placed tile and its place each remember the other in their own relay. The two are read
    // separately because a swap has to update both sides, or a place would go on judging a tile
    // that has left.
    static Object* placeOf(Object& t) { return t.get<OnTriggerEnterEvent>()->otherObj.get(); }
    static Object* recorded(Object& p) { return p.get<TriggerEvent>()->otherObj.get(); }
    static bool on(Object& object) { return object.get<BoxCollider>()->enabled(); }

    /// Taps a tray tile, then a free place: the tile goes there.
    void tapInto(Object& t, Object& p) {
        // The press and release come before the click that chooses the tile, and the place can be
        // tapped only once a tile is chosen.
        piece(t).Press();
        piece(t).Release();
        piece(t).Click();
        piece(p).placeClicked();
    }
    /// Presses `t`, lays it over the tile `under` and lets go there.
    void dropOn(Object& t, Object& under) {
        piece(t).Press();
        // Lying over another tile, the dragged one touches no free place, so its place is cleared
        // and the tile underneath is set in its stead before the release reads them.
        t.get<OnTriggerEnterEvent>()->otherObj = nullptr;
        t.get<TriggerEventTwo>()->otherObj = Ref<Object>(under);
        piece(t).Release();
    }

    Object* room_ = nullptr;
};

TEST_F(Signs, ATrayTileDroppedOnAPlacedOneTakesItsPlaceAndSendsItHome) {
    tapInto(tile("plus"), place(0));
    EXPECT_EQ(where(tile("plus")), where(place(0)));
    EXPECT_FALSE(on(place(0))) << "a filled place takes no taps";
    EXPECT_THAT(said(), ElementsAre("judged"));

    const glm::vec3 plusHome = where(child("swap/tiles/plus"));
    // The minus comes from the tray and has no place to offer in exchange, so the plus goes home
    // instead of swapping.
    dropOn(tile("minus"), tile("plus"));
    EXPECT_EQ(where(tile("minus")), where(place(0)));
    EXPECT_EQ(placeOf(tile("minus")), &place(0));
    EXPECT_EQ(recorded(place(0)), &tile("minus"));
    EXPECT_EQ(where(tile("plus")), plusHome);
    EXPECT_EQ(placeOf(tile("plus")), nullptr);
    EXPECT_THAT(said(), ElementsAre("judged"));
}

TEST_F(Signs, APlacedTileDroppedOnAnotherChangesPlacesWithItAndNothingUnderSendsItHome) {
    tapInto(tile("plus"), place(0));
    tapInto(tile("minus"), place(1));
    said();
    // Both tiles are placed this time, so they trade places, and each place must now record the
    // other tile.
    dropOn(tile("plus"), tile("minus"));
    EXPECT_EQ(where(tile("plus")), where(place(1)));
    EXPECT_EQ(where(tile("minus")), where(place(0)));
    EXPECT_EQ(recorded(place(0)), &tile("minus"));
    EXPECT_EQ(recorded(place(1)), &tile("plus"));

    const glm::vec3 home = where(child("swap/tiles/jednako"));
    piece(tile("jednako")).Press();
    // Moved off with nothing put in its relays, the tile finds neither a place nor a tile on
    // release and returns to the tray.
    tile("jednako").transform().setPosition(home + glm::vec3(0.5F, 1.0F, 0.0F));
    piece(tile("jednako")).Release();
    EXPECT_EQ(where(tile("jednako")), home);
}

TEST_F(Signs, AFullWrongBoardLocksTheTilesThenSendsThemAllHomeWithTheErrorSound) {
    tapInto(tile("minus"), place(0));
    tapInto(tile("plus"), place(1));
    tapInto(tile("jednako"), place(2));
    EXPECT_TRUE(board().check);
    EXPECT_FALSE(on(tile("plus")));
    // The wrong signs stay in view for the pause, still there after 0.7 s and gone home within 0.1
    // s more.
    seconds(0.7F);
    EXPECT_EQ(where(tile("minus")), where(place(0)));
    seconds(0.1F);
    for (const char* sign : {"plus", "jednako", "minus"}) {
        EXPECT_EQ(where(tile(sign)), where(child(std::string("swap/tiles/") + sign)));
        EXPECT_EQ(placeOf(tile(sign)), nullptr);
        EXPECT_TRUE(on(tile(sign)));
    }
    // Each place must forget its tile and take taps again, or the next try could not be filled in.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorded(place(i)), nullptr);
        EXPECT_TRUE(on(place(i)));
    }
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_FALSE(Level::doorOpened.get());
}

TEST_F(Signs, ARestartDuringAWrongBoardsPauseLeavesNothingToSendHome) {
    tapInto(tile("minus"), place(0));
    tapInto(tile("plus"), place(1));
    tapInto(tile("jednako"), place(2));
    seconds(0.3F);
    // Restarts inside the pause, which runs between 0.7 and 0.8 s. The places are emptied now,
    // while the wait for sending the tiles home is still to end.
    board().Restart();
    EXPECT_EQ(recorded(place(1)), nullptr);
    seconds(0.6F);  // the wait ends on empty places: no fault, and the board is playable again
    EXPECT_TRUE(on(tile("plus")));
    EXPECT_TRUE(on(place(1)));
    EXPECT_EQ(where(tile("plus")), where(child("swap/tiles/plus")));
}

TEST_F(Signs, PlusEqualsMinusFinishesTheRoomAfterAPause) {
    tapInto(tile("plus"), place(0));
    tapInto(tile("jednako"), place(1));
    tapInto(tile("minus"), place(2));
    EXPECT_FALSE(on(tile("plus")));
    EXPECT_FALSE(on(place(0)));
    // The door opens between 1.2 and 1.3 s after the third sign, while tiles and places are locked
    // from the moment it is placed.
    seconds(1.2F);
    EXPECT_FALSE(Level::doorOpened.get());
    seconds(0.1F);
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_TRUE(board().once);
    EXPECT_FALSE(on(child("swap/board")));
}

TEST_F(Signs, ATapOnAPlacedTileWhileAnotherPlacedOneIsChosenSwapsThem) {
    tapInto(tile("plus"), place(0));
    tapInto(tile("minus"), place(1));
    piece(tile("plus")).Press();
    piece(tile("plus")).Click();
    // Stops the test here if the first tap did not choose the plus, since the second tap would
    // then choose the minus instead of swapping.
    ASSERT_EQ(Znakovi::clickedObj.get().get(), &tile("plus"));
    piece(tile("minus")).Press();
    piece(tile("minus")).Click();
    EXPECT_EQ(where(tile("plus")), where(place(1)));
    EXPECT_EQ(where(tile("minus")), where(place(0)));
    EXPECT_TRUE(Znakovi::clickedObj.get().none());
}

// ---- the slot board

class SlotSigns : public Signs {
protected:
    Object& sign(const std::string& name) { return child("slot/tiles/" + name); }
    Object& slot(int i) { return child("slot/slots/s" + std::to_string(i)); }
    static Znak_nov& tileOf(Object& object) { return *object.get<Znak_nov>(); }
    // The plan's stepsDone is indexed by the number stepOfSign gives: 1 for plus, 2 for jednako, 3
    // for minus.
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    /// Presses a tile, moves it by `offset` in local units and lets go.
    void release(Object& t, const glm::vec3& offset) {
        // No physics step runs between press and release, so only the distance moved decides
        // between a tap and a drag.
        tileOf(t).OnPressed();
        t.transform().setLocalPosition(t.transform().localPosition() + offset);
        tileOf(t).OnRelese();
    }
    /// Drags a tile onto a slot, where its trigger meets the slot, or anywhere else, and lets go.
    void dragInto(Object& t, Object& s) {
        tileOf(t).OnPressed();
        t.transform().setPosition(where(s));
        // Gives the trigger time to meet the slot at the new position; without it the release
        // would still go by the contacts from before the move.
        steps(2);
        tileOf(t).OnRelese();
    }
};

TEST_F(SlotSigns, AReleaseNearThePressIsATapAndFartherADrag) {
    Object& plus = sign("plus");
    const glm::vec3 home = plus.transform().localPosition();
    // The limit lies between the two offsets: 0.16 still selects the tile and makes it pulse,
    // while 0.2 is a drag and also clears that selection.
    release(plus, {0.16F, 0.0F, 0.0F});
    EXPECT_EQ(plus.transform().localPosition(), home) << "a tap puts it back where it was pressed";
    EXPECT_EQ(Znak_nov::selected.get().get(), &tileOf(plus));
    EXPECT_TRUE(plus.get<Animator>()->getBool("play"));

    release(plus, {0.2F, 0.0F, 0.0F});
    EXPECT_EQ(plus.transform().localPosition(), home) << "a drag over no slot goes home";
    EXPECT_TRUE(Znak_nov::selected.get().none());
}

TEST_F(SlotSigns, ATileIntoAFullSlotSendsTheOneThereHomeAndLeavesItsOwnSlotEmpty) {
    dragInto(sign("minus"), slot(0));
    EXPECT_EQ(slot(0).get<Pozicija>()->current.get(), &tileOf(sign("minus")));
    // Placed directly, without a drag, into a slot that is taken. The minus must lose its link to
    // the slot as well as go home, or two tiles would claim it.
    slot(0).get<Pozicija>()->PostaviZnak(Ref<Object>(sign("plus")));
    EXPECT_EQ(slot(0).get<Pozicija>()->current.get(), &tileOf(sign("plus")));
    EXPECT_EQ(sign("minus").transform().localPosition(), tileOf(sign("minus")).startPosition);
    EXPECT_TRUE(tileOf(sign("minus")).current.none());

    // Moving on to slot 1 has to clear slot 0, so that one tile is never held by two slots.
    slot(1).get<Pozicija>()->PostaviZnak(Ref<Object>(sign("plus")));
    EXPECT_TRUE(slot(0).get<Pozicija>()->current.none());
    EXPECT_EQ(tileOf(sign("plus")).current.get(), slot(1).get<Pozicija>());
}

TEST_F(SlotSigns, EachSignMarksItsStepWhileRightAndTheRoomFinishesOnlyWithAllThree) {
    dragInto(sign("plus"), slot(0));
    EXPECT_TRUE(plan().stepsDone[1]);
    dragInto(sign("jednako"), slot(1));
    EXPECT_TRUE(plan().stepsDone[2]);
    // The board's own position serves as a spot away from the slots, so the plus leaves slot 0 and
    // goes home.
    dragInto(sign("plus"), child("slot"));
    EXPECT_FALSE(plan().stepsDone[1]) << "a right sign taken out unmarks its step";
    dragInto(sign("minus"), slot(2));
    // Longer than the finish takes at the end of this test, so the door would be open if jednako
    // and minus alone were enough.
    seconds(0.6F);
    EXPECT_FALSE(Level::doorOpened.get()) << "two right signs at once are not all three";

    // A tap selects the sign, and a tap on its slot puts it there.
    release(sign("plus"), {});
    // The last sign arrives by tap instead of by drag and must mark its step the same way. The
    // sound comes at once, the door between 0.4 and 0.5 s later.
    slot(0).get<Pozicija>()->onClick();
    EXPECT_TRUE(plan().stepsDone[1]);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    seconds(0.4F);
    EXPECT_FALSE(Level::doorOpened.get());
    seconds(0.1F);
    EXPECT_TRUE(Level::doorOpened.get());
}

}  // namespace
}  // namespace lk::testing
