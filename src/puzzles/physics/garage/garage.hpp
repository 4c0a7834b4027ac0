#pragma once

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class AssetItemMouseController;
class BoxCollider;
class Collider;
class Sprite;

namespace garage {

constexpr float kTyreLeft = 1.686198F;  ///< World x: the tyre rolls no further left.
constexpr float kTyreRight = 3.0F;      ///< World x: the tyre rolls no further right.
constexpr float kTyreInPlace = 2.45F;   ///< World x past which the tyre stands at the compressor.

/// The tyre's x after a drag by `dx`: a move that would leave the floor's range keeps the x the tyre had before it,
/// brought into the range.
float rolledTyreX(float x, float dx);

constexpr float kMowerLeft = 1.44F;  ///< Local x limits of the mower on its lawn strip.
constexpr float kMowerRight = 4.787F;
constexpr float kMowerY = -2.06F;      ///< The mower's local y, where the lawn is.
constexpr float kMessageStep = 0.35F;  ///< Alpha the mowed message gains with each pass.

}  // namespace garage

/// The flat tyre rolled along the garage floor: only the finger's horizontal movement counts, taken on a line low on
/// the screen at the tyre's depth.
class GumeDrag final : public Component {
public:
    glm::vec3 oldPosition{0.0F};  ///< The last drag point, in world units.
    bool blockMove = false;       ///< The tyre stays where it is; set for good when a hint has it reach its place.
    Ref<Object> pointer;          ///< The hint's pointer, hidden once the tyre is in place.

    static void describe(Schema<GumeDrag>& schema);

    void Press();
    void Drag();

private:
    glm::vec3 dragPoint() const;
};

/// The tyre stuck on its hook, knocked loose by the first tilt of the device to the left.
class GumaController final : public Component {
public:
    bool once = false;    ///< The tilt has knocked it loose.
    Event onTilt;         ///< Fires at that tilt.
    Ref<Object> gumaPod;  ///< The tyre lying on the floor.

    static void describe(Schema<GumaController>& schema);

    /// The tyre has fallen: the one on the floor shows and this one fades away.
    void GumaFall();

protected:
    void everyFrame() override;
};

/// The compressor that pumps the tyre once its hose and the tyre are attached, and for good once the tyre is
/// patched. Its object carries a box collider, an `AssetBarClickDestination` and four children: the air from the
/// compressor (0), the air from the hose's end (1), and two puffs shown when an unpatched tyre goes flat again (2, 3).
class Kompresor final : public Component {
public:
    bool crevo = false;     ///< The hose is attached.
    bool tocak = false;     ///< The tyre is attached.
    bool flekice = false;   ///< The tyre is patched.
    Ref<Object> napumpana;  ///< The inflated tyre, with a `FadeInSpriteBetter`.
    Ref<Object> ispumpana;  ///< The flat tyre, with a `FadeInSpriteBetter`.

    static void describe(Schema<Kompresor>& schema);

    /// A tap on the compressor: with an item in hand it attaches the item, with empty hands it pumps.
    void Click();
    void SetCrevo(bool b);
    void SetTocak(bool b);
    void SetFlekice(bool b) { flekice = b; }

private:
    /// Shows an air puff with the compressor's sound, unless it shows already.
    void puff(std::size_t child);
    void attached();
    Routine goesFlat();
};

/// The lawn mower pushed back and forth over a strip of lawn once it has fuel; each pass leaves clippings and makes
/// the message in the grass clearer, and the third completes it.
class Kosilica final : public Component {
public:
    Ref<Sprite> Natpis;                  ///< The mowed message, transparent at the start.
    Ref<BoxCollider> kosilicaTrigger;    ///< The lawn strip's trigger, named "KosilicaTrigger"; off until the fuel.
    Ref<AssetItemMouseController> aimc;  ///< The fuel in hand.
    bool fuel = false;                   ///< The tank is full.
    Ref<Object> leaf;                    ///< The clippings' template, with a `KosilicaLisce` and a particle system.

    static void describe(Schema<Kosilica>& schema);

    /// A tap on the mower with the fuel in hand fills it.
    void Click();
    void Fuel() { fuel = true; }
    /// The mower grabbed: its engine runs with fuel and fails to start without.
    void Press();
    void Release();

protected:
    void everyFrame() override;
    void whenTriggerExited(Collider& other) override;
};

/// Grass clippings thrown up by the mower; they go once their particles have stopped.
class KosilicaLisce final : public Component {
public:
    static void describe(Schema<KosilicaLisce>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
