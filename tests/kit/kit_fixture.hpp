#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/camera.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A fresh engine with physics, sound without a device and a registry of every effect, for the kit's fixtures under
/// tests/fixtures/kit.
class KitTest : public EngineTest {
protected:
    void SetUp() override;

    /// Places the fixture "kit/NAME" and lets it start.
    Object& place(const std::string& name);
    Object& at(Object& root, const std::string& path) { return *root.findPath(path); }

    /// Ticks until `n` physics steps have run.
    void steps(int n);
    /// Moves an object's world position; the physics sees it at the next step.
    static void move(Object& object, const glm::vec3& to) { object.transform().setPosition(to); }

    /// The finger goes down (or up) at a screen point, seen from the next tick on.
    void press(const glm::vec2& screen = {640.0F, 360.0F});
    void lift(const glm::vec2& screen = {640.0F, 360.0F});
    void drag(const glm::vec2& screen);
    /// The screen point of a world point through the main camera.
    static glm::vec2 screenOf(const glm::vec3& world) { return glm::vec2(Camera::main()->worldToScreenPoint(world)); }

    /// What the probes said, in order, and forgets it.
    std::vector<std::string> said();

    /// Whether the registry's entry of an effect is playing, and how far into its one-second clip.
    bool sounding(SOUND_IDS id) const;
    float soundTime(SOUND_IDS id) const;

    SoundsController& registry() const { return *registry_; }
    /// The device clock, standing still at 10:47:30 local time (UTC) until moved.
    ManualClock& clock() const { return *clock_; }

private:
    std::shared_ptr<ManualClock> clock_;
    SoundFolder folder_;
    SoundsController* registry_ = nullptr;
    std::shared_ptr<int> stepCount_ = std::make_shared<int>(0);
};

}  // namespace lk::testing
