#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class MiniGameContrloller;
class Polyline;

namespace routes {

/// The number that names the segment between two dots, whichever comes first: the smaller number's digits
/// followed by the larger's (3 and 12 give 312, 1 and 2 give 12). Unique for numbers below 100; numbers must stay
/// below 10000 to fit.
int segmentId(int one, int two);

/// Drawing directions: the last move a route made, and the way its end is locked.
enum Move : int { kNoMove = -1, kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

/// Where the end of the line goes this frame, and along which axis it is held.
struct LockedEnd {
    int directionID = 0;  ///< 0 none (the end stays on the anchor), 1 up, 2 down, 3 left, 4 right.
    glm::vec2 end{0.0F};
};
/// Chooses the axis while the finger is near its dot: the one of the four points half a unit around the anchor
/// that lies strictly nearest the finger, except straight back along `comeFrom`. A tie holds both axes.
LockedEnd lockEnd(glm::vec2 finger, glm::vec2 anchor, int comeFrom);
/// Holds an end already computed to the axis of `directionID` through the anchor.
glm::vec2 applyLock(int directionID, glm::vec2 end, glm::vec2 anchor);
/// Keeps the end on the machine's map, then within reach of the anchor.
glm::vec2 limitEnd(glm::vec2 end, glm::vec2 anchor);
/// Whether the finger has gone back past the anchor against the last move, far enough to pull the line back.
bool pullsBack(int comeFrom, glm::vec2 finger, glm::vec2 anchor);

}  // namespace routes

/// The garage's ticket machine. The player picks a colour and a line number, then draws a bus route from dot to
/// dot along the map's links, holding the finger still on a dot to make it a stop. Each lift compares the drawn
/// route (colour, number, stops and segments, in any order) with the routes to find; a found route lights its
/// lamp, and once all are found the machine closes and drops a key.
///
/// Its child 0 holds the dots (dot i is `pieces[i]`, with a collider and, as child 0, its stop marker), its
/// child 1 the drawn segments. It lies inside the close-up (the nearest ancestor with the close-up's fade and
/// "Front" switch), and that inside its opener (the nearest ancestor with `MiniGameContrloller`).
class BusTicketMachine final : public Component {
public:
    /// One dot of the map: its neighbours by index, -1 where there is none. Links must be mutual, since pulling
    /// the line back follows the link opposite to the last move.
    struct Pieces {
        int up = -1;
        int right = -1;
        int down = -1;
        int left = -1;
        bool occupied = false;  ///< The dot lies on the route being drawn.

        static void describe(Record<Pieces>& record);
    };

    /// One route to find.
    struct FinishCombinations {
        std::vector<int> goodCombinations;     ///< Its segments, by `CalculateLine` of dot numbers (index + 1).
        std::vector<int> staniceCombinations;  ///< Its stops, by dot index.
        int colorLineID = 0;                   ///< The colour it must be drawn in, from 1.
        int lineID = 0;                        ///< The line number that must be chosen, from 1.
        bool done = false;

        static void describe(Record<FinishCombinations>& record);
    };

    std::vector<Pieces> pieces;
    std::vector<FinishCombinations> combos;
    /// The segment copied for colour c is entry c (so entry 0 is unused); its line's material colour is the
    /// route's colour.
    std::vector<Ref<Object>> lineObjects;
    std::vector<Ref<Object>> pressedColors;   ///< Entry c - 1: the pressed look of colour button c.
    std::vector<Ref<Object>> pressedNumbers;  ///< Entry n - 1: the pressed look of line button n.
    Ref<Object> loader;                       ///< Shows the wait for a stop; its animator has "Idle" and "Load".
    std::vector<Ref<Object>> lights;          ///< Lamp i comes on when route i is found.
    std::vector<Ref<Object>> hintObjs;        ///< Hint marker i goes when route i is found (the first three only).
    std::vector<Ref<Object>> ObjsToDisable;   ///< Shown by `DisableAll(true)` whenever a route is found.
    Ref<Object> background;                   ///< The close-up's background, whose collider the machine switches.
    Ref<Object> key;                          ///< The key to pick up, shown at the very end.
    Ref<Object> keyAnim;                      ///< The key falling out, shown for a second before it.
    Ref<Object> pointerMove;                  ///< Hint pointer of a drawing move.
    Ref<Object> pointerClick;                 ///< Hint pointer of a button.

    int colorIndex = 3;  ///< The chosen colour, from 1.
    int lineIndex = 1;   ///< The chosen line number, from 1.
    Ref<Polyline> lr;    ///< The segment whose end follows the finger; none between routes.
    bool followMouse = false;
    bool started = false;            ///< A route is begun and not yet compared.
    int currentDot = -1;             ///< Index of the dot where the route ends.
    int previousDot = -2;            ///< The dot before it; -2 after a clear.
    glm::vec3 pressedPos{0.0F};      ///< The anchor: the world position of `currentDot`.
    int comeFrom = -1;               ///< The last move, a `routes::Move`.
    std::vector<int> comeFromArray;  ///< `comeFrom` at the route's start, then one per segment.
    std::vector<int> combination;    ///< Segments of the drawn route, in drawing order.
    std::vector<int> stanice;        ///< Dots made stops, in the order they became stops; never twice.
    int directionID = 0;             ///< The locked direction, as `routes::LockedEnd`.
    bool gone = false;               ///< The finger was outside the lock square in the last frame.
    bool scaleUp = false;            ///< A stop marker is growing.
    bool checkAfterScaleUp = false;  ///< The finger went up while a marker grew: compare once it is grown.
    int hintID = 0;                  ///< The dot that the hint names now.
    int previousID = -1;             ///< The dot that it named before.
    bool stanicaHint = false;        ///< The hint shows a stop.
    bool deleteOnce = false;         ///< `BlockEverything` has taken its segment away.

    static void describe(Schema<BusTicketMachine>& schema);

    void SetColorIndex(int index);
    void SetLineIndex(int index);
    /// A press on dot `id`.
    void StartLine(int id);
    void SetHintID(int id);
    void SetStanicaHint();
    /// The hint's check of a chosen button: marks the colour's or the number's step when it matches.
    void CheckPress(int id);
    void BlockEverything();
    void DisableAll(bool z);
    /// Extends the route to dot `id`.
    void AddLineID(int id);
    int CalculateLine(int one, int two) const;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void follow();
    void growMarker();
    void Return(int id);
    void StationInvk();
    void TurnOnStation();
    void CheckAfterScaleUp();
    void CheckCombo();
    void Restart();
    void RestartHint();
    void finishAll();
    void SoundsDelay();
    void Finish();
    void ActivateKey();
    void Droped();

    Object* dot(int index) const;
    Object* segments() const;
    Polyline* newSegment(int atDot);
    void setDotCollider(int index, bool on);
    void showMarker(int index, bool shown);
    void playLoader(const char* state);
    void collectSprites();
    MiniGameContrloller* opener() const;
};

}  // namespace lk
