/*
 * Turns finger input into coloured lines on the field grid and runs the clock that limits the
 * attempt. `everyFrame` hands a stroke through `press`, `hold` and `release`; `hold` extends,
 * shortens or breaks the line, and `release` drops an unfinished one and tests for the win.
 * `currentDrawingLine` and `currentLine` describe the same stroke as numbers and as objects, so
 * they grow and shrink together. The clock starts as a routine and goes on as a repeating call,
 * and `stopClock` has to end both. `FinishGame` and `FinishDelay` close the puzzle in two steps;
 * pausing keeps the board.
 */
#include "puzzles/drawing/pairs/draw_lines.hpp"

#include <algorithm>
#include <array>

#include "engine/animation/animator.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/music_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"
#include "puzzles/drawing/pairs/colour_pairs.hpp"

namespace lk {

LK_COMPONENT(DrawLinesHelper);

namespace {

using colour_pairs::kColours;

constexpr int kClockStart = 10;         ///< Seconds on the clock at the start and after every wipe.
constexpr int kCountDownAt = 3;         ///< The clock sounds its count-down when it shows this.
constexpr float kClockWait = 1.0F;      ///< Seconds before the clock first changes.
constexpr float kFirstTick = 0.01F;     ///< Seconds from showing 9 to the first tick.
constexpr float kTickPeriod = 1.0F;     ///< Seconds a tick.
constexpr float kFinishDelay = 1.3F;    ///< Seconds from the fifth pair to the close-up closing.
constexpr float kSongStopDelay = 0.8F;  ///< Seconds the table's tune plays on after the close-up closes.
constexpr int kHintStep = 2;            ///< The plan step that the hint's lines stand for.
constexpr float kTuneOn = 0.0F;         ///< Decibels of the table's tune with music on.
constexpr float kTuneOff = -80.0F;
constexpr glm::vec3 kUnitsAlone{0.0F, 0.0F, 0.0F};    ///< The units digit's place when it shows alone.
constexpr glm::vec3 kUnitsOfTen{0.122F, 0.0F, 0.0F};  ///< Its place beside the tens digit, the clock reading 10.
constexpr const char* kTableName = "DrawLinesTable";

std::vector<int> reversed(std::vector<int> path) {
    std::reverse(path.begin(), path.end());
    return path;
}

bool contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

void DrawLinesHelper::describe(Schema<DrawLinesHelper>& schema) {
    using Self = DrawLinesHelper;
    schema.field("DrawLinesTable", &Self::DrawLinesTable)
        .field("DrawLinesComputer", &Self::DrawLinesComputer)
        .field("VostrelLogo", &Self::VostrelLogo)
        .field("ClockHolder", &Self::ClockHolder)
        .field("clockNumbers", &Self::clockNumbers)
        .field("redLineUp", &Self::redLineUp)
        .field("redLineDown", &Self::redLineDown)
        .field("greenLineUp", &Self::greenLineUp)
        .field("greenLineDown", &Self::greenLineDown)
        .field("blueLineUp", &Self::blueLineUp)
        .field("blueLineDown", &Self::blueLineDown)
        .field("yellowLineUp", &Self::yellowLineUp)
        .field("yellowLineDown", &Self::yellowLineDown)
        .field("orangeLineUp", &Self::orangeLineUp)
        .field("orangeLineDown", &Self::orangeLineDown)
        .field("hintLines", &Self::hintLines)
        .field("onDrawLine", &Self::onDrawLine)
        .field("mixer", &Self::mixer)
        .field("music", &Self::music)
        .field("levelScript", &Self::levelScript)
        .field("timer", &Self::timer);
    // `invoke`, `invokeRepeating` and `cancelInvoke` use the same strings for `ChangeTime`,
    // `FinishDelay` and `stopSongDelay`, so a rename here must reach those calls too.
    schema.operation("ShowDrawLinesTable", &Self::ShowDrawLinesTable)
        .operation("playSong", &Self::playSong)
        .operation("stopSong", &Self::stopSong)
        .operation("SetHintLinesAlpha", &Self::SetHintLinesAlpha)
        .operation("SetHintTwoStepDone", &Self::SetHintTwoStepDone)
        .operation("PauseTimer", &Self::PauseTimer)
        .operation("ResumeTimer", &Self::ResumeTimer)
        .operation("ResetStartedLine", &Self::ResetStartedLine)
        .operation("ResetAllStartedAndConnectedBools", &Self::ResetAllStartedAndConnectedBools)
        .operation("ResetAll", &Self::ResetAll)
        .operation("StartClock", &Self::StartClock)
        .operation("ChangeTime", &Self::ChangeTime)
        .operation("FinishDelay", &Self::FinishDelay)
        .operation("stopSongDelay", &Self::stopSongDelay);
}

void DrawLinesHelper::whenBuilt() {
    // The list is built apart and assigned whole, so building a second helper leaves 36 names
    // instead of appending to the shared list.
    std::vector<std::string> names;
    for (int n = 1; n <= colour_pairs::kFields; ++n) names.push_back(std::to_string(n));
    allFields = names;
    using colour_pairs::winCombination;
    redWinCombination = winCombination(colour_pairs::Red);
    greenWinCombination = winCombination(colour_pairs::Green);
    blueWinCombination = winCombination(colour_pairs::Blue);
    yellowWinCombination = winCombination(colour_pairs::Yellow);
    orangeWinCombination = winCombination(colour_pairs::Orange);
    reversedRedWinCombination = reversed(redWinCombination);
    reversedGreenWinCombination = reversed(greenWinCombination);
    reversedBlueWinCombination = reversed(blueWinCombination);
    reversedYellowWinCombination = reversed(yellowWinCombination);
    reversedOrangeWinCombination = reversed(orangeWinCombination);
}

// ---- per colour

Polyline* DrawLinesHelper::lineUp(int colour) const {
    // Entries stand in `Colour` order, as in the four lookups below; `colour` indexes them
    // unchecked and must be 0 to 4, so the -1 of `endpointColour` or `colourOf` has to be filtered
    // out first.
    const std::array<const Ref<Polyline>*, kColours> up = {&redLineUp, &greenLineUp, &blueLineUp, &yellowLineUp,
                                                           &orangeLineUp};
    return up[static_cast<std::size_t>(colour)]->get();
}

Polyline* DrawLinesHelper::lineDown(int colour) const {
    const std::array<const Ref<Polyline>*, kColours> down = {&redLineDown, &greenLineDown, &blueLineDown,
                                                             &yellowLineDown, &orangeLineDown};
    return down[static_cast<std::size_t>(colour)]->get();
}

std::vector<int>& DrawLinesHelper::lineOf(int colour) {
    const std::array<std::vector<int>*, kColours> lines = {&redLine, &greenLine, &blueLine, &yellowLine, &orangeLine};
    return *lines[static_cast<std::size_t>(colour)];
}

bool& DrawLinesHelper::started(int colour) {
    const std::array<bool*, kColours> flags = {&redLineStarted, &greenLineStarted, &blueLineStarted, &yellowLineStarted,
                                               &orangeLineStarted};
    return *flags[static_cast<std::size_t>(colour)];
}

bool& DrawLinesHelper::connected(int colour) {
    const std::array<bool*, kColours> flags = {&redLineConnected, &greenLineConnected, &blueLineConnected,
                                               &yellowLineConnected, &orangeLineConnected};
    return *flags[static_cast<std::size_t>(colour)];
}

// ---- the finger

void DrawLinesHelper::everyFrame() {
    const Input& input = engine().input();
    if (input.buttonDown(0) && !press()) return;
    if (input.button(0) && pressed && !hold()) return;
    if (input.buttonUp(0)) release();
}

// Returns false when the rest of the frame is skipped.
bool DrawLinesHelper::press() {
    pressed = false;
    Object* hit = drawing::underFinger();
    if (hit == nullptr) return true;
    const std::string& name = hit->name();
    // The table's name is no field number, so after pausing the press falls through to the `field
    // == 0` return below.
    if (name == kTableName) PauseTimer();
    // Starting anew from the same endpoint would cut the joined line down to one point, so the
    // press returns before it touches a renderer, and `pressedOnDonePiece` makes `hold` ignore the
    // drag.
    if (std::find(done.begin(), done.end(), name) != done.end()) {
        pressed = true;
        pressedOnDonePiece = true;
        return false;
    }
    pressedOnDonePiece = false;
    const int field = colour_pairs::fieldNumber(name);
    // A press off the fields leaves the finger up, so that no drag from there continues the last stroke.
    if (field == 0) return true;
    pressed = true;
    // The first field touched starts the clock, even one that is no endpoint; `stopClock` goes
    // first so that two clocks can't tick at once.
    if (!startPlaying) {
        startPlaying = true;
        stopClock();
        clock_ = start(StartClock());
    }
    currentDrawingLine.clear();
    currentLine.clear();
    // Done before the new flag is set, so at most one colour counts as started, which
    // `CheckLineConnection` relies on when it stops at the first.
    ResetStartedLine();
    currentLineRenderer = nullptr;
    const int colour = colour_pairs::endpointColour(field);
    // Off an endpoint the renderer stays null, and `hold` then adds nothing. Pressing 1 picks
    // red's Up line, pressing 22 its Down line.
    if (colour >= 0) {
        started(colour) = true;
        currentLineRenderer = colour_pairs::drawsUp(field) ? lineUp(colour) : lineDown(colour);
    }
    currentDrawingLine.push_back(field);
    currentLine.emplace_back(hit);
    RefreshLinerenderer(currentLineRenderer.get());
    lastAdded = name;
    return true;
}

bool DrawLinesHelper::hold() {
    Object* hit = drawing::underFinger();
    if (hit == nullptr || hit->name() == lastAdded) return true;
    const int field = colour_pairs::fieldNumber(hit->name());
    if (field == 0 || pressedOnDonePiece) return true;
    if (lastAdded.empty()) {
        // The first field under a finger that came back takes the place of the last one, and nothing more.
        lastAdded = hit->name();
        return true;
    }
    // A jump leaves the line as it is: from 7 to 9 nothing is added, and the stroke goes on once
    // the finger is on a field next to 7.
    if (!colour_pairs::neighbours(colour_pairs::fieldNumber(lastAdded), field)) return true;
    Polyline* renderer = currentLineRenderer.get();
    if (renderer == nullptr) return true;

    // Stepping back: with 1, 7, 8 drawn, a return to 7 removes 8. This has to precede the test for
    // the stroke crossing itself, because 7 is already in the line and would wipe it.
    if (currentLine.size() >= 2 && currentLine[currentLine.size() - 2].get() == hit) {
        currentLine.pop_back();
        currentDrawingLine.pop_back();
        lastAdded = hit->name();
        RefreshLinerenderer(renderer);
        return true;
    }
    if (stopDrawing) return true;

    // Both lists are extended before the redraw, which reads `currentLine`; `lastAdded` moves
    // along because the next neighbour test measures from it.
    const auto take = [&] {
        drawing::playSound(SOUND_IDS::DOTS_CONNECTED);
        onDrawLine.fire();
        currentDrawingLine.push_back(field);
        currentLine.emplace_back(hit);
        RefreshLinerenderer(renderer);
        lastAdded = hit->name();
    };
    if (colour_pairs::endpointColour(field) < 0) {
        for (int c = 0; c < kColours; ++c) {
            if (connected(c) && contains(lineOf(c), field)) {
                crossLine(c);
                return true;
            }
        }
        // Running into its own trail wipes the stroke and leaves the joined lines alone. `pressed`
        // goes false, so nothing more is drawn until a new press.
        if (contains(currentDrawingLine, field)) {
            hitedSomeLine = true;
            pressed = false;
            ClearLineTrail(renderer, currentDrawingLine);
            stopDrawing = true;
            return true;
        }
        take();
        return true;
    }
    if (hitedSomeLine || currentDrawingLine.empty()) return true;
    const int first = currentDrawingLine.front();
    // A wrong endpoint ends the stroke, and so does a loop back to its own start: from 1 only 22
    // passes. On success the call has already entered both endpoints in `done`.
    if (!CheckEndOfTheTrail(first, field)) {
        pressed = false;
        drawing::playSound(SOUND_IDS::ERROR);
        ClearLineTrail(renderer, currentDrawingLine);
        stopDrawing = true;
        return false;
    }
    // `take` comes before `SetCorrectBoolForLine`, so the stored line includes the partner.
    // `crossLine` looks up the stored fields in `done`, and without the partner its name would
    // stay there and refuse presses.
    take();
    SetCorrectBoolForLine(first);
    pressed = false;
    RefreshLinerenderer(renderer);
    return true;
}

void DrawLinesHelper::release() {
    pressed = false;
    if (drawing::underFinger() == nullptr) return;
    stopDrawing = false;
    lastAdded.clear();
    if (hitedSomeLine) {
        hitedSomeLine = false;
        ClearLineTrail(currentLineRenderer.get(), currentDrawingLine);
    }
    // The win is tested here, not when the last pair joins, so the fifth line stays on show until
    // the finger lifts.
    CheckLineConnection();
}

// ---- lines

bool DrawLinesHelper::CheckEndOfTheTrail(int start, int current) {
    if (!colour_pairs::partners(start, current)) return false;
    done.push_back(std::to_string(start));
    done.push_back(std::to_string(current));
    return true;
}

void DrawLinesHelper::SetCorrectBoolForLine(int first) {
    const int colour = colour_pairs::colourOf(first);
    if (colour >= 0) {
        // The colour's list is empty at this point, as `crossLine` and `ResetAll` clear it, so
        // appending stores exactly this stroke.
        std::vector<int>& line = lineOf(colour);
        line.insert(line.end(), currentDrawingLine.begin(), currentDrawingLine.end());
        connected(colour) = true;
    }
    stopDrawing = true;
}

void DrawLinesHelper::crossLine(int colour) {
    hitedSomeLine = true;
    // A copy, because the list is cleared before its numbers are needed to strike the endpoints
    // from `done`.
    const std::vector<int> crossed = lineOf(colour);
    Polyline* up = lineUp(colour);
    // A joined line sits in one of two renderers, depending on the end it was drawn from: Up if
    // that has points, otherwise Down.
    Polyline* cleared = up != nullptr && up->positionCount() > 0 ? up : lineDown(colour);
    started(colour) = false;
    connected(colour) = false;
    lineOf(colour).clear();
    pressed = false;
    // Inner fields find no match; the two endpoints do, which lets the colour be drawn again.
    // Crossing orange's 4, 5, 6 removes "4" and "6".
    for (const int n : crossed) {
        const auto at = std::find(done.begin(), done.end(), std::to_string(n));
        if (at != done.end()) done.erase(at);
    }
    ClearLineTrail(currentLineRenderer.get(), currentDrawingLine);
    ClearLineTrail(cleared, lineOf(colour));
    stopDrawing = true;
}

void DrawLinesHelper::ClearLineTrail(Polyline* renderer, std::vector<int>& numbers) {
    if (Polyline* current = currentLineRenderer.get()) current->setPositionCount(0);
    if (renderer != nullptr) renderer->setPositionCount(0);
    numbers.clear();
    currentLine.clear();
    RefreshLinerenderer(currentLineRenderer.get());
    RefreshLinerenderer(renderer);
}

void DrawLinesHelper::RefreshLinerenderer(Polyline* renderer) {
    if (renderer == nullptr) return;
    renderer->setPositionCount(static_cast<int>(currentLine.size()));
    for (std::size_t i = 0; i < currentLine.size(); ++i) {
        if (const Object* field = currentLine[i].get())
            renderer->setPosition(static_cast<int>(i), field->transform().position());
    }
}

void DrawLinesHelper::CheckLineConnection() {
    // `started` stays true on a joined colour until the next stroke begins, so both flags are
    // needed to tell an abandoned stroke from a finished one.
    for (int c = 0; c < kColours; ++c) {
        if (started(c) && !connected(c)) {
            if (Polyline* current = currentLineRenderer.get()) current->setPositionCount(0);
            started(c) = false;
            break;
        }
    }
    for (int c = 0; c < kColours; ++c) {
        if (!connected(c)) return;
    }
    gameFinished = true;
    FinishGame();
}

void DrawLinesHelper::ResetStartedLine() {
    for (int c = 0; c < kColours; ++c) started(c) = false;
}

void DrawLinesHelper::ResetAllStartedAndConnectedBools() {
    for (int c = 0; c < kColours; ++c) {
        started(c) = false;
        connected(c) = false;
    }
    lastAdded.clear();
}

// ---- the clock

Object* DrawLinesHelper::tensDigit() const {
    Object* clock = ClockHolder.get();
    if (clock == nullptr || clock->childCount() < 2 || clock->child(1).childCount() < 2) return nullptr;
    return &clock->child(1).child(0);
}

Object* DrawLinesHelper::unitsDigit() const {
    Object* clock = ClockHolder.get();
    if (clock == nullptr || clock->childCount() < 2 || clock->child(1).childCount() < 2) return nullptr;
    return &clock->child(1).child(1);
}

void DrawLinesHelper::showDigit(int digit) {
    Object* units = unitsDigit();
    if (units == nullptr || digit < 0 || digit >= static_cast<int>(clockNumbers.size())) return;
    if (auto* sprite = units->get<Sprite>()) sprite->art = clockNumbers[static_cast<std::size_t>(digit)];
}

Routine DrawLinesHelper::StartClock() {
    // From a full clock the first tick, to 9, comes after 1.01 s, the count-down sound at 7.01 s
    // and the wipe at 10.01 s.
    co_await seconds(kClockWait);
    if (Object* tens = tensDigit()) tens->setActive(false);
    if (Object* units = unitsDigit()) units->transform().setLocalPosition(kUnitsAlone);
    showDigit(kClockStart - 1);
    invokeRepeating("ChangeTime", kFirstTick, kTickPeriod);
}

void DrawLinesHelper::ChangeTime() {
    timer -= 1;
    showDigit(timer);
    if (timer == kCountDownAt) drawing::playSound(SOUND_IDS::COUNT_DOWN);
    // `ResetAll` sets `timer` back to 10 and cancels this repeating call, so the clock rests until
    // the next press on a field.
    if (timer == 0 && !gameFinished) ResetAll();
    if (gameFinished && timer >= 0) FinishGame();
}

void DrawLinesHelper::stopClock() {
    // During the first second the routine is pending, afterwards the repeating call is; cancelling
    // one alone would let the clock run on.
    stop(clock_);
    clock_ = {};
    cancelInvoke("ChangeTime");
}

void DrawLinesHelper::cancelTimedCalls() {
    cancelInvoke("ChangeTime");
    cancelInvoke("FinishDelay");
}

// ---- finish, reset, pause

void DrawLinesHelper::setComputerCollider(bool on) {
    if (Object* computer = DrawLinesComputer.get()) {
        if (auto* collider = computer->get<BoxCollider>()) collider->setEnabled(on);
    }
}

void DrawLinesHelper::FinishGame() {
    if (Object* computer = DrawLinesComputer.get()) {
        // Destroyed, not disabled, so a later `setComputerCollider(true)` can't bring the opening
        // tap back.
        if (auto* collider = computer->get<BoxCollider>()) engine().destroy(collider);
    }
    if (Object* clock = ClockHolder.get()) clock->setActive(false);
    if (Object* logo = VostrelLogo.get()) logo->setActive(true);
    stopClock();
    // Clears pending calls before `FinishDelay` is scheduled; the other way round it would cancel
    // the closing just requested.
    cancelInvoke();
    if (Object* table = DrawLinesTable.get()) table->setActive(false);
    invoke("FinishDelay", kFinishDelay);
    if (Level* level = levelScript.get()) level->FinishLevel();
}

void DrawLinesHelper::FinishDelay() {
    // The board is wiped while the table is already hidden. The tune ends 0.8 s later, about 2.1 s
    // after the finish.
    ResetAll();
    if (Object* table = DrawLinesTable.get()) {
        if (Object* closeUp = table->parent()) {
            if (auto* animator = closeUp->get<Animator>()) animator->setBool("Front", false);
        }
    }
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    invoke("stopSongDelay", kSongStopDelay);
}

void DrawLinesHelper::ResetAll() {
    pressed = false;
    done.clear();
    stopClock();
    cancelTimedCalls();
    timer = kClockStart;
    // Tens digit on and units at 0 make the clock read 10, undoing what `StartClock` changed.
    if (Object* tens = tensDigit()) tens->setActive(true);
    if (Object* units = unitsDigit()) units->transform().setLocalPosition(kUnitsOfTen);
    showDigit(0);
    if (Polyline* current = currentLineRenderer.get()) current->setPositionCount(0);
    // Both renderers of every colour are emptied, joined lines included; `gameFinished` and
    // `isPaused` keep their values.
    for (int c = 0; c < kColours; ++c) {
        if (Polyline* up = lineUp(c)) up->setPositionCount(0);
        if (Polyline* down = lineDown(c)) down->setPositionCount(0);
        lineOf(c).clear();
    }
    startPlaying = false;
    stopDrawing = false;
    hitedSomeLine = false;
    ResetAllStartedAndConnectedBools();
}

void DrawLinesHelper::ShowDrawLinesTable() {
    // A fresh opening starts no clock; that waits for the first press on a field. A table put away
    // goes through `ResumeTimer`, which restarts it.
    if (isPaused) {
        ResumeTimer();
        return;
    }
    if (Object* table = DrawLinesTable.get()) table->setActive(true);
    setComputerCollider(false);
    if (Object* logo = VostrelLogo.get()) logo->setActive(false);
    if (Object* clock = ClockHolder.get()) clock->setActive(true);
}

void DrawLinesHelper::PauseTimer() {
    setComputerCollider(true);
    startPlaying = false;
    isPaused = true;
    // `timer`, `done` and the joined lines are kept, so `ResumeTimer` finds the same board.
    stopClock();
    cancelTimedCalls();
    if (Object* table = DrawLinesTable.get()) table->setActive(false);
}

void DrawLinesHelper::ResumeTimer() {
    if (Object* table = DrawLinesTable.get()) table->setActive(true);
    setComputerCollider(false);
    isPaused = false;
    // The resumed clock is the running one: the next press on a field must not start a second.
    startPlaying = true;
    stopClock();
    // `timer` isn't reset: put away at 6, the clock shows 5 after 1.01 s.
    clock_ = start(StartClock());
}

// ---- music and hints

void DrawLinesHelper::playSong() {
    if (MusicController* player = MusicController::_instance.get().get()) player->MuteMusic();
    const bool musicOn = StoredValues::getBool("music", true);
    // The tune plays even with music switched off, at -80 dB, so starting and stopping it need no
    // second case.
    mixer->setLevel("snakeSound", musicOn ? kTuneOn : kTuneOff);
    if (SoundSource* tune = music.get()) tune->play();
}

void DrawLinesHelper::stopSong() { invoke("stopSongDelay", kSongStopDelay); }

void DrawLinesHelper::stopSongDelay() {
    if (SoundSource* tune = music.get()) tune->stop();
    if (MusicController* player = MusicController::_instance.get().get()) player->UnmuteMusic();
}

void DrawLinesHelper::SetHintLinesAlpha(float a) {
    for (const Ref<Polyline>& line : hintLines) {
        if (Polyline* hintLine = line.get()) {
            hintLine->startColor.a = a;
            hintLine->endColor.a = a;
        }
    }
}

void DrawLinesHelper::SetHintTwoStepDone() {
    HintWithAssets* steps = drawing::plan();
    // `once` is set only when a plan exists, so a call without one can still succeed later.
    if (steps == nullptr || once) return;
    once = true;
    steps->SetStepDone(kHintStep);
    steps->SetHintBtnInteractive(true);
}

}  // namespace lk
