/*
 * Runs the brush of the painting: a palette tap loads a paint index, and a field tap goes through
 * `ClickOnField` and `FillColorSprite` to `CheckCorrection`, which compares the whole picture
 * after each fill. The loaded index, the short pause between fills and `finished` are the state
 * that these steps share. The lists of fields, right colours and plan steps are parallel, so entry
 * k of each must describe the same field. Bringing the brush out and putting it away runs on its
 * own in `everyFrame`.
 */
#include "puzzles/colour/painting/painting.hpp"

#include <array>
#include <cstddef>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/time.hpp"
#include "kit/common/kit_links.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(Cetkica);
LK_COMPONENT(ColorHintChecker);

namespace painting {

namespace {

/// The pick step of each palette index.
constexpr std::array<int, 6> kPickSteps{11, 6, 18, 14, 1, 21};
constexpr float kSameColour = 1e-10F;

}  // namespace

// The range is checked before the table is read, so -1, the value for no paint, is a valid
// argument. Index 2 gives step 18.
int pickStepOf(int paletteIndex) {
    if (paletteIndex < 0 || static_cast<std::size_t>(paletteIndex) >= kPickSteps.size()) return -1;
    return kPickSteps[static_cast<std::size_t>(paletteIndex)];
}

// Compares with a tolerance because the channels are floats, and alpha counts like the others. One
// channel off by 0.001 adds 0.000001, far above the limit, so the paints differ.
bool sameColour(const Color& a, const Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColour;
}

}  // namespace painting

namespace {

constexpr float kBrushSpeed = 5.0F;               ///< World units a second while the brush is brought out or put away.
constexpr float kFillPause = 0.1F;                ///< Seconds after a fill before the next one.
constexpr float kFinishDelay = 2.0F;              ///< Seconds from the last right field to the close-up going back.
const glm::vec3 kBrushOffset{1.0F, -2.0F, 0.0F};  ///< From a tapped point to the brush, whose tip lies up and left.

// Null when no plan exists; steps then read as not done, and marking them has no effect.
HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool stepDone(int step) {
    const HintWithAssets* p = plan();
    return p != nullptr && step >= 0 && static_cast<std::size_t>(step) < p->stepsDone.size() &&
           p->stepsDone[static_cast<std::size_t>(step)];
}
void markDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}
void markNotDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepNotDone(step);
}

}  // namespace

void Cetkica::describe(Schema<Cetkica>& schema) {
    using Self = Cetkica;
    schema.field("bojeVrhova", &Self::bojeVrhova)
        .field("vrhovi", &Self::vrhovi)
        .field("vrh", &Self::vrh)
        .field("poljaZaBojenje", &Self::poljaZaBojenje)
        .field("ispravneBojeZaPolja", &Self::ispravneBojeZaPolja)
        .field("stepIDzaPolja", &Self::stepIDzaPolja)
        .field("stepZaOdabirBoja", &Self::stepZaOdabirBoja)
        .field("originalPos", &Self::originalPos)
        .field("bojanka", &Self::bojanka)
        .field("Leptir", &Self::Leptir)
        .field("onChangeColor", &Self::onChangeColor)
        .field("onFieldFilled", &Self::onFieldFilled)
        .field("onFinished", &Self::onFinished)
        .field("selektovanaBoja", &Self::selektovanaBoja)
        .field("hidePos", &Self::hidePos)
        .field("show", &Self::show)
        .field("hide", &Self::hide)
        .field("cetkicaSelected", &Self::cetkicaSelected)
        .field("fillEnabled", &Self::fillEnabled)
        .field("finished", &Self::finished)
        .field("oldPosition", &Self::oldPosition)
        .field("col", &Self::col);
    schema.operation("ClickOnPalleteColor", &Self::ClickOnPalleteColor)
        .operation("ClickOnField", &Self::ClickOnField)
        .operation("Pressed", &Self::Pressed)
        .operation("Draging", &Self::Draging)
        .operation("Show", &Self::Show)
        .operation("Hide", &Self::Hide)
        .operation("SelectColor", &Self::SelectColor)
        .operation("FillColorSprite", &Self::FillColorSprite)
        .operation("CheckCorrection", &Self::CheckCorrection)
        .operation("delaySound", &Self::delaySound)
        .operation("DisableFillFor", &Self::DisableFillFor);
}

void Cetkica::whenStarted() {
    // The place where the brush stands at start becomes its rest position, so it has to be set up
    // there.
    hidePos = transform().position();
    selektovanaBoja = -1;
    cetkicaSelected = true;
}

void Cetkica::everyFrame() {
    // Both flags are false while the brush rests, since `Show` and `Hide` each clear the other's
    // flag; the later call wins, even halfway.
    if (show == hide) return;
    const glm::vec3 target = show ? originalPos : hidePos;
    // The step scales with the frame time: at 60 frames a second it is 5/60, about 0.08 units.
    const glm::vec3 at = math::moveTowards(transform().position(), target, kBrushSpeed * engine().time().deltaTime());
    transform().setPosition(at);
    if (!math::nearlyEqual(at, target)) return;
    // Clearing both flags on arrival hands the position back to dragging and field taps, which
    // this movement would otherwise override each frame.
    show = false;
    hide = false;
}

void Cetkica::Show() {
    show = true;
    hide = false;
}

void Cetkica::Hide() {
    show = false;
    hide = true;
}

void Cetkica::Pressed() { oldPosition = kit::pointerPoint(object()).value_or(transform().position()); }

void Cetkica::Draging() { kit::dragByPointer(object(), oldPosition); }

void Cetkica::ClickOnPalleteColor(int id) {
    if (cetkicaSelected) SelectColor(id);
}

// The sound and `onChangeColor` come before the `finished` check, so palette taps still answer on
// a done picture but load nothing. `id` must index both `vrhovi` and `bojeVrhova`, as `at` throws
// outside them.
void Cetkica::SelectColor(int id) {
    kit::playSound(SOUND_IDS::COLOR_PICK);
    onChangeColor.fire();
    if (finished) return;
    selektovanaBoja = id;
    const auto index = static_cast<std::size_t>(id);
    vrh->art = vrhovi.at(index);
    const int pick = painting::pickStepOf(id);
    if (pick >= 0) markDone(pick);
    const Color& paint = bojeVrhova.at(index);
    // A field that waits for another paint needs its colour picked again before the hint may show it.
    for (std::size_t k = 0; k < ispravneBojeZaPolja.size(); ++k) {
        // Fields of the paint just loaded keep their pick step. For the others it is taken back
        // only while the field is unpainted: after a change from palette 0 to 1, an open field
        // with pick step 11 loses that step, and a field already right keeps it.
        if (painting::sameColour(ispravneBojeZaPolja[k], paint)) continue;
        const int picked = stepZaOdabirBoja.at(k);
        if (stepDone(picked) && !stepDone(stepIDzaPolja.at(k))) markNotDone(picked);
    }
}

void Cetkica::ClickOnField(Ref<Object> field) {
    TouchController* touch = TouchController::instance.get().get();
    const Ref<Object> hit = touch != nullptr ? touch->Ray() : Ref<Object>();
    // A tap that lands on the brush itself is not a field tap. Without a touch controller `hit` is
    // empty and the tap goes through.
    if (hit.get() == &object() || finished) return;
    kit::playSound(SOUND_IDS::COMBINE_ITEMS);
    onFieldFilled.fire();
    // Puts the brush beside the tapped point, so a tap at (3, 4) places it at (4, 2). This happens
    // even if the fill below is then refused.
    if (const auto point = kit::pointerPoint(object())) transform().setPosition(*point + kBrushOffset);
    FillColorSprite(Ref<Sprite>(field->get<Sprite>()));
}

void Cetkica::FillColorSprite(Ref<Sprite> field) {
    // `fillEnabled` blocks while it is true. `finished` keeps a done picture from being repainted
    // and its ending from running a second time.
    if (selektovanaBoja == -1 || fillEnabled || finished || !field) return;
    kit::playSound(SOUND_IDS::COMBINE_ITEMS);
    // The colour must be set before `CheckCorrection`, which reads it back from the field's
    // sprite.
    field->color = bojeVrhova.at(static_cast<std::size_t>(selektovanaBoja));
    fillEnabled = true;
    CheckCorrection();
    start(DisableFillFor());
}

Routine Cetkica::DisableFillFor() {
    co_await seconds(kFillPause);
    fillEnabled = false;
}

void Cetkica::CheckCorrection() {
    // Assumes success until a field proves wrong. The loop goes on after a wrong field so that
    // each step is brought up to date, and painting over a right field with another colour takes
    // its step back.
    finished = true;
    for (std::size_t k = 0; k < poljaZaBojenje.size(); ++k) {
        const int step = stepIDzaPolja.at(k);
        if (!painting::sameColour(poljaZaBojenje[k]->color, ispravneBojeZaPolja.at(k))) {
            markNotDone(step);
            finished = false;
        } else if (!stepDone(step)) {
            markDone(step);
        }
    }
    if (!finished) return;
    for (Collider* c : object().getAll<Collider>()) c->setEnabled(false);
    onFinished.fire();
    // The routine is started on the close-up, not on the brush.
    bojanka->start(bojanka->CloseAfter(kFinishDelay));
    // The method is named by a string, so renaming `delaySound` means changing this line and its
    // entry in `describe`. The equal delay makes the sound coincide with the close-up going back.
    invoke("delaySound", kFinishDelay);
    kit::finishLevel(object().parent());
    if (auto* box = bojanka->object().get<BoxCollider>()) engine().destroy(box);
    if (Leptir) {
        for (PolygonCollider2D* polygon : Leptir->getAllInChildren<PolygonCollider2D>(true)) {
            // Each collider is recorded in `col` as it is switched off, so the list holds exactly
            // those disabled here.
            col.emplace_back(*polygon);
            polygon->setEnabled(false);
        }
    }
}

void Cetkica::delaySound() { kit::playSound(SOUND_IDS::ACHIEVEMENT); }

void ColorHintChecker::describe(Schema<ColorHintChecker>& /*schema*/) {}

}  // namespace lk
