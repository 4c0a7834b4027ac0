#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Button;
template <typename T>
class Schema;

/// One slot button of the save and load screens. It shows either the empty-slot caption or what the snapshot in its
/// slot holds (device, time, level, coins, hints, skips), starts a cloud save into the slot or asks to confirm a load.
/// Its children are a contract with content: child 1 the empty caption, child 2 the device text, child 3 the time
/// text, and child 5 a group whose children 7 to 10 are the level, coin, hint and skip texts.
class SaveLoadSlot final : public Component {
public:
    static constexpr int kEmptyCaption = 1;  ///< Child indexes of the button.
    static constexpr int kDeviceText = 2;
    static constexpr int kTimeText = 3;
    static constexpr int kDetails = 5;
    static constexpr int kFirstDetail = 7;                ///< In the details group: level, then coins, hints and skips.
    static constexpr const char* kAutosave = "Autosave";  ///< A cloud auto-save's device name, never shown.

    Ref<Object> progressSyncDialog;       ///< Shown while a save is under way.
    Ref<Object> overwriteDialog;          ///< Asks whether a filled slot may be overwritten.
    Ref<Object> successfullySavedDialog;  ///< Says that the save went through.
    Ref<Object> loadConfirmDialog;        ///< Asks whether the slot's snapshot should replace the player's data.
    int id = 1;                           ///< The slot number, 1 to 10.
    bool empty = true;                    ///< The slot holds no snapshot.
    Ref<Button> closeBtn;                 ///< Closes the screen; held while a save is under way.
    Ref<Button> overwriteBtn;             ///< Yes, overwrite the filled slot.
    Ref<Button> overwriteBtnNO;           ///< No, keep it.
    Ref<Button> loadBtn;                  ///< Yes, load the slot's game.

    /// The slot whose save is under way; the host's answer arrives later.
    static inline ClassWide<Ref<SaveLoadSlot>> currentSaveSlot;
    /// A slot save waits for the host's success answer.
    static inline ClassWide<bool> waitForSuccessfulSave{false};

    static void describe(Schema<SaveLoadSlot>& schema);

    /// The empty-slot caption in the current language.
    static std::string empty_slot();

    /// Shows the empty caption exactly when `empty`, and the summary exactly when not.
    void SetEmpty(bool empty);
    /// Shows a summary. A device named "Autosave" leaves the device text as it was.
    void SetData(std::string uredjaj, std::string vreme, std::string level, std::string coin, std::string hintovi,
                 std::string skipovi);
    /// The save button: saves an empty slot to the cloud at once, and asks first for a filled one.
    void SaveOnSlot();
    /// The load button: asks to confirm the load of a filled slot; nothing for an empty one.
    void LoadSlot();
    /// The host reported a successful cloud save: shows the success dialog when this save waited for it, and frees
    /// the buttons in every case.
    void WaitForSuccessfulSave();
    /// The save did not happen (it failed, its selection was cancelled or the sign-in failed): frees the buttons and
    /// closes the progress dialog, so that the player is never left on a screen that cannot be closed.
    void SaveFailed();
    void SetWaitforSuccessfulSave(bool b);
    void SetButtonInteractable(bool b);
    std::string CheckAutosaveName();

    /// What the host bridge calls when a cloud save did not happen: ends the slot save under way, if any.
    static void saveDidNotHappen();

private:
    static void setLabel(Object& owner, const std::vector<std::size_t>& path, const std::string& text);
};

/// Holds the four rows of slot buttons (save and load, on the start screen's settings and in a level's settings) and
/// fills them from the per-slot summaries that the save manager writes. Other components read the child at index 3
/// of its object as an overlay that keeps their sounds silent while it shows.
class LoadingScreenHelper final : public Component {
public:
    static constexpr int kOverlayChild = 3;  ///< The child of its object that other components read as an overlay.

    static inline ClassWide<Ref<LoadingScreenHelper>> instance;
    /// The save row of the start screen's settings; position k holds slot k + 1. The other three rows are at least
    /// as long, since only this one's length is read.
    std::vector<Ref<SaveLoadSlot>> saveSlotsStartSettings;
    std::vector<Ref<SaveLoadSlot>> loadSlotsStartSettings;  ///< The load row of the start screen's settings.
    std::vector<Ref<SaveLoadSlot>> saveSlotsLevelSettings;  ///< The save row of a level's settings.
    std::vector<Ref<SaveLoadSlot>> loadSlotsLevelSettings;  ///< The load row of a level's settings.

    static void describe(Schema<LoadingScreenHelper>& schema);

    /// Fills every row: a slot with a stored summary shows it, every other slot shows the empty caption.
    void SetujSlotoveZaSaveLoad();

protected:
    void whenCreated() override;
    void whenStarted() override;
};

}  // namespace lk
