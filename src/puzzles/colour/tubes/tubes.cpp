/*
 * Keeps what each tube holds as a string in `currentColor` and changes it by pouring from a bottle
 * or emptying with the syringe. A tap enters at `EpruvetaClick`, and `ColorEpruveta` lets the item
 * in hand choose between a pour and `useSyringe`. Both lead to `CheckIfWrong`, which updates the
 * hint steps and centrifuge listeners; an accepted pour also has `Check` compare the tubes with
 * `finalColors`. A matching pour starts a turn that `everyFrame` carries out, and the turn that
 * ends after solving plays the success sound.
 */
#include "puzzles/colour/tubes/tubes.hpp"

#include <array>
#include <cstddef>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "puzzles/colour/mixing/mixing.hpp"

namespace lk {

LK_COMPONENT(EpruveteController);
LK_COMPONENT(EpruvetaHelper);

namespace tubes {

namespace {

std::optional<colour::Primary> primaryOf(std::string_view content) {
    if (content == kBlue) return colour::Primary::Blue;
    if (content == kYellow) return colour::Primary::Yellow;
    if (content == kRed) return colour::Primary::Red;
    return std::nullopt;
}

// Blue leaves the switch and is returned at the end, so every path yields a value.
colour::Primary primaryOf(Bottle bottle) {
    switch (bottle) {
        case Bottle::Yellow:
            return colour::Primary::Yellow;
        case Bottle::Red:
            return colour::Primary::Red;
        case Bottle::Blue:
            break;
    }
    return colour::Primary::Blue;
}

std::string_view nameOf(colour::Primary primary) {
    switch (primary) {
        case colour::Primary::Yellow:
            return kYellow;
        case colour::Primary::Red:
            return kRed;
        case colour::Primary::Blue:
            break;
    }
    return kBlue;
}

std::optional<colour::Mix> mixOf(std::string_view content) {
    if (content == kGreen) return colour::Mix::Green;
    if (content == kPurple) return colour::Mix::Purple;
    if (content == kOrange) return colour::Mix::Orange;
    return std::nullopt;
}

std::string_view nameOf(colour::Mix mix) {
    switch (mix) {
        case colour::Mix::Green:
            return kGreen;
        case colour::Mix::Purple:
            return kPurple;
        case colour::Mix::Orange:
            break;
    }
    return kOrange;
}

/// A content and the child or layer that shows it.
struct Look {
    std::string_view content;
    int index;
};

// The tubes and the syringe number their children differently, so each has its own table: orange
// is child 2 of a tube but layer 5 of the syringe.
constexpr std::array<Look, 6> kFinishedChildren{
    {{kGreen, 0}, {kPurple, 1}, {kOrange, 2}, {kBlue, 3}, {kYellow, 4}, {kRed, 5}}};
constexpr std::array<Look, 6> kSyringeLayers{
    {{kGreen, 6}, {kPurple, 7}, {kOrange, 5}, {kBlue, 3}, {kYellow, 4}, {kRed, 2}}};

std::optional<int> lookUp(const std::array<Look, 6>& table, std::string_view content) {
    for (const Look& look : table) {
        if (look.content == content) return look.index;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Bottle> bottleNamed(std::string_view itemName) {
    if (itemName == kYellowBottle) return Bottle::Yellow;
    if (itemName == kRedBottle) return Bottle::Red;
    if (itemName == kBlueBottle) return Bottle::Blue;
    return std::nullopt;
}

int slotOf(Bottle bottle) {
    switch (bottle) {
        case Bottle::Yellow:
            return kYellowSlot;
        case Bottle::Red:
            return kRedSlot;
        case Bottle::Blue:
            break;
    }
    return kBlueSlot;
}

bool isContent(std::string_view content) {
    // Seven strings are accepted: the empty content, three primaries and three mixes.
    return content == kEmpty || primaryOf(content).has_value() || mixOf(content).has_value();
}

// Works out the new content without changing the tube. An empty tube takes the bottle's own
// colour, and a primary is combined with the bottle's paint by `colour::mixOf`. A tube that
// already holds a mix is refused, as is a pair for which `colour::mixOf` gives nothing.
std::optional<std::string> poured(Bottle bottle, std::string_view content) {
    const colour::Primary paint = primaryOf(bottle);
    if (content == kEmpty) return std::string(nameOf(paint));
    const auto held = primaryOf(content);
    if (!held) return std::nullopt;
    const auto mix = colour::mixOf(*held, paint);
    if (!mix) return std::nullopt;
    return std::string(nameOf(*mix));
}

// A tube is wrong when no further pour can bring it to its target. Yellow in a tube meant to be
// blue is wrong, and so is green in one meant to be purple. A primary that is part of the target
// mix is not wrong, since the other part can still be added.
bool isWrong(std::string_view content, std::string_view target) {
    if (content == target || content == kEmpty) return false;
    const auto primary = primaryOf(content);
    const auto mix = mixOf(target);
    if (primary && mix) {
        const colour::MixParts parts = colour::partsOf(*mix);
        if (parts.first == *primary || parts.second == *primary) return false;
    }
    return true;
}

std::optional<int> finishedChild(std::string_view content) { return lookUp(kFinishedChildren, content); }

std::optional<int> syringeLayer(std::string_view content) { return lookUp(kSyringeLayers, content); }

// Only the first draw is tested. If the holder already stands there, numbers are drawn until one
// differs: a first draw of 1, then 1 and 0, gives 0. The range must offer at least two numbers, or
// the loop would not end.
int drawTurn(Random& random, const std::function<bool(int)>& alreadyThere) {
    const int first = random.range(0, kTurnChoices);
    if (!alreadyThere(first)) return first;
    int next = first;
    while (next == first) next = random.range(0, kTurnChoices);
    return next;
}

}  // namespace tubes

namespace {

constexpr float kReselectDelay = 0.02F;  ///< Seconds before the item used last is taken in hand again.
constexpr float kSquirtTime = 1.0F;      ///< Seconds that the syringe's squirt stays shown.
constexpr float kTurnSpeed = 350.0F;     ///< Degrees a second that the holder turns.
constexpr float kSameRotation = 0.001F;  ///< Degrees within which two rotations count as the same.
constexpr int kHighlightAlpha = 153;     ///< Of 255: the highlight's alpha while its item is in hand.
constexpr float kChannel = 255.0F;
// Comes after the six finished looks, children 0 to 5, so a tube needs at least seven children.
constexpr std::size_t kLiquidChild = 6;  ///< The tube's tinted liquid.
constexpr int kFirstSyringeLayer = 2;    ///< The syringe's colour layers are its children 2 to 7.
constexpr int kLastSyringeLayer = 7;
constexpr std::string_view kSquirt = "SpricAnim";

// The plan's steps that the syringe keeps in line.
constexpr int kSyringeTakenStep = 3;
constexpr int kSyringeUsedStep = 4;
constexpr int kSyringeReopenedStep = 5;
constexpr int kSolvedStep = 6;
constexpr int kSolvedSecondStep = 7;

// The listeners of the centrifuge close-up that the puzzle switches.
constexpr int kWrongTubeCloseListener = 6;
// Tap and close listeners are numbered separately, so the 7 here and the 7 on the next line are
// different listeners.
constexpr int kWrongTubeTapListener = 7;
constexpr int kSolvedCloseListener = 7;
constexpr int kFirstCloseUpListener = 8;  ///< Of the room's first close-up, switched off once the last turn ends.

// The bar slots cleared when the puzzle is solved.
constexpr std::array<int, 4> kUsedSlots{tubes::kYellowSlot, tubes::kRedSlot, tubes::kBlueSlot, tubes::kSyringeSlot};

Object* held() { return AssetBar::selected.get().get(); }

HintWithAssets* currentPlan() { return HintWithAssets::instance.get().get(); }

bool stepDone(const HintWithAssets& plan, int step) {
    // The sign is tested before the cast, which would turn -1 into a huge index. A step beyond the
    // plan's list counts as not done.
    return step >= 0 && static_cast<std::size_t>(step) < plan.stepsDone.size() &&
           plan.stepsDone[static_cast<std::size_t>(step)];
}

void setHighlight(Object& slot, int alpha, bool shown) {
    // Child 0 of a slot is its item and child 1 the highlight, so a slot with fewer than two
    // children has nothing to light.
    if (slot.childCount() < 2) return;
    Object& highlight = slot.child(1);
    highlight.setActive(shown);
    if (auto* image = highlight.get<Image>())
        image->color = Color{1.0F, 1.0F, 1.0F, static_cast<float>(alpha) / kChannel};
}

}  // namespace

// ---- the tubes

void EpruveteController::describe(Schema<EpruveteController>& schema) {
    using Self = EpruveteController;
    schema.field("red", &Self::red)
        .field("green", &Self::green)
        .field("blue", &Self::blue)
        .field("purple", &Self::purple)
        .field("orange", &Self::orange)
        .field("yellow", &Self::yellow)
        .field("currentColor", &Self::currentColor)
        .field("finalColors", &Self::finalColors)
        .field("epruvete", &Self::epruvete)
        .field("positions", &Self::positions)
        .field("spricPos", &Self::spricPos)
        .field("spricMain", &Self::spricMain)
        .field("objToRotate", &Self::objToRotate)
        .field("crvenoDugme", &Self::crvenoDugme)
        .field("zelenoDugme", &Self::zelenoDugme)
        .field("sifra", &Self::sifra)
        .field("ab", &Self::ab)
        .field("za", &Self::za)
        .field("hwa", &Self::hwa)
        .field("spric", &Self::spric)
        .field("centrifuga", &Self::centrifuga)
        .field("PointerPokret", &Self::PointerPokret)
        .field("tookSpric", &Self::tookSpric)
        .field("spricHint", &Self::spricHint)
        .field("spricHintDone", &Self::spricHintDone)
        .field("onceSpric", &Self::onceSpric)
        .field("once", &Self::once)
        .field("rotate", &Self::rotate)
        .field("random", &Self::random)
        .field("finish", &Self::finish)
        .field("stopAll", &Self::stopAll_)
        .field("assetID", &Self::assetID);
    // The delayed call in `ColorEpruveta` and `useSyringe` finds `DelaySelect` by the string
    // registered here, so the strings must stay the same.
    schema.operation("EpruvetaClick", &Self::EpruvetaClick)
        .operation("ColorEpruveta", &Self::ColorEpruveta)
        .operation("CheckIfWrong", &Self::CheckIfWrong)
        .operation("Check", &Self::Check)
        .operation("SetStepsDone", &Self::SetStepsDone)
        .operation("SetSpricHintDone", &Self::SetSpricHintDone)
        .operation("SetSpricHintTrue", &Self::SetSpricHintTrue)
        .operation("TookSpric", &Self::TookSpric)
        .operation("ResetAllWrong", &Self::ResetAllWrong)
        .operation("Release", &Self::Release)
        .operation("GetFirstWrong", &Self::GetFirstWrong)
        .operation("DelaySelect", &Self::DelaySelect)
        .operation("Rotate", &Self::Rotate)
        .operation("ClearAll", &Self::ClearAll);
}

void EpruveteController::EpruvetaClick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentColor.size()) return;
    const std::string& now = currentColor[static_cast<std::size_t>(index)];
    // An unrecognised string is passed on as `kSyringeContent`, while the entry in `currentColor`
    // stays as it is.
    ColorEpruveta(index, tubes::isContent(now) ? now : std::string(tubes::kSyringeContent));
}

// Empty hands or an index outside either list end the call with nothing changed. An item that is
// neither a bottle nor the syringe changes no colour, but still reaches the hint check and `Check`
// at the end.
void EpruveteController::ColorEpruveta(int index, std::string content) {
    const Object* item = held();
    if (item == nullptr) return;
    if (index < 0 || static_cast<std::size_t>(index) >= currentColor.size() ||
        static_cast<std::size_t>(index) >= epruvete.size())
        return;
    const auto i = static_cast<std::size_t>(index);
    Object& tube = *epruvete[i];
    if (const auto bottle = tubes::bottleNamed(item->name())) {
        // Set and scheduled before the pour is tried, so a refused pour also leads to
        // `DelaySelect` 0.02 s later.
        assetID = tubes::slotOf(*bottle);
        invoke("DelaySelect", kReselectDelay);
        const auto now = tubes::poured(*bottle, content);
        // A refused pour ends here: the tube keeps its content, no sound plays and no hint step is
        // ticked.
        if (!now) return;
        kit::playSound(SOUND_IDS::LIQUIDS);
        currentColor[i] = *now;
        Object& liquid = tube.child(kLiquidChild);
        liquid.setActive(true);
        if (auto* sprite = liquid.get<Sprite>()) sprite->color = tintOf(*now);
        // A tube that reaches its target shows its finished look, starts a turn and loses its box
        // collider. The turn itself runs in later frames, so after the last pour it ends with
        // `finish` already set by `Check` below.
        if (i < finalColors.size() && *now == finalColors[i]) {
            if (const auto look = tubes::finishedChild(*now))
                tube.child(static_cast<std::size_t>(*look)).setActive(true);
            Rotate();
            if (BoxCollider* collider = colliderOf(index)) engine().destroy(collider);
        }
    } else if (item->name() == tubes::kSyringe) {
        useSyringe(index, content);
        return;
    }
    if (auto* helper = tube.get<EpruvetaHelper>()) helper->CheckHint();
    if (Object* pointer = PointerPokret.get()) pointer->setActive(false);
    refreshFade();
    Check();
}

void EpruveteController::useSyringe(int index, const std::string& content) {
    const auto i = static_cast<std::size_t>(index);
    Object& tube = *epruvete[i];
    // `content` refers to the caller's own copy, not to this entry, so it still names the old
    // colour when the syringe's layer is chosen below.
    currentColor[i].clear();
    assetID = tubes::kSyringeSlot;
    invoke("DelaySelect", kReselectDelay);
    // A `Deactivate` still waiting from the previous use would hide the new squirt early: with
    // uses 0.6 s apart, it would vanish after 0.4 s. This call is separate from the `stopAll_`
    // flag.
    stopAll();
    Object& squirt = *spricMain;
    squirt.setActive(false);
    if (i < spricPos.size() && spricPos[i]) squirt.transform().setPosition(spricPos[i]->transform().position());
    if (auto* helper = tube.get<EpruvetaHelper>()) helper->Undo();
    tube.child(kLiquidChild).setActive(false);
    // With an empty string there is no sound and no squirt, but the hint steps below are still
    // updated.
    if (!content.empty()) {
        kit::playSound(SOUND_IDS::COLOR_PICK);
        // Layers 2 to 7 are all hidden first, because the last use may have left another colour
        // showing. A content outside the six colours then lights none of them.
        for (int layer = kFirstSyringeLayer; layer <= kLastSyringeLayer; ++layer) {
            if (static_cast<std::size_t>(layer) < squirt.childCount())
                squirt.child(static_cast<std::size_t>(layer)).setActive(false);
        }
        if (const auto layer = tubes::syringeLayer(content))
            squirt.child(static_cast<std::size_t>(*layer)).setActive(true);
        squirt.setActive(true);
        if (auto* animator = squirt.get<Animator>()) animator->play(kSquirt, 0.0F);
        start(Deactivate());
    }
    // Applies only after `GetFirstWrong` has asked for the syringe. Clearing `spricHint` uses up
    // that request, so the next use does not tick another step.
    if (!spricHintDone && spricHint) {
        if (HintWithAssets* plan = hwa.get()) plan->SetNextStepDone();
        if (Object* pointer = PointerPokret.get()) pointer->setActive(false);
        spricHint = false;
    }
    setStep(kSyringeUsedStep, true);
    switchCentrifugeClose(kWrongTubeCloseListener, false);
    // Comes after the tube has been cleared, so that this tube no longer counts as wrong.
    CheckIfWrong();
}

Routine EpruveteController::Deactivate() {
    co_await seconds(kSquirtTime);
    // The reference is read again after the wait, as the object may be gone by then.
    if (Object* squirt = spricMain.get()) squirt->setActive(false);
}

// Matches steps 3 to 5 and the centrifuge listeners to whether any tube is wrong, until
// `spricHintDone` freezes them. Once `tookSpric` is set, neither branch touches step 3, so taking
// the syringe stays ticked.
void EpruveteController::CheckIfWrong() {
    if (spricHintDone) return;
    bool anyWrong = false;
    for (std::size_t i = 0; i < currentColor.size(); ++i) anyWrong = anyWrong || wrongAt(i);
    if (anyWrong) {
        if (!tookSpric) setStep(kSyringeTakenStep, false);
        setStep(kSyringeUsedStep, true);
        // Step 5 is reopened and the close listener switched on just the first time a wrong tube
        // is found; the tap listener below is switched on whenever one is found.
        if (!onceSpric) {
            setStep(kSyringeReopenedStep, false);
            switchCentrifugeClose(kWrongTubeCloseListener, true);
            onceSpric = true;
        }
        switchCentrifugeTap(kWrongTubeTapListener, true);
        return;
    }
    if (!tookSpric) {
        setStep(kSyringeTakenStep, true);
        switchCentrifugeClose(kWrongTubeCloseListener, false);
    }
    setStep(kSyringeUsedStep, true);
    setStep(kSyringeReopenedStep, true);
    switchCentrifugeTap(kWrongTubeTapListener, false);
}

void EpruveteController::Check() {
    CheckIfWrong();
    if (currentColor.size() != finalColors.size()) return;
    for (std::size_t i = 0; i < currentColor.size(); ++i) {
        // A usable but unfinished tube also stops here: blue where a mix is wanted may not be
        // wrong, yet it does not equal the target.
        if (currentColor[i] != finalColors[i]) return;
    }
    // `everyFrame` reads this when the turn started by the last pour ends, and only then plays the
    // success sound.
    finish = true;
    if (BoxCollider* collider = spric.get()) engine().destroy(collider);
    if (AssetBar* bar = ab.get()) {
        for (const int slot : kUsedSlots) {
            if (static_cast<std::size_t>(slot) < bar->assets.size() && bar->assets[static_cast<std::size_t>(slot)])
                bar->RemoveFromAssets(bar->assets[static_cast<std::size_t>(slot)]);
        }
    }
    ClearAll();
    // The last pour has scheduled `DelaySelect`, and `ClearAll` has just emptied the hand. Without
    // this flag that call would go on to look for an item to take in hand.
    stopAll_ = true;
    if (Object* button = crvenoDugme.get()) button->setActive(false);
    if (Object* button = zelenoDugme.get()) button->setActive(true);
    if (Object* code = sifra.get()) code->setActive(true);
    switchCentrifugeClose(kWrongTubeCloseListener, false);
    switchCentrifugeClose(kSolvedCloseListener, false);
    // `ColorEpruveta` has already done this for the pour, but the buttons and the code have
    // changed since.
    refreshFade();
    if (HintWithAssets* plan = hwa.get()) {
        if (!stepDone(*plan, kSolvedStep)) plan->SetStepDone(kSolvedStep);
        if (!stepDone(*plan, kSolvedSecondStep)) plan->SetStepDone(kSolvedSecondStep);
    }
}

void EpruveteController::SetStepsDone() {
    if (spricHintDone) return;
    setStep(kSyringeTakenStep, true);
    setStep(kSyringeUsedStep, true);
    setStep(kSyringeReopenedStep, true);
}

// Closes the syringe hints: with the flag set, `CheckIfWrong`, `SetStepsDone` and `TookSpric`
// return at once. Both wrong-tube listeners are therefore switched off here, as `CheckIfWrong`
// will no longer do it.
void EpruveteController::SetSpricHintDone() {
    setStep(kSyringeTakenStep, true);
    setStep(kSyringeUsedStep, true);
    switchCentrifugeTap(kWrongTubeTapListener, false);
    switchCentrifugeClose(kWrongTubeCloseListener, false);
    spricHintDone = true;
}

void EpruveteController::TookSpric() {
    if (spricHintDone) return;
    // Recorded before the plan is looked up, so `CheckIfWrong` knows of it even when there is no
    // plan.
    tookSpric = true;
    HintWithAssets* plan = hwa.get();
    if (plan == nullptr) return;
    // Step 4 is reopened only while a hint is playing; step 3 is ticked either way unless it is
    // done already.
    if (plan->playHint) plan->SetStepNotDone(kSyringeUsedStep);
    if (!stepDone(*plan, kSyringeTakenStep)) plan->SetStepDone(kSyringeTakenStep);
}

// The plan's delay is zeroed on every call, but the tubes are reset only while `once` is unset.
// Finished tubes and those holding a usable part keep their content; only the wrong ones are
// emptied.
void EpruveteController::ResetAllWrong() {
    if (HintWithAssets* plan = hwa.get()) plan->delay = 0.0F;
    if (once) return;
    for (std::size_t i = 0; i < currentColor.size() && i < epruvete.size(); ++i) {
        if (!wrongAt(i)) continue;
        currentColor[i].clear();
        Object& tube = *epruvete[i];
        tube.child(kLiquidChild).setActive(false);
        if (const auto* helper = tube.get<EpruvetaHelper>()) {
            // Zero means that the tube has no such step. The others are reopened because the
            // emptied tube has to be filled again.
            if (helper->step1 != 0) setStep(helper->step1, false);
            if (helper->step2 != 0) setStep(helper->step2, false);
        }
    }
    AssetBar::selected = nullptr;
    once = true;
}

// Fires the click event of the object in `otherObj`, then clears the reference so that a second
// release does not fire it again. `relay` is used without a test, so it must refer to a live
// component.
void EpruveteController::Release(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent& from = *relay;
    if (Object* partner = from.otherObj.get()) {
        if (auto* events = partner->get<ObjectClickEvents>()) events->onClick.fire();
    }
    from.otherObj = nullptr;
}

// Prepares the syringe hint by aiming the pointer at the wrong tube with the lowest index and
// enabling its collider. If no tube is wrong there is nothing to point at, and the syringe hints
// are closed instead.
void EpruveteController::GetFirstWrong(Ref<PointerAnim> pa) {
    spricHint = true;
    for (std::size_t i = 0; i < currentColor.size() && i < epruvete.size(); ++i) {
        if (!wrongAt(i)) continue;
        pa->SetDestinationTransform(epruvete[i]);
        if (BoxCollider* collider = colliderOf(static_cast<int>(i))) collider->setEnabled(true);
        return;
    }
    SetSpricHintDone();
}

// Takes the item in slot `assetID` in hand again after a bottle or the syringe was used. It gives
// way if something is already in hand, the puzzle is solved, a hint is playing or the slot is
// empty.
void EpruveteController::DelaySelect() {
    if (held() != nullptr || stopAll_) return;
    if (const HintWithAssets* plan = hwa.get(); plan != nullptr && plan->playHint) return;
    AssetBar* bar = ab.get();
    if (bar == nullptr || assetID < 0 || static_cast<std::size_t>(assetID) >= bar->assets.size()) return;
    Object* slot = bar->assets[static_cast<std::size_t>(assetID)].get();
    if (slot == nullptr || slot->childCount() == 0) return;
    AssetBar::selected = Ref<Object>(slot->child(0));
    // 153 of 255 gives the highlight an alpha of 0.6.
    setHighlight(*slot, kHighlightAlpha, true);
}

void EpruveteController::Rotate() {
    const glm::quat now = transform().rotation();
    const auto standsAt = [&](int k) {
        // A missing position counts as one where the holder does not stand, so its number can be
        // drawn; `everyFrame` then drops the turn.
        if (k < 0 || static_cast<std::size_t>(k) >= positions.size() || !positions[static_cast<std::size_t>(k)])
            return false;
        return math::angle(now, positions[static_cast<std::size_t>(k)]->transform().rotation()) < kSameRotation;
    };
    // Only the target is chosen here. A turn already under way heads for the new position from
    // wherever the holder is.
    random = tubes::drawTurn(engine().random(), standsAt);
    rotate = true;
}

void EpruveteController::everyFrame() {
    if (!rotate) return;
    if (random < 0 || static_cast<std::size_t>(random) >= positions.size() ||
        !positions[static_cast<std::size_t>(random)]) {
        rotate = false;
        return;
    }
    const glm::quat target = positions[static_cast<std::size_t>(random)]->transform().rotation();
    // At 350 degrees a second, a frame of 0.02 s turns the holder by at most 7 degrees.
    const float step = kTurnSpeed * engine().time().deltaTime();
    const glm::quat turned = math::rotateTowards(transform().rotation(), target, step);
    transform().setRotation(turned);
    // The follower is turned from the holder's new rotation, so it runs up to one step ahead. With
    // a step of 7 and 20 degrees to go, the holder ends 13 degrees away and the follower 6; in the
    // last frame both reach the target.
    if (Object* follower = objToRotate.get())
        follower->transform().setRotation(math::rotateTowards(turned, target, step));
    if (math::angle(turned, target) >= kSameRotation) return;
    rotate = false;
    // Turns for earlier tubes end here; the rest belongs to the solved puzzle.
    if (!finish) return;
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    const BackgroundController* background = BackgroundController::instance.get().get();
    if (background == nullptr || background->miniGames.empty()) return;
    if (Object* first = background->miniGames.front().get()) {
        if (auto* closeUp = first->get<MiniGameContrloller>())
            closeUp->DeactivateListenerOnClose(kFirstCloseUpListener);
    }
}

void EpruveteController::ClearAll() {
    if (AssetBar* bar = ab.get()) {
        for (const int k : {tubes::kYellowSlot, tubes::kRedSlot, tubes::kBlueSlot, tubes::kSyringeSlot}) {
            if (static_cast<std::size_t>(k) >= bar->assets.size()) continue;
            // A slot whose item never arrived has no highlight yet.
            if (Object* slot = bar->assets[static_cast<std::size_t>(k)].get()) setHighlight(*slot, 0, false);
        }
    }
    AssetBar::selected = nullptr;
}

// Null covers an index out of range, an empty reference and a tube without a box collider, so
// callers must test the result.
BoxCollider* EpruveteController::colliderOf(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= epruvete.size()) return nullptr;
    Object* tube = epruvete[static_cast<std::size_t>(index)].get();
    return tube != nullptr ? tube->get<BoxCollider>() : nullptr;
}

// Red is also returned for a content that matches none of the names above. `ColorEpruveta` passes
// only results of `poured`, which are one of the six colours.
const Color& EpruveteController::tintOf(std::string_view content) const {
    if (content == tubes::kGreen) return green;
    if (content == tubes::kPurple) return purple;
    if (content == tubes::kOrange) return orange;
    if (content == tubes::kBlue) return blue;
    if (content == tubes::kYellow) return yellow;
    return red;
}

// A tube that lacks an entry in either list is not counted as wrong.
bool EpruveteController::wrongAt(std::size_t index) const {
    return index < currentColor.size() && index < finalColors.size() &&
           tubes::isWrong(currentColor[index], finalColors[index]);
}

void EpruveteController::setStep(int step, bool done) const {
    HintWithAssets* plan = hwa.get();
    // Without a plan the call does nothing, so callers need not test `hwa` first.
    if (plan == nullptr) return;
    if (done) {
        plan->SetStepDone(step);
    } else {
        plan->SetStepNotDone(step);
    }
}

// Close listeners belong to the close-up's `MiniGameContrloller`, tap listeners to its
// `ObjectClickEvents`. If the object or that component is missing, nothing is switched.
void EpruveteController::switchCentrifugeClose(int index, bool on) const {
    Object* closeUp = centrifuga.get();
    auto* controller = closeUp != nullptr ? closeUp->get<MiniGameContrloller>() : nullptr;
    if (controller == nullptr) return;
    if (on) {
        controller->ActivateListenerOnClose(index);
    } else {
        controller->DeactivateListenerOnClose(index);
    }
}

void EpruveteController::switchCentrifugeTap(int index, bool on) const {
    Object* closeUp = centrifuga.get();
    auto* events = closeUp != nullptr ? closeUp->get<ObjectClickEvents>() : nullptr;
    if (events == nullptr) return;
    if (on) {
        events->ActivateListenerOnClick(index);
    } else {
        events->DeactivateListenerOnClick(index);
    }
}

void EpruveteController::refreshFade() const {
    if (ZoomAnimation* fade = za.get()) fade->GetNewSpritesForFadeOut();
}

// ---- one tube's steps

void EpruvetaHelper::describe(Schema<EpruvetaHelper>& schema) {
    using Self = EpruvetaHelper;
    schema.field("hint1", &Self::hint1)
        .field("hint2", &Self::hint2)
        .field("step1", &Self::step1)
        .field("step2", &Self::step2);
    schema.operation("CheckHint", &Self::CheckHint).operation("Undo", &Self::Undo);
}

// Ticks the step that belongs to the item in hand; `hint1` wins if both names match. The plan
// comes from `HintWithAssets::instance`, whereas the controller uses its own `hwa`.
void EpruvetaHelper::CheckHint() {
    Object* item = held();
    HintWithAssets* plan = currentPlan();
    if (item == nullptr || plan == nullptr) return;
    int step = 0;
    if (item->name() == hint1) {
        step = step1;
    } else if (item->name() == hint2) {
        step = step2;
    } else {
        return;
    }
    // A step ticked earlier ends the call, so the item stays in hand even while a hint is playing.
    if (stepDone(*plan, step)) return;
    // The step may end the hint that it belongs to; the bottle still goes back, as the hint asked for this pour.
    const bool hinted = plan->playHint;
    plan->SetStepDone(step);
    if (!hinted) return;
    if (auto* barItem = item->get<AssetBarItem>()) barItem->Deactivate();
    AssetBar::selected = nullptr;
}

// Reopens both pour steps together, because the syringe empties the tube completely, whether one
// or two colours had gone in.
void EpruvetaHelper::Undo() {
    HintWithAssets* plan = currentPlan();
    if (plan == nullptr) return;
    if (step1 != 0) plan->SetStepNotDone(step1);
    if (step2 != 0) plan->SetStepNotDone(step2);
}

}  // namespace lk
