#include "level/inventory/inventory_fixture.hpp"

#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/scene/camera.hpp"

namespace lk::testing {

LK_COMPONENT(ColliderTaps);
LK_COMPONENT(InterfaceTaps);

void ColliderTaps::describe(Schema<ColliderTaps>& schema) {
    schema.field("onDown", &ColliderTaps::onDown)
        .field("onDrag", &ColliderTaps::onDrag)
        .field("onUp", &ColliderTaps::onUp)
        .field("onClick", &ColliderTaps::onClick);
}

void InterfaceTaps::describe(Schema<InterfaceTaps>& schema) {
    schema.field("onDown", &InterfaceTaps::onDown)
        .field("onUp", &InterfaceTaps::onUp)
        .field("onClick", &InterfaceTaps::onClick)
        .field("onDrag", &InterfaceTaps::onDrag);
}

Object& InventoryRoom::open(const std::string& document) {
    journal().clear();
    room_ = &engine().instantiate(engine().library().load(document)->root());
    ticks(2);
    return *room_;
}

Object& InventoryRoom::at(const std::string& path) {
    Object* found = room_->findPath(path);
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
}

glm::vec2 InventoryRoom::screenOf(const glm::vec3& world) {
    return glm::vec2(Camera::main()->worldToScreenPoint(world));
}

glm::vec2 InventoryRoom::screenOf(const std::string& path) { return screenOf(at(path).transform().position()); }

void InventoryRoom::pointer(InputEvent::Kind kind, glm::vec2 p) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    engine().input().queue(e);
    ticks(1);
}

void InventoryRoom::press(glm::vec2 p) {
    pointer(InputEvent::Kind::PointerMove, p);
    pointer(InputEvent::Kind::PointerDown, p);
}

void InventoryRoom::tap(glm::vec2 p) {
    press(p);
    release(p);
}

void InventoryRoom::dragTo(glm::vec2 from, glm::vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        pointer(InputEvent::Kind::PointerMove,
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
}

void InventoryRoom::dragAndDrop(glm::vec2 from, glm::vec2 to, int steps, int hold) {
    press(from);
    dragTo(from, to, steps);
    ticks(hold);
    release(to);
}

std::vector<std::string> InventoryRoom::said() const {
    std::vector<std::string> out;
    const std::string prefix = "room says [";
    for (const std::string& entry : journal()) {
        if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size(), entry.size() - prefix.size() - 1));
    }
    return out;
}

}  // namespace lk::testing
