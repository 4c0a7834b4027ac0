// The tablet machine: the recipe match and the lever's pull height by table, and on a fixture the placing, the
// check of a full bottle, the lever's reset, a right bottle that was picked, the box and the lever's one pull a press.

#include "puzzles/colour/dispenser/dispenser.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

TEST(DispenserRules, ARecipeIsMetAsAMultisetInAnyOrder) {
    // good is the number of dropped tablets that find a partner in the recipe, where each recipe
    // entry can be used once. Five 2s against a recipe with a single 2 therefore score 1.
    struct Case {
        std::vector<int> dropped;
        std::vector<int> recipe;
        int good;
    };
    // Tablet kinds 1, 2 and 3; 0 is none.
    const Case cases[] = {
        {{3, 1, 3, 2, 1}, {1, 1, 2, 3, 3}, 5},
        {{1, 1, 1, 2, 3}, {1, 1, 2, 3, 3}, 4},  // the third 1 matches nothing left
        {{1, 2, 3, 3, 3}, {1, 2, 3}, 3},        // a short recipe never reaches five
        {{2, 2, 2, 2, 2}, {1, 1, 2, 3, 3}, 1},
    };
    for (const Case& c : cases) {
        // Works on a copy, because matchRecipe clears the tablets it matches and the table is
        // const.
        std::vector<int> dropped = c.dropped;
        EXPECT_EQ(dispenser::matchRecipe(dropped, c.recipe), c.good);
    }
    std::vector<int> dropped{3, 1, 3, 2, 1};
    dispenser::matchRecipe(dropped, std::vector<int>{1, 1, 2, 3, 3});
    EXPECT_THAT(dropped, ElementsAre(0, 0, 0, 0, 0)) << "each matched tablet is cleared";
    EXPECT_TRUE(dispenser::pulledDown({0.5F, 0.39F, 0.0F}));
    // The limit itself does not count as pulled: the height has to be below 0.4.
    EXPECT_FALSE(dispenser::pulledDown({0.5F, 0.4F, 0.0F}));
    // The lookups by name give a pointer that is dereferenced here, so these names have to be in
    // the table.
    EXPECT_EQ(dispenser::rowByCarriedName("16.3-bocica-roze-Move")->placedStep, 7);
    EXPECT_EQ(dispenser::rowByFinishedName("16.3.AB-bocica-zelenaFinal")->boxStep, 40);
    EXPECT_EQ(dispenser::rowByCheckArgument(2).inventoryName, "16.3.AB-bocica-narandzasta");
}

class Dispenser : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/dispenser")->root());
        ticks(2);
        // Empties the log of lines told while the room started.
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Skalamerija& machine() { return *at("machine").get<Skalamerija>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    bool done(int step) { return plan().stepsDone.at(static_cast<std::size_t>(step)); }
    // Puts the item in the hand of the asset bar. The selection is static and stays until it is
    // replaced or cleared, which place does after its tap.
    void hold(const std::string& name) { AssetBar::selected = Ref<Object>(at(name)); }
    /// Stands a bottle from the bar at a place, by a tap on the place.
    void place(const std::string& item, int pos) {
        hold(item);
        machine().ClickOnPosition(pos);
        AssetBar::selected = nullptr;
    }
    // Clicks one chute after another with no tick between, so the tablets are counted before any
    // delayed work can run.
    void drops(const std::vector<int>& chutes) {
        for (const int c : chutes) machine().ClickTablet(c);
    }
    // Fires both events and returns what their remaining listeners tell. The first said() clears
    // older lines, so a missing line means that its listener was taken off.
    std::vector<std::string> listeners() {
        said();
        at("items/i16").get<MiniGameContrloller>()->onClose.fire();
        at("items/i16").get<ObjectClickEvents>()->onClick.fire();
        return said();
    }
    Object* room_ = nullptr;
};

TEST_F(Dispenser, BottlesFromTheBarStandOnTheirPlacesAndTheThirdEndsThePlacing) {
    place("16.3.AB-bocica-narandzasta", 1);
    EXPECT_TRUE(sounding(SOUND_IDS::MAIN_BUTTON_CLICK));
    EXPECT_TRUE(at("machine/orange").activeSelf());
    EXPECT_EQ(at("machine/orange").transform().position(), at("machine/places/p1").transform().position());
    EXPECT_FALSE(at("machine/places/p1").activeSelf());
    EXPECT_EQ(machine().places[1].get(), &at("machine/orange"));
    EXPECT_TRUE(done(6));
    EXPECT_FALSE(at("items/i17").activeSelf() || at("items/i18").activeSelf());
    place("16.3.AB-bocica-roze", 0);
    // Set by hand before the last bottle is placed, so that the check below can see it being
    // cleared.
    machine().hint = true;
    place("16.3.AB-bocica-zelena", 2);
    EXPECT_TRUE(done(7) && done(8));
    EXPECT_EQ(machine().finalInt, 3);
    EXPECT_FALSE(machine().hint) << "the third bottle ends the hint's mode";
    const auto on = listeners();
    EXPECT_THAT(on, Not(Contains("close 8")));
    EXPECT_THAT(on, Not(Contains("tap 10")));
    AssetBar::selected = nullptr;
    // Place 0 is taken and the hand is empty, so the rose bottle must stay where it is.
    machine().ClickOnPosition(0);
    EXPECT_EQ(machine().places[0].get(), &at("machine/rose")) << "a tap with nothing in hand or picked does nothing";
}

TEST_F(Dispenser, AWrongBottleStaysFullUntilTheLeverEmptiesItTabletByTablet) {
    place("16.3.AB-bocica-roze", 0);
    // Five tablets of one kind fill the bottle but cannot meet the recipe, which takes at most two
    // of a kind.
    drops({0, 0, 0, 0, 0});
    EXPECT_EQ(machine().roseBottle.size(), 5U);
    // Gives a check that runs after the fifth tablet time to act before the bottle is looked at
    // again.
    ticks(3);
    EXPECT_EQ(machine().roseBottle.size(), 5U) << "a wrong bottle keeps its five tablets";
    EXPECT_TRUE(at("machine/rose").get<BoxCollider>() != nullptr);
    machine().ClickTablet(0);
    EXPECT_EQ(machine().roseBottle.size(), 5U) << "a full bottle takes no sixth";
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND)) << "the tablet still falls";

    at("lever").get<ObjectClickEvents>()->onClick.fire();
    EXPECT_TRUE(sounding(SOUND_IDS::KLOCNA));
    EXPECT_FALSE(at("machine/places/p0").activeSelf());
    EXPECT_FALSE(at("items/i15/button").get<BoxCollider>()->enabled()) << "no taps while the tablets fly out";
    // The models node has 3 children at rest, and each tablet in flight adds one, so 4 means one
    // tablet is out.
    EXPECT_EQ(at("machine/rose/models").childCount(), 4U) << "the first tablet flies out at once";
    // At 60 ticks a second, 7 ticks are just over 0.1 s, enough for the second tablet and too
    // short for a third.
    ticks(7);
    EXPECT_EQ(at("machine/rose/models").childCount(), 5U) << "the next one 0.1 s later";
    ticks(30);
    EXPECT_TRUE(machine().roseBottle.empty());
    ticks(30);
    // The bottle is empty before taps return, so the two are checked at separate moments.
    EXPECT_TRUE(at("items/i15/button").get<BoxCollider>()->enabled());
    ticks(30);
    EXPECT_EQ(at("machine/rose/models").childCount(), 3U) << "the flying tablets are gone";
}

TEST_F(Dispenser, ARightBottleIsHandedOverAndFreesItsPlaceAndAPickedOneIsLetGo) {
    // Place i stands under chute i, so the bottle goes from place to place: a c a b c for the recipe a a b c c.
    place("16.3.AB-bocica-narandzasta", 0);
    Ref<Object> orange(at("machine/orange"));
    // Each round picks the bottle, moves it under the chute and drops one tablet. Chutes 0, 1 and
    // 2 give a, b and c, so these four rounds leave the recipe one c short.
    for (const int chute : {0, 2, 0, 1}) {
        machine().Click(orange);
        machine().ClickOnPosition(chute);
        drops({chute});
    }
    machine().Click(orange);
    machine().ClickOnPosition(2);
    // Moving the bottle to another place keeps the tablets it already holds.
    EXPECT_EQ(machine().orangeBottle.size(), 4U);
    // Picked again on purpose before the last tablet, to show that completing the recipe also lets
    // go of the bottle.
    machine().Click(orange);
    EXPECT_EQ(Skalamerija::selected.get().get(), &at("machine/orange"));
    drops({2});
    // Taps are blocked in the same call that completes the bottle, before any tick.
    EXPECT_FALSE(TouchController::interactable.get());
    EXPECT_TRUE(at("machine/places/p2").activeSelf()) << "its place is free again";
    EXPECT_EQ(machine().places[2].get(), nullptr);
    EXPECT_EQ(machine().goodBottles, 1);
    EXPECT_EQ(Skalamerija::selected.get().get(), nullptr) << "a right bottle is no longer picked";
    const auto on = listeners();
    EXPECT_THAT(on, Not(Contains("tap 11")));
    EXPECT_THAT(on, Not(Contains("close 9")));
    EXPECT_TRUE(done(3)) << "its hint's steps";
    ticks(37);
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_TRUE(at("machine/orange/right").activeSelf());
    EXPECT_TRUE(at("machine/orange/glow").activeSelf());
    // Place 0 is free, so a null slot afterwards shows that the finished bottle was refused and
    // not that the place was taken.
    machine().ClickOnPosition(0);
    EXPECT_EQ(machine().places[0].get(), nullptr) << "the right bottle cannot be put back on a place";
    machine().ClickTablet(2);
    // Accepts an emptied list or the full five. A sixth tablet or a part count would mean that the
    // finished bottle still takes drops.
    EXPECT_TRUE(machine().orangeBottle.empty() || machine().orangeBottle.size() == 5U);
    // With the 37 ticks above this makes 177, or 2.95 s, just past the moment when taps return.
    ticks(140);
    EXPECT_TRUE(TouchController::interactable.get()) << "taps come back 2.9 s after the check";
}

TEST_F(Dispenser, TheBoxTakesTheFinishedBottlesInAnyOrderAndTheThirdFinishesIt) {
    hold("16.3.AB-bocica-roze");
    machine().ClickKutija();
    EXPECT_EQ(machine().final_, 0) << "an empty bottle is not taken";
    // Green goes in before orange, and rose comes last, so the box cannot depend on a fixed order.
    for (const char* bottle : {"16.3.AB-bocica-zelenaFinal", "16.3.AB-bocica-narandzastaFinal"}) {
        hold(bottle);
        machine().ClickKutija();
        EXPECT_TRUE(sounding(SOUND_IDS::MAIN_BUTTON_CLICK));
    }
    EXPECT_TRUE(at("items/i0").activeSelf() && !at("items/i1").activeSelf() && at("items/i2").activeSelf());
    // Step 40 belongs to green, as in the table test, and 38 to orange. Rose adds 39 below.
    EXPECT_TRUE(done(40) && done(38));
    hold("16.3.AB-bocica-rozeFinal");
    machine().ClickKutija();
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(done(39));
    EXPECT_FALSE(at("items/i9").activeSelf());
    EXPECT_TRUE(at("items/i10").activeSelf());
    EXPECT_TRUE(at("items/i12").activeSelf());
    // The collider is looked for one tick after the box is finished, which leaves time for its
    // removal to take effect.
    ticks(1);
    EXPECT_EQ(at("items/i13").get<BoxCollider>(), nullptr);
}

TEST_F(Dispenser, TapsSwapBottlesAndMoveAPickedOneToAFreePlace) {
    place("16.3.AB-bocica-narandzasta", 0);
    place("16.3.AB-bocica-roze", 1);
    machine().Click(Ref<Object>(at("machine/orange")));
    // A tap on a second bottle while one is picked exchanges their places, both in the slots and
    // in position.
    machine().Click(Ref<Object>(at("machine/rose")));
    EXPECT_EQ(machine().places[0].get(), &at("machine/rose"));
    EXPECT_EQ(machine().places[1].get(), &at("machine/orange"));
    EXPECT_EQ(at("machine/rose").transform().position(), at("machine/places/p0").transform().position());
    machine().Click(Ref<Object>(at("machine/orange")));
    machine().ClickOnPosition(2);
    EXPECT_EQ(machine().places[2].get(), &at("machine/orange"));
    // The old slot has to be emptied along with the move, or the bottle would be listed under two
    // places.
    EXPECT_EQ(machine().places[1].get(), nullptr);
    EXPECT_TRUE(at("machine/places/p1").activeSelf()) << "the place it left shows its marker";
    EXPECT_FALSE(at("machine/places/p2").activeSelf());
}

TEST_F(Dispenser, ALeverDragPullsOncePerPress) {
    auto& lever = *at("lever").get<OnDragDown>();
    press({640.0F, 500.0F});
    // The test calls OnPress and OnDrag itself. The tick before each lets the simulated pointer
    // reach the state they read.
    ticks(1);
    lever.OnPress();
    drag({640.0F, 300.0F});
    ticks(1);
    lever.OnDrag();
    EXPECT_THAT(said(), ::testing::IsEmpty()) << "above 40 % of the height";
    drag({640.0F, 200.0F});
    ticks(1);
    lever.OnDrag();
    // The second drag is still below the limit but belongs to the same press, so it must not pull
    // again.
    lever.OnDrag();
    EXPECT_THAT(said(), ElementsAre("pulled"));
    EXPECT_FALSE(lever.once);
    // 30 ticks are 0.5 s, well inside the lever's rest, so the press that follows cannot pull yet.
    ticks(30);
    lever.OnPress();
    lever.OnDrag();
    EXPECT_THAT(said(), ::testing::IsEmpty()) << "the lever rests for 1.1 s";
    // 70 ticks since the pull are about 1.17 s, so the rest is over and once is set again.
    ticks(40);
    EXPECT_TRUE(lever.once);
    lever.OnDrag();
    EXPECT_THAT(said(), ElementsAre("pulled")) << "the press made while it rested still counts";
    // The press made during the rest was good for one pull and is now used up.
    lever.OnDrag();
    EXPECT_THAT(said(), ::testing::IsEmpty());
    // Ends the simulated touch, so the test does not finish with the pointer still down.
    lift({640.0F, 200.0F});
}

}  // namespace
}  // namespace lk::testing
