#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace lk {

/// The way the snake moves. The values are stored in head and body codes (a head's code is the direction + 1).
enum class SmerKretanja : std::int32_t {
    Desno = 0,  ///< x + 1
    Levo = 1,   ///< x - 1
    Gore = 2,   ///< y + 1, up on the screen
    Dole = 3,   ///< y - 1
};

/// A cell of the board: column x from the left, row y from the bottom.
struct poljeMatrice {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const poljeMatrice&) const = default;
};

namespace snake {

/// The cell codes of the board. Heads, tail ends, straight bodies and corners come in groups of four, by direction.
inline constexpr int kEmpty = 0;
inline constexpr int kHead = 1;        ///< + direction
inline constexpr int kTailEnd = 11;    ///< + direction
inline constexpr int kStraight = 21;   ///< + direction
inline constexpr int kCorner = 31;     ///< 31..34
inline constexpr int kSwallowed = 20;  ///< Added to a body code that holds swallowed food.
inline constexpr int kOpenMouth = 60;  ///< Added to a head code when food lies one cell ahead.
inline constexpr int kApple = 71;
inline constexpr int kFirstSpecial = 72;  ///< 72..76 are placed; codes up to 89 count as food.
inline constexpr int kLastFood = 89;
inline constexpr int kWaitFrom = 90;  ///< A cell ahead of 90 or more makes the snake wait.
inline constexpr int kWall = -1000;   ///< What the look-up gives for a row above `kTopRow`; never stored.
inline constexpr int kTopRow = 17;    ///< Rows above it are walls, whatever the board's height.
inline constexpr int kSpecialKinds = 5;

inline constexpr int kApplesToWin = 15;
inline constexpr int kColours = 10;        ///< Apple and body colours 0..9.
inline constexpr int kHistoryLength = 20;  ///< Board copies a life starts with, and what a step keeps it at.
inline constexpr int kSearchDraws = 40;    ///< Cells the free-cell search tries before it gives up.
inline constexpr int kSpecialSteps = 25;   ///< Steps a special food stays on the board.
inline constexpr float kBaseWait = 0.11F;  ///< Seconds between steps.
inline constexpr float kSpeedUpStep = 0.005F;
inline constexpr float kSpecialSpeedChange = 0.04F;
inline constexpr int kAppleScore = 5;
inline constexpr int kSpecialScore = 15;
inline constexpr int kSpecialApples = 2;  ///< A special food counts as two apples.
inline constexpr int kGrowingSteps = 3;   ///< Plain moves that grow the snake after food 74.
inline constexpr int kShortening = 3;     ///< Cells that food 76 takes off the tail.
inline constexpr int kStartBody = 4;      ///< Straight body cells behind the head at the start.

/// Board codes by column, then row: `[x][y]`.
using Grid = std::vector<std::vector<std::int32_t>>;
/// Draws a whole number in [min, max).
using Draw = std::function<int(int min, int max)>;

/// What a step did, for the view to sound, count and schedule.
enum class StepOutcome {
    Moved,   ///< into an empty cell or the tail end
    Ate,     ///< food; see `food`
    Waited,  ///< a cell of 90 or more lies ahead
    Grace,   ///< blocked for the first time: one slow step to turn away
    Died,    ///< blocked twice in a row
};

/// The special food's effect on the speed, which the view undoes a few seconds later.
enum class SpeedChange { None, Faster, Slower };

struct StepResult {
    StepOutcome outcome = StepOutcome::Moved;
    int food = 0;      ///< The code eaten, for `Ate`.
    bool won = false;  ///< The apple that finishes the game.
    SpeedChange speed = SpeedChange::None;
    bool specialCountChanged = false;  ///< The special food's steps left changed (shown by the view).
    bool specialRemoved = false;       ///< The special food went from the board.
};

/// The snake's board and its rules, apart from how it is drawn and timed. Every rule works on the grid of cell codes,
/// the body list from the neck to the tail end, and the colours of the body cells in the same order.
class SnakeBoard {
public:
    SnakeBoard(int width, int height) : sirinaMatrice(width), visinaMatrice(height) {}

    int sirinaMatrice;  ///< Cells; at least 10 for the start layout.
    int visinaMatrice;  ///< Cells; at least 5, and rows above `kTopRow` are walls.
    Grid matricaPolja;
    /// The body from the neck (next to the head) to the tail end; the head is not in it.
    std::vector<poljeMatrice> tail;
    /// Entry i colours body cell i. Never shorter than `tail`: the tail end's advance leaves its colour behind.
    std::vector<int> bojeRepova;
    int pozicijaGlaveX = 0;
    int pozicijaGlaveY = 0;
    SmerKretanja smerKretanja = SmerKretanja::Desno;           ///< The coming step's direction.
    SmerKretanja prethodniSmerKretanja = SmerKretanja::Desno;  ///< The last completed step's direction.
    float brzinaZmije = kBaseWait;                             ///< Seconds between steps now.
    float pravaBrzina = kBaseWait;  ///< Seconds that `brzinaZmije` returns to after a speed change.
    int brojKoina = 0;              ///< Apples of this life: 1 an apple, 2 a special food.
    int brojPojedenih = 0;          ///< Ordinary apples of this life.
    int trenutanScore = 0;          ///< Survives a death.
    int trenutnaBoja = 0;           ///< Colour of the apple on the board.
    int brojkaHrane = 0;            ///< Plain moves that still grow the snake; negative counts on, harmlessly.
    bool pojeoUPrethodnomKoraku = false;
    bool naSamrti = false;  ///< In the grace step.
    bool krajIgre = false;  ///< Dead, the reset pending.
    bool specijalkaAktivna = false;
    int brojKorakaSpecijalka = kSpecialSteps;
    int trenutnaSpecijalkaX = -1;
    int trenutnaSpecijalkaY = -1;
    int dubinaRekurzije = 0;  ///< Draws of the last free-cell search.
    /// Past boards, newest first. 20 in the first life and 20 more after each death, since a reset adds and never
    /// empties; the rewind replays all of them.
    std::deque<Grid> matriceStanja;
    /// Past bodies, newest first, read beside the board of the same index by the rewind. Kept no longer than the
    /// board history, which is all that the rewind reads.
    std::deque<std::vector<poljeMatrice>> sviRepovi;

    /// The start of a life: a straight snake of head, four body cells and a tail end, moving right two rows above
    /// the middle; five random body colours; 20 copies of the board pushed on the history.
    void startLayout(const Draw& draw);
    /// Forgets the life but the score and the board history, before a new `startLayout`.
    void resetLife();

    /// The code one cell away in `direction`, wrapping on every edge; `kWall` for a row above `kTopRow`.
    int ProveriSledecePolje(int x, int y, SmerKretanja direction) const;
    /// Moves the head one cell (wrapping) and writes its code, with the open mouth when food lies one further.
    void PodesiSledecePolje(int x, int y, SmerKretanja direction);
    /// Writes the body code where the head was: straight or a corner, holding food after an eating step.
    void PodesiPoljeIzaGlave(int x, int y);
    /// The tail end moves up by one cell.
    void PomeriRep();
    /// A random empty cell, or (-1, -1) after `kSearchDraws` misses.
    std::pair<int, int> NadjiPraznoPolje(const Draw& draw);
    /// Speeds the snake up after a slowing food, then places an apple of a random colour; false when no cell was
    /// found.
    bool PostaviObicnuHranu(const Draw& draw);
    /// Places special food 72 + k and returns k, or -1 when no cell was found.
    int PostaviSpecijalnuHranu(const Draw& draw);
    /// Takes the special food off the board, if any.
    void UgasiSpecijalku();

    /// Whether a turn to `direction` is allowed: only across the last completed direction.
    bool canTurn(SmerKretanja direction) const;
    /// One step of the snake, as the view's rhythm calls it; `draw` places new food and picks a random effect.
    StepResult step(const Draw& draw);
    /// Empties row 0, as the win does.
    void clearBottomRow();
    /// Whether an apple lies anywhere on the board.
    bool hasApple() const;

    /// The rewind revive: board i of the history becomes the board, with body i where it exists.
    void rewindTo(std::size_t i);
    /// The end of the rewind: finds the head and its direction on the board, takes the oldest body and forgets both
    /// histories.
    void reviveAfterRewind();

private:
    void pushBody() { sviRepovi.push_front(tail); }
    void trimBodies();
    void eatSpecial(int food, const Draw& draw, StepResult& result);
};

/// The cell one step away in `direction`, wrapping on a board of `width` by `height`.
poljeMatrice neighbour(int x, int y, SmerKretanja direction, int width, int height);
/// The body code behind the head for a step in `direction` after one in `previous`: straight 21..24 or a corner
/// 31..34, plus 20 when the head had just eaten.
int bodyCode(SmerKretanja previous, SmerKretanja direction, bool ate);
/// The code the new tail end gets from its own code `body` and the old tail end's code `oldTail`.
int tailEndCode(int body, int oldTail);

}  // namespace snake
}  // namespace lk
