#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Label;

/// The players of a level in the seven score bands, lowest first: 0-400, 400-500, ... 900-1000.
using ScoreBands = std::array<int, 7>;

/// The percentile line's number for `points` among players counted in `bands`: the share of players the score beats
/// (half of its own band counted), turned into "better than t%" with t from 5 to 50, or "-1" when it would be above
/// 50 or nobody was counted.
std::string percentileText(const ScoreBands& bands, float points);

/// "00:07", "01:05", "100:00": whole seconds of play as minutes and seconds.
std::string levelClockText(float seconds);

/// Puts children 0, 1 and 2 of `parent` where its children `firstMarker` to `firstMarker` + 2 stand: the
/// level-complete screen's layouts with and without the percentile line. Nothing happens when a marker is missing.
void moveToMarkers(Object& parent, std::size_t firstMarker);

/// The packaged percentile table: for each level, how many players scored in each band.
class Database final : public Component {
public:
    /// The keys of the seven bands in the table, lowest first.
    static constexpr std::array<const char*, 7> kBands{"400-0",   "500-400", "600-500", "700-600",
                                                       "800-700", "900-800", "1000-900"};

    std::string databaseString = "database.json";  ///< Not read.
    static inline ClassWide<Ref<Database>> instance;
    nlohmann::json n;  ///< The parsed table.

    static void describe(Schema<Database>& schema);

    /// The player count of band `grupa` of key `level` ("level_12"); 0 when missing or unreadable.
    int GetDatabase(std::string level, std::string grupa) const;
    /// The bands of level ID `id`; all 0 without a table.
    static ScoreBands bucketsOf(int id);

private:
    void whenCreated() override;
    void whenStarted() override;
};

/// The level-complete screen's choice between its continue button and the rewarded-video offer.
class YouWinHelper final : public Component {
public:
    static inline ClassWide<Ref<YouWinHelper>> instance;
    Ref<Object> freeHint;      ///< The rewarded-video offer.
    Ref<Object> continueBtn;   ///< The continue button.
    Ref<Label> brojCoinaText;  ///< The coins won.

    static void describe(Schema<YouWinHelper>& schema);

    /// Shows the offer instead of the continue button when a video may be watched.
    void CheckAd();

private:
    void whenBuilt() override;
    void whenEnabled() override;
};

/// The level-complete screen's score: the current level's points as they are stored, each time it is shown.
class LevelScoreText final : public Component {
public:
    static void describe(Schema<LevelScoreText>& schema);

private:
    void whenEnabled() override;
};

/// The in-level clock label: minutes and seconds played.
class LevelTimer final : public Component {
public:
    static void describe(Schema<LevelTimer>& schema);

private:
    void everyFrame() override;
};

/// The in-level canvas that holds the inventory bar; its first child dims the room behind dialogs.
class LevelCanvas final : public Component {
public:
    static inline ClassWide<Ref<LevelCanvas>> instance;
    bool anim = false;  ///< Not read.
    glm::vec3 x{0.0F};  ///< Not read.
    float planeDistance = 8.0F;

    static void describe(Schema<LevelCanvas>& schema);

    /// These do nothing; a button behaviour of the shop calls them.
    void TurnOn() {}
    void TurnOff() {}
    void TurnAnimOn() {}
    void TurnAnimOff() {}

private:
    void whenStarted() override;
};

}  // namespace lk
