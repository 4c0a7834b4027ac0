#pragma once

#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class MiniGameContrloller;
class OnTriggerEnterEvent;
class ZoomAnimation;
template <typename T>
class Schema;

namespace screw_plate {

inline constexpr int kScrews = 6;             ///< Screws that hold the box shut.
inline constexpr float kFadeStep = 0.03F;     ///< Alpha a turning screw loses each frame.
inline constexpr int kFirstEmptiedSlot = 1;   ///< The bar slots emptied by the last screw, from this one...
inline constexpr int kLastEmptiedSlot = 3;    ///< ...to this one.
inline constexpr int kAncestorOfCloseUp = 4;  ///< The close-up's animated part stands this many levels above a screw.

/// One frame of a screw's fade: its alpha afterwards, and whether the fade has ended with it.
struct Fade {
    float alpha = 0.0F;
    bool ended = false;
};
Fade fadeStep(float alpha);

/// Whether the tool in hand, named `held` (empty when the hand is empty), turns a screw that wants `toolName`.
bool toolFits(const std::string& held, const std::string& toolName, bool canTurn);

}  // namespace screw_plate

/// One of the six screws of the box's plate. With the right tool in hand a tap on it, or the tool dragged onto it,
/// turns it out; it fades away and the tool goes back in hand for the next one. The sixth closes the close-up for
/// good and swaps the shut box for the open one. Only one screw turns at a time.
///
/// A screw's object carries an animator with the state "PodrumSraf", a sprite and a box collider; the close-up's
/// animated part is four levels above it.
class Srafovi final : public Component {
public:
    std::string AssetName;        ///< The name of the bar item that unscrews: compared exactly with the item in hand.
    int hintID = 0;               ///< The step marked done when this screw comes out.
    int assetID = 0;              ///< The bar slot of the tool, by item index, that goes back in hand after each screw.
    Ref<Object> zatvorenaKutija;  ///< The shut box, hidden at the end.
    Ref<Object> otvorenaKutija;   ///< The open box, shown at the end.
    Ref<Object> pointer;          ///< The hint pointer, hidden as each screw comes out.
    /// The close-up's fade, off while this screw fades, since it would otherwise write the close-up's alpha over the
    /// screw's own.
    Ref<ZoomAnimation> zoom;
    Ref<Object> overlay;           ///< Hidden when a screw starts turning.
    Ref<MiniGameContrloller> mgc;  ///< The close-up's opener, locked when the last screw is out.
    bool fadeOut = false;          ///< This screw is fading away.

    static inline ClassWide<int> counter{0};      ///< Screws out, shared by the plate.
    static inline ClassWide<bool> canTurn{true};  ///< No screw is turning now.

    static void describe(Schema<Srafovi>& schema);

    /// A tap on this screw: it turns out when the right tool is in hand and no other screw turns.
    void Rotate();
    /// The tool dragged onto a screw: the relay's partner is the screw, which turns out whatever is in hand. The
    /// relay forgets it afterwards.
    void RotateOnDrag(Ref<OnTriggerEnterEvent> relay);
    /// Puts the tool back in hand, with its slot highlighted, unless something is in hand already.
    void DelaySelect();
    /// The lid is off: the close-up goes back and the shut box gives way to the open one.
    void Finish();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    /// Turns `screw` out, with this screw's overlay.
    void unscrew(Srafovi& screw);
};

}  // namespace lk
