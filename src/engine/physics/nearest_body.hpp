#pragma once

#include "engine/scene/object.hpp"

namespace lk {

/// The body that moves a collider: the nearest active and enabled one on its object or an ancestor; null when none.
template <typename Body>
Body* nearestLiveBody(const Object& from) {
    for (const Object* o = &from; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* body = dynamic_cast<Body*>(c.get()); body != nullptr && body->activeAndEnabled()) return body;
        }
    }
    return nullptr;
}

}  // namespace lk
