#pragma once

#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"

namespace lk {

class ZoomAnimation;

// Every fade here steps its alpha by a fixed amount once per frame, not per second, so its length is a number of
// frames: a whole fade in steps of 0.02 takes about 50. A fade moves only while its object is active.

/// Alpha steps a frame.
inline constexpr float kFadeStep = 0.02F;
inline constexpr float kQuickFadeStep = 0.07F;  ///< Of `FadeInSprite`.
inline constexpr float kCrossFadeStep = 0.01F;  ///< Of `Sir`.

/// Fades the sprite of its object in or out, and can switch the object off at the end. The fader that a fade the
/// player can reverse should use: a new fade replaces the running one.
class FadeInSpriteBetter final : public Component {
public:
    bool fadeIn = false;   ///< A fade-in is running.
    bool fadeOut = false;  ///< A fade-out is running.
    Event onFadeIn;        ///< A fade-in has ended.
    Event onFadeOut;       ///< A fade-out has ended.
    bool FadeInOnEnable = false;
    bool DeactivateAfterFadeOut = false;
    bool activateOnFadeOut = true;  ///< Switches the object on when a fade-out starts.

    static void describe(Schema<FadeInSpriteBetter>& schema);

    /// From alpha 0, switching the object on.
    void FadeIn();
    /// From alpha 1.
    void FadeOut();
    /// Delayed calls by name, which callers cancel when the fade is no longer wanted.
    void FadeInDelay(float delay);
    void FadeOutDelay(float delay);

protected:
    void whenEnabled() override;
    void everyFrame() override;

private:
    Sprite* sprite() const { return object().get<Sprite>(); }
};

/// Fades the sprites of its object and its active descendants together, quickly, and holds the close-up's zoom
/// still while it fades in. Warning: a fade-in and a fade-out that overlap cancel each other's steps and leave the
/// sprites half visible; use `FadeInSpriteBetter` where the player can reverse a fade.
class FadeInSprite final : public Component {
public:
    bool fadeInTest = false;  ///< Leaves the sprites' alpha alone when it starts.
    bool fadeIn = false;
    bool fadeOut = false;
    bool disableAfterFadeOut = false;  ///< Switches off the object of the sprite that reaches 0.
    std::vector<Ref<Sprite>> images;   ///< The sprites it fades, collected when it first starts.
    bool fadeOnStart = false;
    /// The close-up's zoom, switched off while it fades in; may be none.
    Ref<ZoomAnimation> zoom;

    static void describe(Schema<FadeInSprite>& schema);

    void FadeIn();
    /// Also cancels every pending delayed call of the component.
    void FadeOut();
    /// Collects the sprites again, then fades out.
    void FadeOutGetNew();
    void FadeInDelay(float delay);
    void FadeOutDelay(float delay);
    /// Makes the sprites transparent and fades them in, at once for 0; otherwise after 1 s, or after `delay` + 1.35 s
    /// when a fade-out was running. The 1 s whatever `delay` says is kept: rooms are timed by it.
    void FadeInZeroAlpha(float delay);
    /// The delayed step of `FadeInZeroAlpha`.
    void delay();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void collect();
    void setAll(float alpha);
    void holdZoom(bool held);
};

/// Fades the sprites of its object and its active descendants out, and its own sprites in after a wait.
class FadeOutSprite final : public Component {
public:
    /// Fired when `FadeIn` ends; the name is kept, since rooms bind the end of the fade-in to it.
    Event onFadeOut;
    bool fadeOut = false;
    std::vector<Ref<Sprite>> sprites;  ///< Collected when it is created.

    static void describe(Schema<FadeOutSprite>& schema);

    /// Lowers `sprites` each frame until one reaches 0.
    void FadeOut();
    /// Waits `deley` seconds, then raises the object's own sprites until one reaches 1, and fires `onFadeOut`.
    Routine FadeIn(float deley);
    /// Lowers the own sprites of `obj` until one reaches 0; fires nothing.
    Routine FadeOut(Ref<Object> obj);

protected:
    void whenCreated() override;
    void everyFrame() override;
};

/// Fades interface images in up to the alpha each had when it was created, or only up to `percent`.
class FadeInImage final : public Component {
public:
    bool fadeIn = false;
    std::vector<Ref<Image>> images;
    std::vector<float> startAlphaImage;  ///< Each image's alpha when created: the most it fades to.
    bool onlyTo = false;                 ///< Only its own images, ending at `percent`.
    float percent = 0.0F;
    bool thisOne = false;  ///< Its own image is rising alone.

    static void describe(Schema<FadeInImage>& schema);

    void FadeIn();
    void FadeInNew();
    void FadeInThisOne();

protected:
    void whenCreated() override;
    void everyFrame() override;

private:
    void setAll(float alpha);
};

/// A cross-fade from one set of sprites to another, switching colliders off before it and on after it.
class Sir final : public Component {
public:
    std::vector<Ref<Sprite>> objectsToFadeOut;
    std::vector<Ref<Sprite>> objectsToFadeIn;
    std::vector<Ref<BoxCollider>> collidersToTurnOff;
    std::vector<Ref<BoxCollider>> collidersToTurnOn;
    bool finish = false;  ///< The cross-fade is running.

    static void describe(Schema<Sir>& schema);

    /// Starts the cross-fade 0.55 s later.
    void Finish();
    void test();

protected:
    void everyFrame() override;
};

/// Keeps the alpha of its object's world text at that of another object's sprite.
class FollowAlphaSprite final : public Component {
public:
    Ref<Object> spriteRenderer;

    static void describe(Schema<FollowAlphaSprite>& schema);

protected:
    void everyFrame() override;
};

/// Makes what touches it more opaque at each call.
class SpriteRendereOpacityIncrease final : public Component {
public:
    float i = 0.0F;  ///< The alpha given at the next call.

    static void describe(Schema<SpriteRendereOpacityIncrease>& schema);

    /// The sprite on the collider's object, or its nearest ancestor's, becomes white at alpha `i`; `i` then grows.
    void increaseTransparency(Ref<Collider> other);
};

/// Fades the start colour of its object's particles out.
class ParticleHelper final : public Component {
public:
    bool fadeOut = false;
    Event onFadeOut;
    Ref<ParticleEmitter> ps;  ///< Taken when it first starts.

    static void describe(Schema<ParticleHelper>& schema);

    void FadeOut();
    void SetLoop(bool b);

protected:
    void whenStarted() override;
    void everyFrame() override;
};

}  // namespace lk
