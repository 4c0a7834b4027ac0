// The lens glasses: the lens tables, and on a fixture the purple left frame that solves them, a right frame's
// lenses in and out, the drag's reach and the tap that brings the lens in hand.

#include "puzzles/colour/glasses/glasses.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Lens rules are checked as tables, then the same rules are seen at work on a loaded room. Equip
// and Unequip act on the right frame and EquipLeft on the left one; a change shows in the frame's
// content, in the look n0 to n5 and in the lens items of the bar. The left frame also marks steps
// in the room's HintWithAssets, which the tests read through done(). The static AssetBar::selected
// stands for the item in hand and is shared by all tests.
TEST(GlassesRules, LensesInAndOutFollowTheTables) {
    struct Case {
        const char* frame;
        const char* lens;
        const char* holds;
        const char* piece;
        int variant;
        int barItem;
    };
    // A row reads: content before, lens put in, content after, lens piece, look, bar slot. Red
    // plus blue gives purple with look 0 and uses slot 2; the slots are 0 for yellow, 1 for red
    // and 2 for blue.
    const Case in[] = {
        {"", "red", "red", "red", 4, 1},
        {"", "blue", "blue", "blue", 2, 2},
        {"", "yellow", "yellow", "yellow", 5, 0},
        {"red", "blue", "purple", "blue", 0, 2},
        {"red", "yellow", "orange", "yellow", 1, 0},
        {"blue", "red", "purple", "red", 0, 1},
        {"blue", "yellow", "green", "yellow", 3, 0},
        {"yellow", "red", "orange", "red", 1, 1},
        {"yellow", "blue", "green", "blue", 3, 2},
    };
    for (const Case& c : in) {
        const auto change = glasses::equip(c.frame, c.lens);
        ASSERT_TRUE(change.has_value()) << c.frame << " + " << c.lens;
        EXPECT_EQ(change->holds, c.holds);
        EXPECT_EQ(change->piece, c.piece);
        EXPECT_EQ(change->variant, c.variant);
        EXPECT_EQ(change->barItem, c.barItem);
    }
    EXPECT_FALSE(glasses::equip("purple", "red").has_value()) << "a mix takes nothing more";
    // Green is a mix and not a lens, so even an empty frame refuses it.
    EXPECT_FALSE(glasses::equip("", "green").has_value());
    // Here the third column is what stays in the frame: purple without blue leaves red, look 4. A
    // look of -1 means that none is shown. A frame with a single lens gives back that lens
    // whatever is named, so red asked for blue returns red.
    const Case out[] = {
        {"purple", "blue", "red", "blue", 4, 2},   {"purple", "red", "blue", "red", 2, 1},
        {"orange", "red", "yellow", "red", 5, 1},  {"orange", "yellow", "red", "yellow", 4, 0},
        {"green", "blue", "yellow", "blue", 5, 2}, {"green", "yellow", "blue", "yellow", 2, 0},
        {"red", "blue", "", "red", -1, 1},         {"yellow", "yellow", "", "yellow", -1, 0},
    };
    for (const Case& c : out) {
        const auto change = glasses::unequip(c.frame, c.lens);
        ASSERT_TRUE(change.has_value()) << c.frame << " - " << c.lens;
        EXPECT_EQ(change->holds, c.holds);
        EXPECT_EQ(change->piece, c.piece);
        EXPECT_EQ(change->variant, c.variant);
        EXPECT_EQ(change->barItem, c.barItem);
    }
    EXPECT_FALSE(glasses::unequip("", "red").has_value());
}

// Holds the glasses room and reads its state by path; room_ is set in SetUp and belongs to the
// engine.
class Glasses : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/glasses")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    NaocareMove& glasses() { return *at("closeUp/part/puzzle/glasses").get<NaocareMove>(); }
    // at() throws for a step the plan does not have, so a wrong number fails the test.
    bool done(int step) { return room_->get<HintWithAssets>()->stepsDone.at(static_cast<std::size_t>(step)); }
    // Returns all six looks in order, so one comparison proves both that the right look is on and
    // that the others are off.
    std::vector<bool> shown(const std::string& side) {
        std::vector<bool> v;
        for (int k = 0; k < 6; ++k)
            v.push_back(at("closeUp/part/puzzle/glasses/" + side + "/n" + std::to_string(k)).activeSelf());
        return v;
    }
    Object* room_ = nullptr;
};

TEST_F(Glasses, APurpleLeftFrameSolvesInEitherOrder) {
    for (const bool redFirst : {true, false}) {
        // Running SetUp again points room_ at a new room; otherwise the second order would start
        // with a frame that is already purple.
        SetUp();
        glasses().EquipLeft(redFirst ? "red" : "blue");
        glasses().EquipLeft(redFirst ? "blue" : "red");
        EXPECT_EQ(glasses().currentLeft, "purple");
        EXPECT_THAT(shown("left"), ElementsAre(true, false, false, false, false, false));
        EXPECT_TRUE(done(9) && done(10) && done(11));
        EXPECT_FALSE(at("canvas/bar/red").get<Image>()->enabled()) << "the red and blue lenses are used up";
        EXPECT_FALSE(at("canvas/bar/blue").get<Image>()->enabled());
        EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
        // The close event is fired by hand to learn which listeners are still on; the one that
        // says "close 9" must have been switched off by the solution.
        at("closeUp").get<MiniGameContrloller>()->onClose.fire();
        EXPECT_THAT(said(), Not(Contains("close 9")));
        glasses().EquipLeft("yellow");
        EXPECT_EQ(glasses().currentLeft, "purple") << "a full frame refuses a third lens";
        // The refused lens must not be lost, so its item is still active in the bar.
        EXPECT_TRUE(at("canvas/bar/yellow/16.7-staklic-zuti").activeSelf());
    }
}

TEST_F(Glasses, TheRightFrameMixesAndGivesLensesBack) {
    glasses().Equip("red");
    glasses().Equip("yellow");
    EXPECT_EQ(glasses().current, "orange");
    EXPECT_THAT(shown("right"), ElementsAre(false, true, false, false, false, false));
    // Orange is red with yellow, so taking red out leaves yellow and the look changes from n1 to
    // n5.
    glasses().Unequip("red");
    EXPECT_EQ(glasses().current, "yellow");
    EXPECT_THAT(shown("right"), ElementsAre(false, false, false, false, false, true));
    EXPECT_TRUE(at("canvas/bar/red/16.7-staklic-crveni").activeSelf()) << "the red lens is back";
    EXPECT_FALSE(at("closeUp/part/puzzle/glasses/right/red").activeSelf());
    // Taking the last lens out leaves an empty string and no look at all.
    glasses().Unequip("yellow");
    EXPECT_EQ(glasses().current, "");
    EXPECT_THAT(shown("right"), ElementsAre(false, false, false, false, false, false));
    EXPECT_FALSE(done(9) || done(11)) << "the right frame solves nothing";
}

TEST_F(Glasses, DuringAHintTheFirstLensesMarkTheirStepsAndTheGlassesStayPut) {
    auto& plan = *room_->get<HintWithAssets>();
    plan.playHint = true;
    glasses().EquipLeft("red");
    EXPECT_TRUE(done(9));
    plan.playHint = true;  // the plan of this fixture ends a hint with every step
    const glm::vec3 before = at("closeUp/part/puzzle/glasses").transform().position();
    // The position was read just before, so equality shows that the drag moved nothing while a
    // hint plays.
    glasses().Drag(Ref<Object>(at("closeUp/part/puzzle/glasses")));
    EXPECT_EQ(at("closeUp/part/puzzle/glasses").transform().position(), before);
    // The hint puts the glasses at its own place; the positions compared are local ones, each
    // relative to its own parent.
    glasses().NaocareHint();
    EXPECT_EQ(at("closeUp/part/puzzle/glasses").transform().localPosition(),
              at("hintPlace").transform().localPosition());
}

TEST_F(Glasses, DraggingStopsAtTheReachAndATapBringsTheLensInHand) {
    Object& glassesObject = at("closeUp/part/puzzle/glasses");
    press(screenOf({2.0F, 0.0F, 8.0F}));
    ticks(1);
    // Press starts the gesture that the later Drag continues, so it comes while the finger is at
    // its first point.
    glasses().Press(Ref<Object>(glassesObject));
    drag(screenOf({9.0F, -4.0F, 8.0F}));
    ticks(1);
    glasses().Drag(Ref<Object>(glassesObject));
    // The finger went on to (9, -4), but the glasses stop at 5 in x and at -1.5 in y, so each axis
    // has its own limit.
    EXPECT_FLOAT_EQ(glassesObject.transform().position().x, 5.0F);
    EXPECT_FLOAT_EQ(glassesObject.transform().position().y, -1.5F);
    lift(screenOf({9.0F, -4.0F, 8.0F}));
    ticks(1);

    // With nothing in hand the tap says nothing.
    glasses().CheckClick();
    EXPECT_THAT(said(), ::testing::IsEmpty());
    AssetBar::selected = Ref<Object>(at("canvas/bar/red/16.7-staklic-crveni"));
    glasses().CheckClick();
    EXPECT_THAT(said(), ElementsAre("red lens"));
    // An item that is no lens must be ignored, even though something is in hand.
    Object other("16.3.AB-bocica-roze");
    AssetBar::selected = Ref<Object>(other);
    glasses().CheckClick();
    EXPECT_THAT(said(), ::testing::IsEmpty());
    // selected is static and would otherwise still refer to the local object after this test ends.
    AssetBar::selected = nullptr;
}

}  // namespace
}  // namespace lk::testing
