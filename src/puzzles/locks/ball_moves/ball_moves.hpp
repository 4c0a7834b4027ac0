#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
template <typename T>
class Schema;

namespace ball_moves {

/// Whether a point is one of a ball's targets: 2 and 4 for a red ball, 6 and 8 for the others.
bool onTarget(bool red, int point);

/// What a move from `from` to `to` does to the count of balls on their targets: +1 for an arrival on a target,
/// -1 for leaving one for a point that is none, else 0.
int countChange(bool red, int from, int to);

/// Whether a ball with these two neighbours may move to `point`, which is `taken` or free.
bool canMove(const std::vector<int>& possibleMoves, int point, bool taken);

/// Where ball k of the board stands after a restart: its local position, its point and that point's neighbours.
struct StartPlace {
    glm::vec3 at{0.0F};
    int point = 0;
    std::array<int, 2> moves{};
};
/// The fixed start of the board: the red balls (0 and 1) on the others' targets and the others on the red ones'.
const std::array<StartPlace, 4>& startLayout();

/// The index after `current` on a ring of `count` points.
int nextOnRing(int current, int count);

/// Where a glide from `from` to `to` stands at progress `t`; exactly at `to` from progress 1 on.
glm::vec3 glide(const glm::vec3& from, const glm::vec3& to, float t);

/// Progress added to a ball's glide each frame (the board) or each physics step (the ring), not per second.
inline constexpr float kBoardGlideStep = 0.07F;
inline constexpr float kRingGlideStep = 0.1F;

}  // namespace ball_moves

class newCounter;

/// One point of the ball board, which a selected ball moves to when it is tapped.
class BallPoint : public Component {
public:
    int pointID = 0;                           ///< 1 to 8; the point sits at position id - 1 of the balls' `points`.
    std::vector<int> previousAndNextPointsID;  ///< The ids of the two neighbouring points.
    bool taken = false;                        ///< A ball stands on it or glides to it.

    /// Moves the selected ball here when this is one of its neighbours and free.
    void Click();

protected:
    template <typename Self>
    static void describePoint(Schema<Self>& schema);
    /// The neighbours a ball arriving here may move on to.
    virtual std::vector<int> neighbours() const { return previousAndNextPointsID; }
};

/// A point whose two neighbours are `first` and `second`, copied into `previousAndNextPointsID` every frame.
class BiologyLvl3_Point final : public BallPoint {
public:
    int first = 0;
    int second = 0;

    static void describe(Schema<BiologyLvl3_Point>& schema);

protected:
    void everyFrame() override;
    std::vector<int> neighbours() const override { return {first, second}; }
};

/// A point whose neighbours content lists in `previousAndNextPointsID`; an arriving ball takes its own copy.
class BiologyLvl3_PointTwo final : public BallPoint {
public:
    static void describe(Schema<BiologyLvl3_PointTwo>& schema);
};

/// A ball of the board: tapped it is selected and pulses, and a tap on a free neighbouring point glides it there; a
/// press on it followed by a slide over a direction zone moves it once. Arrivals on its targets raise the counter,
/// leaving one lowers it.
class BilogyLvl3_ballMove1 final : public Component {
public:
    bool red = false;                         ///< Targets 2 and 4 when set, 6 and 8 otherwise.
    Ref<newCounter> cou;                      ///< Counts the balls on their targets.
    Event onMove;                             ///< Fired at every move.
    std::vector<Ref<Object>> balls;           ///< The four balls, in the order of the start layout.
    std::vector<Ref<Object>> points;          ///< The eight points, the one of id k at position k - 1.
    bool restart = false;                     ///< Ignores `Restart`.
    std::vector<int> possibleMoves = {0, 0};  ///< Ids of the two points it may move to.
    int currentPoint = 0;                     ///< Id of the point it stands on.
    bool isLerping = false;                   ///< Gliding to `endLerpPos`.
    glm::vec3 startLerpPos{0.0F};             ///< World space.
    glm::vec3 endLerpPos{0.0F};               ///< World space.
    float distance = 0.0F;                    ///< Progress of the glide, per frame.
    bool canDecrise = false;                  ///< It stood on one of its targets before the current move.

    /// The ball in hand, or none.
    static inline ClassWide<Ref<BilogyLvl3_ballMove1>> selected;

    static void describe(Schema<BilogyLvl3_ballMove1>& schema);

    void Pressed();
    void Relese();
    void Click();
    /// Puts every ball back on the fixed start layout; the counter is the content's to reset beside it.
    void Restart();
    void ActivateColliders();
    void DeactivateColliders();
    void ActivateOnMoveListener(int index);
    void DeactivateOnMoveListener(int index);

    /// Glides to `point` when it is one of the two it may move to and free.
    void moveTo(BallPoint& point);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    BallPoint* pointWithId(int id) const;
};

/// A zone beside a ball that leads to `point`: sliding over it with a ball pressed makes that ball's move, once
/// per press.
class BiologyLvl3Direction final : public Component {
public:
    Ref<BiologyLvl3_Point> point;

    /// A press on a ball may still make one move by sliding.
    static inline ClassWide<bool> enable{false};

    static void describe(Schema<BiologyLvl3Direction>& schema);

protected:
    void whenPointerOver() override;
};

/// The pulse of the selected ball, between its normal size and a fifth larger; one per scene.
class pulsballs final : public Component {
public:
    glm::vec3 scaleUpSize{1.2F, 1.2F, 1.0F};
    glm::vec3 normalScaleSize{1.0F, 1.0F, 1.0F};
    bool scaleUp = false;
    bool scaleDown = false;
    bool scaleUpDown = false;  ///< Keeps swinging between the two sizes.
    float speed = 0.0F;        ///< Seconds into the current swing; its part of the way is covered.

    static inline ClassWide<Ref<pulsballs>> instance;
    static inline ClassWide<Ref<Object>> pulsingBall;  ///< The ball being pulsed, or none.

    static void describe(Schema<pulsballs>& schema);

    /// Starts pulsing the ball 0.1 s later, if a ball is still selected then.
    void Clicked(Ref<Object> ball);
    /// Lets the pulsing ball shrink back; 0.1 s later it stands at its normal size and pulses no more.
    void StopPulsing();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine startPulsing(Ref<Object> ball);
    Routine stopPulsing();
};

/// Counts the balls standing on their targets and finishes the room when the count reaches `finishCounter`.
/// Arrivals do not count once a hint has started, which then ends the board with `Finish`.
class newCounter final : public Component {
public:
    bool hintPlaying = false;  ///< Set by a hint for the rest of the level.
    int counter = 0;
    int finishCounter = 0;
    Ref<BoxCollider> bc;  ///< Destroyed at the finish with every box collider below the counter.

    static void describe(Schema<newCounter>& schema);

    void IncriseCounter();
    void DecriseCounter();
    void ResetCounter();
    void StartHint();
    void Finish();

protected:
    void whenStarted() override;

private:
    Routine finishing();
};

/// A ball that steps forward round a ring of points, onto the next one when it is free; it glides in the physics
/// step.
class BilogyLvl3_ballMove final : public Component {
public:
    std::vector<Ref<BiologyLvl3_Point>> points;  ///< The ring, in the order the ball goes round it.
    int currentPoint = 0;                        ///< Index into `points`.
    bool isLerping = false;
    glm::vec3 startLerpPos{0.0F};  ///< World space.
    glm::vec3 endLerpPos{0.0F};    ///< World space.
    float distance = 0.0F;         ///< Progress of the glide, per physics step.

    static void describe(Schema<BilogyLvl3_ballMove>& schema);

    void MoveToNextPoint();

protected:
    void everyPhysicsStep() override;
};

}  // namespace lk
