/*
 * Shows and flips the music and sound switches, and wipes the player's progress while carrying
 * chosen values across the wipe. The switches live both in the component's fields and in the
 * stored preferences; enabling the component loads the fields, and each flip then inverts the
 * field and stores the result. A reset takes a snapshot of the values to keep, deletes all
 * preferences, writes the snapshot back, then brings the live level and progress objects into line
 * before the scene changes. Other controllers are reached through their static instances, and each
 * is skipped when it is not there.
 */
#include "foundation/settings/settings_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/communication_controller.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {
namespace {

// Only the presence of this key is carried through a reset; the value is rewritten from the
// constant below, whatever was stored before.
constexpr const char* kVersionMarker = "Version_2_11";
constexpr const char* kVersionMarkerValue = "aaa";
/// The key under which the level achievements keep the highest level they have counted.
constexpr const char* kLevelAchievementKey = "my_lvl_ach";
constexpr int kNoScore = -1;  ///< A points entry of a level never solved.

// The two objects are always set to opposite states, so one shows as the other hides. Either may
// be unset and is then skipped.
void showToggle(const Ref<Object>& on, const Ref<Object>& off, bool enabled) {
    if (on) on->setActive(enabled);
    if (off) off->setActive(!enabled);
}

void logEvent(const std::string& name) {
    // Without a registered bridge the event is dropped, not queued.
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->LogEventUsingFirebase(name);
    }
}

/// Turns a stored switch the other way: its toggle shows it, the store keeps it, and analytics hear of it as
/// "btn_KEY_on" or "btn_KEY_off".
void flip(bool& enabled, const Ref<Object>& on, const Ref<Object>& off, const std::string& key) {
    // Inverts the caller's field rather than the stored value, so the field must have been loaded
    // first. With "music" on, one call stores false and logs "btn_music_off".
    enabled = !enabled;
    showToggle(on, off, enabled);
    StoredValues::setBool(key, enabled);
    logEvent("btn_" + key + (enabled ? "_on" : "_off"));
}

}  // namespace

LK_COMPONENT(SettingsController);

// Must run before the preferences are deleted, as it reads straight from them. Language and the
// version marker also record whether their key existed; the other values do not.
KeptThroughReset KeptThroughReset::read() {
    KeptThroughReset k;
    k.timeEnd = StoredValues::getLong("timeEnd");
    k.timeStart = StoredValues::getLong("timeStart");
    k.specialOfferEnd = StoredValues::getLong("specialOfferEnd");
    k.specialOfferStart = StoredValues::getLong("specialOfferStart");
    k.coins = StoredValues::getLong("coins");
    k.hintsLeft = PlayerPrefs::GetInt("hintsLeft");
    k.skipsLeft = PlayerPrefs::GetInt("skipsLeft");
    if (PlayerPrefs::HasKey("language")) k.language = PlayerPrefs::GetString("language");
    k.halloweenCollected = PlayerPrefs::GetInt("halloweenCollected");
    k.high_ltv_default = PlayerPrefs::GetInt("high_ltv_default");
    k.high_ltv_engag = PlayerPrefs::GetInt("high_ltv_engag");
    k.high_ltv_engag_click = PlayerPrefs::GetInt("high_ltv_engag_click");
    k.package_bought = PlayerPrefs::GetInt("package_bought");
    k.current_offer = PlayerPrefs::GetInt("current_offer");
    // A switch never stored counts as on, the same default the settings screen uses.
    k.music = StoredValues::getBool("music", true);
    k.sound = StoredValues::getBool("sound", true);
    k.versionMarker = PlayerPrefs::HasKey(kVersionMarker);
    k.levelAchievement = PlayerPrefs::GetInt(kLevelAchievementKey);
    return k;
}

// Meant for a store that has just been emptied: a language or marker that was absent is not
// written, which leaves it absent only because the old keys are gone. The other values are written
// unconditionally, so their keys exist afterwards even if they did not before.
void KeptThroughReset::writeBack() const {
    // A player who never chose a language still has none, so that the device's language is taken again.
    if (language) PlayerPrefs::SetString("language", *language);
    // This is a static in memory, not a preference, so deleting the preferences would not return
    // it to the first level.
    LevelController::currentLevelID = 0;
    StoredValues::setBool("music", music);
    StoredValues::setBool("sound", sound);
    StoredValues::setLong("specialOfferEnd", specialOfferEnd);
    StoredValues::setLong("specialOfferStart", specialOfferStart);
    StoredValues::setLong("timeEnd", timeEnd);
    StoredValues::setLong("timeStart", timeStart);
    StoredValues::setLong("coins", coins);
    PlayerPrefs::SetInt("hintsLeft", hintsLeft);
    PlayerPrefs::SetInt("skipsLeft", skipsLeft);
    // With no progress controller registered, only the stored "start" is set.
    if (PlayerPrefsController* progress = PlayerPrefsController::instance.get().get()) progress->FirstStart = 1;
    PlayerPrefs::SetInt("start", 1);
    if (versionMarker) PlayerPrefs::SetString(kVersionMarker, kVersionMarkerValue);
    PlayerPrefs::SetInt("progress", 0);
    PlayerPrefs::SetInt("halloweenCollected", halloweenCollected);
    PlayerPrefs::SetInt("high_ltv_default", high_ltv_default);
    PlayerPrefs::SetInt("high_ltv_engag", high_ltv_engag);
    PlayerPrefs::SetInt("high_ltv_engag_click", high_ltv_engag_click);
    PlayerPrefs::SetInt("package_bought", package_bought);
    PlayerPrefs::SetInt("current_offer", current_offer);
    // The highest level already counted survives although "progress" returns to 0, so replayed
    // levels stay below that mark.
    PlayerPrefs::SetInt(kLevelAchievementKey, levelAchievement);
    // No later start counts as the player's first use of the app.
    PlayerPrefs::SetInt("ftu", 1);
}

void SettingsController::describe(Schema<SettingsController>& schema) {
    using Self = SettingsController;
    // The strings are the registered names, separate from the C++ identifiers; renaming a member
    // does not change them.
    schema.field("iskljucenaMuzika", &Self::iskljucenaMuzika)
        .field("ukljucenaMuzika", &Self::ukljucenaMuzika)
        .field("iskljucenSound", &Self::iskljucenSound)
        .field("ukljucenSound", &Self::ukljucenSound)
        .field("LoadButton", &Self::LoadButton);
    schema.operation("SetOppositeMusic", &Self::SetOppositeMusic)
        .operation("SetOppositeSound", &Self::SetOppositeSound)
        .operation("ResetProgress", &Self::ResetProgress);
}

// Reloads both switches from the store each time, so the fields that the two flips invert match
// what was last saved.
void SettingsController::whenEnabled() {
    musicEnable = StoredValues::getBool("music", true);
    showToggle(ukljucenaMuzika, iskljucenaMuzika, musicEnable);
    soundEnable = StoredValues::getBool("sound", true);
    showToggle(ukljucenSound, iskljucenSound, soundEnable);
    // The flag is sampled here, so the button does not follow a later change until the component
    // is enabled again.
    if (LoadButton) LoadButton->interactable = GPlaySkripta::imaSaveGame;
}

void SettingsController::SetOppositeMusic() {
    // The field, toggle and store already hold the new state when the music controller is told to
    // check.
    flip(musicEnable, ukljucenaMuzika, iskljucenaMuzika, "music");
    if (MusicController* music = MusicController::_instance.get().get()) music->CheckMusicStart();
}

void SettingsController::SetOppositeSound() {
    flip(soundEnable, ukljucenSound, iskljucenSound, "sound");
    if (SoundsController* sounds = SoundsController::soundsController.get().get()) sounds->CheckSound();
}

void SettingsController::ResetProgress() {
    // The snapshot has to be complete before DeleteAll, and the write-back has to follow it, or
    // the kept values would be lost.
    const KeptThroughReset kept = KeptThroughReset::read();
    PlayerPrefs::DeleteAll();
    kept.writeBack();
    PlayerPrefsController* progress = PlayerPrefsController::instance.get().get();
    if (progress != nullptr) {
        // Keeps the array's length and overwrites every entry, so {3, -1, 5} becomes {-1, -1, -1}.
        // The same array is then stored, which keeps memory and preferences in agreement.
        std::fill(progress->pointsArray.begin(), progress->pointsArray.end(), kNoScore);
        StoredValues::setIntArray("points", progress->pointsArray);
    }
    // The start screen shows the first level again behind it while the scene changes.
    if (LevelController* host = LevelController::instance.get().get()) host->ToLevel(0);
    if (Level* level = Level::instance.get().get()) level->Test();
    if (progress != nullptr) {
        progress->levelDone = 0;
        progress->StartScreenLoadDelay();
    }
    // The load is requested before the level order is asked to return, so the transit scene is on
    // its way even when no order is registered and only the warning follows.
    engine().loadSceneAsync(kTransitScene);
    if (RasporedNivoa* order = RasporedNivoa::instance.get().get()) {
        order->ReturnToMainScene();
    } else {
        logWarning("settings", "no level order is registered to bring the main scene back after the reset");
    }
}

}  // namespace lk
