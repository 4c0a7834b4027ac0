/*
 * Keeps the table that turns handles into live pointers. A handle pairs a slot index with a
 * generation, and resolve gives the pointer only while both match. Freed slots are reused, last
 * freed first.
 */
#include <vector>

#include "engine/scene/ref.hpp"

namespace lk {
namespace {

struct Slot {
    Handled* target = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // Slot 0 stands for none.
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Handle Handles::add(Handled* target) {
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].target = target;
    return Handle{index, t.slots[index].generation};
}

void Handles::remove(Handle handle) {
    Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return;
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) return;
    // The higher generation makes old handles stale: after {5, 1} is removed, the next user of
    // slot 5 gets {5, 2}, and {5, 1} resolves to null.
    slot.target = nullptr;
    ++slot.generation;
    t.free.push_back(handle.index);
}

Handled* Handles::resolve(Handle handle) {
    const Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

// Counts slot 0 and freed slots too, so valid indexes lie below it.
std::uint32_t Handles::capacity() { return static_cast<std::uint32_t>(table().slots.size()); }

void throwMissing(const char* what) { throw MissingReference(std::string("a reference to ") + what + " is none"); }

}  // namespace lk
