// The UV lamp's two batteries: each of the three ways of putting one in uses it up and marks its step, and the
// second lights the lamp.

#include "puzzles/physics/uv_lamp/uv_lamp.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

class UvLamp : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/uv_lamp")->root());
        ticks(1);
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    UVLampa& lamp() { return *at("canvas/bar").get<UVLampa>(); }
    Object& lampItem() { return at("canvas/bar/lampSlot/16.1.AB-UV Lampa"); }
    Object& cell(int n) { return at("canvas/bar/cell" + std::to_string(n) + "Slot/16.2.AB-baterija"); }
    bool stepDone(int step) { return room_->get<HintWithAssets>()->stepsDone.at(static_cast<std::size_t>(step)); }
    bool lit() {
        return at("looks/on").activeSelf() && at("looks/upaljena").activeSelf() && at("looks/light").activeSelf();
    }
    static Object* inHand() { return AssetBar::selected.get().get(); }
    Object* room_ = nullptr;
};

TEST_F(UvLamp, EitherBatteryFirstAndTheSecondLightsTheLampWhicheverWayItWentIn) {
    // The second battery put on the lamp: the hand is empty at once, and nothing is left to put back later.
    AssetBar::selected = Ref<Object>(cell(2));
    lamp().CheckBatery(Ref<Object>(lampItem()));
    EXPECT_TRUE(stepDone(6));
    EXPECT_FALSE(stepDone(5));
    EXPECT_FALSE(cell(2).activeSelf());
    EXPECT_EQ(inHand(), nullptr);
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_EQ(lamp().x, 1);
    EXPECT_FALSE(lit());
    ticks(3);

    // The lamp in hand on the first battery: it comes back into the bar a moment later, lit.
    AssetBar::selected = Ref<Object>(lampItem());
    lamp().CheckUVLight(Ref<Object>(cell(1)));
    EXPECT_TRUE(stepDone(5));
    EXPECT_FALSE(cell(1).activeSelf());
    EXPECT_EQ(at("canvas/bar/cell1Slot/highlight").get<Image>()->color.a, 0.0F);
    EXPECT_EQ(at("canvas/bar/lampSlot/highlight").get<Image>()->color.a, 0.5F);
    EXPECT_EQ(lamp().x, 1) << "counted once the lamp is back";
    ticks(2);
    EXPECT_EQ(lamp().x, 2);
    EXPECT_TRUE(lit());
    EXPECT_FALSE(at("looks/off").activeSelf());
    EXPECT_FALSE(at("looks/ugasena").activeSelf());
    ticks(3);
    EXPECT_EQ(inHand(), nullptr) << "the lamp ends back in the bar, not in hand";
}

TEST_F(UvLamp, ABatteryThatFeelsTheLampDraggedOverItGoesInAndForgetsIt) {
    auto& relay = *cell(1).get<OnTriggerEnterEvent>();
    lamp().CheckUVLight(Ref<Object>(cell(1)));
    EXPECT_EQ(lamp().x, 0) << "with no lamp over it and none in hand, nothing happens";
    ticks(3);
    EXPECT_EQ(lamp().x, 0);

    relay.otherObj = Ref<Object>(lampItem());
    lamp().CheckUVLight(Ref<Object>(cell(1)));
    EXPECT_TRUE(stepDone(5));
    EXPECT_EQ(relay.otherObj.get(), nullptr);
    EXPECT_EQ(lamp().oteeObj.get(), &cell(1));
    ticks(2);
    EXPECT_EQ(lamp().x, 1);
    ticks(3);
    EXPECT_EQ(inHand(), nullptr);
    EXPECT_FALSE(cell(1).activeSelf()) << "used up: it cannot go in twice";
}

TEST_F(UvLamp, TheLampLetGoOverEmptyBarSpaceChangesNothingAndOverABatteryUsesItUp) {
    auto& relay = *lampItem().get<OnTriggerEnterEvent>();
    AssetBar::selected = Ref<Object>(lampItem());
    lamp().OnRelease(Ref<OnTriggerEnterEvent>(relay));
    ticks(3);
    EXPECT_EQ(lamp().x, 0);
    EXPECT_TRUE(cell(1).activeSelf() && cell(2).activeSelf());

    AssetBar::selected = Ref<Object>(lampItem());
    relay.otherObj = Ref<Object>(cell(2));
    lamp().OnRelease(Ref<OnTriggerEnterEvent>(relay));
    EXPECT_EQ(lamp().x, 1);
    EXPECT_TRUE(stepDone(6));
    EXPECT_FALSE(cell(2).activeSelf());
    EXPECT_EQ(relay.otherObj.get(), nullptr);
    ticks(3);
    EXPECT_EQ(inHand(), nullptr);

    // A battery in hand does nothing when the lamp is let go, and the lamp's own test wants the battery in hand.
    lamp().CheckBatery(Ref<Object>(lampItem()));
    EXPECT_EQ(lamp().x, 1);
}

}  // namespace
}  // namespace lk::testing
