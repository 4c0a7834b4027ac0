// The counter's finish on landing, its sounds by name, and the seven-segment display's masks.

#include "kit/counters/counter.hpp"

#include <gmock/gmock.h>

#include "kit/kit_fixture.hpp"
#include "level/room/level_controller.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests run at 60 ticks a second, so 30 ticks are half a second.
constexpr int kHalfSecond = 30;  ///< Ticks.
constexpr int kSecondAndHalf = 90;
// Slack in ticks on both sides of a due moment, so that a check does not hang on the exact frame.
constexpr int kMargin = 2;

// Places the room "counters" afresh for each test and finds its counters by object name.
class Counters : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("counters");
        // Throws away whatever was heard while the room was placed.
        said();
    }
    Counter& counter(const std::string& name) { return *at(*room_, name).get<Counter>(); }
    Object* room_ = nullptr;
};

TEST_F(Counters, LandingOnTheTargetFinishesAfterTheDelayThenSoundsAndOnlyLandingCounts) {
    Counter& c = counter("board");
    // The board's target is 3, so the third step lands on it and starts the delay to the finish.
    for (int i = 0; i < 3; ++i) c.IncriseCounter();
    EXPECT_THAT(said(), ElementsAre("up", "up", "up"));
    EXPECT_FALSE(c.enabled()) << "it switches itself off at the target";
    c.ResetCounter();  // does not stop the finish
    // The finish is due at tick 30: silent at tick 28, heard by tick 32.
    ticks(kHalfSecond - kMargin);
    EXPECT_THAT(said(), IsEmpty());
    ticks(2 * kMargin);
    EXPECT_THAT(said(), ElementsAre("finish"));
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT)) << "only one name sounds at the finish event";
    // The sound is due 90 ticks after the finish, at tick 120. These waits look at ticks 118 and
    // 122.
    ticks(kSecondAndHalf - 2 * kMargin);
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));
    ticks(2 * kMargin);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));

    // Passing the target never finishes; landing on it again does.
    registry().StopAllSoundsIgnore();
    // From 3 the value goes to 4, back to 3, to 2 and up to 3 again. The two "up" come from the
    // increments, as the decrements say nothing, and a single finish follows.
    c.counter = 3;
    c.IncriseCounter();
    c.DecriseCounter();
    c.DecriseCounter();
    c.IncriseCounter();
    ticks(kHalfSecond + kMargin);
    EXPECT_THAT(said(), ElementsAre("up", "up", "finish"));
}

TEST_F(Counters, NamesDecideTheSoundsSilentForBottlesTwiceForTheBackground) {
    counter("Flasa red").IncriseCounter();
    // Long enough for both the finish and a sound 1.5 s after it, so the silence is not just a
    // matter of looking too early.
    ticks(kSecondAndHalf + kHalfSecond);
    EXPECT_THAT(said(), ElementsAre("bottle"));
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));

    counter("Background (1)").IncriseCounter();
    ticks(1);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT)) << "at the finish event";
    // The fixture's clip lasts 1 s, so the first sound has ended by now and what plays is a second
    // start.
    ticks(kSecondAndHalf);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_LT(soundTime(SOUND_IDS::ACHIEVEMENT), 0.2F) << "and again from its start 1.5 s later";
}

TEST_F(Counters, TheBackgroundCounterSoundsOnlyOnceInTheLevelWithItsOwnSound) {
    engine().create("host").add<LevelController>();
    ticks(1);
    // In level 49 the sound at the finish event is left out and only the one 1.5 s later remains.
    LevelController::currentLevelID = 49;
    counter("Background (1)").IncriseCounter();
    ticks(kMargin);
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));
    ticks(kSecondAndHalf);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
}

TEST(SevenSegments, EachDigitHidesExactlyTheSegmentsItDoesNotShow) {
    // The segments each digit shows, by position: top, middle, bottom, upper left, upper right, lower left, lower
    // right.
    const std::vector<std::vector<int>> shown = {
        {0, 2, 3, 4, 5, 6}, {4, 6},    {0, 1, 2, 4, 5},       {0, 1, 2, 4, 6},   {1, 3, 4, 6}, {0, 1, 2, 3, 6},
        {0, 1, 2, 3, 5, 6}, {0, 4, 6}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 6}};
    for (int digit = 0; digit < 10; ++digit) {
        const auto& on = shown[static_cast<std::size_t>(digit)];
        for (std::size_t mask = 0; mask < 7; ++mask) {
            const bool visible = std::find(on.begin(), on.end(), static_cast<int>(mask)) != on.end();
            // A mask covers its segment, so it is active where the segment is not shown. Digit 1
            // shows 4 and 6, so masks 0, 1, 2, 3 and 5 are active.
            EXPECT_EQ(segmentMaskActive(digit, mask), !visible) << digit << " mask " << mask;
        }
        EXPECT_EQ(segmentMaskActive(digit, 7), digit == 1 || digit == 7) << "an eighth mask, digit " << digit;
    }
}

TEST_F(Counters, TheDisplayShowsItsDigitOnEnablingAndIgnoresWhatIsNotADigit) {
    Object& display = at(*room_, "display");
    // Lists the indices of the active masks, that is, the segments that are covered.
    const auto active = [&] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            if (display.child(static_cast<std::size_t>(i)).activeSelf()) out.push_back(i);
        }
        return out;
    };
    display.setActive(true);
    // Masks 0, 2 and 5 leave segments 1, 3, 4 and 6 visible, which is the digit 4.
    EXPECT_THAT(active(), ElementsAre(0, 2, 5));
    auto& digits = *display.get<DisplayNumber8Segments>();
    // Neither 12 nor -1 is a single digit, so both calls leave the 4 standing.
    digits.SetNumber(12);
    digits.SetNumber(-1);
    EXPECT_THAT(active(), ElementsAre(0, 2, 5));
    digits.SetNumber(8);
    EXPECT_THAT(active(), IsEmpty());
    digits.SetNumber(7);
    // Digit 7 shows 0, 4 and 6; the other four segments are covered, and the eighth mask joins
    // them as it does for 1.
    EXPECT_THAT(active(), ElementsAre(1, 2, 3, 5, 7));
}

}  // namespace
}  // namespace lk::testing
