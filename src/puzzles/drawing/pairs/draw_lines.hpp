#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_refs.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Level;
class Polyline;
class SoundSource;
template <typename T>
class Schema;

/// The computer's drawing table: a grid of 6 x 6 fields with two endpoints of each of five colours, which the
/// finger joins colour by colour through neighbouring fields without crossing a line. A ten-second clock runs from
/// the first touch on a field and wipes the board at zero; five joined pairs show the logo on the computer, close the
/// close-up and solve the room. While the table is open it plays its own tune on "snakeSound", the room music muted.
///
/// It reads the finger itself every frame and knows the fields by their names, "1" to "36": no other collider of
/// its room may carry such a name. A press on the object named "DrawLinesTable" puts the table away until the
/// computer is tapped again.
class DrawLinesHelper final : public Component {
public:
    /// The fields' names in board order.
    static inline ClassWide<std::vector<std::string>> allFields;

    Ref<Object> DrawLinesTable;     ///< The table of fields; its parent carries the close-up's animator ("Front").
    Ref<Object> DrawLinesComputer;  ///< The computer in the room, whose box collider takes the opening tap.
    Ref<Object> VostrelLogo;        ///< The maker's logo on the computer's screen, shown once solved.
    /// The clock: its child 1 holds the tens digit "1" (child 0) and the units digit's sprite (child 1).
    Ref<Object> ClockHolder;
    std::vector<Picture> clockNumbers;  ///< The ten digit pictures, by digit.
    /// Each colour's two lines: Up draws strokes from the lower-numbered endpoint, Down those from the higher.
    Ref<Polyline> redLineUp, redLineDown, greenLineUp, greenLineDown, blueLineUp, blueLineDown;
    Ref<Polyline> yellowLineUp, yellowLineDown, orangeLineUp, orangeLineDown;
    std::vector<Ref<Polyline>> hintLines;  ///< The solution's lines that the hint fades in.
    Event onDrawLine;                      ///< Fired for every field added to a line.
    MixerRef mixer;                        ///< Exposes "snakeSound", the channel of `music`.
    Ref<SoundSource> music;                ///< The table's own tune.
    Ref<Level> levelScript;                ///< The room, which the fifth pair solves.

    /// Each colour's solution path from its lower endpoint, and read backwards. Only the endpoints count: any path
    /// between partners is accepted, and fields may stay empty.
    std::vector<int> redWinCombination, greenWinCombination, blueWinCombination, yellowWinCombination,
        orangeWinCombination;
    std::vector<int> reversedRedWinCombination, reversedGreenWinCombination, reversedBlueWinCombination,
        reversedYellowWinCombination, reversedOrangeWinCombination;

    std::vector<int> currentDrawingLine;   ///< Field numbers of the line being drawn, start first.
    std::vector<Ref<Object>> currentLine;  ///< The same fields, whose positions are the current line's points.
    Ref<Polyline> currentLineRenderer;     ///< The line being drawn; none when the stroke began off an endpoint.
    std::vector<int> redLine, greenLine, blueLine, yellowLine, orangeLine;  ///< Fields of each joined line.
    bool redLineStarted = false, greenLineStarted = false, blueLineStarted = false, yellowLineStarted = false,
         orangeLineStarted = false;  ///< A line of the colour is being drawn.
    bool redLineConnected = false, greenLineConnected = false, blueLineConnected = false, yellowLineConnected = false,
         orangeLineConnected = false;  ///< The colour is joined.
    std::vector<std::string> done;     ///< Names of the endpoints of joined lines.
    std::string lastAdded;             ///< Name of the field taken last; "" for none.
    bool stopDrawing = false;          ///< The stroke may add no more fields, only step back.
    bool hitedSomeLine = false;        ///< The stroke crossed a line.
    bool pressed = false;              ///< The finger is down on a field.
    bool pressedOnDonePiece = false;   ///< The press was on an endpoint of a joined line.
    bool startPlaying = false;         ///< The clock runs, started by a press on a field.
    bool isPaused = false;             ///< The table was put away with the clock kept.
    bool gameFinished = false;         ///< All five pairs are joined.
    int timer = 10;                    ///< Seconds left on the clock.
    bool once = false;                 ///< `SetHintTwoStepDone` has acted.

    static void describe(Schema<DrawLinesHelper>& schema);

    /// The computer's tap: shows the table, or brings back a table that was put away.
    void ShowDrawLinesTable();
    /// The close-up's opening: mutes the room music and plays the table's tune.
    void playSong();
    /// The close-up's closing: the tune stops 0.8 s later.
    void stopSong();
    /// Sets the alpha of every hint line.
    void SetHintLinesAlpha(float a);
    /// Marks plan step 2 done once, and gives the hint button back.
    void SetHintTwoStepDone();
    /// Puts the table away and stops the clock; the computer takes taps again.
    void PauseTimer();
    /// Brings the table back and the clock with it, counting on from where it stopped.
    void ResumeTimer();
    void ResetStartedLine();
    void ResetAllStartedAndConnectedBools();
    /// Wipes the board and sets the clock to 10.
    void ResetAll();

protected:
    void whenBuilt() override;
    void everyFrame() override;

private:
    Routine StartClock();
    void ChangeTime();
    void FinishDelay();
    void stopSongDelay();
    bool CheckEndOfTheTrail(int start, int current);
    void SetCorrectBoolForLine(int first);
    void ClearLineTrail(Polyline* renderer, std::vector<int>& numbers);
    void RefreshLinerenderer(Polyline* renderer);
    void CheckLineConnection();
    void FinishGame();

    bool press();
    bool hold();
    void release();
    void crossLine(int colour);
    void stopClock();
    /// Cancels the clock's ticks and the pending finish; a pending "stopSongDelay" is spared, so that the tune of a
    /// close-up that was just closed still stops.
    void cancelTimedCalls();
    void setComputerCollider(bool on);
    void showDigit(int digit);
    Object* tensDigit() const;
    Object* unitsDigit() const;

    // Per colour, in colour order.
    Polyline* lineUp(int colour) const;
    Polyline* lineDown(int colour) const;
    std::vector<int>& lineOf(int colour);
    bool& started(int colour);
    bool& connected(int colour);

    RoutineHandle clock_;  ///< The running clock routine, if any.
};

}  // namespace lk
