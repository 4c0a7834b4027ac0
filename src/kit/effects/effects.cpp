/*
 * Small visual components, each acting on the object it sits on: vertex colouring, repeated
 * animations and particles, lights, movement and sorting. Most do their work in one engine
 * callback, at start, at enabling or every frame. The repeating ones differ in how they go on:
 * `ParticleDelay` counts down per frame, `PulseAnimation` starts its routine again from within,
 * and `LightAnimation` invokes itself by name. The four sorting components differ only in when
 * they run and where their values come from; all of them end in `setSorting`.
 */
#include "kit/effects/effects.hpp"

#include "engine/base/math.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/props/props.hpp"

namespace lk {

LK_COMPONENT(MyGradient);
LK_COMPONENT(ParticleDelay);
LK_COMPONENT(PulseAnimation);
LK_COMPONENT(LightAnimation);
LK_COMPONENT(LightFollow);
LK_COMPONENT(AddShader);
LK_COMPONENT(TurnOnMasks);
LK_COMPONENT(rotate);
LK_COMPONENT(random);
LK_COMPONENT(LayerForParticle);
LK_COMPONENT(TextLayer);
LK_COMPONENT(SetMeshRendererSortingLayer);
LK_COMPONENT(MeshRendererSortingOrder);

namespace {

constexpr int kPulseMinSeconds = 5;   ///< A pulse waits this many whole seconds at least,
constexpr int kPulseEndSeconds = 10;  ///< and fewer than this.
// Starting and stopping go by this text, so it must stay equal to the operation name registered in
// `PulseAnimation::describe`.
constexpr const char* kPulse = "Pulsiraj";
constexpr float kSwingMin = 0.75F;  ///< Seconds of one swing of `rotate`, drawn anew at each.
constexpr float kSwingMax = 1.75F;
constexpr float kScatterLeft = -3.0F;  ///< Local x range of the scattered children.
constexpr float kScatterRight = 2.5F;
constexpr float kScatterRise = 5.0F;  ///< Local height between two scattered children.
constexpr const char* kDefaultLayer = "Default";
constexpr int kMeshOrder = 5;

std::uint8_t channelBetween(std::uint8_t from, std::uint8_t to, float t) {
    // The subtraction is done in int, so a falling channel works: from 200 to 100 at 0.5 gives
    // 150. The fraction is cut off, and `t` has to lie in 0 to 1 for the result to fit a byte.
    return static_cast<std::uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}

}  // namespace

// ---- MyGradient

void MyGradient::describe(Schema<MyGradient>& schema) {
    schema.field("topColor", &MyGradient::topColor).field("bottomColor", &MyGradient::bottomColor);
}

void MyGradient::ModifyMesh(std::span<Vertex> vertices) const {
    std::vector<Vertex> stream(vertices.begin(), vertices.end());
    ModifyVertices(stream);
    // Copying back fits the span because `ModifyVertices` recolours the vertices and never changes
    // their number.
    std::copy(stream.begin(), stream.end(), vertices.begin());
}

void MyGradient::ModifyVertices(std::vector<Vertex>& stream) const {
    if (stream.empty()) return;
    // Both limits start from a real vertex, not from 0, so a mesh lying wholly above or below the
    // origin still gets its true extent.
    float top = stream.front().position.y;
    float bottom = top;
    for (std::size_t i = 1; i < stream.size(); ++i) {
        const float y = stream[i].position.y;
        if (y > top) {
            top = y;
        } else if (y < bottom) {
            bottom = y;
        }
    }
    std::uint8_t low[4];
    std::uint8_t high[4];
    packColour(bottomColor, low);
    packColour(topColor, high);
    const float height = top - bottom;
    for (Vertex& v : stream) {
        // A flat mesh has no height to divide by and takes the bottom colour throughout.
        // Otherwise, with vertices from y 10 to 30, one at 15 gets 0.25, and a channel going from
        // 0 to 200 becomes 50 there.
        const float t = height > 0.0F ? math::clamp01((v.position.y - bottom) / height) : 0.0F;
        // All four channels are overwritten, alpha included, so nothing of the vertex's earlier
        // colour remains.
        for (int k = 0; k < 4; ++k) v.rgba[k] = channelBetween(low[k], high[k], t);
    }
}

// ---- timers

void ParticleDelay::describe(Schema<ParticleDelay>& schema) {
    schema.field("delay", &ParticleDelay::delay)
        .field("minDelay", &ParticleDelay::minDelay)
        .field("maxDelay", &ParticleDelay::maxDelay);
}

// The first wait is the minimum, whatever `delay` was stored.
void ParticleDelay::whenStarted() { delay = minDelay; }

void ParticleDelay::everyFrame() {
    if (countDown(delay, engine().time().deltaTime(), minDelay, maxDelay))
        Ref<ParticleEmitter>(object().get<ParticleEmitter>())->play();
}

void PulseAnimation::describe(Schema<PulseAnimation>& schema) {
    schema.operation("Pulsiraj", &PulseAnimation::Pulsiraj);
}

void PulseAnimation::whenEnabled() { start(kPulse); }

// Stopping the pending wait here means that the next enabling begins a single new chain with a
// full wait of its own.
void PulseAnimation::whenDisabled() { stop(kPulse); }

Routine PulseAnimation::Pulsiraj() {
    // The draw is in whole numbers, so the wait is 5, 6, 7, 8 or 9 seconds.
    co_await seconds(static_cast<float>(engine().random().range(kPulseMinSeconds, kPulseEndSeconds)));
    if (auto* animator = object().get<Animator>(); animator != nullptr && animator->controller != nullptr) {
        const auto& states = animator->controller->states();
        const std::size_t first = animator->controller->startState();
        // The index is checked because a controller without states has nothing to play; the pulse
        // then passes without an animation.
        if (first < states.size()) animator->play(states[first].clip.name);
    }
    // This start is what makes the pulse repeat, with a newly drawn wait. It stands outside the
    // animator check, so an object without an animator or controller keeps waiting round after
    // round.
    start(kPulse);
}

void LightAnimation::describe(Schema<LightAnimation>& schema) {
    schema.field("thisAnim", &LightAnimation::thisAnim)
        .field("stateName", &LightAnimation::stateName)
        .field("playAnimEvent", &LightAnimation::playAnimEvent)
        .field("Delay", &LightAnimation::Delay);
    schema.operation("StartDelay", &LightAnimation::StartDelay);
}

void LightAnimation::whenStarted() {
    // The animator of this same object replaces whatever the content put into the field, and it
    // must be set before `StartDelay` uses it.
    thisAnim = Ref<Animator>(object().get<Animator>());
    StartDelay();
}

void LightAnimation::StartDelay() {
    playAnimEvent.fire();
    thisAnim->play(stateName);
    // The method books its own next call, so with `Delay` at 2 the event and the state come at 0,
    // 2 and 4 s. The text has to match the operation name registered above.
    invoke("StartDelay", Delay);
}

// ---- lights

void LightFollow::describe(Schema<LightFollow>& /*schema*/) {}

void LightFollow::everyFrame() {
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    const glm::vec3 at = transform().position();
    // Only x and y follow the finger; the light is given back its own z, so its distance from the
    // room does not drift.
    transform().setPosition({point->x, point->y, at.z});
}

void AddShader::describe(Schema<AddShader>& schema) {
    schema.field("pointLight", &AddShader::pointLight).field("directLight", &AddShader::directLight);
}

void AddShader::whenStarted() {
    pointLight->setActive(true);
    directLight->setActive(false);
}

void TurnOnMasks::describe(Schema<TurnOnMasks>& schema) {
    schema.operation("IskljuciMasku", &TurnOnMasks::IskljuciMasku);
}

// This sets the number of calls that one hiding takes and replaces any earlier value.
void TurnOnMasks::whenStarted() { turnOffEvery = 3; }

void TurnOnMasks::IskljuciMasku() {
    ++trenutni;
    if (trenutni.get() != turnOffEvery.get()) return;
    // Calls one and two only count; the third clears the count and hides the object, so the next
    // round again needs three.
    trenutni = 0;
    object().setActive(false);
}

// ---- movement

void rotate::describe(Schema<rotate>& schema) {
    schema.field("x", &rotate::x).field("y", &rotate::y).field("z", &rotate::z).field("time", &rotate::time);
}

void rotate::everyFrame() {
    const float dt = engine().time().deltaTime();
    // The z turn is scaled by the frame time, so `z` is a rate per second: 20 held for 1.2 s turns
    // the object by 24.
    transform().rotate({x, y, z * dt});
    time -= dt;
    if (time > 0.0F) return;
    // Reversing the sign sends the next swing back the other way. Swing lengths are drawn
    // separately, so the object need not return to the angle it started from. The first length is
    // the `time` set in the content.
    z = -z;
    time = engine().random().range(kSwingMin, kSwingMax);
}

void random::describe(Schema<random>& /*schema*/) {}

void random::whenEnabled() {
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        const float x = engine().random().range(kScatterLeft, kScatterRight);
        // Heights go by child index, 0, 5, 10 and so on, so children never share a height however
        // their x falls. Each enabling draws new x values and sets the local z to 0.
        object().child(i).transform().setLocalPosition({x, kScatterRise * static_cast<float>(i), 0.0F});
    }
}

// ---- sorting

void setSorting(Object& object, const std::string& layer, int order) {
    // The object must carry a `Drawn` part, since both values are written straight to it.
    Drawn& part = *Ref<Drawn>(object.get<Drawn>());
    part.sortingLayer = layer;
    part.sortingOrder = order;
}

void LayerForParticle::describe(Schema<LayerForParticle>& schema) {
    schema.field("layer", &LayerForParticle::layer).field("red_broj", &LayerForParticle::red_broj);
}

void LayerForParticle::whenStarted() { setSorting(object(), layer, red_broj); }

void TextLayer::describe(Schema<TextLayer>& schema) {
    schema.field("NazivLayera", &TextLayer::NazivLayera).field("sortingOrder", &TextLayer::sortingOrder);
}

void TextLayer::whenStarted() { setSorting(object(), NazivLayera, sortingOrder); }

void SetMeshRendererSortingLayer::describe(Schema<SetMeshRendererSortingLayer>& schema) {
    schema.field("sortingLayerName", &SetMeshRendererSortingLayer::sortingLayerName)
        .field("sortingOrder", &SetMeshRendererSortingLayer::sortingOrder);
    // Registered as an operation so that content can apply the two fields again after they change;
    // the start applies them by itself.
    schema.operation("FixRenderer", &SetMeshRendererSortingLayer::FixRenderer);
}

void SetMeshRendererSortingLayer::whenStarted() { FixRenderer(); }

void SetMeshRendererSortingLayer::FixRenderer() { setSorting(object(), sortingLayerName, sortingOrder); }

void MeshRendererSortingOrder::describe(Schema<MeshRendererSortingOrder>& /*schema*/) {}

// Running at each enabling, this overrides any layer or order that the part was given in the
// meantime.
void MeshRendererSortingOrder::whenEnabled() { setSorting(object(), kDefaultLayer, kMeshOrder); }

}  // namespace lk
