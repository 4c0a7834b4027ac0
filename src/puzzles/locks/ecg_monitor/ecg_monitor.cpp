/*
 * Steps a tapped trace segment to its next drawing and judges the whole trace after each tap. The
 * shared state is goodOrder: whenStarted sets it to all false, Click rewrites the entry of the
 * tapped segment and then scans the row. One false entry rolls new random digits; otherwise solved
 * shows the code, changes the lamps and removes the colliders that take the taps. SetStepDone and
 * SetStepNotDone keep the hint plan in step with the segment just turned.
 */
#include "puzzles/locks/ecg_monitor/ecg_monitor.hpp"

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/time.hpp"
#include "kit/counters/counter.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "puzzles/locks/keypads/keypad_parts.hpp"

namespace lk {

LK_COMPONENT(EKG);

namespace {

constexpr int kDigits = 10;
constexpr int kHiddenDigit = 2;  ///< The first display never shows it by chance.
constexpr int kHiddenShownAs = 3;
constexpr int kSolvedSteps = 6;       ///< Steps 0 to 5 are marked once the trace is right.
constexpr int kBarSlotsEmptied = 4;   ///< The bar's first slots that the solved monitor empties.
constexpr int kFirstSegmentStep = 8;  ///< Marked by segment 0; stays marked once a hint marked it.
constexpr int kFirstSegmentStepToo = 10;
constexpr int kOtherSegmentSteps[] = {11, 12, 13};  ///< The steps of segments 1 to 3.
constexpr int kFirstSegmentListener = 7;  ///< The holder's close reaction that segment 0 turned right switches off.
constexpr int kSolvedCloseListener = 8;   ///< The holder's close reaction that the solved monitor switches off.

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// A step beyond the list, or no plan at all, reads as not done.
bool stepDone(int step) {
    const HintWithAssets* steps = plan();
    return steps != nullptr && static_cast<std::size_t>(step) < steps->stepsDone.size() && steps->stepsDone[step];
}

// Does nothing when the holder is unset or carries no close-up controller.
void switchOffClose(const Ref<Object>& holder, int index) {
    if (Object* opener = holder.get()) {
        if (auto* controller = opener->get<MiniGameContrloller>()) controller->DeactivateListenerOnClose(index);
    }
}

}  // namespace

namespace ecg {

// Only display 0 is treated specially: it shows 3 for two of the ten draws and 2 for none. The
// other displays may show their code digit by chance.
int randomDigit(Random& random, std::size_t display) {
    const int digit = random.range(0, kDigits);
    return display == 0 && digit == kHiddenDigit ? kHiddenShownAs : digit;
}

// With 4 drawings the children go 0, 1, 2, 3 and back to 0; with a single drawing the result is 0
// again.
int nextDrawing(int active, int count) { return active + 1 >= count ? 0 : active + 1; }

}  // namespace ecg

void EKG::describe(Schema<EKG>& schema) {
    using Self = EKG;
    schema.field("segments", &Self::segments)
        .field("kardiograms", &Self::kardiograms)
        .field("numbers", &Self::numbers)
        .field("order", &Self::order)
        .field("goodOrder", &Self::goodOrder)
        .field("greenLight", &Self::greenLight)
        .field("redLight", &Self::redLight)
        .field("nosac", &Self::nosac)
        .field("pointer", &Self::pointer)
        .field("once", &Self::once);
    schema.operation("Click", &Self::Click)
        .operation("SetStepDone", &Self::SetStepDone)
        .operation("SetStepNotDone", &Self::SetStepNotDone);
}

void EKG::whenStarted() {
    // An entry turns true only through a tap in Click. A segment that already shows its right
    // drawing at the start still counts as wrong until it is turned round to that drawing again.
    goodOrder.assign(segments.size(), false);
    rollDigits();
}

void EKG::rollDigits() {
    // Empty entries are skipped but keep their index, so the rule for the first display stays with
    // entry 0.
    for (std::size_t display = 0; display < numbers.size(); ++display) {
        if (DisplayNumber8Segments* shown = numbers[display].get())
            shown->SetNumber(ecg::randomDigit(engine().random(), display));
    }
}

void EKG::Click(Ref<Object> segment) {
    Object* tapped = segment.get();
    if (tapped != nullptr) {
        int active = -1;
        // The first active child is taken as the current drawing. If none is active nothing turns,
        // yet the scan of goodOrder below still runs.
        for (std::size_t i = 0; i < tapped->childCount(); ++i) {
            if (tapped->child(i).activeSelf()) {
                active = static_cast<int>(i);
                break;
            }
        }
        if (active >= 0) {
            const int shown = ecg::nextDrawing(active, static_cast<int>(tapped->childCount()));
            // Off before on: with a single drawing both lines reach the same child, and this order
            // leaves it visible.
            tapped->child(static_cast<std::size_t>(active)).setActive(false);
            tapped->child(static_cast<std::size_t>(shown)).setActive(true);
            for (std::size_t j = 0; j < segments.size(); ++j) {
                // A tapped object that is not in segments still changes its drawing, but no entry
                // is judged for it.
                if (segments[j].get() != tapped) continue;
                // Covers a row shorter than segments; growing it keeps the results so far and adds
                // the new entries as false.
                if (goodOrder.size() <= j) goodOrder.resize(segments.size(), false);
                // A segment without an entry in order can never be right. With order[j] at 2, a
                // tap from child 1 shows 2 and sets the entry; the next tap shows 3 and clears it
                // again.
                const bool right = j < order.size() && shown == order[j];
                goodOrder[j] = right;
                if (right) {
                    SetStepDone(static_cast<int>(j));
                    if (Object* hint = pointer.get()) hint->setActive(false);
                } else {
                    SetStepNotDone(static_cast<int>(j));
                }
                if (j < kardiograms.size()) {
                    if (FadeInSprite* trace = kardiograms[j].get()) trace->FadeInZeroAlpha(0.0F);
                }
                break;
            }
        }
    }
    // One wrong segment is enough to roll new digits, so every tap that leaves the trace wrong
    // changes the displays.
    for (const bool right : goodOrder) {
        if (!right) {
            rollDigits();
            keypad::playSound(SOUND_IDS::SPIN_SOUND);
            return;
        }
    }
    solved();
}

void EKG::solved() {
    keypad::playSound(SOUND_IDS::ACHIEVEMENT);
    // Replaces the random digits left by the last wrong tap with 2, 8, 5, 4. Both bounds are
    // tested, as the number of displays comes from content.
    for (std::size_t display = 0; display < numbers.size() && display < ecg::kCode.size(); ++display) {
        if (DisplayNumber8Segments* shown = numbers[display].get()) shown->SetNumber(ecg::kCode[display]);
    }
    if (Object* lamp = greenLight.get()) lamp->setActive(true);
    if (Object* lamp = redLight.get()) lamp->setActive(false);
    // This is the lock: with the colliders below child 0 gone, taps there can no longer roll
    // digits over the code.
    if (object().childCount() > 0) {
        for (BoxCollider* collider : object().child(0).getAllInChildren<BoxCollider>(true)) engine().destroy(collider);
    }
    // Comes after the digits and lamps have changed, so the close-up's fade is refreshed with the
    // solved picture in place.
    if (Object* closeUp = object().parent()) {
        if (auto* fade = closeUp->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
    if (HintWithAssets* steps = plan()) {
        for (int step = 0; step < kSolvedSteps; ++step) steps->SetStepDone(step);
    }
    if (AssetBar* bar = AssetBar::instance.get().get()) {
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(kBarSlotsEmptied) && slot < bar->assets.size();
             ++slot)
            bar->RemoveFromAssets(bar->assets[slot]);
    }
    switchOffClose(nosac, kSolvedCloseListener);
}

// Segment 0 marks two steps, 8 and 10, while segments 1, 2 and 3 mark 11, 12 and 13. Any other
// index is ignored.
void EKG::SetStepDone(int j) {
    HintWithAssets* steps = plan();
    if (j == 0) {
        // Nothing in these methods clears this flag, so one right turn during a hint holds step 8
        // for good.
        if (keypad::hintPlays()) once = true;
        if (steps != nullptr) steps->SetStepDone(kFirstSegmentStep);
        switchOffClose(nosac, kFirstSegmentListener);
        if (steps != nullptr) steps->SetStepDone(kFirstSegmentStepToo);
    } else if (j >= 1 && j <= 3) {
        if (steps != nullptr) steps->SetStepDone(kOtherSegmentSteps[j - 1]);
    }
}

void EKG::SetStepNotDone(int j) {
    HintWithAssets* steps = plan();
    if (steps == nullptr) return;
    if (j == 0) {
        // If segment 0 came right during a hint, a later wrong turn takes back step 10 and leaves
        // 8 marked; without a hint both are taken back.
        if (stepDone(kFirstSegmentStep) && !once) steps->SetStepNotDone(kFirstSegmentStep);
        if (stepDone(kFirstSegmentStepToo)) steps->SetStepNotDone(kFirstSegmentStepToo);
    } else if (j >= 1 && j <= 3) {
        const int step = kOtherSegmentSteps[j - 1];
        if (stepDone(step)) steps->SetStepNotDone(step);
    }
}

}  // namespace lk
