/*
 * Simulates and draws one emitter's particles on the CPU. Each frame everyFrame ages and moves the
 * living, removes the expired, then works out how many new ones the elapsed time has earned and
 * lets emit create them. The submit method only reads that state, turning particles into
 * camera-facing quads, so it can run once per camera without advancing anything. Bursts come from
 * play and from the wrap of a looping cycle.
 */
#include "engine/render/particles.hpp"

#include <cmath>
#include <utility>

#include "engine/base/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(ParticleEmitter);

void ParticleEmitter::describe(Schema<ParticleEmitter>& schema) {
    schema.inherit<Drawn>()
        .field("duration", &ParticleEmitter::duration)
        .field("looping", &ParticleEmitter::looping)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("art", &ParticleEmitter::art)
        .operation("play", &ParticleEmitter::play)
        .operation("stop", &ParticleEmitter::stop)
        .operation("clear", &ParticleEmitter::clear)
        .operation("setLooping", &ParticleEmitter::setLooping)
        .operation("isPlaying", &ParticleEmitter::isPlaying);
}

void ParticleEmitter::whenEnabled() {
    // Played at its first frame rather than now, so that fields set right after adding it still count.
    if (playOnStart) startPending_ = true;
}

void ParticleEmitter::play() {
    emitting_ = true;
    cycleTime_ = 0.0F;
    // Drops the fraction left from an earlier run, so each start gives the same rhythm.
    owed_ = 0.0F;
    emit(burst);
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::clear() {
    emitting_ = false;
    particles_.clear();
}

// The seed must not be zero, since xorshift maps zero to itself. The top 24 bits fit a float
// exactly, so the result never rounds up to 1.
float ParticleEmitter::next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 17U;
    state_ ^= state_ << 5U;
    return static_cast<float>(state_ >> 8U) / static_cast<float>(1U << 24U);
}

// Adds up to count particles; those beyond maxParticles are dropped and not made up later.
void ParticleEmitter::emit(int count) {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // With spread 30 the angle lies between -30 and 30 degrees; angle 0 gives the object's own
        // +y.
        const float angle = (next() * 2.0F - 1.0F) * spread * math::kDegToRad;
        const glm::vec3 direction = rotation * glm::vec3(-std::sin(angle), std::cos(angle), 0.0F);
        const float around = next() * 2.0F * glm::pi<float>();
        // The square root spreads points evenly over the disc; without it they would crowd at the
        // centre.
        const float distance = radius * std::sqrt(next());
        const glm::vec3 offset = rotation * glm::vec3(std::cos(around), std::sin(around), 0.0F) * distance;
        particles_.push_back({origin + offset, direction * speed, 0.0F, startColor});
    }
}

void ParticleEmitter::everyFrame() {
    if (std::exchange(startPending_, false)) play();
    const float dt = engine().time().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on this step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before the emission below, so room freed here counts towards maxParticles in the same
    // frame.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting_) return;
    cycleTime_ += dt;
    // Only the part of the frame inside the cycle emits. With duration 1, a step of 0.1 from 0.95
    // to 1.05 gives 1 - 0.95 = 0.05 seconds, or half a particle at rate 10.
    const float emitting = std::min(cycleTime_, duration) - std::min(cycleTime_ - dt, duration);
    owed_ += rate * std::max(emitting, 0.0F);
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    emit(whole);
    if (cycleTime_ >= duration) {
        if (looping) {
            // Subtracting keeps the overshoot, 0.05 in that example, so cycles don't drift with
            // the frame rate.
            cycleTime_ -= duration;
            emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEmitter::submit(DrawList& list, Renderer& renderer) {
    if (particles_.empty()) return;
    const Texture* texture = art.isNone() ? renderer.plainTexture() : renderer.texture(art);
    if (texture == nullptr) return;
    DrawStyle style = baseStyle();
    style.texture = texture->id;
    const std::span<Vertex> vertices = list.add(style, particles_.size());
    // Particles face the camera: their corners lie along its right and up.
    const glm::quat facing = list.camera().transform().rotation();
    const glm::vec3 right = facing * glm::vec3(1, 0, 0);
    const glm::vec3 up = facing * glm::vec3(0, 1, 0);
    const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
    // The lower corners take v = 1 because v runs down the picture, from its top row at 0.
    const std::array<glm::vec2, 4> uv = {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // A lifetime of zero or less counts as fully aged, which avoids dividing by zero.
        const float t = lifetime > 0.0F ? std::clamp(p.age / lifetime, 0.0F, 1.0F) : 1.0F;
        // Corners lie at ±1, so they scale by half the size: from 0.1 to 0.3 at mid-life the size
        // is 0.2 and half is 0.1.
        const float half = 0.5F * (startSize + (endSize - startSize) * t);
        Color colour = p.colour * materialColor;
        colour.a *= 1.0F - t;
        for (std::size_t c = 0; c < 4; ++c) {
            Vertex& v = vertices[i * 4 + c];
            v.position = p.position + (right * corners[c].x + up * corners[c].y) * half;
            v.uv = uv[c];
            packColour(colour, v.rgba);
        }
    }
}

}  // namespace lk
