#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/scene/ref.hpp"

namespace lk {

/// What a physics world keeps of one kind of component (colliders or bodies): entries by registration number, which
/// is never reused, and the number of each component's handle.
template <typename Entry>
class PhysicsRegistry : public std::map<std::uint64_t, std::unique_ptr<Entry>> {
public:
    std::unordered_map<std::uint32_t, std::uint64_t> byHandle;  ///< Handle index to registration number.

    /// Registers an entry for the component with that handle.
    void add(Handle component, std::uint64_t number, std::unique_ptr<Entry> entry) {
        byHandle[component.index] = number;
        (*this)[number] = std::move(entry);
    }
    /// Takes out the entry of a component, letting `release` free what the engine of physics holds for it first.
    /// Returns its registration number, or 0 when it had none.
    template <typename Release>
    std::uint64_t take(Handle component, Release&& release) {
        const auto it = byHandle.find(component.index);
        if (it == byHandle.end()) return 0;
        const auto entry = this->find(it->second);
        byHandle.erase(it);
        if (entry == this->end()) return 0;
        const std::uint64_t number = entry->first;
        release(*entry->second);
        this->erase(entry);
        return number;
    }
    /// As `take`, for a component about to be freed: only when the entry still stands for that very component, as
    /// `handleOf` tells.
    template <typename Release, typename HandleOf>
    std::uint64_t forget(Handle component, Release&& release, HandleOf&& handleOf) {
        const auto it = byHandle.find(component.index);
        if (it == byHandle.end()) return 0;
        const auto entry = this->find(it->second);
        if (entry == this->end() || handleOf(*entry->second) != component) return 0;
        return take(component, release);
    }
};

}  // namespace lk
