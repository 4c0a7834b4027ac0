// The flip-card memory boards: a board of eight pairs that turns failed pairs back or resets everything, its
// preview, and the older board whose cards name their partners.

#include "puzzles/locks/memory_cards/memory_cards.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MemoryCardRules, ASecondCardMatchesByTheFirstCardsPartnerList) {
    struct Case {
        const char* second;
        const char* match1;
        const char* match2;
        const char* match3;
        bool matches;
    };
    // Columns are the second card's name, the first card's three partner slots and the result.
    // "moon" matches from the first slot or the third, while "Moon" fails against "moon", so the
    // comparison is exact, case included.
    const std::vector<Case> cases = {
        {"moon", "moon", "", "", true},     {"moon", "", "", "moon", true}, {"Moon", "moon", "", "", false},
        {"sun", "moon", "star", "", false}, {"", "", "", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memory_cards::partnerMatches(c.second, c.match1, c.match2, c.match3), c.matches) << c.second;
    }
}

// Base for both generations of the flip-card board. Cards are addressed by child index, and in
// these fixtures neighbours are partners: 0 with 1, 2 with 3, and so on. Hence 2 and 4 make a
// wrong pair, and tapping 0 to 15 in order solves a board of sixteen.
class MemoryBoard : public KitTest {
protected:
    void load(const std::string& fixture) {
        room_ = &engine().instantiate(engine().library().load(fixture)->root());
        ticks(2);
        said();
    }
    Object& board() { return *room_->findPath("opener/closeUp/board"); }
    Object& card(int i) { return board().child(static_cast<std::size_t>(i)); }
    MemoryGameCube& cube(int i) { return *card(i).get<MemoryGameCube>(); }
    // Goes straight to the card's method, past its collider, so it works on a card whose collider
    // is off.
    void tap(int i) {
        cube(i).MemoryGame();
        ticks(1);
    }
    bool faceUp(int i) { return card(i).get<Animator>()->isInState(memory_cards::kFaceUp); }
    bool takesTaps(int i) { return card(i).get<BoxCollider>()->enabled(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }
    Animator& closeUp() { return *room_->findPath("opener/closeUp")->get<Animator>(); }

    Object* room_ = nullptr;
};

class FlipCards : public MemoryBoard {
protected:
    void SetUp() override {
        MemoryBoard::SetUp();
        load("locks/memory-cards");
    }
    // Only sets the flag and turns nothing yet. It sits on each card, so all sixteen get it and it
    // does not matter which card of a failed pair is asked.
    void resetAll() {
        for (int i = 0; i < 16; ++i) cube(i).resetAllOnMistake = true;
    }
};

TEST_F(FlipCards, APairStaysUpAndAFailedPairTurnsBackWhileOtherCardsTakeTaps) {
    tap(0);
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND));
    tap(0);
    // The activator counts the cards opened in the current attempt: 1 after the first card, and
    // back to 0 once the attempt is decided.
    EXPECT_EQ(MemoryGameCube::activator.get(), 1) << "a card already up ignores its second tap";
    tap(1);
    // Two events for three taps: the repeated tap on card 0 logged nothing.
    EXPECT_THAT(said(), ElementsAre("select A", "select A"));
    EXPECT_EQ(MemoryGameCube::correct.get(), 1);
    EXPECT_EQ(cube(0).locked, "locked");
    EXPECT_EQ(cube(1).locked, "locked");

    tap(2);
    tap(4);
    // The failing card logs no select of its own; the mistake is reported for both cards, the
    // first one's before the second's.
    EXPECT_THAT(said(), ElementsAre("select B", "mistake B", "mistake C"));
    // The attempt is over at once, although both cards are still face up. This is what lets card 6
    // open as a new first card during the pause.
    EXPECT_EQ(MemoryGameCube::activator.get(), 0);
    tap(6);
    EXPECT_TRUE(faceUp(6)) << "another card starts a new attempt during the pause";
    // Turning back and taking taps are separate stages: after one second the cards are down but
    // still off, and after two they can be tapped again.
    seconds(1.0F);
    EXPECT_FALSE(faceUp(2));
    EXPECT_FALSE(faceUp(4));
    EXPECT_FALSE(takesTaps(2));
    seconds(1.0F);
    EXPECT_TRUE(takesTaps(2));
    EXPECT_TRUE(takesTaps(4));
    EXPECT_FALSE(cube(2).tracker);
    EXPECT_TRUE(faceUp(0)) << "the matched pair stays up";
}

TEST_F(FlipCards, TheEighthPairFinishesOnceThroughTheMainPiece) {
    closeUp().setBool("Front", true);
    for (int i = 0; i < 16; ++i) tap(i);
    // One for each pair, so sixteen taps give 8.
    EXPECT_EQ(MemoryGameCube::correct.get(), 8);
    said();
    // Brackets the delay before the finish: nothing by 2.2 s, everything by 2.4 s.
    seconds(2.2F);
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.2F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(closeUp().getBool("Front"));
    seconds(1.0F);
    EXPECT_FALSE(board().activeSelf());
    // The count is shared by the cards and not held by one board, so it has to be cleared for the
    // next game.
    EXPECT_EQ(MemoryGameCube::correct.get(), 0);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(FlipCards, AResetAllTurnsEveryOpenedCardBackAndNeedsEightPairsAgain) {
    resetAll();
    // Opens three matched pairs, after which 6 and 8, from different pairs, make the mistake.
    for (int i = 0; i < 6; ++i) tap(i);
    tap(6);
    tap(8);
    // The count falls with the mistake itself, before any card has turned down.
    EXPECT_EQ(MemoryGameCube::correct.get(), 0);
    said();
    seconds(1.0F);
    // The six matched cards and the two of the failed pair; all must be down and unlocked, or a
    // later game could not match them again.
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 8}) {
        EXPECT_FALSE(faceUp(i)) << i;
        EXPECT_TRUE(cube(i).locked.empty()) << i;
    }
    seconds(1.0F);
    EXPECT_TRUE(takesTaps(0));
    EXPECT_TRUE(MemoryGameCube::openedObject->empty());
    EXPECT_THAT(said(), IsEmpty()) << "a reset-all fires no mistake events";
}

// A pair matched while a reset-all turns the cards back would be counted and then turned face down with the rest.
TEST_F(FlipCards, TapsWaitForAResetAllToEnd) {
    resetAll();
    // Cards 0 and 2 fail and start the reset. Cards 10 and 11 are true partners, so if their taps
    // were let through the count would be 1.
    tap(0);
    tap(2);
    tap(10);
    tap(11);
    EXPECT_FALSE(faceUp(10));
    EXPECT_EQ(MemoryGameCube::correct.get(), 0);
    // The reset takes about two seconds, so this lands just after it.
    seconds(2.1F);
    tap(10);
    tap(11);
    EXPECT_EQ(MemoryGameCube::correct.get(), 1);
    // Long enough for a leftover step of the reset to show itself by turning the new pair down.
    seconds(3.0F);
    EXPECT_TRUE(faceUp(10)) << "matched after the reset, it stays up";
}

TEST_F(FlipCards, ARoomLeftDuringAResetAllTakesTapsWhenPlayedAgain) {
    resetAll();
    tap(0);
    tap(2);
    // Ten ticks are well inside the two-second reset, so the room is left while taps are still
    // held back. The hold covers all cards and must not carry over to the next room.
    ticks(10);
    room_->setActive(false);
    room_ = &engine().instantiate(engine().library().load("locks/memory-cards")->root());
    ticks(2);
    tap(0);
    EXPECT_TRUE(faceUp(0));
}

TEST_F(FlipCards, ALoneFirstCardTurnsBackOnDeselect) {
    tap(3);
    said();
    cube(3).DeselectFirst();
    // Deselecting counts as a mistake for the one open card, although no second card was tapped.
    EXPECT_THAT(said(), ElementsAre("mistake B"));
    ticks(1);
    EXPECT_FALSE(faceUp(3));
    EXPECT_TRUE(takesTaps(3));
    EXPECT_EQ(MemoryGameCube::activator.get(), 0);
    // Cards 4 and 5 are partners. Were card 4 still remembered as first, tapping 5 would complete
    // the pair and the count would be 1.
    tap(4);
    cube(4).DeselectFirst();
    tap(5);
    EXPECT_EQ(MemoryGameCube::correct.get(), 0) << "the deselected card is no longer the first of the attempt";
}

TEST_F(FlipCards, ThePreviewLeavesMatchedCardsUpAndGivesEveryCardItsTaps) {
    // Leaves a matched pair and an unfinished attempt, because the preview treats the two
    // differently.
    tap(0);
    tap(1);
    tap(2);
    board().get<Blocks>()->ShowAndHide();
    // Checks at 0.25 s, 1.25 s and 3.25 s: taps off, then all cards up, then the unmatched ones
    // down again.
    seconds(0.25F);
    EXPECT_FALSE(takesTaps(5));
    seconds(1.0F);
    EXPECT_TRUE(faceUp(5));
    seconds(2.0F);
    EXPECT_FALSE(faceUp(5));
    EXPECT_FALSE(faceUp(2)) << "the attempt's card turns down with the rest";
    EXPECT_TRUE(faceUp(0));
    EXPECT_TRUE(takesTaps(0));
    EXPECT_TRUE(takesTaps(2));

    board().get<Blocks>()->DisableButtons();
    EXPECT_FALSE(takesTaps(7));
    // The switch covers the cards and leaves the board's own collider alone.
    EXPECT_TRUE(board().get<BoxCollider>()->enabled());
    board().get<Blocks>()->EnableButtons();
    EXPECT_TRUE(takesTaps(7));
}

// The older board runs on its own component with its own shared count. A failed pair here has no
// timed turn-back; the next tap clears it.
class OldFlipCards : public MemoryBoard {
protected:
    void SetUp() override {
        MemoryBoard::SetUp();
        load("locks/memory-cards-old");
    }
    MemoryGameCube1& old(int i) { return *card(i).get<MemoryGameCube1>(); }
    void tapOld(int i) {
        old(i).MemoryGame();
        ticks(1);
    }
};

TEST_F(OldFlipCards, AFailedPairStaysUpUntilAThirdCardWhichOpensAfresh) {
    // The taps below still work because they call the card directly.
    EXPECT_FALSE(takesTaps(0)) << "content switches the cards on";
    tapOld(0);
    tapOld(2);
    EXPECT_TRUE(faceUp(0));
    EXPECT_TRUE(faceUp(2));
    // One tap does two things: it turns the failed pair down and then opens the tapped card as
    // first of a new attempt. That order matters when the card belongs to the failed pair, since
    // clearing last would leave card 2 face down.
    tapOld(2);
    EXPECT_FALSE(faceUp(0));
    EXPECT_TRUE(faceUp(2)) << "a card of the failed pair opens face up as the new first card";
    tapOld(3);
    EXPECT_EQ(MemoryGameCube1::correct.get(), 1);
    EXPECT_EQ(old(2).locked, "locked");
    EXPECT_TRUE(faceUp(3));
    EXPECT_TRUE(faceUp(2));
}

TEST_F(OldFlipCards, TheEighthPairSendsTheCloseUpBackAndFinishes) {
    closeUp().setBool("Front", true);
    tapOld(0);
    tapOld(1);
    // Stands in for six more pairs: the count goes from 1 to 7, and the next match makes it eight.
    MemoryGameCube1::correct = 7;
    tapOld(2);
    tapOld(3);
    EXPECT_THAT(said(), ElementsAre("finished"));
    ticks(1);
    EXPECT_TRUE(closeUp().isInState("toBack"));

    // The count outlives a room because it is static, so the test leaves one room and loads
    // another to see it back at 0.
    room_->setActive(false);
    load("locks/memory-cards-old");
    EXPECT_EQ(MemoryGameCube1::correct.get(), 0) << "a replay starts from no pairs";
}

}  // namespace
}  // namespace lk::testing
