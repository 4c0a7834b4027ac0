/*
 * Keeps the colour rules of the glasses as plain functions over colour words and applies their
 * results to the scene. `Equip` and `EquipLeft` run through `put`, `Unequip` and `UnequipLeft`
 * through `takeOut`; both ask the rules for a `FrameChange` and then update the frame's colour,
 * lens piece, number variant and bar item from it. `CheckClick` only raises a lens's relay event,
 * and `Clear` resets pieces and colours directly, without the rules. Dragging is separate: `Press`
 * must store the finger's point before `Drag` can measure a step.
 */
#include "puzzles/colour/glasses/glasses.hpp"

#include <array>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(NaocareMove);

namespace glasses {

namespace {

constexpr std::string_view kRed = "red";
constexpr std::string_view kBlue = "blue";
constexpr std::string_view kYellow = "yellow";

// Derives the two numbers from the two words: the variant follows the colour held afterwards, the
// bar item follows the lens that moves. `changeTo("purple", "blue")` gives variant 0 and bar item
// 2.
FrameChange changeTo(std::string_view holds, std::string_view piece) {
    FrameChange c;
    c.holds = std::string(holds);
    c.piece = std::string(piece);
    c.variant = variantOf(holds);
    c.barItem = barItemOf(piece);
    return c;
}

/// A row of the lens tables: what a frame holding `frame` becomes with the lens `named`, and with any other.
struct Row {
    std::string_view frame;
    std::string_view named;
    std::string_view holds;
    std::string_view piece;
    std::string_view otherwiseHolds;
    std::string_view otherwisePiece;
};

// Into a frame of one lens: the pair named makes its mix, any other lens the remaining one.
constexpr std::array<Row, 3> kIn{{{"red", "blue", "purple", "blue", "orange", "yellow"},
                                  {"blue", "red", "purple", "red", "green", "yellow"},
                                  {"yellow", "red", "orange", "red", "green", "blue"}}};
// Out of a mix: the lens named leaves the other, any other name takes out the row's second piece.
constexpr std::array<Row, 3> kOut{{{"purple", "blue", "red", "blue", "blue", "red"},
                                   {"orange", "red", "yellow", "red", "red", "yellow"},
                                   {"green", "blue", "yellow", "blue", "blue", "yellow"}}};

// The first row for the frame decides, and `nullopt` means that the table has no such frame. With
// `kIn`, frame "red" and lens "blue" give "purple" with the blue piece, while "yellow" falls to
// the other half of the row and gives "orange" with the yellow piece. The lens is compared with
// `named` only, so callers must refuse unknown words themselves where that matters.
std::optional<FrameChange> byRow(const std::array<Row, 3>& rows, std::string_view frame, std::string_view lens) {
    for (const Row& row : rows) {
        if (row.frame != frame) continue;
        if (lens == row.named) return changeTo(row.holds, row.piece);
        return changeTo(row.otherwiseHolds, row.otherwisePiece);
    }
    return std::nullopt;
}

}  // namespace

// The position in `kOrder` is the variant number, and `showVariant` uses it as an index, so this
// order has to agree with that of `numbers` and `numbersLeft`. "green" gives 3.
int variantOf(std::string_view colour) {
    constexpr std::array<std::string_view, 6> kOrder{"purple", "orange", "blue", "green", "red", "yellow"};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (kOrder[i] == colour) return static_cast<int>(i);
    }
    return -1;
}

// The number indexes both the bar's `assets` and the click destination's `items`, so the two lists
// must share this order. It also serves as the test for a single lens colour: a mix such as
// "purple" gives -1.
int barItemOf(std::string_view lens) {
    if (lens == kYellow) return 0;
    if (lens == kRed) return 1;
    if (lens == kBlue) return 2;
    return -1;
}

std::optional<FrameChange> equip(std::string_view frame, std::string_view lens) {
    // Unknown words stop here, since `byRow` would take them for the row's other lens.
    if (barItemOf(lens) < 0) return std::nullopt;
    // The first lens gives the frame its own colour: "red" into an empty frame holds "red",
    // variant 4, bar item 1. A frame that already holds a mix has no row in `kIn`, so the last
    // line returns `nullopt` for it.
    if (frame.empty()) return changeTo(lens, lens);
    return byRow(kIn, frame, lens);
}

std::optional<FrameChange> unequip(std::string_view frame, std::string_view lens) {
    if (frame.empty()) return std::nullopt;
    // A frame with one lens gives up that lens whatever `lens` says: frame "red" asked for "blue"
    // still returns the red piece and bar item 1. Only a mix needs the table: "green" without
    // "blue" leaves "yellow".
    if (barItemOf(frame) >= 0) {
        FrameChange c = changeTo("", frame);
        c.variant = -1;
        return c;
    }
    return byRow(kOut, frame, lens);
}

}  // namespace glasses

namespace {

constexpr float kDraggedZ = 8.0F;  ///< World z of the dragged glasses, where the open close-up lies.
constexpr float kLeftmost = 0.5F;  ///< The glasses' reach, in world units.
constexpr float kRightmost = 5.0F;
constexpr float kLowest = -1.5F;
constexpr float kHighest = 3.0F;
constexpr int kRedStep = 9;
constexpr int kBlueStep = 10;
constexpr int kSolvedStep = 11;
constexpr int kSolvedCloseListener = 9;
constexpr int kFaderUp = 3;  ///< The close-up's fader sits this many parents above the glasses.
constexpr int kRedStepForClear = 9;

// Null when no plan exists. The helpers below then report no hint playing and no step done, and
// marking a step does nothing.
HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}
bool stepDone(int step) {
    const HintWithAssets* p = plan();
    // A negative step turns into a huge index in the cast, so this one comparison refuses both
    // ends of the range.
    return p != nullptr && static_cast<std::size_t>(step) < p->stepsDone.size() &&
           p->stepsDone[static_cast<std::size_t>(step)];
}
void markStep(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}

// Null covers a missing bar, an index out of range (including the -1 of `barItemOf`) and an empty
// slot, so `useUp` and `giveBack` need no range check of their own.
Object* barSlot(int index) {
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || index < 0 || static_cast<std::size_t>(index) >= bar->assets.size()) return nullptr;
    return bar->assets[static_cast<std::size_t>(index)].get();
}

void useUp(int index) {
    AssetBar* bar = AssetBar::instance.get().get();
    Object* slot = barSlot(index);
    if (bar != nullptr && slot != nullptr) bar->RemoveFromAssets(Ref<Object>(*slot));
}

// Shows the slot's first child again; a slot without children is left as it is.
void giveBack(int index) {
    Object* slot = barSlot(index);
    if (slot != nullptr && slot->childCount() > 0) slot->child(0).setActive(true);
}

void hide(const Ref<Object>& o) {
    if (Object* p = o.get()) p->setActive(false);
}

}  // namespace

void NaocareMove::describe(Schema<NaocareMove>& schema) {
    using Self = NaocareMove;
    schema.field("naocare", &Self::naocare)
        .field("redDeo", &Self::redDeo)
        .field("blueDeo", &Self::blueDeo)
        .field("yellowDeo", &Self::yellowDeo)
        .field("redDeoDrugi", &Self::redDeoDrugi)
        .field("blueDeoDrugi", &Self::blueDeoDrugi)
        .field("yellowDeoDrugi", &Self::yellowDeoDrugi)
        .field("numbers", &Self::numbers)
        .field("numbersLeft", &Self::numbersLeft)
        .field("pointer", &Self::pointer)
        .field("hintPos", &Self::hintPos)
        .field("current", &Self::current)
        .field("currentLeft", &Self::currentLeft)
        .field("oldPosition", &Self::oldPosition)
        .field("once", &Self::once);
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("CheckClick", &Self::CheckClick)
        .operation("Equip", &Self::Equip)
        .operation("EquipLeft", &Self::EquipLeft)
        .operation("Unequip", &Self::Unequip)
        .operation("UnequipLeft", &Self::UnequipLeft)
        .operation("NaocareHint", &Self::NaocareHint)
        .operation("Clear", &Self::Clear);
}

// Sets the point from which the first `Drag` step is measured; a stale one would make the glasses
// jump. Without a pointer point the object's own position stands in.
void NaocareMove::Press(Ref<Object> obj) {
    oldPosition = kit::pointerPoint(*obj).value_or(obj->transform().position());
}

void NaocareMove::Drag(Ref<Object> obj) {
    if (hintPlays()) return;
    Object& moved = *obj;
    const auto point = kit::pointerPoint(moved);
    // `oldPosition` stays untouched here, so the next step that has a point covers the whole gap.
    if (!point) return;
    glm::vec3 at = moved.transform().position();
    // Moves by the finger's step, not to the finger, so the glasses keep their offset from it:
    // with the finger going from x 2.0 to 2.5, glasses at 3.0 go to 3.5.
    at.x += point->x - oldPosition.x;
    at.y += point->y - oldPosition.y;
    at.z = kDraggedZ;
    moved.transform().setPosition(at);
    oldPosition = *point;
    // The limits are applied to this component's own object, whereas the step above moved `obj`.
    // When both are the same, glasses at x 4.8 pushed by 0.5 stop at 5.0, and a finger moving back
    // by 0.2 brings them to 4.8 at once, because `oldPosition` follows the finger past the limit.
    glm::vec3 held = transform().position();
    if (held.x > kRightmost) held.x = kRightmost;
    if (held.x < kLeftmost) held.x = kLeftmost;
    if (held.y > kHighest) held.y = kHighest;
    if (held.y < kLowest) held.y = kLowest;
    transform().setPosition(held);
}

void NaocareMove::CheckClick() {
    const Object* item = AssetBar::selected.get().get();
    if (item == nullptr) return;
    // The three item names are compared exactly; another name becomes an empty word, gives -1 and
    // ends the tap.
    const int k = glasses::barItemOf(item->name() == "16.7-staklic-zuti"     ? "yellow"
                                     : item->name() == "16.7-staklic-crveni" ? "red"
                                     : item->name() == "16.7-staklic-plavi"  ? "blue"
                                                                             : "");
    if (k < 0) return;
    const auto* destination = object().get<AssetBarClickDestination>();
    if (destination == nullptr || static_cast<std::size_t>(k) >= destination->items.size()) return;
    Object* lens = destination->items[static_cast<std::size_t>(k)].get();
    if (lens == nullptr) return;
    // Raises the event on the lens's relay instead of calling `Equip`, so the listeners of that
    // event decide which frame takes the lens.
    if (auto* relay = lens->get<OnTriggerEnterEvent>()) relay->onOtherEnter.fire();
}

void NaocareMove::Equip(std::string s) {
    if (!put(right(), s, false)) return;
}

void NaocareMove::EquipLeft(std::string s) { put(left(), s, true); }

// `Frame` is passed by value but holds references, so writing `frame.colour` changes `current` or
// `currentLeft` itself. Refusals come before the first change to a frame: a full frame returns
// silently, while an unknown lens still hides the pointer and plays the sound.
bool NaocareMove::put(Frame frame, const std::string& lens, bool isLeft) {
    const bool lensKnown = glasses::barItemOf(lens) >= 0;
    // A colour that is neither empty nor a single lens counts as a mix.
    const bool holdsMix = !frame.colour.empty() && glasses::barItemOf(frame.colour) < 0;
    if (holdsMix) return false;
    if (!lensKnown) {
        hide(pointer);
        kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
        return false;
    }
    const auto change = glasses::equip(frame.colour, lens);
    if (!change) return false;
    // Only the left frame counts for the plan. These checks must run before `frame.colour` is
    // overwritten below, since they ask whether the frame was empty.
    if (isLeft) {
        if (frame.colour.empty() && lens == "red" && hintPlays()) markStep(kRedStep);
        if (frame.colour.empty() && lens == "blue" && hintPlays()) markStep(kBlueStep);
        // Reached with red then blue or blue then red. Lens steps not yet marked, as when the
        // lenses went in without a hint, are caught up here; the solved step is marked only while
        // no hint plays, but the close listener is switched off in both cases.
        if (change->holds == "purple") {
            currentLeft = "purple";
            if (!stepDone(kRedStep)) markStep(kRedStep);
            if (!stepDone(kBlueStep)) markStep(kBlueStep);
            if (!stepDone(kSolvedStep) && !hintPlays()) markStep(kSolvedStep);
            if (Object* closeUp = naocare.get()) {
                if (auto* controller = closeUp->get<MiniGameContrloller>())
                    controller->DeactivateListenerOnClose(kSolvedCloseListener);
            }
        }
    }
    frame.colour = change->holds;
    if (Object* shown = piece(frame, change->piece)) shown->setActive(true);
    Object* up = &object();
    // Stops at null when there are fewer parents, and the fade call is then skipped.
    for (int i = 0; i < kFaderUp && up != nullptr; ++i) up = up->parent();
    if (up != nullptr) {
        if (auto* fade = up->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
    showVariant(frame.variants, change->variant);
    useUp(change->barItem);
    lensDone();
    return true;
}

void NaocareMove::Unequip(std::string s) { takeOut(right(), s); }
void NaocareMove::UnequipLeft(std::string s) { takeOut(left(), s); }

// The sound plays even when nothing comes out. Taking "red" from a purple frame leaves "blue",
// hides the red piece, shows variant 2 and gives bar item 1 back.
void NaocareMove::takeOut(Frame frame, const std::string& lens) {
    if (const auto change = glasses::unequip(frame.colour, lens)) {
        frame.colour = change->holds;
        if (Object* out = piece(frame, change->piece)) out->setActive(false);
        showVariant(frame.variants, change->variant);
        giveBack(change->barItem);
    }
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
}

void NaocareMove::NaocareHint() {
    // Copies local coordinates, so the two objects should share a parent space for the glasses to
    // land on the place.
    if (Object* place = hintPos.get()) transform().setLocalPosition(place->transform().localPosition());
}

// Empties the right frame and removes the yellow lens from both, then decides what the left frame
// may keep. With the plan at step 9, a left frame of one red or one blue lens is already half of
// purple, so that lens stays and its step is marked.
void NaocareMove::Clear() {
    hide(yellowDeoDrugi);
    hide(yellowDeo);
    hide(blueDeo);
    hide(redDeo);
    giveBack(glasses::barItemOf("yellow"));
    current.clear();
    const int step = HintWithAssets::currentStep.get();
    if (step == kRedStepForClear && currentLeft == "red") {
        markStep(kRedStep);
        giveBack(glasses::barItemOf("blue"));
        hide(blueDeoDrugi);
        return;
    }
    // `once` lets this branch run a single time until the component starts again.
    if (step == kRedStepForClear && currentLeft == "blue" && !once) {
        markStep(kBlueStep);
        giveBack(glasses::barItemOf("red"));
        hide(redDeoDrugi);
        once = true;
        return;
    }
    giveBack(glasses::barItemOf("red"));
    hide(redDeoDrugi);
    // After the blue lens was kept once, it and `currentLeft` are left alone here; otherwise the
    // left frame is emptied too.
    if (!once) {
        currentLeft.clear();
        giveBack(glasses::barItemOf("blue"));
        hide(blueDeoDrugi);
    }
}

Object* NaocareMove::piece(Frame& frame, std::string_view lens) {
    if (lens == "red") return frame.red.get();
    if (lens == "blue") return frame.blue.get();
    if (lens == "yellow") return frame.yellow.get();
    return nullptr;
}

// At most one variant stays visible; -1 matches no index and so hides the whole list.
void NaocareMove::showVariant(const std::vector<Ref<Object>>& variants, int variant) {
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (Object* v = variants[i].get()) v->setActive(static_cast<int>(i) == variant);
    }
}

void NaocareMove::lensDone() const {
    hide(pointer);
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
}

}  // namespace lk
