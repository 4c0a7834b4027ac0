#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Button;
template <typename T>
class Schema;

/// What a progress reset carries over: purchases, counters, timers, language, settings and the few flags that
/// belong to the player rather than to the levels. Read before the store is cleared, written back after.
struct KeptThroughReset {
    std::int64_t timeEnd = 0;
    std::int64_t timeStart = 0;
    std::int64_t specialOfferEnd = 0;
    std::int64_t specialOfferStart = 0;
    std::int64_t coins = 0;
    int hintsLeft = 0;
    int skipsLeft = 0;
    std::optional<std::string> language;  ///< None when the player never had one stored.
    int halloweenCollected = 0;
    int high_ltv_default = 0;
    int high_ltv_engag = 0;
    int high_ltv_engag_click = 0;
    int package_bought = 0;
    int current_offer = 0;
    bool music = true;
    bool sound = true;
    bool versionMarker = false;  ///< "Version_2_11" was stored.
    int levelAchievement = 0;    ///< The guard of the level achievements.

    /// What the store holds now.
    static KeptThroughReset read();
    /// Writes it back, with the reset's own values in between, in the order the reset has always used.
    void writeBack() const;
};

/// The settings dialog: switches music and effects on and off (stored as "music" and "sound", on when absent), lets
/// the player load a cloud save only when one exists, and carries the progress reset.
class SettingsController final : public Component {
public:
    static constexpr int kTransitScene = 2;

    Ref<Object> iskljucenaMuzika;  ///< The music toggle's "off" view.
    Ref<Object> ukljucenaMuzika;   ///< The music toggle's "on" view.
    Ref<Object> iskljucenSound;    ///< The effects toggle's "off" view.
    Ref<Object> ukljucenSound;     ///< The effects toggle's "on" view.
    Ref<Button> LoadButton;        ///< Loads a cloud save; interactable only when one exists.

    static void describe(Schema<SettingsController>& schema);

    void SetOppositeMusic();
    void SetOppositeSound();
    /// Clears what the player achieved in levels, keeps the rest, and restarts the main scene through the transit
    /// scene. The restart waits in game time, so time must be running.
    void ResetProgress();

    bool musicOn() const { return musicEnable; }
    bool soundOn() const { return soundEnable; }

protected:
    void whenEnabled() override;

private:
    bool musicEnable = true;
    bool soundEnable = true;
};

}  // namespace lk
