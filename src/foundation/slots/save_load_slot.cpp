/*
 * Runs the slot buttons of the save and load screens and fills their rows from stored summaries. A
 * click records the slot number for the bridge, then either requests a save or puts a question in
 * place of the progress dialog. The outcome arrives later through WaitForSuccessfulSave,
 * SaveFailed or saveDidNotHappen. The wait flag and the current slot are class-wide, so all slot
 * objects share one pending save. LoadingScreenHelper reads PlayerPrefs and pushes the texts into
 * the slots.
 */
#include "foundation/slots/save_load_slot.hpp"

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"

namespace lk {
namespace {

constexpr std::string_view kTopic = "slots";

// An unset dialog reference is skipped, so a slot wired with just some of the dialogs still runs
// its whole sequence.
void show(const Ref<Object>& dialog, bool shown) {
    if (dialog) dialog->setActive(shown);
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

LK_COMPONENT(SaveLoadSlot);
LK_COMPONENT(LoadingScreenHelper);

void SaveLoadSlot::describe(Schema<SaveLoadSlot>& schema) {
    using Self = SaveLoadSlot;
    schema.field("progressSyncDialog", &Self::progressSyncDialog)
        .field("overwriteDialog", &Self::overwriteDialog)
        .field("successfullySavedDialog", &Self::successfullySavedDialog)
        .field("loadConfirmDialog", &Self::loadConfirmDialog)
        .field("id", &Self::id)
        .field("empty", &Self::empty)
        .field("closeBtn", &Self::closeBtn)
        .field("overwriteBtn", &Self::overwriteBtn)
        .field("overwriteBtnNO", &Self::overwriteBtnNO)
        .field("loadBtn", &Self::loadBtn);
    schema.operation("SetEmpty", &Self::SetEmpty)
        .operation("SetData", &Self::SetData)
        .operation("SaveOnSlot", &Self::SaveOnSlot)
        .operation("LoadSlot", &Self::LoadSlot)
        .operation("WaitForSuccessfulSave", &Self::WaitForSuccessfulSave)
        .operation("SaveFailed", &Self::SaveFailed)
        .operation("SetWaitforSuccessfulSave", &Self::SetWaitforSuccessfulSave)
        .operation("SetButtonInteractable", &Self::SetButtonInteractable)
        .operation("CheckAutosaveName", &Self::CheckAutosaveName);
}

std::string SaveLoadSlot::empty_slot() { return LanguageControllerNew::sharedText("SaveLoadSlot.empty_slot"); }

void SaveLoadSlot::setLabel(Object& owner, const std::vector<std::size_t>& path, const std::string& text) {
    Object* at = &owner;
    // Goes one level down per index: {5, 8} ends at child 8 of child 5. The indexes are not
    // checked here, so the path has to exist in content; a missing label at its end merely logs a
    // warning.
    for (const std::size_t index : path) at = &at->child(index);
    if (Label* label = at->get<Label>()) {
        label->setText(text);
    } else {
        logWarning(kTopic, "{} has no text to show \"{}\"", at->path(), text);
    }
}

void SaveLoadSlot::SetEmpty(bool empty_) {
    // The flag is more than display state: SaveOnSlot and LoadSlot branch on it.
    empty = empty_;
    Object& self = object();
    self.child(kEmptyCaption).setActive(empty);
    // These three are the exact opposite of the caption: SetEmpty(true) shows child 1 and hides 2,
    // 3 and 5.
    for (const int shown : {kDeviceText, kTimeText, kDetails}) self.child(shown).setActive(!empty);
    setLabel(self, {kEmptyCaption}, empty_slot());
}

void SaveLoadSlot::SetData(std::string uredjaj, std::string vreme, std::string level, std::string coin,
                           std::string hintovi, std::string skipovi) {
    SetEmpty(false);
    Object& self = object();
    // An auto-save carries no device of its own, so the slot goes on naming the device it last showed.
    if (uredjaj != kAutosave) setLabel(self, {kDeviceText}, uredjaj);
    setLabel(self, {kTimeText}, vreme);
    const std::string* details[] = {&level, &coin, &hintovi, &skipovi};
    // The array order has to match the children of the details group: i = 1 is the coin text and
    // goes to child 7 + 1 = 8.
    for (std::size_t i = 0; i < std::size(details); ++i) setLabel(self, {kDetails, kFirstDetail + i}, *details[i]);
}

void SaveLoadSlot::SaveOnSlot() {
    // Recorded before any request, because saveDidNotHappen finds the slot to release through it.
    currentSaveSlot = Ref<SaveLoadSlot>(this);
    CommunicationController::slotID = id;
    if (empty) {
        // Held until WaitForSuccessfulSave or SaveFailed enables the buttons again.
        setInteractable(closeBtn, false);
        // Set before the bridge is called, so that an answer arriving during the call already
        // finds it.
        waitForSuccessfulSave = true;
        if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
            bridge->SaveOnGPService();
        }
    } else {
        // A filled slot sends no request here and leaves the wait flag alone; its number is
        // already recorded for what follows the question.
        show(overwriteDialog, true);
        show(progressSyncDialog, false);
    }
}

void SaveLoadSlot::LoadSlot() {
    // Leaves before slotID is written, so a click on an empty slot keeps the number chosen
    // earlier.
    if (empty) return;
    CommunicationController::slotID = id;
    show(loadConfirmDialog, true);
    show(progressSyncDialog, false);
}

void SaveLoadSlot::WaitForSuccessfulSave() {
    if (waitForSuccessfulSave) {
        // Cleared at the first success, so a second report without a new save does not open the
        // dialog again.
        waitForSuccessfulSave = false;
        show(successfullySavedDialog, true);
        show(progressSyncDialog, false);
        show(overwriteDialog, false);
    }
    SetButtonInteractable(true);
}

void SaveLoadSlot::SaveFailed() {
    waitForSuccessfulSave = false;
    show(progressSyncDialog, false);
    SetButtonInteractable(true);
}

void SaveLoadSlot::saveDidNotHappen() {
    // No save waits any longer, whether or not a slot is known to have asked for it.
    waitForSuccessfulSave = false;
    // The reference is not cleared when a save ends, so this may reach a slot that is already
    // done; for it, SaveFailed just hides the progress dialog and enables the buttons again.
    if (SaveLoadSlot* slot = currentSaveSlot.get().get()) slot->SaveFailed();
}

void SaveLoadSlot::SetWaitforSuccessfulSave(bool b) { waitForSuccessfulSave = b; }

void SaveLoadSlot::SetButtonInteractable(bool b) {
    for (const Ref<Button>* button : {&closeBtn, &overwriteBtn, &overwriteBtnNO, &loadBtn}) setInteractable(*button, b);
}

// Returns the empty-slot caption without comparing any name; the auto-save test is in SetData.
std::string SaveLoadSlot::CheckAutosaveName() { return empty_slot(); }

// ---- the rows

void LoadingScreenHelper::describe(Schema<LoadingScreenHelper>& schema) {
    using Self = LoadingScreenHelper;
    schema.field("saveSlotsStartSettings", &Self::saveSlotsStartSettings)
        .field("loadSlotsStartSettings", &Self::loadSlotsStartSettings)
        .field("saveSlotsLevelSettings", &Self::saveSlotsLevelSettings)
        .field("loadSlotsLevelSettings", &Self::loadSlotsLevelSettings);
    schema.operation("SetujSlotoveZaSaveLoad", &Self::SetujSlotoveZaSaveLoad);
}

void LoadingScreenHelper::whenCreated() { instance = Ref<LoadingScreenHelper>(this); }

void LoadingScreenHelper::whenStarted() {
    // The summaries stored by an earlier run show from the start, once the language has given the empty caption.
    SetujSlotoveZaSaveLoad();
}

void LoadingScreenHelper::SetujSlotoveZaSaveLoad() {
    const std::vector<Ref<SaveLoadSlot>>* rows[] = {&saveSlotsStartSettings, &loadSlotsStartSettings,
                                                    &saveSlotsLevelSettings, &loadSlotsLevelSettings};
    // Keys count from 1 while positions count from 0: position 0 reads "TrenutniLevelZaLoadSave1".
    // Slots beyond the length of this first row are not touched in the other rows.
    for (std::size_t position = 0; position < saveSlotsStartSettings.size(); ++position) {
        const std::string n = std::to_string(position + 1);
        // The level key alone decides whether a slot counts as filled; the other five values are
        // read without a check of their own.
        const bool filled = PlayerPrefs::HasKey("TrenutniLevelZaLoadSave" + n);
        for (const auto* row : rows) {
            if (position >= row->size()) continue;
            SaveLoadSlot* slot = (*row)[position].get();
            if (slot == nullptr) continue;
            if (filled) {
                slot->SetData(PlayerPrefs::GetString("imeUredjaja" + n), PlayerPrefs::GetString("VremeCuvanja" + n),
                              PlayerPrefs::GetString("TrenutniLevelZaLoadSave" + n),
                              PlayerPrefs::GetString("brojKoinaZaLoadSave" + n),
                              PlayerPrefs::GetString("brojHintovaZaLoadSave" + n),
                              PlayerPrefs::GetString("brojSkipovaZaLoadSave" + n));
            } else {
                slot->SetEmpty(true);
            }
        }
    }
}

}  // namespace lk
