/*
 * Sizes the line through an old price, hides an object and shows it again, and describes several
 * components that do little or nothing of their own. For the line, SetRedLineScaleY measures the
 * price label and the shared word, and strikeScale turns the two lengths into a scale.
 */
#include "foundation/widgets/small_components.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/texts/localization.hpp"
#include "level/camera/touch_controller.hpp"

namespace lk {
namespace {

constexpr float kStrikePerCharacter = 0.09F;
constexpr float kStrikeOffset = -0.33F;

}  // namespace

LK_COMPONENT(StrikedText);
LK_COMPONENT(LastOpenedHelper);
LK_COMPONENT(StartScreen);
LK_COMPONENT(StartScreenZoom);
LK_COMPONENT(UnderlineText);
LK_COMPONENT(SubText);
LK_COMPONENT(SizeByResolution);

// Both lengths become floats before the subtraction, since unsigned values would wrap around when
// the word is the longer one. A text of 9 with a word of 4 leaves 5 characters: 5 * 0.09 - 0.33 =
// 0.12. The scale is above zero from 4 characters on.
glm::vec3 strikeScale(std::size_t priceLength, std::size_t wordLength) {
    const float characters = static_cast<float>(priceLength) - static_cast<float>(wordLength);
    return {characters * kStrikePerCharacter + kStrikeOffset, 1.0F, 1.0F};
}

void StrikedText::describe(Schema<StrikedText>& schema) {
    schema.field("target", &StrikedText::target);
    schema.operation("SetRedLineScaleY", &StrikedText::SetRedLineScaleY);
}

void StrikedText::SetRedLineScaleY() {
    // Characters count as the price's text counts them, in UTF-16 code units.
    const std::size_t word = utf16Length(LanguageControllerNew::sharedText("SpecialOfferDialogHelper.only"));
    // Runs every frame and reads the label through `target`, which therefore has to be set. The
    // label's text is counted whole, and the word's length is taken off in strikeScale.
    transform().setLocalScale(strikeScale(utf16Length(target->text), word));
}

void LastOpenedHelper::describe(Schema<LastOpenedHelper>& schema) {
    schema.field("lastOpened", &LastOpenedHelper::lastOpened);
    schema.operation("SetForLater", &LastOpenedHelper::SetForLater)
        .operation("OpenLastObj", &LastOpenedHelper::OpenLastObj);
}

// Remembers a single object: a second call replaces the first, which OpenLastObj can then no
// longer bring back. An empty reference clears the memory and hides nothing.
void LastOpenedHelper::SetForLater(Ref<Object> lastObj) {
    lastOpened = lastObj;
    if (lastOpened) lastOpened->setActive(false);
}

// The reference is kept after showing, so a further call activates the same object again.
void LastOpenedHelper::OpenLastObj() {
    if (lastOpened) lastOpened->setActive(true);
}

void StartScreen::describe(Schema<StartScreen>& schema) { schema.field("numOfPoints", &StartScreen::numOfPoints); }

void StartScreenZoom::describe(Schema<StartScreenZoom>& /*schema*/) {}

void StartScreenZoom::everyFrame() {
    // It writes back what it reads: the switch belongs to the room camera and the dialogs.
    const bool zoom = TouchController::zoomEnabled;
    TouchController::zoomEnabled = zoom;
}

void UnderlineText::describe(Schema<UnderlineText>& schema) {
    schema.operation("SetUnderlineForRestorePurchase", &UnderlineText::SetUnderlineForRestorePurchase);
}

void SubText::describe(Schema<SubText>& /*schema*/) {}

void SizeByResolution::describe(Schema<SizeByResolution>& /*schema*/) {}

}  // namespace lk
