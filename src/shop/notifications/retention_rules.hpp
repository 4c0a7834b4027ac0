#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk::retention {

/// Whether level number `n` (order index + 1) counts for this run: it is not below the level the run began at and
/// lies beyond the last one counted. A level solved twice, or one from before the run, counts once or not at all.
bool countsForRun(int n, int pocetniNivo, int zadjniPredjeni);

/// Whether a pause schedules the motivational notification: the player has spent more than 1.2 times the level's
/// average time on it, the level screen shows, at most one motivational gift was given and "progress" is below 20.
bool motivationalDue(float timePass, int averageTime, bool levelScreenShown, int motivaciona, int progress);

/// Whether a pause schedules the praise notification: at least 10 levels were solved in this run, in less time in
/// all than the sum of their average times minus a second.
bool praiseDue(int pocetniNivo, int zadjniPredjeni, float ukupnoVremePredjenih, float ukupnoProsecnoVreme);

/// What a motivational gift request does to the stored gift counter, and whether it grants a skip.
struct MotivationalGift {
    bool possible = false;     ///< The counter still allows a gift: it changes, and the player gets something.
    int motivaciona = 0;       ///< The counter to store.
    bool grantSkip = false;    ///< The player has no skips: the bridge grants one.
    bool pointAtSkip = false;  ///< The player has skips: the skip button is pointed at instead.
};
/// A gift moves the counter by 2 for a player at "progress" 10 or more, else by 1, and none is given past 1; so an
/// older player gets one gift at most and a newer one two.
MotivationalGift motivationalGift(int motivaciona, int progress, int skipsLeft);

/// The text of notification `id` in `language` from a notification-text document: the element at
/// notification_text / id_ID / LANGUAGE, anywhere in the document. None when the document holds no such element.
std::optional<std::string> notificationText(std::string_view documentText, int id, std::string_view language);

}  // namespace lk::retention
