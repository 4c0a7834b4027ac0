// The garage tasks: the tyre rolled into place, knocked off its hook by a tilt and pumped, and the mower whose passes
// mow a message into the lawn.

#include "puzzles/physics/garage/garage.hpp"

#include <gmock/gmock.h>

#include "engine/input/input.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tyre's movement rule is tested as a plain function, and the rest runs in a loaded garage
// room. GumeDrag and Kosilica are driven by calling their handlers, the hook's tyre by queued
// acceleration events, and Kompresor by clicks whose result depends on flags set beforehand for
// hose, wheel and patches. Input needs a tick, and contacts need physics steps, before their
// effect can be read. As reading said() empties it, each expectation covers what happened since
// the last read.
TEST(GarageRules, AMoveOffTheFloorKeepsTheTyresPreviousPlaceInsideTheRange) {
    struct Case {
        float x, dx, expected;
    };
    // The second number is the move. 2.8 + 0.5 would pass 3, so 2.8 stays; 3.4 + 0.1 is outside
    // too, but 3.4 is itself out of range and becomes 3. 3.4 - 0.5 = 2.9 lies inside and is taken
    // as it is.
    for (const Case c : {Case{2.0F, 0.5F, 2.5F}, Case{2.8F, 0.5F, 2.8F}, Case{1.8F, -0.5F, 1.8F},
                         Case{3.4F, 0.1F, 3.0F}, Case{3.4F, -0.5F, 2.9F}, Case{1.0F, 0.1F, 1.686198F}}) {
        EXPECT_FLOAT_EQ(garage::rolledTyreX(c.x, c.dx), c.expected) << c.x << " + " << c.dx;
    }
}

class Garage : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/garage")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    // The event is just queued here; it reaches the room on the next tick, so callers have to tick
    // afterwards.
    void tilt(float x) {
        InputEvent e;
        e.kind = InputEvent::Kind::Acceleration;
        e.acceleration = glm::vec3(x, 0.0F, -1.0F);
        engine().input().queue(e);
    }
    Object* room_ = nullptr;
};

TEST_F(Garage, TheTyreReachesItsPlaceAndDuringAHintStaysThere) {
    auto& tyre = *at("tyre").get<GumeDrag>();
    const glm::vec2 start = screenOf(at("tyre").transform().position());
    press(start);
    ticks(1);
    tyre.Press();
    EXPECT_TRUE(sounding(SOUND_IDS::WOODEN_BOX));
    // Switched on before the drag, since reaching the place during a hint is what sets blockMove.
    plan().playHint = true;
    drag(start + glm::vec2(60.0F, 200.0F));
    ticks(1);
    tyre.Drag();
    // Kept for the last expectation: the finger then goes to the left of where it started, and the
    // tyre must not follow.
    const float x = at("tyre").transform().position().x;
    EXPECT_GT(x, garage::kTyreInPlace);
    EXPECT_FLOAT_EQ(at("tyre").transform().position().y, -2.0F) << "only the finger's x counts";
    EXPECT_TRUE(plan().stepsDone[3]);
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_TRUE(tyre.blockMove);
    drag(start - glm::vec2(100.0F, 0.0F));
    ticks(1);
    tyre.Drag();
    EXPECT_FLOAT_EQ(at("tyre").transform().position().x, x) << "held in place for good";
}

TEST_F(Garage, OnlyTheFirstTiltToTheLeftKnocksTheTyreOff) {
    // Half a tilt is too little and -0.9 is enough, so the limit lies between the two.
    tilt(-0.5F);
    ticks(2);
    EXPECT_THAT(said(), IsEmpty());
    tilt(-0.9F);
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("tilt"));
    // Level again first, so that the next event is a new tilt and not the old one going on.
    tilt(0.0F);
    ticks(2);
    tilt(-0.9F);
    ticks(2);
    EXPECT_THAT(said(), IsEmpty()) << "a second tilt does nothing";
    at("hook").get<GumaController>()->GumaFall();
    EXPECT_TRUE(at("floorTyre").activeSelf());
}

TEST_F(Garage, WithoutPatchesThePumpedTyreGoesFlatAndEveryTapWaitsMeanwhile) {
    auto& compressor = *at("compressor").get<Kompresor>();
    compressor.Click();
    EXPECT_TRUE(at("compressor/air").activeSelf()) << "no hose: the air comes from the compressor";
    EXPECT_TRUE(sounding(SOUND_IDS::KOMPRESOR));
    // The hose also changes the compressor's collider to a fixed size, so that the area to tap
    // fits the new shape.
    compressor.SetCrevo(true);
    EXPECT_EQ(at("compressor").get<BoxCollider>()->size, glm::vec3(3.84219F, 1.841426F, 0.1780707F));
    compressor.Click();
    EXPECT_TRUE(at("compressor/hoseAir").activeSelf());
    compressor.SetTocak(true);
    compressor.Click();
    EXPECT_TRUE(at("full").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::PUMPANJE_GUME));
    EXPECT_FALSE(TouchController::interactable.get());
    // 93 frames reach 1.55 s, with the tyre flat and touches still blocked; 78 more end at 2.85 s,
    // just past the 2.8 s of the whole scene.
    wait(1.55F);
    EXPECT_TRUE(at("compressor/puff1").activeSelf() && at("compressor/puff2").activeSelf());
    EXPECT_TRUE(at("flat").activeSelf());
    EXPECT_FALSE(TouchController::interactable.get());
    wait(1.3F);
    EXPECT_TRUE(TouchController::interactable.get()) << "2.8 s in all";
    EXPECT_FALSE(plan().stepsDone[7]);

    // The same click now completes the task instead of letting the tyre go flat; the patches flag
    // makes the difference.
    compressor.SetFlekice(true);
    compressor.Click();
    EXPECT_TRUE(plan().stepsDone[7]);
    ticks(1);
    EXPECT_EQ(at("compressor").get<BoxCollider>(), nullptr) << "the task is over";
}

TEST_F(Garage, TheMowerRunsOnlyWithFuelAndItsThirdPassCompletesTheMessage) {
    auto& mower = *at("lawn/mower").get<Kosilica>();
    mower.Press();
    EXPECT_TRUE(sounding(SOUND_IDS::LAWNMOWER_NO_FUEL));
    EXPECT_FALSE(sounding(SOUND_IDS::LAWNMOWER_RUNNING));
    // Stops the earlier no-fuel sound, which would otherwise make the next expectation fail.
    registry().StopAllSoundsIgnore();
    AssetBar::selected = Ref<Object>(at("canvas/bar/fuelSlot/FuelAsset"));
    mower.Press();
    EXPECT_FALSE(sounding(SOUND_IDS::LAWNMOWER_NO_FUEL)) << "an item in hand and no fuel: nothing";
    mower.Click();
    EXPECT_THAT(said(), ElementsAre("fuel"));
    EXPECT_TRUE(at("lawn/KosilicaTrigger").get<BoxCollider>()->enabled());
    // Click has reported the fuel, but the mower runs after Fuel has been called, which the test
    // does itself.
    mower.Fuel();
    AssetBar::selected = nullptr;
    mower.Press();
    EXPECT_TRUE(sounding(SOUND_IDS::LAWNMOWER_RUNNING));
    mower.Release();
    EXPECT_FALSE(sounding(SOUND_IDS::LAWNMOWER_RUNNING));

    Object& body = at("lawn/mower");
    // Both coordinates are off the lawn's track, and one frame pulls the mower back to the right
    // end and to its fixed height.
    body.transform().setLocalPosition(glm::vec3(9.0F, 3.0F, 0.0F));
    ticks(1);
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, garage::kMowerRight);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, garage::kMowerY);
    // Each pass adds 0.35 to the message's alpha, so the third passes 1 (1.05) and finishes the
    // task.
    const float alphas[] = {0.35F, 0.7F, 1.05F};
    for (const float alpha : alphas) {
        body.transform().setLocalPosition(glm::vec3(3.0F, 0.0F, 0.0F));
        // The contacts are worked out in physics steps, so the mower has to rest at both ends
        // before it is moved on.
        steps(2);
        body.transform().setLocalPosition(glm::vec3(4.7F, 0.0F, 0.0F));
        steps(2);
        EXPECT_NEAR(at("lawn/message").get<Sprite>()->color.a, alpha, 1e-5F);
    }
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(at("lawn/KosilicaTrigger").get<BoxCollider>()->enabled());
    // The lawn starts with 3 children, and each of the three passes adds one.
    EXPECT_EQ(at("lawn").childCount(), 6U) << "three heaps of clippings under the mower's parent";
    wait(1.0F);
    EXPECT_EQ(at("lawn").childCount(), 3U) << "each goes once its particles have stopped";
}

}  // namespace
}  // namespace lk::testing
