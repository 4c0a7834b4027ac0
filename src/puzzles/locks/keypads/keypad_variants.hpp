#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "level/room/room_check.hpp"

namespace lk {

class Collider;
class HintWithAssets;
class WorldText;
template <typename T>
class Schema;

namespace keypad {

/// The steampunk groups of the keys whose faces start hidden, in the order of their real faces.
std::vector<std::string> initiallyHiddenKeys();
/// What the display shows for a key press: " ?" while the key's face is hidden, else the key's group.
std::string shownGroup(const std::vector<std::string>& hidden, const std::string& group);
/// Where the key named `digit` stands among the hidden groups, or -1 once its face shows (or never was hidden).
int hiddenPosition(const std::vector<std::string>& hidden, std::string_view digit);
/// The first accepted code that the entry equals exactly, or -1 for none.
int acceptedCode(const std::vector<std::string>& codes, std::string_view entry);

}  // namespace keypad

/// A steampunk code lock whose keys start with hidden faces. A press of a hidden key shows " ?" on the display, yet
/// the lock compares the keys really pressed with the code, so it can open while the display shows question marks.
/// Each timed reveal gives one key its real face. All its waits are fixed, and a wrong entry fires no event.
///
/// Its layout is the keypad's (own collider, animator with "Front", the keys as direct children of its first child,
/// named by their digit); a key whose face starts hidden carries the `Sprite` that its reveal replaces.
class KeypadControllerReverse final : public Component, public RoomRequirements {
public:
    Event onCorrect;                             ///< Fired 1 s after the right entry, with the success sound.
    std::string passCode;                        ///< Two-character groups, " 4" for key 4.
    Ref<WorldText> codeTxtField;                 ///< The display: groups, or " ?" for keys still hidden.
    std::vector<Ref<Object>> crticeZaSteamPunk;  ///< The dash marks, one a key press of a full entry.
    std::string realInput;                       ///< The groups of the keys really pressed, which the check reads.
    int numbersInResult = 0;                     ///< Key presses in a full entry: half the code's length.
    int numbersEntered = 0;                      ///< Key presses in the current entry.
    /// The groups of the keys whose face is still hidden; set at start, and it only shrinks.
    std::vector<std::string> hidenNumbers;
    /// The real faces, parallel to `hidenNumbers`: keys 1, 2, 4, 6, 7, 8 and 0 in that order. Both lose an entry
    /// together, so the two lists stay aligned.
    std::vector<Picture> realSprite;

    static void describe(Schema<KeypadControllerReverse>& schema);

    void ToFront();
    /// A key press: `s` is the key's group, such as " 4".
    void AddTextSteamPunk(std::string s);
    /// Takes the last character off the display and off the keys pressed; always sounds.
    void BackSpace();
    void BackSpaceSteamPunk();
    /// Removes the current entry, silently.
    void SteamPunkClear();
    /// Empties the display and the keys pressed and shows every dash mark, with a key's sound.
    void Delete();
    /// Sends the keypad back; it takes the room's tap again at once.
    void Close();
    void SetPassCode(std::string code);
    std::string GetPassCode() const { return passCode; }
    void EnableButtons();
    void DisableButtons();
    /// Switches on listener 1 of every key of the code, which a hint binds to the step plan.
    void ActivateNextStepDoneSteamPunk();
    /// Cancels every pending reveal and answer and empties the entry, silently, so that a hint starts clean. Keys
    /// whose reveal was pending stay hidden.
    void HintDelete();
    /// Give the key named by the digit `s` its real face after 1, 2.4, 3.8 or 5.2 s. A key already showing its face
    /// is left as it is.
    void RemoveHidenNumber(std::string s);
    void RemoveHidenNumberAfter(std::string s);
    void RemoveHidenNumberAfterTwo(std::string s);
    void RemoveHidenNumberAfterThree(std::string s);

    /// Its collider, its animator, its display, its dash marks, and a key for each group of the code and each face.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;

private:
    WorldText& display() const;
    void check();
    Routine wrongEntry();
    Routine rightEntry();
    /// Locks the solved keypad and sends it back after the answer's wait.
    void forceClose();
    Routine sendBack();
    Routine reveal(std::string digit, float after);
};

/// A digital code lock of three key presses that opens for any code of a list. It sounds no event on a wrong entry,
/// and while a hint plays its keys stay as the hint set them.
class KeypadMorePass final : public Component, public RoomRequirements {
public:
    Ref<HintWithAssets> hintScript;     ///< The level's step plan, which the hint's taps advance.
    Event onCorrect;                    ///< Fired `delay` seconds after an accepted entry.
    std::vector<std::string> passCode;  ///< Every accepted code, compared in order.
    Ref<WorldText> codeTxtField;        ///< The display, which shows the entry as typed.
    int numbersInResult = 3;            ///< Key presses in a full entry.
    int numbersEntered = 0;             ///< Key presses in the current entry.
    /// Seconds before a full entry is answered. A wrong entry during a hint leaves it at 0 for the rest of the
    /// level, so later entries are answered at once.
    float delay = 1.3F;

    static void describe(Schema<KeypadMorePass>& schema);

    /// Brings the keypad to the front at once, with no pause of the room's taps.
    void ToFront();
    void addTxt(std::string s);
    /// Removes the last key press; always sounds.
    void BackSpace();
    /// Removes the current entry; sounds only in a room with a step plan and no hint playing.
    void Clear();
    /// Empties the display, silently.
    void Delete();
    /// Sends the keypad back; it takes the room's tap again at once.
    void Close();
    /// Switches the keys on, except while a hint plays: the hint keeps only its key taking taps.
    void EnableButtons();
    void DisableButtons();
    /// Makes every tap on the keypad and on its active parts mark the plan's next step done.
    /// Warning: each call adds one more such listener to every part, and none is ever removed, so call it once a
    /// level, from a hint that cannot be repeated.
    void ActivateHintEventActions();
    /// Clears the entry; outside a hint it then leaves only `c` taking taps among the keys.
    void ClearAndDisableBtnsExcept(Ref<Collider> c);

    /// Its collider, its animator, its display, its plan, and codes of three keys that it holds.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;

private:
    WorldText& display() const;
    void check();
    Routine wrongEntry();
    Routine rightEntry();
    /// Locks the solved keypad and sends it back after the answer's wait.
    void forceClose();
    Routine sendBack();
};

/// A plain code lock with no sounds, no wrong-entry event and no hint support, in the digital or the steampunk look.
/// After a wrong entry its own collider takes taps again while it is still at the front.
class KeyControl final : public Component {
public:
    Event onCorrect;                             ///< Fired `delay` seconds after the right entry.
    std::string passCode;                        ///< As the keypad's: characters, or steampunk groups.
    Ref<WorldText> codeTxtField;                 ///< The display.
    std::vector<Ref<Object>> crticeZaSteamPunk;  ///< The steampunk dash marks; empty for the digital look.
    int numbersInResult = 0;                     ///< Key presses in a full entry; worked out from the code.
    int numbersEntered = 0;                      ///< Key presses in the current entry.
    float delay = 1.3F;                          ///< Seconds before a full entry is answered.

    static void describe(Schema<KeyControl>& schema);

    /// Switches the keys on and brings the keypad to the front; its own collider stays as it is.
    void ToFront();
    void addTxt(std::string s);
    void AddTextSteamPunk(std::string s);
    void BackSpace();
    void BackSpaceSteamPunk();
    void Delete();
    /// Clears the entry and sends the keypad back; its own collider stays as it is.
    void Close();
    void SetPassCode(std::string code);
    std::string GetPassCode() const { return passCode; }
    void EnableButtons();
    void DisableButtons();

protected:
    void whenStarted() override;

private:
    bool steamPunk() const { return !crticeZaSteamPunk.empty(); }
    WorldText& display() const;
    void pressed(const std::string& s);
    Routine wrongEntry();
    Routine rightEntry();
    /// Locks the solved keypad and sends it back after the answer's wait.
    void forceClose();
    Routine sendBack();
};

/// Shows a set of keys when its own object is pressed.
class KeyPadActive final : public Component {
public:
    std::vector<Ref<Object>> keypadNumbers;  ///< What a press shows.

    static void describe(Schema<KeyPadActive>& schema);

protected:
    void whenPointerDown() override;
};

/// Finishes the level once its tap has run. The flag is shared by every such component and cleared when one
/// starts, so that a room played again does not finish by itself.
class KeyIsClicked final : public Component {
public:
    Ref<Object> finish;  ///< The object with the room's `Level`.

    static inline ClassWide<bool> keyIsClicked{false};  ///< The tap has run in this room.

    static void describe(Schema<KeyIsClicked>& schema);

    void OpenDoorOnClick();

protected:
    void whenStarted() override;
    void everyFrame() override;
};

}  // namespace lk
