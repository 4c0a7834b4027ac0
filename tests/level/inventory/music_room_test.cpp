/*
 * Drives the music room by taps and drags and checks which item is held, what the room says and
 * how the row of bells counts. Tests first collect items into the bar, then act on them from
 * there. The held item and the use counter are statics of this room's own classes, so some checks
 * read them beside the statics of the general inventory, which must stay untouched.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/probe.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/inventory_fixture.hpp"
#include "level/inventory/inventory_rules.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/inventory/ordered_hits.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MusicRoom : public InventoryRoom {
protected:
    void SetUp() override {
        InventoryRoom::SetUp();
        open("level/inventory/music-room");
    }
    AssetBarItemMuzickoLvl1& item(const std::string& name) {
        return *at("canvas/bar/slot" + name + "/" + name).get<AssetBarItemMuzickoLvl1>();
    }
    glm::vec2 onBar(const std::string& name) { return screenOf(item(name).object().transform().position()); }
    // Polls one tick at a time, so it needs no fixed flight time, and gives up after 600 ticks.
    // ASSERT_TRUE returns from this helper alone, so the calling test still goes on after a failed
    // collect.
    void collect(const std::string& name) {
        tap(screenOf(name + "PickUp"));
        for (int i = 0; i < 600 && !item(name).object().activeSelf(); ++i) ticks(1);
        ASSERT_TRUE(item(name).object().activeSelf()) << name << " never arrived";
        ticks(1);
    }
    static Object* selected() { return AssetBarMuzickoLvl1::selected.get().get(); }
    CounterTriggerLVL1& bells() { return *at("bells").get<CounterTriggerLVL1>(); }
    void hit(int bell) { tap(screenOf("bells/bell" + std::to_string(bell))); }
};

TEST_F(MusicRoom, AFlightArrivesOnceLevelWithItsSlotWhateverItsHeight) {
    collect("palice");
    Object& note = at("notePickUp");
    collect("note");
    const glm::vec3 arrived = note.transform().position();
    const glm::vec3 slot = at("canvas/bar/slotnote").transform().position();
    EXPECT_LT(std::abs(arrived.x - slot.x), 0.3F);
    EXPECT_GT(std::abs(arrived.y - slot.y), 1.0F) << "the height is not compared";
}

TEST_F(MusicRoom, TheSticksStaySelectedWhenTappedWhileOtherItemsGoBack) {
    collect("palice");
    collect("note");
    tap(onBar("palice"));
    EXPECT_EQ(selected(), &item("palice").object());
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr) << "the room's own inventory holds nothing";
    EXPECT_FALSE(at("paliceCover").get<BoxCollider>()->enabled()) << "taps on the cover wait while they are held";
    dragAndDrop(onBar("palice"), screenOf(glm::vec3(-2.0F, 2.0F, kRoomDepth)));
    ASSERT_TRUE(at("paliceInHand").activeSelf());
    // The sticks differ from the note here: a second tap takes them out of the room but leaves
    // them selected, while a second tap on the note further down clears the selection.
    tap(onBar("palice"));
    EXPECT_FALSE(at("paliceInHand").activeSelf());
    EXPECT_EQ(selected(), &item("palice").object()) << "the sticks stay in hand";
    tap(onBar("note"));
    EXPECT_EQ(selected(), &item("note").object());
    EXPECT_TRUE(at("paliceCover").get<BoxCollider>()->enabled()) << "the sticks went back";
    tap(onBar("note"));
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(MusicRoom, UsesKeepTheirOwnOrderedCounter) {
    collect("palice");
    dragAndDrop(onBar("palice"), screenOf("drum"));
    EXPECT_THAT(said(), ElementsAre("palice used"));
    EXPECT_EQ(AssetItemMouseControllerLvl1::counter.get(), 1);
    EXPECT_EQ(AssetItemMouseController::counter.get(), 0);
    EXPECT_FALSE(at("paliceInHand").activeSelf());
}

TEST_F(MusicRoom, BellsHitInOrderFinishAndAWrongHitFreezesTheSticksForAMoment) {
    collect("palice");
    hit(0);
    hit(1);
    hit(2);
    EXPECT_THAT(said(), ElementsAre("right", "right", "right", "done"));
    // Empties the record so that the next check sees only what follows the finished run.
    journal().clear();

    tap(onBar("palice"));
    // A wrong hit returns the count to 0, and that makes bell 0 the next right one, whatever was
    // hit before.
    hit(1);
    hit(2);  // a second wrong hit during the freeze changes nothing
    EXPECT_THAT(said(), ElementsAre("wrong"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(bells().counter, 0);
    EXPECT_FALSE(item("palice").dragEnabled);
    hit(0);  // a right hit still counts during the freeze
    EXPECT_EQ(bells().counter, 1);
    // At 60 ticks a second, 20 ticks are about 0.33 s, just past the freeze.
    ticks(20);
    EXPECT_TRUE(item("palice").dragEnabled) << "the freeze lasts 0.3 s";
    EXPECT_EQ(selected(), &item("palice").object()) << "the freeze's tap on the sticks keeps them in hand";
}

TEST_F(MusicRoom, AWrongHitDuringAHintFreezesWithoutTheErrorSound) {
    auto& plan = engine().create("plan").add<HintWithAssets>();
    ticks(1);
    plan.playHint = true;
    collect("palice");
    // Bell 1 before bell 0 is out of turn, so one tap is enough for a wrong hit.
    hit(1);
    EXPECT_THAT(said(), ElementsAre("wrong"));
    EXPECT_FALSE(item("palice").dragEnabled);
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
}

TEST_F(MusicRoom, UnorderedBellsOnlyEverReset) {
    // With ordered off, even bell 0, the right first hit of an ordered run, neither speaks nor
    // counts.
    bells().ordered = false;
    hit(0);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(bells().counter, 0);
    at("bells/bell1").get<CounterElementLvl1>()->Click();
    EXPECT_THAT(said(), ElementsAre("wrong")) << "an element that does not list the count resets";
}

}  // namespace
}  // namespace lk::testing
