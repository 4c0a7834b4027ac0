// Number figures: the tile's value and the line rule, drag and tap swaps, the tap move to a free place, and the line
// tests of the eleven-cell star and the triangle, on small figures laid out as a room holds them.

#include "puzzles/placement/figures/number_figures.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTicksPerSecond = 60;

// The whole name must be a number with at most one sign in front. A leading space, trailing
// letters, a lone sign or an empty name give no value at all, which is different from the value 0.
TEST(FigureRules, ATileIsWorthTheWholeNumberItsSpriteIsNamedAfter) {
    const struct {
        const char* name;
        std::optional<int> value;
    } cases[] = {{"7", 7},
                 {"11", 11},
                 {"-3", -3},
                 {"+4", 4},
                 {"0", 0},
                 {"", std::nullopt},
                 {"7a", std::nullopt},
                 {"seven", std::nullopt},
                 {" 7", std::nullopt},
                 {"+", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(figures::tileValue(c.name), c.value) << '"' << c.name << '"';
}

// Cells 0, 2 and 3 show 5, 6 and 7 and make 18. An empty cell or an index past the end is skipped
// without failing, so a line with gaps still has a sum and is simply too small.
TEST(FigureRules, ALineAddsWhatItsCellsShowAndEveryLineMustMakeTheTotal) {
    const std::vector<std::optional<int>> cells{5, std::nullopt, 6, 7};
    EXPECT_EQ(figures::lineSum(std::array<int, 3>{0, 2, 3}, cells), 18);
    EXPECT_EQ(figures::lineSum(std::array<int, 3>{0, 1, 2}, cells), 11) << "an empty cell adds nothing";
    EXPECT_EQ(figures::lineSum(std::array<int, 2>{0, 9}, cells), 5) << "a cell beyond the list adds nothing";
    EXPECT_TRUE(figures::allLinesMake({18, 18, 18}, 18));
    EXPECT_FALSE(figures::allLinesMake({18, 18, 17}, 18));
    // No lines at all is not a solved figure, though a plain check of every element would pass on
    // an empty list.
    EXPECT_FALSE(figures::allLinesMake({}, 18));
}

// One room holds the star, the triangle and a few loose tiles. The tests call the handlers
// directly and run ticks or physics steps only where a wait or a contact matters.
class Figures : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/figures")->root());
        // Both close-ups are opened first, because the star's tiles are switched on, and the
        // triangle's cells read, only while their close-up is in front.
        child("star/closeUp").get<Animator>()->setBool("Front", true);
        child("triangle/closeUp").get<Animator>()->setBool("Front", true);
        steps(3);
        said();
    }

    Object& child(const std::string& path) { return at(*room_, path); }
    Object& star(int cell) { return child("star/closeUp/tiles/t" + std::to_string(cell) + "/broj"); }
    Object& triangle(int cell) { return child("triangle/closeUp/tiles/q" + std::to_string(cell) + "/broj"); }
    glm::vec3 where(Object& tile) { return tile.transform().position(); }
    // Rounds up past the asked time: 0.02 s is 1.2 ticks and runs as 2, 0.04 s is 2.4 ticks and
    // runs as 3.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    Calculator& calculator() { return *child("logic").get<Calculator>(); }
    ThreeLineCalculate& threeLines() { return *child("logic").get<ThreeLineCalculate>(); }
    static Jednacina& piece(Object& tile) { return *tile.get<Jednacina>(); }
    static bool pulsing(Object& tile) { return tile.get<Animator>()->getBool("play"); }
    // A tile's value comes from its picture's name, so a new picture changes the sum without
    // moving anything.
    static void show(Object& tile, const char* number) { tile.get<Sprite>()->art = Picture::named(number); }

    /// Presses `tile`, lays it over `onto` and lets go there, as the room's wiring does: the press, the tile's relay
    /// holding the tile under it, then the release.
    void dropOn(Object& tile, Object& onto) {
        // The press position has to be stored before the release, since the tile underneath is
        // sent there. The relay is filled by hand, so no physics step is needed for the tile to
        // know what it lies over.
        piece(tile).GetPos();
        tile.get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(onto);
        piece(tile).Return();
        piece(tile).ChangePosition();
    }
    void tap(Object& tile) {
        // Same press and release as a drop, but ended by the click handler, which chooses or swaps
        // instead of looking for a tile underneath.
        piece(tile).GetPos();
        piece(tile).Return();
        piece(tile).GetClickTriangle();
    }

    Object* room_ = nullptr;
};

TEST_F(Figures, ATileDroppedOnAnotherTakesItsPlaceAndTheOtherTakesThePressPosition) {
    Object& dragged = star(1);
    Object& under = star(9);
    const glm::vec3 from = where(dragged);
    const glm::vec3 to = where(under);
    dropOn(dragged, under);
    EXPECT_EQ(where(dragged), to);
    EXPECT_EQ(where(under), from);
    EXPECT_TRUE(Jednacina::selected.get().none());
    EXPECT_TRUE(sounding(SOUND_IDS::PIECE_RELEASE));

    EXPECT_TRUE(calculator().checking) << "the check is asked for at once";
    EXPECT_THAT(said(), ElementsAre("star check"));
    // The sum is noted before the wait. One tick is 0.0167 s, still short of 0.02 s, and the
    // second reaches 0.033 s, by which time the star has been judged and released.
    const int before = calculator().Line1;
    ticks(1);
    EXPECT_EQ(calculator().Line1, before) << "the line test waits 0.02 s";
    ticks(1);
    EXPECT_FALSE(calculator().checking) << "a wrong star goes back to idle";
}

TEST_F(Figures, ADropOverNothingSendsTheTileBackAndChecksNothing) {
    Object& tile = star(2);
    const glm::vec3 home = where(tile);
    piece(tile).GetPos();
    tile.transform().setPosition(home + glm::vec3(0.7F, 0.7F, 0.0F));
    piece(tile).Return();
    piece(tile).ChangePosition();
    EXPECT_EQ(where(tile), home);
    EXPECT_FALSE(calculator().checking);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Figures, ATapChoosesATileAndATapOnAnotherSwapsThem) {
    Object& first = star(4);
    Object& second = star(6);
    const glm::vec3 a = where(first);
    const glm::vec3 b = where(second);
    tap(first);
    EXPECT_TRUE(pulsing(first));
    // The chosen tile must not be swapped with itself or dropped from the choice, so picture,
    // position and clickedObj all stay as they were.
    tap(first);
    EXPECT_TRUE(pulsing(first)) << "a second tap on the chosen tile leaves it chosen";
    EXPECT_EQ(Jednacina::clickedObj.get().get(), &first);
    EXPECT_EQ(where(first), a);

    tap(second);
    EXPECT_EQ(where(first), b);
    EXPECT_EQ(where(second), a);
    EXPECT_FALSE(pulsing(first));
    EXPECT_TRUE(Jednacina::clickedObj.get().none());
    EXPECT_THAT(said(), ElementsAre("star check"));
}

TEST_F(Figures, ATapOnAFreePlaceMovesTheChosenTileThereAndChecksAfterATenthOfASecond) {
    Object& tile = child("loose/tile");
    Object& free = child("loose/free");
    Object& old = child("loose/old");
    // A tap on a place before any tile is chosen must do nothing, so the tile is still expected on
    // its old place.
    piece(free).PlaceClicked();
    EXPECT_EQ(where(tile), where(old)) << "with no tile chosen nothing moves";

    tap(tile);
    ASSERT_TRUE(pulsing(tile));
    // The tile has to know the place it lies on before it moves, since that is the place to be
    // freed afterwards.
    ASSERT_EQ(tile.get<OnTriggerEnterEvent>()->otherObj.get(), &old);
    piece(free).PlaceClicked();
    EXPECT_EQ(where(tile), where(free));
    EXPECT_FALSE(pulsing(tile));
    EXPECT_TRUE(Jednacina::clickedObj.get().none());
    EXPECT_TRUE(old.get<BoxCollider>()->enabled()) << "the place it left is free again";
    EXPECT_TRUE(old.get<TriggerEvent>()->otherObj.none());
    // The move is immediate, but the place's collider goes off and the check is asked for only
    // after the wait, so nothing has been said yet.
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.1F);
    EXPECT_FALSE(free.get<BoxCollider>()->enabled());
    EXPECT_THAT(said(), ElementsAre("star check"));
}

TEST_F(Figures, TheStarIsSolvedOnlyWhenAllFiveLinesMake18) {
    calculator().CheckCalculator();
    seconds(0.02F);
    EXPECT_EQ(calculator().Line1, 18);
    EXPECT_EQ(calculator().Line5, 17);
    EXPECT_FALSE(calculator().checking) << "four right lines and one wrong leave the star open";
    EXPECT_TRUE(star(0).get<BoxCollider>()->enabled());

    show(star(0), "numbers/5");
    calculator().CheckCalculator();
    seconds(0.02F);
    EXPECT_TRUE(calculator().checking) << "a right star stays locked";
    for (int cell = 0; cell < 11; ++cell) EXPECT_FALSE(star(cell).get<BoxCollider>()->enabled());
    // The door waits for more than 1 s after the lines are found right, and is open by the time
    // another 0.3 s has gone.
    seconds(1.0F);
    EXPECT_FALSE(Level::doorOpened.get());
    seconds(0.3F);
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_FALSE(child("star/closeUp/board").get<BoxCollider>()->enabled());
    ticks(2);
    EXPECT_FALSE(star(3).get<BoxCollider>()->enabled()) << "the per-frame rule leaves a solved star locked";
}

TEST_F(Figures, ACellNamesATileTeleportedOntoItAtTheFirstStepOfContact) {
    // The line test may run a single physics step after a swap; the new tile is only entering by then.
    Object& a = star(0);
    Object& b = star(3);
    // Saved before the first move, because afterwards both tiles would report the same position
    // and the exchange would be lost.
    const glm::vec3 at0 = where(a);
    a.transform().setPosition(where(b));
    b.transform().setPosition(at0);
    steps(1);
    EXPECT_EQ(child("star/closeUp/cells/c0").get<NumberCheck>()->obj.get(), &b);
    EXPECT_EQ(child("star/closeUp/cells/c3").get<NumberCheck>()->obj.get(), &a);
}

TEST_F(Figures, TheStarsRestartPutsTheTilesBackAndTellsTheCellsTheirStartTiles) {
    const glm::vec3 home = star(5).transform().localPosition();
    star(5).transform().setLocalPosition(home + glm::vec3(1.0F, 0.0F, 0.0F));
    // The cell is given a wrong tile and no physics step follows, so the right one can only have
    // been written by the restart itself.
    child("star/closeUp/cells/c5").get<NumberCheck>()->obj = Ref<Object>(star(2));
    calculator().Restart();
    EXPECT_EQ(star(5).transform().localPosition(), home);
    EXPECT_EQ(child("star/closeUp/cells/c5").get<NumberCheck>()->obj.get(), &star(5));
}

TEST_F(Figures, WhileAHintPlaysOrTheCloseUpIsShutTheTilesAreNotSwitchedOn) {
    // Switched off by hand to see whether the per-frame rule turns it back on: not during a hint,
    // within one tick after it, and off again once the close-up shuts.
    star(7).get<BoxCollider>()->setEnabled(false);
    calculator().HintSet(true);
    ticks(2);
    EXPECT_FALSE(star(7).get<BoxCollider>()->enabled());
    calculator().HintSet(false);
    ticks(1);
    EXPECT_TRUE(star(7).get<BoxCollider>()->enabled());
    child("star/closeUp").get<Animator>()->setBool("Front", false);
    ticks(1);
    EXPECT_FALSE(star(7).get<BoxCollider>()->enabled());
}

TEST_F(Figures, TheTriangleIsReadFromItsCellsOnlyWhileItsCloseUpIsOpen) {
    threeLines().ThreeLineCheck();
    EXPECT_THAT(said(), ElementsAre("triangle check"));
    // Two ticks, 0.033 s, are too few for the triangle's wait, so its line is still 0. The next
    // two take it past 0.04 s.
    seconds(0.02F);
    EXPECT_EQ(threeLines().line1, 0) << "the triangle's test waits 0.04 s";
    seconds(0.02F);
    EXPECT_EQ(threeLines().line1, 19);
    EXPECT_EQ(threeLines().line2, 21);
    EXPECT_EQ(threeLines().line3, 20);
    EXPECT_FALSE(threeLines().checking);

    // Shut, the triangle compares the sums it read last, even with its tiles put right.
    child("triangle/closeUp").get<Animator>()->setBool("Front", false);
    dropOn(triangle(1), triangle(4));
    steps(3);
    seconds(0.04F);
    EXPECT_EQ(threeLines().line1, 19);
    EXPECT_FALSE(threeLines().checking);

    child("triangle/closeUp").get<Animator>()->setBool("Front", true);
    threeLines().ThreeLineCheck();
    seconds(0.04F);
    EXPECT_EQ(threeLines().line1, 20);
    EXPECT_TRUE(threeLines().checking);
    EXPECT_FALSE(child("triangle/closeUp/board").get<BoxCollider>()->enabled());
    seconds(1.3F);
    EXPECT_TRUE(Level::doorOpened.get());
}

TEST_F(Figures, TheTrianglesRestartGivesEachCellAndTileItsStartPartner) {
    // Cells and tiles record each other in separate relays, so the restart is checked from both
    // sides, and on cells whose collider entry number differs from their own.
    threeLines().Restart();
    // Cell 0 starts with collider entry 14, the tile that lies on cell 0 here; entry 9 lies on cell 6.
    EXPECT_EQ(child("triangle/closeUp/cells/p0/polje").get<OnTriggerEnterEvent>()->otherObj.get(), &triangle(0));
    EXPECT_EQ(triangle(6).get<TriggerEvent>()->otherObj.get(), &child("triangle/closeUp/cells/p6/polje"));
    EXPECT_EQ(triangle(3).get<TriggerEvent>()->otherObj.get(), &child("triangle/closeUp/cells/p3/polje"));
}

}  // namespace
}  // namespace lk::testing
