/*
 * Walks a room's object tree depth first, hands one shared RoomCheck to each component that
 * implements RoomRequirements, and gathers their findings there, so that one missing piece does
 * not end the walk.
 */
#include "level/room/room_check.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"

namespace lk {

void RoomCheck::fail(const Component& component, const std::string& what) {
    problems_.push_back(component.object().path() + " " + component.type().name() + ": " + what);
}

const Object* RoomCheck::child(const Component& component, const Object& object, std::size_t index,
                               std::string_view what) {
    // Indexes count from 0: an object with 2 children passes index 1 and gets a finding for index
    // 2. The caller must handle the null.
    if (index < object.childCount()) return &object.child(index);
    fail(component, object.path() + " needs a child " + std::to_string(index) + " (" + std::string(what) +
                        "); it has " + std::to_string(object.childCount()));
    return nullptr;
}

bool RoomCheck::directlyUnderRoot(const Component& component, const Object& object, std::string_view what) {
    // Compares the direct parent by address, so a grandchild of the root, or the root itself,
    // gives a finding.
    if (object.parent() == &room_) return true;
    fail(component, std::string(what) + " " + object.path() + " must lie directly under the room's root");
    return false;
}

bool RoomCheck::listeners(const Component& component, const Event& event, std::string_view name, std::size_t count) {
    if (event.size() >= count) return true;
    fail(component, std::string(name) + " needs at least " + std::to_string(count) + " listeners; it has " +
                        std::to_string(event.size()));
    return false;
}

namespace {

void checkSubtree(const Object& o, RoomCheck& check) {
    for (const auto& c : o.components()) {
        // RoomRequirements is not derived from Component, so the cast looks for it at run time and
        // passes over components that state no needs.
        if (const auto* needs = dynamic_cast<const RoomRequirements*>(c.get())) needs->checkRoom(check);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) checkSubtree(o.child(i), check);
}

}  // namespace

std::vector<std::string> checkRoom(const Object& room) {
    RoomCheck check(room);
    checkSubtree(room, check);
    return check.problems();
}

}  // namespace lk
