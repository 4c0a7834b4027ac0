#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/base/color.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"

namespace lk {

/// A vertical gradient over its object's interface image: each vertex takes the colour between `bottomColor` and
/// `topColor` by its height among the image's vertices.
class MyGradient final : public MeshEffect {
public:
    Color topColor = Color::white();
    Color bottomColor = Color::black();

    static void describe(Schema<MyGradient>& schema);

    /// Colours the vertices of the image as it is drawn; nothing while the effect is off.
    void ModifyMesh(std::span<Vertex> vertices) const;
    void modifyVertices(std::span<Vertex> vertices) override { ModifyMesh(vertices); }
    /// Colours a stream of vertices by height, channel by channel in 8 bits; an empty stream stays as it is.
    void ModifyVertices(std::vector<Vertex>& stream) const;
};

/// Plays its object's particles now and then.
class ParticleDelay final : public Component {
public:
    float delay = 0.0F;  ///< Seconds to the next puff.
    float minDelay = 0.0F;
    float maxDelay = 0.0F;

    static void describe(Schema<ParticleDelay>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;
};

/// Plays its object's animation every 5 to 9 whole seconds while enabled.
class PulseAnimation final : public Component {
public:
    static void describe(Schema<PulseAnimation>& schema);

    Routine Pulsiraj();

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

/// Plays a light's animation state, and tells content, every `Delay` seconds.
class LightAnimation final : public Component {
public:
    Ref<Animator> thisAnim;  ///< Its object's animator, taken when it starts.
    std::string stateName;
    Event playAnimEvent;
    float Delay = 10.0F;  ///< Seconds.

    static void describe(Schema<LightAnimation>& schema);

    void StartDelay();

protected:
    void whenStarted() override;
};

/// A light that follows the finger across the room, keeping its depth.
class LightFollow final : public Component {
public:
    static void describe(Schema<LightFollow>& schema);

protected:
    void everyFrame() override;
};

/// Chooses the point light over the directional one when it starts. The drawing has no lights of its own, so the
/// fields name the lights' objects.
class AddShader final : public Component {
public:
    Ref<Object> pointLight;
    Ref<Object> directLight;

    static void describe(Schema<AddShader>& schema);

protected:
    void whenStarted() override;
};

/// Hides its object at every third call, counting the calls of every `TurnOnMasks` together. Warning: the count lasts
/// across rooms and restarts, so it suits decoration only, never a step of a solution.
class TurnOnMasks final : public Component {
public:
    static inline ClassWide<int> turnOffEvery{3};  ///< Calls between two hidings.
    static inline ClassWide<int> trenutni{0};      ///< Calls since the last hiding.

    static void describe(Schema<TurnOnMasks>& schema);

    void IskljuciMasku();

protected:
    void whenStarted() override;
};

/// Turns by fixed steps every frame, and swings back and forth about z.
class rotate final : public Component {
public:
    float x = 0.0F;     ///< Degrees a frame.
    float y = 0.0F;     ///< Degrees a frame.
    float z = 0.0F;     ///< Degrees a second; its sign flips at each swing.
    float time = 1.0F;  ///< Seconds to the next swing.

    static void describe(Schema<rotate>& schema);

protected:
    void everyFrame() override;
};

/// Scatters its children sideways, one above the other, each time it is enabled.
class random final : public Component {
public:
    static void describe(Schema<random>& schema);

protected:
    void whenEnabled() override;
};

/// Puts a drawn part on a sorting layer and order.
void setSorting(Object& object, const std::string& layer, int order);

/// Sorts its object's particles when it starts.
class LayerForParticle final : public Component {
public:
    std::string layer;
    int red_broj = 0;  ///< The sorting order.

    static void describe(Schema<LayerForParticle>& schema);

protected:
    void whenStarted() override;
};

/// Sorts its object's text when it starts.
class TextLayer final : public Component {
public:
    std::string NazivLayera = "Default";
    int sortingOrder = 0;

    static void describe(Schema<TextLayer>& schema);

protected:
    void whenStarted() override;
};

/// Sorts its object's drawn part when it starts and whenever asked.
class SetMeshRendererSortingLayer final : public Component {
public:
    std::string sortingLayerName;
    int sortingOrder = 0;

    static void describe(Schema<SetMeshRendererSortingLayer>& schema);

    void FixRenderer();

protected:
    void whenStarted() override;
};

/// Puts its object's drawn part on "Default" at order 5 each time it is enabled.
class MeshRendererSortingOrder final : public Component {
public:
    static void describe(Schema<MeshRendererSortingOrder>& schema);

protected:
    void whenEnabled() override;
};

}  // namespace lk
