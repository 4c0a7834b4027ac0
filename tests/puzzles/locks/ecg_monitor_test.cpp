// The ECG monitor: a trace of four segments in its holder, and the digits it shows.

#include "puzzles/locks/ecg_monitor/ecg_monitor.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/time.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EcgRules, TheFirstDisplayNeverShowsTwoAndDrawingsWrap) {
    // The fixed seed makes the 400 rounds the same on each run, so the two checks that a digit
    // does turn up cannot fail by chance.
    Random random(7);
    bool sawThreeFirst = false;
    bool sawTwoElsewhere = false;
    for (int i = 0; i < 400; ++i) {
        const int first = ecg::randomDigit(random, 0);
        EXPECT_NE(first, 2);
        EXPECT_GE(first, 0);
        EXPECT_LE(first, 9);
        sawThreeFirst = sawThreeFirst || first == 3;
        // Once a 2 has been seen the short circuit stops the second draw, so later rounds take one
        // number from the generator instead of two.
        sawTwoElsewhere = sawTwoElsewhere || ecg::randomDigit(random, 2) == 2;
    }
    EXPECT_TRUE(sawThreeFirst);
    EXPECT_TRUE(sawTwoElsewhere) << "only the first display is spared the 2";
    EXPECT_EQ(ecg::nextDrawing(2, 3), 0);
    EXPECT_EQ(ecg::nextDrawing(0, 3), 1);
}

// Loads a room with one monitor and taps its segments by calling Click with the segment's object.
// The digits are read back from the masks of each display, so the tests check what is shown and
// not a stored number.
class EcgMonitor : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/ecg-monitor")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    EKG& ekg() { return *in("holder/closeUp/monitor").get<EKG>(); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    bool done(int step) { return plan().stepsDone[static_cast<std::size_t>(step)]; }
    void tap(int segment, int times = 1) {
        for (int i = 0; i < times; ++i) ekg().Click(in("holder/closeUp/monitor/trace/s" + std::to_string(segment)));
    }
    /// The digit whose segments a display shows, or -1.
    int digit(int display) {
        const auto& masks =
            in("holder/closeUp/monitor/digits/d" + std::to_string(display)).get<DisplayNumber8Segments>()->masks;
        // Tries the digits in order and takes the first whose pattern agrees in each mask. A
        // display without masks would read as 0, since nothing contradicts the first digit.
        for (int d = 0; d <= 9; ++d) {
            bool all = true;
            for (std::size_t m = 0; m < masks.size(); ++m)
                all = all && masks[m]->activeSelf() == segmentMaskActive(d, m);
            if (all) return d;
        }
        return -1;
    }
    bool shows(int segment, const char* drawing) {
        return in("holder/closeUp/monitor/trace/s" + std::to_string(segment) + "/" + drawing).activeSelf();
    }

    Object* room_ = nullptr;
};

TEST_F(EcgMonitor, ASegmentRightAtItsFirstDrawingIsReachedByTheWrap) {
    // Segment 0 has three drawings and its right one is the first. One tap moves it away to b, and
    // two more bring it round to a again.
    tap(0);
    EXPECT_TRUE(shows(0, "b"));
    EXPECT_FALSE(shows(0, "a"));
    EXPECT_FALSE(ekg().goodOrder[0]);
    tap(0);
    tap(0);
    EXPECT_TRUE(shows(0, "a"));
    EXPECT_TRUE(ekg().goodOrder[0]);
    EXPECT_TRUE(done(8));
    EXPECT_TRUE(done(10));
    EXPECT_FALSE(in("pointer").activeSelf());
    in("holder").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), ElementsAre("close 8")) << "listener 7 is off once segment 0 is right";
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND)) << "the others are still wrong";

    // One more tap leaves the right drawing again. Outside a hint a mark follows the state of its
    // segment, so both steps have to be taken back.
    tap(0);
    EXPECT_FALSE(done(8)) << "outside a hint, segment 0 wrong again unmarks both its steps";
    EXPECT_FALSE(done(10));
}

TEST_F(EcgMonitor, StepEightMarkedDuringAHintStaysMarked) {
    // With the hint state set by hand, the three taps bring segment 0 to its right drawing and set
    // once. After the hint has ended that keeps step 8 marked, while step 10 still follows the
    // segment, as step 11 does for segment 1.
    plan().playHint = true;
    HintWithAssets::hintPlaying = 99;
    tap(0, 3);
    EXPECT_TRUE(ekg().once);
    plan().playHint = false;
    tap(0);
    EXPECT_TRUE(done(8));
    EXPECT_FALSE(done(10));
    tap(1);
    EXPECT_TRUE(done(11));
    tap(1);
    EXPECT_FALSE(done(11));
}

TEST_F(EcgMonitor, EveryRightSegmentShowsTheCodeAndLocksTheTrace) {
    tap(1);
    tap(2);
    // The code begins with 2, the digit that the first display never draws by chance. While the
    // trace is wrong the random digits can therefore never spell the code.
    EXPECT_NE(digit(0), 2);
    EXPECT_GE(digit(0), 0) << "a digit shows while the trace is wrong";
    tap(3);
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND));
    EXPECT_FALSE(in("holder/closeUp/monitor/green").activeSelf()) << "segment 0 is wrong";
    // Segment 0 has not been tapped until now, and its starting drawing does not count as right by
    // itself. It takes the whole round of three taps for it to be judged right and complete the
    // trace.
    tap(0, 3);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_THAT((std::vector<int>{digit(0), digit(1), digit(2), digit(3)}), ElementsAre(2, 8, 5, 4));
    EXPECT_TRUE(in("holder/closeUp/monitor/green").activeSelf());
    EXPECT_FALSE(in("holder/closeUp/monitor/red").activeSelf());
    for (int step = 0; step < 6; ++step) EXPECT_TRUE(done(step)) << step;
    // The collider is looked for one tick after the solving tap. Closing then reports nothing,
    // where the unsolved monitor still reported its listener 8.
    ticks(1);
    EXPECT_EQ(in("holder/closeUp/monitor/trace/s2").get<BoxCollider>(), nullptr);
    in("holder").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), IsEmpty());
}

}  // namespace
}  // namespace lk::testing
