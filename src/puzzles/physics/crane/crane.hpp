#pragma once

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Object;
class PaletaMove;

/// The crane of the garage's close-up, once on the trolley that runs along the rail and once on its hook, child 0 of
/// the trolley. The trolley is dragged sideways, the hook up and down; each drag keeps to its axis, and a move that
/// would leave the run puts the part back where it stood. Drags bound in content reach it through the objects'
/// pointer events.
class DizalicaNew final : public Component {
public:
    glm::vec3 oldPosition{0.0F};  ///< The trolley's last drag point; zero until the first press.
    glm::vec3 oldPosKuka{0.0F};   ///< The hook's last drag point; zero until the first press.
    Ref<PaletaMove> paleta;
    Ref<Object> pointerDrag;  ///< The hint's finger.
    /// On the trolley, it may move. On the hook the other way round: the hook moves while this is false.
    bool canMove = false;
    float offset = 0.6F;        ///< Set to 0.6 at start; the hook rises to this plus 1.85.
    bool block = true;          ///< No drag counts for the first 1.2 s.
    bool once = false;          ///< The trolley's hint stop has happened. It is never undone.
    bool comefromLeft = false;  ///< The trolley stood at x 1 or less when the hint began.
    bool kukaHint = false;      ///< A hint asks for the hook to be raised.
    bool checkHint = false;     ///< Set in content to skip `CheckHintsDone`.

    static void describe(Schema<DizalicaNew>& schema);

    void Press();
    void Drag();
    void PressKuka();
    void DragKuka();
    void SetKukaHint();
    /// Removes the intro's animator and lets the part move. Warning: on the hook it stops the hook for good, since
    /// the hook's flag reads the other way round; content calls it on the trolley only.
    void DestroyAnimator();
    void CheckHintsDone();
    void CheckWhereItComesFrom();

protected:
    void whenStarted() override;

private:
    /// The world point under the finger's x, at a fixed screen height, at this object's depth.
    glm::vec3 trolleyPoint() const;
    /// The world point under the finger's y, at a fixed screen x, at this object's depth.
    glm::vec3 hookPoint() const;
    bool dragsIgnored() const;
    void hookStays();
    Routine unblock();
};

/// The pallet under the crane's motor: dragged along the floor, never while the lowered motor stands on it, and
/// never into a lowered motor beside it. Out of the crane's middle it marks its step.
class PaletaMove final : public Component {
public:
    glm::vec3 oldPosition{0.0F};  ///< The last drag point.
    Ref<Object> motor;
    Ref<Object> pointerDrag;  ///< The hint's finger.
    float leftClamp = -3.0F;  ///< World x limits, recomputed after each drag from where the motor stands.
    float rightClamp = 4.0F;
    bool blockMovement = false;  ///< A hint has moved it out: it stays.

    static void describe(Schema<PaletaMove>& schema);

    void Press();
    void Drag();
    void SetHintDone();

private:
    void markOut();
};

/// The motor's shadow on the floor, fading as the crane lifts the motor off it.
class MotorSenkaController final : public Component {
public:
    Ref<Object> senka;    ///< The shadow, with its sprite.
    float offset = 0.0F;  ///< The shadow's world y.

    static void describe(Schema<MotorSenkaController>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
