// What animation costs a tick: many animators, each driving a transform and a colour channel of a child.

#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/base/color.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

/// Stands in for a sprite: a colour to fade.
class Tinted final : public Component {
public:
    Color colour;
    static void describe(Schema<Tinted>& schema) { schema.field("colour", &Tinted::colour); }
};

LK_COMPONENT(Tinted);

constexpr const char* kController = R"(<animator>
  <state name="Bob" length="2" loop="true">
    <track on="part" set="position.y"><key at="0" value="0"/><key at="1" value="0.5"/><key at="2" value="0"/></track>
    <track on="part" set="rotation.z" curve="smooth"><key at="0" value="-10"/><key at="2" value="10"/></track>
    <track on="part" set="Tinted.colour.a"><key at="0" value="1"/><key at="1" value="0.3"/><key at="2" value="1"/></track>
  </state>
</animator>
)";

/// One tick with `range(0)` animators playing a looping state of three tracks.
void animateMany(benchmark::State& state) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "latchkey-animation-benchmark";
    std::filesystem::create_directories(assets / "animations");
    std::ofstream(assets / "animations" / "bob.xml") << kController;
    EngineSetup setup;
    setup.assets = assets;
    Engine engine(setup);
    AnimationSystem& system = AnimationSystem::install(engine);
    const auto controller = system.controller("bob");
    for (int i = 0; i < state.range(0); ++i) {
        Object& holder = engine.create("holder");
        engine.create("part", &holder).add<Tinted>();
        holder.add<Animator>().controller = controller;
    }
    engine.tick();
    for (auto _ : state) engine.tick();
    state.counters["animators"] = static_cast<double>(state.range(0));
}
BENCHMARK(animateMany)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk
