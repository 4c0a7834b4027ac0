/*
 * Runs two prize wheels from the start of a spin to its payout. One slows its animation and pays
 * for the tagged field it met last; the other turns its own transform and leaves the payout to a
 * stopper. That wheel and its stopper share state: `spinning` tells the stopper to lean,
 * `returnStoper` asks it to spring back and is cleared by it, and `CheckPrize` is called once the
 * speed reaches zero. Waits are coroutines handed to `start`, so what they change comes later than
 * the call that began them.
 */
#include "shop/wheels/wheels.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "shop/coins/shop_button.hpp"
#include "shop/wheels/free_spin_timer.hpp"
#include "shop/wheels/wheel_rules.hpp"

namespace lk {

LK_COMPONENT(SpinWheel);
LK_COMPONENT(SpinTheWheel);
LK_COMPONENT(Stoper);

namespace {

constexpr const char* kSpinState = "spinWheel";
constexpr const char* kFieldTag = "pair";
constexpr float kSlowingPerFrame = 0.01F;  ///< Wheel A's animation speed lost each frame while it slows.
constexpr float kPaidSpinDelay = 0.02F;
constexpr float kSlowestSlowing = 1.0F;  ///< Wheel B's `speed` lost a frame, at least and at most.
constexpr float kFastestSlowing = 1.7F;
constexpr std::size_t kSpinChild = 2;  ///< The spin button's child that is a button itself.
constexpr float kKnocked = -20.0F;     ///< Degrees of the stopper as a prize knocks it,
constexpr float kLeaning = -25.0F;     ///< as it leans against the turning wheel,
constexpr float kCaught = 8.0F;        ///< as a new prize catches it,
constexpr float kAtRest = 25.0F;       ///< and at rest.
constexpr float kHitLasts = 0.05F;
constexpr float kSettleAfter = 0.08F;
constexpr float kPayAfter = 0.2F;

// Without a controller the coins are dropped, and the caller is not told.
void payCoins(int coins) {
    if (coins == 0) return;
    if (PlayerPrefsController* controller = PlayerPrefsController::instance.get().get()) controller->CoinsPlus(coins);
}

void setActive(const Ref<Object>& ref, bool shown) {
    if (Object* o = ref.get()) o->setActive(shown);
}

}  // namespace

// ---- SpinWheel

void SpinWheel::describe(Schema<SpinWheel>& schema) {
    using Self = SpinWheel;
    // The schema name `Timer` belongs to the member `Timer_`; a member called `Timer` would hide
    // the class that `everyFrame` asks the holder for.
    schema.field("onSpiningEnd", &Self::onSpiningEnd)
        .field("startBtn", &Self::startBtn)
        .field("stopBtn", &Self::stopBtn)
        .field("Timer", &Self::Timer_)
        .field("stopSpining", &Self::stopSpining)
        .field("delay", &Self::delay)
        .field("lastField", &Self::lastField);
    schema.operation("SpinTheWheel", &Self::SpinTheWheel).operation("Stop", &Self::Stop);
}

Animator* SpinWheel::animator() const { return object().get<Animator>(); }

void SpinWheel::SpinTheWheel() {
    if (Animator* a = animator()) {
        a->speed = 1.0F;
        a->play(kSpinState);
    }
}

// Raising the flag is enough: from here `fieldMet` records fields and `everyFrame` lowers the
// speed.
void SpinWheel::Stop() { stopSpining = true; }

// Fields passed at full speed are ignored. While slowing, a tagged field replaces the one before
// it, so the last one met is paid.
void SpinWheel::fieldMet(Object& field) {
    if (stopSpining && field.tag() == kFieldTag) lastField = Ref<Object>(field);
}

void SpinWheel::whenTriggerEntered(Collider& other) { fieldMet(other.object()); }
void SpinWheel::whenTriggerEntered2D(Collider2D& other) { fieldMet(other.object()); }

// From the speed of 1 that `SpinTheWheel` sets, losing 0.01 a frame brings the wheel to rest after
// about 100 frames.
void SpinWheel::everyFrame() {
    if (!stopSpining) return;
    Animator* a = animator();
    if (a == nullptr) return;
    a->speed -= kSlowingPerFrame;
    if (a->speed > 0.0F) return;
    if (Button* b = startBtn.get()) b->setEnabled(false);
    if (Button* b = stopBtn.get()) b->setEnabled(false);
    if (Object* holder = Timer_.get()) {
        if (auto* window = holder->get<Timer>()) window->StartCounting();
    }
    // The last subtraction can end slightly below zero, so rest is set exactly.
    a->speed = 0.0F;
    // Clearing the flag keeps the payout to one per stop: the next frame returns at the top.
    stopSpining = false;
    const Object* field = lastField.get();
    payCoins(field == nullptr ? 0 : shop::fieldCoins(field->name()));
    start(announceEnd());
}

Routine SpinWheel::announceEnd() {
    co_await seconds(delay);
    onSpiningEnd.fire();
}

// ---- SpinTheWheel

void SpinTheWheel::describe(Schema<SpinTheWheel>& schema) {
    using Self = SpinTheWheel;
    schema.field("x", &Self::x)
        .field("y", &Self::y)
        .field("z", &Self::z)
        .field("speed", &Self::speed)
        .field("originalSpeed", &Self::originalSpeed)
        .field("slowDownSpeed", &Self::slowDownSpeed)
        .field("spin", &Self::spin)
        .field("slowDown", &Self::slowDown)
        .field("spinning", &Self::spinning)
        .field("returnStoper", &Self::returnStoper)
        .field("freeSkip", &Self::freeSkip)
        .field("delay", &Self::delay)
        .field("timer", &Self::timer)
        .field("spinButton", &Self::spinButton)
        .field("backBtn", &Self::backBtn)
        .field("stop", &Self::stop);
    schema.operation("StartSpinning", &Self::StartSpinning)
        .operation("StartspinningDeley", &Self::StartspinningDeley)
        .operation("StartSpinningWithoutResetTime", &Self::StartSpinningWithoutResetTime)
        .operation("StopSpinning", &Self::StopSpinning);
}

void SpinTheWheel::whenStarted() { originalSpeed = speed; }

// Index 2 needs a holder with at least three children; where a level or component is absent, the
// rest is left as it is. `begin` makes these buttons usable and `StopSpinning` turns them off
// until the next spin begins.
void SpinTheWheel::setSpinButtons(bool usable) {
    Object* holder = spinButton.get();
    if (holder == nullptr || holder->childCount() <= kSpinChild) return;
    Object& inner = holder->child(kSpinChild);
    if (auto* b = inner.get<Button>()) b->setInteractable(usable);
    if (inner.childCount() == 0) return;
    if (auto* b = inner.child(0).get<Button>()) b->setInteractable(usable);
    if (auto* press = inner.child(0).get<onPressButton>()) press->setEnabled(usable);
}

void SpinTheWheel::begin(bool free) {
    // A wheel still slowing down is neither at rest nor at full speed, and takes no new spin.
    if (speed > 0.0F && speed != originalSpeed) return;
    spinning = true;
    spin = true;
    speed = originalSpeed;
    setSpinButtons(true);
    // Kept until the stop, because `StopSpinning` reads it to decide whether the free-spin window
    // starts counting.
    freeSkip = free;
    setActive(backBtn, false);
}

void SpinTheWheel::StartSpinning() { begin(true); }

void SpinTheWheel::StartspinningDeley(float s) {
    // The wheel and the wait are parameters, not captures: a coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object, which is gone once this statement ends.
    start([](SpinTheWheel& self, float wait) -> Routine {
        co_await seconds(wait);
        self.StartSpinning();
    }(*this, s));
}

void SpinTheWheel::StartSpinningWithoutResetTime() { start(paidSpin()); }

Routine SpinTheWheel::paidSpin() {
    co_await seconds(kPaidSpinDelay);
    begin(false);
}

void SpinTheWheel::StopSpinning() {
    if (freeSkip) {
        if (Timer* window = timer.get()) window->StartCounting();
    }
    slowDown = true;
    // At the default speed of 720, a loss of 1.0 a frame takes 720 frames to rest and a loss of
    // 1.7 takes 424, so this draw varies where the wheel ends.
    slowDownSpeed = Engine::current().random().range(kSlowestSlowing, kFastestSlowing);
    setSpinButtons(false);
    start(releaseStopper());
}

// Ends the stopper's leaning, not the turning: `speed` and `slowDown` go on by themselves, and the
// wheel can still pass prizes after `spinning` is false.
Routine SpinTheWheel::releaseStopper() {
    co_await seconds(delay);
    spinning = false;
    returnStoper = true;
}

void SpinTheWheel::everyFrame() {
    if (!spin) return;
    transform().rotate({x, 0.0F, 0.0F});
    transform().rotate({0.0F, y, 0.0F});
    // With `z` at 1 and `speed` at 720, a frame of a sixtieth of a second turns the wheel 12
    // degrees.
    transform().rotate({0.0F, 0.0F, z * speed * Engine::current().time().deltaTime()});
    if (!slowDown) return;
    speed -= slowDownSpeed;
    if (speed > 0.0F) return;
    // Cleared so that the prize is checked once per stop. The exact 0 below is what `begin`
    // accepts as a wheel at rest.
    slowDown = false;
    speed = 0.0F;
    if (Stoper* stopper = stop.get()) stopper->CheckPrize();
}

// ---- Stoper

void Stoper::describe(Schema<Stoper>& schema) {
    using Self = Stoper;
    schema.field("rect", &Self::rect)
        .field("stw", &Self::stw)
        .field("Prize", &Self::Prize)
        .field("hit", &Self::hit)
        .field("winDialog", &Self::winDialog)
        .field("txt", &Self::txt)
        .field("txt2", &Self::txt2)
        .field("txt3", &Self::txt3)
        .field("onFinished", &Self::onFinished);
    schema.operation("CheckPrize", &Self::CheckPrize);
}

// Without a rectangle the stopper turns its own transform.
void Stoper::turnTo(float degrees) {
    Transform& t = rect ? rect->transform() : transform();
    t.setLocalEulerAngles({0.0F, 0.0F, degrees});
}

// While the wheel spins, the angle is rewritten each frame from `hit`. After that it is written
// here once, for `returnStoper`, and the angles that `touched` and `settle` set are left to stand.
void Stoper::everyFrame() {
    SpinTheWheel* wheel = stw.get();
    if (wheel == nullptr) return;
    if (wheel->spinning) turnTo(hit ? kKnocked : kLeaning);
    if (wheel->returnStoper) {
        turnTo(kAtRest);
        wheel->returnStoper = false;
    }
}

void Stoper::whenTriggerEntered(Collider& other) { touched(other.object()); }
void Stoper::whenTriggerEntered2D(Collider2D& other) { touched(other.object()); }

void Stoper::touched(Object& prize) {
    const SpinTheWheel* wheel = stw.get();
    if (wheel != nullptr && wheel->spinning) {
        hit = true;
        start(clearHit());
    }
    if (SoundsController* sounds = SoundsController::soundsController.get().get()) {
        sounds->PlaySound(SOUND_IDS::SPIN_SOUND);
    }
    // Compared before `Prize` is overwritten, since afterwards the two would be equal. A repeated
    // touch of the same prize does not tilt the stopper again.
    if (Prize.get() != &prize) turnTo(kCaught);
    Prize = Ref<Object>(prize);
    start(settle());
}

Routine Stoper::clearHit() {
    co_await seconds(kHitLasts);
    hit = false;
}

Routine Stoper::settle() {
    co_await seconds(kSettleAfter);
    const SpinTheWheel* wheel = stw.get();
    // A spinning wheel is skipped, because `everyFrame` holds the stopper's angle then.
    if (wheel == nullptr || !wheel->spinning) turnTo(kAtRest);
}

void Stoper::CheckPrize() { start(pay()); }

// `Prize` is read after the wait, so a touch within those 0.2 seconds still decides the win. If no
// prize was touched or its name is unknown, nothing is paid or shown, yet `onFinished` still
// fires.
Routine Stoper::pay() {
    co_await seconds(kPayAfter);
    Object* dialog = winDialog.get();
    if (dialog != nullptr) {
        // All views are hidden first, or one shown for an earlier win would stay beside the new
        // one.
        for (std::size_t i = 0; i < dialog->childCount(); ++i) dialog->child(i).setActive(false);
    }
    const Object* prize = Prize.get();
    const shop::WheelPrize won = shop::wheelPrize(prize == nullptr ? std::string_view() : prize->name());
    if (won.hints != 0) PlayerPrefs::SetInt("hintsLeft", PlayerPrefs::GetInt("hintsLeft") + won.hints);
    if (won.skips != 0) PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") + won.skips);
    payCoins(won.coins);
    if (dialog != nullptr) {
        for (int i : won.shown) {
            // Positions beyond the dialog's last child are skipped: with eight children, {7, 9}
            // shows child 7 alone.
            if (static_cast<std::size_t>(i) < dialog->childCount())
                dialog->child(static_cast<std::size_t>(i)).setActive(true);
        }
    }
    // Entry 0 is a placeholder for "no text"; the check below keeps it from being dereferenced.
    const Ref<Label>* texts[] = {nullptr, &txt, &txt2, &txt3};
    if (won.text > 0) {
        if (Label* label = texts[won.text]->get()) label->setText(won.amount);
    }
    onFinished.fire();
}

}  // namespace lk
