/*
 * Tests the bar's layout and scan rules on plain values first, then plays whole rooms through the
 * pointer: a pick-up flies into the bar, a tap or drag takes it in hand, and a drop or tap uses,
 * combines or returns it. Later groups check laid-out rooms without playing them, and the drag
 * fields. The item in hand, the taken positions and the count of uses are static state shared by
 * bar and items, so the order of actions within a test matters. Waits are counted in ticks and
 * chosen to outlast particular delays.
 */
#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/inventory_fixture.hpp"
#include "level/inventory/inventory_rules.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level_controller.hpp"
#include "level/room/room_check.hpp"
#include "level/screens/level_complete.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(BarLayout, InsetsAndSpacingFollowTheScreensAspectClass) {
    struct Case {
        int aspectClass;
        BarLayout layout;
    };
    // Classes 2 and 7 have two different insets, so exchanging the sides would show. An unknown
    // class falls back to the same layout as class 7.
    const Case cases[] = {
        {0, {3, 3, 70}},     {1, {-11, -11, 68}},  {2, {-21, -17, 71}},
        {3, {-23, -23, 92}}, {4, {-37, -37, 104}}, {5, {29, 29, 29}},
        {6, {15, 15, 29}},   {7, {-6, 5, 70}},     {kUnknownAspectClass, {-6, 5, 70}},
    };
    for (const Case& c : cases) EXPECT_EQ(barLayoutFor(c.aspectClass), c.layout) << "aspect class " << c.aspectClass;
}

TEST(BarRules, APairScanTakesTheFirstEqualEntryOfEveryEntry) {
    Object partner("partner");
    Object result("result");
    Object stranger("stranger");
    // The list holds partner and result in turn. The scan does not step over the results, so a
    // result is found at the odd index 1.
    const std::vector<Ref<Object>> pairs{Ref<Object>(&partner), Ref<Object>(&result)};
    EXPECT_EQ(firstEntryIndex(pairs, &partner), 0);
    EXPECT_EQ(firstEntryIndex(pairs, &result), 1) << "results are compared as well";
    EXPECT_EQ(firstEntryIndex(pairs, &stranger), -1);
    EXPECT_EQ(firstEntryIndex(pairs, nullptr), -1);
    // Returns the lowest index whose flag is false, or -1 once all positions are taken.
    EXPECT_EQ(firstFreePosition({true, false, true, false}), 1);
    EXPECT_EQ(firstFreePosition({true, true}), -1);
}

// Opens the main test room and names its parts. Bar items are addressed as "slot/item", and the
// matching object in the room is the item's name followed by "InHand".
class Inventory : public InventoryRoom {
protected:
    void SetUp() override {
        InventoryRoom::SetUp();
        open("level/inventory/room");
    }
    AssetBar& bar() { return *at("canvas/bar").get<AssetBar>(); }
    AssetBarItem& item(const std::string& slotAndItem) { return *at("canvas/bar/" + slotAndItem).get<AssetBarItem>(); }
    AssetBarItem& key() { return item("slotKey/13.8.AB-kljuc"); }
    AssetBarItem& lamp() { return item("slotLamp/lamp"); }
    AssetBarItem& battery() { return item("slotBattery/battery"); }
    AssetItemMouseController& hand(const std::string& name) {
        return *at(name + "InHand").get<AssetItemMouseController>();
    }
    /// The room point at the room's depth.
    glm::vec2 spot(float x, float y) { return screenOf(glm::vec3(x, y, kRoomDepth)); }
    // Reads the item's position at the time of the call. Tests that drag an item along the bar
    // store the point first, because the item itself moves during the drag.
    glm::vec2 onBar(AssetBarItem& barItem) { return screenOf(barItem.object().transform().position()); }

    /// Taps a pick-up object and waits until its item has arrived in the bar.
    void collect(const std::string& name, AssetBarItem& barItem) {
        tap(screenOf(name + "PickUp"));
        // The item becomes active when its picture arrives, so the wait ends there; 600 ticks
        // bound it if the flight never finishes. The assertion that follows ends this helper, not
        // the calling test.
        for (int i = 0; i < 600 && !barItem.object().activeSelf(); ++i) ticks(1);
        ASSERT_TRUE(barItem.object().activeSelf()) << name << " never arrived";
        ticks(1);  // the bar item starts
    }
    /// The bar's children in order, by position.
    std::vector<std::string> positions() {
        std::vector<std::string> names;
        const Object& column = at("canvas/bar");
        for (std::size_t i = 0; i < column.childCount(); ++i) names.push_back(column.child(i).name());
        return names;
    }
    static std::vector<bool> taken() { return AssetBar::takenAssetSpace.get(); }
    // The first get() unwraps the static holder and the second the reference; the result is null
    // when nothing is in hand.
    static Object* selected() { return AssetBar::selected.get().get(); }
};

TEST_F(Inventory, PickedUpItemsFlyIntoTheFirstFreePositionsInTapOrder) {
    Object& picture = at("lampPickUp");
    collect("lamp", lamp());
    const glm::vec3 arrived = picture.transform().position();
    const glm::vec3 slotAt = at("canvas/bar/slotLamp").transform().position();
    EXPECT_LT(std::abs(arrived.x - slotAt.x), 0.3F);
    EXPECT_LT(std::abs(arrived.y - slotAt.y), 0.3F) << "the flight ends only once close on both axes";
    EXPECT_FALSE(picture.activeSelf());
    EXPECT_LT(picture.transform().localScale().x, 0.6F) << "it shrinks towards the bar scale on its way";
    collect("key", key());
    // Each pick-up moves the slot that held its position to the end.
    EXPECT_THAT(positions(), ElementsAre("slotLamp", "slotKey", "slotLitLamp", "slotBattery"));
    EXPECT_THAT(taken(), ElementsAre(true, true, false, false));

    // A puzzle uses the lamp up: its position is free again, and the next pick-up pushes its slot to the end.
    bar().RemoveFromAssets(Ref<Object>(&at("canvas/bar/slotLamp")));
    EXPECT_FALSE(lamp().object().activeSelf());
    EXPECT_FALSE(at("canvas/bar/slotLamp").get<Image>()->enabled());
    EXPECT_THAT(taken(), ElementsAre(false, true, false, false));
    // Position 0 is the first free one, so slotBattery moves there and slotLamp, which stood
    // there, goes to the end. slotKey keeps position 1.
    collect("battery", battery());
    EXPECT_THAT(positions(), ElementsAre("slotBattery", "slotKey", "slotLitLamp", "slotLamp"));
    EXPECT_THAT(taken(), ElementsAre(true, true, false, false));
}

TEST_F(Inventory, AnItemPutFirstTakesNoPositionSoTheNextPickUpPushesItAside) {
    bar().AcitvateAssetAsFirstSibling(1);  // a puzzle hands the player the lamp at the top
    for (int i = 0; i < 600 && !lamp().object().activeSelf(); ++i) ticks(1);
    ASSERT_TRUE(lamp().object().activeSelf());
    EXPECT_EQ(positions().front(), "slotLamp");
    // The lamp is visible at the top, yet no position is marked as taken. The key therefore finds
    // position 0 free, takes it, and slotLamp goes to the end.
    EXPECT_THAT(taken(), ElementsAre(false, false, false, false));
    collect("key", key());
    EXPECT_THAT(positions(), ElementsAre("slotKey", "slotBattery", "slotLitLamp", "slotLamp"));
    EXPECT_THAT(taken(), ElementsAre(true, false, false, false));
}

TEST_F(Inventory, ATapOnAPickUpWithAnItemInHandOnlyPutsThatItemBack) {
    collect("key", key());
    tap(onBar(key()));
    EXPECT_EQ(selected(), &key().object());
    tap(screenOf("lampPickUp"));
    EXPECT_EQ(selected(), nullptr);
    // Gives a pick-up started by mistake time to show itself before the checks.
    ticks(60);
    EXPECT_TRUE(at("lampPickUp").activeSelf());
    EXPECT_FALSE(lamp().object().activeSelf()) << "nothing was picked up";
    collect("lamp", lamp());
    // A tap on the selected bar item puts it back; another takes it in hand again.
    tap(onBar(lamp()));
    tap(onBar(lamp()));
    EXPECT_EQ(selected(), nullptr);
    tap(onBar(lamp()));
    EXPECT_EQ(selected(), &lamp().object());
}

TEST_F(Inventory, TheHighlightMarksTheItemInHandAndDeselectingAllLeavesTheRoomAsItIs) {
    collect("key", key());
    collect("lamp", lamp());
    // Child 1 of a slot is its highlight. Its alpha is 1 at first and after a put-back, 0.6 while
    // the item is in hand, and 0 after DeseltAll.
    const auto alpha = [this](const std::string& slot) {
        return at("canvas/bar/" + slot).child(1).get<Image>()->color.a;
    };
    EXPECT_EQ(alpha("slotKey"), 1.0F) << "the highlight starts in the colour of its look";
    tap(onBar(key()));
    EXPECT_FLOAT_EQ(alpha("slotKey"), 0.6F);
    dragAndDrop(onBar(lamp()), spot(0.0F, 2.0F));
    EXPECT_EQ(alpha("slotKey"), 1.0F) << "taking another item out puts the first one back";
    EXPECT_FLOAT_EQ(alpha("slotLamp"), 0.6F);
    // Clears the selection and both highlights but sends nothing back, which sets it apart from
    // the put-back tested just above.
    bar().DeseltAll();
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(alpha("slotKey"), 0.0F);
    EXPECT_EQ(alpha("slotLamp"), 0.0F);
    EXPECT_TRUE(at("lampInHand").activeSelf()) << "the item in the room stays";
}

TEST_F(Inventory, TappingAPartnerCombinesTheTwoIntoTheResult) {
    collect("lamp", lamp());
    collect("battery", battery());
    // The first tap selects the lamp; the second, on its partner, combines instead of changing the
    // selection.
    tap(onBar(lamp()));
    tap(onBar(battery()));
    EXPECT_THAT(said(), ElementsAre("battery combined"));
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_EQ(selected(), nullptr);
    // The result takes the tapped item's position; the selected item's position is free.
    EXPECT_THAT(positions(), ElementsAre("slotLamp", "slotLitLamp", "slotKey", "slotBattery"));
    EXPECT_TRUE(at("canvas/bar/slotLitLamp").activeSelf());
    EXPECT_FALSE(at("canvas/bar/slotBattery").activeSelf());
    EXPECT_FALSE(lamp().object().activeSelf());
    EXPECT_TRUE(at("canvas/bar/slotLamp").activeSelf()) << "the freed slot keeps its frame";
    // The lamp held position 0 and the battery position 1. The result takes over 1 from the tapped
    // battery, so 0 becomes free.
    EXPECT_THAT(taken(), ElementsAre(false, true, false, false));
}

TEST_F(Inventory, AnItemLeftInTheRoomStaysClearOfTheBarAndCannotBeCombined) {
    collect("lamp", lamp());
    collect("battery", battery());
    // The drop point lies too far right, next to the bar, so the release has to pull the item back
    // to 0.8 of the bar's edge.
    dragAndDrop(onBar(lamp()), spot(5.0F, 0.0F));
    Object& lying = at("lampInHand");
    ASSERT_TRUE(lying.activeSelf()) << "an item dropped off any destination stays where it fell";
    EXPECT_EQ(selected(), &lamp().object());
    const float edge = AssetBarItem::maxRight;
    EXPECT_NEAR(lying.transform().position().x, 0.8F * edge, 1e-4F) << "pulled left, clear of the bar";
    EXPECT_EQ(lying.transform().localScale(), glm::vec3(1.0F));
    EXPECT_EQ(lamp().object().transform().localPosition(), glm::vec3(0.0F)) << "the bar item is back in its slot";

    // The battery is the lamp's partner, but the lamp is lying in the room. The tap therefore puts
    // the lamp back and selects the battery instead of combining them.
    tap(onBar(battery()));
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(lying.activeSelf()) << "the lamp went back into the bar";
    EXPECT_EQ(selected(), &battery().object());
}

TEST_F(Inventory, AnItemDraggedOutGrowsForFortyOneFramesThenFollowsTheFinger) {
    collect("key", key());
    AssetBarItem& bar = key();
    AssetItemMouseController& held = hand("key");
    press(onBar(bar));
    pointer(InputEvent::Kind::PointerMove, spot(3.0F, 0.0F));
    ASSERT_TRUE(bar.scaleUp) << "the item left the bar";
    EXPECT_EQ(selected(), &bar.object());
    // Starts at 1 because the move that took the item out of the bar already ran one growing
    // frame. Ticks that end with scaleUp still set are added to it, and the limit of 100 stops a
    // growth that never ends.
    int growing = 1;
    while (bar.scaleUp && growing < 100) {
        EXPECT_FALSE(held.draging) << "its own following waits for the growth";
        ticks(1);
        if (bar.scaleUp) ++growing;
    }
    EXPECT_EQ(growing, 41);
    EXPECT_TRUE(held.draging);
    EXPECT_EQ(held.object().transform().localScale(), glm::vec3(1.0F));
    EXPECT_EQ(bar.object().transform().localPosition(), glm::vec3(0.0F)) << "the bar item stays in its slot";

    const glm::vec2 lock = screenOf("lock");
    // Growth is over, so these moves carry the item itself; it must end on the lock, at (2, -1).
    dragTo(spot(3.0F, 0.0F), lock, 6);
    const glm::vec3 p = held.object().transform().position();
    EXPECT_NEAR(p.x, 2.0F, 0.01F);
    EXPECT_NEAR(p.y, -1.0F, 0.01F);
    ticks(3);
    release(lock);
    EXPECT_THAT(said(), ElementsAre("key used"));
    // The shared counter is the room's current turn: it starts at 0 and rises by one with each use
    // that counts.
    EXPECT_EQ(AssetItemMouseController::counter.get(), 1);
    EXPECT_FALSE(held.object().activeSelf()) << "used, it goes back into the bar";
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(Inventory, UsesCountOnlyInTheRoomsOrder) {
    collect("key", key());
    collect("lamp", lamp());
    // The counter is still 0 and the lamp waits for 1, so this drop uses nothing and sends the
    // lamp back. The same drop succeeds once the key has raised the counter.
    dragAndDrop(onBar(lamp()), screenOf("lock"));
    EXPECT_THAT(said(), IsEmpty()) << "the lamp's turn is the second";
    EXPECT_FALSE(at("lampInHand").activeSelf());
    dragAndDrop(onBar(key()), screenOf("lock"));
    dragAndDrop(onBar(lamp()), screenOf("lock"));
    EXPECT_THAT(said(), ElementsAre("key used", "lamp used"));
    EXPECT_EQ(AssetItemMouseController::counter.get(), 2);
}

TEST_F(Inventory, AnItemPutBackInsideItsDestinationDoesNotCountTheNextRelease) {
    collect("key", key());
    const glm::vec2 lock = screenOf("lock");
    press(onBar(key()));
    dragTo(onBar(key()), lock, 12);
    // The item must finish its 41 frames of growth before it follows the finger into the lock and
    // enterInDestination is set.
    ticks(50);
    ASSERT_TRUE(hand("key").enterInDestination);
    // Putting the item back has to cancel that stay inside the destination; otherwise the release
    // below would count as a use by an item that is no longer out.
    key().Deactivate();  // a puzzle puts the item back while the finger still holds it
    ticks(1);
    release(lock);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(AssetItemMouseController::counter.get(), 0);
}

TEST_F(Inventory, ADelayedPickUpFliesInEvenWithAnItemInHand) {
    collect("key", key());
    tap(onBar(key()));
    bar().AcitvateAssetDelay(1);  // a puzzle hands the player the lamp
    EXPECT_THAT(taken(), ElementsAre(true, true, false, false)) << "the position is held at once";
    EXPECT_THAT(positions(), ElementsAre("slotKey", "slotLamp", "slotBattery", "slotLitLamp"));
    // The key is already in hand, so an accepted tap would put it back. Its staying selected shows
    // that the tap was ignored.
    tap(onBar(key()));
    EXPECT_EQ(selected(), &key().object()) << "the bar takes no taps while the lamp waits";
    // Fifty ticks are still less than the one second delay, so the lamp must not have arrived yet.
    ticks(50);
    EXPECT_FALSE(lamp().object().activeSelf()) << "it flies a second later";
    for (int i = 0; i < 600 && !lamp().object().activeSelf(); ++i) ticks(1);
    EXPECT_TRUE(lamp().object().activeSelf());
    EXPECT_EQ(selected(), nullptr) << "the item in hand went back as the lamp flew in";
    tap(onBar(key()));
    EXPECT_EQ(selected(), &key().object()) << "and the bar takes taps again";
}

TEST_F(Inventory, ATapDestinationTakesTheSelectedItemInTurnAndSendsItBackOutOfTurn) {
    collect("key", key());
    tap(screenOf("keyhole"));
    EXPECT_THAT(said(), IsEmpty()) << "nothing in hand";
    tap(onBar(key()));
    tap(screenOf("keyhole"));
    // Two separate events: the keyhole reports an item it accepts, and the key reports a use in
    // its turn. The second tap below brings the first event alone, because the counter has moved
    // on to 1.
    EXPECT_THAT(said(), ElementsAre("keyhole takes the key", "key used"));
    EXPECT_EQ(selected(), &key().object()) << "a use in turn leaves the item to the room's reaction";
    tap(screenOf("keyhole"));
    EXPECT_THAT(said(), ElementsAre("keyhole takes the key", "key used", "keyhole takes the key"));
    EXPECT_EQ(selected(), nullptr) << "out of turn it goes back into the bar";
    collect("lamp", lamp());
    tap(onBar(lamp()));
    tap(screenOf("keyhole"));
    // The count stays at three because a refused item triggers neither event.
    EXPECT_EQ(said().size(), 3U) << "an item the destination does not take goes back";
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR)) << "silently, but in one level";
}

TEST_F(Inventory, InTheFlaggedLevelAWrongTapUseSoundsTheError) {
    // Set before the taps, since the level number decides whether a wrong use is heard; the
    // previous test makes the same mistake and expects silence.
    LevelController::currentLevelID = 61;
    collect("key", key());
    collect("lamp", lamp());
    tap(onBar(lamp()));
    tap(screenOf("keyhole"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "an item the destination does not take";
    EXPECT_EQ(selected(), nullptr);
    // The test tone lasts one second and 70 ticks outlast it, so the error heard next must be a
    // new one.
    ticks(70);
    ASSERT_FALSE(sounding(SOUND_IDS::ERROR));
    // The counter is still 0, so an order of 1 puts the key out of turn although the keyhole
    // accepts it.
    hand("key").orderForDestination = 1;
    tap(onBar(key()));
    tap(screenOf("keyhole"));
    EXPECT_THAT(said(), ElementsAre("keyhole takes the key"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "an accepted item out of turn";
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(Inventory, DraggingAnItemOntoItsPartnerInTheBarCombinesThem) {
    collect("lamp", lamp());
    collect("battery", battery());
    // Both points are taken before the press, because the battery leaves its slot during the drag.
    const glm::vec2 from = onBar(battery());
    const glm::vec2 to = onBar(lamp());
    press(from);
    dragTo(from, to, 10);
    EXPECT_TRUE(battery().dragingInAssets);
    EXPECT_FALSE(at("batteryInHand").activeSelf()) << "an in-bar drag hides the item";
    ticks(10);
    release(to);
    EXPECT_THAT(said(), IsEmpty()) << "the combination's event waits 0.02 s";
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    // Lets the 0.02 s pass. The sound has already started at the release; the event and the new
    // order of the slots are checked after the wait.
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("battery combined"));
    // The result takes the partner's position; the dragged item's position is free.
    EXPECT_THAT(positions(), ElementsAre("slotLitLamp", "slotBattery", "slotKey", "slotLamp"));
    // The lamp held position 0 and the battery position 1. The result takes 0 from the lamp, the
    // item dragged onto, and 1 becomes free.
    EXPECT_THAT(taken(), ElementsAre(true, false, false, false));
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(Inventory, AnItemDraggedInABarNearerThanTheRoomStaysUnderTheFinger) {
    // The rooms' bar stands 3 units in front of the camera, nearer than the room, so that it stays in front of a
    // zoomed room; a drag along it must still carry the item with the finger and onto its partner.
    at("canvas").get<Canvas>()->planeDistance = 3.0F;
    // One tick lets the canvas move to its new distance before any screen point is read from it.
    ticks(1);
    collect("lamp", lamp());
    collect("battery", battery());
    const glm::vec2 from = onBar(battery());
    const glm::vec2 to = onBar(lamp());
    press(from);
    dragTo(from, to, 10);
    // Measured on screen and before the release, while the item should still be under the finger;
    // a movement computed at the room's depth would miss by more than a pixel.
    EXPECT_NEAR(onBar(battery()).y, to.y, 1.0F) << "the dragged item lags or runs ahead of the finger";
    ticks(10);
    release(to);
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("battery combined"));
}

TEST_F(Inventory, ASecondTurnUsesTheItemAgainLaterInTheRoomsOrder) {
    collect("key", key());
    collect("lamp", lamp());
    hand("key").orderForDestination2 = 2;  // as content writes it: used first, and again after the lamp
    // The counter runs 0, 1, 2, 3. The key is used at 0, its second tap meets the lamp's turn at
    // 1, the lamp's drop raises the counter to 2, and the key's second order then matches.
    tap(onBar(key()));
    tap(screenOf("keyhole"));
    tap(screenOf("keyhole"));
    EXPECT_THAT(said(), ElementsAre("keyhole takes the key", "key used", "keyhole takes the key"))
        << "at the lamp's turn the key does nothing";
    EXPECT_EQ(selected(), nullptr);
    dragAndDrop(onBar(lamp()), screenOf("lock"));
    tap(onBar(key()));
    tap(screenOf("keyhole"));
    EXPECT_THAT(said(), ElementsAre("keyhole takes the key", "key used", "keyhole takes the key", "lamp used",
                                    "keyhole takes the key", "key used again"));
    EXPECT_EQ(AssetItemMouseController::counter.get(), 3);
}

TEST_F(Inventory, AnItemThatStaysOpenAfterItsUseRemainsInHandWhereItWasDropped) {
    collect("key", key());
    // With this set, a counted use leaves the item selected and visible at the lock, where an
    // ordinary key would go back into the bar.
    key().SetStayOpenAfterDestinationRelese(true);
    dragAndDrop(onBar(key()), screenOf("lock"));
    EXPECT_THAT(said(), ElementsAre("key used"));
    EXPECT_TRUE(at("keyInHand").activeSelf());
    EXPECT_EQ(selected(), &key().object());
    EXPECT_FALSE(key().showedOnScene);
}

TEST_F(Inventory, AnItemThatReturnsOnReleaseGoesBackAMomentAfterAMissedDrop) {
    collect("key", key());
    key().returnToAssetsOnRelese = true;
    dragAndDrop(onBar(key()), spot(0.0F, 2.0F));
    EXPECT_TRUE(at("keyInHand").activeSelf()) << "the put-back waits 0.02 s";
    // The release inside dragAndDrop ran one tick, which is shorter than the 0.02 s wait; these
    // two complete it.
    ticks(2);
    EXPECT_FALSE(at("keyInHand").activeSelf());
    EXPECT_EQ(selected(), nullptr);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Inventory, AnItemFollowingTheFingerHidesOverTheBarAndShowsAgainOverTheRoom) {
    collect("key", key());
    tap(onBar(key()));
    // The backdrop receives presses that hit no other object, and it has to be active for such a
    // press to bring out the selected item.
    at("backdrop").setActive(true);
    Object& held = at("keyInHand");
    press(spot(1.0F, 0.0F));
    ASSERT_TRUE(held.activeSelf()) << "a press on the background shows the selected item at the finger";
    EXPECT_TRUE(hand("key").move) << "an item placed under a fresh press follows that finger";
    dragTo(spot(1.0F, 0.0F), spot(6.0F, 0.0F), 4);
    // Over the bar the sprite is switched off and the object stays active, so it can go on
    // following the finger and show itself again.
    EXPECT_FALSE(held.get<Sprite>()->enabled());
    EXPECT_FALSE(key().showedOnScene);
    dragTo(spot(6.0F, 0.0F), spot(-1.0F, 1.0F), 4);
    EXPECT_TRUE(held.get<Sprite>()->enabled());
    EXPECT_TRUE(key().showedOnScene);
    EXPECT_NEAR(held.transform().position().x, -1.0F, 0.01F);
    EXPECT_NEAR(held.transform().position().y, 1.0F, 0.01F);
    release(spot(-1.0F, 1.0F));
    EXPECT_FALSE(hand("key").move);
    EXPECT_TRUE(held.activeSelf()) << "dropped off any destination it stays in the room";
}

TEST_F(Inventory, AnItemDraggedStraightFromTheRoomIsUsedWithoutBeingCollected) {
    AssetItemMouseController& held = hand("key");
    held.pickUpObject = Ref<Object>(&at("keyPickUp"));
    // Forwards each held frame of the drag to the item, as the room's content would. The item
    // itself decides when the finger has gone far enough to take over from the pick-up.
    at("keyPickUp").get<ColliderTaps>()->onDrag.add([&held] { held.DragingDirectOnScene(); });
    const glm::vec2 from = screenOf("keyPickUp");
    press(from);
    // Eight pixels stay below the half unit that starts a direct drag; the longer drag that
    // follows crosses it within the same press.
    dragTo(from, from + glm::vec2(8.0F, 0.0F), 2);
    EXPECT_FALSE(held.object().activeSelf()) << "a drag shorter than half a unit leaves everything as it was";
    dragTo(from, screenOf("lock"), 12);
    EXPECT_TRUE(held.object().activeSelf());
    EXPECT_FALSE(at("keyPickUp").get<Sprite>()->enabled());
    ticks(5);
    release(screenOf("lock"));
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("key used"));
    EXPECT_TRUE(held.onDestinationRelesedInvoked);
    EXPECT_FALSE(key().object().activeSelf()) << "the item was never collected";
}

TEST_F(Inventory, AnItemDraggedOutOfAZoomedRoomLiesOnTheRoomsPlane) {
    collect("key", key());
    at("camera").transform().setPosition(glm::vec3(0.0F, 0.0F, 2.0F));  // zoomed in halfway
    ticks(1);
    // Computed after the camera has moved, so the pixel belongs to the zoomed view. With the
    // camera at z 2, the room's plane is kRoomDepth - 2 away from it.
    const glm::vec2 target = spot(1.0F, 0.5F);
    press(onBar(key()));
    dragTo(onBar(key()), target, 6);
    // Outlasts the 41 frames of growth. The one-pixel move that follows then places the item by
    // its ordinary following.
    ticks(45);
    dragTo(target, target + glm::vec2(1.0F, 0.0F), 1);
    const glm::vec3 p = at("keyInHand").transform().position();
    EXPECT_NEAR(p.z, kRoomDepth, 1e-3F) << "finger points are taken at 8 minus the camera's z";
    EXPECT_NEAR(p.y, 0.5F, 0.01F);
    const float edge = Camera::main()->viewportToWorldPoint(glm::vec3(0.9F, 0.0F, kRoomDepth - 2.0F)).x;
    EXPECT_NEAR(AssetBarItem::maxRight.get(), edge, 1e-4F) << "the bar edge follows the zoom";
    release(target);
}

TEST_F(Inventory, TheLevelCanvasKeepsItsFirstChildAtTheHelpersScale) {
    Object& canvas = engine().create("levelCanvas");
    Object& first = engine().create("dimming", &canvas);
    canvas.add<LevelCanvas>();
    auto& helper = engine().create("helper").add<AssetBarHelper>();
    // The scale is handed over through the helper's x, a whole vector; the canvas applies it to
    // its first child.
    helper.x = glm::vec3(0.5F);
    ticks(2);
    EXPECT_EQ(first.transform().localScale(), glm::vec3(0.5F));
    canvas.setName("TutorialUI");
    // The scale is reset by hand so that a canvas still at work would set it back to 0.5 on the
    // next tick. The name alone exempts this canvas.
    first.transform().setLocalScale(glm::vec3(1.0F));
    ticks(1);
    EXPECT_EQ(first.transform().localScale(), glm::vec3(1.0F)) << "the tutorial's canvas is left alone";
}

TEST_F(Inventory, AWrongItemOverItsObjectSoundsTheError) {
    collect("key", key());
    collect("lamp", lamp());
    AssetWrong& bin = *at("bin").get<AssetWrong>();
    press(onBar(key()));
    dragTo(onBar(key()), screenOf("bin"), 8);
    // The bin notices an item once it follows the finger, so the growth has to be over before its
    // selection is read.
    ticks(50);
    EXPECT_EQ(bin.selected.get(), &at("keyInHand"));
    bin.ReleaseErrorSound();  // as content calls it when the finger lifts
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR)) << "the key may go there";
    release(screenOf("bin"));
    press(onBar(lamp()));
    dragTo(onBar(lamp()), screenOf("bin"), 8);
    ticks(50);
    bin.ReleaseErrorSound();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    release(screenOf("bin"));
    // Lets the first error tone run out, so the next check hears the one asked for by name.
    ticks(70);
    bin.ErrorSound("lamp");
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "the lamp is in hand by its bar item's name";
}

/// A combination that only uses an item up: the soap disappears on the plate, which stays.
class UsedUpOnAPartner : public Inventory {
protected:
    // Calls the setup of InventoryRoom and not of Inventory, which would open the other room
    // first. The plate is collected before the soap and so holds position 0, with the soap at 1.
    void SetUp() override {
        InventoryRoom::SetUp();
        open("level/inventory/sink");
        collect("plate", item("slotPlate/plate"));
        collect("soap", item("slotSoap/soap"));
    }
    // Both ways of combining must end the same: the soap's position is free and its frame off,
    // while the plate keeps its place. There is no result to take over a slot, so the order stays.
    void expectSoapGone() {
        EXPECT_THAT(said(), ElementsAre("soap used up"));
        EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
        EXPECT_THAT(taken(), ElementsAre(true, false));
        EXPECT_THAT(positions(), ElementsAre("slotPlate", "slotSoap")) << "no slot moves";
        EXPECT_FALSE(at("canvas/bar/slotSoap/soap").activeSelf());
        EXPECT_FALSE(at("canvas/bar/slotSoap").get<Image>()->enabled());
        EXPECT_TRUE(at("canvas/bar/slotPlate/plate").activeSelf());
        EXPECT_EQ(selected(), nullptr);
    }
};

TEST_F(UsedUpOnAPartner, ByTappingItWhileThePartnerIsSelected) {
    tap(onBar(item("slotPlate/plate")));
    tap(onBar(item("slotSoap/soap")));
    expectSoapGone();
}

TEST_F(UsedUpOnAPartner, ByDraggingItOntoThePartnerInTheBar) {
    const glm::vec2 from = onBar(item("slotSoap/soap"));
    const glm::vec2 to = onBar(item("slotPlate/plate"));
    press(from);
    dragTo(from, to, 10);
    ticks(10);
    release(to);
    // Checked without further ticks: using an item up reports within the release's own tick,
    // unlike the drag that makes a result, whose event waits 0.02 s.
    expectSoapGone();
}

TEST_F(Inventory, AnItemDraggedFromTheRoomIntoAFullBarLeavesItsPickUpWhereItWasDropped) {
    AssetItemMouseController& held = hand("key");
    held.pickUpObject = Ref<Object>(&at("keyPickUp"));
    at("keyPickUp").get<ColliderTaps>()->onDrag.add([&held] { held.DragingDirectOnScene(); });
    // Overwrites the shared flags after the room has opened, so the bar is full without four items
    // being collected.
    AssetBar::takenAssetSpace = std::vector<bool>(4, true);  // a bar with no room left for the key
    dragAndDrop(screenOf("keyPickUp"), spot(0.0F, 2.0F));
    ticks(2);
    EXPECT_THAT(said(), IsEmpty());
    Object& pickUp = at("keyPickUp");
    EXPECT_TRUE(pickUp.get<Sprite>()->enabled());
    EXPECT_TRUE(pickUp.get<BoxCollider>()->enabled()) << "it can be tapped again";
    // The pick-up comes back at the drop point, y 2, and not where it stood before the drag.
    EXPECT_NEAR(pickUp.transform().position().y, 2.0F, 0.01F);
    EXPECT_FALSE(held.object().activeSelf());
}

class BarLayoutChecks : public InventoryRoom {};

TEST_F(BarLayoutChecks, AWronglyLaidOutBarIsFoundWithoutPlayingTheRoom) {
    for (const char* room : {"level/inventory/room", "level/inventory/music-room", "level/inventory/sink"})
        EXPECT_THAT(checkRoom(engine().library().load(room)->root()), IsEmpty()) << room;
    // The document is loaded and checked but not instantiated, so these are layout mistakes that
    // can be found from the content alone. The exact count also catches a false report beside the
    // expected four.
    const std::vector<std::string> problems = checkRoom(engine().library().load("level/inventory/broken-bar")->root());
    const std::string all = ::testing::PrintToString(problems);
    EXPECT_EQ(problems.size(), 4U) << all;
    EXPECT_THAT(all, ::testing::HasSubstr("assetsOnScene[0] must fly into assets[0]"));
    EXPECT_THAT(all, ::testing::HasSubstr("child 1 is kept for the highlight"));
    EXPECT_THAT(all, ::testing::HasSubstr("result's slot and must start hidden"));
    EXPECT_THAT(all, ::testing::HasSubstr("odd number of entries"));
}

class DragField : public InventoryRoom {};

// The field spans -2 to 2 by -1 to 1, with a hole from 0 to 1 in x. Borders belong to neither: a
// point on the field's border is outside the field, and one on the hole's border is outside the
// hole and so still in the field.
TEST_F(DragField, BoundsAreStrictAndActiveExceptionsAreHoles) {
    open("level/inventory/room");
    Object& area = engine().create("area");
    auto& field = area.add<FieldOfMove>();
    field.minX = -2;
    field.maxX = 2;
    field.minY = -1;
    field.maxY = 1;
    Object& hole = engine().create("hole");
    auto& holeField = hole.add<FieldOfMove>();
    holeField.minX = 0;
    holeField.maxX = 1;
    holeField.minY = -1;
    holeField.maxY = 1;
    field.fieldOfException.push_back(Ref<Object>(&hole));
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{-1, 0, 5}, true},     // z is ignored
        {{2, 0, 0}, false},     // the border is outside
        {{-1, -1, 0}, false},   //
        {{0.5F, 0, 0}, false},  // inside the hole
        {{0, 0, 0}, true},      // on the hole's border
    };
    for (const Case& c : cases)
        EXPECT_EQ(field.IsInTheFieldWithException(c.point), c.inside) << c.point.x << " " << c.point.y;
    hole.setActive(false);
    EXPECT_TRUE(field.IsInTheFieldWithException(glm::vec3(0.5F, 0, 0))) << "an inactive hole is no hole";
    // BorderVector does not clamp: it moves each coordinate that lies outside by 0.1 towards the
    // field, so x goes from -3 to -2.9 and y from 2 to 1.9, while z is kept. A point inside comes
    // back unchanged.
    EXPECT_EQ(field.BorderVector(glm::vec3(-3, 2, 7)), glm::vec3(-2.9F, 1.9F, 7));
    EXPECT_EQ(field.BorderVector(glm::vec3(1, 0, 0)), glm::vec3(1, 0, 0));
}

TEST_F(DragField, AScreenFieldSpansTheViewAtItsDepth) {
    open("level/inventory/room");
    Object& area = engine().create("area");
    // The field works out its bounds when it becomes active, so its depth and sceneSize have to be
    // set before that.
    area.setActive(false);
    area.transform().setPosition(glm::vec3(0, 0, kRoomDepth));
    auto& field = area.add<FieldOfMove>();
    field.sceneSize = true;
    area.setActive(true);
    const Camera& camera = *Camera::main();
    EXPECT_NEAR(field.maxY, camera.viewportToWorldPoint(glm::vec3(0.5F, 1.0F, kRoomDepth)).y, 1e-4F)
        << "the top edge lies at the very top";
    EXPECT_NEAR(field.minX, camera.viewportToWorldPoint(glm::vec3(0.01F, 0.5F, kRoomDepth)).x, 1e-4F);
    // The computed bounds are as strict as those set by hand: a point exactly on maxX is outside.
    EXPECT_FALSE(field.IsInTheField(glm::vec3(field.maxX, 0, 0)));
}

TEST_F(DragField, APositionSwitchTurnsOnLeftOfItsLineAndOffOnlyWhenNothingIsWatched) {
    open("level/inventory/room");
    Object& target = engine().create("target");
    target.setActive(false);
    Object& watched = engine().create("watched");
    Object& holder = engine().create("switch");
    auto& positionSwitch = holder.add<AssetPositionEnable>();
    positionSwitch.assetsOnScene.push_back(Ref<Object>(&watched));
    positionSwitch.fieldToTurnON = Ref<Object>(&target);
    // The line is at x 0 and compared with the watched object's position. Crossing to the left
    // turns the target on, and crossing back does not turn it off.
    positionSwitch.turnOnPositionX = 0.0F;
    watched.transform().setLocalPosition(glm::vec3(1, 0, 0));
    ticks(2);
    EXPECT_FALSE(target.activeSelf()) << "right of the line the field keeps its state";
    watched.transform().setLocalPosition(glm::vec3(-1, 0, 0));
    ticks(1);
    EXPECT_TRUE(target.activeSelf());
    watched.transform().setLocalPosition(glm::vec3(1, 0, 0));
    ticks(1);
    EXPECT_TRUE(target.activeSelf()) << "it stays on while the watched item is active";
    // Deactivating the single watched object leaves nothing to watch, the one condition here that
    // turns the target off.
    watched.setActive(false);
    ticks(1);
    EXPECT_FALSE(target.activeSelf());
}

}  // namespace
}  // namespace lk::testing
