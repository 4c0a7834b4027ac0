/*
 * Collects what components are told in one process-wide list and ticks an engine until a wanted
 * number of physics steps has run. PhysicsTest::relaunch builds the engine, adds a counter that
 * shares its count with the fixture, and empties the list, so SetUp and any later relaunch start
 * from zero on both. Witness hooks append through note, and tests read the list back after
 * ticking.
 */
#include "engine/physics/physics_fixture.hpp"

#include <gtest/gtest.h>

namespace lk::testing {

LK_COMPONENT(Witness);
LK_COMPONENT(EveryFrame);

namespace {

/// Counts physics steps, so that tests can wait for a number of them.
class StepCounter final : public EngineSystem {
public:
    explicit StepCounter(std::shared_ptr<int> count) : count_(std::move(count)) {}
    void physicsStep(float /*seconds*/) override { ++*count_; }

private:
    std::shared_ptr<int> count_;
};

}  // namespace

std::vector<std::string>& seen() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> seenFrom(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& s : seen()) {
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a starts-with test.
        if (s.rfind(prefix, 0) == 0) found.push_back(s);
    }
    return found;
}

void Witness::describe(Schema<Witness>& schema) { schema.field("stays", &Witness::stays); }

void Witness::whenCollisionEntered(const Collision& contact) { note("hit", contact.object()); }
void Witness::whenCollisionEntered2D(const Collision2D& contact) { note("hit", contact.object()); }

void Witness::note(const std::string& what) const { seen().push_back(object().name() + " " + what); }
void Witness::note(const std::string& what, const Object& other) const {
    seen().push_back(object().name() + " " + what + " " + other.name());
}

void EveryFrame::describe(Schema<EveryFrame>& /*schema*/) {}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    relaunch();
}

void PhysicsTest::relaunch() {
    makeEngine();
    PhysicsSystem::install(engine());
    *stepCount_ = 0;
    engine().addSystem(std::make_unique<StepCounter>(stepCount_));
    seen().clear();
}

void PhysicsTest::steps(int n) {
    const int target = *stepCount_ + n;
    // The guard ends the loop when steps stop coming: for n = 3 it gives up after 16 ticks, and
    // the check below then fails instead of the test hanging.
    for (int guard = 0; *stepCount_ < target && guard < n * 4 + 4; ++guard) engine().tick();
    ASSERT_EQ(*stepCount_, target);
}

Object& PhysicsTest::place(const std::string& name, const glm::vec3& at, Object* parent) {
    Object& o = engine().create(name, parent);
    o.transform().setPosition(at);
    return o;
}

}  // namespace lk::testing
