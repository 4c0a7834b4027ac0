#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animation_system.hpp"
#include "engine/input/input.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A test on a small room document of the fixtures, played on a fresh engine with its preferences in memory, physics
/// and animation.
class FixtureRoomTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        PhysicsSystem::install(engine());
        AnimationSystem::install(engine());
    }

    /// Makes the room of `document`, runs `beforeStart` on it, lets it start over two ticks and empties the journal of
    /// what it did meanwhile.
    Object& openRoom(const std::string& document, const std::function<void(Object&)>& beforeStart = {}) {
        room_ = &engine().instantiate(engine().library().load(document)->root());
        if (beforeStart) beforeStart(*room_);
        ticks(2);
        journal().clear();
        return *room_;
    }

    Object& room() { return *room_; }
    Object& at(const std::string& path) { return *room_->findPath(path); }

    /// Queues a pointer event at screen point `p`, as a finger makes it.
    void send(InputEvent::Kind kind, const glm::vec2& p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        engine().input().queue(e);
    }
    /// Where the main camera shows a world point.
    glm::vec2 screenOf(const glm::vec3& world) { return glm::vec2(Camera::main()->worldToScreenPoint(world)); }

private:
    Object* room_ = nullptr;
};

}  // namespace lk::testing
