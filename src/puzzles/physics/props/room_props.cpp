/*
 * Runs a set of small, independent room props: a falling apple, blinking lamps, a flipping
 * calendar, water splashes and a safe. Each `describe` lists the names by which a type's fields
 * and operations are reached, and `invoke` schedules later calls by those same names, so an
 * operation must be renamed in both places. Effects that last longer than a call use a flag read
 * by `everyFrame`, a routine that waits, or a delayed `invoke`. The calendar and the safe also
 * hold back room taps through `TouchController` and give them back after a fixed delay.
 */
#include "puzzles/physics/props/room_props.hpp"

#include <stdexcept>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/base/math.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(Jabuka);
LK_COMPONENT(InformatikaLevel09);
LK_COMPONENT(Kalendar);
LK_COMPONENT(Kapljice);
LK_COMPONENT(FiveDifferencesGameAnimation);
LK_COMPONENT(openSef);
LK_COMPONENT(openSef1);
LK_COMPONENT(BallBıologyMove);

namespace {

constexpr float kBlinkPeriod = 0.4F;   ///< Seconds between a blink's switches.
constexpr int kBlinkSwitches = 6;      ///< On, off, three times over.
constexpr std::size_t kLampLight = 2;  ///< A lamp's light child.
constexpr std::size_t kLampFace = 1;   ///< A lamp's child whose sprite comes forward while lit.
constexpr int kLitOrder = 555;
constexpr int kUnlitOrder = -5;

constexpr float kFlipPause = 1.0F;         ///< Seconds with room taps off after a calendar flip.
constexpr int kCalendarCloseListener = 8;  ///< The close listener that the first flip switches off.
constexpr int kCalendarStep = 12;          ///< The first flip marks this step and the next.

constexpr float kSplashY = -2.41F;  ///< World height of every splash.
constexpr float kSplashStop = 0.5F;
constexpr float kSafeOpening = 2.5F;  ///< Seconds with room taps off while the safe opens.

/// The ancestor `levels` up; throws when there is none, which the engine reports with the component's path.
Object* aboveOf(Object& o, int levels) {
    // Level 1 is the parent and level 2 the grandparent. The result is never null, so callers
    // dereference it unchecked.
    Object* up = &o;
    for (int i = 0; i < levels; ++i) {
        up = up->parent();
        if (up == nullptr) throw std::logic_error("the calendar lies too high in its close-up");
    }
    return up;
}

// A page without a fader is hidden at once, so a flip works with either kind of page.
void fadeOut(Object& page) {
    if (auto* fader = page.get<FadeInSpriteBetter>()) {
        fader->FadeOut();
    } else {
        page.setActive(false);
    }
}

}  // namespace

void Jabuka::describe(Schema<Jabuka>& schema) {
    schema.field("senka", &Jabuka::senka)
        .field("trava", &Jabuka::trava)
        .field("speed", &Jabuka::speed)
        .field("newPos", &Jabuka::newPos);
    schema.operation("MoveJabuka", &Jabuka::MoveJabuka);
}

// Only raises the flag; `everyFrame` does the moving. Called again after the landing, it sends the
// apple to wherever `newPos` is by then.
void Jabuka::MoveJabuka() { move = true; }

void Jabuka::everyFrame() {
    if (!move) return;
    // Read anew each frame, so a resting place that moves during the fall is followed.
    const glm::vec3 target = newPos->transform().position();
    // The step scales with the frame time: at speed 3, a frame of 0.02 s moves the apple 0.06
    // units. The exact comparison below relies on the last, shorter step landing on the target
    // itself.
    const glm::vec3 at = math::moveTowards(transform().position(), target, speed * engine().time().deltaTime());
    transform().setPosition(at);
    if (at != target) return;
    // The fall ends first, so that a missing shadow or grass is one fault, not one every frame.
    move = false;
    senka->setActive(true);
    trava->setActive(true);
}

void InformatikaLevel09::describe(Schema<InformatikaLevel09>& schema) {
    schema.field("red", &InformatikaLevel09::red).field("blue", &InformatikaLevel09::blue);
    schema.operation("StartDelay", &InformatikaLevel09::StartDelay);
}

void InformatikaLevel09::StartDelay() { start(blink()); }

Routine InformatikaLevel09::blink() {
    // Even switches light the lamps and odd ones put them out, so the last switch, 5, leaves them
    // dark. There are waits only between switches: five of 0.4 s, 2 s in all.
    for (int i = 0; i < kBlinkSwitches; ++i) {
        lit(i % 2 == 0);
        if (i + 1 < kBlinkSwitches) co_await seconds(kBlinkPeriod);
    }
}

void InformatikaLevel09::lit(bool on) {
    for (const Ref<Object>& lamp : {red, blue}) {
        // Both lamps must be set and have at least three children. Only the face's sprite is
        // optional.
        lamp->child(kLampLight).setActive(on);
        if (auto* face = lamp->child(kLampFace).get<Sprite>()) face->sortingOrder = on ? kLitOrder : kUnlitOrder;
    }
}

void Kalendar::describe(Schema<Kalendar>& schema) {
    schema.field("CalendarFront", &Kalendar::CalendarFront).field("CalendarBack", &Kalendar::CalendarBack);
    schema.operation("SwitchCalendar", &Kalendar::SwitchCalendar).operation("CalendarDelay", &Kalendar::CalendarDelay);
}

// `canSwitch` starts false, which means the front is showing, so the first tap turns to the back.
// The parent's `ZoomAnimation` and room taps go off here and come back in `CalendarDelay`.
void Kalendar::SwitchCalendar() {
    kit::playSound(SOUND_IDS::PAPER);
    if (auto* fade = aboveOf(object(), 1)->get<ZoomAnimation>()) fade->setEnabled(false);
    TouchController::interactable = false;
    if (canSwitch) {
        // The new page is shown before the old one starts to fade, so there is no moment without a
        // page.
        CalendarFront->setActive(true);
        fadeOut(*CalendarBack);
        canSwitch = false;
    } else {
        CalendarBack->setActive(true);
        fadeOut(*CalendarFront);
        canSwitch = true;
        // Later flips to the back skip this block, so the listener is switched off and the steps
        // are marked just once.
        if (!once) {
            once = true;
            if (auto* closeUp = aboveOf(object(), 2)->get<MiniGameContrloller>()) {
                closeUp->DeactivateListenerOnClose(kCalendarCloseListener);
            }
            if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
                // Marks steps 12 and 13; without a plan the flip still goes on.
                plan->SetStepDone(kCalendarStep);
                plan->SetStepDone(kCalendarStep + 1);
            }
        }
    }
    // Scheduled on both branches, as either flip has switched taps off.
    invoke("CalendarDelay", kFlipPause);
}

void Kalendar::CalendarDelay() {
    TouchController::interactable = true;
    if (auto* fade = aboveOf(object(), 1)->get<ZoomAnimation>()) {
        fade->setEnabled(true);
        fade->GetNewSpritesForFadeOut();
    }
}

void Kapljice::describe(Schema<Kapljice>& schema) {
    schema.field("kapljice", &Kapljice::kapljice)
        .field("particle", &Kapljice::particle)
        .field("mainParticle", &Kapljice::mainParticle)
        .field("secondParticle", &Kapljice::secondParticle)
        .field("ks", &Kapljice::ks);
    schema.operation("ChangeSplash", &Kapljice::ChangeSplash)
        .operation("ChangeToMain", &Kapljice::ChangeToMain)
        .operation("ChangeToSecond", &Kapljice::ChangeToSecond)
        .operation("Stop", &Kapljice::Stop);
}

// Makes two copies under this object's parent: the splash at the current drop place and the sound
// at this object. Each is placed before it is switched on and played.
void Kapljice::ChangeSplash() {
    Object* under = object().parent();
    Object& splash = engine().instantiate(*particle, under);
    // `at` throws on an empty list, so `kapljice` needs at least one place.
    splash.transform().setPosition(kapljice.at(current)->transform().position());
    Object& sound = engine().instantiate(*ks, under);
    sound.transform().setPosition(transform().position());
    sound.setActive(true);
    if (auto* source = sound.get<SoundSource>()) source->play();
    glm::vec3 at = splash.transform().position();
    // Only x and z of the drop place survive; the height is the same for every splash.
    at.y = kSplashY;
    splash.transform().setPosition(at);
    splash.setActive(true);
    if (auto* emitter = splash.get<ParticleEmitter>()) emitter->play();
    // Goes round the list: with three places the order is 0, 1, 2, 0.
    current = current + 1 < kapljice.size() ? current + 1 : 0;
    invoke("Stop", kSplashStop);
}

// Overwrites `particle`, so it affects the splashes still to come and not the copies already made.
void Kapljice::ChangeToMain() { particle = mainParticle; }

void Kapljice::ChangeToSecond() { particle = secondParticle; }

// Empty, but it must stay registered, as `ChangeSplash` schedules it by name.
void Kapljice::Stop() {}

void FiveDifferencesGameAnimation::describe(Schema<FiveDifferencesGameAnimation>& /*schema*/) {}

void FiveDifferencesGameAnimation::whenPointerDown() {
    if (auto* animator = object().get<Animator>()) animator->play("DifferencesPicturesAnimation");
}

void openSef::describe(Schema<openSef>& schema) {
    schema.operation("NoInteractible", &openSef::NoInteractible).operation("Interactible", &openSef::Interactible);
}

void openSef::whenStarted() { object().setActive(false); }

// Without a touch controller this only schedules the second call, which then does nothing either.
void openSef::NoInteractible() {
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetInteractable(false);
    invoke("Interactible", kSafeOpening);
}

// Also an operation of its own, so taps can be given back before the 2.5 s are over; the scheduled
// call then just repeats it.
void openSef::Interactible() {
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetInteractable(true);
}

void openSef1::describe(Schema<openSef1>& /*schema*/) {}

void openSef1::whenStarted() { object().setActive(false); }

// The field's name is spelled with a dotless ı, both in the string and in the member, so a lookup
// with a plain i does not match it.
void BallBıologyMove::describe(Schema<BallBıologyMove>& schema) { schema.field("poınts", &BallBıologyMove::poınts); }

}  // namespace lk
