/*
 * Implements small scene operations that rooms bind by name: switching objects, sprites,
 * colliders, animators, tap listeners and lines, at once or after a wait. `describe` publishes
 * each bindable name; a bound call then runs the matching method, which acts directly or hands a
 * closure to `later` or a helper in `actions`. Two longer routines, `blink` and
 * `showChildSprites`, step through time on their own. State that outlives a call is small:
 * `delay`, `times`, the sorting target, and two flags shared by the whole game,
 * `TouchController::interactable` and `DrawShape::hint`. `checkRoom` verifies the child path that
 * the end of a blink walks.
 */
#include "kit/actions/object_functions.hpp"

#include <string_view>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/animation/content_checks.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/order/level_order.hpp"
#include "kit/actions/action_steps.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "puzzles/drawing/segments/draw_shape.hpp"

namespace lk {

LK_COMPONENT(ObjectFunctions);

namespace {

using actions::need;
using actions::setEnabledBelow;

constexpr float kInterfaceEventsDelay = 0.02F;  ///< Seconds before `TurnOnUIObjectClickEvent` acts.
constexpr float kLineDelay = 2.0F;              ///< Seconds before `LineRendererEnable` acts, whatever `delay` is.
// The running level carries the "(Clone)" suffix and its template does not, so `blink` compares
// with this name and `checkRoom` with the next one. Change both together.
constexpr std::string_view kBoardLevel = "71(Clone)";  ///< The level whose board a blink opens.
constexpr std::string_view kBoardRoom = "71";          ///< That level's template.

/// Holds the figure puzzle still for as long as the child-sprite hint lives. The flag is cleared however the routine
/// ends, so that a restart, a skip or a closing close-up in the middle never leaves the figure deaf to the finger.
class FigureHeldStill {
public:
    FigureHeldStill() { DrawShape::hint = true; }
    ~FigureHeldStill() { DrawShape::hint = false; }
    // A copy would clear the flag in its own destructor while the first holder is still alive, so
    // copying is ruled out.
    FigureHeldStill(const FigureHeldStill&) = delete;
    FigureHeldStill& operator=(const FigureHeldStill&) = delete;
};

// Both helpers dereference `o` without a test, so a binding has to name an object, and that object
// must carry the component, since `need` yields a reference and leaves no branch for a missing
// one.
void setSprite(const Ref<Object>& o, bool on) { need<Sprite>(*o).setEnabled(on); }
void setCollider(const Ref<Object>& o, bool on) { need<Collider>(*o).setEnabled(on); }

}  // namespace

// The strings are what rooms store, so renaming one breaks its bindings even if the method keeps
// its name. `TurnOnAndOffDelayVoid` and `ReturnTouch` are private yet listed, under the same names
// that `invoke` is given below. The sorting target and `times` are not listed as fields: they
// start as none and 0 and are set only by operations.
void ObjectFunctions::describe(Schema<ObjectFunctions>& schema) {
    using Self = ObjectFunctions;
    // The bool check serves four operations and the state check two, so each is built once here;
    // the trigger check has a single use and is built in place.
    const auto checkedBool = namesInAnimator(AnimatorName::Bool);
    const auto checkedState = namesInAnimator(AnimatorName::State);
    schema.field("delay", &Self::delay)
        .field("settingPosition", &Self::settingPosition)
        .field("settingScale", &Self::settingScale);
    schema.operation("ActivateObject", &Self::ActivateObject)
        .operation("DeactivateObject", &Self::DeactivateObject)
        .operation("ActivateObjectDelay", &Self::ActivateObjectDelay)
        .operation("DeactivateObjectDelay", &Self::DeactivateObjectDelay)
        .operation("ActivateGameObjectChild", &Self::ActivateGameObjectChild)
        .operation("ActivateObjectIfDisabled", &Self::ActivateObjectIfDisabled)
        .operation("DectivateSelfAfter", &Self::DectivateSelfAfter)
        .operation("ActivateSelfAfter", &Self::ActivateSelfAfter)
        .operation("DestorySelfAfter", &Self::DestorySelfAfter)
        .operation("DestroySelfCollider", &Self::DestroySelfCollider)
        .operation("SetParentThisObj", &Self::SetParentThisObj)
        .operation("SetPosition", &Self::SetPosition)
        .operation("SetScale", &Self::SetScale)
        .operation("SetScaleDelay", &Self::SetScaleDelay)
        .operation("RotateObjectDegree2D", &Self::RotateObjectDegree2D)
        .operation("ActivateSpriteComponent", &Self::ActivateSpriteComponent)
        .operation("DeactivateSpriteComponent", &Self::DeactivateSpriteComponent)
        .operation("ActivateAllSpriteComponent", &Self::ActivateAllSpriteComponent)
        .operation("DeactivateAllSpriteComponent", &Self::DeactivateAllSpriteComponent)
        .operation("ActivateSpriteComponentDelay", &Self::ActivateSpriteComponentDelay)
        .operation("DeactivateSpriteComponentDelay", &Self::DeactivateSpriteComponentDelay)
        .operation("ActivateAllSpriteComponentDelay", &Self::ActivateAllSpriteComponentDelay)
        .operation("DeactivateAllSpriteComponentDelay", &Self::DeactivateAllSpriteComponentDelay)
        .operation("SpriteOrderGameObject", &Self::SpriteOrderGameObject)
        .operation("SpriteOrderPlus", &Self::SpriteOrderPlus)
        .operation("SpriteOrderMinus", &Self::SpriteOrderMinus)
        .operation("TurnOnAndOff", &Self::TurnOnAndOff)
        .operation("TurnOnAndOffDelay", &Self::TurnOnAndOffDelay)
        .operation("TurnOnAndOffDelayVoid", &Self::TurnOnAndOffDelayVoid)
        .operation("ActivateChildrenSprite", &Self::ActivateChildrenSprite)
        .operation("ActivateColliderComponent", &Self::ActivateColliderComponent)
        .operation("DeactivateColliderComponent", &Self::DeactivateColliderComponent)
        .operation("ActivateAllColliderComponent", &Self::ActivateAllColliderComponent)
        .operation("DeactivateAllColliderComponent", &Self::DeactivateAllColliderComponent)
        .operation("DeactivateAllCollider2DComponent", &Self::DeactivateAllCollider2DComponent)
        .operation("ActivateColliderComponentDelay", &Self::ActivateColliderComponentDelay)
        .operation("DeactivateColliderComponentDelay", &Self::DeactivateColliderComponentDelay)
        .operation("ActivateAllColliderComponentDelay", &Self::ActivateAllColliderComponentDelay)
        .operation("DeactivateAllColliderComponentDelay", &Self::DeactivateAllColliderComponentDelay)
        .operation("SetChildrenIsKinematic", &Self::SetChildrenIsKinematic)
        .operation("AnimatorEnable", &Self::AnimatorEnable)
        .operation("AnimatorDisable", &Self::AnimatorDisable)
        .operation("AnimatorDisabledAfter", &Self::AnimatorDisabledAfter);
    // Each `checked` belongs to the operation just before it in the chain, so the pairs must stay
    // together when entries are moved. These are the operations whose text argument is a name
    // inside an animator.
    schema.operation("AnimationSetBoolTrue", &Self::AnimationSetBoolTrue)
        .checked(checkedBool)
        .operation("AnimationSetBoolFalse", &Self::AnimationSetBoolFalse)
        .checked(checkedBool)
        .operation("AnimationDelayBoolTrue", &Self::AnimationDelayBoolTrue)
        .checked(checkedBool)
        .operation("AnimationDelayBoolFalse", &Self::AnimationDelayBoolFalse)
        .checked(checkedBool)
        .operation("AnimationDelayPlay", &Self::AnimationDelayPlay)
        .checked(checkedState)
        .operation("AnimationDelayTrigger", &Self::AnimationDelayTrigger)
        .checked(namesInAnimator(AnimatorName::Trigger))
        .operation("PlayAnimFromStart", &Self::PlayAnimFromStart)
        .checked(checkedState);
    schema.operation("EnableAllChildObjectEvents", &Self::EnableAllChildObjectEvents)
        .operation("EnableAllChildObjectEvents2D", &Self::EnableAllChildObjectEvents2D)
        .operation("TurnOnUIObjectClickEvent", &Self::TurnOnUIObjectClickEvent)
        .operation("SetInteractableFalse", &Self::SetInteractableFalse)
        .operation("SetInteractableTrue", &Self::SetInteractableTrue)
        .operation("DisableTouchFor", &Self::DisableTouchFor)
        .operation("ReturnTouch", &Self::ReturnTouch)
        .operation("StartStopMoveAssetDrag", &Self::StartStopMoveAssetDrag)
        .operation("LineRendererEnable", &Self::LineRendererEnable)
        .operation("SetDelay", &Self::SetDelay)
        .operation("UnlockAllLevels", &Self::UnlockAllLevels);
}

// The wait is fixed when the routine is made: with `delay` at 1.5, a `SetDelay(3)` one second
// later still lets `act` run at 1.5 s. What `act` reads through `this`, in contrast, is read when
// it runs.
void ObjectFunctions::later(std::function<void()> act) { start(actions::afterDelay(delay, std::move(act))); }

// ---- objects

void ObjectFunctions::ActivateObject(Ref<Object> o) { o->setActive(true); }

void ObjectFunctions::DeactivateObject(Ref<Object> o) { o->setActive(false); }

void ObjectFunctions::ActivateObjectDelay(Ref<Object> o) { actions::setActiveAfter(*this, o, true, delay); }

void ObjectFunctions::DeactivateObjectDelay(Ref<Object> o) { actions::setActiveAfter(*this, o, false, delay); }

// `i` counts from 0 and must name an existing child. A negative value turns into a huge index in
// the cast.
void ObjectFunctions::ActivateGameObjectChild(int i) { object().child(static_cast<std::size_t>(i)).setActive(true); }

// Unlike `ActivateObject`, this accepts an empty reference and does nothing. It tests the object's
// own switch, so an object that is on beneath an inactive parent counts as active and is left
// alone. Without a `BackgroundController` nothing is activated either, because the state of the
// close-up is then unknown.
void ObjectFunctions::ActivateObjectIfDisabled(Ref<Object> o) {
    if (!o || o->activeSelf()) return;
    const BackgroundController* background = BackgroundController::instance.get().get();
    if (background != nullptr && !background->opened) o->setActive(true);
}

// The wait is the argument `s`; `delay` plays no part.
void ObjectFunctions::DectivateSelfAfter(float s) { actions::setActiveAfter(*this, object(), false, s); }

// Rooms bind it where the object is meant to go away, so it keeps deactivating.
void ObjectFunctions::ActivateSelfAfter(float s) { DectivateSelfAfter(s); }

// The wait goes to the engine along with the object, so this component starts no routine for it,
// unlike the other timed operations.
void ObjectFunctions::DestorySelfAfter(float s) { engine().destroy(&object(), s); }

// Passes the component to `destroy`, not the object, so the object and its other components stay.
void ObjectFunctions::DestroySelfCollider() { engine().destroy(&need<Collider>(object())); }

// The `true` asks for the world pose to be kept; without it the object could jump when its parent
// changes. `o` must be set, as the reference is dereferenced to get the pointer.
void ObjectFunctions::SetParentThisObj(Ref<Object> o) { object().setParent(&*o, true); }

// ---- transforms

void ObjectFunctions::SetPosition(Ref<Object> o) { o->transform().setLocalPosition(settingPosition); }

void ObjectFunctions::SetScale(Ref<Object> o) { o->transform().setLocalScale(settingScale); }

// `settingScale` is read through `this` when the wait ends, so a value set during the wait is the
// one applied.
void ObjectFunctions::SetScaleDelay(Ref<Object> o) {
    later([this, o] { o->transform().setLocalScale(settingScale); });
}

// The turn is added to the present rotation: two calls with 90 leave the object at 180 degrees
// from where it began.
void ObjectFunctions::RotateObjectDegree2D(float degrees) { transform().rotate(glm::vec3(0.0F, 0.0F, degrees)); }

// ---- sprites

void ObjectFunctions::ActivateSpriteComponent(Ref<Object> o) { setSprite(o, true); }

void ObjectFunctions::DeactivateSpriteComponent(Ref<Object> o) { setSprite(o, false); }

void ObjectFunctions::ActivateAllSpriteComponent(Ref<Object> o) { setEnabledBelow<Sprite>(*o, true); }

void ObjectFunctions::DeactivateAllSpriteComponent(Ref<Object> o) { setEnabledBelow<Sprite>(*o, false); }

// `o` is captured by copy because the parameter is gone by the time the closure runs. The sprite
// is looked up only then, so it need not exist yet when the operation is called.
void ObjectFunctions::ActivateSpriteComponentDelay(Ref<Object> o) {
    later([o] { setSprite(o, true); });
}

void ObjectFunctions::DeactivateSpriteComponentDelay(Ref<Object> o) {
    later([o] { setSprite(o, false); });
}

// The subtree is walked after the wait, so children that were added or activated in the meantime
// are switched too.
void ObjectFunctions::ActivateAllSpriteComponentDelay(Ref<Object> o) {
    later([o] { setEnabledBelow<Sprite>(*o, true); });
}

void ObjectFunctions::DeactivateAllSpriteComponentDelay(Ref<Object> o) {
    later([o] { setEnabledBelow<Sprite>(*o, false); });
}

// The target stays in force for later shifts until it is replaced. Passing an empty reference
// makes this object the target again.
void ObjectFunctions::SpriteOrderGameObject(Ref<Object> o) { gameObjectForSpriteOrder = o; }

// The shift is relative, so sprites keep their order among themselves: with `n` at 10, orders 3
// and 5 become 13 and 15. Repeated calls add up.
void ObjectFunctions::SpriteOrderPlus(int n) {
    Object& target = gameObjectForSpriteOrder ? *gameObjectForSpriteOrder : object();
    for (Sprite* sprite : target.getAllInChildren<Sprite>(false)) sprite->sortingOrder += n;
}

// Undoes a `SpriteOrderPlus` of the same `n` only if the target and its active sprites are still
// the same.
void ObjectFunctions::SpriteOrderMinus(int n) { SpriteOrderPlus(-n); }

void ObjectFunctions::TurnOnAndOff(int t) {
    times = t;
    start(blink());
}

// `invoke` carries a name and a wait but no argument, so the count is stored at once and picked up
// by the routine later. The wait comes on top of the blink's own first one: with `delay` at 0.5,
// the sprites first show after 1.0 s.
void ObjectFunctions::TurnOnAndOffDelay(int t) {
    times = t;
    invoke("TurnOnAndOffDelayVoid", delay);
}

void ObjectFunctions::TurnOnAndOffDelayVoid() { start(blink()); }

// Each round waits before showing and again before hiding. With `times` at 2 and `delay` at 0.5,
// the sprites go on at 0.5 s, off at 1.0, on at 1.5 and off at 2.0. A count of 0 or less skips the
// rounds and goes straight to the part for the board.
Routine ObjectFunctions::blink() {
    // `times` and `delay` are read anew at every step, so a later request or `SetDelay` steers a running blink.
    for (int i = 0; i < times; ++i) {
        co_await seconds(delay);
        setEnabledBelow<Sprite>(object(), true);
        co_await seconds(delay);
        setEnabledBelow<Sprite>(object(), false);
    }
    // Level 71's board takes taps once its blinking clue has played.
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan == nullptr || plan->object().name() != kBoardLevel) co_return;
    plan->SetStepDone(1);
    // This path of children 1, 1 and 0 is the one `checkRoom` walks as background, holder and
    // pieces. A change to one needs the same change in the other.
    const Object& pieces = plan->object().child(1).child(1).child(0);
    for (std::size_t i = 0; i < pieces.childCount(); ++i) {
        // Pieces without a box collider are passed over.
        if (BoxCollider* collider = pieces.child(i).get<BoxCollider>()) collider->setEnabled(true);
    }
}

// Walks the path of `blink` on the room's template, so a moved or missing child shows up in the
// check and not at the end of a blink. Each step is taken only if the one before found its object.
void ObjectFunctions::checkRoom(RoomCheck& check) const {
    const Object& room = check.room();
    if (room.name() != kBoardRoom) return;
    const Object* background = check.child(*this, room, 1, "the background, which holds the board");
    const Object* holder = background != nullptr ? check.child(*this, *background, 1, "the board's holder") : nullptr;
    const Object* pieces = holder != nullptr ? check.child(*this, *holder, 0, "the board's pieces") : nullptr;
    // The broken link has already gone through `check.child` with its description, so no second
    // message is added here.
    if (pieces == nullptr) return;
    for (std::size_t i = 0; i < pieces->childCount(); ++i) {
        // One piece with a collider is enough to pass. A holder without children falls through to
        // the failure below.
        if (pieces->child(i).get<BoxCollider>() != nullptr) return;
    }
    check.fail(*this, pieces->path() + " holds no piece with a box collider for the blink's end to switch on");
}

void ObjectFunctions::ActivateChildrenSprite(int count) { start(showChildSprites(count)); }

// With `count` at 3 and `delay` at 0.5, child 0 shows at once, child 1 at 0.5 s and child 2 at
// 1.0, and all three are hidden together at 1.5. `count` must not exceed the number of children,
// and each of them needs a `Sprite`.
Routine ObjectFunctions::showChildSprites(int count) {
    // Must stay a named local: it then lives in the routine's frame across the waits, whereas an
    // unnamed temporary would clear the flag at the end of this statement.
    const FigureHeldStill still;
    for (int i = 0; i < count; ++i) {
        need<Sprite>(object().child(static_cast<std::size_t>(i))).setEnabled(true);
        co_await seconds(delay);
    }
    for (int i = 0; i < count; ++i) need<Sprite>(object().child(static_cast<std::size_t>(i))).setEnabled(false);
}

// ---- colliders and bodies

void ObjectFunctions::ActivateColliderComponent(Ref<Object> o) { setCollider(o, true); }

void ObjectFunctions::DeactivateColliderComponent(Ref<Object> o) { setCollider(o, false); }

void ObjectFunctions::ActivateAllColliderComponent(Ref<Object> o) { setEnabledBelow<Collider>(*o, true); }

void ObjectFunctions::DeactivateAllColliderComponent(Ref<Object> o) { setEnabledBelow<Collider>(*o, false); }

// `Collider2D` is looked up separately from `Collider`, so the operations above do not stand in
// for this one.
void ObjectFunctions::DeactivateAllCollider2DComponent(Ref<Object> o) { setEnabledBelow<Collider2D>(*o, false); }

void ObjectFunctions::ActivateColliderComponentDelay(Ref<Object> o) {
    later([o] { setCollider(o, true); });
}

void ObjectFunctions::DeactivateColliderComponentDelay(Ref<Object> o) {
    later([o] { setCollider(o, false); });
}

void ObjectFunctions::ActivateAllColliderComponentDelay(Ref<Object> o) {
    later([o] { setEnabledBelow<Collider>(*o, true); });
}

void ObjectFunctions::DeactivateAllColliderComponentDelay(Ref<Object> o) {
    later([o] { setEnabledBelow<Collider>(*o, false); });
}

// Applies to the bodies found at the moment of the call; one that is added or activated later
// keeps its own setting.
void ObjectFunctions::SetChildrenIsKinematic(bool b) {
    for (RigidBody* body : object().getAllInChildren<RigidBody>(false)) body->isKinematic = b;
}

// ---- animators

void ObjectFunctions::AnimatorEnable() { need<Animator>(object()).setEnabled(true); }

void ObjectFunctions::AnimatorDisable() { need<Animator>(object()).setEnabled(false); }

// Acts on the animator of `o`, while the other operations of this section use the animator on this
// object.
void ObjectFunctions::AnimatorDisabledAfter(Ref<Object> o) { actions::disableAnimatorAfter(*this, o, delay); }

void ObjectFunctions::AnimationSetBoolTrue(std::string name) { need<Animator>(object()).setBool(name, true); }

void ObjectFunctions::AnimationSetBoolFalse(std::string name) { need<Animator>(object()).setBool(name, false); }

// `name` is copied into the closure since the parameter does not outlive the call. The animator is
// looked up after the wait.
void ObjectFunctions::AnimationDelayBoolTrue(std::string name) {
    later([this, name] { AnimationSetBoolTrue(name); });
}

void ObjectFunctions::AnimationDelayBoolFalse(std::string name) {
    later([this, name] { AnimationSetBoolFalse(name); });
}

void ObjectFunctions::AnimationDelayPlay(std::string name) {
    later([this, name] { need<Animator>(object()).play(name); });
}

void ObjectFunctions::AnimationDelayTrigger(std::string name) {
    later([this, name] { need<Animator>(object()).setTrigger(name); });
}

// The explicit 0 is the start point; `AnimationDelayPlay` passes none and leaves it to the
// animator's default.
void ObjectFunctions::PlayAnimFromStart(std::string name) { need<Animator>(object()).play(name, 0.0F); }

// ---- input and the item in hand

void ObjectFunctions::EnableAllChildObjectEvents(bool b) {
    // Goes through the listeners' own `EnableAll` and `DisableAll`, not through `setEnabled`, so
    // what "all" covers is decided there.
    for (ObjectClickEvents* events : object().getAllInChildren<ObjectClickEvents>(false))
        b ? events->EnableAll() : events->DisableAll();
}

void ObjectFunctions::EnableAllChildObjectEvents2D(bool b) {
    for (ObjectClickEvents2D* events : object().getAllInChildren<ObjectClickEvents2D>(false))
        b ? events->EnableAll() : events->DisableAll();
}

void ObjectFunctions::TurnOnUIObjectClickEvent(Ref<Object> o) {
    // `o` itself must be set, but an object without `UIObjectClickEvents` is tolerated. The
    // component is looked up after the wait.
    start(actions::afterDelay(kInterfaceEventsDelay, [o] {
        if (UIObjectClickEvents* events = o->get<UIObjectClickEvents>()) events->setEnabled(true);
    }));
}

// The flag is static, so it applies to the whole game and whichever component writes it last
// decides.
void ObjectFunctions::SetInteractableFalse() { TouchController::interactable = false; }

void ObjectFunctions::SetInteractableTrue() { TouchController::interactable = true; }

// Calls do not extend each other: after a 3 s request at time 0 and a 5 s request at time 1, touch
// is back at 3 s, not at 6.
void ObjectFunctions::DisableTouchFor(float s) {
    SetInteractableFalse();
    invoke("ReturnTouch", s);
}

// Gives `invoke` a name to call, and can be bound directly to end the pause early.
void ObjectFunctions::ReturnTouch() { SetInteractableTrue(); }

// The item's own `showedOnScene` picks the direction, so no state is kept here that could disagree
// with it. With nothing selected the call has no effect.
void ObjectFunctions::StartStopMoveAssetDrag() {
    Object* selected = AssetBar::selected.get().get();
    if (selected == nullptr) return;
    AssetBarItem& item = need<AssetBarItem>(*selected);
    if (item.showedOnScene) {
        item.Relesed();
    } else {
        item.SetActiveOnScene();
    }
}

// ---- line, configuration, level order

void ObjectFunctions::LineRendererEnable(bool b) {
    // Rooms time their lines to the fixed wait, so `delay` is not used here.
    start(actions::afterDelay(kLineDelay, [this, b] { need<Polyline>(object()).setEnabled(b); }));
}

// Waits begun through `later` keep their old length, but a running blink or child-sprite hint uses
// the new value from its next step on.
void ObjectFunctions::SetDelay(float s) { delay = s; }

// Does nothing when there is no level order.
void ObjectFunctions::UnlockAllLevels() {
    if (RasporedNivoa* order = RasporedNivoa::instance.get().get()) order->UnlockAll();
}

}  // namespace lk
