#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;

namespace rings {

/// Whether an angle as the engine reads it (degrees, 0 up to 360) stands upright: it rounds to a whole degree, and
/// a full turn counts as none, so that 359.99 and 360 pass as 0 does.
bool upright(float degrees);

}  // namespace rings

/// One of the three rings of the butterfly picture. A tap turns it a quarter, carrying its pieces; the pieces on
/// the two places that it shares with the middle ring pass from ring to ring.
class MiniGameLeptirKrug final : public Component {
public:
    /// Its pieces off the shared places, in the order they reach its shared place as it turns: a queue whose head
    /// arrives next and whose tail takes the piece that leaves.
    std::vector<Ref<Object>> pieces;
    Ref<Object> startingLeft;   ///< The piece that starts between the left and the middle ring.
    Ref<Object> startingRight;  ///< The piece that starts between the middle and the right ring.

    static inline ClassWide<Ref<Object>> leftMiddlePiece;   ///< On the left shared place now.
    static inline ClassWide<Ref<Object>> rightMiddlePiece;  ///< On the right shared place now.

    static void describe(Schema<MiniGameLeptirKrug>& schema);

    /// Taps on the left, middle and right ring; each is bound on its own ring.
    void ClickLeftPiece();
    void ClickMiddlePiece();
    void ClickRightPiece();
    /// Turns the ring's local rotation by `degree` about z.
    void RotateObjectDegree2D(float degree);

protected:
    void whenStarted() override;

private:
    /// Turns by `degree` with its pieces and the shared ones it touches, then hands the shared places on.
    void turn(float degree, bool left, bool right);
};

/// Takes and restores a piece's pose for the hint.
class LeptirHelper final : public Component {
public:
    glm::vec3 startPosition{0.0F};                ///< World position.
    glm::quat startQuat{1.0F, 0.0F, 0.0F, 0.0F};  ///< Local rotation.

    static void describe(Schema<LeptirHelper>& schema);

    void GetPositions();
    void ReturnToStartPos();
};

/// The garden chest's butterfly: a picture cut into pieces on three overlapping rings. The picture is whole when
/// every piece is upright and every ring stands at its start; then the close-up closes and the chest opens.
///
/// Its rings and pieces share one parent. It lies in its close-up (the nearest ancestor with the "Front" switch),
/// and that in its opener (the nearest with `MiniGameContrloller`).
class MiniGameLeptir final : public Component {
public:
    static inline ClassWide<Ref<MiniGameLeptir>> instance;  ///< The one in the scene.

    std::vector<Ref<Object>> pieces;  ///< Every piece of the picture.
    Ref<Object> krug1;                ///< The left ring.
    Ref<Object> krug2;                ///< The middle ring.
    Ref<Object> krug3;                ///< The right ring.
    Ref<Object> krug1col;             ///< The rings' tap areas, which go once the picture is whole.
    Ref<Object> krug2col;
    Ref<Object> krug3col;
    Ref<Object> kutijaOtvorena;   ///< The opened box; its first child, what it holds, has an animator and a collider.
    Ref<BoxCollider> background;  ///< The close-up's background; may be none.
    Event onFinish;

    std::vector<Ref<Object>> krug1Pieces;  ///< The rings' lists as the hint found them first.
    std::vector<Ref<Object>> krug2Pieces;
    std::vector<Ref<Object>> krug3Pieces;
    glm::quat krug1quat{1.0F, 0.0F, 0.0F, 0.0F};  ///< The rings' world rotations as the hint took them.
    glm::quat krug2quat{1.0F, 0.0F, 0.0F, 0.0F};
    glm::quat krug3quat{1.0F, 0.0F, 0.0F, 0.0F};
    bool once = false;  ///< The lists have been copied.

    static void describe(Schema<MiniGameLeptir>& schema);

    void CheckFinish();
    /// Takes every piece's pose and the rings' rotations, and the rings' lists the first time.
    void GetHintPos();
    /// Puts pieces, rings, lists and shared pieces back as `GetHintPos` found them.
    void HintReturnPieces();

protected:
    void whenCreated() override;

private:
    void test();
    void Kutija();
    void KutijaDva();
    void Finish();
    MiniGameLeptirKrug* ring(const Ref<Object>& o) const;
};

}  // namespace lk
