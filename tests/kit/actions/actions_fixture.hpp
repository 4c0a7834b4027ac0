#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_system.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/scene/object.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A fresh engine with physics and animation, for the small rooms under tests/fixtures/actions.
class ActionsTest : public EngineTest {
protected:
    static constexpr int kTicksPerSecond = 60;

    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::install(engine());
        AnimationSystem::install(engine());
    }

    /// Places the fixture "actions/NAME" and lets it start.
    Object& place(const std::string& name) {
        root_ = &engine().instantiate(engine().library().load("actions/" + name)->root());
        ticks(1);
        journal().clear();
        return *root_;
    }
    Object& at(const std::string& path) { return path.empty() ? *root_ : *root_->findPath(path); }
    template <typename T>
    T& on(const std::string& path) {
        return *at(path).get<T>();
    }
    /// Ticks through `s` seconds of game time at time scale 1.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond + 0.5F)); }

    /// What the room's probes said since the last call, in order, as "label: text".
    std::vector<std::string> said() {
        std::vector<std::string> out;
        for (const std::string& line : journal()) {
            const auto says = line.find(" says [");
            if (says != std::string::npos)
                out.push_back(line.substr(0, says) + ": " + line.substr(says + 7, line.size() - says - 8));
        }
        journal().clear();
        return out;
    }

private:
    Object* root_ = nullptr;
};

}  // namespace lk::testing
