// The history board, which previews before every cycle and can be restarted by a hint, and the tile memory, whose
// every wrong pair turns all its matched tiles back.

#include "puzzles/locks/memory_boards/memory_boards.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/touch_controller.hpp"
#include "puzzles/locks/memory_cards/memory_cards.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared base of the two boards' fixtures. A test loads one room, reaches pieces by paths relative
// to the board, moves time on by ticks and compares what the room has said since the last said(),
// which empties the log as it is read.
class BoardTest : public KitTest {
protected:
    // The two ticks let the new room start up, and the discarded said() drops whatever it logged
    // meanwhile, so a test's first expectation sees only its own events.
    void load(const std::string& fixture) {
        room_ = &engine().instantiate(engine().library().load(fixture)->root());
        ticks(2);
        said();
    }
    // The path has to exist in the fixture, because the result is dereferenced unchecked.
    Object& at(const std::string& path) { return *room_->findPath("opener/closeUp/board/" + path); }
    bool takesTaps(const std::string& path) { return at(path).get<BoxCollider>()->enabled(); }
    // At 60 ticks a second, 0.7 s is 42 ticks. The added half rounds to the nearest tick, since
    // the cast alone would drop one whenever the float product fell just short of a whole number.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }
    Animator& closeUp() { return *room_->findPath("opener/closeUp")->get<Animator>(); }

    Object* room_ = nullptr;
};

class HistoryBoard : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        load("locks/history-board");
    }
    MemoryGameCubeIstorija& card(const std::string& path) { return *at(path).get<MemoryGameCubeIstorija>(); }
    // Calls the card directly and not through its collider, so a switched-off collider does not
    // stop this tap. That is why the tests check takesTaps() separately.
    void tap(const std::string& path) {
        card(path).MemoryGame();
        ticks(1);
    }
    bool faceUp(const std::string& path) { return at(path).get<Animator>()->isInState(memory_cards::kFaceUp); }
    BlocksIstorija& blocks() { return *at("").get<BlocksIstorija>(); }
    /// The first tap of a cycle only previews; this one waits it out.
    void preview() {
        // Any card would do, as the tap that opens a cycle is spent on the preview and leaves the
        // tapped card unplayed.
        tap("H");
        // The cards are tappable again about 3.5 s in and "back" by 4.2 s, so 4.3 s lies past the
        // whole preview.
        seconds(4.3F);
    }
    // A card's partner has the same name under "twins", so matching "A" taps "A" and then
    // "twins/A".
    void matchPair(const std::string& name) {
        tap(name);
        tap("twins/" + name);
    }
};

TEST_F(HistoryBoard, TheFirstTapOfEveryCycleOnlyPreviewsAndMatchedCardsStayUp) {
    tap("A");
    EXPECT_THAT(said(), ElementsAre("preview"));
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    ticks(1);
    EXPECT_TRUE(faceUp("C"));
    EXPECT_FALSE(takesTaps("C"));
    EXPECT_FALSE(takesTaps("back"));
    EXPECT_FALSE(card("A").tracker) << "the tapped card is not turned";
    // The preview ends in two stages: first the cards turn down and take taps, and only 0.7 s
    // later does "back" follow.
    seconds(3.5F);
    EXPECT_FALSE(faceUp("C"));
    EXPECT_TRUE(takesTaps("C"));
    seconds(0.7F);
    EXPECT_TRUE(takesTaps("back"));

    matchPair("A");
    // This board counts one for a pair, unlike the tile memory below, which counts both tiles.
    EXPECT_EQ(MemoryGameCubeIstorija::correct.get(), 1);
    tap("B");
    tap("C");
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    seconds(2.6F);
    EXPECT_FALSE(faceUp("B"));
    EXPECT_TRUE(takesTaps("B"));
    EXPECT_EQ(MemoryGameCubeIstorija::correct.get(), 1) << "a wrong pair keeps the matched pairs";
    tap("D");
    // The match is exact, so it also shows that neither the matched pair nor the wrong one logged
    // an event since the first preview.
    EXPECT_THAT(said(), ElementsAre("preview")) << "a wrong pair starts a new cycle";
    ticks(1);
    EXPECT_TRUE(faceUp("A"));
}

TEST_F(HistoryBoard, EightPairsFinishOnceAndLeaveTheRoomTakingTaps) {
    // Raised by hand so that its fall after the last pair can be seen.
    closeUp().setBool("Front", true);
    preview();
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) matchPair(name);
    said();
    EXPECT_FALSE(TouchController::interactable.get());
    // The component itself is gone, so the pointer is compared here; takesTaps() would dereference
    // null.
    EXPECT_EQ(at("table").get<BoxCollider>(), nullptr) << "the table's collider is removed";
    // The ending runs in stages after the last tap: the close-up goes back within 1.5 s, the faces
    // are hidden by about 2.05 s, "finished" comes by 2.45 s and the board is switched off by 2.65
    // s.
    seconds(1.5F);
    EXPECT_FALSE(closeUp().getBool("Front"));
    seconds(0.55F);
    EXPECT_FALSE(at("A/face").activeSelf());
    EXPECT_FALSE(at("twins/H/face").activeSelf());
    seconds(0.4F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_TRUE(TouchController::interactable.get());
    seconds(0.2F);
    EXPECT_FALSE(at("").activeSelf());
    // The log was emptied when "finished" was read, so an empty one here proves it did not fire
    // twice.
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(HistoryBoard, AHintRestartLeavesOnlyTheHintedCardAndPreviewsKeepTapsOff) {
    // Sets up a matched pair and a lone open card, so the restart has both kinds of open card to
    // turn down and a count of one to clear.
    preview();
    matchPair("A");
    tap("B");
    blocks().TurnHintPlayOn();
    // The collider passed in names the card that keeps its taps; the card the method is called on
    // is merely the way in. "C" and "twins/C" share a name, yet only the second stays tappable.
    card("A").RestartIfHint(at("twins/C").get<BoxCollider>());
    ticks(1);
    EXPECT_FALSE(faceUp("A"));
    EXPECT_FALSE(faceUp("B"));
    EXPECT_EQ(MemoryGameCubeIstorija::correct.get(), 0);
    seconds(1.0F);
    EXPECT_TRUE(takesTaps("twins/C"));
    EXPECT_FALSE(takesTaps("C"));
    EXPECT_FALSE(card("B").tracker);

    said();
    // The restart also begins a new cycle, so even the hinted card's tap goes to a preview.
    tap("twins/C");
    EXPECT_THAT(said(), ElementsAre("preview"));
    // Without a hint this wait would give both the cards and "back" their taps again, as preview()
    // relies on.
    seconds(4.3F);
    EXPECT_FALSE(takesTaps("twins/C")) << "while a hint leads, the preview leaves the cards to it";
    EXPECT_FALSE(takesTaps("back"));
}

TEST_F(HistoryBoard, TheHintSwitchesTheTabletAndTheCloseUpsColliders) {
    // Taps are off straight after the call and come on about a second later, hence a check before
    // any tick and another after 1.1 s.
    card("A").TurnOnTable();
    EXPECT_FALSE(takesTaps("tablet"));
    seconds(1.1F);
    EXPECT_TRUE(takesTaps("tablet"));

    // Gives one card the condition that sets it apart from "A": with its face inactive, "B" gets
    // its collider back while "A" stays off.
    at("B/face").setActive(false);
    blocks().TurnCollidersOn();
    EXPECT_FALSE(takesTaps("back"));
    EXPECT_FALSE(takesTaps("A"));
    seconds(1.1F);
    EXPECT_TRUE(takesTaps("back"));
    EXPECT_TRUE(takesTaps("B")) << "a card whose face is gone";
    EXPECT_FALSE(takesTaps("A"));
    blocks().TurnCollidersOff();
    EXPECT_FALSE(takesTaps("table"));
    seconds(1.1F);
    EXPECT_TRUE(takesTaps("table"));
    EXPECT_FALSE(takesTaps("A"));
}

// Tiles without a preview: the first tap already plays. A tile is face up when its sprite is
// enabled, and there is no animator state to wait for.
class TileMemory : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        load("locks/tile-memory");
    }
    void tap(const std::string& name) {
        at(name).get<MemoryGameDelay>()->MemoryGame();
        ticks(1);
    }
    bool faceUp(const std::string& name) { return at(name).get<Sprite>()->enabled(); }
};

TEST_F(TileMemory, TappingTheFirstTileAgainTurnsItDownWithoutAMistake) {
    tap("sun");
    EXPECT_TRUE(faceUp("sun"));
    tap("sun");
    EXPECT_FALSE(faceUp("sun"));
    EXPECT_THAT(said(), ElementsAre("select sun"));
    // The second tile's list decides. With the fox first, the den's list is asked and lacks the
    // fox, so it is a mistake; with the den first, the fox's list is asked and holds it.
    tap("fox");
    tap("den");
    EXPECT_EQ(MemoryGameDelay::correct.get(), 0) << "the fox's own list is not consulted";
    EXPECT_THAT(said(), ElementsAre("select fox", "mistake den"));
    // Lets the failed pair turn back first, since tiles do not take taps during that time.
    seconds(1.0F);
    tap("den");
    tap("fox");
    EXPECT_EQ(MemoryGameDelay::correct.get(), 2) << "the fox's list names the den";
}

TEST_F(TileMemory, AWrongPairTurnsEveryMatchedTileBack) {
    const char* firsts[] = {"sun", "cat", "key", "pen", "cup", "bat", "bee"};
    // The trailing underscore keeps this local from hiding seconds(), which is called further
    // down.
    const char* seconds_[] = {"moon", "dog", "lock", "ink", "tea", "ball", "hive"};
    for (int i = 0; i < 7; ++i) {
        tap(firsts[i]);
        tap(seconds_[i]);
    }
    // Seven pairs at two tiles each.
    EXPECT_EQ(MemoryGameDelay::correct.get(), 14);
    // Fox before den is the order that fails, so the last two tiles make a wrong pair out of
    // proper partners.
    tap("fox");
    tap("den");
    EXPECT_EQ(MemoryGameDelay::correct.get(), 0);
    EXPECT_FALSE(takesTaps("den")) << "no tile takes taps while the board turns back";
    seconds(1.0F);
    EXPECT_TRUE(sounding(SOUND_IDS::PLOCICE_GRESKA_RESTART));
    for (const char* name : {"sun", "moon", "bee", "hive", "fox"}) {
        EXPECT_FALSE(faceUp(name)) << name;
        EXPECT_TRUE(at(name).get<MemoryGameDelay>()->locked.empty()) << name;
    }
    EXPECT_TRUE(takesTaps("den"));
}

TEST_F(TileMemory, EightPairsFinishTheRoomAndSendTheCloseUpBack) {
    closeUp().setBool("Front", true);
    // Only the first entry spells out std::pair, which fixes the list's element type; the braced
    // entries after it convert to that type. The den has to stand before the fox, or the eighth
    // pair would fail.
    for (const auto& [a, b] : {std::pair{"sun", "moon"},
                               {"cat", "dog"},
                               {"key", "lock"},
                               {"pen", "ink"},
                               {"cup", "tea"},
                               {"bat", "ball"},
                               {"bee", "hive"},
                               {"den", "fox"}}) {
        tap(a);
        tap(b);
    }
    said();
    seconds(1.3F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_FALSE(closeUp().getBool("Front"));

    // Called on one tile, it clears the shared count and also turns down and unlocks tiles other
    // than its own, such as the den.
    at("sun").get<MemoryGameDelay>()->ResetAll();
    EXPECT_EQ(MemoryGameDelay::correct.get(), 0);
    EXPECT_FALSE(faceUp("den"));
    EXPECT_TRUE(at("den").get<MemoryGameDelay>()->locked.empty());
}

}  // namespace
}  // namespace lk::testing
