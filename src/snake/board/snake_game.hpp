#pragma once

#include <vector>

#include "engine/audio/sound_refs.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "snake/board/snake_board.hpp"

namespace lk {

class BoxCollider;
class ParceTableExpert;
class SnakeHelper;
class SpecijalkeTreca;
class WorldText;
template <typename T>
class Schema;

/// The snake game on the television's close-up: it owns the board (`snake::SnakeBoard`), draws it through one cell
/// view per cell, moves the snake at its rhythm, takes the arrows, and tells the television how many apples are left.
/// Its object stays active while the close-up is closed, since its timed steps and its close routine live on it.
///
/// The cell views are made at world z 0, where the room camera stands, so the board is seen through a camera of
/// its own. While the close-up is closed (from `OnClose` until the board shows again after `OnClick`) turns are
/// ignored and steps stand still, so the snake never runs unseen.
class KontrolaMatriceExpert final : public Component {
public:
    int sirinaMatrice = 20;  ///< Cells; rows above 17 are walls, so 20 by 18 is the board that fits every rule.
    int visinaMatrice = 18;
    Ref<Object> parceTable;  ///< The template of one cell view, with `ParceTableExpert`.
    Ref<Object> drzacTable;  ///< Holds the cell views; start it at local position zero, as the reset puts it.
    Ref<SnakeHelper> snakeHelper;
    Event onAppleCollect;  ///< An ordinary apple, not the last.
    Event onFinish;        ///< The winning apple.
    MixerRef mixer;        ///< Its exposed level "snakeSound" follows the stored "music" while the close-up is open.
    Ref<WorldText> trenutanbrojCoina;  ///< The apple count of this life.
    Ref<WorldText> scoreText;
    Ref<WorldText> vremeSpec;  ///< Steps left of the special food, two digits; empty when none.
    Ref<SpecijalkeTreca> kontrolaSpec;
    Ref<Object> objasnjenjePocetak;  ///< Shown until the first tap.
    Ref<Object> gameplayPocetak;     ///< The arrows' panel, shown while the game plays.
    Ref<BoxCollider> background;     ///< The board's collider, off while a game is set up or reset.
    Ref<Object> odbrojavanjeGame;    ///< Optional countdown overlay, hidden when a pause cancels the countdown.
    bool secondHint = false;         ///< Set by content; nothing here reads it.

    snake::SnakeBoard board{sirinaMatrice, visinaMatrice};
    std::vector<std::vector<Ref<ParceTableExpert>>> matricaObjekata;  ///< The cell view of each cell, [x][y].
    snake::Grid matricaBojenja;         ///< The colour of each cell, rebuilt on every refresh.
    snake::Grid prethodnamatricaPolja;  ///< The codes as last drawn.

    bool didExit = false;            ///< The game is won.
    bool prviPut = true;             ///< Until the first step call after the win.
    bool zabraniMove = false;        ///< Steps are suspended.
    bool prethodnoKliknuo = false;   ///< The coming wait gets the turn's extra.
    bool PoceoJeIgru = false;        ///< The first tap has been seen.
    bool poceoIgru = false;          ///< The first countdown has ended.
    bool mozeOdbrojavanje = true;    ///< A countdown may start.
    bool odbrojavanjeUToku = false;  ///< A countdown runs.
    bool oneTime = false;            ///< The board has been spawned.
    bool zatvoreno = true;           ///< The close-up is closed, or not shown yet since it opened.
    bool tablaNapravljena = false;   ///< `test` has built the board.

    static void describe(Schema<KontrolaMatriceExpert>& schema);

    void SpawnSnake();
    void ClickRight();
    void ClickLeft();
    void ClickUp();
    void ClickDown();
    /// The close-up opened: the room's music holds back and the board shows a second later.
    void OnClick();
    /// The close-up closed: the board stands still and the music comes back.
    void OnClose();
    /// Starts the countdown when one may start and the game is not won.
    void NastaviIzPauze();
    void Poginuo();
    /// The rewind revive: replays the past boards, then the snake goes on from the oldest.
    void VratiZmiju();
    void SetSecondHint() { secondHint = true; }
    void CheckSetPlayToastMsg() {}

    /// One step of the snake.
    void Move();
    int ProveriSledecePolje(int x, int y, SmerKretanja direction) const;
    void PodesiSledecePolje(int x, int y, SmerKretanja direction);
    void PodesiPoljeIzaGlave(int x, int y);
    void PomeriRep();
    void PostaviObicnuHranu();
    void OsveziSliku();
    void PromeniPolje(int x, int y, int code);
    void OsveziScore();
    void UgasiSpecijalku();
    /// Shows the special food's steps left as two digits; -1 empties the text.
    void PostaviBrojZaSpecijalku(int n);
    void PostaviSpecijalnuHranu();
    /// Replaces every cell view by a new one from the template.
    void NapraviPolja(int width, int height);

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenPaused(bool paused) override;

private:
    void test();
    void testTwo();
    void UnmuteDelay();
    void VratiBrzinu();
    Routine PozoviMove(float wait);
    Routine Odbrojavanje();
    Routine ResetujIPocniPonovo();
    Routine CloseBoardWithDelay();
    Routine VracanjeZmije();

    snake::Draw draw() const;
    void turn(SmerKretanja direction);
    bool click(SmerKretanja direction);
    void afterStep(const snake::StepResult& result);
    void setBackground(bool on);
    void placeHolder(const glm::vec3& at);
};

/// Sends a message with no argument, or an integer, to the first active object of that name; nothing when none.
void messageTo(std::string_view objectName, std::string_view message);
void messageTo(std::string_view objectName, std::string_view message, int argument);

}  // namespace lk
