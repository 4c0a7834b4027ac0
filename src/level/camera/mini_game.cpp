#include "level/camera/mini_game.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflect/schema.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/field_of_view.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(MiniGameContrloller);
LK_COMPONENT(ZoomAnimation);

namespace {

constexpr float kZoomBackAfter = 0.7F;         ///< Seconds after closing until zoom is allowed again.
constexpr float kListenerSwitchDelay = 0.02F;  ///< Seconds before a delayed listener switch.

template <typename T>
std::vector<Ref<T>> refsTo(const std::vector<T*>& parts) {
    return {parts.begin(), parts.end()};
}

}  // namespace

// ---- MiniGameContrloller

void MiniGameContrloller::describe(Schema<MiniGameContrloller>& schema) {
    using Self = MiniGameContrloller;
    schema.field("onClose", &Self::onClose).field("step", &Self::step);
    schema.operation("Close", &Self::Close)
        .operation("CloseAfter", &Self::CloseAfter)
        .operation("ActivateListenerOnClose", &Self::ActivateListenerOnClose)
        .operation("DeactivateListenerOnClose", &Self::DeactivateListenerOnClose)
        .operation("ActivateListenerOnCloseDelay", &Self::ActivateListenerOnCloseDelay)
        .operation("Delay", &Self::Delay);
}

void MiniGameContrloller::Close() {
    onClose.fire();
    if (TouchController* camera = TouchController::instance.get().get()) camera->EnableZoomAfter(kZoomBackAfter);
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->delay = 0.0F;
}

Routine MiniGameContrloller::CloseAfter(float sec) {
    co_await seconds(sec);
    onClose.fire();
}

void MiniGameContrloller::ActivateListenerOnClose(int index) { switchListener(onClose, index, true); }
void MiniGameContrloller::DeactivateListenerOnClose(int index) { switchListener(onClose, index, false); }

void MiniGameContrloller::ActivateListenerOnCloseDelay(int index) {
    step = index;
    invoke("Delay", kListenerSwitchDelay);
}

void MiniGameContrloller::Delay() { switchListener(onClose, step, true); }

// ---- ZoomAnimation

void ZoomAnimation::describe(Schema<ZoomAnimation>& schema) {
    using Self = ZoomAnimation;
    schema.field("alpha", &Self::alpha)
        .field("objectForFade", &Self::objectForFade)
        .field("sprites", &Self::sprites)
        .field("materials", &Self::materials)
        .field("isActive", &Self::isActive)
        .field("zoom", &Self::zoom)
        .field("fitScreen", &Self::fitScreen);
    schema.operation("GetNewSpritesForFadeOut", &Self::GetNewSpritesForFadeOut);
}

namespace {

constexpr float kWideShrink = 1.5F;  ///< The power of the height share that sizes close-ups on wide screens.

}  // namespace

float closeUpFit(float width, float height) {
    constexpr float kDegrees = 3.14159265F / 180.0F;
    const auto halfHeight = [](float fov) { return std::tan(fov * 0.5F * kDegrees); };
    // The share of the height a close-up takes on a 16:9 screen; a little less again on wider ones, where the
    // level's top-right buttons stand over the close-up's corner rather than beside it.
    const float share = halfHeight(roomFieldOfView(width, height)) / halfHeight(roomFieldOfView(16.0F, 9.0F));
    return share >= 1.0F ? 1.0F : std::pow(share, kWideShrink);
}

void ZoomAnimation::whenCreated() {
    if (fitScreen) {
        // Once: a copy of a fitted close-up takes its size along.
        fitScreen = false;
        const Screen& screen = engine().screen();
        const float fit = closeUpFit(static_cast<float>(screen.width), static_cast<float>(screen.height));
        const glm::vec3 scale = transform().localScale();
        transform().setLocalScale({scale.x * fit, scale.y * fit, scale.z});
    }
    rest_ = transform().localScale();
}

void ZoomAnimation::whenStarted() {
    if (Object* root = objectForFade.get()) {
        sprites = refsTo(root->getAllInChildren<Sprite>(false));
        materials = refsTo(root->getAllInChildren<Drawn>(false));
    }
}

void ZoomAnimation::GetNewSpritesForFadeOut() {
    if (Object* root = objectForFade.get()) sprites = refsTo(root->getAllInChildren<Sprite>(true));
}

void ZoomAnimation::everyFrame() {
    for (const Ref<Sprite>& s : sprites) {
        if (Sprite* sprite = s.get()) sprite->color.a = alpha;
    }
    for (const Ref<Drawn>& d : materials) {
        if (Drawn* drawn = d.get()) drawn->materialColor.a = alpha;
    }
    if (Object* root = objectForFade.get()) root->setActive(isActive);
    // Only a zoom that the animation moved touches the scale, so that close-ups without one keep theirs.
    if (zoom != appliedZoom_) {
        appliedZoom_ = zoom;
        transform().setLocalScale({rest_.x * zoom, rest_.y * zoom, rest_.z});
    }
}

}  // namespace lk
