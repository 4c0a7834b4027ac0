#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class BoxCollider;

namespace neon {

inline constexpr float kTurnStep = 45.0F;      ///< Degrees a tile turns at a tap.
inline constexpr float kTurnPerFrame = 15.0F;  ///< Degrees a turning picture moves each frame.

/// The labels of a tile after one turn: each connection point takes the label of the next one round.
std::vector<std::string> turned(std::vector<std::string> lines);
/// Whether a tile's labels meet what its place requires, point by point; `required` may be longer.
bool fits(const std::vector<std::string>& lines, const std::vector<std::string>& required);

/// A group of tiles that a hint locks once its step plan has come far enough.
struct LockGroup {
    int doneTo;               ///< The first undone step must be at least this.
    std::vector<int> places;  ///< The places whose tiles lose their colliders.
};
/// This room's groups, in the order they are locked.
const std::vector<LockGroup>& lockGroups();

}  // namespace neon

/// The canteen's neon sign, cut into round tiles. A tap turns a tile by 45 degrees, a drag onto another tile swaps
/// the two; when the label at every connection point of every tile is the one that its place requires, the whole
/// sign lights, the close-up closes and the push button shows. Light switches flash one group of the sign's lines
/// each, as a clue.
///
/// Its children are the tiles, child k described by `pieces[k]`; each tile's first child carries its turning
/// picture, a trigger and a relay whose `otherObj` is the tile being dragged over (or the part of it that bears
/// the name the relay looks for, so that the tiles themselves may have names of their own). It lies in its close-up
/// (the nearest ancestor with the "Front" switch), and that in its opener (the nearest with `MiniGameContrloller`).
class NeonkaPuzzle final : public Component {
public:
    /// One tile.
    struct NeonkaPiece {
        std::vector<std::string> lines;        ///< Its labels at its connection points, in turning order.
        std::vector<std::string> toConnected;  ///< What its place requires there; swapped with the place.
        int currentPos = 0;                    ///< The place it stands on; swapped on an exchange.
        int finishPos = 0;                     ///< Its own right place.
        int hintID = 0;  ///< Step hintID + 2: the tile is on its place; hintID + 3: turned right. Below -2: none.

        static void describe(Record<NeonkaPiece>& record);
    };
    /// One group of the sign's neon lines, flashed by its switch.
    struct ConnectedLines {
        std::vector<Ref<Object>> connectLines;

        static void describe(Record<ConnectedLines>& record);
    };
    /// One light switch and its two looks.
    struct LightSwitch {
        Ref<Object> on;
        Ref<Object> off;

        static void describe(Record<LightSwitch>& record);
    };

    std::vector<NeonkaPiece> pieces;
    std::vector<ConnectedLines> connectLines;  ///< Group i is flashed by switch i.
    std::vector<LightSwitch> swtiches;
    Ref<Object> tasterObj;        ///< The push button shown once the sign is whole.
    Ref<Object> tasterSprite;     ///< Child 0 its idle look, child 1 its active one.
    Ref<BoxCollider> background;  ///< The close-up's background.
    Ref<Object> pointer;          ///< The hint's tap pointer, with an `OnEnableOnDisable`.
    Ref<Object> pointerMove;      ///< The hint's drag finger, with a `PointerAnim`.

    Ref<Object> selected;           ///< The tile pressed last.
    glm::vec3 startPosition{0.0F};  ///< Its world position at the press.
    glm::vec3 oldPos{0.0F};         ///< The finger's last world point.
    bool dontRotate = false;        ///< The coming tap must not turn the tile: it was a drag or a long press.
    bool rotate = false;            ///< A picture is turning.
    float currentAngle = 0.0F;      ///< Degrees the turning picture stops at.
    bool prekidacOn = false;        ///< A flash runs.
    bool blockDrag = false;
    bool moveHintBlock = false;   ///< Taps wait for the hinted drag.
    Ref<Object> objectToNotMove;  ///< The tile that may not be dragged now.
    bool once = false;            ///< The hint's first survey has run.
    bool rotateHint = false;      ///< The hint waits for a tile to be turned right.
    bool one = false;             ///< Tile groups that the hint has locked.
    bool two = false;
    bool three = false;
    bool four = false;
    bool five = false;

    static void describe(Schema<NeonkaPuzzle>& schema);

    void Press(int id);
    void Drag();
    void Release();
    void Click(int id);
    void PrekidacClick(int id);
    void PiecePosition(int id);
    void OtherPosition(int id);
    void RotatePosition(int id);
    void SetAllLines(bool z);
    void CheckFirstHint();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void RotateBlockDelay();
    void Finish();
    void Taster();
    Routine FlashLines(int id);
    void Rotate(int id);
    void ChangePositions(int a, int b);
    void CheckFinish();
    void CheckDestroy();
    int GetCurrentPosID(int id) const;
    int GetFinalPosID(int id) const;
    int DoneTo() const;
    bool turnedRight(int tile) const;
    Object* tile(int index) const;
    Object* picture(int index) const;
    glm::vec3 fingerAt(const Object& depthOf) const;
    void setGroup(std::size_t group, bool on);

    Ref<Object> turning_;  ///< The tile whose picture turns: the one tapped, whatever is pressed meanwhile.
    RoutineHandle flash_;
    bool flashing_ = false;
};

}  // namespace lk
