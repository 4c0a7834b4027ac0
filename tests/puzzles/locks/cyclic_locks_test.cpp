// The cyclic locks: their rules as tables, then the control box, the guitar, the calendar and the letter sign in one
// small room of close-ups.

#include "puzzles/locks/cyclic_locks/cyclic_locks.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays a list of taps on plain numbers, with no scene: pegSteps gives the pegs that a tap moves
// and tapPegs applies them in order. The pegs come in by value, so the caller's vector can be used
// again for the next sequence. A tap that yields no steps changes nothing.
std::vector<int> tapPegs(std::vector<int> pegs, const std::vector<int>& taps) {
    for (const int tap : taps) {
        for (const cyclic::PegStep& step : cyclic::pegSteps(tap)) {
            int& peg = pegs[static_cast<std::size_t>(step.peg)];
            // Only the sign of by is used here, so a step moves its peg by one position whatever
            // its size. A peg that advances by two therefore needs two steps in the list.
            peg =
                step.by > 0 ? cyclic::stepUp(peg, cyclic::kPegPositions) : cyclic::stepDown(peg, cyclic::kPegPositions);
        }
    }
    return pegs;
}

TEST(CyclicLockRules, ValuesWrapBothWays) {
    EXPECT_EQ(cyclic::stepUp(5, 6), 0);
    EXPECT_EQ(cyclic::stepUp(2, 6), 3);
    EXPECT_EQ(cyclic::stepDown(0, 4), 3);
    EXPECT_EQ(cyclic::stepDown(3, 4), 2);
    // The open setting is 1 5 4 0 5. The second case differs in the last knob alone, so one wrong
    // value is enough to keep the box shut.
    EXPECT_TRUE(cyclic::knobsOpen({1, 5, 4, 0, 5}));
    EXPECT_FALSE(cyclic::knobsOpen({1, 5, 4, 0, 4}));
    EXPECT_FALSE(cyclic::knobsOpen({1, 5, 4, 0})) << "a box of other knobs never opens";
}

TEST(CyclicLockRules, PegTapsTurnTheirNeighboursBack) {
    // Tap 0 moves its own peg two forward and pegs 1 and 2 one back, which wraps them from 0 to 3,
    // while peg 3 stays. The next three lines pin the neighbours of the other pegs, and they
    // differ: tap 1 moves pegs 0 and 3, tap 2 only peg 0, tap 3 only peg 1.
    EXPECT_THAT(tapPegs({0, 0, 0, 0}, {0}), ElementsAre(2, 3, 3, 0));
    EXPECT_THAT(tapPegs({0, 0, 0, 0}, {1}), ElementsAre(3, 2, 0, 3));
    EXPECT_THAT(tapPegs({0, 0, 0, 0}, {2}), ElementsAre(3, 0, 2, 0));
    EXPECT_THAT(tapPegs({0, 0, 0, 0}, {3}), ElementsAre(0, 3, 0, 2));
    // Taps outside 0 to 3 must give no steps, since tapPegs indexes the vector with whatever peg a
    // step names.
    EXPECT_THAT(tapPegs({0, 0, 0, 0}, {4, -1}), ElementsAre(0, 0, 0, 0));
    // The two iterators come from separate calls, so pegsRestart has to hand out the same
    // container each time. The copy turns it into the vector that tapPegs takes.
    const std::vector<int> start(cyclic::pegsRestart().begin(), cyclic::pegsRestart().end());
    EXPECT_THAT(tapPegs(start, {0, 1, 1, 2, 3}), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(tapPegs(start, {3, 2, 1, 0, 1}), ElementsAre(0, 0, 0, 0)) << "in any order";
    // With the second tap on peg 1 left out, pegs 2 and 3 have each moved one position too far and
    // stop at 0 and 1 while pegs 0 and 1 are still at 1 and 2. The double tap is thus part of the
    // solution.
    EXPECT_FALSE(cyclic::pegsTuned(tapPegs(start, {0, 1, 2, 3})));
}

TEST(CyclicLockRules, OnlyTheFirstTenCellsAreJudged) {
    // The wanted cells are 0, 3, 5, 6 and 9. The two values pushed later land at 10 and 11 and
    // must not matter, while switching on cell 4 inside the first ten spoils the answer.
    std::vector<bool> cells = {true, false, false, true, false, true, true, false, false, true};
    EXPECT_TRUE(cyclic::calendarSolved(cells));
    cells.push_back(true);
    cells.push_back(false);
    EXPECT_TRUE(cyclic::calendarSolved(cells));
    cells[4] = true;
    EXPECT_FALSE(cyclic::calendarSolved(cells));
    EXPECT_FALSE(cyclic::calendarSolved({true, false, false, true})) << "missing cells count as off";
}

// Loads one room that holds the four puzzles and drives their components by direct calls instead
// of taps on the screen. Two ticks let the room start, and the said() at the end of SetUp drops
// whatever was reported by then, so a test sees only what it causes itself.
class CyclicLocks : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/cyclic-locks")->root());
        ticks(2);
        said();
    }
    // The path must exist in the room, because the pointer is dereferenced at once. The same holds
    // for the component getters below that are built on it.
    Object& in(const std::string& path) { return *room_->findPath(path); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    bool done(int step) { return plan().stepsDone[static_cast<std::size_t>(step)]; }
    // Adding a half before the cast rounds to the nearest tick at 60 a second, so 1.2 gives 72
    // ticks even if the float product falls slightly short. A value such as 1.35 becomes 81.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }
    // Tells whether the collider component is there at all, not whether it is enabled. The tests
    // let a tick pass after the solving move before they expect it to be gone.
    bool hasBox(const std::string& path) { return in(path).get<BoxCollider>() != nullptr; }
    float angle(const std::string& path) { return in(path).transform().localEulerAngles().z; }

    KontrolnaKutija& box() { return *in("box/closeUp/puzzle").get<KontrolnaKutija>(); }
    // One tap on a knob takes two calls on the box: Click with the knob's object, then
    // StrelicePlus with its index. Tests go through this helper so that neither half is left out.
    void knob(int k) {
        box().Click(in("box/closeUp/puzzle/knob" + std::to_string(k)));
        box().StrelicePlus(k);
    }
    Guitar& guitar() { return *in("guitar/closeUp/pegs").get<Guitar>(); }
    KalendarMiniGame& calendar() { return *in("calendar/closeUp/puzzle/cells").get<KalendarMiniGame>(); }
    TablicaMiniGame& sign() { return *in("sign/closeUp/plate").get<TablicaMiniGame>(); }

    Object* room_ = nullptr;
};

TEST_F(CyclicLocks, SixTapsBringAKnobBackToItsStart) {
    for (int i = 0; i < 5; ++i) knob(0);
    EXPECT_EQ(box().strelice[0], 5);
    // Five taps read as 60 degrees because each tap turns the knob by 60 degrees the negative way:
    // five make -300, which is the same angle.
    EXPECT_NEAR(angle("box/closeUp/puzzle/knob0"), 60.0F, 1e-3F);
    knob(0);
    EXPECT_EQ(box().strelice[0], 0);
    // A full circle may read as 0 or as just under 360. Adding 0.01 before the remainder brings
    // both close to 0.01; 359.999, for example, becomes 0.009.
    EXPECT_NEAR(std::fmod(angle("box/closeUp/puzzle/knob0") + 0.01F, 360.0F), 0.01F, 1e-2F);
    EXPECT_TRUE(sounding(SOUND_IDS::OKRETANJE_DUGMICA));
    EXPECT_FALSE(done(7)) << "outside a hint no knob marks its step";
    // Marks the steps from where the knobs stand now. Knob 0 is back at 0 where 1 is wanted, so
    // step 6 stays open, while the other four knobs already stand right in this room. That is also
    // why a single tap on knob 0 opens the box in the next test.
    box().CheckHintsDone();
    EXPECT_THAT((std::vector<bool>{done(6), done(7), done(8), done(9), done(10)}),
                ElementsAre(false, true, true, true, true));
}

TEST_F(CyclicLocks, TheOpenBoxLocksTurnsItsLampsGreenAndFinishesTheRoom) {
    auto& front = *in("box/closeUp").get<Animator>();
    // The close-up is put to the front by hand, since no tap opened it here. Without this the
    // later fall of Front to false would prove nothing.
    front.setBool("Front", true);
    knob(0);
    ticks(1);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(hasBox("box/closeUp/puzzle/knob0"));
    EXPECT_FALSE(hasBox("box"));
    EXPECT_FALSE(hasBox("junction"));
    EXPECT_FALSE(hasBox("background"));
    EXPECT_FALSE(in("box/closeUp/puzzle/red").activeSelf());
    EXPECT_TRUE(in("box/closeUp/puzzle/green").activeSelf());
    EXPECT_FALSE(in("roomRed").activeSelf());
    EXPECT_TRUE(in("roomGreen").activeSelf());
    in("box").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), IsEmpty()) << "listener 4 of the close is off";
    // The checks bracket the order of events: Front is still set after 72 ticks, gone 12 ticks
    // later with nothing reported yet, and the room finishes within the next 21.
    seconds(1.2F);
    EXPECT_TRUE(front.getBool("Front"));
    seconds(0.2F);
    EXPECT_FALSE(front.getBool("Front"));
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.35F);
    EXPECT_THAT(said(), ElementsAre("finished"));
}

TEST_F(CyclicLocks, TheFewestPegTapsTuneTheGuitar) {
    // These are the taps 0, 1, 1, 2, 3 of the rules table without the last one. Peg 0 gets two
    // steps forward from its own tap and one back from each of the other three, so it ends one
    // step back.
    for (const int peg : {0, 1, 1, 2}) guitar().Click(peg);
    EXPECT_NEAR(angle("guitar/closeUp/pegs/peg0"), 90.0F, 1e-3F) << "two forward, three back";
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    EXPECT_FALSE(in("plectrum").activeSelf());
    in("guitar/closeUp").get<Animator>()->setBool("Front", true);
    guitar().Click(3);
    ticks(1);
    EXPECT_TRUE(in("plectrum").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(hasBox("guitar"));
    EXPECT_FALSE(hasBox("guitar/closeUp/pegs/peg3"));
    EXPECT_TRUE(done(10) && done(14)) << "the steps of hint 2";
    in("guitar").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), IsEmpty());
    seconds(1.35F);
    EXPECT_FALSE(in("guitar/closeUp").get<Animator>()->getBool("Front"));
}

TEST_F(CyclicLocks, DuringAHintEveryPegAndCellTapAdvancesThePlan) {
    // The hint state is set by hand rather than by playing a hint. The steps then advance in one
    // common sequence across puzzles: two guitar taps mark steps 0 and 1, and a calendar tap marks
    // step 2.
    plan().playHint = true;
    HintWithAssets::hintPlaying = 99;
    guitar().Click(2);
    EXPECT_TRUE(done(0));
    guitar().Click(2);
    EXPECT_TRUE(done(1)) << "right or wrong";
    calendar().Click(1);
    EXPECT_TRUE(done(2));
    EXPECT_FALSE(in("pointer").activeSelf());
}

TEST_F(CyclicLocks, TheRightDaysOpenTheBoxBehindTheCalendar) {
    calendar().Click(4);
    EXPECT_TRUE(in("calendar/closeUp/puzzle/cells/cell4").get<Sprite>()->enabled());
    calendar().Click(4);
    EXPECT_FALSE(in("calendar/closeUp/puzzle/cells/cell4").get<Sprite>()->enabled()) << "tapped twice is off again";
    // Cell 10 is left on for the rest of the test. It lies beyond the ten judged cells, so the
    // calendar must still open with it lit.
    calendar().Click(10);
    for (const int cell : {0, 3, 5, 6}) calendar().Click(cell);
    calendar().CheckForHint();
    EXPECT_FLOAT_EQ(plan().delay, 0.0F);
    // The step of a cell is 15 plus its number: cells 0, 3, 5 and 6 give 15, 18, 20 and 21, and
    // cell 9 would give 24.
    EXPECT_TRUE(done(15) && done(18) && done(20) && done(21));
    EXPECT_FALSE(done(24)) << "cell 9 is still off";
    calendar().Click(9);
    EXPECT_TRUE(sounding(SOUND_IDS::REWARD));
    // Touch is switched off from the solving tap until the box has opened, and the checks after
    // the wait make sure that it comes back.
    EXPECT_FALSE(TouchController::interactable.get());
    EXPECT_TRUE(done(19)) << "hint 3's steps";
    in("calendar").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), IsEmpty()) << "listeners 1 and 8 are off";
    ticks(1);
    EXPECT_FALSE(hasBox("calendar/closeUp/puzzle/cells/cell0"));
    seconds(2.35F);
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_FALSE(in("calendar").activeSelf());
    EXPECT_TRUE(in("safeBox").activeSelf());
}

TEST_F(CyclicLocks, TheSignWrapsItsLettersAndOpensOnBothTargets) {
    // Judges the wheels before any letter has changed. The right wheel starts on its target, so
    // its step is marked at once and only the left wheel has to be turned to open the sign.
    sign().CheckIfDone();
    EXPECT_TRUE(done(21)) << "the right wheel already shows its letter";
    EXPECT_TRUE(sign().once);
    // Index 0 turns the right wheel and index 1 the left one. Three changes bring the right wheel
    // back to its target, so the two left turns that follow are enough to solve the sign.
    sign().ChangeLetter(0);
    sign().ChangeLetter(0);
    sign().ChangeLetter(0);
    EXPECT_EQ(sign().rightID, 1) << "round all three letters";
    EXPECT_EQ(in("sign/closeUp/plate/right/going").get<Sprite>()->art.name(), "disc") << "the letter going";
    EXPECT_EQ(in("sign/closeUp/plate/right/shown").get<Sprite>()->art.name(), "square");
    sign().ChangeLetter(1);
    EXPECT_EQ(in("sign/closeUp/plate/left/shown").get<Sprite>()->art.name(), "square");
    EXPECT_TRUE(sounding(SOUND_IDS::ALL_PIECES_TURNING));
    sign().ChangeLetter(1);
    ticks(1);
    EXPECT_FALSE(hasBox("sign"));
    EXPECT_FALSE(hasBox("sign/closeUp/plate/left"));
    EXPECT_FALSE(TouchController::interactable.get());
    EXPECT_TRUE(done(20));
    in("sign").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), IsEmpty());
    seconds(2.35F);
    EXPECT_TRUE(sounding(SOUND_IDS::OTVARANJE_KANTE));
    EXPECT_TRUE(in("opened").activeSelf());
    EXPECT_TRUE(TouchController::interactable.get());
}

}  // namespace
}  // namespace lk::testing
