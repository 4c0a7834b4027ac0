/*
 * Drives sign-in, cloud saves and leaderboards as chains of asynchronous service calls. A manual
 * save or load goes from select to selected, which moves to the transit scene, then through open
 * and opened to written or read, which schedule the main scene. An auto-save enters at open and
 * stays in its room. The Work value travels in each callback, so a step acts on its own request
 * and not on shared state. Saves, scores and the saved-game check depend on Logovan, most of them
 * on prijavljenNaGoogle too, and a manual save that ends early must free the waiting slot.
 */
#include "shop/services/play_games_client.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/unicode.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "foundation/texts/localization.hpp"
#include "level/room/level_controller.hpp"
#include "platform/game_services.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(GPlaySkripta);

namespace {

constexpr const char* kTopic = "gplay";

// Both overloads serve log lines only. The switch has no default, so a value outside the enum
// leaves it and is logged as UNKNOWN.
const char* statusName(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success:
            return "SUCCESS";
        case ServiceStatus::NotSignedIn:
            return "NOT_AUTHORIZED";
        case ServiceStatus::NetworkError:
            return "NETWORK_ERROR";
        case ServiceStatus::InternalError:
            return "INTERNAL_ERROR";
        case ServiceStatus::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* statusName(SelectStatus status) {
    switch (status) {
        case SelectStatus::Selected:
            return "SUCCESS";
        case SelectStatus::Cancelled:
            return "USER_CANCELLED";
        case SelectStatus::Failed:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

/// The desktop and the tools are never Android; the log line says so, as the phone's says its own.
constexpr bool kAndroid = false;

// Fractional seconds, the same unit as vremeZadnjegAutoSave and kAutoSaveSpacing.
double utcSecondsNow() {
    const auto since = Engine::current().clock().utcNow().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

// Stored progress counts from 0 and shown levels from 1, so progress 4 is level 5.
int levelNumber() { return PlayerPrefs::GetInt("progress") + 1; }

}  // namespace

// ---- rules

namespace cloud {

// The spacing limit is inclusive: with the last auto-save at 1000, a request at 1059.5 is refused
// and one at 1060 passes. A zero firstStart or progress refuses whatever the time.
bool autoSaveDue(double now, double lastAutoSave, int firstStart, int progress) {
    return now - lastAutoSave >= kAutoSaveSpacing && firstStart != 0 && progress != 0;
}

std::string saveDescription(bool autoSave, int level, const std::string& when) {
    return std::string(autoSave ? "AutoSave_ Level : " : "Level : ") + std::to_string(level) + " at " + when;
}

namespace {

struct LocalParts {
    int year, month, day, hour, minute, second;
};

// Takes the time point as local already and converts no time zone. Flooring to the day, rather
// than truncating, keeps the remainder from 0 up to a day even for times before the epoch.
LocalParts partsOf(std::chrono::system_clock::time_point local) {
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(local - days)};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

}  // namespace

// Each step multiplies by 100 to make room for two more digits, so 14:05:07 ends the number in
// 140507. The cast on the year makes the whole chain 64-bit; fourteen digits would overflow an
// int.
std::int64_t saveNumber(std::chrono::system_clock::time_point local) {
    const LocalParts p = partsOf(local);
    return ((((static_cast<std::int64_t>(p.year) * 100 + p.month) * 100 + p.day) * 100 + p.hour) * 100 + p.minute) *
               100 +
           p.second;
}

std::string shownTime(std::chrono::system_clock::time_point local) {
    const LocalParts p = partsOf(local);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", p.month, p.day, p.year, p.hour, p.minute, p.second);
}

// A character from 0x10000 up does not fit one unit and becomes a high and a low half. For 0x1F600
// the rest after subtracting 0x10000 is 0xF600, which gives 0xD83D and 0xDE00, stored as the bytes
// 3D D8 00 DE.
std::vector<std::uint8_t> utf16Bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t unit) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFFU));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8U));
    };
    for (const char32_t c : text::decodeUtf8(text)) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code >= 0x10000U) {
            put(0xD800U + ((code - 0x10000U) >> 10U));
            put(0xDC00U + ((code - 0x10000U) & 0x3FFU));
        } else {
            put(code);
        }
    }
    return bytes;
}

std::string fromUtf16Bytes(const std::vector<std::uint8_t>& bytes) {
    std::u32string characters;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t unit = bytes[i] | (static_cast<std::uint32_t>(bytes[i + 1]) << 8U);
        // Looks ahead only when two more bytes exist, so a high half at the very end is not read
        // past the buffer and becomes the replacement character.
        if (unit >= 0xD800U && unit < 0xDC00U && i + 3 < bytes.size()) {
            const std::uint32_t low = bytes[i + 2] | (static_cast<std::uint32_t>(bytes[i + 3]) << 8U);
            if (low >= 0xDC00U && low < 0xE000U) {
                characters.push_back(static_cast<char32_t>(0x10000U + ((unit - 0xD800U) << 10U) + (low - 0xDC00U)));
                // Skips the low half just used; the loop's own step then moves past the high half.
                // When the next unit is no low half, nothing is skipped and that unit is decoded
                // on its own in the next round.
                i += 2;
                continue;
            }
        }
        // A lone half of a pair has no character of its own.
        characters.push_back(unit >= 0xD800U && unit < 0xE000U ? U'\uFFFD' : static_cast<char32_t>(unit));
    }
    return text::encodeUtf8(characters);
}

}  // namespace cloud

// ---- the client

void GPlaySkripta::describe(Schema<GPlaySkripta>& schema) {
    using Self = GPlaySkripta;
    schema.field("Logovan", &Self::Logovan)
        .field("mSaving", &Self::mSaving)
        .field("mAutoSaveName", &Self::mAutoSaveName)
        .field("vremeZadnjegAutoSave", &Self::vremeZadnjegAutoSave)
        .field("izSettingsa", &Self::izSettingsa)
        .field("izMiniGames", &Self::izMiniGames)
        .field("LeaderBoardIds", &Self::LeaderBoardIds);
    // LoadMainScene is also started by name through invoke in opened, written and read, so the
    // text here and in those calls must stay the same.
    schema.operation("LogujSe", &Self::LogujSe)
        .operation("LogujSeIzSettings", &Self::LogujSeIzSettings)
        .operation("LogujSeIzMiniGames", &Self::LogujSeIzMiniGames)
        .operation("IzlogujSe", &Self::IzlogujSe)
        .operation("ProveriSignIn", &Self::ProveriSignIn)
        .operation("_SaveToCloud", &Self::_SaveToCloud)
        .operation("SaveToCloud", &Self::SaveToCloud)
        .operation("_LoadFromCloud", &Self::_LoadFromCloud)
        .operation("LoadFromCloud", &Self::LoadFromCloud)
        .operation("AutoSave", &Self::AutoSave)
        .operation("LoadMainScene", &Self::LoadMainScene)
        .operation("PublishScore", &Self::PublishScore)
        .operation("ShowLeaderBoard", &Self::ShowLeaderBoard);
}

std::string GPlaySkripta::saveProgress() { return LanguageControllerNew::sharedText("GPlaySkripta.saveProgress"); }
std::string GPlaySkripta::selectSaveGame() { return LanguageControllerNew::sharedText("GPlaySkripta.selectSaveGame"); }

template <typename F>
auto GPlaySkripta::whileAlive(F call) {
    // The callback holds a Ref, not a bare pointer, and resolves it when the answer comes; if the
    // client is gone by then, the answer is dropped. The return type is deduced from this body, so
    // the definition must stand above its first use.
    return [self = Ref<GPlaySkripta>(this), call = std::move(call)](auto&&... answer) {
        if (GPlaySkripta* client = self.get()) call(*client, std::forward<decltype(answer)>(answer)...);
    };
}

// A null result covers both no services at all and services that do not support this device.
// Callers must test it before each use; the prefix changes nothing but the log line.
GameServices* GPlaySkripta::client(const char* prefix) const {
    GameServices* services = Services::gameServices();
    const bool supported = services != nullptr && services->supported();
    if (!supported) {
        logInfo(kTopic, "{}Android={} PlatformUtils.Supported={}", prefix, kAndroid, supported);
        return nullptr;
    }
    return services;
}

// Registers on creation, before whenStarted, since buttons and screens find the client through
// this reference.
void GPlaySkripta::whenCreated() { gPlaySkripta = Ref<GPlaySkripta>(this); }

void GPlaySkripta::whenStarted() {
    // The object has to outlive scene changes: selected loads the transit scene while the service
    // still owes an answer, and whileAlive would drop that answer if this client went with the old
    // scene.
    Engine::current().keep(object());
    GameServices* services = client();
    if (services == nullptr) return;
    services->activate();
    const int n = PlayerPrefs::GetInt("Sesija");
    PlayerPrefs::SetInt("Sesija", n + 1);
    // n is the count of earlier starts. The very first start tries to sign in, later ones only
    // while the key from an earlier sign-in exists; IzlogujSe deletes it, so a player who signed
    // out is not signed in again at launch.
    if (n == 0 || PlayerPrefs::HasKey(kSignedInKey)) LogujSe(false);
}

// ---- sign-in

void GPlaySkripta::signedInStep() {
    // The flag is set before the check because checkSavedGames reads it.
    prijavljenNaGoogle = true;
    checkSavedGames();
}

void GPlaySkripta::notSignedInStep() {
    // Logovan keeps its value here. The cleared flag alone sends checkSavedGames down its second
    // branch, which resets imaSaveGame without asking the service.
    prijavljenNaGoogle = false;
    checkSavedGames();
}

// The query answers later, and until then imaSaveGame keeps its earlier value. A failed query
// counts the same as an empty list.
void GPlaySkripta::checkSavedGames() {
    GameServices* services = Services::gameServices();
    if (prijavljenNaGoogle && Logovan && services != nullptr) {
        logInfo(kTopic, "gplay Settings provera");
        services->fetchAllSavedGames(
            whileAlive([](GPlaySkripta&, ServiceStatus status, const std::vector<SavedGame>& games) {
                imaSaveGame = status == ServiceStatus::Success && !games.empty();
            }));
    } else {
        imaSaveGame = false;
        logInfo(kTopic, "gplay Settings provera -> nije logovan -> nema saveove");
    }
}

void GPlaySkripta::signInSucceeded() {
    signedInStep();
    Logovan = true;
    // whenStarted tests only that this key exists, not what it holds.
    PlayerPrefs::SetString(kSignedInKey, kSignedInMark);
    logInfo(kTopic, "gplay logovao se konacno");
}

// Ends in one of three ways: no services, already signed in, or an answer that arrives later. With
// save set, each must either start the save or report that it did not happen.
void GPlaySkripta::LogujSe(bool save) {
    GameServices* services = client();
    if (services == nullptr) {
        if (save) saveDidNotHappen(Work::Save);
        return;
    }
    logInfo(kTopic, "gplay krece logovanje");
    if (services->signedIn()) {
        signInSucceeded();
        if (save) _SaveToCloud();
        return;
    }
    logInfo(kTopic, "gplay pokusava da se uloguje");
    services->signIn(whileAlive([save](GPlaySkripta& self, bool success) {
        logInfo(kTopic, "gplay stigo odgovor od pokusaja log in success={}", success);
        if (success) {
            self.signInSucceeded();
            // On a first sign-in, the check inside signInSucceeded ran before Logovan was set and
            // so could only clear imaSaveGame. This one sees both flags and asks the service.
            self.checkSavedGames();
            if (save) self._SaveToCloud();
            return;
        }
        logInfo(kTopic, "gplay greska u logovanju");
        self.notSignedInStep();
        // The slot that asked for this save would otherwise stay locked.
        if (save) saveDidNotHappen(Work::Save);
        // The routine only watches for a late sign-in. The save has been given up above and is not
        // taken up again when a retry succeeds.
        self.start(self.retrySignIn());
    }));
}

// Asks for the state and never calls signIn itself. Ten checks with 0.5 s after each failed one
// make about 5 seconds of game time in all; the first success ends the routine early.
Routine GPlaySkripta::retrySignIn() {
    for (int attempt = 0; attempt < kSignInRetries; ++attempt) {
        GameServices* services = Services::gameServices();
        if (services != nullptr && services->signedIn()) {
            signInSucceeded();
            checkSavedGames();
            co_return;
        }
        notSignedInStep();
        co_await seconds(kSignInRetryWait);
    }
}

void GPlaySkripta::LogujSeIzSettings(bool save) {
    izSettingsa = true;
    LogujSe(save);
}

void GPlaySkripta::LogujSeIzMiniGames(bool save) {
    izMiniGames = true;
    LogujSe(save);
}

// Clearing Logovan closes the tests for saves and scores at once, and deleting the key stops the
// automatic sign-in at the next start.
void GPlaySkripta::IzlogujSe() {
    GameServices* services = client();
    if (services == nullptr) return;
    Logovan = false;
    PlayerPrefs::DeleteKey(kSignedInKey);
    services->signOut();
    logInfo(kTopic, "gplay izlogovao se");
}

// Refreshes prijavljenNaGoogle but not Logovan, so a player known to the service who has not
// signed in through this client still ends with imaSaveGame false.
void GPlaySkripta::ProveriSignIn() {
    GameServices* services = client();
    if (services == nullptr) return;
    if (services->signedIn()) {
        signedInStep();
    } else {
        notSignedInStep();
    }
    checkSavedGames();
}

// ---- saving and loading

void GPlaySkripta::saveDidNotHappen(Work work) {
    // Only a manual save has a slot waiting. Loads and auto-saves pass through without effect, so
    // callers can hand over any work.
    if (work == Work::Save) SaveLoadSlot::saveDidNotHappen();
}

void GPlaySkripta::_SaveToCloud() { SaveToCloud(std::string()); }

void GPlaySkripta::SaveToCloud(std::string filename) { saveNamed(filename, Work::Save); }

// Manual saves and auto-saves both enter here. An empty name leads to the select screen, a given
// one straight to open with no scene change.
void GPlaySkripta::saveNamed(const std::string& name, Work work) {
    if (client() == nullptr) {
        saveDidNotHappen(work);
        return;
    }
    logInfo(kTopic, "gplay SaveToCloud filename={}", name);
    if (!Logovan) {
        // Nothing is saved; a slot that waits for this save is freed rather than left locked.
        saveDidNotHappen(work);
        return;
    }
    mSaving = true;
    if (!name.empty()) {
        open(name, work);
    } else {
        select(work);
    }
}

void GPlaySkripta::_LoadFromCloud() { LoadFromCloud(); }

void GPlaySkripta::LoadFromCloud() {
    if (client() == nullptr) return;
    mSaving = false;
    select(Work::Load);
}

// Uses the services without a null test, so a caller must have had a non-null client() first, as
// saveNamed and LoadFromCloud do.
void GPlaySkripta::select(Work work) {
    SelectScreenRequest request;
    if (work == Work::Load) {
        request = {selectSaveGame(), kMaxShownForLoad, false, true};
    } else {
        request = {saveProgress(), kMaxShownForSave, true, true};
    }
    Services::gameServices()->showSelectScreen(
        request, whileAlive([work](GPlaySkripta& self, SelectStatus status, const std::optional<SavedGame>& game) {
            self.selected(work, status, game);
        }));
}

void GPlaySkripta::selected(Work work, SelectStatus status, const std::optional<SavedGame>& game) {
    // The player may have spent any length of time on the select screen, so the services are
    // tested again. Up to the scene load below, every exit leaves the player in the current scene.
    if (client("gplay ") == nullptr) {
        saveDidNotHappen(work);
        return;
    }
    if (status != SelectStatus::Selected) {
        logInfo(kTopic, "gplay Error selecting save game: {}", statusName(status));
        saveDidNotHappen(work);
        return;
    }
    // No game in the answer means a name made from the level: progress 4 gives "Level_5". A game
    // with an empty name is kept empty here and, for a save, gets a dated name below.
    std::string name = game ? game->name : "Level_" + std::to_string(levelNumber());
    if (LevelController* levels = LevelController::instance.get().get()) levels->DestroyCurrentLvlInstance();
    // From here the player stands in the transit scene, so each later outcome, failures included,
    // has to schedule LoadMainScene to leave it.
    Engine::current().loadScene(kTransitScene);
    if (work == Work::Save && name.empty()) {
        name = "save" + std::to_string(cloud::saveNumber(Engine::current().clock().localNow()));
    }
    open(name, work);
}

void GPlaySkripta::open(const std::string& name, Work work) {
    Services::gameServices()->openSavedGame(
        name, whileAlive([work](GPlaySkripta& self, ServiceStatus status, const std::optional<SavedGame>& game) {
            self.opened(work, status, game);
        }));
}

void GPlaySkripta::opened(Work work, ServiceStatus status, const std::optional<SavedGame>& game) {
    GameServices* services = Services::gameServices();
    // A successful status without a game also counts as a failure, so the log line can then read
    // SUCCESS.
    if (status != ServiceStatus::Success || !game || services == nullptr) {
        logInfo(kTopic, "gplay Error opening game: {}", statusName(status));
        // An auto-save runs in the middle of a room, which a scene load would throw away.
        if (work == Work::AutoSave) return;
        saveDidNotHappen(work);
        invoke("LoadMainScene", kMainSceneDelay);
        return;
    }
    if (work == Work::Load) {
        // Later auto-saves go into the game being loaded. The name changes before the data has
        // been read, whatever the read then gives.
        mAutoSaveName = game->name;
        services->readSavedGame(
            *game, whileAlive([](GPlaySkripta& self, ServiceStatus answer, const std::vector<std::uint8_t>& bytes) {
                self.read(answer, bytes);
            }));
        return;
    }
    SavedGameUpdate update;
    if (SaveLoadControll* saves = SaveLoadControll::control.get().get()) update.payload = saves->GetPlayerData();
    const std::string when = cloud::shownTime(Engine::current().clock().localNow());
    // The label follows the game's name and not the kind of request, so a manual save into the
    // auto-save game is marked AutoSave_ too.
    update.description = cloud::saveDescription(game->name == mAutoSaveName, levelNumber(), when);
    const float played = PlayerPrefs::GetFloat("ukupnoVremeUApplikaciji");
    // A stored total of 0 counts as none recorded, and the time since the program started is sent
    // instead.
    update.playedSeconds = played != 0.0F ? played : Engine::current().time().realtimeSinceStartup();
    services->commitUpdate(
        *game, update, whileAlive([work](GPlaySkripta& self, ServiceStatus answer, const std::optional<SavedGame>&) {
            self.written(work, answer);
        }));
}

void GPlaySkripta::written(Work work, ServiceStatus status) {
    if (status != ServiceStatus::Success) {
        logInfo(kTopic, "gplay Error saving game: {}", statusName(status));
        saveDidNotHappen(work);
    }
    // The scene tells the two kinds of save apart: one begun on the select screen waits in the
    // transit scene and must leave it, while one written from a room goes on undisturbed.
    if (Engine::current().activeScene().buildIndex() == kTransitScene) invoke("LoadMainScene", kMainSceneDelay);
}

void GPlaySkripta::read(ServiceStatus status, const std::vector<std::uint8_t>& bytes) {
    // An empty answer is not handed to SetPlayerData, so a game without data cannot replace the
    // local progress.
    if (status == ServiceStatus::Success && !bytes.empty()) {
        logInfo(kTopic, "gplay Loaded {} bytes from the cloud", bytes.size());
        if (SaveLoadControll* saves = SaveLoadControll::control.get().get()) saves->SetPlayerData(bytes);
    } else if (status == ServiceStatus::Success) {
        logInfo(kTopic, "gplay No data saved to the cloud yet...");
    } else {
        logInfo(kTopic, "gplay Error reading game: {}", statusName(status));
    }
    // Runs on success and failure alike, because selected has already left the earlier scene.
    invoke("LoadMainScene", kMainSceneDelay);
}

void GPlaySkripta::LoadMainScene() {
    // Stored before the scene loads, so that code starting in the main scene finds it set.
    PlayerPrefs::SetInt("ftu", 1);
    Engine::current().loadScene(kMainScene);
    // The controller of the scene being left is usually gone already (the transit scene replaced it); the new main
    // scene's start screen starts its own load routine.
    if (PlayerPrefsController* controller = PlayerPrefsController::instance.get().get()) {
        controller->StartScreenLoadDelay();
    }
}

void GPlaySkripta::AutoSave() {
    logInfo(kTopic, "gplay Pozvana Autosave funkcija");
    if (client() == nullptr) return;
    const PlayerPrefsController* controller = PlayerPrefsController::instance.get().get();
    const double now = utcSecondsNow();
    // Without the start-screen controller the first start has not been handled yet.
    const int firstStart = controller != nullptr ? controller->FirstStart : 0;
    if (!cloud::autoSaveDue(now, vremeZadnjegAutoSave, firstStart, PlayerPrefs::GetInt("progress"))) return;
    // Stamped before the sign-in test and before any answer. A due request made while signed out,
    // or one that fails later, still uses up the minute, which keeps repeated calls from trying
    // again at once.
    vremeZadnjegAutoSave = now;
    if (prijavljenNaGoogle && Logovan) saveNamed(mAutoSaveName, Work::AutoSave);
}

std::vector<std::uint8_t> GPlaySkripta::GetBytes(std::string str) { return cloud::utf16Bytes(str); }

std::string GPlaySkripta::GetString(std::vector<std::uint8_t> bytes) { return cloud::fromUtf16Bytes(bytes); }

// ---- the leaderboard

void GPlaySkripta::PublishScore(int index, int score) {
    GameServices* services = client();
    if (services == nullptr) return;
    logInfo(kTopic, "gplay GP Publish Score id:{} Score:{}", index, score);
    // A score reported while signed out is dropped, not kept for later.
    if (!(prijavljenNaGoogle && Logovan)) return;
    // The negative test comes first, since a negative index turned into size_t would become a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= LeaderBoardIds.size()) {
        logWarning(kTopic, "there is no leaderboard {}", index);
        return;
    }
    // The callback touches no member and only logs, so it does without whileAlive.
    services->reportScore(LeaderBoardIds[static_cast<std::size_t>(index)], score, [](bool success) {
        logInfo(kTopic, "gplay -------Logovan Sam i saljem skor success: {}", success);
    });
}

void GPlaySkripta::ShowLeaderBoard(int index) {
    logInfo(kTopic, "gplay PrikaziLeaderBoard za igricu {} Logovan je: {}", index, Logovan);
    if (index < 0 || static_cast<std::size_t>(index) >= LeaderBoardIds.size()) {
        logWarning(kTopic, "there is no leaderboard {}", index);
        return;
    }
    // The id is copied because the sign-in callback runs after this method has returned.
    const std::string id = LeaderBoardIds[static_cast<std::size_t>(index)];
    GameServices* services = Services::gameServices();
    if (!(prijavljenNaGoogle && Logovan)) {
        if (services == nullptr) return;
        services->signIn(whileAlive([id](GPlaySkripta& self, bool success) {
            // A refused sign-in ends here with no screen and no retry.
            if (!success) return;
            self.Logovan = true;
            if (GameServices* s = Services::gameServices()) s->showLeaderboard(id);
        }));
        return;
    }
    if (services != nullptr && services->supported()) services->showLeaderboard(id);
}

}  // namespace lk
