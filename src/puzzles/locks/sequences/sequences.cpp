/*
 * Drives three separate puzzles that depend on order. Letter tiles report each tap through
 * OppositeBool, which compares it with the next letter of a fixed word; turnBack undoes a failed
 * try, and everyFrame finishes the level at six letters. A pointer lights eight numbered dots by
 * resting on each for a second: the trigger events record which dot it is on and since when, and
 * opened reveals the key after the last. A bell and nine bird calls play from one routine, and the
 * birds' colliders stay off until it ends.
 */
#include "puzzles/locks/sequences/sequences.hpp"

#include <algorithm>
#include <charconv>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(SlovaRotation);
LK_COMPONENT(Rotation);
LK_COMPONENT(MemoryZvuk);

namespace {

// Has to match the length of fixedWord: with a shorter word, positions past its end count as
// mistakes and the count never gets to 6.
constexpr std::size_t kWordLength = 6;
constexpr int kSkeletonChild = 2;       ///< The tile's child whose skeleton turns it.
constexpr float kTurnSpeed = 3.0F;      ///< Time scale of the turn, both ways.
constexpr float kTurnedAfter = 0.46F;   ///< Seconds from a tap to the tile lying face up.
constexpr float kMistakeWait = 1.0F;    ///< Seconds a wrong try stays shown.
constexpr float kTapsBackAfter = 0.7F;  ///< Seconds from turning back to taking taps again.
constexpr int kDots = 8;
constexpr float kDwell = 1.0F;             ///< Seconds of rest that light a dot.
constexpr float kCloseUpGoesAfter = 1.0F;  ///< Seconds from the last dot to the close-up's hiding.
constexpr int kCloseUpAbove = 3;           ///< Parents from the pointer up to the close-up.
constexpr const char* kLitName = "dot";
constexpr float kBellPause = 0.3F;      ///< Seconds from the door bell to the first call.
constexpr float kLastCallPause = 3.5F;  ///< Seconds the last call has before the birds take taps.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

bool hintPlays() {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    return plan != nullptr && plan->playHint;
}

// Null for a tile with fewer than three children; callers then skip the animation, but the tap
// still counts.
SpineHelper* turnerOf(const Object& tile) {
    if (tile.childCount() <= static_cast<std::size_t>(kSkeletonChild)) return nullptr;
    return tile.child(kSkeletonChild).get<SpineHelper>();
}

}  // namespace

namespace sequences {

const std::vector<std::string>& fixedWord() {
    static const std::vector<std::string> word = {"C", "A", "S", "T", "L", "E"};
    return word;
}

// The whole name has to be a number: "3" gives 3, while "dot" and "3a" give 0. Zero matches no dot
// to be lit, since the counter starts at 1.
int dotNumber(std::string_view name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) return 0;
    return number;
}

// The order of the tests matters. With counter 3, resting on dot 3 lights it and the counter
// becomes 4; the pointer is still there with activator 3, but the dot now counts as lit, so
// nothing happens. Resting on unlit dot 5 instead puts everything out.
Dwell dwellOn(int activator, int counter, bool lit) {
    if (activator == counter) return Dwell::Light;
    return lit ? Dwell::Nothing : Dwell::PutOut;
}

// No call follows itself in this list, so each one silences the one before it.
const std::vector<int>& melody() {
    static const std::vector<int> calls = {kDove, kCrow, kDove, kOwl, kParrot, kCrow, kOwl, kDove, kParrot};
    return calls;
}

}  // namespace sequences

// ==== the letter tiles

void SlovaRotation::describe(Schema<SlovaRotation>& schema) {
    using Self = SlovaRotation;
    schema.field("testWord", &Self::testWord)
        .field("lvl", &Self::lvl)
        .field("onCorrect", &Self::onCorrect)
        .field("onMistake", &Self::onMistake)
        .field("canClick", &Self::canClick)
        .field("once", &Self::once);
    // turnBack names "canClickAfter" as a string in its invoke, so the two spellings have to stay
    // the same.
    schema.operation("OppositeBool", &Self::OppositeBool)
        .operation("Close", &Self::Close)
        .operation("canClickAfter", &Self::canClickAfter);
}

// Overwrites whatever testWord held with the fixed word, and drops the tiles recorded so far.
void SlovaRotation::reset() {
    testWord = sequences::fixedWord();
    correctLetters = std::vector<Ref<SlovaRotation>>(kWordLength);
    currentLetter = 0;
}

void SlovaRotation::whenCreated() { reset(); }
void SlovaRotation::whenStarted() { reset(); }

// Works from the parent down, so a call on one tile also switches the colliders of the tiles
// beside it.
void SlovaRotation::switchTaps(bool on) {
    Object* holder = object().parent();
    if (holder == nullptr) return;
    for (Collider* collider : holder->getAllInChildren<Collider>(false)) collider->setEnabled(on);
}

// Judges one tap against the letter at currentLetter. For C, A, S, T, L, E: a tap on C matches
// position 0 and the count becomes 1; a tap on S is then compared with A, fails, and sends both
// tiles back.
void SlovaRotation::OppositeBool(std::string letter) {
    // The flag reads the other way round from its name: true means that this tile is already
    // turned and refuses taps.
    if (canClick) return;
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    if (SpineHelper* turner = turnerOf(object())) {
        turner->SetSkin(letter);
        turner->StartFromFrame(0.0F);
        turner->SetTimeScale(kTurnSpeed);
        // Stops the turn after 0.46 s with the letter showing; turnBack later sets the speed again
        // to run the animation on.
        turner->SetTimeScaleDelayZero(kTurnedAfter);
    }
    auto& tiles = correctLetters.get();
    if (tiles.size() < kWordLength) tiles.resize(kWordLength);
    // The clamp keeps the index inside the list if a tap comes at a count of 6, before everyFrame
    // has set it back.
    const int position = std::clamp(static_cast<int>(currentLetter), 0, static_cast<int>(kWordLength) - 1);
    // The tile is recorded before it is judged, so that a wrong one is turned back along with the
    // right ones before it.
    tiles[static_cast<std::size_t>(position)] = Ref<SlovaRotation>(*this);
    if (static_cast<std::size_t>(position) < testWord.size() &&
        letter == testWord[static_cast<std::size_t>(position)]) {
        onCorrect.fire();
        ++currentLetter;
    } else {
        onMistake.fire();
        start(turnBack(kMistakeWait));
        currentLetter = 0;
    }
    canClick = true;
}

// The try starts again from its first letter: a turned-back word that kept its count would take the right first
// letter as a mistake and let the rest of the word alone open the room.
void SlovaRotation::Close() {
    start(turnBack(0.0F));
    currentLetter = 0;
}

void SlovaRotation::canClickAfter() { canClick = false; }

// Waits, then turns back each recorded tile and empties its slot. Close uses it with no wait, so
// ERROR sounds there too.
Routine SlovaRotation::turnBack(float wait) {
    // Taps have to stop before the wait: the count goes back to 0 at once, and a new tap would
    // overwrite a slot whose tile has yet to be turned back.
    switchTaps(false);
    co_await seconds(wait);
    playSound(SOUND_IDS::ERROR);
    for (Ref<SlovaRotation>& slot : correctLetters.get()) {
        if (SlovaRotation* tile = slot.get()) {
            // The colliders may come back at once, but a turned-back tile refuses taps for another
            // 0.7 s through canClick.
            tile->invoke("canClickAfter", kTapsBackAfter);
            if (SpineHelper* turner = turnerOf(tile->object())) turner->SetTimeScale(kTurnSpeed);
        }
        slot = Ref<SlovaRotation>();
    }
    // While a hint plays, the colliders are left off.
    if (!hintPlays()) switchTaps(true);
}

void SlovaRotation::everyFrame() {
    if (currentLetter != static_cast<int>(kWordLength)) return;
    if (Level* level = lvl.get()) level->FinishLevel();
    if (!once) {
        playSound(SOUND_IDS::ACHIEVEMENT);
        once = true;
    }
    switchTaps(false);
    // Leaving the count at 6 would finish the level again on the next frame.
    currentLetter = 0;
}

// ==== the dwell on the dots

void Rotation::describe(Schema<Rotation>& schema) {
    using Self = Rotation;
    schema.field("light", &Self::light)
        .field("dot", &Self::dot)
        .field("sefSprite", &Self::sefSprite)
        .field("parent", &Self::parent)
        .field("sef", &Self::sef)
        .field("key", &Self::key)
        .field("dots", &Self::dots)
        .field("time", &Self::time)
        .field("activator", &Self::activator);
    schema.operation("TimePass", &Self::TimePass);
}

// A room played again would otherwise begin where the last one stopped, and the remaining dots alone would open it.
void Rotation::whenStarted() { counter = 1; }

float Rotation::now() const { return engine().time().time(); }

// Starts the one-second rest anew.
void Rotation::TimePass() { time = now(); }

// The number is read from the name on entry and not again, so it stays the same when the dot is
// renamed under the pointer.
void Rotation::whenTriggerEntered(Collider& other) {
    activator = sequences::dotNumber(other.object().name());
    time = now();
}

void Rotation::whenTriggerExited(Collider& /*other*/) { activator = 0; }

void Rotation::whenTriggerStaying(Collider& other) {
    // A shorter stay has no effect, so the pointer can cross a wrong dot as long as it doesn't
    // rest there.
    if (now() < time + kDwell) return;
    Object& spot = other.object();
    switch (sequences::dwellOn(activator, counter, spot.name() == kLitName)) {
        case sequences::Dwell::Light:
            if (auto* sprite = spot.get<Sprite>()) sprite->art = light;
            // The name is the dot's only record of being lit. Entering it again reads as 0, and
            // dwellOn then leaves it alone, so the way to the next dot may pass over lit ones.
            spot.setName(kLitName);
            ++counter;
            // The next dot needs a full second of its own.
            time = now();
            // The counter holds the next dot wanted, so 9 means that all eight are lit.
            if (counter == kDots + 1) start(opened());
            break;
        case sequences::Dwell::Nothing:
            break;
        case sequences::Dwell::PutOut:
            // Gives each dot its number back from its place in the list, so `dots` has to be in
            // lighting order: dots[0] becomes "1". An empty entry is skipped but still uses up its
            // number.
            for (std::size_t i = 0; i < dots.size(); ++i) {
                Object* each = dots[i].get();
                if (each == nullptr) continue;
                if (auto* sprite = each->get<Sprite>()) sprite->art = dot;
                each->setName(std::to_string(i + 1));
            }
            counter = 1;
            break;
    }
}

// Shows the open safe and the key at once, then leaves a second for the closing animation. The
// object hidden at the end is an ancestor of this one, so that step comes last.
Routine Rotation::opened() {
    if (Object* closing = parent.get()) {
        if (auto* animator = closing->get<Animator>()) animator->play("Close");
    }
    if (Object* safe = sef.get()) {
        if (auto* sprite = safe->get<Sprite>()) sprite->art = sefSprite;
        safe->setActive(true);
        if (auto* collider = safe->get<BoxCollider>()) collider->setEnabled(false);
    }
    if (Object* shown = key.get()) shown->setActive(true);
    co_await seconds(kCloseUpGoesAfter);
    Object* closeUp = &object();
    for (int i = 0; i < kCloseUpAbove && closeUp != nullptr; ++i) closeUp = closeUp->parent();
    if (closeUp != nullptr) closeUp->setActive(false);
}

// ==== the bird melody

void MemoryZvuk::describe(Schema<MemoryZvuk>& schema) {
    using Self = MemoryZvuk;
    schema.field("delay", &Self::delay).field("birds", &Self::birds).field("Particle", &Self::Particle);
    schema.operation("Play", &Self::Play)
        .operation("StopAll", &Self::StopAll)
        .operation("PlayGolub", &Self::PlayGolub)
        .operation("PlayVrana", &Self::PlayVrana)
        .operation("PlaySova", &Self::PlaySova)
        .operation("PlayPapagaj", &Self::PlayPapagaj);
}

void MemoryZvuk::setBirds(bool on) {
    for (const Ref<BoxCollider>& each : birds) {
        if (BoxCollider* bird = each.get()) bird->setEnabled(on);
    }
}

void MemoryZvuk::setOwn(bool on) {
    if (auto* own = object().get<BoxCollider>()) own->setEnabled(on);
}

// The calls are addressed by their place in the registry, outside the one-effect-at-a-time rule. The owl and the
// parrot stand at the places of their identifiers, 106 and 107, not one further on, where the petroleum sound is.
void MemoryZvuk::call(int position) {
    SoundsController* registry = SoundsController::soundsController.get().get();
    if (registry == nullptr) return;
    // Stops only the other three birds; the wanted one is just told to play.
    for (const int each : {sequences::kDove, sequences::kCrow, sequences::kOwl, sequences::kParrot}) {
        if (each == position) continue;
        if (SoundClass* entry = registry->entryAt(each)) entry->StopSound();
    }
    if (SoundClass* entry = registry->entryAt(position)) entry->PlaySound();
}

void MemoryZvuk::stopCalls() {
    SoundsController* registry = SoundsController::soundsController.get().get();
    if (registry == nullptr) return;
    for (const int each : {sequences::kDove, sequences::kCrow, sequences::kOwl, sequences::kParrot}) {
        if (SoundClass* entry = registry->entryAt(each)) entry->StopSound();
    }
}

void MemoryZvuk::PlayGolub() { call(sequences::kDove); }
void MemoryZvuk::PlayVrana() { call(sequences::kCrow); }
void MemoryZvuk::PlaySova() { call(sequences::kOwl); }
void MemoryZvuk::PlayPapagaj() { call(sequences::kParrot); }

// Earlier routines are stopped before the new one starts, so two melodies can't overlap. Its own
// collider goes off first and comes back when the melody has played through.
void MemoryZvuk::Play() {
    setOwn(false);
    stopAll();
    if (Object* shown = Particle.get()) shown->setActive(true);
    stopCalls();
    setBirds(false);
    start(melodyRoutine());
}

// Unlike Play, this leaves the colliders as they are.
void MemoryZvuk::StopAll() {
    stopAll();
    if (Object* shown = Particle.get()) shown->setActive(false);
    stopCalls();
}

// `delay` separates the calls, and the last one has a fixed pause instead. With a delay of 1 s the
// whole run takes 0.3 + 8 + 3.5 = 11.8 s before the birds can be tapped.
Routine MemoryZvuk::melodyRoutine() {
    playSound(SOUND_IDS::DOOR_BELL);
    co_await seconds(kBellPause);
    const auto& calls = sequences::melody();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        call(calls[i]);
        co_await seconds(i + 1 < calls.size() ? delay : kLastCallPause);
    }
    setBirds(true);
    if (Object* shown = Particle.get()) shown->setActive(false);
    setOwn(true);
}

}  // namespace lk
