// Swap-tile boards: tap, swap and the slot check of the head and the plain member, the restart key, tiles that lock
// on their slots, and the reset of four tiles, on small boards placed as a room holds them.

#include "puzzles/placement/swaps/swap_tiles.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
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

// The fixtures turn seconds into ticks with this rate, so the waits in the tests hold only while
// the kit's engine also advances 60 ticks per second.
constexpr int kTicksPerSecond = 60;

class SwapBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // document() is virtual, so a derived fixture can choose another board: by the time
        // SetUp() runs, the object is fully constructed and its override is the one called.
        room_ = &engine().instantiate(engine().library().load(document())->root());
        steps(2);
        // The result is dropped on purpose. What the board says while it settles must not mix with
        // what a test reads later, such as the exact pair "a in", "b in" after the first swap.
        said();
    }
    virtual const char* document() const { return "placement/swaps"; }

    Object& child(const std::string& path) { return at(*room_, path); }
    glm::vec3 where(const std::string& path) { return child(path).transform().position(); }
    // The product is cut to whole ticks and one tick is added, so a wait never ends short of the
    // time asked for: 2 s runs 121 ticks.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    bool front(const std::string& closeUp) { return child(closeUp).get<Animator>()->getBool("Front"); }

    Object* room_ = nullptr;
};

// ---- the head

class HeadBoard : public SwapBoard {
protected:
    // The close-up is put to the front before the test begins, so that a later false value of
    // "Front" proves the finished board closed it.
    void SetUp() override {
        SwapBoard::SetUp();
        child("head/closeUp").get<Animator>()->setBool("Front", true);
        ticks(1);
    }
    Puzzle3_3& puzzle() { return *child("head/closeUp/puzzle").get<Puzzle3_3>(); }
    // SelectPiece() is called directly, without a pointer press, so a tile's collider plays no
    // part here; tests that care about it read its enabled flag. The step afterwards lets the
    // slots report the tile that has arrived.
    void tap(const std::string& tile) {
        puzzle().SelectPiece(Ref<Object>(child("head/closeUp/puzzle/tiles/" + tile)));
        steps(1);
    }
    std::string tile(const std::string& name) { return "head/closeUp/puzzle/tiles/" + name; }
    std::string slot(const std::string& name) { return "head/closeUp/puzzle/slots/" + name; }
};

TEST_F(HeadBoard, TheFirstTapRaisesATileAndTheSecondSwapsItWithAnother) {
    // Both positions are copied before the first tap, because the swap overwrites them in the
    // tiles' transforms.
    const glm::vec3 a = where(tile("a"));
    const glm::vec3 b = where(tile("b"));
    tap("a");
    EXPECT_EQ(puzzle().counter, 1);
    EXPECT_EQ(puzzle().selected.get(), &child(tile("a")));
    EXPECT_TRUE(child(tile("a") + "/glow").activeSelf());
    EXPECT_EQ(child(tile("a")).get<Sprite>()->sortingOrder, 3);
    EXPECT_TRUE(sounding(SOUND_IDS::PIECE_HOLD));

    tap("b");
    EXPECT_EQ(where(tile("a")), b);
    EXPECT_EQ(where(tile("b")), a);
    EXPECT_FALSE(child(tile("a") + "/glow").activeSelf());
    EXPECT_EQ(child(tile("a")).get<Sprite>()->sortingOrder, 1);
    EXPECT_TRUE(puzzle().selected.none());
    EXPECT_EQ(puzzle().counter, 0);
    EXPECT_TRUE(sounding(SOUND_IDS::PIECE_RELEASE));
    EXPECT_THAT(said(), ElementsAre("a in", "b in"));
    // Tiles a and b start on each other's slots, so a single swap puts both right and the count
    // goes from 0 to 2. The same holds for c and d, which is why two swaps finish this board.
    EXPECT_EQ(puzzle().correctPlace, 2);

    const glm::vec3 c = where(tile("c"));
    tap("c");
    tap("c");
    EXPECT_EQ(where(tile("c")), c) << "a tile swapped with itself is put down where it is";
    EXPECT_EQ(puzzle().counter, 0);
}

// The finish must depend on what lies in the slots at that moment, not on how many reports came or
// in what order. The test therefore calls onCorrectPosition() by hand at points where the board is
// still wrong.
TEST_F(HeadBoard, TheBoardIsReadFromTheSlotsWhateverOrderTheyReportedIn) {
    puzzle().onCorrectPosition();
    EXPECT_FALSE(puzzle().check) << "a report ahead of its tile finishes nothing";
    tap("c");
    tap("d");
    EXPECT_FALSE(puzzle().check);
    // This fakes a report: slot a is told that it holds tile a while the tile still lies
    // elsewhere. With c and d already right, slot b is then the one without its tile, and that
    // must keep check false.
    child(slot("a")).get<OnTriggerEnterEvent>()->otherObj = child(tile("a"));
    puzzle().onCorrectPosition();
    EXPECT_FALSE(puzzle().check) << "one empty slot is enough";
    tap("a");
    tap("b");
    EXPECT_TRUE(puzzle().check);
    // check is set as soon as the last tile lands, but the door opens after a delay, so the test
    // waits 1.3 s before it looks at the door.
    seconds(1.3F);
    EXPECT_TRUE(Level::doorOpened.get());
}

// The finish has two stages. With the fourth tile the frame's and the tiles' colliders go off at
// once, while the whole picture stays hidden and the close-up stays in front. After the delay the
// picture replaces the tiles, the close-up goes back and the door opens.
TEST_F(HeadBoard, ARightBoardShowsTheWholePictureClosesAndSolvesTheRoom) {
    tap("a");
    tap("b");
    tap("c");
    EXPECT_FALSE(puzzle().check);
    tap("d");
    EXPECT_TRUE(puzzle().check);
    EXPECT_FALSE(child("head/closeUp/puzzle/frame").get<BoxCollider>()->enabled());
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_FALSE(child(tile(name)).get<BoxCollider>()->enabled()) << "no tap reaches a finished board";
    EXPECT_FALSE(child("head/closeUp/puzzle/whole").activeSelf());
    EXPECT_TRUE(front("head/closeUp"));

    seconds(1.3F);
    EXPECT_TRUE(child("head/closeUp/puzzle/whole").activeSelf());
    EXPECT_FALSE(child("head/closeUp/puzzle/tiles").activeSelf());
    EXPECT_FALSE(front("head/closeUp"));
    EXPECT_TRUE(Level::doorOpened.get());
    ticks(1);
    EXPECT_EQ(child("head/closeUp/puzzle/picture").get<BoxCollider>(), nullptr) << "the picture's frame is destroyed";
}

TEST_F(HeadBoard, TheKeyRPutsEveryTileBackAndDropsTheSelection) {
    const glm::vec3 a = where(tile("a"));
    const glm::vec3 b = where(tile("b"));
    tap("a");
    tap("b");
    tap("c");
    // The restart has to meet a half-made pair, so the test stops here if tile c is not waiting
    // for its partner.
    ASSERT_EQ(puzzle().counter, 1);
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = Key::R;
    engine().input().queue(key);
    // A tick runs between key down and key up, so the board gets a frame in which R is pressed;
    // the release then leaves no held key behind.
    ticks(1);
    key.kind = InputEvent::Kind::KeyUp;
    engine().input().queue(key);
    steps(1);
    EXPECT_EQ(where(tile("a")), a);
    EXPECT_EQ(where(tile("b")), b);
    EXPECT_EQ(puzzle().counter, 0);
    EXPECT_TRUE(puzzle().selected.none());
    EXPECT_FALSE(child(tile("c") + "/glow").activeSelf());
    EXPECT_EQ(child(tile("c")).get<Sprite>()->sortingOrder, 3) << "the restart keeps the raised order";
    // The slots must forget their tiles too. Slots a and b held the right ones before the restart,
    // and a remembered tile would count as placed although it has gone back.
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_TRUE(child(slot(name)).get<OnTriggerEnterEvent>()->otherObj.none()) << name;
}

// Lowering a selection and dropping it are different things: TurnOffSelected() puts out the glow
// but keeps the tile in selected. TurnSelectedOn() and TurnCollidersOn() both take effect a second
// after the call.
TEST_F(HeadBoard, ALoweredSelectionRisesAgainASecondLaterAndTheTilesTakeTapsAgainAfterASecond) {
    tap("a");
    puzzle().TurnOffSelected();
    EXPECT_FALSE(child(tile("a") + "/glow").activeSelf());
    EXPECT_EQ(puzzle().selected.get(), &child(tile("a"))) << "it stays selected";
    puzzle().TurnSelectedOn();
    // These two waits close in on the one-second delay: 0.9 s runs 55 ticks and the glow is still
    // off, and 0.2 s more brings the total to 68, past the 60 of a full second.
    seconds(0.9F);
    EXPECT_FALSE(child(tile("a") + "/glow").activeSelf());
    seconds(0.2F);
    EXPECT_TRUE(child(tile("a") + "/glow").activeSelf());

    puzzle().TurnCollidersOn();
    // Right after the call the collider is still off, so a tap cannot reach tile b until the
    // second has passed.
    EXPECT_FALSE(child(tile("b")).get<BoxCollider>()->enabled());
    seconds(1.1F);
    EXPECT_TRUE(child(tile("b")).get<BoxCollider>()->enabled());
}

TEST_F(HeadBoard, TheResetPutsFourTilesOnTheirMarkers) {
    child("head/closeUp/puzzle").get<Plocice>()->ReturnToOldPositions();
    // The target is the marker of the same name under homes, not the place where the tile lay when
    // the room was built, so the two need not agree.
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_EQ(where(tile(name)), where(std::string("head/closeUp/puzzle/homes/") + name)) << name;
}

// ---- the plain member

class PlainBoard : public SwapBoard {
protected:
    PuzzleLevel4& puzzle() { return *child("plain/closeUp/puzzle").get<PuzzleLevel4>(); }
    // Both tiles are selected before physics runs, so the slots see just the finished swap and no
    // state between the two taps.
    void swap(const std::string& first, const std::string& second) {
        puzzle().SelectPiece(Ref<Object>(child("plain/closeUp/puzzle/tiles/" + first)));
        puzzle().SelectPiece(Ref<Object>(child("plain/closeUp/puzzle/tiles/" + second)));
        steps(1);
    }
    /// The close-up closed and opened again: its colliders off and on, which reports the right tiles afresh.
    void reopen() {
        for (Collider* c : child("plain/closeUp/puzzle").getAllInChildren<Collider>(true)) c->setEnabled(false);
        // The colliders need a step of their own while they are off. Switched off and on within
        // one step, they could look unchanged to physics, and the slots would not report their
        // tiles a second time.
        steps(1);
        for (Collider* c : child("plain/closeUp/puzzle").getAllInChildren<Collider>(true)) c->setEnabled(true);
        steps(1);
    }
};

// correctPlace counts reports, not tiles. One swap gives 2; closing and opening reports the same
// two tiles again and gives 4, which equals the number of tiles while c and d are still wrong. The
// finish must not rest on that number.
TEST_F(PlainBoard, RightTilesReportedAgainDoNotFinishAHalfDoneBoard) {
    swap("a", "b");
    EXPECT_EQ(puzzle().correctPlace, 2);
    reopen();
    EXPECT_EQ(puzzle().correctPlace, 4) << "the count runs past what lies right";
    // This wait is longer than the finish delay, so a finish wrongly started by the count of 4
    // would have opened the door by now.
    seconds(2.0F);
    EXPECT_FALSE(Level::doorOpened.get());
    EXPECT_TRUE(child("plain/closeUp/puzzle/tiles/c").get<BoxCollider>()->enabled());

    swap("c", "d");
    EXPECT_FALSE(child("plain/closeUp/puzzle/tiles/c").get<BoxCollider>()->enabled());
    // These two waits bracket the delay: the door is still closed after 73 ticks and open 13 ticks
    // later.
    seconds(1.2F);
    EXPECT_FALSE(Level::doorOpened.get());
    seconds(0.2F);
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_FALSE(front("plain/closeUp"));
}

// The first swap puts a and b right and the second takes both away again, so the count runs 0, 2,
// 0. A slot that reported arrivals but not departures would leave it above 0.
TEST_F(PlainBoard, ATileThatComesAndGoesLeavesTheCountAsItWas) {
    swap("a", "b");
    swap("a", "b");
    EXPECT_EQ(puzzle().correctPlace, 0);
    EXPECT_EQ(puzzle().counter, 0);
    EXPECT_TRUE(puzzle().selected.none());
}

// ---- tiles that lock

class LockingBoard : public SwapBoard {
protected:
    const char* document() const override { return "placement/locking"; }
    Object& tile(int k) { return child("opener/closeUp/puzzle/t" + std::to_string(k)); }
    // A slot has the same name as the tile that belongs on it, so one number k finds both.
    Object& slotOf(int k) { return child("opener/closeUp/puzzle/slots/t" + std::to_string(k)); }
    void tap(int k) { tile(k).get<Replace>()->ChangePlace(); }
    void swap(int first, int second) {
        tap(first);
        tap(second);
        steps(2);
    }
    // Asks the sixteen tiles one by one and leaves Replace::counter out, so the tests can compare
    // the shared count with the tiles' own state.
    int locked() {
        int n = 0;
        for (int k = 0; k < 16; ++k) n += tile(k).get<Replace>()->isLocked() ? 1 : 0;
        return n;
    }
};

// The pair being made lives in the static obj1 and obj2, which all tiles share. A locked tile must
// stay out of it: tile 1 waits in obj1, the tap on locked tile 0 changes nothing, and the tap on
// tile 2 completes the swap.
TEST_F(LockingBoard, ALockedTileIgnoresTapsAndThePairCompletesOnTheNextFreeTile) {
    // Tile 15 starts on the slot of tile 0, so this swap sends tile 0 home and locks it, which
    // gives the test its locked tile.
    swap(15, 0);
    ASSERT_TRUE(tile(0).get<Replace>()->isLocked());
    EXPECT_EQ(Replace::counter.get(), 1);
    const glm::vec3 one = tile(1).transform().position();
    const glm::vec3 two = tile(2).transform().position();
    const glm::vec3 zero = tile(0).transform().position();
    tap(1);
    tap(0);
    EXPECT_TRUE(Replace::obj2.get().none()) << "a locked tile is never taken into the pair";
    EXPECT_EQ(tile(0).transform().position(), zero);
    tap(2);
    EXPECT_EQ(tile(1).transform().position(), two);
    EXPECT_EQ(tile(2).transform().position(), one);
    EXPECT_TRUE(Replace::obj1.get().none());

    const glm::vec3 three = tile(3).transform().position();
    tap(3);
    tap(3);
    EXPECT_EQ(tile(3).transform().position(), three) << "the same tile twice clears the pair";
    EXPECT_TRUE(Replace::obj1.get().none());
}

TEST_F(LockingBoard, FifteenLockedTilesWaitAndTheSixteenthFinishesTheRoom) {
    // Tile 15 walks along the slots, leaving each tile it meets on its own slot.
    for (int k = 0; k < 14; ++k) swap(15, k);
    EXPECT_EQ(locked(), 14);
    // With fourteen tiles locked, 14 and 15 lie on each other's slots, and swapping them would
    // lock both at once. Moving tile 14 alone makes the state of exactly fifteen locked tiles that
    // the test wants to hold.
    tile(14).transform().setPosition(slotOf(14).transform().position());
    steps(2);
    EXPECT_EQ(locked(), 15);
    seconds(2.0F);
    EXPECT_FALSE(Level::doorOpened.get());
    EXPECT_TRUE(child("opener/closeUp").activeSelf());

    tile(15).transform().setPosition(slotOf(15).transform().position());
    steps(2);
    EXPECT_EQ(locked(), 16);
    seconds(1.0F);
    EXPECT_TRUE(Level::doorOpened.get());
    ticks(1);
    EXPECT_EQ(child("opener/closeUp").get<Animator>()->currentState(), "toBack");
    seconds(1.0F);
    EXPECT_FALSE(child("opener/closeUp").activeSelf());
    // The count is static and would outlive this board, so it must be back at 0 once the room is
    // finished, or the next board would start with sixteen tiles counted.
    EXPECT_EQ(Replace::counter.get(), 0);
}

}  // namespace
}  // namespace lk::testing
