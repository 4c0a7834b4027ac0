/*
 * Fades a sheet in while a pencil touches it, waits for a sprite to reach an alpha of 0.6, and
 * runs a light switch that governs a hidden object. The three components share no state here; the
 * first two report through events. In the switch, `Roll` and `Laptop` set flags, `swap` applies
 * dark or light and records it in `isLightOff`, and both the delayed `Show` and the frame update
 * read that record before they touch the hidden object.
 */
#include "puzzles/colour/reveal/reveal.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"

namespace lk {

LK_COMPONENT(PenMove);
LK_COMPONENT(NatpisCheck);
LK_COMPONENT(Prekidac);

namespace reveal {

// The comparison is strict: with `percent` at 50, an alpha of 0.5 is not enough, while 0.505 is.
bool pastPercent(float alpha, float percent) { return alpha > percent / 100.0F; }

}  // namespace reveal

namespace {

constexpr std::string_view kSheet = "WhiteBackground";
constexpr float kHalfShown = 0.6F;    ///< The inscription's alpha that counts as shown.
constexpr float kLaptopDelay = 1.0F;  ///< Seconds from the laptop's check to the code showing.
constexpr float kScreenDelay = 0.4F;  ///< Seconds from the screen's check to the code showing.

void setShown(const Ref<Object>& o, bool shown) {
    // An empty reference is skipped, so the object lists and `sifra` may be left unset.
    if (Object* p = o.get()) p->setActive(shown);
}

}  // namespace

void PenMove::describe(Schema<PenMove>& schema) {
    schema.field("i", &PenMove::i)
        .field("endOnAlphaPercent", &PenMove::endOnAlphaPercent)
        .field("onAlphaPercent", &PenMove::onAlphaPercent)
        .field("eventTriggered", &PenMove::eventTriggered);
    schema.operation("Release", &PenMove::Release);
}

void PenMove::Release() { kit::stopSound(SOUND_IDS::GRAPHITE_PEN); }

void PenMove::entered(Object& other) {
    if (other.name() == kSheet) kit::playSound(SOUND_IDS::GRAPHITE_PEN);
}

void PenMove::rubbed(Object& other) {
    if (other.name() != kSheet) return;
    // The sheet takes the alpha reached before this step's rise: starting from `i` = 0, the first
    // contact draws it fully clear and the second at 0.005. A sheet without a sprite still lets
    // `i` grow.
    if (auto* sheet = other.get<Sprite>()) sheet->color = {1.0F, 1.0F, 1.0F, i};
    i += reveal::kRubStep;
    // With `endOnAlphaPercent` at 50 and `i` starting from 0, about 100 steps of contact pass
    // before the event. Later contact keeps raising `i`, but the flag stops a second event.
    if (!reveal::pastPercent(i, endOnAlphaPercent) || eventTriggered) return;
    // Set before the event fires, so a listener that leads back here cannot fire it again.
    eventTriggered = true;
    kit::stopSound(SOUND_IDS::GRAPHITE_PEN);
    onAlphaPercent.fire();
}

void PenMove::left(Object& other) {
    if (other.name() == kSheet) kit::stopSound(SOUND_IDS::GRAPHITE_PEN);
}

// The 3D and 2D callbacks share three handlers, so the pencil behaves the same with either kind of
// collider.
void PenMove::whenTriggerEntered(Collider& other) { entered(other.object()); }
void PenMove::whenTriggerStaying(Collider& other) { rubbed(other.object()); }
void PenMove::whenTriggerExited(Collider& other) { left(other.object()); }
void PenMove::whenTriggerEntered2D(Collider2D& other) { entered(other.object()); }
void PenMove::whenTriggerStaying2D(Collider2D& other) { rubbed(other.object()); }
void PenMove::whenTriggerExited2D(Collider2D& other) { left(other.object()); }

void NatpisCheck::describe(Schema<NatpisCheck>& schema) { schema.field("OnHalfColor", &NatpisCheck::OnHalfColor); }

void NatpisCheck::everyFrame() {
    const auto* sprite = object().get<Sprite>();
    // Without a sprite the check simply repeats on the next frame, as the component stays enabled
    // until it has fired.
    if (sprite == nullptr || sprite->color.a < kHalfShown) return;
    OnHalfColor.fire();
    setEnabled(false);
}

void Prekidac::describe(Schema<Prekidac>& schema) {
    using Self = Prekidac;
    schema.field("isLightOff", &Self::isLightOff)
        .field("objectsColor", &Self::objectsColor)
        .field("lightOffColor", &Self::lightOffColor)
        .field("objectToShow", &Self::objectToShow)
        .field("objectToHide", &Self::objectToHide)
        .field("keypad", &Self::keypad)
        .field("sifra", &Self::sifra)
        .field("RollUp", &Self::RollUp)
        .field("laptop", &Self::laptop);
    schema.operation("Switch", &Self::Switch)
        .operation("Roll", &Self::Roll)
        .operation("Laptop", &Self::Laptop)
        .operation("Check", &Self::Check)
        .operation("CheckPlatno", &Self::CheckPlatno)
        .operation("Delete", &Self::Delete)
        .operation("LightOn", &Self::LightOn)
        .operation("LightOff", &Self::LightOff)
        .operation("Show", &Self::Show);
}

void Prekidac::whenStarted() {
    RollUp = false;
    laptop = false;
    isLightOff = false;
}

void Prekidac::everyFrame() {
    // Repeated every frame in the light, so the code is hidden again even if something else has
    // activated it.
    if (!isLightOff) setShown(sifra, false);
}

void Prekidac::Switch() {
    if (isLightOff) {
        LightOn();
    } else {
        LightOff();
    }
}

// An object listed in both `objectToShow` and `objectToHide` ends up as the second list says,
// because that loop runs last.
void Prekidac::swap(bool dark) {
    for (const Ref<Sprite>& sprite : objectsColor) {
        if (Sprite* s = sprite.get()) s->color = dark ? lightOffColor : Color::white();
    }
    for (const Ref<Object>& o : objectToShow) setShown(o, dark);
    for (const Ref<Object>& o : objectToHide) setShown(o, !dark);
    isLightOff = dark;
}

void Prekidac::LightOff() {
    kit::playSound(SOUND_IDS::LIGHTS_OFF);
    // The code appears at once only if both flags are already set; otherwise `Check` or
    // `CheckPlatno` can bring it up later in the dark.
    if (RollUp && laptop) setShown(sifra, true);
    swap(true);
}

void Prekidac::LightOn() {
    kit::playSound(SOUND_IDS::LIGHTS_ON);
    if (RollUp && laptop) setShown(sifra, false);
    // `LightOff` has no matching step, so going dark does not switch the collider off again.
    if (BoxCollider* box = keypad.get()) box->setEnabled(true);
    swap(false);
}

void Prekidac::Roll() { RollUp = true; }

void Prekidac::Laptop() { laptop = true; }

void Prekidac::Check() {
    // `invoke` takes the operation's name as a string, so renaming `Show` means changing it here,
    // in `CheckPlatno` and in `describe`.
    if (laptop && isLightOff) invoke("Show", kLaptopDelay);
}

void Prekidac::CheckPlatno() {
    if (RollUp && isLightOff) invoke("Show", kScreenDelay);
}

void Prekidac::Show() {
    if (sifra && isLightOff) sifra->setActive(true);
}

void Prekidac::Delete() {
    if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
}

}  // namespace lk
