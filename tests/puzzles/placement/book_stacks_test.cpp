// The book piles: which shelf a released book goes to, the placing rule, the main shelf's finish, the restart and
// the hint hooks that the list plan drives, on three small piles placed as the room holds them.

#include "puzzles/placement/books/book_stacks.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_asset_list.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// Drives live books and shelves in a freshly loaded room by calling their press, drag and release
// methods directly, with no simulated touches. The usual path is drop(), which marks a book as
// dragged, moves it and calls MouseUp; that picks a shelf and either places the book or sends it
// back, and topOf() reads the outcome from the shelf's slots. The piles start as 1 under 4, 2
// under 5 and 3 under 6, and drops near x -3, 0 and 3 aim at shelves 1, 2 and 3. SetUp drains
// said(), so expectations see only what the test itself caused.
class BookStacks : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/book_stacks")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Book5_3& book(int rank) { return *at("library/piles/b" + std::to_string(rank)).get<Book5_3>(); }
    Plocice5_3& shelf(int n) { return *at("library/piles/shelf" + std::to_string(n)).get<Plocice5_3>(); }
    Object& bookObject(int rank) { return at("library/piles/b" + std::to_string(rank)); }
    /// Drags the book to local x and lets it go, as its drag and release do.
    void drop(int rank, float x) {
        // Set by hand because Drag() refuses a covered book; this way the release logic is reached
        // whatever lies on top.
        book(rank).draging = true;
        Object& b = bookObject(rank);
        b.transform().setLocalPosition({x, 0.0F, b.transform().localPosition().z});
        book(rank).MouseUp();
    }
    int topOf(int n) {
        const Object* top = shelf(n).GetLastBook().get();
        // Ranks start at 1, so 0 can stand for an empty shelf.
        return top != nullptr ? top->get<Book5_3>()->velicina : 0;
    }

    Object* room_ = nullptr;
};

TEST(BookRules, TheNearestOtherShelfTakesTheBookAndTiesGoToTheLowerNumber) {
    struct Case {
        float d1, d2, d3;
        int own, expected;
    };
    // The result 0 means the book stays. With distances 0.2, 2.8, 5.8 and own shelf 1, its own
    // shelf is strictly nearest, so 0; with 1.5, 1.5, 4.5 the own shelf only ties, so shelf 2
    // takes the book.
    for (const Case& c : {Case{1.5F, 1.5F, 4.5F, 3, 1}, Case{1.5F, 1.5F, 4.5F, 1, 2}, Case{0.2F, 2.8F, 5.8F, 1, 0},
                          Case{3.0F, 0.1F, 3.2F, 3, 2}, Case{6.0F, 3.0F, 0.0F, 1, 3}, Case{6.0F, 3.0F, 0.0F, 3, 0}}) {
        EXPECT_EQ(books::targetShelf(c.d1, c.d2, c.d3, c.own), c.expected)
            << c.d1 << " " << c.d2 << " " << c.d3 << " from shelf " << c.own;
    }
}

TEST_F(BookStacks, OnlyATopBookFollowsTheFingerAndARefusedDropPutsItBack) {
    book(1).Drag();
    EXPECT_FALSE(book(1).draging) << "rank 1 lies under rank 4";
    book(1).Press();
    EXPECT_TRUE(sounding(SOUND_IDS::MAIN_BUTTON_CLICK)) << "its press still clicks";

    const glm::vec3 home = bookObject(4).transform().localPosition();
    // Shelf 2 is nearest at x -0.2, but rank 4 is smaller than the 5 on its top, so the release
    // restores the old position exactly and still plays the placing sound.
    drop(4, -0.2F);
    EXPECT_EQ(bookObject(4).transform().localPosition(), home) << "rank 4 may not lie on rank 5";
    EXPECT_TRUE(sounding(SOUND_IDS::POZICIONIRANJE_KNJIGE));
    EXPECT_EQ(topOf(1), 4);
    drop(4, -2.8F);
    EXPECT_EQ(bookObject(4).transform().localPosition(), home) << "nearest to its own shelf, it stays";
}

TEST_F(BookStacks, AnEmptyShelfTakesAnyBookAndABookLiesOnlyOnASmallerRank) {
    drop(6, 0.1F);
    EXPECT_EQ(topOf(2), 6) << "rank 6 lies on rank 5";
    EXPECT_EQ(bookObject(6).transform().localPosition(), glm::vec3(0.0F, -1.8F, 8.0F)) << "slot 2 of shelf 2";
    EXPECT_EQ(book(6).currnetPloca.get(), &at("library/piles/shelf2"));
    EXPECT_EQ(topOf(3), 3) << "its old shelf's top slot is emptied";
    // Shelf 2 now ends in rank 6, so this drop is refused and rank 3 remains the top of shelf 3,
    // which the next drop relies on.
    drop(3, 0.0F);
    EXPECT_EQ(topOf(2), 6) << "rank 3 is refused on rank 6";
    drop(4, 3.0F);
    EXPECT_EQ(topOf(3), 4) << "rank 4 lies on rank 3";
    // Gives book 2 the same rank as the 4 now on top of shelf 3. The rank must be strictly
    // greater, and a refusal is reported as an empty reference instead of the shelf.
    book(2).velicina = 4;
    EXPECT_TRUE(shelf(3).PlaceBookToNextPlace(Ref<Object>(bookObject(2))).none()) << "refused on an equal rank";

    for (Ref<Object>& slot : shelf(1).positionsTaken) slot = nullptr;
    EXPECT_EQ(shelf(1).PlaceBookToNextPlace(Ref<Object>(bookObject(6))).get(), &at("library/piles/shelf1"));
    EXPECT_EQ(shelf(1).positionsTaken[0].get(), &bookObject(6)) << "an empty shelf takes any book into slot 0";
}

TEST_F(BookStacks, TheMainShelfFinishesOnlyWithRanksOneToSixFromTheBottom) {
    Plocice5_3& main = shelf(2);
    // Emptied first so that rank 1 lands in slot 0; the ranks then go in rising order, since each
    // book needs a smaller one beneath it.
    for (std::size_t i = 0; i < main.positionsTaken.size(); ++i) main.positionsTaken[i] = nullptr;
    for (int rank = 1; rank <= 5; ++rank) main.PlaceBookToNextPlace(Ref<Object>(bookObject(rank)));
    EXPECT_THAT(said(), ElementsAre());
    EXPECT_FALSE(Level::doorOpened.get());
    shelf(3).RemoveLastBook();
    book(6).currnetPloca = Ref<Object>(at("library/piles/shelf3"));
    // The sixth book goes through the release path, and only this last placement completes 1 to 6,
    // so nothing may be reported before it.
    drop(6, 0.0F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(Level::doorOpened.get()) << "the level three parents above the shelf is finished";
}

TEST_F(BookStacks, RestartAllPutsEveryBookAndShelfBack) {
    const glm::vec3 home = bookObject(6).transform().localPosition();
    // Both moves are legal, 6 onto 4 and then 5 onto the uncovered 3, so the restart has two
    // changed books and three changed shelves to undo.
    drop(6, -3.0F);
    drop(5, 3.0F);
    // Called on a book that never moved: one call on any book restores them all, slots included,
    // not just the receiver.
    book(1).RestartAll();
    EXPECT_EQ(bookObject(6).transform().localPosition(), home);
    EXPECT_EQ(book(6).currnetPloca.get(), &at("library/piles/shelf3"));
    EXPECT_EQ(topOf(1), 4);
    EXPECT_EQ(topOf(2), 5);
    EXPECT_EQ(topOf(3), 6);
}

TEST_F(BookStacks, AHintMoveLetsOnlyItsBookMoveAndOnlyToItsShelf) {
    // The step is static and may not start at zero, so the test compares against its value on
    // entry.
    const int before = HintWihtAssetLIST::currentStep.get();
    // The argument selects the shelf, not the receiver: shelf 3 gives its top book, rank 6, as the
    // finger's start, and PlayHintEnd(1) then makes shelf 1 the permitted target.
    book(1).PlayHintStart(3);
    EXPECT_EQ(at("finger").get<PointerAnim>()->startPositionTransform.get(), &bookObject(6));
    book(1).PlayHintEnd(1);
    EXPECT_EQ(Book5_3::mogucaPloca.get().get(), &at("library/piles/shelf1"));

    const glm::vec3 home = bookObject(6).transform().localPosition();
    // By rank alone this would succeed, as 6 may lie on 5; only the hint's target shelf makes it
    // fail, and the failed try leaves the hint pending.
    drop(6, 0.0F);
    EXPECT_EQ(bookObject(6).transform().localPosition(), home) << "the wrong shelf during a hint";
    EXPECT_EQ(Book5_3::mogucaPloca.get().get(), &at("library/piles/shelf1")) << "the hint shelf stays";
    EXPECT_EQ(HintWihtAssetLIST::currentStep.get(), before);
    drop(6, -3.0F);
    EXPECT_EQ(topOf(1), 6);
    EXPECT_TRUE(Book5_3::mogucaPloca.get().none());
    EXPECT_EQ(HintWihtAssetLIST::currentStep.get(), before + 1) << "the plan moves one step on";
}

TEST_F(BookStacks, TheHintFingerAimsOneSlotAboveTheFirstEmptyOne) {
    EXPECT_EQ(shelf(1).GetNextPosition(), glm::vec3(-3.0F, -1.451F, 8.0F)) << "slots 0 and 1 hold books";
    // With both books gone the first empty slot is 0, so the finger aims at slot 1, at y -2.183.
    // Before, slot 2 was the first empty one and the aim was slot 3.
    shelf(1).RemoveLastBook();
    shelf(1).RemoveLastBook();
    EXPECT_EQ(shelf(1).GetNextPosition(), glm::vec3(-3.0F, -2.183F, 8.0F));
    // Every slot gets rank 1, which rank 6 could lie on, so the refusal below can come only from
    // the lack of a free slot.
    for (int k = 0; k < 6; ++k) shelf(3).positionsTaken[static_cast<std::size_t>(k)] = Ref<Object>(bookObject(1));
    EXPECT_EQ(shelf(3).GetNextPosition(), glm::vec3(0.0F)) << "a full shelf";
    EXPECT_TRUE(shelf(3).PlaceBookToNextPlace(Ref<Object>(bookObject(6))).none());
}

}  // namespace
}  // namespace lk::testing
