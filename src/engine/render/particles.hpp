#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/drawn.hpp"
#include "engine/render/picture.hpp"

namespace lk {

/// Simple particles: small pictures thrown from the object in a cone around its +y, falling under their own
/// gravity and fading out over their life. They move in world space, so the emitter can move away from them.
/// Whether it plays follows game time alone, with or without drawing.
class ParticleEmitter final : public Drawn {
public:
    float duration = 1.0F;    ///< Seconds of emission per cycle.
    bool looping = false;     ///< Starts a new cycle at the end of each.
    bool playOnStart = true;  ///< Plays at the first frame after each enabling.
    float lifetime = 1.0F;    ///< Seconds each particle lives.
    float speed = 1.0F;       ///< World units per second at birth.
    float startSize = 0.1F;   ///< World units.
    float endSize = 0.1F;     ///< World units, at the end of a particle's life.
    Color startColor;         ///< The colour of each new particle; it fades to clear over the particle's life.
    float rate = 10.0F;       ///< Particles per second while emitting.
    int burst = 0;            ///< Particles thrown at once at the start of each cycle.
    float spread = 30.0F;     ///< Half-angle of the cone in degrees.
    float radius = 0.0F;      ///< Particles start anywhere within this distance of the object, in world units.
    glm::vec3 gravity{0.0F};  ///< World units per second squared.
    int maxParticles = 500;
    Picture art;  ///< None draws plain squares.

    static void describe(Schema<ParticleEmitter>& schema);

    /// Starts emitting from the beginning of a cycle; particles still alive stay.
    void play();
    /// Stops emitting; particles alive live out their life.
    void stop();
    /// Stops emitting and removes every particle.
    void clear();
    void setLooping(bool loop) { looping = loop; }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void submit(DrawList& list, Renderer& renderer) override;

protected:
    void whenEnabled() override;
    void everyFrame() override;

private:
    /// One live particle.
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        Color colour;
    };
    void emit(int count);
    /// A number in [0, 1) from the emitter's own sequence, so particles never disturb the game's random source.
    float next();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool startPending_ = false;          ///< Enabled with `playOnStart`: plays at the next frame.
    float cycleTime_ = 0.0F;             ///< Seconds into the current cycle.
    float owed_ = 0.0F;                  ///< Fractional particles carried to the next frame.
    std::uint32_t state_ = 0x9E3779B9U;  ///< The random sequence's state.
};

}  // namespace lk
