/*
 * Moves the alpha of sprites, interface images, world text and particles, for the fades by a fixed
 * step each frame. A call such as `FadeIn` sets a flag or schedules a delayed call, and
 * `everyFrame` then does the stepping and clears the flag at the end; the two routines of
 * `FadeOutSprite` loop from frame to frame themselves. The sprites of a set step together and the
 * fade stops when the first one arrives, so sprites that began at different alphas also finish at
 * different ones.
 */
#include "kit/faders/faders.hpp"

#include "engine/render/world_text.hpp"
#include "engine/scene/engine.hpp"
#include "kit/common/kit_links.hpp"
#include "level/camera/mini_game.hpp"

namespace lk {

LK_COMPONENT(FadeInSpriteBetter);
LK_COMPONENT(FadeInSprite);
LK_COMPONENT(FadeOutSprite);
LK_COMPONENT(FadeInImage);
LK_COMPONENT(Sir);
LK_COMPONENT(FollowAlphaSprite);
LK_COMPONENT(SpriteRendereOpacityIncrease);
LK_COMPONENT(ParticleHelper);

namespace {

constexpr float kCrossFadeDelay = 0.55F;    ///< Seconds from `Sir.Finish` to the cross-fade.
constexpr float kZeroAlphaWait = 1.0F;      ///< Seconds before `FadeInSprite.FadeInZeroAlpha` fades in.
constexpr float kAfterFadeOutWait = 1.35F;  ///< Added to the delay when a fade-out was running.
constexpr float kOpacityIncrease = 0.01F;   ///< Of `SpriteRendereOpacityIncrease`, per call.

// A fade lasts many frames and a sprite may go in the meantime, so the sets hold references that
// are looked up and checked at each step, not bare pointers.
std::vector<Ref<Sprite>> refsTo(const std::vector<Sprite*>& sprites) { return {sprites.begin(), sprites.end()}; }

/// Steps every sprite of a set; returns whether one of them reached `end` (1 or more rising, 0 or less falling).
bool stepAll(const std::vector<Ref<Sprite>>& sprites, float step, float end) {
    // Every sprite is stepped even after one has arrived, which keeps the set moving evenly. An
    // empty set returns false, so the caller's fade goes on.
    bool reached = false;
    for (const Ref<Sprite>& s : sprites) {
        if (Sprite* sprite = s.get()) {
            const float alpha = kit::stepAlpha(*sprite, step);
            reached = reached || (step > 0 ? alpha >= end : alpha <= end);
        }
    }
    return reached;
}

}  // namespace

// ---- FadeInSpriteBetter

void FadeInSpriteBetter::describe(Schema<FadeInSpriteBetter>& schema) {
    using Self = FadeInSpriteBetter;
    schema.field("fadeIn", &Self::fadeIn)
        .field("fadeOut", &Self::fadeOut)
        .field("onFadeIn", &Self::onFadeIn)
        .field("onFadeOut", &Self::onFadeOut)
        .field("FadeInOnEnable", &Self::FadeInOnEnable)
        .field("DeactivateAfterFadeOut", &Self::DeactivateAfterFadeOut)
        .field("activateOnFadeOut", &Self::activateOnFadeOut);
    // The delayed calls pass these same strings to `invoke`, so renaming an operation means
    // changing both places.
    schema.operation("FadeIn", &Self::FadeIn)
        .operation("FadeOut", &Self::FadeOut)
        .operation("FadeInDelay", &Self::FadeInDelay)
        .operation("FadeOutDelay", &Self::FadeOutDelay);
}

void FadeInSpriteBetter::whenEnabled() {
    if (FadeInOnEnable) FadeIn();
}

void FadeInSpriteBetter::FadeIn() {
    fadeIn = true;
    // Clearing the other flag keeps `everyFrame` from adding and subtracting the same step in one
    // frame, which would hold the alpha still.
    fadeOut = false;
    if (Sprite* s = sprite()) s->color.a = 0.0F;
    object().setActive(true);
}

void FadeInSpriteBetter::FadeOut() {
    fadeIn = false;
    fadeOut = true;
    // The fade restarts from full alpha wherever a running one stood: at 0.4 the sprite jumps to 1
    // and then takes about 50 frames to vanish.
    if (Sprite* s = sprite()) s->color.a = 1.0F;
    if (activateOnFadeOut) object().setActive(true);
}

void FadeInSpriteBetter::FadeInDelay(float delay) { invoke("FadeIn", delay); }
void FadeInSpriteBetter::FadeOutDelay(float delay) { invoke("FadeOut", delay); }

void FadeInSpriteBetter::everyFrame() {
    Sprite* s = sprite();
    if (s == nullptr) return;
    if (fadeIn && kit::stepAlpha(*s, kFadeStep) >= 1.0F) {
        onFadeIn.fire();
        fadeIn = false;
    }
    if (fadeOut && kit::stepAlpha(*s, -kFadeStep) <= 0.0F) {
        onFadeOut.fire();
        fadeOut = false;
        // Switching off comes last, because the event and the flag must be dealt with while the
        // object is still active.
        if (DeactivateAfterFadeOut) object().setActive(false);
    }
}

// ---- FadeInSprite

void FadeInSprite::describe(Schema<FadeInSprite>& schema) {
    using Self = FadeInSprite;
    schema.field("fadeInTest", &Self::fadeInTest)
        .field("fadeIn", &Self::fadeIn)
        .field("fadeOut", &Self::fadeOut)
        .field("disableAfterFadeOut", &Self::disableAfterFadeOut)
        .field("images", &Self::images)
        .field("fadeOnStart", &Self::fadeOnStart)
        .field("zoom", &Self::zoom);
    schema.operation("FadeIn", &Self::FadeIn)
        .operation("FadeOut", &Self::FadeOut)
        .operation("FadeOutGetNew", &Self::FadeOutGetNew)
        .operation("FadeInDelay", &Self::FadeInDelay)
        .operation("FadeOutDelay", &Self::FadeOutDelay)
        .operation("FadeInZeroAlpha", &Self::FadeInZeroAlpha)
        .operation("delay", &Self::delay);
}

// Replaces the whole list. A descendant that is switched on later joins the fade only when
// `FadeOutGetNew` collects again.
void FadeInSprite::collect() { images = refsTo(kit::spritesBelow(object())); }

void FadeInSprite::setAll(float alpha) {
    for (const Ref<Sprite>& s : images) {
        if (Sprite* sprite = s.get()) sprite->color.a = alpha;
    }
}

void FadeInSprite::holdZoom(bool held) {
    if (ZoomAnimation* z = zoom.get()) z->setEnabled(!held);
}

void FadeInSprite::whenStarted() {
    collect();
    // The sprites have to be collected first, as this reaches only those in `images`.
    if (!fadeInTest) setAll(0.0F);
    if (fadeOnStart) {
        fadeIn = true;
        holdZoom(true);
    }
}

void FadeInSprite::everyFrame() {
    if (fadeIn) {
        bool passed = false;
        for (const Ref<Sprite>& s : images) {
            // The step stands before `|| passed` on purpose: the other way round, the first sprite
            // past 1 would keep the rest from being stepped in that frame. From 0, 14 steps give
            // 0.98 and the 15th passes 1.
            if (Sprite* sprite = s.get()) passed = kit::stepAlpha(*sprite, kQuickFadeStep) > 1.0F || passed;
        }
        if (passed) {
            holdZoom(false);
            fadeIn = false;
        }
    }
    if (fadeOut) {
        bool reached = false;
        for (const Ref<Sprite>& s : images) {
            Sprite* sprite = s.get();
            // The test itself takes the step. Sprites that are still visible are skipped after it,
            // so only those at 0 or below can be switched off and end the fade.
            if (sprite == nullptr || kit::stepAlpha(*sprite, -kQuickFadeStep) > 0.0F) continue;
            reached = true;
            if (disableAfterFadeOut) sprite->object().setActive(false);
        }
        if (reached) fadeOut = false;
    }
}

void FadeInSprite::FadeIn() { fadeIn = true; }

void FadeInSprite::FadeOut() {
    fadeOut = true;
    cancelInvoke();
}

void FadeInSprite::FadeOutGetNew() {
    collect();
    FadeOut();
}

void FadeInSprite::FadeInDelay(float delay) { invoke("FadeIn", delay); }
void FadeInSprite::FadeOutDelay(float delay) { invoke("FadeOut", delay); }

// With a `delay` of 0.5 the fade-in begins after 1.85 s if a fade-out was running, and after 1 s
// if none was. The branch is chosen by `fadeOut`, so that flag is tested before it is cleared.
void FadeInSprite::FadeInZeroAlpha(float delay) {
    setAll(0.0F);
    if (delay == 0.0F) {
        fadeIn = true;
        holdZoom(true);
        return;
    }
    fadeIn = false;
    if (fadeOut) {
        fadeOut = false;
        invoke("delay", delay + kAfterFadeOutWait);
    } else {
        invoke("delay", kZeroAlphaWait);
    }
}

void FadeInSprite::delay() {
    // Cleared a second time, because a `FadeIn` called during the wait may already have raised the
    // sprites.
    setAll(0.0F);
    if (!fadeOut) fadeIn = true;
    holdZoom(true);
}

// ---- FadeOutSprite

void FadeOutSprite::describe(Schema<FadeOutSprite>& schema) {
    using Self = FadeOutSprite;
    schema.field("onFadeOut", &Self::onFadeOut).field("fadeOut", &Self::fadeOut).field("sprites", &Self::sprites);
    // `FadeOut` is overloaded, so the casts are needed to pick the flag-setting method here and
    // the routine below.
    schema.operation("FadeOut", static_cast<void (Self::*)()>(&Self::FadeOut))
        .operation("FadeIn", &Self::FadeIn)
        .operation("FadeOut", static_cast<Routine (Self::*)(Ref<Object>)>(&Self::FadeOut));
}

// The set is fixed at creation; descendants that are inactive at that moment are not faded by
// `FadeOut()`.
void FadeOutSprite::whenCreated() { sprites = refsTo(kit::spritesBelow(object())); }

void FadeOutSprite::FadeOut() { fadeOut = true; }

void FadeOutSprite::everyFrame() {
    if (fadeOut && stepAll(sprites, -kFadeStep, 0.0F)) fadeOut = false;
}

Routine FadeOutSprite::FadeIn(float deley) {
    // Gathered before the wait, so a sprite added to the object during it stays out of this fade.
    // The alpha is not reset: the sprites rise from wherever they stand.
    const std::vector<Ref<Sprite>> own = refsTo(object().getAll<Sprite>());
    co_await seconds(deley);
    while (!stepAll(own, kFadeStep, 1.0F)) co_await nextFrame();
    onFadeOut.fire();
}

// Works apart from the `fadeOut` flag and the `sprites` list, so it can lower another object while
// this one's own fade runs. `obj` must refer to an object when the routine begins.
Routine FadeOutSprite::FadeOut(Ref<Object> obj) {
    const std::vector<Ref<Sprite>> theirs = refsTo(obj->getAll<Sprite>());
    while (!stepAll(theirs, -kFadeStep, 0.0F)) co_await nextFrame();
}

// ---- FadeInImage

void FadeInImage::describe(Schema<FadeInImage>& schema) {
    using Self = FadeInImage;
    schema.field("fadeIn", &Self::fadeIn)
        .field("images", &Self::images)
        .field("startAlphaImage", &Self::startAlphaImage)
        .field("onlyTo", &Self::onlyTo)
        .field("percent", &Self::percent)
        .field("thisOne", &Self::thisOne);
    schema.operation("FadeIn", &Self::FadeIn)
        .operation("FadeInNew", &Self::FadeInNew)
        .operation("FadeInThisOne", &Self::FadeInThisOne);
}

void FadeInImage::whenCreated() {
    const std::vector<Image*> found = onlyTo ? object().getAll<Image>() : kit::activeBelow<Image>(object());
    images.assign(found.begin(), found.end());
    startAlphaImage.clear();
    // The alphas are read before `setAll` clears them, and in the order of `images`, since
    // `everyFrame` pairs the two lists by index.
    for (Image* image : found) startAlphaImage.push_back(image->color.a);
    setAll(0.0F);
}

void FadeInImage::setAll(float alpha) {
    for (const Ref<Image>& i : images) {
        if (Image* image = i.get()) image->color.a = alpha;
    }
}

void FadeInImage::everyFrame() {
    if (fadeIn) {
        bool ended = false;
        for (std::size_t k = 0; k < images.size(); ++k) {
            Image* image = images[k].get();
            if (image == nullptr) continue;
            const float a = image->color.a + kFadeStep;
            // `images` can be changed from outside and grow longer than the saved alphas; the
            // extra images may rise to 1.
            const float most = k < startAlphaImage.size() ? startAlphaImage[k] : 1.0F;
            // A step that would pass the saved alpha is dropped, not shortened: an image saved at
            // 0.75 rises to about 0.74 and stays there, because the next step would give 0.76.
            if (a <= most) image->color.a = a;
            ended = ended || a >= 1.0F || (onlyTo && a >= percent);
        }
        if (ended) fadeIn = false;
    }
    if (thisOne) {
        // This rise ignores the saved alpha and goes on to 1. Without an image of its own the flag
        // is dropped at once.
        if (Image* own = object().get<Image>()) {
            own->color.a += kFadeStep;
            if (own->color.a >= 1.0F) thisOne = false;
        } else {
            thisOne = false;
        }
    }
}

void FadeInImage::FadeIn() {
    // Without `onlyTo` the images go on from their present alpha, whereas `FadeInNew` clears them
    // in either case.
    if (onlyTo) setAll(0.0F);
    fadeIn = true;
}

void FadeInImage::FadeInNew() {
    setAll(0.0F);
    fadeIn = true;
}

void FadeInImage::FadeInThisOne() {
    if (Image* own = object().get<Image>()) own->color.a = 0.0F;
    thisOne = true;
}

// ---- Sir

void Sir::describe(Schema<Sir>& schema) {
    schema.field("objectsToFadeOut", &Sir::objectsToFadeOut)
        .field("objectsToFadeIn", &Sir::objectsToFadeIn)
        .field("collidersToTurnOff", &Sir::collidersToTurnOff)
        .field("collidersToTurnOn", &Sir::collidersToTurnOn)
        .field("finish", &Sir::finish);
    schema.operation("Finish", &Sir::Finish).operation("test", &Sir::test);
}

void Sir::Finish() { invoke("test", kCrossFadeDelay); }

// Runs when the wait of `Finish` is over, so the colliders in `collidersToTurnOff` keep working
// until the sprites begin to move.
void Sir::test() {
    for (const Ref<BoxCollider>& c : collidersToTurnOff) {
        if (BoxCollider* collider = c.get()) collider->setEnabled(false);
    }
    finish = true;
}

void Sir::everyFrame() {
    if (!finish) return;
    // Only the outgoing set decides when the cross-fade ends. If it starts at 0.5, it is gone
    // after about 50 steps of 0.01, and incoming sprites that started at 0 stop near 0.5.
    for (const Ref<Sprite>& s : objectsToFadeIn) {
        if (Sprite* sprite = s.get()) {
            sprite->object().setActive(true);
            kit::stepAlpha(*sprite, kCrossFadeStep);
        }
    }
    if (!stepAll(objectsToFadeOut, -kCrossFadeStep, 0.0F)) return;
    // Reached once per cross-fade, so the colliders are switched on a single time and not in every
    // later frame.
    finish = false;
    for (const Ref<BoxCollider>& c : collidersToTurnOn) {
        if (BoxCollider* collider = c.get()) collider->setEnabled(true);
    }
}

// ---- small followers

void FollowAlphaSprite::describe(Schema<FollowAlphaSprite>& schema) {
    schema.field("spriteRenderer", &FollowAlphaSprite::spriteRenderer);
}

void FollowAlphaSprite::everyFrame() {
    auto* text = object().get<WorldText>();
    const Object* followed = spriteRenderer.get();
    // The sprite is looked up anew each frame; while either side is missing, the text keeps its
    // last alpha.
    const Sprite* sprite = followed != nullptr ? followed->get<Sprite>() : nullptr;
    if (text != nullptr && sprite != nullptr) text->color.a = sprite->color.a;
}

void SpriteRendereOpacityIncrease::describe(Schema<SpriteRendereOpacityIncrease>& schema) {
    schema.field("i", &SpriteRendereOpacityIncrease::i);
    schema.operation("increaseTransparency", &SpriteRendereOpacityIncrease::increaseTransparency);
}

void SpriteRendereOpacityIncrease::increaseTransparency(Ref<Collider> other) {
    // The whole colour is replaced, so any tint the sprite had is lost.
    if (auto* sprite = other->object().getInParent<Sprite>()) sprite->color = Color{1.0F, 1.0F, 1.0F, i};
    // One counter serves everything that touches: a second sprite goes on from the alpha the first
    // had reached. It grows even when no sprite was found.
    i += kOpacityIncrease;
}

void ParticleHelper::describe(Schema<ParticleHelper>& schema) {
    schema.field("fadeOut", &ParticleHelper::fadeOut)
        .field("onFadeOut", &ParticleHelper::onFadeOut)
        .field("ps", &ParticleHelper::ps);
    schema.operation("FadeOut", &ParticleHelper::FadeOut).operation("SetLoop", &ParticleHelper::SetLoop);
}

void ParticleHelper::whenStarted() { ps = Ref<ParticleEmitter>(object().get<ParticleEmitter>()); }

void ParticleHelper::FadeOut() { fadeOut = true; }

// `ps` is filled by `whenStarted`, so this may be called only after that, on an object that has an
// emitter.
void ParticleHelper::SetLoop(bool b) { ps->setLooping(b); }

void ParticleHelper::everyFrame() {
    if (!fadeOut) return;
    ParticleEmitter* system = ps.get();
    if (system == nullptr) return;
    // The alpha is not restored at the end, so unless something else raises it, another `FadeOut`
    // ends and fires the event on its first frame.
    system->startColor.a -= kFadeStep;
    if (system->startColor.a > 0.0F) return;
    onFadeOut.fire();
    fadeOut = false;
}

}  // namespace lk
