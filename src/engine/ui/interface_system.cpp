// The interface's part of the tick: layout of every canvas, and the pointer's interface events.

#include <algorithm>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {
namespace {

/// Canvases without a canvas above them, in hierarchy order.
std::vector<Canvas*> rootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::live()) {
        const Object* parent = c->object().parent();
        // A canvas below another is left out because the walk from its root reaches it; listing it
        // too would visit its objects twice.
        if (c->enabled() && (parent == nullptr || Canvas::of(*parent) == nullptr)) roots.push_back(c);
    }
    return roots;
}

/// The nearest object from `from` upwards with an enabled component that takes `kind`; every such component on it
/// is told.
Object* handlerFor(Object* from, unsigned kind) {
    // A null `from` gives null, so a press over empty space ends up with no handlers.
    for (Object* o = from; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<InterfaceHandler*>(c.get());
            if (h != nullptr && (h->interfaceEvents() & kind) != 0 && c->activeAndEnabled()) return o;
        }
    }
    return nullptr;
}

// Runs one callback through the engine's guard, naming the component and the event. The cast
// result is used unchecked, so a target that is not null must be an InterfaceHandler; tellAll
// filters for that.
template <typename F>
void tell(Component* target, const char* what, F&& call) {
    if (target == nullptr) return;
    auto* handler = dynamic_cast<InterfaceHandler*>(target);
    Engine::guarded(target, what, [&] { call(*handler); });
}

/// Tells every handler of a kind on one object.
template <typename F>
void tellAll(Object& object, unsigned kind, const char* what, F&& call) {
    // Targets are gathered before any is told, because a callback may change the object's
    // component list during the loop. A reference that has become null by its turn is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        auto* h = dynamic_cast<InterfaceHandler*>(c.get());
        if (h != nullptr && (h->interfaceEvents() & kind) != 0 && c->activeAndEnabled()) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& t : targets) {
        if (Component* c = t.get()) tell(c, what, call);
    }
}

// Lays out the canvases and turns the pointer's state into enter, exit, press, drag, release and
// click calls. A press fixes its handlers in `down_`, `click_` and `drag_`, and the later events
// of that press go to them even when the pointer has moved elsewhere.
class InterfaceSystem final : public EngineSystem {
public:
    int order() const override { return 200; }
    void layout() override {
        for (Canvas* c : rootCanvases()) c->layOut();
        // The renderer is added after this system, so canvases join its drawing once it is there. It is destroyed
        // before this system, and never draws again after that.
        if (!drawing_) {
            // Looked up at each layout until the renderer is found; `drawing_` is then set, so the
            // source is added only once.
            if (auto* renderer = Engine::current().system<Renderer>()) {
                drawing_ = std::make_unique<CanvasDrawing>(*renderer);
                renderer->addSource(*drawing_);
            }
        }
    }

    void pointerEvents() override {
        Input& input = Engine::current().input();
        const glm::vec2 p = input.pointerPosition();
        Object* hit = interfaceHit(p);

        // The event starts with the state left by earlier ticks. A new press overwrites its press
        // fields below, and a release that ends a drag still reports `dragging` as true.
        PointerEvent e;
        e.position = p;
        e.delta = p - last_;
        e.pressPosition = pressPosition_;
        e.pressed = pressedObject_;
        e.dragging = dragging_;
        last_ = p;

        hover(hit, e);

        if (input.buttonDown(0)) {
            pressing_ = true;
            dragging_ = false;
            clickCancelled_ = false;
            pressPosition_ = e.pressPosition = p;
            pressedObject_ = e.pressed = Ref<Object>(hit);
            // Each kind is searched for separately, so one press can serve several objects: a
            // button in a scrolling list may take the click while the list above it takes the
            // drag.
            down_ = Ref<Object>(handlerFor(hit, InterfaceHandler::kDown));
            click_ = Ref<Object>(handlerFor(hit, InterfaceHandler::kClick));
            drag_ = Ref<Object>(handlerFor(hit, InterfaceHandler::kDrag));
            send(down_, InterfaceHandler::kDown, "an interface press",
                 [&](InterfaceHandler& h) { h.whenInterfaceDown(e); });
            return;
        }
        if (!pressing_) return;
        if (input.button(0)) {
            // Distance is measured from the press point, so slow movement adds up over ticks.
            // Passing the threshold cancels the click even when nothing takes the drag.
            if (!dragging_ && glm::distance(p, pressPosition_) > kDragThreshold) {
                dragging_ = true;
                clickCancelled_ = true;
                e.dragging = true;
                send(drag_, InterfaceHandler::kDrag, "an interface drag",
                     [&](InterfaceHandler& h) { h.whenInterfaceDragStarted(e); });
            }
            // The tick that starts a drag also sends its first move, with that tick's delta alone.
            // Were the threshold 10, a press at x 100 followed by ticks at 104 and 115 would start
            // the drag at 115 with a delta of 11, not 15.
            if (dragging_ && e.delta != glm::vec2(0.0F)) {
                send(drag_, InterfaceHandler::kDrag, "an interface drag",
                     [&](InterfaceHandler& h) { h.whenInterfaceDragged(e); });
            }
            return;
        }
        if (input.buttonUp(0)) {
            pressing_ = false;
            // The release goes to the object that took the press, but only its components that
            // take `kUp` are told. Click and drag end follow, in that order.
            send(down_, InterfaceHandler::kUp, "an interface release",
                 [&](InterfaceHandler& h) { h.whenInterfaceUp(e); });
            Object* click = click_.get();
            // The object hit may differ from the one pressed: pressing a button's text and letting
            // go over its icon, both below the button, still clicks it.
            if (click != nullptr && !clickCancelled_ && hit != nullptr && hit->isDescendantOf(*click)) {
                send(click_, InterfaceHandler::kClick, "an interface click",
                     [&](InterfaceHandler& h) { h.whenInterfaceClicked(e); });
            }
            if (dragging_) {
                send(drag_, InterfaceHandler::kDrag, "an interface drag",
                     [&](InterfaceHandler& h) { h.whenInterfaceDragEnded(e); });
            }
            dragging_ = false;
        }
    }

private:
    template <typename F>
    static void send(const Ref<Object>& target, unsigned kind, const char* what, F&& call) {
        if (Object* o = target.get()) tellAll(*o, kind, what, call);
    }

    // Compares the hit object and its ancestors with the chain of the tick before. Moving from a
    // panel onto a button inside it therefore enters the button without leaving the panel, and a
    // null hit leaves everything.
    void hover(Object* hit, const PointerEvent& e) {
        std::vector<Ref<Object>> chain;
        for (Object* o = hit; o != nullptr; o = o->parent()) chain.emplace_back(*o);
        auto contains = [](const std::vector<Ref<Object>>& list, const Ref<Object>& o) {
            return std::find(list.begin(), list.end(), o) != list.end();
        };
        for (const Ref<Object>& old : hovered_) {
            if (Object* o = old.get(); o != nullptr && !contains(chain, old)) {
                tellAll(*o, InterfaceHandler::kExit, "an interface exit",
                        [&](InterfaceHandler& h) { h.whenInterfaceExited(e); });
            }
        }
        // The chain runs from the hit object upwards, so walking it backwards tells ancestors
        // before descendants. Exits have run by now, innermost first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (Object* o = it->get(); o != nullptr && !contains(hovered_, *it)) {
                tellAll(*o, InterfaceHandler::kEnter, "an interface enter",
                        [&](InterfaceHandler& h) { h.whenInterfaceEntered(e); });
            }
        }
        // Replaced last, since both loops compare against the old chain.
        hovered_ = std::move(chain);
    }

    glm::vec2 last_{0.0F};
    glm::vec2 pressPosition_{0.0F};
    bool pressing_ = false;
    bool dragging_ = false;
    // Stays set until the next press, so returning to the press point does not bring the click
    // back.
    bool clickCancelled_ = false;
    // Kept after the release, so events up to the next press still report it.
    Ref<Object> pressedObject_;
    Ref<Object> down_;   ///< Took the press; the release goes there too.
    Ref<Object> click_;  ///< Takes the click if the release comes back over it.
    Ref<Object> drag_;
    std::vector<Ref<Object>> hovered_;
    std::unique_ptr<CanvasDrawing> drawing_;
};

/// After physics, whose pointer notifications on colliders come first.
LK_ENGINE_SYSTEM(InterfaceSystem, 200);

// Walks a subtree in hierarchy order and keeps the topmost graphic hit. `index` keeps counting
// across root canvases, so on equal sorting orders the object visited later wins: order 0 at index
// 7 beats order 0 at index 5, but loses to order 1 at index 3.
void collectHits(Object& object, const glm::vec2& screen, int sortingOrder, int& index, Object*& best, int& bestOrder,
                 int& bestIndex) {
    if (!object.activeInHierarchy()) return;
    ++index;
    if (const auto* g = object.get<Graphic>(); g != nullptr && g->enabled() && g->raycastTarget && g->hits(screen)) {
        if (best == nullptr || sortingOrder > bestOrder || (sortingOrder == bestOrder && index > bestIndex)) {
            best = &object;
            bestOrder = sortingOrder;
            bestIndex = index;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Object& child = object.child(i);
        const auto* nested = child.get<Canvas>();
        // A nested canvas replaces the sorting order for everything below it, down to the next
        // canvas.
        collectHits(child, screen, nested != nullptr ? nested->sortingOrder : sortingOrder, index, best, bestOrder,
                    bestIndex);
    }
}

}  // namespace

Object* interfaceHit(const glm::vec2& screen) {
    Object* best = nullptr;
    // The starting value is not compared, because a null `best` accepts the first hit; canvases
    // with negative orders can win too.
    int bestOrder = 0;
    int bestIndex = 0;
    int index = 0;
    for (Canvas* c : rootCanvases()) {
        if (c->takesPointer) collectHits(c->object(), screen, c->sortingOrder, index, best, bestOrder, bestIndex);
    }
    return best;
}

}  // namespace lk
