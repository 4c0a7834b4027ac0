// Stained glass by colour: drops onto full and empty openings, taps, the hint's clearing of wrong openings, the lock
// of four openings by the plan's steps 3 to 6, and the finish, on a window of eight openings.

#include "puzzles/placement/glass/stained_glass.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTicksPerSecond = 60;

TEST(GlassRules, FourOpeningsLockOnlyOnceSteps3To6AreAllDone) {
    // Steps are counted from zero, so the rule reads entries 3 to 6 and a plan needs at least
    // seven of them. The five-entry plan below ends at index 4 and must give false without being
    // read past its end.
    std::vector<bool> done(10, false);
    EXPECT_FALSE(glass::lockStepsDone(done));
    for (const int step : {3, 4, 5}) done[static_cast<std::size_t>(step)] = true;
    EXPECT_FALSE(glass::lockStepsDone(done));
    done[6] = true;
    EXPECT_TRUE(glass::lockStepsDone(done));
    EXPECT_FALSE(glass::lockStepsDone(std::vector<bool>(5, true))) << "a plan too short has not done step 6";
}

class Glass : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/glass")->root());
        steps(2);
        said();
    }

    Object& child(const std::string& path) { return at(*room_, path); }
    // Piece, home and opening with the same number belong together, and an opening is right when
    // it holds the piece of its own number.
    Object& piece(int k) { return child("window/opener/closeUp/puzzle/pieces/p" + std::to_string(k)); }
    Object& home(int k) { return child("window/opener/closeUp/puzzle/homes/h" + std::to_string(k)); }
    Object& slot(int k) { return child("window/opener/closeUp/puzzle/s" + std::to_string(k) + "/okno"); }
    VitrazHelper& helper(int k) { return *slot(k).get<VitrazHelper>(); }
    // An opening has a child for each colour, in the order of the pieces, and the active one is
    // the pane it shows. The piece itself is hidden while its pane is showing.
    bool showing(int k, int colour) { return slot(k).child(static_cast<std::size_t>(colour)).activeSelf(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }

    /// Presses piece `k`, holds it over opening `into` (none for no opening) and lets go.
    void drop(int k, int into) {
        VitrazPiece& glass = *piece(k).get<VitrazPiece>();
        glass.Press();
        // The opening is written straight into the trigger relay instead of coming from an
        // overlap. It is set after Press and before Release, because Release decides by what it
        // finds there.
        glass.otee->otherObj = into >= 0 ? Ref<Object>(slot(into)) : Ref<Object>();
        glass.Release();
    }

    Object* room_ = nullptr;
};

TEST_F(Glass, APieceDroppedOnAFullOpeningShowsThereAndTheOldOneComesBackHome) {
    drop(3, 0);
    EXPECT_TRUE(showing(0, 3));
    EXPECT_FALSE(piece(3).activeSelf());
    EXPECT_FALSE(helper(0).goodPlace);
    // The right piece goes onto an opening already filled with colour 3. The old pane has to be
    // given back, or piece 3 would stay hidden with no opening showing it.
    drop(0, 0);
    EXPECT_TRUE(showing(0, 0));
    EXPECT_FALSE(showing(0, 3));
    EXPECT_TRUE(piece(3).activeSelf());
    EXPECT_EQ(piece(3).transform().position(), home(3).transform().position());
    EXPECT_TRUE(helper(0).goodPlace);
    // The step of an opening is its number plus one: opening 0 marks step 1, opening 4 marks step
    // 5.
    EXPECT_TRUE(plan().stepsDone[1]);
    EXPECT_TRUE(sounding(SOUND_IDS::PIECE_RELEASE));
}

TEST_F(Glass, ADropOutsideEveryOpeningSendsThePieceHomeAndDropsTheChoice) {
    piece(2).get<VitrazPiece>()->Click();
    ASSERT_TRUE(piece(2).get<Animator>()->getBool("pulse"));
    // The piece is first moved away from home, so that finding it there again shows it was sent
    // back.
    piece(2).transform().setPosition(glm::vec3(0.0F, 0.0F, 8.0F));
    drop(2, -1);
    EXPECT_EQ(piece(2).transform().position(), home(2).transform().position());
    EXPECT_TRUE(VitrazPiece::selected.get().none());
    EXPECT_FALSE(piece(2).get<Animator>()->getBool("pulse"));
}

TEST_F(Glass, TapsPlaceTheChosenPieceAndATapWithNoneChosenGivesThePieceBack) {
    helper(4).ClickOnPlace();  // nothing chosen, nothing placed: only a log line, and the step stays undone
    EXPECT_FALSE(plan().stepsDone[5]);
    piece(4).get<VitrazPiece>()->Click();
    helper(4).ClickOnPlace();
    EXPECT_TRUE(showing(4, 4));
    EXPECT_TRUE(plan().stepsDone[5]);
    EXPECT_TRUE(VitrazPiece::selected.get().none());
    // The placement above dropped the choice, so the same tap now means taking the pane out
    // instead of putting one in.
    helper(4).ClickOnPlace();
    EXPECT_FALSE(showing(4, 4));
    EXPECT_TRUE(piece(4).activeSelf());
    EXPECT_FALSE(plan().stepsDone[5]) << "an emptied opening unmarks its step";
}

TEST_F(Glass, AHintRequestGivesBackEveryWrongPieceAndLeavesTheRightOne) {
    // Pieces 1 and 2 lie in each other's openings and both must come back. Piece 5 is right and
    // must be left in place.
    drop(1, 2);
    drop(2, 1);
    drop(5, 5);
    VitrazCounter::instance.get()->CheckAllForPiece();
    EXPECT_TRUE(piece(1).activeSelf());
    EXPECT_TRUE(piece(2).activeSelf());
    EXPECT_FALSE(showing(2, 1));
    EXPECT_FALSE(showing(1, 2));
    EXPECT_TRUE(helper(1).current.none());
    EXPECT_FALSE(piece(5).activeSelf());
    EXPECT_TRUE(showing(5, 5));
}

TEST_F(Glass, Steps3To6LockFourOpeningsAndStopCloseListener2EvenWithOthersWrong) {
    // Opening 1 holds the wrong piece on purpose: the lock looks only at the steps of openings 2
    // to 5, and it still takes the collider of opening 1.
    drop(0, 1);
    for (const int k : {2, 3, 4}) drop(k, k);
    EXPECT_NE(slot(1).get<BoxCollider>(), nullptr);
    drop(5, 5);  // steps 3, 4, 5 and 6 are the openings 2 to 5 here
    ticks(1);
    // The locked openings are not the four whose steps are read: 4 and 5 are in both groups, while
    // 1 and 7 are locked without being looked at. Opening 0 stays open to taps.
    for (const int k : {1, 4, 5, 7}) EXPECT_EQ(slot(k).get<BoxCollider>(), nullptr) << k;
    EXPECT_NE(slot(0).get<BoxCollider>(), nullptr);
    child("window/opener").get<MiniGameContrloller>()->onClose.fire();
    // "close 2" is missing because the lock has stopped that listener; the others still answer in
    // their order.
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1", "close 3"));
}

TEST_F(Glass, AWholeWindowSoundsAtOnceShowsItselfAndClosesTwoSecondsLater) {
    for (int k = 0; k < 7; ++k) drop(k, k);
    // Seven of eight are right, which must not be enough to show the whole window.
    EXPECT_FALSE(child("window/opener/closeUp/puzzle/whole").activeSelf());
    // The last pane goes in by taps: a drop plays its own sound after the judgement, over the success sound.
    piece(7).get<VitrazPiece>()->Click();
    helper(7).ClickOnPlace();
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(child("window/opener/closeUp/puzzle/whole").activeSelf());
    EXPECT_FALSE(child("window/opener/closeUp/puzzle/broken").activeSelf());
    ticks(1);
    EXPECT_EQ(child("window/opener").get<BoxCollider>(), nullptr) << "every collider of the window goes";
    // The sound and the whole picture come at once, but "finished" and the closing wait for the
    // two seconds.
    EXPECT_THAT(said(), IsEmpty());
    seconds(2.0F);
    // "close 3" is silent here as well as "close 2", unlike after the lock of four openings alone.
    EXPECT_THAT(said(), ElementsAre("finished", "close 0", "close 1"));
}

}  // namespace
}  // namespace lk::testing
