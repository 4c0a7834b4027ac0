// How the engine's core scales: cloning a large subtree, and ticking with many inactive objects around.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/event.hpp"

namespace lk {
namespace {

/// A cell of a board: a little state, a reference and an event, as the snake's cells have.
class Cell final : public Component {
public:
    int kind = 0;
    float phase = 0.0F;
    Ref<Object> neighbour;
    Event onEaten;
    static void describe(Schema<Cell>& schema) {
        schema.field("kind", &Cell::kind)
            .field("phase", &Cell::phase)
            .field("neighbour", &Cell::neighbour)
            .field("onEaten", &Cell::onEaten);
    }

protected:
    void everyFrame() override { phase += 0.01F * static_cast<float>(kind); }
};

LK_COMPONENT(Cell);

EngineSetup setup() {
    EngineSetup s;
    s.assets = std::filesystem::temp_directory_path();
    return s;
}

/// A board of `count` cells in rows of 20, each with a reference to the one before it.
Object& board(Engine& engine, int count) {
    Object& root = engine.create("board");
    root.setActive(false);
    Object* row = nullptr;
    Object* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 20 == 0) row = &engine.create("row", &root);
        Object& cell = engine.create("cell", row);
        auto& c = cell.add<Cell>();
        c.kind = i % 7;
        c.neighbour = Ref<Object>(previous);
        previous = &cell;
    }
    return root;
}

void cloneBoard(benchmark::State& state) {
    Engine engine(setup());
    Object& original = board(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Object& copy = engine.instantiate(original);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        engine.destroy(&copy);
        engine.tick();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(state.range(0) + state.range(0) / 20 + 1);
}
BENCHMARK(cloneBoard)->Arg(14000)->Unit(benchmark::kMillisecond);

/// One tick of 500 active components, with `range(0)` inactive objects parked beside them.
void tickWithParkedObjects(benchmark::State& state) {
    Engine engine(setup());
    Object& active = board(engine, 500);
    active.setActive(true);
    board(engine, static_cast<int>(state.range(0)));
    engine.tick();
    for (auto _ : state) engine.tick();
}
BENCHMARK(tickWithParkedObjects)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
