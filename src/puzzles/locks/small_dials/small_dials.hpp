#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class BoxCollider;
class PointerAnim;
template <typename T>
class Schema;

namespace small_dial {

/// Degrees of clip two's window, both ends inside; its angle is read back from 0 to 360.
inline constexpr float kClipTwoFrom = 114.0F;
inline constexpr float kClipTwoTo = 121.0F;
/// Degrees of clip one's window, both ends inside.
inline constexpr float kClipOneFrom = 170.0F;
inline constexpr float kClipOneTo = 212.0F;
/// Whether an angle lies in a window, both ends inside.
bool inWindow(float degrees, float from, float to);

/// The band's local y before the finger's move: past the threshold upwards it jumps to `down`, past it downwards
/// to `up`, otherwise it stays.
float wrapBand(float y, float threshold, float up, float down);
/// The band's vertical squash for a local y.
float bandSquash(float localY, float scale);

}  // namespace small_dial

/// The paper-clip lock: two clips turned by the finger; when both rest inside their windows the safe opens.
class Spajalice final : public Component {
public:
    Ref<Object> spajalicaOne;   ///< Clip one, turning about z.
    Ref<Object> spajalicaTwo;   ///< Clip two.
    glm::vec3 vectorOne{0.0F};  ///< Clip one's euler angles at the start, where `Restart` puts it back.
    glm::vec3 vectorTwo{0.0F};
    glm::vec3 screenPos{0.0F};     ///< Screen pixels of the held clip's centre, taken at the press.
    float angleOffset = 0.0F;      ///< Degrees between the held clip and the finger, taken at the press.
    bool one = false;              ///< Clip two rests inside its window.
    bool two = false;              ///< Clip one rests inside its window.
    Ref<Object> sef;               ///< The safe's opener, with its close-up controller and box collider.
    Ref<Object> otvorenSef;        ///< The open safe, shown once the lock opens.
    Ref<BoxCollider> background;   ///< The close-up's background, off while the lock opens.
    Ref<PointerAnim> pointerMove;  ///< The hint finger, hidden once a clip the hint shows is in its window.

    static void describe(Schema<Spajalice>& schema);

    void Press(Ref<Object> clip);
    void OnDrag(Ref<Object> clip);
    /// Tests both windows; both inside open the safe.
    void Release(Ref<Object> clip);
    /// Both clips back to their start angles.
    void Restart();
    /// The open safe shows; called by name 0.8 s after the lock has gone back.
    void Delay();

protected:
    void whenStarted() override;

private:
    Routine Finish();
};

/// The art-style panel: tapping a plate turns the pointer in the middle to it, and the first style of `styles`
/// opens the safe and shows a key. One component sits on each plate; the plates share one counter.
///
/// Warning: `key1` must start inactive with its box collider enabled, since a disabled one counts as solved.
class RotateOnMouseClick final : public Component {
public:
    Ref<Object> pointer;              ///< The pointer in the middle of the panel.
    Ref<Object> safe;                 ///< The safe, whose sprite changes as it opens.
    Picture safeOpen;                 ///< The open safe's picture.
    Ref<Object> background;           ///< The panel's background.
    Ref<Object> key1;                 ///< The key that the safe holds.
    std::vector<std::string> styles;  ///< The art styles; only the first opens the safe.

    /// 0 unsolved, 1 the right style tapped, 2 opening, 3 and above open.
    static inline ClassWide<int> counter{0};

    RotateOnMouseClick();
    static void describe(Schema<RotateOnMouseClick>& schema);

    /// A plate's tap: the pointer turns to it, and the right style counts.
    void Check(std::string style);
    /// Brings the panel close.
    void Klik();
    /// Sends the panel back.
    void Close();

protected:
    void whenStarted() override;
    void everyFrame() override;
};

/// The electricity meter's number band: scrolls up and down with the finger and wraps round; it tests nothing.
class Strujomer final : public Component {
public:
    Ref<Object> traka;            ///< The band.
    float obrtY = 0.0F;           ///< Local y beyond which the band jumps round.
    float localUp = 0.0F;         ///< Local y that the band jumps to when pulled down past the threshold.
    float localDown = 0.0F;       ///< Local y that the band jumps to when pulled up past the threshold.
    float brzina = 1.0F;          ///< Band movement per unit of finger movement.
    float rotationScale1 = 0.0F;  ///< Vertical squash per unit of local y, as the band curves away.
    float oldPositionY = 0.0F;    ///< The finger's last world y.

    static void describe(Schema<Strujomer>& schema);

    void Clicked();
    void DragingUpDown();
};

}  // namespace lk
