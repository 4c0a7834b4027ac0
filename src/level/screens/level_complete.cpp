/*
 * Supplies the numbers of the level-complete screen and the in-level clock. A JSON table of player
 * counts per level and score band is loaded once when Database starts; bucketsOf turns a level ID
 * into its counts, and percentileText turns counts and a score into the figure to show, or "-1"
 * for none. Missing data becomes zero counts along the way, so a bad table leads to no percentile
 * instead of a failure. The small components read the current Level or the host bridge and
 * tolerate their absence.
 */
#include "level/screens/level_complete.hpp"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/answer_grammar.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(Database);
LK_COMPONENT(YouWinHelper);
LK_COMPONENT(LevelTimer);
LK_COMPONENT(LevelScoreText);
LK_COMPONENT(LevelCanvas);

namespace {

constexpr const char* kTableFile = "data/database.json";  ///< Under the assets folder.
constexpr int kHighestShown = 50;                         ///< A "better than" above this is not shown.
constexpr int kLowestShown = 5;                           ///< A "better than" below this shows as this.
constexpr Color kDimming{0.0F, 0.0F, 0.0F, 0.4F};

}  // namespace

std::string percentileText(const ScoreBands& bands, float points) {
    static constexpr std::array<float, 6> kTops{400, 500, 600, 700, 800, 900};
    // A score above the last limit stays in the open band after it, index 6, so ScoreBands needs
    // one more entry than there are limits.
    std::size_t own = kTops.size();
    for (std::size_t i = 0; i < kTops.size(); ++i) {
        // Limits belong to the band below them: 500 points fall in band 1, 501 in band 2.
        if (points <= kTops[i]) {
            own = i;
            break;
        }
    }
    int below = 0;
    for (std::size_t i = 0; i < own; ++i) below += bands[i];
    // Half of the player's own band counts as below, as if the score lay in its middle; the
    // integer division drops an odd one. For counts 10, 20, 30, 20, 10, 5, 5 and 650 points the
    // band is 3, so below is 60 + 10 = 70 of 100 and the result is "30".
    below += bands[own] / 2;
    int total = 0;
    for (int c : bands) total += c;
    // With nobody counted there is no share to show.
    if (total == 0) return "-1";
    const float share = static_cast<float>(below) * 100.0F / static_cast<float>(total);
    int better = 100 - math::roundToInt(share);
    // With the same counts, 550 points give 30 + 15 = 45 below, and 55 is over the limit, so the
    // text is "-1". At 950 points 97 are below, and 3 is raised to "5".
    if (better > kHighestShown) {
        better = -1;
    } else if (better < kLowestShown) {
        better = kLowestShown;
    }
    return std::to_string(better);
}

std::string levelClockText(float seconds) {
    // Fractions of a second are cut off, so 75.9 gives "01:15". Minutes do not roll over into
    // hours: 3600 gives "60:00".
    const int s = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void moveToMarkers(Object& parent, std::size_t firstMarker) {
    // All three markers must exist before anything moves, so the pieces are never placed only in
    // part. A firstMarker of 3 needs 6 children.
    if (parent.childCount() < firstMarker + 3) return;
    for (std::size_t i = 0; i < 3; ++i) {
        Object& piece = parent.child(i);
        Object& marker = parent.child(firstMarker + i);
        auto* pieceRect = piece.get<RectTransform>();
        auto* markerRect = marker.get<RectTransform>();
        // Anchored positions are used only when both sides have a RectTransform; a mixed pair
        // falls back to local positions, which both have.
        if (pieceRect != nullptr && markerRect != nullptr) {
            pieceRect->setAnchoredPosition(markerRect->anchoredPosition);
        } else {
            piece.transform().setLocalPosition(marker.transform().localPosition());
        }
    }
}

// ---- Database

void Database::describe(Schema<Database>& schema) {
    schema.field("databaseString", &Database::databaseString);
    schema.operation("GetDatabase", &Database::GetDatabase);
}

void Database::whenCreated() { instance = Ref<Database>(this); }

void Database::whenStarted() {
    const auto path = Engine::current().library().root() / kTableFile;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are turned off, so broken text, or the empty text of a file that did not open,
    // gives a discarded value that fails the object check below.
    n = nlohmann::json::parse(text.str(), nullptr, false);
    if (!n.is_object()) {
        logError("level", "the percentile table {} cannot be read; every level counts no players", path.string());
        // An empty object lets lookups go on and find nothing, which counts as 0 players.
        n = nlohmann::json::object();
    }
}

int Database::GetDatabase(std::string level, std::string grupa) const {
    // Also covers a call before whenStarted has loaded the table, when `n` is not yet an object.
    if (!n.is_object()) return 0;
    const auto entry = n.find(level);
    if (entry == n.end() || !entry->is_object()) return 0;
    const auto band = entry->find(grupa);
    if (band == entry->end()) return 0;
    std::string value;
    // A count may be written as a string or as an integer. Both go through the same decimal
    // parser, and what it rejects counts as 0, as does a value of another type.
    if (band->is_string()) {
        value = band->get<std::string>();
    } else if (band->is_number_integer()) {
        value = std::to_string(band->get<long long>());
    } else {
        return 0;
    }
    return answers::decimalInt(value).value_or(0);
}

ScoreBands Database::bucketsOf(int id) {
    // Starts with all zeros, so without a table percentileText finds a total of 0 and returns
    // "-1".
    ScoreBands bands{};
    Database* table = instance.get().get();
    if (table == nullptr) return bands;
    // Level IDs start at 0 and the table's keys at 1: ID 6 reads "level_7".
    const std::string key = "level_" + std::to_string(id + 1);
    for (std::size_t i = 0; i < kBands.size(); ++i) bands[i] = table->GetDatabase(key, kBands[i]);
    return bands;
}

// ---- YouWinHelper

void YouWinHelper::describe(Schema<YouWinHelper>& schema) {
    schema.field("freeHint", &YouWinHelper::freeHint)
        .field("continueBtn", &YouWinHelper::continueBtn)
        .field("brojCoinaText", &YouWinHelper::brojCoinaText);
    schema.operation("CheckAd", &YouWinHelper::CheckAd);
}

void YouWinHelper::whenBuilt() {
    // A template must not become the instance, or callers would switch buttons on an object that
    // is not in the scene.
    if (!object().isTemplate()) instance = Ref<YouWinHelper>(this);
}

void YouWinHelper::whenEnabled() {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (Label* text = brojCoinaText.get(); text != nullptr && bridge != nullptr) {
        text->setText(std::to_string(bridge->GetLevelCompleteCoins()));
    }
}

void YouWinHelper::CheckAd() {
    // The plain continue button is the starting state, so it remains whenever one of the
    // conditions below fails and the player has a way on.
    if (Object* o = continueBtn.get()) o->setActive(true);
    if (Object* o = freeHint.get()) o->setActive(false);
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    // VideoController.AreVideoAdsReady() asks again once the rewarded-video front exists; its answer is the last one.
    const bool videoReady = VideoController::VideoAdsAreReady;
    // The bridge is tested for null before it is asked, so the order of the conditions matters.
    // When all hold, the two objects change places and the free hint is offered instead.
    if (PlayerPrefs::GetInt("package_bought") == 0 && Services::networkReachable() && videoReady && bridge != nullptr &&
        bridge->CanWatchLevelCompleteRewarded()) {
        if (Object* o = continueBtn.get()) o->setActive(false);
        if (Object* o = freeHint.get()) o->setActive(true);
    }
}

// ---- LevelScoreText

void LevelScoreText::describe(Schema<LevelScoreText>& /*schema*/) {}

void LevelScoreText::whenEnabled() {
    Level* level = Level::instance.get().get();
    auto* label = object().get<Label>();
    if (level == nullptr || label == nullptr) return;
    // Written once per enable: points that change while the text is visible appear at the next
    // enable.
    label->setText(std::to_string(math::roundToInt(level->points)));
}

// ---- LevelTimer

void LevelTimer::describe(Schema<LevelTimer>& /*schema*/) {}

void LevelTimer::everyFrame() {
    Level* level = Level::instance.get().get();
    if (level == nullptr) return;
    // Rewritten every frame from the level's own timePass, so this component keeps no time itself
    // and stands still when that value does.
    if (auto* label = object().get<Label>()) label->setText(levelClockText(level->timePass));
}

// ---- LevelCanvas

void LevelCanvas::describe(Schema<LevelCanvas>& schema) {
    schema.field("anim", &LevelCanvas::anim)
        .field("x", &LevelCanvas::x)
        .field("planeDistance", &LevelCanvas::planeDistance);
    schema.operation("TurnOn", &LevelCanvas::TurnOn)
        .operation("TurnOff", &LevelCanvas::TurnOff)
        .operation("TurnAnimOn", &LevelCanvas::TurnAnimOn)
        .operation("TurnAnimOff", &LevelCanvas::TurnAnimOff);
}

void LevelCanvas::whenStarted() {
    instance = Ref<LevelCanvas>(this);
    if (auto* canvas = object().get<Canvas>()) {
        // Sets the canvas up at start whatever content had stored: camera-plane mode, no camera
        // assigned, and the distance from this component's field.
        canvas->mode = CanvasMode::CameraPlane;
        canvas->camera = {};
        canvas->planeDistance = planeDistance;
    }
    if (object().childCount() == 0) return;
    Object& dimming = object().child(0);
    // A canvas that carries the tutorial keeps its own first child; the tutorial component is looked for here once
    // it exists.
    if (auto* image = dimming.get<Image>()) image->setColor(kDimming);
    LevelController* host = LevelController::instance.get().get();
    // Without a host, or with the level interface not active in the hierarchy, no level is being
    // played, so the dimming is shrunk to nothing. Its object stays active and its colour is
    // already set.
    if (host == nullptr || !host->LevelUI || !host->LevelUI->activeInHierarchy()) {
        dimming.transform().setLocalScale(glm::vec3(0.0F));
    }
}

}  // namespace lk
