/*
 * Gives the inventory tests a silent sound registry, a loaded room and a pointer driven in screen
 * pixels. SetUp must run before open, and open before at or the screenOf overload that takes a
 * path, since those search the current room. Each pointer call queues one event and runs one tick,
 * so gestures also advance the game's time.
 */
#include "level/inventory/inventory_fixture.hpp"

#include <fstream>
#include <sstream>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/scene/camera.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/sound/sounds_controller.hpp"

namespace lk::testing {

LK_COMPONENT(ColliderTaps);

void ColliderTaps::describe(Schema<ColliderTaps>& schema) {
    schema.field("onDown", &ColliderTaps::onDown)
        .field("onDrag", &ColliderTaps::onDrag)
        .field("onUp", &ColliderTaps::onUp)
        .field("onClick", &ColliderTaps::onClick);
}

namespace {

/// The effects that the inventory plays.
constexpr SOUND_IDS kEffects[] = {SOUND_IDS::COMBINE_ITEMS, SOUND_IDS::ERROR};

/// The game's own mixer, whose exposed levels the registry sets.
std::string gameMixer() {
    // A file that cannot be opened gives empty text here, not an exception.
    std::ifstream in(std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / ".." / "assets" / "sounds" / "main.mixer");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void InventoryRoom::SetUp() {
    PhysicsTest::SetUp();
    // Preferences live in memory, so nothing a test stores reaches the next one.
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    sounds_ = std::make_unique<SoundFolder>();
    sounds_->text("main.mixer", gameMixer());
    sounds_->tone("one_second", 1.0F, 440.0F);
    SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_->path(), SoundFolder::kRate});
    Object& root = engine().create("Sounds");
    // Inactive until GameSounds is filled, so the registry starts with its full list.
    root.setActive(false);
    auto& registry = root.add<SoundsController>();
    for (const SOUND_IDS effect : kEffects) {
        auto& source = engine().create("effect " + std::to_string(static_cast<int>(effect)), &root).add<SoundSource>();
        source.setClipNamed("one_second");
        SoundClass entry;
        entry.SoundID = effect;
        entry.Clip = source;
        registry.GameSounds.push_back(entry);
    }
    root.setActive(true);
    registry_ = &root;
}

void InventoryRoom::TearDown() {
    // The engine goes first, while the sound files it was given still exist.
    PhysicsTest::TearDown();
    sounds_.reset();
}

bool InventoryRoom::sounding(SOUND_IDS effect) const {
    for (const SoundClass& entry : registry_->get<SoundsController>()->GameSounds) {
        // The first entry with this id decides; an entry without a clip, or an unlisted effect,
        // counts as silent.
        if (entry.SoundID == effect) return entry.Clip && entry.Clip.get()->isPlaying();
    }
    return false;
}

Object& InventoryRoom::open(const std::string& document) {
    // Cleared so that said() reports this room alone.
    journal().clear();
    room_ = &engine().instantiate(engine().library().load(document)->root());
    ticks(2);
    return *room_;
}

Object& InventoryRoom::at(const std::string& path) {
    Object* found = room_->findPath(path);
    // A mistyped path fails with its name instead of a null access.
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
}

glm::vec2 InventoryRoom::screenOf(const glm::vec3& world) {
    return glm::vec2(Camera::main()->worldToScreenPoint(world));
}

glm::vec2 InventoryRoom::screenOf(const std::string& path) { return screenOf(at(path).transform().position()); }

void InventoryRoom::pointer(InputEvent::Kind kind, glm::vec2 p) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    engine().input().queue(e);
    ticks(1);
}

void InventoryRoom::press(glm::vec2 p) {
    // The move puts the pointer in place before the button goes down.
    pointer(InputEvent::Kind::PointerMove, p);
    pointer(InputEvent::Kind::PointerDown, p);
}

void InventoryRoom::tap(glm::vec2 p) {
    press(p);
    release(p);
}

void InventoryRoom::dragTo(glm::vec2 from, glm::vec2 to, int steps) {
    // Starts at 1, so `from` is not sent again and the last step lands exactly on `to`: four steps
    // send 1/4, 2/4, 3/4 and 4/4 of the way.
    for (int i = 1; i <= steps; ++i) {
        pointer(InputEvent::Kind::PointerMove,
                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
}

void InventoryRoom::dragAndDrop(glm::vec2 from, glm::vec2 to, int steps, int hold) {
    press(from);
    dragTo(from, to, steps);
    ticks(hold);
    release(to);
}

std::vector<std::string> InventoryRoom::said() const { return saidBy("room"); }

}  // namespace lk::testing
