#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// What the witnesses saw, in order: "object event other", such as "gate enter ball" or "box down".
std::vector<std::string>& seen();
/// The entries of `seen` that start with `prefix`.
std::vector<std::string> seenFrom(const std::string& prefix);

/// Writes every contact and pointer notification of its object into `seen`; 2D ones read the same as 3D ones.
class Witness final : public Component {
public:
    bool stays = true;  ///< Also writes stays, which come at every step.
    static void describe(Schema<Witness>& schema);

protected:
    void whenTriggerEntered(Collider& other) override { note("enter", other.object()); }
    void whenTriggerStaying(Collider& other) override {
        if (stays) note("stay", other.object());
    }
    void whenTriggerExited(Collider& other) override { note("exit", other.object()); }
    void whenTriggerEntered2D(Collider2D& other) override { note("enter", other.object()); }
    void whenTriggerStaying2D(Collider2D& other) override {
        if (stays) note("stay", other.object());
    }
    void whenTriggerExited2D(Collider2D& other) override { note("exit", other.object()); }
    void whenCollisionEntered(const Collision& contact) override;
    void whenCollisionExited(const Collision& contact) override { note("part", contact.object()); }
    void whenCollisionEntered2D(const Collision2D& contact) override;
    void whenCollisionExited2D(const Collision2D& contact) override { note("part", contact.object()); }
    void whenPointerDown() override { note("down"); }
    void whenPointerDrag() override { note("drag"); }
    void whenPointerUp() override { note("up"); }
    void whenPointerClicked() override { note("clicked"); }
    void whenPointerEntered() override { note("enter"); }
    void whenPointerOver() override { note("over"); }
    void whenPointerExited() override { note("exit"); }

private:
    void note(const std::string& what) const;
    void note(const std::string& what, const Object& other) const;
};

/// Runs a hook of its own at every frame, for tests that act inside a tick.
class EveryFrame final : public Component {
public:
    std::function<void()> act;
    static void describe(Schema<EveryFrame>& schema);

protected:
    void everyFrame() override {
        if (act) act();
    }
};

/// A fresh engine with physics; `steps` ticks until that many physics steps have run.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;
    void relaunch();
    void steps(int n);
    /// An active object at a world position, optionally under a parent.
    Object& place(const std::string& name, const glm::vec3& at, Object* parent = nullptr);
    int stepsRun() const { return *stepCount_; }

private:
    std::shared_ptr<int> stepCount_ = std::make_shared<int>(0);
};

}  // namespace lk::testing
