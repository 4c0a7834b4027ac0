#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Object;
template <typename T>
class Schema;

namespace dominoes {

/// Whether a cell is done: at least all its neighbours but one show its number while belonging to other dominoes.
bool cellDone(int matching, int neighbours);

}  // namespace dominoes

class DominaPlaceHolder;

/// One domino of the board: dragged onto the cells, turned a quarter by a tap, and registered on two free cells, whose
/// numbers its halves give. Children 1 and 2 hold the pip pictures of the left and right half (child n - 1 shows
/// number n), children 3 and 4 the half relays whose partner is the cells' name. The dominoes container is its
/// parent, the board (`DomineController`) its grandparent.
class DominaPiece final : public Component {
public:
    int left = 1;                ///< The number of the half over child 3.
    int right = 1;               ///< The number of the half over child 4.
    float rotateOffset = 0.13F;  ///< World units the finger may move before a press is no longer a tap.
    glm::vec3 startPos{0.0F};    ///< Local position at the start.
    float startZ = 0.0F;         ///< Degrees: the world z angle at the start.
    glm::vec3 oldPos{0.0F};      ///< The finger's world point at the last press or drag.
    glm::vec3 currentPos{0.0F};  ///< The domino's world position at the press.
    bool canRotate = false;      ///< The press may still become a tap.
    bool rotate = false;         ///< The turn runs.
    float currentAngle = 0.0F;   ///< Degrees: the turn's target.
    bool bothGood = false;       ///< The last registration found two free cells.

    static inline ClassWide<int> maxOrder{15};  ///< The sorting order of the domino last brought to the front.

    static void describe(Schema<DominaPiece>& schema);

    void Press();
    void Drag();
    void Release();
    void Click();
    void ReleaseOther();
    void ResetDomine();
    void CheckDots(bool recheck);
    void CheckPos();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    DominaPlaceHolder* cellUnder(int child) const;
    void forgetCells();
    void freeOwnCells();
    void raise();
    void clickTimer();
};

/// One cell of the board: the number of the domino half on it, its neighbours, the done rule and the hint hooks.
class DominaPlaceHolder final : public Component {
public:
    std::vector<Ref<DominaPlaceHolder>> connectedDots;  ///< Neighbours; the second one pairs with it for the hint.
    Ref<Object> pointer;                                ///< A hint pointer whose first child has a picture.
    int currentNumber = -1;                             ///< -1 with no domino half on it.
    Ref<Object> domina;                                 ///< The domino registered on it.
    bool done = false;
    glm::vec3 newPos{0.0F};  ///< The last hint destination.

    static void describe(Schema<DominaPlaceHolder>& schema);

    void CheckDone();
    void SetStartPosition(Ref<Object> domino);
    void SetDestination(Ref<DominaPlaceHolder> cell);
    void SetClick(Ref<Object> domino);
    void ResetDominu();

protected:
    void everyFrame() override;
};

/// The board: re-checks every domino and cell after a registration and finishes when every cell is done and the
/// marked cell (index 5) shows 1. Its child 0 is the dominoes container, whose last child holds the cells. Its parent
/// is the close-up's animated part, its grandparent the close-up's opener.
class DomineController final : public Component {
public:
    Ref<Object> positions;  ///< The cell container.
    Ref<Object> otvorena;   ///< The opened box, shown at the end.
    Ref<Object> pointer;    ///< The hint pointer with `OnEnableOnDisable`.

    static void describe(Schema<DomineController>& schema);

    void CheckFinish();
    void CheckPositions(int unused);
    void RefreshPositions();

    static constexpr std::size_t kMarkedCell = 5;

private:
    std::vector<DominaPlaceHolder*> cells() const;
    std::vector<DominaPiece*> pieces() const;
    void RefreshDelay();
    void Finish();
    void CloseMiniGameDelay();
    void Delay();
};

/// The close-up's tap sound, at most one in 0.2 s.
class DominaHelper final : public Component {
public:
    bool canPlaySound = true;
    bool playDomineSound = false;

    static void describe(Schema<DominaHelper>& schema);

    void SetDomine();
    void Click();

private:
    void canPlayNextSound();
};

}  // namespace lk
