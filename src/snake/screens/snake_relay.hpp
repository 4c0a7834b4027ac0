#pragma once

#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

template <typename T>
class Schema;

/// The snake's small relay to the phone's host: it asks whether a rewarded video can be shown and opens the revive
/// offer or the game-over screen by the answer. Keep it off an object named "Komunikacija": the board's start message
/// would reach it there, and the host's answer would open a screen as the room starts.
class KomunikacijaZmija final : public Component {
public:
    static inline ClassWide<bool> Chartboost{false};
    static inline ClassWide<bool> imaVideoReklame{false};
    static inline ClassWide<bool> moguNotifikacije{true};
    static inline ClassWide<bool> zoveVideoReklameIzShop{false};
    static inline ClassWide<bool> prviPut{true};
    static inline ClassWide<int> trenutanSkor{0};
    static inline ClassWide<int> trenutnaDuzina{0};
    static inline ClassWide<int> brojKoina{0};

    static void describe(Schema<KomunikacijaZmija>& schema);

    /// Calls a method of the host with one text; a failed call is ignored.
    void PozoviEclipse(std::string method, std::string argument);
    void ProveriVideoReklame();
    /// The host's answer to the video check: "ima" offers the revive, anything else ends the game.
    void ProverioReklame(std::string answer);
    void Vibriraj() {}
    void VibrirajGameOver() {}
    void OnemoguciResume() {}
    void Reklame(std::string /*text*/) {}

private:
    /// The board's start message names its placement, which the check does not need.
    void ProveriVideoReklameFor(std::string /*placement*/) { ProveriVideoReklame(); }
};

}  // namespace lk
