/*
 * Fills the text of the credits and rating screens and opens the links to other games. The link
 * buttons ask the host for an address by setting name and pass the answer to the bridge. The text
 * components apply their Android value each time they are enabled, so the text is right before the
 * player sees it.
 */
#include "shop/social/credits.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"

namespace lk {

LK_COMPONENT(AppsController);
LK_COMPONENT(CreditController);
LK_COMPONENT(RateDialog);
LK_COMPONENT(PrivacyPolicyController);

// ---- AppsController

void AppsController::describe(Schema<AppsController>& schema) {
    using Self = AppsController;
    schema.operation("OpenFirstGame", &Self::OpenFirstGame)
        .operation("OpenSecondGame", &Self::OpenSecondGame)
        .operation("OpenThirdGame", &Self::OpenThirdGame);
}

// The number is part of the setting's name, so n = 2 asks for "ReturnOtherGameLink_2".
std::string AppsController::addressSetting(int n) { return "ReturnOtherGameLink_" + std::to_string(n); }

void AppsController::open(int n) {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr) return;
    // When the host has no answer, the bridge is still called, with an empty address.
    bridge->OtherGames(HostCalls::askText(addressSetting(n)).value_or(std::string()));
}

void AppsController::OpenFirstGame() { open(1); }
void AppsController::OpenSecondGame() { open(2); }
void AppsController::OpenThirdGame() { open(3); }

// ---- CreditController

void CreditController::describe(Schema<CreditController>& schema) {
    using Self = CreditController;
    schema.field("textToChange", &Self::textToChange)
        .field("androidPart", &Self::androidPart)
        .field("iOSPart", &Self::iOSPart);
    schema.operation("SetText", &Self::SetText);
}

void CreditController::whenEnabled() { SetText(); }

void CreditController::SetText() {
    if (Label* text = textToChange.get()) text->setText(androidPart);
}

// ---- RateDialog

void RateDialog::describe(Schema<RateDialog>& schema) {
    using Self = RateDialog;
    schema.field("lt", &Self::lt).field("androidTag", &Self::androidTag).field("iOSTag", &Self::iOSTag);
    schema.operation("SetText", &Self::SetText);
}

void RateDialog::SetText() {
    if (LocalizedText* text = lt.get()) text->xmlTag = androidTag;
}

void RateDialog::whenEnabled() {
    // The tag is set before the text is enabled, so the text never starts with an old tag.
    SetText();
    if (LocalizedText* text = lt.get()) text->setEnabled(true);
}

// Switching the text off here lets the next whenEnabled turn it on afresh, after the tag is set.
void RateDialog::whenDisabled() {
    if (LocalizedText* text = lt.get()) text->setEnabled(false);
}

// ---- PrivacyPolicyController

void PrivacyPolicyController::describe(Schema<PrivacyPolicyController>& schema) {
    using Self = PrivacyPolicyController;
    schema.operation("SetText", &Self::SetText);
}

}  // namespace lk
