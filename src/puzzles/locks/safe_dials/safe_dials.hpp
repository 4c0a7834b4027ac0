#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Animator;
class BoxCollider;
class OnTriggerEnterEvent;
class Sprite;
class SpriteMask;
template <typename T>
class Schema;

namespace safe_dial {

/// The gem that every order starts with, and the one a reset goes back to.
inline constexpr std::string_view kFirstGem = "Red";
/// The eight gems of a safe, in the order one safe wants them lit.
using GemOrder = std::array<std::string_view, 8>;
inline constexpr GemOrder kSefRotateOrder = {"Red", "Yellow", "Pink", "Blue", "Cyan", "Green", "Purple", "Orange"};
inline constexpr GemOrder kLikovnoOrder = {"Red", "Orange", "Purple", "Green", "Cyan", "Blue", "Yellow", "Pink"};

/// The dial's angle about z in degrees when it snaps to the gem of this name; 0 for a name that is no gem.
float snapAngle(std::string_view gem);
/// The gem wanted after `gem`: its successor in `order`, the last gem itself after the last, and the first gem
/// after a name that is not in the order.
std::string_view nextGem(const GemOrder& order, std::string_view gem);

}  // namespace safe_dial

/// A safe with eight coloured gems round a dial. The player turns the dial, lets it go over a gem, and after a short
/// pause the gem lights when it is the next colour of the safe's order; a wrong one darkens every gem and the order
/// starts again from red. Once all eight are lit the close-up goes back and the safe opens in the room.
///
/// The dial is the component's own object, with a 2D circle collider that takes the finger; its press and release
/// come from that collider and its drag from content. Each gem is an object with a box collider (listed in
/// `colliders`) whose first child is named by the gem's colour and carries its sprite mask (listed in `masks`). The
/// marker turns with the dial and records the gem it overlaps.
class SafeDial : public Component {
public:
    Event onRestart;                          ///< After a wrong gem, or a hint's reset: every gem went dark.
    Event onCorrect;                          ///< A gem lit.
    Ref<OnTriggerEnterEvent> rotateCheck;     ///< The marker; its `otherObj` is the gem holder under it, or none.
    std::vector<Ref<SpriteMask>> masks;       ///< One a gem; a gem is lit while its mask is enabled.
    std::vector<Ref<BoxCollider>> colliders;  ///< One a gem holder; the marker finds a holder only while it is on.
    Ref<BoxCollider> background;              ///< The close-up's background, which would close it.
    Ref<Object> Papir;                        ///< The safe's opener in the room; its box collider goes when it opens.
    Ref<Animator> PapirAnim;                  ///< The close-up's animator, sent back when the safe opens.
    Ref<Object> OpenSef;                      ///< The open safe, hidden until it opens.
    std::vector<Ref<Sprite>> FadeIn;          ///< Faded in as the safe opens.
    std::vector<Ref<Sprite>> FadeOut;         ///< Faded out as it opens, and switched off 2 s after it shows.

    std::string nextGem{safe_dial::kFirstGem};  ///< The colour wanted next.
    bool finish = false;                        ///< Every gem is lit.
    bool transp = false;                        ///< The opening fade runs.
    glm::vec3 screenPos{0.0F};                  ///< Screen pixels of the dial's centre, taken at each press.
    float angleOffset = 0.0F;                   ///< Degrees between the dial and the finger, taken at the press.

    static void describe(Schema<SafeDial>& schema);

    void Press();
    void OnDrag();
    /// Snaps the dial to the gem under the marker and judges it after a pause; nothing when the marker is on none.
    void Release();
    /// The wrong-gem reset: `ERROR`, `onRestart`, every gem dark and findable, red wanted next.
    void ResetSafe();
    /// A hint's reset: `onRestart`, every gem dark, red wanted next; silent, and the gem holders stay as they are.
    void ResetSafeHint();
    /// Makes the marker forget the gem it overlaps.
    void ClearOnTrigger();
    void ActivateListenerOnCorrect(int index);
    void DeactivateListenerOnCorrect(int index);

protected:
    /// How the two safes differ.
    struct Variant {
        const safe_dial::GemOrder* order;
        float checkWait;   ///< Seconds between the snap and the judgement.
        bool soundFirst;   ///< A right gem sounds before `onCorrect` fires, not after.
        bool finishFirst;  ///< The finish event fires right after the fanfare, before anything is locked.
        bool lockParent;   ///< The opening also switches off the collider on the dial's parent.
    };
    explicit SafeDial(const Variant& variant) : variant_(variant) {}

    virtual Event& finishEvent() = 0;

    void whenStarted() override;
    void whenPointerDown() override { Press(); }
    void whenPointerUp() override { Release(); }
    void everyFrame() override;

private:
    void setDialCollider(bool on);
    /// Walks the masks: sets `finish` and starts the opening when every one is lit.
    void completionTest();
    Routine Check();
    Routine FinishDelay();

    Variant variant_;
};

/// The history room's safe.
class SefRotate final : public SafeDial {
public:
    Event onFinish;  ///< The safe opened: fired last as it starts to open.

    SefRotate();
    static void describe(Schema<SefRotate>& schema);

protected:
    Event& finishEvent() override { return onFinish; }
};

/// The art room's safe: another order, a quicker judgement, and the finish event first.
class SefRotateLikovno final : public SafeDial {
public:
    Event onFinishSafe;  ///< The safe opened: fired right after the fanfare.

    SefRotateLikovno();
    static void describe(Schema<SefRotateLikovno>& schema);

    /// Switches every content listener of `onFinishSafe` off.
    void DisableOnFinish();

protected:
    Event& finishEvent() override { return onFinishSafe; }
};

}  // namespace lk
