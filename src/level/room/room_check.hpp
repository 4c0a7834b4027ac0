#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

class Component;
class Event;
class Object;

/// The findings of a look at a room's template: what its components need of the room and do not find. A wrong
/// layout is found this way without playing the room.
class RoomCheck {
public:
    explicit RoomCheck(const Object& room) : room_(room) {}

    const Object& room() const { return room_; }

    /// Records that `component` lacks something, saying what.
    void fail(const Component& component, const std::string& what);
    /// The child of `object` at `index`, or null with a finding that names `what` it should be.
    const Object* child(const Component& component, const Object& object, std::size_t index, std::string_view what);
    /// Whether `object` lies directly under the room's root; a finding otherwise.
    bool directlyUnderRoot(const Component& component, const Object& object, std::string_view what);
    /// Whether `event` has at least `count` listeners set in content; a finding otherwise.
    bool listeners(const Component& component, const Event& event, std::string_view name, std::size_t count);

    const std::vector<std::string>& problems() const { return problems_; }

private:
    const Object& room_;
    std::vector<std::string> problems_;
};

/// A component that can say what it needs of the room it stands in.
class RoomRequirements {
public:
    virtual ~RoomRequirements() = default;
    virtual void checkRoom(RoomCheck& check) const = 0;
};

/// Looks at every component of a room's template that states its needs; empty when the room has all it needs.
std::vector<std::string> checkRoom(const Object& room);

}  // namespace lk
