// The chalk board: the finish rule as a plain function, then a board of two right cells and a wrong one, crossed by
// taps with the chalk armed and by drops of its tip.

#include "puzzles/placement/chalk/chalk_board.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the finish rule on plain data, then plays it out on live cells, where a and c are right
// and b is wrong. Kreda sits on the chalk and on the cells alike: Click on the chalk arms it
// through the static clickedObj, and Cross on a cell then acts, while a drop goes through the
// chalk's own Release. A crossed right cell leads to the finish check, a wrong one wipes and locks
// the board, and a playing hint holds the finish back. A cell counts as open while its collider is
// enabled.
TEST(ChalkRules, TheBoardIsFinishedWhenNoRightCellIsOpen) {
    using chalk::Cell;
    struct Case {
        std::vector<Cell> cells;
        bool finished;
        const char* why;
    };
    // In each cell the first flag says whether it is right and the second whether it is still
    // open. The fourth row finishes although two wrong cells are open, because its only right cell
    // is closed; the fifth fails because at least one right cell must exist.
    const std::vector<Case> cases = {
        {{{true, false}, {true, false}}, true, "both right cells crossed"},
        {{{true, false}, {true, true}}, false, "one right cell open"},
        {{{true, true}, {true, false}}, false, "the first right cell open"},
        {{{false, true}, {true, false}, {false, true}}, true, "a wrong cell is never required"},
        {{{false, false}, {false, true}}, false, "a board without right cells never finishes"},
        {{}, false, "nor does an empty one"},
    };
    for (const Case& c : cases) EXPECT_EQ(chalk::boardFinished(c.cells), c.finished) << c.why;
}

class ChalkBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/chalk")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& cell(const char* name) { return at(std::string("board/cells/") + name + "/polje"); }
    Kreda& chalk() { return *at("board/tray/kreda").get<Kreda>(); }
    bool open(const char* name) { return cell(name).get<BoxCollider>()->enabled(); }
    /// The chalk's tip over a cell (or none) as its relay reports it, then the finger lifts.
    void dropOn(Object* over) {
        // Writes the contact straight into the relay, so no physics step is needed; null stands
        // for a tip over no cell.
        at("board/tray/kreda").get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(over);
        chalk().Release();
    }
    Object* room_ = nullptr;
};

TEST_F(ChalkBoard, TappingCellsWithTheArmedChalkCrossesThemAndFinishesTheRoom) {
    // No Click has come before, so the cell stays open and can still be crossed below.
    cell("a").get<Kreda>()->Cross();
    EXPECT_THAT(said(), IsEmpty()) << "a cell tapped without the chalk armed does nothing";
    EXPECT_TRUE(open("a"));
    chalk().Click();
    cell("a").get<Kreda>()->Cross();
    EXPECT_THAT(said(), ElementsAre("cell a crossed")) << "a tap fires the cell's own event once";
    EXPECT_FALSE(open("a"));
    EXPECT_TRUE(cell("a").get<Sprite>()->enabled()) << "its cross shows";
    EXPECT_TRUE(sounding(SOUND_IDS::CHALK_ON_BOARD));
    EXPECT_FALSE(chalk().finish);
    cell("c").get<Kreda>()->Cross();
    // The flag is set at once with the last right cell, while the door waits: it is still shut
    // after 130 ticks and open by 140.
    EXPECT_TRUE(chalk().finish);
    EXPECT_FALSE(Level::doorOpened.get());
    ticks(130);
    EXPECT_FALSE(Level::doorOpened.get()) << "2.2 s after the last cell";
    ticks(10);
    EXPECT_TRUE(Level::doorOpened.get()) << "2.3 s after the last cell the room is solved";
}

// Without the mend, the finish is a routine of the chalk, which a close-up closed during its wait ends for good.
TEST_F(ChalkBoard, TheRoomFinishesEvenWhenTheBoardIsHiddenDuringTheWait) {
    chalk().Click();
    cell("a").get<Kreda>()->Cross();
    cell("c").get<Kreda>()->Cross();
    ticks(30);
    // Hides the chalk along with its grandparent 30 ticks into the wait. The 130 ticks that follow
    // bring the total to 160, past the point where the room finishes.
    at("board").setActive(false);
    ticks(130);
    EXPECT_TRUE(Level::doorOpened.get());
}

TEST_F(ChalkBoard, ADropOnARightCellCrossesItTwiceOverAndArmsTheChalk) {
    dropOn(&cell("a"));
    // Here the chalk's own event fires, not the cell's, and it fires twice where a tap fires once.
    // Content listening to it must bear the repeat.
    EXPECT_THAT(said(), ElementsAre("chalk crossed", "chalk crossed"));
    EXPECT_EQ(Kreda::clickedObj.get().get(), &at("board/tray/kreda"));
    EXPECT_FALSE(open("a"));
    // The release also returns the chalk to its tray, wherever it was let go.
    EXPECT_EQ(at("board/tray/kreda").transform().position(), at("board/tray").transform().position());
    // The chalk was left armed by the drop before, so this shows that a miss clears that state
    // without firing an event.
    dropOn(nullptr);
    EXPECT_EQ(Kreda::clickedObj.get().get(), nullptr) << "a drop over no cell disarms the chalk";
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(ChalkBoard, AWrongCellWipesTheBoardAndLocksItForAWhile) {
    chalk().Click();
    cell("a").get<Kreda>()->Cross();
    said();
    cell("b").get<Kreda>()->Cross();
    EXPECT_THAT(said(), ElementsAre("cell b wrong"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    // The lock closes every cell, including c, which was never touched, and the chalk and board
    // colliders with them, so no input gets through while it lasts.
    for (const char* c : {"a", "b", "c"}) EXPECT_FALSE(open(c)) << c;
    EXPECT_FALSE(at("board/tray/kreda").get<BoxCollider>()->enabled());
    EXPECT_FALSE(at("board").get<BoxCollider>()->enabled()) << "the chalk's grandparent";
    // 70 ticks are about 1.17 s and 75 are 1.25 s, which brackets the 1.2 s lock. Cell a opens
    // again too, since the wipe undoes its cross.
    ticks(70);
    for (const char* c : {"a", "b", "c"}) EXPECT_FALSE(open(c)) << c;
    ticks(5);
    for (const char* c : {"a", "b", "c"}) EXPECT_TRUE(open(c)) << c << " after 1.2 s";
    EXPECT_TRUE(at("board").get<BoxCollider>()->enabled());
    EXPECT_EQ(Kreda::clickedObj.get().get(), nullptr);

    // The chalk was disarmed by the wipe, yet the drop is still judged: unlike a tap, it needs no
    // arming first.
    dropOn(&cell("b"));
    EXPECT_THAT(said(), ElementsAre("chalk wrong")) << "a drop on a wrong cell";
    EXPECT_FALSE(open("c"));
}

TEST_F(ChalkBoard, WhileAHintPlaysTheBoardWaitsForALaterCheck) {
    chalk().HintTrue();
    chalk().Click();
    cell("a").get<Kreda>()->Cross();
    cell("c").get<Kreda>()->Cross();
    EXPECT_FALSE(chalk().finish);
    // Well beyond the 140 ticks a normal finish takes, so the closed door shows the finish was
    // withheld, not merely late.
    ticks(200);
    EXPECT_FALSE(Level::doorOpened.get());
    // The crossing leaves a right cell's mask off, which the hint check reads.
    cell("a").child(0).get<SpriteMask>()->setEnabled(false);
    // Must come before Check: it ends the hint, and only with that flag down does the check let
    // the crossed board finish.
    chalk().CheckIfLast();
    EXPECT_FALSE(Kreda::hintPlaying.get());
    chalk().Check();
    EXPECT_TRUE(chalk().finish);
}

TEST_F(ChalkBoard, RefreshOpensWrongCellsAndRightOnesNotYetCrossed) {
    for (const char* c : {"a", "b", "c"}) cell(c).get<BoxCollider>()->setEnabled(false);
    // All colliders are off, so they cannot tell crossed cells from locked ones; the disabled mask
    // is what marks c as crossed and keeps Refresh from opening it.
    cell("c").child(0).get<SpriteMask>()->setEnabled(false);
    chalk().Refresh();
    ticks(3);
    EXPECT_TRUE(open("a"));
    EXPECT_TRUE(open("b"));
    EXPECT_FALSE(open("c")) << "crossed";
}

TEST_F(ChalkBoard, TheDisplayCopiesCrossesAndNoughtsFromItsFields) {
    Object& display = engine().create("display");
    // Kept inactive until pictures, fields and slots are all filled, so the controller first runs
    // with complete lists.
    display.setActive(false);
    auto& game = display.add<IksOksController>();
    game.iks = Picture::named("shapes/square");
    game.oks = Picture::named("shapes/disc");
    for (int i = 0; i < 3; ++i) {
        Object& field = engine().create("field", &display);
        // The order matters: child 0 is the cross and child 1 the nought. Both start hidden, so a
        // field counts as empty until one is activated.
        for (const char* mark : {"x", "o"}) {
            Object& m = engine().create(mark, &field);
            m.setActive(false);
            engine().create("ink", &m).add<Sprite>().color = Color{0.5F, 0.0F, 0.0F, 1.0F};
        }
        game.polja.emplace_back(field);
        Object& slot = engine().create("slot", &display);
        slot.add<Sprite>();
        game.slots.emplace_back(slot);
    }
    // Fields and slots pair by index: field 0 shows a cross and slot 0 gets the square, field 1 a
    // nought and slot 1 the disc, while the untouched field 2 leaves slot 2 without a picture.
    game.polja[0]->child(0).setActive(true);
    game.polja[1]->child(1).setActive(true);
    display.setActive(true);
    ticks(1);
    EXPECT_EQ(game.slots[0]->get<Sprite>()->spriteName(), "square");
    EXPECT_EQ(game.slots[0]->get<Sprite>()->color.r, 0.5F) << "in the colour of the mark's ink";
    EXPECT_EQ(game.slots[1]->get<Sprite>()->spriteName(), "disc");
    EXPECT_EQ(game.slots[2]->get<Sprite>()->spriteName(), "");
    EXPECT_EQ(IksOksController::instance.get().get(), &game);
}

}  // namespace
}  // namespace lk::testing
