/*
 * Advances a snake on a grid of integer codes, keeping a body list and a colour list in step with
 * it. `startLayout` must run first, since the grid has no cells until then. Each `step` reads the
 * code ahead and picks a branch by it: move, eat, wait, or stand blocked. Moving writes the new
 * head, then the body code behind it, using the previous step's direction and eating flag, which
 * are updated only at the end. Boards and bodies also go into histories, which `rewindTo` replays
 * and `reviveAfterRewind` turns back into a playable state.
 */
#include "snake/board/snake_board.hpp"

#include <algorithm>

namespace lk::snake {

namespace {

constexpr int kFoodEffects = 4;  ///< What food 75 draws from: faster, slower, growing, shorter.

int toInt(SmerKretanja d) { return static_cast<int>(d); }

bool isFood(int code) { return code >= kApple && code <= kLastFood; }

bool isTailEnd(int code) { return code >= kTailEnd && code <= kTailEnd + 8; }

}  // namespace

// At width 10, a step right from x = 9 gives 0 and a step left from 0 gives 9. The starting cell
// must lie on the board, as only one step past an edge is folded back.
poljeMatrice neighbour(int x, int y, SmerKretanja direction, int width, int height) {
    switch (direction) {
        case SmerKretanja::Desno:
            x = x + 1 >= width ? 0 : x + 1;
            break;
        case SmerKretanja::Levo:
            x = x - 1 < 0 ? width - 1 : x - 1;
            break;
        case SmerKretanja::Gore:
            y = y + 1 >= height ? 0 : y + 1;
            break;
        case SmerKretanja::Dole:
            y = y - 1 < 0 ? height - 1 : y - 1;
            break;
    }
    return {x, y};
}

int bodyCode(SmerKretanja previous, SmerKretanja direction, bool ate) {
    using enum SmerKretanja;
    int code = kStraight + toInt(direction);
    // A corner code names the two sides it joins, so two turns share each one: up then right and
    // left then down both join the lower and right sides, giving 31. After eating, that becomes
    // 51.
    if (previous != direction) {
        if ((previous == Gore && direction == Desno) || (previous == Levo && direction == Dole)) code = kCorner;
        if ((previous == Dole && direction == Desno) || (previous == Levo && direction == Gore)) code = kCorner + 1;
        if ((previous == Desno && direction == Dole) || (previous == Gore && direction == Levo)) code = kCorner + 2;
        if ((previous == Desno && direction == Gore) || (previous == Dole && direction == Levo)) code = kCorner + 3;
    }
    return ate ? code + kSwallowed : code;
}

// A straight code holds its direction in the last digit: 23 or 43 becomes 13. A corner can be left
// by two sides, so the old tail end decides: at 31, a tail end moving left goes on down, and
// otherwise it goes right.
int tailEndCode(int body, int oldTail) {
    const int left = kTailEnd + toInt(SmerKretanja::Levo);
    const int right = kTailEnd + toInt(SmerKretanja::Desno);
    const int up = kTailEnd + toInt(SmerKretanja::Gore);
    const int down = kTailEnd + toInt(SmerKretanja::Dole);
    switch (body) {
        case kCorner:
        case kCorner + kSwallowed:
            return oldTail == left ? down : right;
        case kCorner + 1:
        case kCorner + 1 + kSwallowed:
            return oldTail == left ? up : right;
        case kCorner + 2:
        case kCorner + 2 + kSwallowed:
            return oldTail == right ? down : left;
        case kCorner + 3:
        case kCorner + 3 + kSwallowed:
            return oldTail == right ? up : left;
        default:
            return body % 10 + 10;
    }
}

void SnakeBoard::startLayout(const Draw& draw) {
    matricaPolja.assign(static_cast<std::size_t>(sirinaMatrice),
                        std::vector<std::int32_t>(static_cast<std::size_t>(visinaMatrice), kEmpty));
    // At width 10 the head stands at x = 5, the body at 4 to 1 and the tail end at 0, so a
    // narrower board would put the tail end outside the grid.
    const int c = sirinaMatrice / 2;
    const int r = visinaMatrice / 2 + 2;
    matricaPolja[c][r] = kHead + toInt(SmerKretanja::Desno);
    pozicijaGlaveX = c;
    pozicijaGlaveY = r;
    tail.clear();
    bojeRepova.clear();
    for (int i = 1; i <= kStartBody; ++i) {
        matricaPolja[c - i][r] = kStraight + toInt(SmerKretanja::Desno);
        tail.push_back({c - i, r});
    }
    matricaPolja[c - kStartBody - 1][r] = kTailEnd + toInt(SmerKretanja::Desno);
    tail.push_back({c - kStartBody - 1, r});
    for (std::size_t i = 0; i < tail.size(); ++i) bojeRepova.push_back(draw(0, kColours));
    for (int i = 0; i < kHistoryLength; ++i) {
        matriceStanja.push_front(matricaPolja);
        sviRepovi.push_front(tail);
    }
}

// The grid keeps its old codes here; `startLayout` replaces it.
void SnakeBoard::resetLife() {
    tail.clear();
    sviRepovi.clear();
    bojeRepova.clear();
    brojkaHrane = 0;
    naSamrti = false;
    pojeoUPrethodnomKoraku = false;
    krajIgre = false;
    brzinaZmije = kBaseWait;
    pravaBrzina = kBaseWait;
    smerKretanja = SmerKretanja::Desno;
    prethodniSmerKretanja = SmerKretanja::Desno;
    trenutnaBoja = 0;
    brojKoina = 0;
    brojPojedenih = 0;
}

int SnakeBoard::ProveriSledecePolje(int x, int y, SmerKretanja direction) const {
    const poljeMatrice next = neighbour(x, y, direction, sirinaMatrice, visinaMatrice);
    // Tested after wrapping and before the grid is read. On a board 20 high, going up from row 17
    // meets row 18 and going down from row 0 meets row 19, both walls; at height 18 both moves
    // wrap freely.
    if (next.y > kTopRow) return kWall;
    return matricaPolja[next.x][next.y];
}

void SnakeBoard::PodesiSledecePolje(int x, int y, SmerKretanja direction) {
    const poljeMatrice next = neighbour(x, y, direction, sirinaMatrice, visinaMatrice);
    // Looks one cell beyond the new head. Moving up towards food there, the head is written as 1 +
    // 2 + 60 = 63.
    const bool foodAhead = ProveriSledecePolje(next.x, next.y, direction) > kApple - 1;
    matricaPolja[next.x][next.y] = kHead + toInt(direction) + (foodAhead ? kOpenMouth : 0);
    pozicijaGlaveX = next.x;
    pozicijaGlaveY = next.y;
}

void SnakeBoard::PodesiPoljeIzaGlave(int x, int y) {
    matricaPolja[x][y] = bodyCode(prethodniSmerKretanja, smerKretanja, pojeoUPrethodnomKoraku);
}

// Needs at least two body cells. The old tail end's code is read before its cell is emptied,
// because `tailEndCode` needs it at a corner.
void SnakeBoard::PomeriRep() {
    const poljeMatrice end = tail.back();
    const poljeMatrice before = tail[tail.size() - 2];
    const int oldTail = matricaPolja[end.x][end.y];
    matricaPolja[end.x][end.y] = kEmpty;
    matricaPolja[before.x][before.y] = tailEndCode(matricaPolja[before.x][before.y], oldTail);
    tail.pop_back();
    pushBody();
}

// Callers set `dubinaRekurzije` to 0 first, or the search gives up early. On a crowded board it
// can fail even though an empty cell exists.
std::pair<int, int> SnakeBoard::NadjiPraznoPolje(const Draw& draw) {
    while (true) {
        ++dubinaRekurzije;
        if (dubinaRekurzije > kSearchDraws) return {-1, -1};
        const int x = draw(0, sirinaMatrice);
        const int y = draw(0, visinaMatrice);
        if (matricaPolja[x][y] == kEmpty) return {x, y};
    }
}

bool SnakeBoard::PostaviObicnuHranu(const Draw& draw) {
    // With the wait slowed from 0.11 to 0.15, an apple makes it 0.145 and lowers the value to
    // return to from 0.11 to 0.105, so a little of the gain outlasts the slowing.
    if (brzinaZmije > kBaseWait) {
        brzinaZmije -= kSpeedUpStep;
        pravaBrzina -= kSpeedUpStep;
    }
    dubinaRekurzije = 0;
    const auto [x, y] = NadjiPraznoPolje(draw);
    if (x < 0) return false;
    trenutnaBoja = draw(0, kColours);
    matricaPolja[x][y] = kApple;
    return true;
}

int SnakeBoard::PostaviSpecijalnuHranu(const Draw& draw) {
    trenutnaSpecijalkaX = -1;
    trenutnaSpecijalkaY = -1;
    dubinaRekurzije = 0;
    const auto [x, y] = NadjiPraznoPolje(draw);
    if (x < 0) return -1;
    const int k = draw(0, kSpecialKinds);
    specijalkaAktivna = true;
    matricaPolja[x][y] = kFirstSpecial + k;
    trenutnaSpecijalkaX = x;
    trenutnaSpecijalkaY = y;
    brojKorakaSpecijalka = kSpecialSteps;
    return k;
}

void SnakeBoard::UgasiSpecijalku() {
    // The cell is emptied only while it still holds the food: after eating it the head stands there.
    if (specijalkaAktivna && trenutnaSpecijalkaX >= 0 && trenutnaSpecijalkaY >= 0) {
        std::int32_t& cell = matricaPolja[trenutnaSpecijalkaX][trenutnaSpecijalkaY];
        if (cell >= kFirstSpecial && cell <= kLastFood) cell = kEmpty;
    }
    brojKorakaSpecijalka = -1;
    trenutnaSpecijalkaX = -1;
    trenutnaSpecijalkaY = -1;
    specijalkaAktivna = false;
}

// Compares with the last completed step, not the pending direction. Moving right, a press of up
// and then left within one step cannot reverse the snake, as left still lies along the old line.
bool SnakeBoard::canTurn(SmerKretanja direction) const {
    const bool across = direction == SmerKretanja::Desno || direction == SmerKretanja::Levo;
    const bool lastAcross = prethodniSmerKretanja == SmerKretanja::Desno || prethodniSmerKretanja == SmerKretanja::Levo;
    return across != lastAcross;
}

void SnakeBoard::eatSpecial(int food, const Draw& draw, StepResult& result) {
    brojKoina += kSpecialApples;
    trenutanScore += kSpecialScore;
    int effect = food;
    if (food == kFirstSpecial + 3) {
        // Food 75 draws one of the others' effects; the fourth is the shortening of 76.
        const int drawn = draw(0, kFoodEffects);
        effect = drawn == 3 ? kFirstSpecial + 4 : kFirstSpecial + drawn;
    }
    switch (effect - kFirstSpecial) {
        case 0:
            brzinaZmije -= kSpecialSpeedChange;
            result.speed = SpeedChange::Faster;
            break;
        case 1:
            // `pravaBrzina` stays untouched, as it is the wait to go back to.
            brzinaZmije += kSpecialSpeedChange;
            result.speed = SpeedChange::Slower;
            break;
        case 2:
            brojkaHrane = kGrowingSteps;
            break;
        case 4:
            // Runs before the new neck is inserted. One body cell is kept, so a body of three
            // loses only two.
            for (int i = 0; i < kShortening && tail.size() > 1; ++i) PomeriRep();
            break;
        default:
            break;
    }
    UgasiSpecijalku();
    result.specialRemoved = true;
    result.specialCountChanged = true;
}

StepResult SnakeBoard::step(const Draw& draw) {
    StepResult result;
    const int hx = pozicijaGlaveX;
    const int hy = pozicijaGlaveY;
    const int ahead = ProveriSledecePolje(hx, hy, smerKretanja);
    bool ate = false;
    // An ordinary move vacates the tail end's cell before the head arrives, so that cell counts as
    // free. Straight after an eating step it blocks like the body.
    if (ahead == kEmpty || (isTailEnd(ahead) && !pojeoUPrethodnomKoraku)) {
        naSamrti = false;
        tail.insert(tail.begin(), {hx, hy});
        // Food 74 sets the count to 3, so the next three moves see 2, 1 and 0 and leave the tail
        // end in place; the fourth sees -1 and moves it.
        --brojkaHrane;
        if (brojkaHrane < 0) {
            // Must come before the head is written: when the head enters the tail end's cell,
            // emptying that cell afterwards would erase the head.
            PomeriRep();
        } else {
            bojeRepova.insert(bojeRepova.begin(), trenutnaBoja);
        }
        PodesiSledecePolje(hx, hy, smerKretanja);
        // Uses the saved `hx` and `hy`, because the call above has already moved the head's
        // position.
        PodesiPoljeIzaGlave(hx, hy);
        if (specijalkaAktivna) {
            // Only plain moves count down; steps that eat, wait or are blocked leave the special
            // food's time as it is.
            --brojKorakaSpecijalka;
            result.specialCountChanged = true;
            if (brojKorakaSpecijalka == 0) {
                UgasiSpecijalku();
                result.specialRemoved = true;
            }
        }
    } else if (isFood(ahead)) {
        naSamrti = false;
        // The head covers the food before `eatSpecial` runs, so `UgasiSpecijalku` finds a head
        // there and does not empty the cell.
        PodesiSledecePolje(hx, hy, smerKretanja);
        result.outcome = StepOutcome::Ate;
        result.food = ahead;
        if (ahead == kApple) {
            ++brojKoina;
            // Specials count double: 13 apples and one special reach 15. Only an ordinary apple
            // sets `won`.
            result.won = brojKoina >= kApplesToWin;
            trenutanScore += kAppleScore;
        } else {
            eatSpecial(ahead, draw, result);
        }
        PodesiPoljeIzaGlave(hx, hy);
        tail.insert(tail.begin(), {hx, hy});
        bojeRepova.insert(bojeRepova.begin(), trenutnaBoja);
        pushBody();
        if (ahead == kApple) {
            ++brojPojedenih;
            // After the fifteenth ordinary apple no further one is placed; specials do not count
            // towards this limit.
            if (brojPojedenih <= kApplesToWin - 1) PostaviObicnuHranu(draw);
        }
        ate = true;
    } else if (ahead >= kWaitFrom) {
        result.outcome = StepOutcome::Waited;
    } else if (naSamrti) {
        // The first blocked step sets `naSamrti`, and a second in a row ends the game. Moving or
        // eating in between clears the flag.
        krajIgre = true;
        result.outcome = StepOutcome::Died;
    } else {
        naSamrti = true;
        pushBody();
        result.outcome = StepOutcome::Grace;
    }
    // In the grace step the head has not moved, so the old direction stays. If the snake was
    // moving right and is blocked on turning up, it can still turn down.
    if (!naSamrti) prethodniSmerKretanja = smerKretanja;
    // Set after the body code was written, so the swallowed bulge appears one step later, on the
    // cell where the food lay.
    pojeoUPrethodnomKoraku = ate;
    if (!krajIgre) {
        matriceStanja.push_front(matricaPolja);
        // One board in and at most one out: a history of 40 boards after a reset stays at 40 and
        // does not shrink to 20.
        if (matriceStanja.size() > kHistoryLength) matriceStanja.pop_back();
    }
    trimBodies();
    return result;
}

// A loop, because one step can push several bodies: food 76 pushes up to three while shortening
// and one more for the new neck.
void SnakeBoard::trimBodies() {
    while (sviRepovi.size() > matriceStanja.size()) sviRepovi.pop_back();
}

void SnakeBoard::clearBottomRow() {
    for (auto& column : matricaPolja) column[0] = kEmpty;
}

bool SnakeBoard::hasApple() const {
    return std::ranges::any_of(matricaPolja,
                               [](const auto& column) { return std::ranges::find(column, kApple) != column.end(); });
}

// An index past the board history changes nothing. The histories stay whole, so the rewind can go
// on to another index.
void SnakeBoard::rewindTo(std::size_t i) {
    if (i >= matriceStanja.size()) return;
    matricaPolja = matriceStanja[i];
    if (i < sviRepovi.size()) tail = sviRepovi[i];
}

// Works on the board that `rewindTo` left and expects one head on it; with more, the last one
// scanned would win.
void SnakeBoard::reviveAfterRewind() {
    for (int x = 0; x < sirinaMatrice; ++x) {
        for (int y = 0; y < visinaMatrice; ++y) {
            const int code = matricaPolja[x][y];
            const bool head = code >= kHead && code <= kHead + 4;
            const bool openHead = code >= kHead + kOpenMouth && code <= kHead + kOpenMouth + 4;
            if (!head && !openHead) continue;
            pozicijaGlaveX = x;
            pozicijaGlaveY = y;
            // An open head of 63 gives 63 - 1 - 60 = 2, up.
            const int direction = head ? code - kHead : code - kHead - kOpenMouth;
            if (direction <= toInt(SmerKretanja::Dole)) smerKretanja = static_cast<SmerKretanja>(direction);
        }
    }
    // Equal directions make the next step write a straight body cell and limit turns to the other
    // axis.
    prethodniSmerKretanja = smerKretanja;
    // The empty check comes first because size() - 1 would wrap to a huge number. The body must be
    // taken before both histories are cleared; if there is none at that index, the current one
    // stays.
    if (!matriceStanja.empty() && matriceStanja.size() - 1 < sviRepovi.size())
        tail = sviRepovi[matriceStanja.size() - 1];
    matriceStanja.clear();
    sviRepovi.clear();
    naSamrti = false;
    krajIgre = false;
    pojeoUPrethodnomKoraku = false;
}

}  // namespace lk::snake
