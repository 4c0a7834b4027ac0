#pragma once

#include <array>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BackgroundController;
class BoxCollider;
template <typename T>
class Record;
template <typename T>
class Schema;

/// The rules of the four locks whose state is a short row of small values that wrap round.
namespace cyclic {

/// One step forward round `count` values: the last one wraps to 0.
int stepUp(int value, int count);
/// One step back round `count` values: 0 wraps to the last one.
int stepDown(int value, int count);

/// The control box: five knobs of six positions, their target and the plan step each one's target marks.
inline constexpr int kKnobs = 5;
inline constexpr int kKnobPositions = 6;
inline constexpr float kKnobTurn = -60.0F;  ///< Degrees about z of one tap on a knob.
const std::array<int, kKnobs>& knobTarget();
const std::array<int, kKnobs>& knobSteps();
/// Whether every knob stands at its target; a row of another length never does.
bool knobsOpen(const std::vector<int>& knobs);

/// The guitar: four pegs of four positions. A tap on a peg turns it two steps forward and pulls one or two of its
/// neighbours back a step. Returns the steps of each peg, +1 forward and -1 back, in the order they are taken.
inline constexpr int kPegs = 4;
inline constexpr int kPegPositions = 4;
inline constexpr float kPegTurn = 90.0F;  ///< Degrees about z of one step; forward turns clockwise.
struct PegStep {
    int peg = 0;
    int by = 0;
};
const std::vector<PegStep>& pegSteps(int tapped);
/// Every peg at 0 is a tuned guitar.
bool pegsTuned(const std::vector<int>& pegs);
/// Where the pegs stand after a restart.
const std::array<int, kPegs>& pegsRestart();

/// The calendar: the first ten cells are judged, marked ones must be on and the others off.
inline constexpr int kCalendarCells = 10;
inline constexpr int kCalendarFirstStep = 15;  ///< The plan step of cell 0; cell k marks step 15 + k.
bool calendarTarget(int cell);
bool calendarSolved(const std::vector<bool>& pressed);

}  // namespace cyclic

/// A control box with five knobs of six positions. Each tap turns a knob a sixth of a turn; with every knob on its
/// target the box locks, its lamps turn green in the close-up and in the room, and the room is finished.
class KontrolnaKutija final : public Component {
public:
    std::vector<int> strelice;  ///< The knob positions 0 to 5, from content.
    Ref<Object> pointer;        ///< The hint's tap pointer.
    Ref<Object> crvenaLampica;  ///< The red lamp in the close-up.
    Ref<Object> zelenaLampica;  ///< The green lamp in the close-up.
    Ref<Object> crvenaLampicaScena;
    Ref<Object> zelenaLampicaScena;    ///< The lamps again, in the room picture.
    Ref<BoxCollider> kontrolnaKutija;  ///< The control box's opener; its object carries the `MiniGameContrloller`.
    Ref<BoxCollider> razvodnaKutija;   ///< The junction box beside it.
    Ref<BoxCollider> background;       ///< The room background's collider.

    static void describe(Schema<KontrolnaKutija>& schema);

    /// Turns the tapped knob's picture a sixth of a turn.
    void Click(Ref<Object> knob);
    /// Moves knob `k` one position on, then tests the hints and the target.
    void StrelicePlus(int k);
    /// Marks the steps of every knob already on its target, whether or not a hint plays.
    void CheckHintsDone();
    /// Finishes the room, a moment after the close-up has gone.
    void FinishLevel();

private:
    void markKnobsDone();
    Routine finish();
};

/// One guitar peg's position.
struct GuitarPieces {
    int ID = 0;  ///< The peg's position, 0 to 3; 0 is in tune.

    static void describe(Record<GuitarPieces>& record);
};

/// Four tuning pegs of four positions, where one tap turns several pegs. Peg i is child i of the component's object.
/// With every peg at 0 the guitar is tuned and the plectrum shows.
class Guitar final : public Component {
public:
    std::vector<GuitarPieces> guitarPieces;  ///< The four pegs.
    Ref<Object> pointerClick;                ///< The hint's tap pointer.
    Ref<Object> trzalicaPos;                 ///< The plectrum, shown once the guitar is tuned.

    static void describe(Schema<Guitar>& schema);

    /// A tap on peg `id` 0 to 3; others do nothing.
    void Click(int id);
    /// Puts the pegs back to where they start.
    void Restart();
    /// Sends the close-up back once the plectrum has shown.
    void Finish();

private:
    void turn(int peg, int by);
    void tuned();
};

/// A calendar of cells switched on and off; the right days switched on open the box it guards. Cell i is child i of
/// the component's object and shows its sprite while pressed.
class KalendarMiniGame final : public Component {
public:
    std::vector<bool> pressed;  ///< Cell i is switched on.
    Ref<Object> pointerClick;   ///< The hint's tap pointer.
    Ref<Object> calendar;       ///< The calendar's opener, with its `MiniGameContrloller`.
    Ref<Object> box;            ///< Shown once the calendar has gone.
    bool onceTwo = false;       ///< `CheckForHint` has run.

    static void describe(Schema<KalendarMiniGame>& schema);

    void Click(int id);
    /// The first call only: marks the step of every cell already right.
    void CheckForHint();
    /// Sends the calendar's close-up back.
    void Finish();
    /// Takes the calendar away and shows the box.
    void OpenBox();

private:
    Object* ancestor(int levels) const;
};

/// A sign with two letter wheels; the two target letters open what it guards. Each wheel has an animator with the
/// state "NextLetter" and two children: the letter going (child 0) and the letter shown (child 1).
class TablicaMiniGame final : public Component {
public:
    std::vector<Picture> abc;  ///< The letters, in the order the wheels turn through them.
    int leftID = 0;            ///< The left wheel's letter.
    int rightID = 0;           ///< The right wheel's letter.
    int finalLeft = 0;
    int finalRight = 0;  ///< The target letters.
    int leftHintID = 0;
    int rightHintID = 0;  ///< The plan steps of the two wheels.
    Ref<Object> leftLetter;
    Ref<Object> rightLetter;
    Ref<Object> pointer;                   ///< The hint's tap pointer.
    Ref<Object> openObj;                   ///< Shown at the end.
    Ref<BackgroundController> background;  ///< The room's background, which closes the close-up.
    bool once = false;                     ///< `CheckIfDone` has marked a step.

    static void describe(Schema<TablicaMiniGame>& schema);

    /// Turns the left wheel when `left` is non-zero, the right one otherwise.
    void ChangeLetter(int left);
    /// The first effective call only: marks the step of a wheel already on its letter.
    void CheckIfDone();
    void Finish();
    void AfterFinish();

private:
    void solved();
};

}  // namespace lk
