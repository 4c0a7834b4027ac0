/*
 * Builds the engine that the kit tests run in and gives them ways to place rooms, move a finger,
 * wait and listen. SetUp gives the engine a hand-set clock, physics, animation, silent sound and
 * in-memory preferences, then fills a sound registry and adds the main camera. Input helpers only
 * queue events, which a later tick delivers, while said() and the sound queries read back what the
 * room did.
 */
#include "kit/kit_fixture.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/sound/sounds_controller.hpp"

namespace lk::testing {

namespace {

/// Counts physics steps, so that tests can wait for a number of them.
class KitStepCounter final : public EngineSystem {
public:
    // The engine owns this system, while the fixture reads the count; sharing it lets both sides
    // hold it.
    explicit KitStepCounter(std::shared_ptr<int> count) : count_(std::move(count)) {}
    void physicsStep(float /*seconds*/) override { ++*count_; }

private:
    std::shared_ptr<int> count_;
};

constexpr float kClipSeconds = 1.0F;

}  // namespace

void KitTest::SetUp() {
    EngineTest::SetUp();
    using namespace std::chrono;
    // A fixed start time keeps results from depending on the day or hour at which the tests run.
    clock_ = std::make_shared<ManualClock>(sys_days{year{2026} / 3 / 14} + hours{10} + minutes{47} +
                                           std::chrono::seconds{30});
    EngineSetup setup;
    setup.clock = clock_;
    makeEngine(setup);
    journal().clear();
    // The mixer and the tone are written before the sound system is pointed at their folder.
    folder_.text("main.mixer", kTestMixer);
    folder_.tone("one_second", kClipSeconds, 440.0F);
    PhysicsSystem::install(engine());
    AnimationSystem::install(engine());
    engine().addSystem(std::make_unique<KitStepCounter>(stepCount_));
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    SoundSystem::install(engine(), SoundSetup{SoundOutput::None, folder_.path(), SoundFolder::kRate});

    // The registry: entry p carries effect p, each on a source of its own.
    Object& root = engine().create("Sounds");
    // Kept inactive while it is filled, so that the controller wakes only when its list of sounds
    // is complete.
    root.setActive(false);
    auto& sounds = root.add<SoundsController>();
    for (int i = 0; i < kSoundIdCount; ++i) {
        Object& child = engine().create("sound " + std::to_string(i), &root);
        auto& source = child.add<SoundSource>();
        source.setClipNamed("one_second");
        SoundClass entry;
        // The entry's position in the list equals its ID. sounding() and soundTime() rely on this
        // when they use the ID as an index.
        entry.SoundID = static_cast<SOUND_IDS>(i);
        entry.Clip = source;
        sounds.GameSounds.push_back(entry);
    }
    root.setActive(true);
    registry_ = &sounds;

    Object& camera = engine().create("camera");
    camera.setTag("MainCamera");
    camera.add<Camera>();
    ticks(1);
}

Object& KitTest::place(const std::string& name) {
    Object& placed = engine().instantiate(engine().library().load("kit/" + name)->root());
    // One frame lets the components of the new room start before a test touches them.
    ticks(1);
    return placed;
}

// Runs ticks until n more physics steps are done. A tick need not bring a step, so up to 4n + 4
// ticks are allowed, 12 for n = 2; this bound ends the loop if no steps come. The final check also
// fails if a tick runs past the target.
void KitTest::steps(int n) {
    const int target = *stepCount_ + n;
    for (int guard = 0; *stepCount_ < target && guard < n * 4 + 4; ++guard) engine().tick();
    ASSERT_EQ(*stepCount_, target);
}

// The event waits in the queue until the next tick. Press, lift and drag all use pointer 0, so
// they act as one finger.
void KitTest::press(const glm::vec2& screen) { engine().input().queue({InputEvent::Kind::PointerDown, 0, screen}); }

void KitTest::lift(const glm::vec2& screen) { engine().input().queue({InputEvent::Kind::PointerUp, 0, screen}); }

void KitTest::drag(const glm::vec2& screen) { engine().input().queue({InputEvent::Kind::PointerMove, 0, screen}); }

// Takes the text between the brackets of each matching line: "room says [up]" gives "up", the last
// character being dropped as the closing bracket. The whole journal is emptied, including lines
// that did not match, so a second call in a row returns nothing.
std::vector<std::string> KitTest::said() {
    std::vector<std::string> out;
    const std::string mark = " says [";
    for (const std::string& line : journal()) {
        const auto at = line.find(mark);
        if (at != std::string::npos) out.push_back(line.substr(at + mark.size(), line.size() - at - mark.size() - 1));
    }
    journal().clear();
    return out;
}

bool KitTest::sounding(SOUND_IDS id) const {
    return registry_->GameSounds[static_cast<std::size_t>(id)].Clip->isPlaying();
}

// Seconds into the clip, which lets a test tell a restarted sound from one that has simply kept
// playing.
float KitTest::soundTime(SOUND_IDS id) const {
    return registry_->GameSounds[static_cast<std::size_t>(id)].Clip->time();
}

}  // namespace lk::testing
