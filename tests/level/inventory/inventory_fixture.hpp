#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/sound_files.hpp"
#include "engine/physics/physics_fixture.hpp"
#include "engine/scene/event.hpp"
#include "foundation/sound/sound_ids.hpp"

namespace lk::testing {

/// Turns the pointer's notifications on its object's colliders into content events, standing in these small rooms
/// for the room camera's tap dispatch, which needs the whole level host around it.
class ColliderTaps final : public Component {
public:
    Event onDown;
    Event onDrag;  ///< Every held frame of a press begun on the object.
    Event onUp;
    Event onClick;

    static void describe(Schema<ColliderTaps>& schema);

protected:
    void whenPointerDown() override { onDown.fire(); }
    void whenPointerDrag() override { onDrag.fire(); }
    void whenPointerUp() override { onUp.fire(); }
    void whenPointerClicked() override { onClick.fire(); }
};

/// A room of the inventory tests, played through the real pointer: presses, drags and releases in screen pixels.
class InventoryRoom : public PhysicsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads a room document and lets it start.
    Object& open(const std::string& document);
    Object& room() { return *room_; }
    Object& at(const std::string& path);

    /// The screen point of a world point.
    glm::vec2 screenOf(const glm::vec3& world);
    glm::vec2 screenOf(const std::string& path);

    void pointer(InputEvent::Kind kind, glm::vec2 p);
    void press(glm::vec2 p);
    void release(glm::vec2 p) { pointer(InputEvent::Kind::PointerUp, p); }
    void tap(glm::vec2 p);
    /// Moves a held finger to `to` in even steps, one tick each.
    void dragTo(glm::vec2 from, glm::vec2 to, int steps);
    /// Presses at `from`, drags to `to`, waits `hold` ticks there and lifts the finger.
    void dragAndDrop(glm::vec2 from, glm::vec2 to, int steps = 12, int hold = 50);

    /// What the room's probe was told, in order.
    std::vector<std::string> said() const;
    /// Whether the sound registry's effect is sounding; the registry holds the bar's two effects.
    bool sounding(SOUND_IDS effect) const;

private:
    Object* room_ = nullptr;
    std::unique_ptr<SoundFolder> sounds_;
    Object* registry_ = nullptr;
};

}  // namespace lk::testing
