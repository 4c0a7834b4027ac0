/*
 * Checks the save and load slots on four rows that stand for the start and level screens.
 * Summaries are written to an in-memory store under numbered keys, the scene fills the slots from
 * them, and the tests then call the slots directly. A save is tracked in static state shared by
 * all slots: the current slot, the slot number and a flag that says an answer is awaited. That
 * flag decides whether a success answer shows the saved dialog or merely frees the buttons.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/communication_controller.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

/// Four rows of five slot buttons, filled from whatever summaries the store holds when the scene starts.
class Slots : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineSetup setup;
        setup.scenes = {"slots"};
        makeEngine(std::move(setup));
        // The store lives in memory, so nothing carries over from one test to the next. It has to
        // be in place before the language is written and before a scene reads summaries.
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        PlayerPrefs::SetString("language", "english");
    }
    void load() {
        engine().loadScene(0);
        ticks(2);
    }
    // Writes the six values that make up one slot's summary, each key ending in the slot number.
    // The level is 10 + n, so slot 2 shows 12 and slot 5 shows 15, and a slot filled from
    // another's keys is noticed.
    static void summary(int n, const std::string& device) {
        const std::string s = std::to_string(n);
        PlayerPrefs::SetString("imeUredjaja" + s, device);
        PlayerPrefs::SetString("VremeCuvanja" + s, "03.14.2026 - 09:26:53");
        PlayerPrefs::SetString("TrenutniLevelZaLoadSave" + s, std::to_string(10 + n));
        PlayerPrefs::SetString("brojKoinaZaLoadSave" + s, "1500");
        PlayerPrefs::SetString("brojHintovaZaLoadSave" + s, "4");
        PlayerPrefs::SetString("brojSkipovaZaLoadSave" + s, "2");
    }
    Object& row(const char* name) { return *engine().find("screens")->findChild(name); }
    // The slot number counts from 1, as in the object names and the stored keys.
    SaveLoadSlot& slot(const char* rowName, int n) {
        return *row(rowName).findPath("slots/slot" + std::to_string(n))->get<SaveLoadSlot>();
    }
    // Follows child indexes down from the slot, since its parts are known by position: {kDetails,
    // 7} is the eighth child of the details object.
    static std::string text(SaveLoadSlot& s, std::vector<std::size_t> path) {
        Object* at = &s.object();
        for (std::size_t i : path) at = &at->child(i);
        return at->get<Label>()->text;
    }
    bool shown(const char* rowName, const char* child) { return row(rowName).findChild(child)->activeSelf(); }
    bool interactable(const char* rowName, const char* path) {
        return row(rowName).findPath(path)->get<Button>()->interactable;
    }
};

TEST_F(Slots, EveryRowShowsTheStoredSummariesAndTheEmptyCaptionElsewhere) {
    summary(2, "Pixel 7");
    summary(5, "Tablet");
    load();
    for (const char* r : {"startSave", "startLoad", "levelSave", "levelLoad"}) {
        for (int n = 1; n <= 5; ++n) {
            SaveLoadSlot& s = slot(r, n);
            // A filled and an empty slot differ in all their parts: the caption shows on one, and
            // device, time and details on the other.
            const bool filled = n == 2 || n == 5;
            EXPECT_EQ(s.empty, !filled) << r << " " << n;
            EXPECT_EQ(s.object().child(SaveLoadSlot::kEmptyCaption).activeSelf(), !filled);
            for (const int part : {SaveLoadSlot::kDeviceText, SaveLoadSlot::kTimeText, SaveLoadSlot::kDetails}) {
                EXPECT_EQ(s.object().child(part).activeSelf(), filled) << r << " " << n << " child " << part;
            }
            // The caption is set on filled slots too, where it is merely hidden.
            EXPECT_EQ(text(s, {SaveLoadSlot::kEmptyCaption}), "Empty slot");
        }
        EXPECT_EQ(text(slot(r, 2), {SaveLoadSlot::kDeviceText}), "Pixel 7");
        EXPECT_EQ(text(slot(r, 5), {SaveLoadSlot::kDeviceText}), "Tablet");
        EXPECT_EQ(text(slot(r, 2), {SaveLoadSlot::kTimeText}), "03.14.2026 - 09:26:53");
        std::vector<std::string> details;
        // Children 7 to 10 of the details hold level, coins, hints and skips, in that order.
        for (std::size_t i = 7; i <= 10; ++i) details.push_back(text(slot(r, 5), {SaveLoadSlot::kDetails, i}));
        EXPECT_THAT(details, ::testing::ElementsAre("15", "1500", "4", "2"));
    }
}

TEST_F(Slots, AnAutosaveKeepsTheDeviceTheSlotShowedBefore) {
    summary(1, "Pixel 7");
    load();
    // Rewrites all of slot 1's values, the level going back to 11, before the next line sets it to
    // 40. The new level shows that the refresh did read the store, so the old device name was kept
    // by rule.
    summary(1, "Autosave");
    PlayerPrefs::SetString("TrenutniLevelZaLoadSave1", "40");
    LoadingScreenHelper::instance->SetujSlotoveZaSaveLoad();
    EXPECT_EQ(text(slot("startSave", 1), {SaveLoadSlot::kDeviceText}), "Pixel 7");
    EXPECT_EQ(text(slot("startSave", 1), {SaveLoadSlot::kDetails, 7}), "40");
}

TEST_F(Slots, SavingIntoAnEmptySlotHoldsTheCloseButtonUntilTheHostAnswers) {
    load();
    SaveLoadSlot& s = slot("startSave", 3);
    // An empty slot has nothing to overwrite, so the save starts without a question. The slot
    // becomes the current one, its number goes to the host bridge and the close button is held.
    s.SaveOnSlot();
    EXPECT_EQ(SaveLoadSlot::currentSaveSlot.get().get(), &s);
    EXPECT_EQ(CommunicationController::slotID.get(), 3);
    EXPECT_TRUE(SaveLoadSlot::waitForSuccessfulSave.get());
    EXPECT_FALSE(interactable("startSave", "close"));
    EXPECT_FALSE(shown("startSave", "overwrite"));
    // Plays the success answer. It clears the flag before the next answer can arrive, which is
    // what makes the second call below behave differently.
    s.WaitForSuccessfulSave();
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
    EXPECT_TRUE(shown("startSave", "saved"));
    EXPECT_TRUE(interactable("startSave", "close"));
    // A second answer with no save waiting only frees the buttons.
    row("startSave").findChild("saved")->setActive(false);
    // Holds the buttons again, so that the second answer has something to free.
    s.SetButtonInteractable(false);
    s.WaitForSuccessfulSave();
    EXPECT_FALSE(shown("startSave", "saved"));
    for (const char* b : {"close", "overwrite/yes", "overwrite/no", "confirmLoad/yes"}) {
        EXPECT_TRUE(interactable("startSave", b)) << b;
    }
}

TEST_F(Slots, AFailedSaveFreesTheScreenWithoutClaimingSuccess) {
    load();
    SaveLoadSlot& s = slot("levelSave", 4);
    // The sync dialog is opened by hand, as the save is started here without the dialog that
    // precedes it.
    row("levelSave").findChild("sync")->setActive(true);
    s.SaveOnSlot();
    ASSERT_FALSE(interactable("levelSave", "close"));
    // The call names no slot, so it has to find the row to free through the shared state of the
    // running save.
    SaveLoadSlot::saveDidNotHappen();
    EXPECT_TRUE(interactable("levelSave", "close")) << "the player can always leave the screen";
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
    EXPECT_FALSE(shown("levelSave", "sync"));
    EXPECT_FALSE(shown("levelSave", "saved"));
    // The failure has already cleared the flag, so this answer finds no save waiting.
    s.WaitForSuccessfulSave();
    EXPECT_FALSE(shown("levelSave", "saved")) << "a late success answer for the failed save claims nothing";
}

TEST_F(Slots, AFilledSlotAsksBeforeOverwritingOrLoading) {
    summary(2, "Pixel 7");
    load();
    row("startSave").findChild("sync")->setActive(true);
    // On a filled slot the call only asks: no save is marked as waiting, and the player can still
    // close the screen.
    slot("startSave", 2).SaveOnSlot();
    EXPECT_TRUE(shown("startSave", "overwrite"));
    EXPECT_FALSE(shown("startSave", "sync"));
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
    EXPECT_TRUE(interactable("startSave", "close"));

    // Zero is no slot's number here, so it shows whether the call on the empty slot 1 touched the
    // shared number. Slot 2 then sets it.
    CommunicationController::slotID = 0;
    slot("startLoad", 1).LoadSlot();
    EXPECT_FALSE(shown("startLoad", "confirmLoad")) << "an empty slot has nothing to load";
    EXPECT_EQ(CommunicationController::slotID.get(), 0);
    slot("startLoad", 2).LoadSlot();
    EXPECT_TRUE(shown("startLoad", "confirmLoad"));
    EXPECT_EQ(CommunicationController::slotID.get(), 2);
}

TEST_F(Slots, ASavedSlotShowsOnEveryRowOnceTheSummariesAreRefreshed) {
    TempFolder data;
    // These settings are static and reach past this test, which is why they are put back at the
    // end.
    Services::setDataFolder(data.path());
    Services::setDeviceModel("Test phone");
    Services::setGameServicesUsable(true);
    load();
    PlayerPrefs::SetInt("progress", 8);
    PlayerPrefs::SetInt("hintsLeft", 3);
    SaveLoadControll::control->SaveGame(4);
    // Saving alone does not redraw the slots; they change when the callback reads the summaries
    // again.
    EXPECT_TRUE(slot("startLoad", 4).empty);
    SaveLoadControll::control->CallBackSnimljenFajlOsvezi("");
    for (const char* r : {"startSave", "startLoad", "levelSave", "levelLoad"}) {
        EXPECT_FALSE(slot(r, 4).empty) << r;
        EXPECT_EQ(text(slot(r, 4), {SaveLoadSlot::kDeviceText}), "Test phone");
        // The stored progress is 8 and the slot shows 9: the level shown is one above the
        // progress.
        EXPECT_EQ(text(slot(r, 4), {SaveLoadSlot::kDetails, 7}), "9");
        EXPECT_EQ(text(slot(r, 4), {SaveLoadSlot::kDetails, 9}), "3");
        EXPECT_TRUE(slot(r, 3).empty);
    }
    // Put back before the temporary folder goes out of scope, so no later test is pointed at a
    // removed folder.
    Services::setGameServicesUsable(false);
    Services::setDeviceModel({});
    Services::setDataFolder({});
}

}  // namespace
}  // namespace lk::testing
