#pragma once

#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Sprite;
class BoxCollider;

namespace reveal {

/// The alpha that rubbing raises a sheet by at each physics step of contact.
inline constexpr float kRubStep = 0.005F;
/// Whether a sheet rubbed to `alpha` has passed `percent` (0 to 100) of full opacity.
bool pastPercent(float alpha, float percent);

}  // namespace reveal

/// A graphite pencil rubbed over a sheet named "WhiteBackground": while they touch, the sheet grows more opaque at
/// every physics step, and past a set share of opacity the pencil fires its event once.
class PenMove final : public Component {
public:
    float i = 0.0F;                  ///< The sheet's alpha; rubbing goes on past 1, which shows as opaque.
    float endOnAlphaPercent = 0.0F;  ///< The share of opacity, 0 to 100, at which `onAlphaPercent` fires.
    Event onAlphaPercent;
    bool eventTriggered = false;  ///< `onAlphaPercent` has fired.

    static void describe(Schema<PenMove>& schema);

    /// The pencil is let go: its scratching stops.
    void Release();

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
    void whenTriggerStaying2D(Collider2D& other) override;
    void whenTriggerExited2D(Collider2D& other) override;

private:
    void entered(Object& other);
    void rubbed(Object& other);
    void left(Object& other);
};

/// Watches its own sprite and fires once it is at least 60 % opaque, then switches itself off.
class NatpisCheck final : public Component {
public:
    Event OnHalfColor;

    static void describe(Schema<NatpisCheck>& schema);

protected:
    void everyFrame() override;
};

/// The room's light switch: the dark tints some things, swaps others, and shows the hidden code once the projection
/// screen is rolled up and the laptop is on. The code never shows while the light is on.
class Prekidac final : public Component {
public:
    bool isLightOff = false;
    std::vector<Ref<Sprite>> objectsColor;  ///< Tinted with `lightOffColor` in the dark, white in the light.
    Color lightOffColor;                    ///< The dark tint.
    std::vector<Ref<Object>> objectToShow;  ///< Shown in the dark only.
    std::vector<Ref<Object>> objectToHide;  ///< Hidden in the dark only.
    Ref<BoxCollider> keypad;                ///< The keypad's collider, switched on when the light comes on.
    Ref<Object> sifra;                      ///< The hidden code.
    bool RollUp = false;                    ///< The projection screen has been rolled up.
    bool laptop = false;                    ///< The laptop has been switched on.

    static void describe(Schema<Prekidac>& schema);

    void Switch();
    void Roll();
    void Laptop();
    /// Shows the code 1 s from now when the laptop is on in the dark.
    void Check();
    /// Shows the code 0.4 s from now when the screen is up in the dark.
    void CheckPlatno();
    /// Takes the switch's own box collider away.
    void Delete();
    void LightOn();
    void LightOff();
    /// Shows the code, only in the dark: a delayed call may come due after the light is back on.
    void Show();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void swap(bool dark);
};

}  // namespace lk
