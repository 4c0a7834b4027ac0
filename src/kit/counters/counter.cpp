/*
 * Counting and digit display live here side by side and share no state. `IncriseCounter` drives
 * the first: it announces the step, compares the count with the target and, on a match, hands over
 * to the `finish` routine, which spaces the event and the sounds in time. The second turns a digit
 * into mask states through one table, read by `segmentMaskActive` and applied by `SetNumber`.
 */
#include "kit/counters/counter.hpp"

#include <array>
#include <string_view>

#include "kit/common/kit_links.hpp"

namespace lk {

LK_COMPONENT(Counter);
LK_COMPONENT(DisplayNumber8Segments);

namespace {

constexpr float kSecondSoundDelay = 1.5F;  ///< Seconds between the finish event and the success sound.
/// The counter of this name sounds at its finish event too, except in the level that has its own sound there.
constexpr std::string_view kTwiceSoundingName = "Background (1)";
constexpr int kLevelWithoutFirstSound = 49;
/// Counters whose names hold one of these finish silently.
constexpr std::array<std::string_view, 2> kSilentNameParts = {"Flasa", "TrajneAnimacije"};

/// The masks active for each digit; digits 1 and 7 list the masks they leave inactive instead.
struct DigitMasks {
    std::vector<std::size_t> listed;
    bool allBut = false;
};

const std::array<DigitMasks, 10>& digitMasks() {
    // The position in the table is the digit itself, so the order of the rows must not change.
    static const std::array<DigitMasks, 10> table{{
        {{1}, false},
        {{4, 6}, true},
        {{3, 6}, false},
        {{3, 5}, false},
        {{0, 2, 5}, false},
        {{4, 5}, false},
        {{4}, false},
        {{0, 4, 6}, true},
        {{}, false},
        {{5}, false},
    }};
    return table;
}

}  // namespace

void Counter::describe(Schema<Counter>& schema) {
    schema.field("counter", &Counter::counter)
        .field("finishCounter", &Counter::finishCounter)
        .field("onFinishCounter", &Counter::onFinishCounter)
        .field("onIncriseCounter", &Counter::onIncriseCounter)
        .field("onFinishDelay", &Counter::onFinishDelay);
    schema.operation("IncriseCounter", &Counter::IncriseCounter)
        .operation("DecriseCounter", &Counter::DecriseCounter)
        .operation("ResetCounter", &Counter::ResetCounter);
}

void Counter::whenStarted() {
    // A count stored with the content is discarded; counting begins at 0.
    counter = 0;
    setEnabled(true);
}

void Counter::IncriseCounter() {
    ++counter;
    onIncriseCounter.fire();
    // The comparison comes after the listeners have run, so a listener that resets or lowers the
    // count decides whether this step still finishes.
    if (counter != finishCounter) return;
    setEnabled(false);
    start(finish());
}

void Counter::DecriseCounter() { --counter; }

void Counter::ResetCounter() { counter = 0; }

Routine Counter::finish() {
    // With `onFinishDelay` at 2, the event fires 2 s after the landing and the closing sound
    // follows at 3.5 s.
    co_await seconds(onFinishDelay);
    onFinishCounter.fire();
    const std::string& name = object().name();
    if (name == kTwiceSoundingName && kit::currentLevelID() != kLevelWithoutFirstSound)
        kit::playSound(SOUND_IDS::ACHIEVEMENT);
    co_await seconds(kSecondSoundDelay);
    for (const std::string_view part : kSilentNameParts) {
        // Any name containing the part matches, so numbered copies of such an object stay silent
        // too.
        if (name.find(part) != std::string::npos) co_return;
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
}

bool segmentMaskActive(int digit, std::size_t index) {
    if (digit < 0 || digit > 9) return false;
    const DigitMasks& masks = digitMasks()[static_cast<std::size_t>(digit)];
    bool listed = false;
    for (const std::size_t i : masks.listed) listed = listed || i == index;
    // Digit 4 lists 0, 2 and 5, so exactly those masks are active; digit 1 lists 4 and 6 with
    // `allBut`, so mask 0 is active and mask 4 is not. Digit 8 lists none and shows every segment.
    return masks.allBut ? !listed : listed;
}

void DisplayNumber8Segments::describe(Schema<DisplayNumber8Segments>& schema) {
    using Self = DisplayNumber8Segments;
    schema.field("Informatika", &Self::Informatika)
        .field("numberToSet", &Self::numberToSet)
        .field("masks", &Self::masks);
    schema.operation("SetNumber", &Self::SetNumber);
}

void DisplayNumber8Segments::whenEnabled() {
    if (Informatika) SetNumber(numberToSet);
}

void DisplayNumber8Segments::SetNumber(int num) {
    // Without this return a value such as 12 would switch every mask off and read as an 8.
    if (num < 0 || num > 9) return;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        // An empty slot is skipped but keeps its index, so the masks after it still cover their
        // own segments.
        if (Object* mask = masks[i].get()) mask->setActive(segmentMaskActive(num, i));
    }
}

}  // namespace lk
