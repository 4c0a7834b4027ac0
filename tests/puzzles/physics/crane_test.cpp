// The crane of the garage: the rail's overshoot rule, the pallet's limits by the motor and the shadow as tables, then
// the trolley's hint stop and the pallet's step on a small crane.

#include "puzzles/physics/crane/crane.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/crane/crane_rules.hpp"

namespace lk::testing {
namespace {

// The first test checks the plain functions of crane_rules with numbers, without loading a room.
// The fixture tests then drive DizalicaNew and PaletaMove on the loaded crane: the pointer is
// moved, a tick lets the input take it in, and only then is Press or Drag called by hand. That
// order matters, since a handler called before the tick would still see the old pointer. Progress
// is read from stepsDone in the shared HintWithAssets, where index 4 belongs to the trolley's stop
// and index 7 to the pallet's place.
TEST(CraneRules, OvershootsGoBackAndThePalletKeepsClearOfTheMotor) {
    // The arguments are the wanted x, the previous x and the two limits. A wanted x outside the
    // limits is dropped for the previous one, here 4.3 for 3.9.
    EXPECT_EQ(crane::keepOnRail(4.3F, 3.9F, -2.0F, 4.0F), 3.9F) << "beyond 4 it stays where it was";
    EXPECT_EQ(crane::keepOnRail(-2.5F, -1.7F, -2.0F, 4.0F), -1.7F);
    // The previous x is itself out of range here, so falling back to it is not enough and it is
    // clamped to 4.
    EXPECT_EQ(crane::keepOnRail(4.3F, 5.0F, -2.0F, 4.0F), 4.0F) << "a start outside is clamped";
    EXPECT_EQ(crane::keepOnRail(3.0F, 2.0F, -2.0F, 4.0F), 3.0F);
    EXPECT_EQ(crane::keepOnRail(2.5F, 2.4F, -0.6F, 0.6F + 1.85F), 2.4F) << "the hook's top is 2.45";

    struct Case {
        float pallet, motorX, motorY;
        bool held;
        float left, right;
        const char* why;
    };
    // A lowered motor sets the limit 1.5 from itself on the pallet's side: with the motor at 1.5
    // the right limit is 0, and with the pallet at 3 and the motor at 1 the left limit is 2.5. The
    // other limit stays at -3 or 4.
    const Case cases[] = {
        {1.0F, 1.5F, -2.0F, true, -3.0F, 0.0F, "a lowered motor within 0.8 holds the pallet"},
        {1.0F, 1.8F, -2.0F, true, -3.0F, 0.3F, "0.8 away still holds it"},
        {-1.5F, 1.0F, -2.0F, false, -3.0F, -0.5F, "beside it, the pallet stops 1.5 from it"},
        {3.0F, 1.0F, -2.0F, false, 2.5F, 4.0F, "on the other side too"},
        {1.0F, 1.0F, -1.4F, false, -3.0F, 4.0F, "at -1.4 the motor is lifted: free within -3 .. 4"},
    };
    for (const Case& c : cases) {
        // Held and clamped are separate answers. In the first row the pallet at 1 already lies
        // beyond its right limit of 0, so clamping a held pallet would shift it.
        EXPECT_EQ(crane::palletHeld(c.pallet, c.motorX, c.motorY), c.held) << c.why;
        const crane::PalletClamps clamps = crane::palletClamps(c.pallet, c.motorX, c.motorY);
        EXPECT_FLOAT_EQ(clamps.left, c.left) << c.why;
        EXPECT_FLOAT_EQ(clamps.right, c.right) << c.why;
    }
    EXPECT_TRUE(crane::palletOut(-1.01F));
    // The upper bound itself still counts as the middle; 1.86 is the first value tested that is
    // out.
    EXPECT_FALSE(crane::palletOut(1.85F));
    EXPECT_TRUE(crane::palletOut(1.86F));

    // From -2 to -1.6 the alpha falls as much as the motor rises, 0.6 to 0.2. At -1.5 that line
    // would still give 0.1, but the shadow is already cut to 0.
    EXPECT_FLOAT_EQ(crane::shadowAlpha(-2.0F), 0.6F);
    EXPECT_FLOAT_EQ(crane::shadowAlpha(-1.6F), 0.2F);
    EXPECT_EQ(crane::shadowAlpha(-1.5F), 0.0F) << "invisible from -1.5 up";
}

class Crane : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        root_ = &engine().instantiate(engine().library().load("puzzles/physics/crane")->root());
        ticks(1);
    }
    Object& at(const std::string& path) { return *root_->findPath(path); }
    HintWithAssets& plan() { return *HintWithAssets::instance.get(); }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    Object* root_ = nullptr;
};

TEST_F(Crane, TheTrolleyWaitsForItsIntroAndDuringAHintStopsOverTheMotorForGood) {
    Object& trolley = at("crane/trolley");
    auto& rules = *trolley.get<DizalicaNew>();
    const float startX = trolley.transform().position().x;
    press(screenOf({startX, 0.0F, 8.0F}));
    ticks(1);
    rules.Press();
    drag(screenOf({startX + 1.0F, 0.0F, 8.0F}));
    ticks(1);
    rules.Drag();
    EXPECT_EQ(trolley.transform().position().x, startX) << "before its intro ends it does not move";

    // Ends the intro by hand. The trolley can be moved some time later, at the latest after the 78
    // frames waited here.
    rules.DestroyAnimator();
    wait(1.3F);
    EXPECT_TRUE(rules.canMove);
    plan().playHint = true;
    rules.CheckWhereItComesFrom();
    ASSERT_TRUE(rules.comefromLeft);
    // The pointer was left one unit to the right by the first drag. It goes back to the trolley
    // before the new Press, so that the drag starts without an offset.
    drag(screenOf({startX, 0.0F, 8.0F}));
    ticks(1);
    rules.Press();
    // Small steps let Drag run many times on the way, as with a real finger, instead of jumping
    // across the stop in one call.
    for (float x = startX + 0.2F; x <= startX + 3.0F; x += 0.2F) {
        drag(screenOf({x, 0.0F, 8.0F}));
        ticks(1);
        rules.Drag();
    }
    EXPECT_FLOAT_EQ(trolley.transform().position().x, 1.12F);
    EXPECT_TRUE(plan().stepsDone[4]);
    EXPECT_FALSE(rules.canMove) << "the trolley stays over the motor";
    EXPECT_FALSE(at("finger").activeSelf());
}

TEST_F(Crane, ThePalletMarksItsStepOutOfTheMiddleAndLosesItWhenPushedBack) {
    Object& pallet = at("pallet");
    auto& rules = *pallet.get<PaletaMove>();
    at("motor").transform().setPosition({0.5F, 0.5F, 8.0F});  // lifted
    // Each drag frame moves it a little, as a finger does: the limits follow from where the motor stood at the last.
    auto pushTo = [&](float x) {
        // Read once before the press, because the pallet moves during the loop and the path has to
        // be measured from where it began.
        const float from = pallet.transform().position().x;
        press(screenOf({from, -2.68F, 8.0F}));
        ticks(1);
        rules.Press();
        for (int frame = 1; frame <= 20; ++frame) {
            drag(screenOf({from + (x - from) * static_cast<float>(frame) / 20.0F, -2.68F, 8.0F}));
            ticks(1);
            rules.Drag();
        }
        lift();
        ticks(1);
    };
    // 2.5 lies beyond 1.85, so the step is marked; the push to 1 below brings the pallet back
    // inside and clears it.
    pushTo(2.5F);
    EXPECT_NEAR(pallet.transform().position().x, 2.5F, 1e-3F);
    EXPECT_EQ(pallet.transform().position().y, -2.68F);
    EXPECT_TRUE(plan().stepsDone[7]);
    pushTo(1.0F);
    EXPECT_FALSE(plan().stepsDone[7]) << "back in the middle, the step is withdrawn";

    at("motor").transform().setPosition({-1.0F, -2.0F, 8.0F});  // lowered beside it
    // The pallet at 1 is 2 away from the motor at -1, so it is not held, and its left limit is -1
    // + 1.5 = 0.5.
    pushTo(-2.5F);
    EXPECT_NEAR(pallet.transform().position().x, 0.5F, 0.1F) << "it stops 1.5 from the lowered motor";
    // About 0.1 from the pallet and lowered, the motor is within the 0.8 that holds it, so the
    // push below must change nothing at all.
    at("motor").transform().setPosition({0.6F, -2.0F, 8.0F});
    const float held = pallet.transform().position().x;
    pushTo(3.0F);
    EXPECT_EQ(pallet.transform().position().x, held) << "with the motor standing on it, it does not move";
}

}  // namespace
}  // namespace lk::testing
