#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "level/room/room_check.hpp"

namespace lk {

class Animator;
class WorldText;
template <typename T>
class Schema;

namespace keypad {

/// Characters that one steampunk key press adds to the display: a blank and the key's digit, as in " 4".
inline constexpr std::size_t kSteamPunkGroup = 2;

/// Key presses that make a full entry of `passCode`: one a character, or one a two-character group in the steampunk
/// look (a code of odd length loses its last character there, and can never be entered).
int keyPressesInCode(std::string_view passCode, bool steamPunk);
/// The names of the keys that enter `passCode`, in order: each character, or the second of each steampunk group.
/// A key that occurs twice in the code is named twice.
std::vector<std::string> keysOfCode(std::string_view passCode, bool steamPunk);
/// `text` without its last `count` characters; all of it goes when it is shorter.
std::string withoutLast(const std::string& text, std::size_t count);

}  // namespace keypad

/// The room's code lock. A tap on it in the room brings it to the front; a full entry is compared with the pass code,
/// and a wrong one stays shown for `delay` seconds with the keys locked before it is cleared. A right one locks the
/// keypad for good, and `delay` seconds later fires `onCorrect` and sends the keypad back. One component serves two
/// looks, chosen by content: digital (a key adds one character) and steampunk (a key adds a group of two and hides
/// one of a row of dash marks).
///
/// Its object carries the collider that the room's tap hits and the animator with the bool "Front"; its first child
/// holds the keys, each a direct child named by its character, whose click calls `addTxt` or `AddTextSteamPunk` as
/// listener 0. Listener 1 of each key is what a hint switches on, and starts off. "The keys" are every box collider
/// on the active objects under the first child, so parts of the close-up that take taps there lock with them.
class KeypadController final : public Component, public RoomRequirements {
public:
    Event onCorrect;       ///< What the right code opens; fired once, `delay` seconds after the right entry.
    Event onWrong;         ///< Fired when a wrong entry is cleared.
    std::string passCode;  ///< Compared exactly with the display; steampunk groups are " 4", a blank and the key.
    Ref<WorldText> codeTxtField;                 ///< The display, which shows the entry as typed.
    std::vector<Ref<Object>> crticeZaSteamPunk;  ///< The steampunk dash marks, one a key press; empty for digital.
    int numbersInResult = 0;                     ///< Key presses in a full entry; worked out from the code.
    int numbersEntered = 0;                      ///< Key presses in the current entry.
    /// Seconds before a full entry is answered. Back to 1.3 after every wrong entry; 0 while a hint plays one.
    float delay = 1.3F;
    /// The look of the last wrong entry, "digital" or "steampunk", which picks its sound.
    std::string cur;

    static void describe(Schema<KeypadController>& schema);

    /// Brings the keypad to the front: its own collider off, the keys on.
    void ToFront();
    /// A digital key press.
    void addTxt(std::string s);
    /// A steampunk key press: `s` is the key's group, such as " 4".
    void AddTextSteamPunk(std::string s);
    /// Removes the last key press; nothing when none is entered.
    void BackSpace();
    void BackSpaceSteamPunk();
    /// Removes the current entry; nothing when none is entered.
    void Clear();
    void SteamPunkClear();
    /// Empties the display and shows every dash mark, silently.
    void Delete();
    /// Sends the keypad back without clearing the entry; it takes the room's tap again 0.8 s later unless a hint
    /// plays then.
    void Close();
    void SetPassCode(std::string code);
    std::string GetPassCode() const { return passCode; }
    void EnableButtons();
    void DisableButtons();
    /// Switches on listener 1 of every key of the code, which a hint binds to the step plan.
    void ActivateNextStepDoneDigital();
    void ActivateNextStepDoneSteamPunk();

    /// Its collider, its animator, its keys, its display, and a code that the keys can enter.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;

private:
    /// Called by name after `Close`: gives the keypad its room tap back unless a hint plays.
    void CloseDelay();
    bool steamPunk() const { return !crticeZaSteamPunk.empty(); }
    void switchKeys(bool on);
    void setOwnCollider(bool on);
    void setFront(bool front);
    WorldText& display() const;
    void addPress(const std::string& s, std::string_view look);
    void checkResult(std::string_view look);
    /// Locks the solved keypad and sends it back after `delay`.
    void ForceClose();
    Routine DeleteWithDelay();
    Routine onCorrectDelay();
    Routine ForceCloseDelay();
    void activateHintListeners(bool steamPunkKeys);
};

}  // namespace lk
