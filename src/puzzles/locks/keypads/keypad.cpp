/*
 * Takes key presses into a display text and a press count, compares a full entry with the pass
 * code, and plays out the answer in timed routines. Both looks share `checkResult`, `Delete` and
 * those routines; they differ in how many characters a press adds and in the dash marks. The
 * display text and `numbersEntered` move together while typing, because the corrections cut the
 * text by that count. `numbersInResult` has to follow the code, so `whenStarted` and `SetPassCode`
 * both work it out.
 */
#include "puzzles/locks/keypads/keypad.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/locks/keypads/keypad_parts.hpp"

namespace lk {

LK_COMPONENT(KeypadController);

namespace {

constexpr float kAnswerDelay = 1.3F;        ///< Seconds a full entry stays shown before it is answered.
constexpr float kRoomTapPause = 0.8F;       ///< Seconds the room ignores taps while the keypad comes or goes.
constexpr float kAfterSolvedReturn = 1.0F;  ///< Seconds the closing routine lives on after the solved keypad left.
constexpr int kHintListener = 1;            ///< The listener of a key's click that a hint switches on.
/// Registry positions of the silhouette's two sounds, which a right code silences even when they are unstoppable.
constexpr int kSilhouetteEntries[] = {5, 6};
constexpr std::string_view kDigital = "digital";
constexpr std::string_view kSteamPunk = "steampunk";

SoundsController* sounds() { return SoundsController::soundsController.get().get(); }

using keypad::hintPlays;
using keypad::playSound;

}  // namespace

namespace keypad {

int keyPressesInCode(std::string_view passCode, bool steamPunk) {
    // The division drops an unfinished group: " 4 1" has 4 characters and gives 2 presses, and 5
    // characters also give 2.
    const std::size_t presses = steamPunk ? passCode.size() / kSteamPunkGroup : passCode.size();
    return static_cast<int>(presses);
}

std::vector<std::string> keysOfCode(std::string_view passCode, bool steamPunk) {
    std::vector<std::string> keys;
    const std::size_t first = steamPunk ? 1 : 0;
    const std::size_t step = steamPunk ? kSteamPunkGroup : 1;
    // The steampunk look starts at 1 to skip the blank and steps by 2, so " 4 1" reads positions 1
    // and 3 and names "4" and "1"; a digital "41" reads 0 and 1.
    for (std::size_t i = first; i < passCode.size(); i += step) keys.emplace_back(1, passCode[i]);
    return keys;
}

std::string withoutLast(const std::string& text, std::size_t count) {
    // The cap keeps the unsigned subtraction from wrapping round: "41" with a count of 5 loses 2
    // characters and becomes empty.
    return text.substr(0, text.size() - std::min(count, text.size()));
}

}  // namespace keypad

void KeypadController::describe(Schema<KeypadController>& schema) {
    using Self = KeypadController;
    schema.field("onCorrect", &Self::onCorrect)
        .field("onWrong", &Self::onWrong)
        .field("passCode", &Self::passCode)
        .field("codeTxtField", &Self::codeTxtField)
        .field("crticeZaSteamPunk", &Self::crticeZaSteamPunk)
        .field("numbersInResult", &Self::numbersInResult)
        .field("numbersEntered", &Self::numbersEntered)
        .field("delay", &Self::delay)
        .field("cur", &Self::cur);
    // `Close` reaches `CloseDelay` through `invoke` by this name, so the two strings have to
    // change together.
    schema.operation("ToFront", &Self::ToFront)
        .operation("addTxt", &Self::addTxt)
        .operation("AddTextSteamPunk", &Self::AddTextSteamPunk)
        .operation("BackSpace", &Self::BackSpace)
        .operation("BackSpaceSteamPunk", &Self::BackSpaceSteamPunk)
        .operation("Clear", &Self::Clear)
        .operation("SteamPunkClear", &Self::SteamPunkClear)
        .operation("Delete", &Self::Delete)
        .operation("Close", &Self::Close)
        .operation("CloseDelay", &Self::CloseDelay)
        .operation("SetPassCode", &Self::SetPassCode)
        .operation("GetPassCode", &Self::GetPassCode)
        .operation("EnableButtons", &Self::EnableButtons)
        .operation("DisableButtons", &Self::DisableButtons)
        .operation("ActivateNextStepDoneDigital", &Self::ActivateNextStepDoneDigital)
        .operation("ActivateNextStepDoneSteamPunk", &Self::ActivateNextStepDoneSteamPunk);
}

// Replaces whatever `delay` and the two counts held before. The keys start locked, and `ToFront`
// unlocks them.
void KeypadController::whenStarted() {
    delay = kAnswerDelay;
    DisableButtons();
    numbersEntered = 0;
    numbersInResult = keypad::keyPressesInCode(passCode, steamPunk());
}

// ---- parts

void KeypadController::switchKeys(bool on) { keypad::switchKeys(object(), on); }

void KeypadController::setOwnCollider(bool on) { keypad::setOwnCollider(object(), on); }

void KeypadController::setFront(bool front) { keypad::setFront(object(), front); }

// Precondition: `codeTxtField` names a display. `checkRoom` reports a missing one.
WorldText& KeypadController::display() const { return *codeTxtField; }

void KeypadController::EnableButtons() { switchKeys(true); }

void KeypadController::DisableButtons() { switchKeys(false); }

// ---- coming and going

void KeypadController::ToFront() {
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    keypad::pauseRoomTouch(kRoomTapPause);
    // The keypad's own collider answers the room's tap, so it stays off while the keys take taps.
    setOwnCollider(false);
    EnableButtons();
    setFront(true);
}

void KeypadController::Close() {
    keypad::pauseRoomTouch(kRoomTapPause);
    // The same 0.8 s as the room's pause, so the keypad becomes tappable again only as that pause
    // runs out.
    invoke("CloseDelay", kRoomTapPause);
    DisableButtons();
    setFront(false);
}

void KeypadController::CloseDelay() {
    // The hint is looked up when the wait is over, so one that began after `Close` also keeps the
    // collider off.
    if (!hintPlays()) setOwnCollider(true);
}

// ---- entering

void KeypadController::addTxt(std::string s) {
    ++numbersEntered;
    display().setText(display().text + s);
    playSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    // At least, not exactly: if `SetPassCode` shortens the code to 2 presses when 3 are entered,
    // the next press makes 4 and is still answered.
    if (numbersEntered >= numbersInResult) {
        checkResult(kDigital);
        // The text stays on show until the answer clears it, but the count is already 0, so the
        // corrections leave the shown entry alone.
        numbersEntered = 0;
    }
}

void KeypadController::AddTextSteamPunk(std::string s) {
    // A mark beyond the row is the room's fault, which its check reports; the press still counts.
    const auto mark = static_cast<std::size_t>(numbersEntered);
    // The count before the press is the index of its mark: the first press hides mark 0.
    if (mark < crticeZaSteamPunk.size()) {
        if (Object* dash = crticeZaSteamPunk[mark].get()) dash->setActive(false);
    }
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    ++numbersEntered;
    display().setText(display().text + s);
    if (numbersEntered >= numbersInResult) {
        checkResult(kSteamPunk);
        numbersEntered = 0;
    }
}

void KeypadController::checkResult(std::string_view look) {
    if (display().text == passCode) {
        start(onCorrectDelay());
        ForceClose();
    } else {
        // `cur` is set before the start because the routine reads it after its wait to pick the
        // sound.
        cur = std::string(look);
        start(DeleteWithDelay());
    }
}

// ---- answering

void KeypadController::ForceClose() {
    // Locks at once instead of after the delay, so no further key press can change the right entry
    // while it is shown.
    setOwnCollider(false);
    DisableButtons();
    keypad::roomTouch(false);
    start(ForceCloseDelay());
}

// Both routines of a right entry wait the same delay and were started in this order, so the sound and `onCorrect`
// come in the same frame as the return to the room, just before it.
Routine KeypadController::onCorrectDelay() {
    co_await seconds(delay);
    playSound(SOUND_IDS::ACHIEVEMENT);
    if (SoundsController* registry = sounds()) {
        for (const int position : kSilhouetteEntries) {
            if (SoundClass* entry = registry->entryAt(position)) entry->StopSound();
        }
    }
    // Off again, because a `Close` during the wait can bring the collider back: called 0.2 s in,
    // its `CloseDelay` runs at 1.0 s, before this point at 1.3 s.
    setOwnCollider(false);
    onCorrect.fire();
}

// The solved keypad stays locked: neither its collider, its keys nor the room's touch come back from here, so
// `onCorrect` decides what the room takes taps on next.
Routine KeypadController::ForceCloseDelay() {
    co_await seconds(delay);
    Delete();
    setFront(false);
    co_await seconds(kAfterSolvedReturn);
}

// While a hint plays, the wrong entry goes at the next frame and the keys stay as the hint left them.
Routine KeypadController::DeleteWithDelay() {
    const bool hint = hintPlays();
    if (!hint) {
        setOwnCollider(false);
        DisableButtons();
    }
    keypad::roomTouch(false);
    if (hint) delay = 0.0F;
    co_await seconds(delay);
    // Restored once the wait has used the value, so the entry after a hint's is again shown for
    // the full time.
    delay = kAnswerDelay;
    playSound(cur == kSteamPunk ? SOUND_IDS::STEAMPUNK_KEYPAD_WRONG_CODE : SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE);
    // Cleared before `onWrong`, so its listeners meet an empty display and a count of 0.
    Delete();
    onWrong.fire();
    // Asked afresh, since a hint can start or end during the wait: the keys and the room's touch
    // come back only if none plays now.
    if (!hintPlays()) {
        EnableButtons();
        keypad::roomTouch(true);
    }
}

// ---- corrections

namespace {

/// The corrections sound only in a room with a step plan, and not while it plays a hint.
void correctionSound(SOUND_IDS id) {
    if (keypad::hasPlan() && !hintPlays()) playSound(id);
}

}  // namespace

void KeypadController::BackSpace() {
    // Comes before the count test, so the button also clicks when there is nothing to remove.
    correctionSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    --numbersEntered;
    // Relies on each digital key having passed one character to `addTxt`.
    display().setText(keypad::withoutLast(display().text, 1));
}

void KeypadController::BackSpaceSteamPunk() {
    correctionSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    // Lowered first, so the count becomes the index of the last hidden mark: from 2 entered it
    // goes to 1, and mark 1 shows again.
    --numbersEntered;
    const auto mark = static_cast<std::size_t>(numbersEntered);
    if (mark < crticeZaSteamPunk.size()) {
        if (Object* dash = crticeZaSteamPunk[mark].get()) dash->setActive(true);
    }
    display().setText(keypad::withoutLast(display().text, keypad::kSteamPunkGroup));
}

void KeypadController::Clear() {
    correctionSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    // Cuts one character a press from the end, so unlike `Delete` it would keep text that stood
    // before the entry.
    display().setText(keypad::withoutLast(display().text, static_cast<std::size_t>(numbersEntered)));
    numbersEntered = 0;
}

void KeypadController::SteamPunkClear() {
    correctionSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    for (const Ref<Object>& mark : crticeZaSteamPunk) {
        if (Object* dash = mark.get()) dash->setActive(true);
    }
    // Three presses, for example, take 3 * 2 = 6 characters off.
    const std::size_t entered = static_cast<std::size_t>(numbersEntered) * keypad::kSteamPunkGroup;
    display().setText(keypad::withoutLast(display().text, entered));
    numbersEntered = 0;
}

// Has no test of the count, unlike the corrections: after a full entry the count is already 0
// while the text still stands, and such a test would leave it there.
void KeypadController::Delete() {
    display().setText("");
    for (const Ref<Object>& mark : crticeZaSteamPunk) {
        if (Object* dash = mark.get()) dash->setActive(true);
    }
    numbersEntered = 0;
}

void KeypadController::SetPassCode(std::string code) {
    passCode = std::move(code);
    // The entry in progress is kept, and the new length is first tested at the next press.
    numbersInResult = keypad::keyPressesInCode(passCode, steamPunk());
}

// ---- hints

void KeypadController::activateHintListeners(bool steamPunkKeys) {
    if (object().childCount() == 0) return;
    const Object& keys = object().child(0);
    for (const std::string& name : keypad::keysOfCode(passCode, steamPunkKeys)) {
        const Object* key = keys.findChild(name);
        // A code character without a key is passed over here; `checkRoom` is what reports it.
        if (key == nullptr) continue;
        if (auto* taps = key->get<ObjectClickEvents>()) taps->ActivateListenerOnClick(kHintListener);
    }
}

// The operation called, not the dash marks, decides how the code is read: this one would read " 4
// 1" as the keys " ", "4", " " and "1".
void KeypadController::ActivateNextStepDoneDigital() { activateHintListeners(false); }

void KeypadController::ActivateNextStepDoneSteamPunk() { activateHintListeners(true); }

// ---- the room check

void KeypadController::checkRoom(RoomCheck& check) const {
    const Object& own = object();
    if (own.get<Collider>() == nullptr) check.fail(*this, "the keypad needs a collider for the room's tap on it");
    if (own.get<Animator>() == nullptr) check.fail(*this, "the keypad needs an Animator with the bool \"Front\"");
    if (!codeTxtField) check.fail(*this, "codeTxtField names no display");
    if (passCode.empty()) check.fail(*this, "passCode is empty, so no entry can match it");
    if (steamPunk()) {
        if (passCode.size() % keypad::kSteamPunkGroup != 0)
            check.fail(*this, "a steampunk passCode is made of two-character groups, such as \" 4 1\"");
        const auto presses = static_cast<std::size_t>(keypad::keyPressesInCode(passCode, true));
        // Each press hides its own mark, so " 4 1" with 2 presses needs exactly 2.
        if (crticeZaSteamPunk.size() != presses) {
            check.fail(*this, "the steampunk look needs one dash mark a key press: " + std::to_string(presses) +
                                  ", not " + std::to_string(crticeZaSteamPunk.size()));
        }
    }
    const Object* keys = check.child(*this, own, 0, "the object that holds the keys");
    // Without the holder there is nothing to look the keys up in; the failures above do not end
    // the check.
    if (keys == nullptr) return;
    for (const std::string& name : keypad::keysOfCode(passCode, steamPunk())) {
        const Object* key = keys->findChild(name);
        if (key == nullptr) {
            check.fail(*this, "the code needs a key named \"" + name + "\" directly under " + keys->name());
        } else if (key->get<BoxCollider>() == nullptr || key->get<ObjectClickEvents>() == nullptr) {
            // It has to be a BoxCollider because `switchKeys` switches only that kind.
            check.fail(*this, "the key \"" + name + "\" needs a BoxCollider and ObjectClickEvents");
        }
    }
}

}  // namespace lk
