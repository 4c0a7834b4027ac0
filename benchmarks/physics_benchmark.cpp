// What physics costs in a room: a step with the contacts of its triggers, and the pick under the pointer.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/physics/physics.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

// Times two physics operations on one crowded room: a full simulation step and a lookup of what
// lies under a fixed pointer position. Each benchmark installs the physics system, fills the
// engine with a room of 100 or 300 boxes, then shifts the handheld items before every measured
// call, so no iteration meets the layout of the last one. The room keeps plain pointers to objects
// that the engine creates, so the engine must outlive it.
EngineSetup setup() {
    EngineSetup s;
    s.assets = std::filesystem::temp_directory_path();
    return s;
}

/// A room of flat boxes on the plane z 8, with triggers among them, items in hand moved by their transforms, and a
/// few falling balls.
struct Room {
    explicit Room(Engine& engine, int boxes) {
        engine.create("eye").add<Camera>();
        for (int i = 0; i < boxes; ++i) {
            Object& o = engine.create("box");
            // Twenty boxes to a row, 0.6 apart and 0.5 wide, which leaves gaps of 0.1. Box 25
            // lands in column 5 of row 1, at x -3, y -2.4.
            o.transform().setPosition(
                {-6.0F + static_cast<float>(i % 20) * 0.6F, -3.0F + static_cast<float>(i / 20) * 0.6F, 8});
            o.add<BoxCollider>().size = {0.5F, 0.5F, 0};
        }
        for (int i = 0; i < 10; ++i) {
            Object& o = engine.create("slot");
            o.transform().setPosition({-5.0F + static_cast<float>(i), 0, 8});
            auto& c = o.add<BoxCollider>();
            c.size = {0.8F, 0.8F, 0};
            c.isTrigger = true;
        }
        for (int i = 0; i < 5; ++i) {
            Object& o = engine.create("item");
            o.add<BoxCollider>().size = {0.5F, 0.5F, 0};
            o.add<RigidBody>().isKinematic = true;
            items.push_back(&o);
        }
        for (int i = 0; i < 3; ++i) {
            Object& o = engine.create("ball");
            o.transform().setPosition({static_cast<float>(i), 2, 8});
            o.add<SphereCollider>().radius = 0.2F;
            o.add<RigidBody>().freezePositionZ = true;
        }
    }
    // Items swing between x -5 and 5, one radian apart in phase. At y 0.1 they sweep across the
    // row of triggers at y 0, so contacts keep beginning and ending.
    void moveItems(float t) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->transform().setPosition({std::sin(t + static_cast<float>(i)) * 5.0F, 0.1F, 8});
        }
    }
    std::vector<Object*> items;
};

void physicsStep(benchmark::State& state) {
    Engine engine(setup());
    PhysicsSystem& physics = PhysicsSystem::install(engine);
    Room room(engine, static_cast<int>(state.range(0)));
    float t = 0.0F;
    for (auto _ : state) {
        room.moveItems(t += 0.02F);
        physics.physicsStep(0.02F);
    }
}
BENCHMARK(physicsStep)->Arg(100)->Arg(300);

void pickUnderPointer(benchmark::State& state) {
    Engine engine(setup());
    PhysicsSystem::install(engine);
    Room room(engine, static_cast<int>(state.range(0)));
    float t = 0.0F;
    for (auto _ : state) {
        room.moveItems(t += 0.02F);
        benchmark::DoNotOptimize(physics::underPointer({640, 360}));
    }
}
BENCHMARK(pickUnderPointer)->Arg(100)->Arg(300);

}  // namespace
}  // namespace lk
