// The painting by numbers and the colour buttons: their rules as tables, and on small fixtures the brush's picks,
// fills and finish, and the buttons' steps, finish and opening box.

#include "puzzles/colour/painting/painting.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "puzzles/colour/cycling/cycling.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Colour rules are checked as tables, then two small rooms are played through a shared fixture
// that opens a room by name and waits in seconds. In the painting, a palette tap loads a colour
// and a field tap applies it; both mark or unmark steps in the hint plan, and the last right field
// starts the finish. In the cycling room a click moves a button to its next colour, and two right
// buttons start a timed chain of close-up, box and push. The waits turn seconds into ticks at this
// rate, so the timing checks depend on it.
constexpr int kTicksPerSecond = 60;

TEST(PaintingRules, PaletteColoursMarkTheirFixedSteps) {
    // The index is the palette id, so palette 0 marks step 11 and palette 2 marks step 18. Ids 6,
    // 7 and -1 have no step and give -1.
    const int expected[] = {11, 6, 18, 14, 1, 21, -1, -1};
    for (int id = 0; id < 8; ++id) EXPECT_EQ(painting::pickStepOf(id), expected[id]) << "palette " << id;
    EXPECT_EQ(painting::pickStepOf(-1), -1);
    EXPECT_TRUE(painting::sameColour({1, 0, 0, 1}, {1, 0, 0, 1}));
    // A difference of 0.000001 still counts as the same colour, while 0.001 does not.
    EXPECT_TRUE(painting::sameColour({1, 0, 0, 1}, {1, 0.000001F, 0, 1}));
    EXPECT_FALSE(painting::sameColour({1, 0, 0, 1}, {1, 0.001F, 0, 1}));
    EXPECT_FALSE(painting::sameColour({1, 0, 0, 1}, {1, 0, 0, 0.5F})) << "alpha counts too";
}

TEST(CyclingRules, ButtonsSkipSixAndSevenAndWrapAtTheListsEnd) {
    struct Case {
        int current;
        int count;
        int next;
    };
    // After 5 the next candidate is 8, since 6 and 7 are skipped. With 8 colours the last index is
    // 7, so 5 wraps to 0; with 9 colours index 8 exists and is taken.
    const Case cases[] = {{0, 6, 1}, {4, 6, 5}, {5, 6, 0},  {5, 7, 0},  {5, 8, 0},
                          {5, 9, 8}, {8, 9, 0}, {5, 10, 8}, {8, 10, 9}, {9, 10, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(cycling::nextColour(c.current, c.count), c.next) << c.current << " of " << c.count;
    }
}

// Shared base of both rooms. open() must run before at() or done(), because it sets room_.
class Fixture : public KitTest {
protected:
    Object& open(const std::string& name) {
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/" + name)->root());
        ticks(2);
        said();
        return *room_;
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    // The plan is reached through its static instance, not through room_.
    bool done(int step) const { return HintWithAssets::instance.get()->stepsDone.at(static_cast<std::size_t>(step)); }
    // The cast drops any part of a tick: 1.25 seconds are 75 ticks.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond)); }

    Object* room_ = nullptr;
};

class Painting : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        open("painting");
        // The brush can be looked up only once the room is open.
        brush_ = at("brush").get<Cetkica>();
    }
    Sprite& field(int k) { return *at("Leptir/field" + std::to_string(k)).get<Sprite>(); }
    /// A tap on field k, past the pause that follows a fill.
    void paint(int k) {
        brush_->ClickOnField(Ref<Object>(at("Leptir/field" + std::to_string(k))));
        // Eight ticks are about 0.13 seconds, just past the tenth of a second in which a second
        // tap would be refused.
        ticks(8);
    }

    Cetkica* brush_ = nullptr;
};

TEST_F(Painting, PickingAColourUnmarksThePicksOfFieldsThatWaitForAnother) {
    brush_->ClickOnPalleteColor(2);
    EXPECT_TRUE(done(18));
    EXPECT_EQ(brush_->vrh->spriteName(), "frame");
    // Blue replaces green before the green field was painted, so step 18 is taken back: the colour
    // would have to be picked again.
    brush_->ClickOnPalleteColor(1);
    EXPECT_TRUE(done(6));
    EXPECT_FALSE(done(18)) << "the green field's pick is unmarked while blue is loaded";
    // Painting the blue field marks step 7 and also protects its pick, step 6, from the next
    // change of colour.
    paint(1);
    EXPECT_TRUE(done(7));
    brush_->ClickOnPalleteColor(0);
    EXPECT_TRUE(done(11));
    EXPECT_TRUE(done(6)) << "the blue field is painted, so its pick stays";
    EXPECT_FALSE(done(18));
    EXPECT_EQ(brush_->selektovanaBoja, 0);
}

TEST_F(Painting, EveryFieldRightFinishesTheRoomAndClosesTheCloseUpTwoSecondsLater) {
    for (int k = 0; k < 3; ++k) {
        // In this fixture palette k is the right colour for field k.
        brush_->ClickOnPalleteColor(k);
        paint(k);
    }
    EXPECT_TRUE(brush_->finished);
    EXPECT_TRUE(Level::doorOpened.get()) << "the room is solved at once";
    EXPECT_THAT(said(), ElementsAre("filled", "filled", "filled", "finished"));
    EXPECT_FALSE(at("brush").get<BoxCollider>()->enabled());
    // The easel's collider is gone for good, whereas those of the brush and the fields are merely
    // switched off.
    EXPECT_EQ(at("easel").get<BoxCollider>(), nullptr);
    EXPECT_EQ(brush_->col.size(), 3U);
    EXPECT_FALSE(at("Leptir/field0").get<PolygonCollider2D>()->enabled());
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));
    // paint() has already let 8 ticks pass since the last fill, so 120 more go beyond the two
    // seconds.
    seconds(2.0F);
    EXPECT_THAT(said(), ElementsAre("closed"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));

    const Color green = field(2).color;
    // Palette 0 is the wrong colour for field 2, so a fill that got through would show.
    brush_->ClickOnPalleteColor(0);
    paint(2);
    EXPECT_EQ(field(2).color, green) << "a finished picture takes no more paint";
    EXPECT_THAT(said(), IsEmpty()) << "nor fills";
    EXPECT_TRUE(sounding(SOUND_IDS::COLOR_PICK)) << "a palette tap still sounds";
}

TEST_F(Painting, AWrongColourUnmarksARightFieldAndItCanBePaintedAgain) {
    brush_->ClickOnPalleteColor(0);
    paint(0);
    EXPECT_TRUE(done(12));
    brush_->ClickOnPalleteColor(1);
    paint(0);
    EXPECT_FALSE(done(12));
    // The wrong colour is really applied; the field is not protected by having been right before.
    EXPECT_EQ(field(0).color, (Color{0, 0, 1, 1}));
    brush_->ClickOnPalleteColor(0);
    paint(0);
    EXPECT_TRUE(done(12));
}

TEST_F(Painting, NoPaintWithoutAColourOrWithinATenthOfASecondOfTheLastFill) {
    paint(0);
    EXPECT_EQ(field(0).color, Color::white()) << "nothing is loaded yet";
    EXPECT_THAT(said(), ElementsAre("filled")) << "the tap itself still counts";

    brush_->ClickOnPalleteColor(0);
    // ClickOnField is called without paint() here, so that no tick passes between the two taps.
    brush_->ClickOnField(Ref<Object>(at("Leptir/field0")));
    brush_->ClickOnField(Ref<Object>(at("Leptir/field1")));
    EXPECT_EQ(field(1).color, Color::white()) << "the second tap came too soon";
    // One entry comes from each tap, so the event fires even when the paint is refused.
    EXPECT_THAT(said(), ElementsAre("filled", "filled"));
    ticks(8);
    brush_->ClickOnField(Ref<Object>(at("Leptir/field1")));
    EXPECT_EQ(field(1).color, (Color{1, 0, 0, 1}));
}

TEST_F(Painting, TheBrushComesOutAndGoesBackAtFiveUnitsASecond) {
    const glm::vec3 home = at("brush").transform().position();
    brush_->Show();
    // Half a second at five units a second is 2.5 units; 2.3 leaves some margin.
    ticks(30);
    EXPECT_GT(glm::distance(at("brush").transform().position(), home), 2.3F);
    ticks(40);
    EXPECT_TRUE(math::nearlyEqual(at("brush").transform().position(), brush_->originalPos));
    // The flag clears itself on arrival, which ends the movement.
    EXPECT_FALSE(brush_->show);
    brush_->Hide();
    ticks(70);
    EXPECT_TRUE(math::nearlyEqual(at("brush").transform().position(), home));
    EXPECT_FALSE(brush_->hide);
}

class Cycling : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        open("cycling");
        game_ = at("opener/closeUp/buttons").get<BastaColorMiniGame>();
        // Front is set by hand so that the finish can later be seen to clear it.
        at("opener/closeUp").get<Animator>()->setBool("Front", true);
    }

    BastaColorMiniGame* game_ = nullptr;
};

TEST_F(Cycling, AButtonAtItsTargetMarksItsStepAndLeavingItUnmarksIt) {
    EXPECT_TRUE(done(12)) << "marked as the puzzle starts";
    // One click brings button 0 to colour 5, its target, and that marks step 1.
    game_->Click(0);
    EXPECT_EQ(game_->pieces[0].pieceID, 5);
    EXPECT_TRUE(done(1));
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_EQ(at("opener/closeUp/buttons/button0").get<Sprite>()->spriteName(), "disc");
    EXPECT_EQ(at("balls/ball0").get<Sprite>()->spriteName(), "disc");
    EXPECT_TRUE(sounding(SOUND_IDS::OKRETANJE_DUGMICA));
    // The pointer is switched on again to show that a click away from the target does not hide it.
    at("pointer").setActive(true);
    // Colour 5 is the last one before the wrap, so the button goes to 0 and its step is taken
    // back.
    game_->Click(0);
    EXPECT_EQ(game_->pieces[0].pieceID, 0);
    EXPECT_FALSE(done(1));
    EXPECT_TRUE(at("pointer").activeSelf());
    EXPECT_EQ(at("balls/ball0").get<Sprite>()->spriteName(), "square");
}

TEST_F(Cycling, AllButtonsRightCloseTheCloseUpAndOpenTheBoxInTurn) {
    game_->Click(0);
    game_->Click(1);
    ticks(1);
    for (int step = 0; step <= 12; ++step) EXPECT_TRUE(done(step)) << step;
    EXPECT_FALSE(done(13));
    EXPECT_EQ(at("opener/closeUp/buttons/button0").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    // The backdrop's collider is switched off and not removed, because it comes back when the box
    // appears.
    EXPECT_FALSE(at("backdrop").get<BoxCollider>()->enabled());
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    at("opener").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1", "close 2", "close 3", "close 5"))
        << "the reset listener is off";

    // Together with the tick above this is just before the close-up turns away; the next 0.1
    // seconds take it past that moment.
    seconds(1.25F);
    EXPECT_TRUE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    seconds(0.1F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    seconds(1.0F);
    EXPECT_TRUE(at("box").activeSelf());
    // The box shows first and can be tapped only later, when its collider comes on.
    EXPECT_FALSE(at("box").get<BoxCollider>()->enabled());
    EXPECT_TRUE(at("backdrop").get<BoxCollider>()->enabled());
    seconds(0.55F);
    EXPECT_TRUE(at("box").get<BoxCollider>()->enabled());
    const float pushed = at("box").transform().position().x;
    EXPECT_GT(pushed, 20.0F) << "the force carries the box out";
    seconds(0.4F);
    // A kinematic body no longer answers to forces, so the box stops here and the position read
    // below must not change.
    EXPECT_TRUE(at("box").get<RigidBody>()->isKinematic);
    EXPECT_FALSE(at("box").get<ConstantForce>()->enabled());
    const float stopped = at("box").transform().position().x;
    seconds(0.5F);
    EXPECT_FLOAT_EQ(at("box").transform().position().x, stopped) << "then it stays";
}

}  // namespace
}  // namespace lk::testing
