/*
 * Runs three code locks and two small tap components for the rooms. A lock's keys stay off until
 * ToFront; each press then adds to the entry and to `numbersEntered`, and the press that reaches
 * `numbersInResult` has the entry compared at once. The answer comes later, from routines: a right
 * entry fires `onCorrect` and sends the keypad back, a wrong one clears the entry and gives the
 * keys back. The count, the display text and any dash marks describe one entry and must change
 * together; the hidden-face lock keeps the real keys in `realInput` as well. whenStarted has to
 * run before the first press, because it sets the length of a full entry.
 */
#include "puzzles/locks/keypads/keypad_variants.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "puzzles/locks/keypads/keypad.hpp"
#include "puzzles/locks/keypads/keypad_parts.hpp"

namespace lk {

LK_COMPONENT(KeypadControllerReverse);
LK_COMPONENT(KeypadMorePass);
LK_COMPONENT(KeyControl);
LK_COMPONENT(KeyPadActive);
LK_COMPONENT(KeyIsClicked);

namespace {

using keypad::hintPlays;
using keypad::playSound;

// Copied into `delay` at the start of KeypadMorePass and KeyControl; the hidden-face lock uses
// kReverseAnswer instead.
constexpr float kAnswerDelay = 1.3F;   ///< Seconds a full entry stays shown before it is answered.
constexpr float kRoomTapPause = 0.8F;  ///< Seconds the room ignores taps while a keypad comes to the front.
/// The hidden-face lock answers after a fixed second, sends a solved entry back a second later still.
constexpr float kReverseAnswer = 1.0F;
constexpr float kAfterSolvedReturn = 1.0F;  ///< Seconds a closing routine lives on after the solved keypad left.
/// Waits of the four reveals, in seconds, so that several keys can turn one after another.
constexpr float kRevealAfter[] = {1.0F, 2.4F, 3.8F, 5.2F};
constexpr int kHintListener = 1;  ///< The listener of a key's click that a hint switches on.
// Two characters, the width of a key's group, so that the display and `realInput` stay equally
// long and can be cut by the same amount.
constexpr const char* kHiddenShown = " ?";

// Names without a key and keys without ObjectClickEvents are passed over, so the other keys of the
// code still get their listener.
void activateHintListeners(const Object& keypadObject, std::string_view code) {
    if (keypadObject.childCount() == 0) return;
    const Object& keys = keypadObject.child(0);
    for (const std::string& name : keypad::keysOfCode(code, true)) {
        const Object* key = keys.findChild(name);
        if (key == nullptr) continue;
        if (auto* taps = key->get<ObjectClickEvents>()) taps->ActivateListenerOnClick(kHintListener);
    }
}

/// The room check of what every keypad needs on its own object and of its display.
void checkShell(RoomCheck& check, const Component& lock, bool display) {
    // Reports each lack on its own instead of stopping at the first, so one run of the check lists
    // them all. The caller passes `display` because the display field belongs to the lock classes,
    // not to Component.
    const Object& own = lock.object();
    if (own.get<Collider>() == nullptr) check.fail(lock, "the keypad needs a collider for the room's tap on it");
    if (own.get<Animator>() == nullptr) check.fail(lock, "the keypad needs an Animator with the bool \"Front\"");
    if (!display) check.fail(lock, "codeTxtField names no display");
}

}  // namespace

namespace keypad {

// Keys 3, 5 and 9 are not listed, so their groups appear on the display from the first press.
std::vector<std::string> initiallyHiddenKeys() { return {" 1", " 2", " 4", " 6", " 7", " 8", " 0"}; }

// The match is on the whole group with its leading space: " 4" is found in the initial list and
// gives " ?", while " 3" is not and comes back unchanged.
std::string shownGroup(const std::vector<std::string>& hidden, const std::string& group) {
    return std::find(hidden.begin(), hidden.end(), group) != hidden.end() ? kHiddenShown : group;
}

// Takes the bare key name and adds the space itself. With the initial list "4" becomes " 4" and
// gives 2; once " 1" has been erased, the same call gives 1.
int hiddenPosition(const std::vector<std::string>& hidden, std::string_view digit) {
    const std::string group = " " + std::string(digit);
    const auto found = std::find(hidden.begin(), hidden.end(), group);
    return found == hidden.end() ? -1 : static_cast<int>(found - hidden.begin());
}

// With a code listed twice the lower position is returned. An empty list gives -1 for any entry.
int acceptedCode(const std::vector<std::string>& codes, std::string_view entry) {
    const auto found = std::find(codes.begin(), codes.end(), entry);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

}  // namespace keypad

// ==== the hidden-face lock

void KeypadControllerReverse::describe(Schema<KeypadControllerReverse>& schema) {
    using Self = KeypadControllerReverse;
    // whenStarted sets `hidenNumbers`, `numbersEntered` and `numbersInResult` anew, so values
    // given to these three fields before it runs do not last.
    schema.field("onCorrect", &Self::onCorrect)
        .field("passCode", &Self::passCode)
        .field("codeTxtField", &Self::codeTxtField)
        .field("crticeZaSteamPunk", &Self::crticeZaSteamPunk)
        .field("realInput", &Self::realInput)
        .field("numbersInResult", &Self::numbersInResult)
        .field("numbersEntered", &Self::numbersEntered)
        .field("hidenNumbers", &Self::hidenNumbers)
        .field("realSprite", &Self::realSprite);
    schema.operation("ToFront", &Self::ToFront)
        .operation("AddTextSteamPunk", &Self::AddTextSteamPunk)
        .operation("BackSpace", &Self::BackSpace)
        .operation("BackSpaceSteamPunk", &Self::BackSpaceSteamPunk)
        .operation("SteamPunkClear", &Self::SteamPunkClear)
        .operation("Delete", &Self::Delete)
        .operation("Close", &Self::Close)
        .operation("SetPassCode", &Self::SetPassCode)
        .operation("GetPassCode", &Self::GetPassCode)
        .operation("EnableButtons", &Self::EnableButtons)
        .operation("DisableButtons", &Self::DisableButtons)
        .operation("ActivateNextStepDoneSteamPunk", &Self::ActivateNextStepDoneSteamPunk)
        .operation("HintDelete", &Self::HintDelete)
        .operation("RemoveHidenNumber", &Self::RemoveHidenNumber)
        .operation("RemoveHidenNumberAfter", &Self::RemoveHidenNumberAfter)
        .operation("RemoveHidenNumberAfterTwo", &Self::RemoveHidenNumberAfterTwo)
        .operation("RemoveHidenNumberAfterThree", &Self::RemoveHidenNumberAfterThree);
}

// The presence of dash marks decides how the code is counted: with them, " 4 1" is two presses of
// two characters each. The keys go off here and stay off until ToFront or EnableButtons.
void KeypadControllerReverse::whenStarted() {
    hidenNumbers = keypad::initiallyHiddenKeys();
    DisableButtons();
    numbersEntered = 0;
    numbersInResult = keypad::keyPressesInCode(passCode, !crticeZaSteamPunk.empty());
}

// Needs `codeTxtField` to name a display; there is no test here, and checkRoom is what reports a
// missing one.
WorldText& KeypadControllerReverse::display() const { return *codeTxtField; }

void KeypadControllerReverse::EnableButtons() { keypad::switchKeys(object(), true); }

void KeypadControllerReverse::DisableButtons() { keypad::switchKeys(object(), false); }

// The keypad's own collider and its keys swap roles: the first stops taking taps as the second
// begin to. Close swaps them back.
void KeypadControllerReverse::ToFront() {
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    keypad::pauseRoomTouch(kRoomTapPause);
    keypad::setOwnCollider(object(), false);
    EnableButtons();
    keypad::setFront(object(), true);
}

// Leaves the entry alone: text, count and dash marks still agree, so the next ToFront continues
// where the player stopped.
void KeypadControllerReverse::Close() {
    keypad::setOwnCollider(object(), true);
    DisableButtons();
    keypad::setFront(object(), false);
}

void KeypadControllerReverse::AddTextSteamPunk(std::string s) {
    // Uses the count before it grows, as the dash marks are numbered from 0: the first press hides
    // mark 0, the second mark 1.
    keypad::showDash(crticeZaSteamPunk, numbersEntered, false);
    ++numbersEntered;
    // The two texts part here. With the code " 4 1" and both faces hidden, the display grows to "
    // ? ?" while `realInput` grows to " 4 1", which is what check compares.
    display().setText(display().text + keypad::shownGroup(hidenNumbers, s));
    realInput += s;
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    // At least, not exactly: SetPassCode can lower `numbersInResult` below the presses already
    // made, and the next press must still end the entry.
    if (numbersEntered >= numbersInResult) {
        check();
        // The count drops to 0 at once, though the texts stay until the answer. The backspaces and
        // SteamPunkClear return early on 0, so they cannot cut an entry that is waiting for its
        // answer.
        numbersEntered = 0;
    }
}

void KeypadControllerReverse::check() {
    if (realInput == passCode) {
        // From here `onCorrect` is only pending in a routine, which HintDelete's stopAll would
        // cancel. The hint button therefore goes off before the wait begins; a room without a plan
        // skips this.
        if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetHintBtnInteractive(false);
        start(rightEntry());
        forceClose();
    } else {
        start(wrongEntry());
    }
}

// Delete sounds a key after the wrong-code sound, which cuts that short; the lock has always answered so.
Routine KeypadControllerReverse::wrongEntry() {
    // Keys and room stop taking taps for the wait, so no press can add to an entry that is already
    // judged. The own collider is not switched on again below, since the keypad is still at the
    // front and Close does that.
    keypad::setOwnCollider(object(), false);
    DisableButtons();
    keypad::roomTouch(false);
    co_await seconds(kReverseAnswer);
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_WRONG_CODE);
    // Comes before the keys are switched on, so that the next press starts from an empty entry and
    // a full row of dash marks.
    Delete();
    EnableButtons();
    keypad::roomTouch(true);
}

// Both routines of a right entry wait the same second and start in this order, so the success comes in the frame
// of the return to the room, just before it.
Routine KeypadControllerReverse::rightEntry() {
    co_await seconds(kReverseAnswer);
    playSound(SOUND_IDS::ACHIEVEMENT);
    onCorrect.fire();
}

// The solved lock keeps its entry on the display and stays locked; `onCorrect` decides what takes taps next.
void KeypadControllerReverse::forceClose() {
    keypad::setOwnCollider(object(), false);
    DisableButtons();
    keypad::roomTouch(false);
    start(sendBack());
}

Routine KeypadControllerReverse::sendBack() {
    co_await seconds(kReverseAnswer);
    keypad::setFront(object(), false);
    co_await seconds(kAfterSolvedReturn);
}

void KeypadControllerReverse::BackSpace() {
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    --numbersEntered;
    display().setText(keypad::withoutLast(display().text, 1));
    realInput = keypad::withoutLast(realInput, 1);
}

// Undoes one AddTextSteamPunk. The count drops first, so that it is the index of the mark that
// press had hidden: from two presses, mark 1 returns, " ? 3" becomes " ?" and `realInput` goes
// from " 1 3" to " 1".
void KeypadControllerReverse::BackSpaceSteamPunk() {
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    --numbersEntered;
    keypad::showDash(crticeZaSteamPunk, numbersEntered, true);
    display().setText(keypad::withoutLast(display().text, keypad::kSteamPunkGroup));
    realInput = keypad::withoutLast(realInput, keypad::kSteamPunkGroup);
}

void KeypadControllerReverse::SteamPunkClear() {
    if (numbersEntered <= 0) return;
    keypad::showAllDashes(crticeZaSteamPunk);
    // Two presses make four characters to cut from both texts. The guard above keeps a negative
    // count from turning into a huge size in this cast.
    const std::size_t entered = static_cast<std::size_t>(numbersEntered) * keypad::kSteamPunkGroup;
    display().setText(keypad::withoutLast(display().text, entered));
    realInput = keypad::withoutLast(realInput, entered);
    numbersEntered = 0;
}

void KeypadControllerReverse::Delete() {
    // Has no guard on the count, because wrongEntry arrives when it is already 0; SteamPunkClear
    // would return there and leave the wrong entry standing.
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
    keypad::showAllDashes(crticeZaSteamPunk);
    numbersEntered = 0;
    display().setText("");
    realInput.clear();
}

void KeypadControllerReverse::HintDelete() {
    cancelInvoke();
    // Stops the routines before clearing: a wrongEntry still waiting would otherwise reach its
    // Delete later and wipe, with sounds, what had been entered since.
    stopAll();
    keypad::showAllDashes(crticeZaSteamPunk);
    numbersEntered = 0;
    display().setText("");
    realInput.clear();
}

void KeypadControllerReverse::SetPassCode(std::string code) {
    passCode = std::move(code);
    // Recounted with the code, since a press tests this number and not the length of the code. The
    // entry in progress is kept.
    numbersInResult = keypad::keyPressesInCode(passCode, !crticeZaSteamPunk.empty());
}

void KeypadControllerReverse::ActivateNextStepDoneSteamPunk() { activateHintListeners(object(), passCode); }

// `s` is the bare digit, "4" and not " 4", for hiddenPosition adds the space. Each call starts a
// routine of its own; the four started together turn their keys 1.4 s apart.
void KeypadControllerReverse::RemoveHidenNumber(std::string s) { start(reveal(std::move(s), kRevealAfter[0])); }

void KeypadControllerReverse::RemoveHidenNumberAfter(std::string s) { start(reveal(std::move(s), kRevealAfter[1])); }

void KeypadControllerReverse::RemoveHidenNumberAfterTwo(std::string s) { start(reveal(std::move(s), kRevealAfter[2])); }

void KeypadControllerReverse::RemoveHidenNumberAfterThree(std::string s) {
    start(reveal(std::move(s), kRevealAfter[3]));
}

// `digit` is taken by value so that the routine owns it across the wait.
Routine KeypadControllerReverse::reveal(std::string digit, float after) {
    co_await seconds(after);
    // Looked up after the wait, because reveals that finish earlier shift the positions. If key 1
    // has turned meanwhile, key 4 has moved from 2 to 1 in both lists, and a position found before
    // the wait would pick the face of key 6.
    const int found = keypad::hiddenPosition(hidenNumbers, digit);
    // Ends here for a key never hidden, such as 3, and for a second reveal of the same key, so no
    // face is used up twice.
    if (found < 0) co_return;
    const auto i = static_cast<std::size_t>(found);
    hidenNumbers.erase(hidenNumbers.begin() + found);
    // A face list shorter than the hidden keys is the room's fault, which its check reports; the key still counts
    // as shown.
    if (i >= realSprite.size()) co_return;
    // Copied before the erase, which moves the later faces down into this place.
    const Picture face = realSprite[i];
    realSprite.erase(realSprite.begin() + found);
    if (object().childCount() == 0) co_return;
    if (const Object* key = object().child(0).findChild(digit)) {
        if (auto* sprite = key->get<Sprite>()) sprite->art = face;
    }
}

void KeypadControllerReverse::checkRoom(RoomCheck& check) const {
    checkShell(check, *this, static_cast<bool>(codeTxtField));
    // The empty code needs its own test, as a length of 0 leaves no remainder.
    if (passCode.empty() || passCode.size() % keypad::kSteamPunkGroup != 0)
        check.fail(*this, "passCode is made of two-character groups, such as \" 4 1\"");
    // Counts in groups whatever the dash list holds, unlike whenStarted. An empty list is thus
    // reported as too short: " 4 1" asks for two marks.
    const auto presses = static_cast<std::size_t>(keypad::keyPressesInCode(passCode, true));
    if (crticeZaSteamPunk.size() != presses) {
        check.fail(*this, "the lock needs one dash mark a key press: " + std::to_string(presses) + ", not " +
                              std::to_string(crticeZaSteamPunk.size()));
    }
    // Compares with the initial list and not with `hidenNumbers`, which is filled only at the
    // start and shrinks with each reveal.
    const std::vector<std::string> hidden = keypad::initiallyHiddenKeys();
    if (realSprite.size() != hidden.size())
        check.fail(*this, "realSprite needs the real faces of the keys 1, 2, 4, 6, 7, 8 and 0, in that order");
    const Object* keys = check.child(*this, object(), 0, "the object that holds the keys");
    if (keys == nullptr) return;
    for (const std::string& name : keypad::keysOfCode(passCode, true)) {
        const Object* key = keys->findChild(name);
        if (key == nullptr) {
            // A missing key and a key without its parts are separate reports, because the parts
            // can be looked at only once the key is found. The collider is what switchKeys
            // switches, and the click events carry the hint's listener.
            check.fail(*this, "the code needs a key named \"" + name + "\" directly under " + keys->name());
        } else if (key->get<BoxCollider>() == nullptr || key->get<ObjectClickEvents>() == nullptr) {
            check.fail(*this, "the key \"" + name + "\" needs a BoxCollider and ObjectClickEvents");
        }
    }
    for (const std::string& group : hidden) {
        // Drops the leading space, so " 4" looks for the key "4". A hidden key that is absent is
        // not reported here; if the code uses it, the loop above has done so.
        const std::string name = group.substr(1);
        const Object* key = keys->findChild(name);
        if (key != nullptr && key->get<Sprite>() == nullptr)
            check.fail(*this, "the hidden key \"" + name + "\" needs a Sprite for its real face");
    }
}

// ==== the lock of several codes

void KeypadMorePass::describe(Schema<KeypadMorePass>& schema) {
    using Self = KeypadMorePass;
    // `numbersInResult`, `numbersEntered` and `delay` are set anew by whenStarted, so other values
    // given before it runs do not last.
    schema.field("hintScript", &Self::hintScript)
        .field("onCorrect", &Self::onCorrect)
        .field("passCode", &Self::passCode)
        .field("codeTxtField", &Self::codeTxtField)
        .field("numbersInResult", &Self::numbersInResult)
        .field("numbersEntered", &Self::numbersEntered)
        .field("delay", &Self::delay);
    schema.operation("ToFront", &Self::ToFront)
        .operation("addTxt", &Self::addTxt)
        .operation("BackSpace", &Self::BackSpace)
        .operation("Clear", &Self::Clear)
        .operation("Delete", &Self::Delete)
        .operation("Close", &Self::Close)
        .operation("EnableButtons", &Self::EnableButtons)
        .operation("DisableButtons", &Self::DisableButtons)
        .operation("ActivateHintEventActions", &Self::ActivateHintEventActions)
        .operation("ClearAndDisableBtnsExcept", &Self::ClearAndDisableBtnsExcept);
}

void KeypadMorePass::whenStarted() {
    // One length serves the whole list: an entry is compared only at its third press, whichever
    // code the player is typing.
    constexpr int kPresses = 3;
    numbersInResult = kPresses;
    delay = kAnswerDelay;
    keypad::switchKeys(object(), false);
    numbersEntered = 0;
}

WorldText& KeypadMorePass::display() const { return *codeTxtField; }

void KeypadMorePass::EnableButtons() {
    if (!hintPlays()) keypad::switchKeys(object(), true);
}

void KeypadMorePass::DisableButtons() { keypad::switchKeys(object(), false); }

void KeypadMorePass::ToFront() {
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    keypad::setOwnCollider(object(), false);
    // Calls switchKeys directly, since EnableButtons does nothing while a hint plays and would
    // leave the keys off on a keypad brought forward then.
    keypad::switchKeys(object(), true);
    keypad::setFront(object(), true);
}

void KeypadMorePass::Close() {
    keypad::setOwnCollider(object(), true);
    DisableButtons();
    keypad::setFront(object(), false);
}

void KeypadMorePass::addTxt(std::string s) {
    ++numbersEntered;
    // The display text is itself the entry that check compares, so nothing else may be written
    // there. With "123" and "456" listed, the presses "4", "5", "6" match at the third.
    display().setText(display().text + s);
    playSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    if (numbersEntered >= numbersInResult) {
        check();
        // Clearing the count while the text still shows makes BackSpace and Clear leave the judged
        // entry alone until its routine deletes it.
        numbersEntered = 0;
    }
}

void KeypadMorePass::check() {
    if (keypad::acceptedCode(passCode, display().text) >= 0) {
        start(rightEntry());
        forceClose();
    } else {
        start(wrongEntry());
    }
}

Routine KeypadMorePass::rightEntry() {
    co_await seconds(delay);
    playSound(SOUND_IDS::ACHIEVEMENT);
    // Already off since forceClose, but a Close during the wait switches it on, so it goes off
    // again before the event fires.
    keypad::setOwnCollider(object(), false);
    onCorrect.fire();
}

void KeypadMorePass::forceClose() {
    keypad::setOwnCollider(object(), false);
    DisableButtons();
    keypad::roomTouch(false);
    start(sendBack());
}

Routine KeypadMorePass::sendBack() {
    co_await seconds(delay);
    // Unlike the hidden-face lock, this one empties its display before it leaves, so the accepted
    // code does not stay readable.
    Delete();
    keypad::setFront(object(), false);
    co_await seconds(kAfterSolvedReturn);
}

// While a hint plays, the wrong entry goes at the next frame and the keys stay as the hint left them.
Routine KeypadMorePass::wrongEntry() {
    // Kept from before the wait for the steps that lock the keypad. The test after the wait asks
    // again, because a hint can begin or end meanwhile, and the keys must follow the state at that
    // moment.
    const bool hint = hintPlays();
    if (!hint) {
        keypad::setOwnCollider(object(), false);
        DisableButtons();
    }
    keypad::roomTouch(false);
    if (hint) delay = 0.0F;
    co_await seconds(delay);
    playSound(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE);
    Delete();
    if (!hintPlays()) {
        keypad::switchKeys(object(), true);
        keypad::roomTouch(true);
    }
}

void KeypadMorePass::BackSpace() {
    playSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    --numbersEntered;
    display().setText(keypad::withoutLast(display().text, 1));
}

void KeypadMorePass::Clear() {
    if (keypad::hasPlan() && !hintPlays()) playSound(SOUND_IDS::DIGITAL_KEYPAD_BUTTON);
    if (numbersEntered <= 0) return;
    // One character a press here, so the count is also the number of characters to cut.
    display().setText(keypad::withoutLast(display().text, static_cast<std::size_t>(numbersEntered)));
    numbersEntered = 0;
}

void KeypadMorePass::Delete() {
    numbersEntered = 0;
    display().setText("");
}

void KeypadMorePass::ActivateHintEventActions() {
    // The listeners hold their own copy of the reference and ask it at each tap; when it yields no
    // plan, the tap does nothing.
    Ref<HintWithAssets> plan = hintScript;
    for (ObjectClickEvents* taps : object().getAllInChildren<ObjectClickEvents>(false)) {
        taps->onClick.add([plan] {
            if (HintWithAssets* script = plan.get()) script->SetNextStepDone();
        });
    }
}

void KeypadMorePass::ClearAndDisableBtnsExcept(Ref<Collider> c) {
    // The entry is cleared even while a hint plays; only the switching of keys below is left out
    // then.
    Clear();
    if (hintPlays() || object().childCount() == 0) return;
    const Collider* keep = c.get();
    // Compares by identity. If `c` is empty or is not a box collider among the active keys,
    // nothing matches and all of those keys go off.
    for (BoxCollider* key : object().child(0).getAllInChildren<BoxCollider>(false)) key->setEnabled(key == keep);
}

void KeypadMorePass::checkRoom(RoomCheck& check) const {
    checkShell(check, *this, static_cast<bool>(codeTxtField));
    if (!hintScript) check.fail(*this, "hintScript names no step plan");
    if (passCode.empty()) check.fail(*this, "passCode lists no code, so no entry can open it");
    const Object* keys = check.child(*this, object(), 0, "the object that holds the keys");
    for (const std::string& code : passCode) {
        // A code of another length could never open the lock, because the entry is compared as
        // soon as it has this many presses.
        if (code.size() != static_cast<std::size_t>(numbersInResult))
            check.fail(*this, "the code \"" + code + "\" is not three key presses long");
        // Goes on to the next code instead of returning, so the lengths of all codes are checked
        // even when the keys are missing.
        if (keys == nullptr) continue;
        for (const std::string& name : keypad::keysOfCode(code, false)) {
            if (keys->findChild(name) == nullptr)
                check.fail(*this, "the code \"" + code + "\" needs a key named \"" + name + "\"");
        }
    }
}

// ==== the plain lock

void KeyControl::describe(Schema<KeyControl>& schema) {
    using Self = KeyControl;
    schema.field("onCorrect", &Self::onCorrect)
        .field("passCode", &Self::passCode)
        .field("codeTxtField", &Self::codeTxtField)
        .field("crticeZaSteamPunk", &Self::crticeZaSteamPunk)
        .field("numbersInResult", &Self::numbersInResult)
        .field("numbersEntered", &Self::numbersEntered)
        .field("delay", &Self::delay);
    schema.operation("ToFront", &Self::ToFront)
        .operation("addTxt", &Self::addTxt)
        .operation("AddTextSteamPunk", &Self::AddTextSteamPunk)
        .operation("BackSpace", &Self::BackSpace)
        .operation("BackSpaceSteamPunk", &Self::BackSpaceSteamPunk)
        .operation("Delete", &Self::Delete)
        .operation("Close", &Self::Close)
        .operation("SetPassCode", &Self::SetPassCode)
        .operation("GetPassCode", &Self::GetPassCode)
        .operation("EnableButtons", &Self::EnableButtons)
        .operation("DisableButtons", &Self::DisableButtons);
}

void KeyControl::whenStarted() {
    delay = kAnswerDelay;
    DisableButtons();
    numbersEntered = 0;
    // Without dash marks "123" counts as three presses; with them " 1 2" counts as two.
    numbersInResult = keypad::keyPressesInCode(passCode, steamPunk());
}

WorldText& KeyControl::display() const { return *codeTxtField; }

void KeyControl::EnableButtons() { keypad::switchKeys(object(), true); }

void KeyControl::DisableButtons() { keypad::switchKeys(object(), false); }

void KeyControl::ToFront() {
    EnableButtons();
    keypad::setFront(object(), true);
}

void KeyControl::Close() {
    Delete();
    DisableButtons();
    keypad::setFront(object(), false);
}

void KeyControl::addTxt(std::string s) { pressed(s); }

void KeyControl::AddTextSteamPunk(std::string s) {
    // Must come before `pressed`, which raises the count and sets it to 0 on the last press, so
    // the index of this press's mark would be lost.
    keypad::showDash(crticeZaSteamPunk, numbersEntered, false);
    pressed(s);
}

void KeyControl::pressed(const std::string& s) {
    ++numbersEntered;
    display().setText(display().text + s);
    if (numbersEntered < numbersInResult) return;
    // What is compared is the shown text, spaces included, so keys of the steampunk look must pass
    // " 4" and not "4".
    if (display().text == passCode) {
        // Started before the return, which waits equally long, so `onCorrect` fires while the code
        // is still on the display and sendBack clears it after that.
        start(rightEntry());
        forceClose();
    } else {
        start(wrongEntry());
    }
    numbersEntered = 0;
}

Routine KeyControl::rightEntry() {
    co_await seconds(delay);
    keypad::setOwnCollider(object(), false);
    onCorrect.fire();
}

void KeyControl::forceClose() {
    keypad::setOwnCollider(object(), false);
    DisableButtons();
    keypad::roomTouch(false);
    start(sendBack());
}

Routine KeyControl::sendBack() {
    co_await seconds(delay);
    Delete();
    keypad::setFront(object(), false);
    co_await seconds(kAfterSolvedReturn);
}

Routine KeyControl::wrongEntry() {
    keypad::setOwnCollider(object(), false);
    DisableButtons();
    keypad::roomTouch(false);
    co_await seconds(delay);
    // Clears before the keys come back, so a new entry never begins behind the wrong one.
    Delete();
    keypad::setOwnCollider(object(), true);
    EnableButtons();
    keypad::roomTouch(true);
}

void KeyControl::BackSpace() {
    if (numbersEntered <= 0) return;
    --numbersEntered;
    display().setText(keypad::withoutLast(display().text, 1));
}

void KeyControl::BackSpaceSteamPunk() {
    if (numbersEntered <= 0) return;
    --numbersEntered;
    // The lowered count is the index of the last hidden mark: after three presses it is 2, and
    // mark 2 shows again.
    keypad::showDash(crticeZaSteamPunk, numbersEntered, true);
    display().setText(keypad::withoutLast(display().text, keypad::kSteamPunkGroup));
}

void KeyControl::Delete() {
    display().setText("");
    // Serves both looks, as the digital one has an empty list and so no marks to show.
    keypad::showAllDashes(crticeZaSteamPunk);
    numbersEntered = 0;
}

void KeyControl::SetPassCode(std::string code) {
    passCode = std::move(code);
    // `pressed` ends an entry by this count, so a code of another length would be compared at the
    // wrong press without it.
    numbersInResult = keypad::keyPressesInCode(passCode, steamPunk());
}

// ==== the small ones

void KeyPadActive::describe(Schema<KeyPadActive>& schema) {
    schema.field("keypadNumbers", &KeyPadActive::keypadNumbers);
}

void KeyPadActive::whenPointerDown() {
    for (const Ref<Object>& key : keypadNumbers) {
        // Empty references in the list are skipped, and the remaining keys still appear. Pressing
        // again changes nothing for keys already shown.
        if (Object* shown = key.get()) shown->setActive(true);
    }
}

void KeyIsClicked::describe(Schema<KeyIsClicked>& schema) {
    schema.field("finish", &KeyIsClicked::finish);
    schema.operation("OpenDoorOnClick", &KeyIsClicked::OpenDoorOnClick);
}

// The flag outlives the room, so a room played again would finish at its first frame without this.
void KeyIsClicked::whenStarted() { keyIsClicked = false; }

// The flag is class-wide, so at its next frame each running KeyIsClicked finishes the level its
// own `finish` names, not just the one that was tapped.
void KeyIsClicked::OpenDoorOnClick() { keyIsClicked = true; }

// The level ignores every call after the first, so the room finishes once.
void KeyIsClicked::everyFrame() {
    if (!keyIsClicked) return;
    // With no object here, or one without a Level, nothing is finished; the flag stays set and the
    // test repeats each frame.
    if (Object* room = finish.get()) {
        if (auto* level = room->get<Level>()) level->FinishLevel();
    }
}

}  // namespace lk
