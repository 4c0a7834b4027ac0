/*
 * Runs a close-up in which animals are dragged or tapped into a box, judged, counted and animated
 * while idle. `Pressed`, `Move` and `Relesed` handle a drag and `Clicked` a tap; a judgement ends
 * in `judgeRight` or `judgeWrong`, which keep the shared `finished` list and the `CounterBio` in
 * step. `selected` and `disabled` are shared too: `animatBio` and `Fish` read the first to pick
 * picture and drawing order, while the counter sets the second at its target and a starting animal
 * clears it. Shadows come back through a delayed routine whose fade `everyFrame` carries on.
 */
#include "puzzles/placement/animals/animal_box.hpp"

#include <array>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "puzzles/placement/sorting/sort_rules.hpp"

namespace lk {

LK_COMPONENT(AnimalBox);
LK_COMPONENT(CounterBio);
LK_COMPONENT(animatBio);
LK_COMPONENT(Fish);

namespace {

constexpr float kClickRange = 0.5F;       ///< Half-width of the square at home in which a tap chooses.
constexpr float kShadowDelay = 0.4F;      ///< Seconds before a shadow fades back in.
constexpr float kShadowFadeStep = 0.1F;   ///< Alpha a frame of a shadow fading in.
constexpr float kSinkStep = 0.003F;       ///< World units a frame of the slow move into the box.
constexpr float kFishComesBack = 0.4F;    ///< Seconds before a fish sent home swims again.
constexpr float kCycleRestSpread = 3.0F;  ///< Seconds the rest between cycles may exceed `delay`.
constexpr int kHeldOrder = 18;            ///< Drawing order of an animal in the hand.
constexpr int kFishBehindOrder = 7;       ///< The fish behind the weed.
constexpr int kFishOrder = 9;             ///< The fish in front of the weed.
/// The frame count that a held animal's cycle is set to, past any frame list, so that it starts again from its first
/// frame once let go.
constexpr int kHeldCount = 9;
constexpr const char* kBoxTrigger = "Kutu";
constexpr int kBoxOfTrigger = 1;
constexpr std::string_view kFishName = "ribica";

struct AnimalSound {
    std::string_view name;
    SOUND_IDS sound;
};
constexpr std::array<AnimalSound, 7> kAnimalSounds{{
    {"ptica", SOUND_IDS::BIRD},
    {"ribica", SOUND_IDS::FISH},
    {"zaba", SOUND_IDS::FROG},
    {"Pacov", SOUND_IDS::RAT},
    {"skorpija", SOUND_IDS::SCORPION},
    {"puz", SOUND_IDS::SNAIL},
    {"zmija", SOUND_IDS::SNAKE},
}};

/// Lets an animal sink behind the box's mask, or draws it whole again; its skeletons restart either way.
void setMasking(Object& animal, bool inBox) {
    for (Object* part : sorting::maskedParts(animal)) {
        if (Sprite* sprite = part->get<Sprite>())
            sprite->maskInteraction = inBox ? MaskInteraction::VisibleOutside : MaskInteraction::None;
        // A part may carry a sprite, a skeleton or both, so each is looked up by itself and a
        // missing one is skipped.
        if (SpineHelper* skeleton = part->get<SpineHelper>()) {
            if (inBox)
                skeleton->SetMaskVisibleOutsideMask();
            else
                skeleton->SetMaskNone();
            skeleton->StartFromFrame(0.0F);
        }
    }
}

// Gives a reference, so both judgements can count without a check of their own; an object lacking
// the component is reported through `throwMissing`. `counterObject` itself has to be set, as it is
// followed before anything is tested.
CounterBio& counterOn(const Ref<Object>& counterObject) {
    CounterBio* counter = counterObject->get<CounterBio>();
    if (counter == nullptr) throwMissing("the CounterBio on the animal's counter object");
    return *counter;
}

// Only a scale of exactly 0 counts as a pause; slow motion at 0.5 does not.
bool timeStands() { return engine().time().timeScale() == 0.0F; }

}  // namespace

namespace animals {

// The match is exact, case included: "Pacov" finds its sound, "pacov" finds none and `Pressed`
// then plays nothing.
std::optional<SOUND_IDS> soundOf(std::string_view animalName) {
    for (const AnimalSound& entry : kAnimalSounds) {
        if (entry.name == animalName) return entry.sound;
    }
    return std::nullopt;
}

CycleStep cycleStep(int count, int frames, float speed, float delay) {
    CycleStep step;
    if (frames > 0) {
        // With four frames, the 9 that `hold18` sets is past the end and becomes 0 here.
        if (count > frames - 1) count = 0;
        step.shown = count;
    }
    step.count = count + 1;
    // With 4 frames, speed 0.1 and delay 1, counts 0, 1 and 2 show their own frame and wait 0.1 s.
    // Count 3 makes `step.count` 4, so frame 0 is shown instead, the count returns to 0 and a rest
    // of at least 1 s follows.
    if (step.count == frames) {
        step.count = 0;
        if (frames > 0) step.shown = 0;
        step.pause = true;
        // A delay of 0 becomes -1, which `Animation` takes as the sign to schedule no further
        // step.
        step.next = delay == 0.0F ? -1.0F : delay;
    } else {
        step.next = speed;
    }
    return step;
}

int fishOrder(std::string_view spriteName, bool selected, bool held) {
    bool behind = false;
    // "ribica10" gives 7, or 18 when held; "ribica3" gives 9 when neither selected nor held.
    for (int frame = 7; frame <= 13; ++frame) {
        if (spriteName == "ribica" + std::to_string(frame)) behind = true;
    }
    if (spriteName == "ribica14" && !selected) behind = true;
    if (behind) return held ? kHeldOrder : kFishBehindOrder;
    if (!selected) return held ? kHeldOrder : kFishOrder;
    // A selected fish in any other picture keeps its order, so the 18 given by `hold18` survives
    // `Fish::everyFrame`.
    return -1;
}

}  // namespace animals

// ---- AnimalBox

void AnimalBox::describe(Schema<AnimalBox>& schema) {
    using Self = AnimalBox;
    schema.field("kutija", &Self::kutija)
        .field("boxPosition", &Self::boxPosition)
        .field("finishPosition", &Self::finishPosition)
        .field("counter", &Self::counter)
        .field("senka", &Self::senka)
        .field("objectToDisable", &Self::objectToDisable)
        .field("diff", &Self::diff)
        .field("OnRight", &Self::OnRight)
        .field("WrongOne", &Self::WrongOne)
        .field("startPosition", &Self::startPosition)
        .field("startPic", &Self::startPic)
        .field("lerpPosition", &Self::lerpPosition)
        .field("lerpToPosition", &Self::lerpToPosition)
        .field("MoveToPosition", &Self::MoveToPosition)
        .field("moveEnabled", &Self::moveEnabled)
        .field("toKutija", &Self::toKutija)
        .field("scaleUp", &Self::scaleUp)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUpDown", &Self::scaleUpDown)
        .field("speed", &Self::speed)
        .field("scaleUpSize", &Self::scaleUpSize)
        .field("normalScaleSize", &Self::normalScaleSize)
        .field("clickRange", &Self::clickRange)
        .field("fadeIn", &Self::fadeIn)
        .field("canDeactivate", &Self::canDeactivate)
        .field("ribica", &Self::ribica);
    // `judgeWrong` asks for "RibicaDelay" by its string name, so the two spellings have to stay
    // the same.
    schema.operation("Pressed", &Self::Pressed)
        .operation("Move", &Self::Move)
        .operation("Relesed", &Self::Relesed)
        .operation("Clicked", &Self::Clicked)
        .operation("KutijaClick", &Self::KutijaClick)
        .operation("ToKutija", &Self::ToKutija)
        .operation("DeactivateSelected", &Self::DeactivateSelected)
        .operation("DeactivateRibicaSelected", &Self::DeactivateRibicaSelected)
        .operation("ActivateShadowDelay", &Self::ActivateShadowDelay)
        .operation("RibicaDelay", &Self::RibicaDelay)
        .operation("OnWrongListener", &Self::OnWrongListener)
        .operation("ActivateShodowAfter", &Self::ActivateShodowAfter);
}

void AnimalBox::whenStarted() {
    if (const Sprite* sprite = object().get<Sprite>()) startPic = sprite->art;
    // The selection is left as it is: an animal that starts later must not drop another's.
    const Ref<Object> chosen = selected.get();
    startAtHome(kClickRange);
    selected = chosen;
    // Shared by all animals, so each one that starts marks the puzzle unsolved again.
    disabled = false;
}

void AnimalBox::setAnimator(bool on) const {
    if (Animator* animator = object().get<Animator>()) animator->setEnabled(on);
}

void AnimalBox::showStartPicture() const {
    if (Sprite* sprite = object().get<Sprite>()) sprite->art = startPic;
}

void AnimalBox::showShadow(bool shown) const {
    if (Object* shadow = senka.get()) shadow->setActive(shown);
}

void AnimalBox::setColliderEnabled(bool enabled) const {
    if (BoxCollider* box = object().get<BoxCollider>()) box->setEnabled(enabled);
}

bool AnimalBox::placed() const {
    for (const Ref<Object>& in : finished.get()) {
        if (in.get() == &object()) return true;
    }
    return false;
}

void AnimalBox::everyFrame() {
    // Acts once per pause: the first frame with time standing drops the selection and sets the
    // flag, which is cleared when time runs again. Without the flag, an animal chosen during the
    // pause would be dropped on the next frame.
    if (timeStands() && !canDeactivate) {
        DeactivateSelected();
        canDeactivate = true;
    } else if (!timeStands() && canDeactivate) {
        canDeactivate = false;
    }
    if (fadeIn) {
        Sprite* shadow = senka.get() != nullptr ? senka->get<Sprite>() : nullptr;
        // Alpha climbs from 0 by 0.1 a frame, so the fade takes about ten frames at any frame
        // rate; a missing shadow or sprite ends it at once.
        if (shadow == nullptr || kit::stepAlpha(*shadow, kShadowFadeStep) >= 1.0F) fadeIn = false;
    }
    // Repeated every frame because a pending `ActivateShodowAfter` may switch the shadow on while
    // the animal is chosen.
    if (selected.get().get() == &object()) showShadow(false);

    pulseFrame(engine().time().deltaTime());
    olderMovesFrame(MoveToPosition, kSinkStep, [this] { setMasking(object(), true); });
    // Repeated every frame because `deselect` and `whenTriggerExited` can switch an animal's
    // `animatBio` on again.
    if (disabled) {
        if (Object* other = objectToDisable.get()) {
            if (animatBio* idle = other->get<animatBio>()) idle->setEnabled(false);
        }
    }
}

void AnimalBox::Pressed() {
    // Has to come first: if this very animal is chosen, `deselect` ends its pulse and may turn its
    // animator on, which would undo the settings below.
    DeactivateSelected();
    scaleUpDown = false;
    lerpToPosition = false;
    MoveToPosition = false;
    scaleDown = false;
    scaleUp = true;
    if (object().get<Animator>() != nullptr) {
        setAnimator(false);
        showStartPicture();
    }
    if (const auto sound = animals::soundOf(object().name())) kit::playSound(*sound);
}

void AnimalBox::Move() {
    if (moveEnabled) {
        // Once the puzzle is solved, a drag leaves the animal where it is and only takes the
        // collider from the other object.
        if (disabled) {
            if (Object* other = objectToDisable.get()) {
                if (BoxCollider* box = other->get<BoxCollider>()) box->setEnabled(false);
            }
        } else {
            kit::followPointer(object());
        }
    }
    showShadow(false);
}

// The shadow's fade-in starts before the judgement, so a placed animal's shadow comes back in the box too; the box's
// mask hides most of it, and the room's look relies on nothing else.
void AnimalBox::Relesed() {
    scaleUp = false;
    scaleDown = true;
    if (moveEnabled) {
        // Home is the goal until a judgement says otherwise; `judgeRight` overwrites
        // `lerpPosition` with the box's spot, so this must be set before `ToKutija` runs.
        lerpPosition = startPosition;
        lerpToPosition = true;
        ActivateShadowDelay();
    }
    // -1 means that the animal is over no box, so letting it go there is not judged at all.
    if (toKutija != -1) {
        ToKutija(toKutija);
        setAnimator(false);
        showShadow(false);
    }
    // Read after the judgement, so `diff` is added to wherever that left the animal.
    glm::vec3 position = transform().position();
    position.y += diff;
    transform().setPosition(position);
}

void AnimalBox::Clicked() {
    // A tap away from home chooses nothing and only lets the animator run again.
    if (!atHome()) {
        setAnimator(true);
        return;
    }
    if (disabled) {
        if (Object* other = objectToDisable.get()) {
            if (BoxCollider* box = other->get<BoxCollider>()) box->setEnabled(false);
        }
        return;
    }
    setAnimator(false);
    showStartPicture();
    choose();
}

// The events and the counter are those of the animal this is called on, while the collider, goal
// and sinking are set on `animal`, whose `boxPosition` must be set.
void AnimalBox::judgeRight(AnimalBox& animal) {
    OnRight.fire();
    kit::playSound(SOUND_IDS::COMBINE_ITEMS);
    if (Object* shadow = animal.senka.get()) {
        if (Sprite* sprite = shadow->get<Sprite>()) sprite->setEnabled(false);
    }
    animal.setColliderEnabled(false);
    animal.lerpPosition = animal.boxPosition->transform().position();
    animal.MoveToPosition = true;
    animal.setAnimator(false);
    // The list grows before the count does, so listeners of `onFinishCounter` already find this
    // animal in `finished`.
    finished->push_back(Ref<Object>(animal.object()));
    counterOn(counter).IncriseCounter();
}

void AnimalBox::judgeWrong() {
    WrongOne.fire();
    kit::playSound(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE);
    // Walks a copy, so a change to `finished` made during the loop cannot upset the iteration.
    // Entries whose object is gone or has no `AnimalBox` are skipped.
    for (const Ref<Object>& in : std::vector<Ref<Object>>(finished.get())) {
        Object* o = in.get();
        AnimalBox* animal = o != nullptr ? o->get<AnimalBox>() : nullptr;
        if (animal == nullptr) continue;
        if (animal->senka.get() != nullptr) {
            animal->ActivateShadowDelay();
            animal->showShadow(false);
        }
        animal->toKutija = -1;
        animal->sendHome();
        animal->MoveToPosition = false;
        setMasking(*o, false);
        if (o->name() == kFishName) {
            // The fish alone waits with its animator off; `RibicaDelay` turns it on 0.4 s later
            // through the reference stored here.
            animal->setAnimator(false);
            animal->ribica = Ref<Object>(*o);
            animal->invoke("RibicaDelay", kFishComesBack);
        } else {
            animal->setAnimator(true);
        }
    }
    // List and count are emptied together; clearing just one would make the next right animal
    // finish the puzzle too early or too late.
    finished->clear();
    counterOn(counter).ResetCounter();
}

void AnimalBox::RibicaDelay() {
    if (Object* fish = ribica.get()) {
        if (Animator* animator = fish->get<Animator>()) animator->setEnabled(true);
    }
}

void AnimalBox::deselect(bool withShadow, bool animatorAlwaysOn) {
    Object* chosen = selected.get().get();
    // With nothing chosen there is nothing to undo, so callers such as `Pressed` need not check
    // first.
    if (chosen == nullptr) return;
    if (AnimalBox* animal = chosen->get<AnimalBox>()) {
        if (withShadow) animal->showShadow(true);
        animal->endPulse();
        if (animatBio* idle = chosen->get<animatBio>()) {
            idle->setEnabled(true);
            idle->Count = 0;
            // The pending step must go before `Animation` schedules a new one, or two chains of
            // steps would run side by side and the cycle would play too fast.
            idle->cancelInvoke("Animation");
            idle->Animation();
            if (chosen->name() == kFishName) {
                // Takes back the 18 that `hold18` gave the fish while it was chosen.
                if (Sprite* sprite = idle->spriteRenderer.get()) sprite->sortingOrder = kFishOrder;
            }
        }
        // A placed animal keeps its animator off in the box, unless the caller insists, as
        // `DeactivateRibicaSelected` does.
        animal->setAnimator(animatorAlwaysOn || !animal->placed());
    }
    selected = Ref<Object>{};
}

void AnimalBox::DeactivateSelected() { deselect(true, false); }

void AnimalBox::DeactivateRibicaSelected() { deselect(false, true); }

void AnimalBox::ActivateShadowDelay() {
    // An earlier wait is dropped first, so after two quick releases the shadow returns 0.4 s after
    // the second one.
    stopAll();
    start(ActivateShodowAfter());
}

Routine AnimalBox::ActivateShodowAfter() {
    co_await seconds(kShadowDelay);
    // Looked up only after the wait, since the shadow may have gone in the meantime.
    Object* shadow = senka.get();
    if (shadow == nullptr) co_return;
    if (Sprite* sprite = shadow->get<Sprite>()) {
        sprite->setEnabled(true);
        // Made fully transparent before the object is activated, so the shadow does not flash up
        // at full strength ahead of its fade.
        sprite->color = Color{1.0F, 1.0F, 1.0F, 0.0F};
    }
    fadeIn = true;
    shadow->setActive(true);
}

// `index` must not be negative: the cast would turn -1 into a huge number.
void AnimalBox::OnWrongListener(int index) { WrongOne.setEnabled(static_cast<std::size_t>(index), false); }

void AnimalBox::whenTriggerEntered(Collider& other) {
    if (other.object().name() == kBoxTrigger) toKutija = kBoxOfTrigger;
}

void AnimalBox::whenTriggerExited(Collider& other) {
    if (other.object().name() != kBoxTrigger) return;
    toKutija = -1;
    if (animatBio* idle = object().get<animatBio>()) idle->setEnabled(true);
}

// ---- CounterBio

void CounterBio::describe(Schema<CounterBio>& schema) {
    using Self = CounterBio;
    schema.field("counter", &Self::counter)
        .field("finishCounter", &Self::finishCounter)
        .field("onFinishCounter", &Self::onFinishCounter);
    schema.operation("IncriseCounter", &Self::IncriseCounter)
        .operation("DecriseCounter", &Self::DecriseCounter)
        .operation("ResetCounter", &Self::ResetCounter);
}

void CounterBio::whenStarted() { counter = 0; }

void CounterBio::IncriseCounter() {
    ++counter;
    // Tests for equality, so with a target of 3 the third animal fires the event and a fourth
    // would not; after `ResetCounter` it can fire again. Listeners run before `disabled` is set
    // and still see the puzzle as open.
    if (counter == finishCounter) {
        onFinishCounter.fire();
        AnimalBox::disabled = true;
    }
}

void CounterBio::DecriseCounter() { --counter; }

void CounterBio::ResetCounter() { counter = 0; }

// ---- animatBio

void animatBio::describe(Schema<animatBio>& schema) {
    using Self = animatBio;
    schema.field("animalSprite", &Self::animalSprite)
        .field("speed", &Self::speed)
        .field("delay", &Self::delay)
        .field("spriteRenderer", &Self::spriteRenderer)
        .field("Count", &Self::Count)
        .field("hold", &Self::hold)
        .field("AnimatingTime", &Self::AnimatingTime)
        .field("MovementControll", &Self::MovementControll);
    schema.operation("Animation", &Self::Animation).operation("Test", &Self::Test).operation("Release", &Self::Release);
}

void animatBio::whenStarted() {
    // Needed before the first `Animation`, as `showFrame` draws nothing without a sprite.
    spriteRenderer = Ref<Sprite>(object().get<Sprite>());
    Animation();
}

void animatBio::showFrame(int index) const {
    // The -1 that `cycleStep` gives for an empty list ends here and leaves the picture alone.
    if (index < 0 || static_cast<std::size_t>(index) >= animalSprite.size()) return;
    if (Sprite* sprite = spriteRenderer.get()) sprite->art = animalSprite[static_cast<std::size_t>(index)];
}

void animatBio::Animation() {
    const animals::CycleStep step = animals::cycleStep(Count, static_cast<int>(animalSprite.size()), speed, delay);
    showFrame(step.shown);
    Count = step.count;
    // No step is pending after this return, so the cycle rests until `deselect`, `Release` or
    // another caller runs `Animation` again.
    if (step.next < 0.0F) return;
    // A `delay` of 1 gives a random rest between 1 and 4 s; steps within a cycle wait exactly
    // `speed`.
    const float wait = step.pause ? engine().random().range(step.next, step.next + kCycleRestSpread) : step.next;
    invoke("Animation", wait);
}

void animatBio::hold18() {
    Count = kHeldCount;
    showFrame(0);
    if (Sprite* sprite = spriteRenderer.get()) sprite->sortingOrder = kHeldOrder;
}

void animatBio::everyFrame() {
    // Done every frame, because a scheduled `Animation` step may still come due and show another
    // picture while the animal is chosen.
    if (AnimalBox::selected.get().get() == &object()) hold18();
}

void animatBio::Test() {
    // `Fish` reads this flag to keep a held fish at order 18.
    hold = true;
    hold18();
}

void animatBio::Release() {
    hold = false;
    Count = 0;
    // Cancelled before the restart so that only one chain of steps is left running.
    cancelInvoke("Animation");
    Animation();
}

// ---- Fish

void Fish::describe(Schema<Fish>& schema) { schema.field("sr", &Fish::sr); }

void Fish::whenStarted() { sr = Ref<Sprite>(object().get<Sprite>()); }

void Fish::everyFrame() {
    Sprite* sprite = sr.get();
    if (sprite == nullptr) return;
    const animatBio* idle = object().get<animatBio>();
    const int order = animals::fishOrder(sprite->spriteName(), AnimalBox::selected.get().get() == &object(),
                                         idle != nullptr && idle->hold);
    // -1 means keep the present order and must not reach the sprite.
    if (order >= 0) sprite->sortingOrder = order;
}

}  // namespace lk
