/*
 * A tap on one of nine numbered buttons moves its colour one place on and shifts its number
 * between three running sums, which light three chips when they hit their targets. The sprite's
 * colour is the only record of a button's state, so Click() reads it, updates the sums from the
 * old colour and only then paints the new one. Once all three chips are lit, solved() hands over
 * to the second plate, removes the colliders and leaves it to Delay() to close the plate.
 */
#include "puzzles/locks/colour_board/colour_board.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/locks/keypads/keypad_parts.hpp"

namespace lk {

LK_COMPONENT(Ploca);

namespace {

constexpr float kClosesAfter = 1.6F;  ///< Seconds from the solving tap to the close-up going back.
constexpr int kFirstPlanStep = 4;     ///< Steps 4 to 12 are the nine buttons of the hint.
constexpr int kLastPlanStep = 12;
constexpr int kSolvedCloseListener = 6;  ///< The plate's close reaction that the solved board no longer needs.
/// The screwdriver's uses: those that belong to the first plate go off, those of the second plate come on.
constexpr int kFirstPlateUses[] = {0, 1, 5, 7};
// Index 9 is in neither list, so solving the board does not touch it.
constexpr int kSecondPlateUses[] = {2, 3, 4, 6, 8, 10};

}  // namespace

namespace colour_board {

// White leaves the switch by its break and reaches the return below, which closes the circle: four
// taps bring a button back to the colour it had.
Shade next(Shade shade) {
    switch (shade) {
        case Shade::Green:
            return Shade::Red;
        case Shade::Red:
            return Shade::Blue;
        case Shade::Blue:
            return Shade::White;
        case Shade::White:
            break;
    }
    return Shade::Green;
}

// `from` has to be the colour before the tap. White puts the number in, green and red pass it on,
// and blue takes it out. For the button worth 23, four taps from white give green 23, then red 23,
// then blue 23, then nothing.
void tap(Sums& sums, Shade from, int v) {
    switch (from) {
        case Shade::Green:
            sums.green -= v;
            sums.red += v;
            break;
        case Shade::Red:
            sums.red -= v;
            sums.blue += v;
            break;
        case Shade::Blue:
            sums.blue -= v;
            break;
        case Shade::White:
            sums.green += v;
            break;
    }
}

// The comparisons are exact, so a sum that overshoots leaves its chip dark: 48, 27 and 36 give 2.
int litChips(const Sums& sums) {
    return static_cast<int>(sums.green == kGreenSum) + static_cast<int>(sums.red == kRedSum) +
           static_cast<int>(sums.blue == kBlueSum);
}

}  // namespace colour_board

void Ploca::describe(Schema<Ploca>& schema) {
    using Self = Ploca;
    schema.field("numbers", &Self::numbers)
        .field("green", &Self::green)
        .field("red", &Self::red)
        .field("blue", &Self::blue)
        .field("chipOne", &Self::chipOne)
        .field("chipTwo", &Self::chipTwo)
        .field("chipThree", &Self::chipThree)
        .field("ploca", &Self::ploca)
        .field("srafciger", &Self::srafciger)
        .field("plocaTwo", &Self::plocaTwo)
        .field("error", &Self::error)
        .field("fan", &Self::fan)
        .field("pointer", &Self::pointer)
        .field("valueOne", &Self::valueOne)
        .field("valueTwo", &Self::valueTwo)
        .field("valueThree", &Self::valueThree)
        .field("count", &Self::count);
    // solved() passes the name "Delay" to invoke(), so the two strings have to stay the same.
    schema.operation("Click", &Self::Click).operation("Reset", &Self::Reset).operation("Delay", &Self::Delay);
}

// A colour that equals none of the three fields exactly counts as white, and so does a button
// without a sprite; the next tap then adds its number to the green sum.
colour_board::Shade Ploca::shadeOf(const Object& button) const {
    const auto* face = button.get<Sprite>();
    if (face == nullptr) return colour_board::Shade::White;
    if (face->color == green) return colour_board::Shade::Green;
    if (face->color == red) return colour_board::Shade::Red;
    if (face->color == blue) return colour_board::Shade::Blue;
    return colour_board::Shade::White;
}

void Ploca::paint(Object& button, colour_board::Shade shade) const {
    auto* face = button.get<Sprite>();
    if (face == nullptr) return;
    switch (shade) {
        case colour_board::Shade::Green:
            face->color = green;
            break;
        case colour_board::Shade::Red:
            face->color = red;
            break;
        case colour_board::Shade::Blue:
            face->color = blue;
            break;
        case colour_board::Shade::White:
            face->color = Color::white();
            break;
    }
}

void Ploca::Click(int i) {
    // The index is used for both `numbers` and the fixed table of values, so it has to fit both.
    if (i < 0 || i >= colour_board::kButtons || static_cast<std::size_t>(i) >= numbers.size()) return;
    Object* button = numbers[static_cast<std::size_t>(i)].get();
    if (button == nullptr) return;
    const auto at = static_cast<std::size_t>(i);
    const colour_board::Shade from = shadeOf(*button);
    const colour_board::Shade to = colour_board::next(from);
    colour_board::Sums sums{valueOne, valueTwo, valueThree};
    colour_board::tap(sums, from, colour_board::kValues[at]);
    valueOne = sums.green;
    valueTwo = sums.red;
    valueThree = sums.blue;
    paint(*button, to);

    // The plan moves on only when the tap lands on the hinted colour. Button 2 is hinted red, so
    // from white the first tap, to green, does not count and the second does.
    if (to == colour_board::kHinted[at] && keypad::hintPlays()) {
        if (HintWithAssets* steps = HintWithAssets::instance.get().get()) steps->SetNextStepDone();
        if (Object* hint = pointer.get()) hint->setActive(false);
    }

    // Counted afresh on each tap, because moving a number on can also darken a chip that was lit.
    count = 0;
    const std::pair<const Ref<Object>*, bool> chips[] = {{&chipOne, valueOne == colour_board::kGreenSum},
                                                         {&chipTwo, valueTwo == colour_board::kRedSum},
                                                         {&chipThree, valueThree == colour_board::kBlueSum}};
    for (const auto& [chip, lit] : chips) {
        if (Object* shown = chip->get()) shown->setActive(lit);
        if (lit) ++count;
    }
    // Comes after the chips are switched, so the fade is refreshed with the chips as this tap
    // leaves them.
    if (Object* closeUp = object().parent()) {
        if (auto* fade = closeUp->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
    if (count != 3) {
        keypad::playSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
        return;
    }
    solved();
}

// Runs from Click() when the third chip lights, with all the sums already stored.
void Ploca::solved() {
    keypad::playSound(SOUND_IDS::ACHIEVEMENT);
    HintWithAssets* steps = HintWithAssets::instance.get().get();
    // With `playHint` off, the nine button steps are marked in one go, whatever order the buttons
    // were tapped in.
    if (steps != nullptr && !steps->playHint) {
        for (int step = kFirstPlanStep; step <= kLastPlanStep; ++step) steps->SetStepDone(step);
    }
    if (Animator* running = fan.get()) running->setEnabled(true);
    auto* screwdriver = srafciger ? srafciger->get<AssetItemMouseController>() : nullptr;
    if (screwdriver != nullptr) screwdriver->destination = plocaTwo;
    if (Object* second = plocaTwo.get()) second->setActive(true);
    if (Object* shown = error.get()) shown->setActive(false);
    // The listener is switched off now because Delay() later calls Close() on this same
    // controller.
    if (Object* opener = ploca.get()) {
        if (auto* controller = opener->get<MiniGameContrloller>())
            controller->DeactivateListenerOnClose(kSolvedCloseListener);
    }
    if (screwdriver != nullptr) {
        for (const int use : kFirstPlateUses) screwdriver->onDestinationRelesed.setEnabled(use, false);
        for (const int use : kSecondPlateUses) screwdriver->onDestinationRelesed.setEnabled(use, true);
    }
    // Without their box colliders the buttons and the opener can't be hit through them again, so
    // the solved colouring stays while the delay runs.
    for (const Ref<Object>& each : numbers) {
        if (Object* button = each.get()) {
            if (auto* collider = button->get<BoxCollider>()) engine().destroy(collider);
        }
    }
    if (Object* opener = ploca.get()) {
        if (auto* collider = opener->get<BoxCollider>()) engine().destroy(collider);
    }
    invoke("Delay", kClosesAfter);
}

// Looks the opener up again instead of holding a pointer across the wait; without an opener or
// controller nothing closes.
void Ploca::Delay() {
    if (Object* opener = ploca.get()) {
        if (auto* controller = opener->get<MiniGameContrloller>()) controller->Close();
    }
}

// Sums and colours have to be cleared together, since later taps only add and subtract from the
// old sums. What solved() destroyed or switched is not restored.
void Ploca::Reset() {
    valueOne = 0;
    valueTwo = 0;
    valueThree = 0;
    count = 0;
    for (const Ref<Object>* chip : {&chipOne, &chipTwo, &chipThree}) {
        if (Object* shown = chip->get()) shown->setActive(false);
    }
    for (const Ref<Object>& each : numbers) {
        if (Object* button = each.get()) paint(*button, colour_board::Shade::White);
    }
}

}  // namespace lk
