/*
 * Runs the snake game from timers, keys and messages, and leaves the rules to the board object.
 * SpawnSnake schedules the first build; after that each step in Move asks the board for a result,
 * passes it to afterStep for texts, sounds and the television, redraws the cells, and starts one
 * timed wait that calls Move again. Three flags gate that loop, zabraniMove, zatvoreno and
 * tablaNapravljena, and code that clears one of them also has to call Move to set the snake going.
 * A death leads to a routine that rebuilds the board, a win to one that hides the game.
 */
#include "snake/board/snake_game.hpp"

#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "snake/cells/cell_view.hpp"
#include "snake/screens/screen_switchers.hpp"
#include "snake/television/snake_helper.hpp"

namespace lk {

LK_COMPONENT(KontrolaMatriceExpert);

namespace {

constexpr float kFirstBuild = 1.0F;     ///< Seconds from spawning to the board's first build.
constexpr float kShowAfterOpen = 1.0F;  ///< Seconds from the close-up's opening to the board going on.
constexpr float kUnmuteAfterClose = 0.8F;
constexpr float kSpeedBack = 4.0F;   ///< Seconds a speed food lasts.
constexpr float kTurnExtra = 0.06F;  ///< Added to the wait after a turn, so a turn never hurries the snake.
constexpr float kGraceWait = 0.3F;   ///< The grace step's wait, the time to turn away.
constexpr float kCountdown = 1.3F;
constexpr float kResetWait = 0.2F;
constexpr float kCloseAfterWin = 3.75F;
// Waited before each past board, so a rewind over 20 boards takes one second.
constexpr float kRewindFrame = 0.05F;
constexpr float kRewindRest = 0.3F;
constexpr float kSoundOn = 0.0F;  ///< Decibels of "snakeSound" with music on.
constexpr float kSoundOff = -80.0F;
constexpr glm::vec3 kBoardAt{-0.59F, -1.41F, 0.0F};          ///< The holder's place once the board is first built.
constexpr glm::vec3 kBoardAfterReset{-0.58F, -1.38F, 0.0F};  ///< And after each reset.
// Column 19 lands at 19 * 0.2445 - 2.31825 = 2.32725, so 20 columns lie almost evenly around x 0.
constexpr float kCellSpacing = 0.2445F;                      ///< World units between cells.
constexpr float kFirstColumn = -2.31825F;                    ///< World x of column 0 as a cell view is made.
constexpr float kFirstRow = -0.78925F;                       ///< World y of row 0 as a cell view is made.

constexpr const char* kRelay = "KomunikacijaZmija";
constexpr const char* kSounds = "ZvuciSveZmija";
constexpr int kAppleSound = 5;
constexpr int kSpecialSound = 4;
constexpr int kDeathSound = 2;

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

void setText(const Ref<WorldText>& text, const std::string& value) {
    if (WorldText* mesh = text.get()) mesh->setText(value);
}

void setShown(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->setActive(shown);
}

}  // namespace

void messageTo(std::string_view objectName, std::string_view message) {
    if (Object* target = engine().find(objectName)) engine().sendMessage(*target, message);
}

void messageTo(std::string_view objectName, std::string_view message, int argument) {
    if (Object* target = engine().find(objectName)) engine().sendMessage(*target, message, Value(argument));
}

// The operation names are the strings that invoke, start, stop, call and cancelInvoke use in this
// class, so renaming one means changing those strings too.
void KontrolaMatriceExpert::describe(Schema<KontrolaMatriceExpert>& schema) {
    using Self = KontrolaMatriceExpert;
    schema.field("sirinaMatrice", &Self::sirinaMatrice)
        .field("visinaMatrice", &Self::visinaMatrice)
        .field("parceTable", &Self::parceTable)
        .field("drzacTable", &Self::drzacTable)
        .field("snakeHelper", &Self::snakeHelper)
        .field("onAppleCollect", &Self::onAppleCollect)
        .field("onFinish", &Self::onFinish)
        .field("mixer", &Self::mixer)
        .field("trenutanbrojCoina", &Self::trenutanbrojCoina)
        .field("scoreText", &Self::scoreText)
        .field("vremeSpec", &Self::vremeSpec)
        .field("kontrolaSpec", &Self::kontrolaSpec)
        .field("objasnjenjePocetak", &Self::objasnjenjePocetak)
        .field("gameplayPocetak", &Self::gameplayPocetak)
        .field("background", &Self::background)
        .field("odbrojavanjeGame", &Self::odbrojavanjeGame)
        .field("secondHint", &Self::secondHint);
    schema.operation("SpawnSnake", &Self::SpawnSnake)
        .operation("ClickRight", &Self::ClickRight)
        .operation("ClickLeft", &Self::ClickLeft)
        .operation("ClickUp", &Self::ClickUp)
        .operation("ClickDown", &Self::ClickDown)
        .operation("OnClick", &Self::OnClick)
        .operation("OnClose", &Self::OnClose)
        .operation("NastaviIzPauze", &Self::NastaviIzPauze)
        .operation("Poginuo", &Self::Poginuo)
        .operation("VratiZmiju", &Self::VratiZmiju)
        .operation("SetSecondHint", &Self::SetSecondHint)
        .operation("CheckSetPlayToastMsg", &Self::CheckSetPlayToastMsg)
        .operation("Move", &Self::Move)
        .operation("PostaviObicnuHranu", &Self::PostaviObicnuHranu)
        .operation("PostaviSpecijalnuHranu", &Self::PostaviSpecijalnuHranu)
        .operation("UgasiSpecijalku", &Self::UgasiSpecijalku)
        .operation("OsveziSliku", &Self::OsveziSliku)
        .operation("OsveziScore", &Self::OsveziScore)
        .operation("PodesiPoljeIzaGlave", &Self::PodesiPoljeIzaGlave)
        .operation("PomeriRep", &Self::PomeriRep)
        .operation("PromeniPolje", &Self::PromeniPolje)
        .operation("PostaviBrojZaSpecijalku", &Self::PostaviBrojZaSpecijalku)
        .operation("NapraviPolja", &Self::NapraviPolja)
        .operation("test", &Self::test)
        .operation("testTwo", &Self::testTwo)
        .operation("UnmuteDelay", &Self::UnmuteDelay)
        .operation("VratiBrzinu", &Self::VratiBrzinu)
        .operation("PozoviMove", &Self::PozoviMove)
        .operation("Odbrojavanje", &Self::Odbrojavanje)
        .operation("ResetujIPocniPonovo", &Self::ResetujIPocniPonovo)
        .operation("CloseBoardWithDelay", &Self::CloseBoardWithDelay)
        .operation("VracanjeZmije", &Self::VracanjeZmije);
}

// Hands the engine's random generator to the board, which draws its layout and food places through
// this function.
snake::Draw KontrolaMatriceExpert::draw() const {
    return [](int min, int max) { return engine().random().range(min, max); };
}

void KontrolaMatriceExpert::setBackground(bool on) {
    if (BoxCollider* collider = background.get()) collider->setEnabled(on);
}

// The cell views are children of the holder, so this shifts the whole board at once.
void KontrolaMatriceExpert::placeHolder(const glm::vec3& at) {
    Transform& holder = drzacTable->transform();
    holder.setLocalPosition(at);
    holder.setLocalScale(glm::vec3(1.0F));
}

// ---- start

void KontrolaMatriceExpert::whenStarted() {
    if (Object* target = engine().find("Komunikacija")) {
        engine().sendMessage(*target, "ProveriVideoReklame", Value(std::string("minigames")));
    }
    SpawnSnake();
}

// Only the first call counts, because oneTime is not cleared again; a later one would schedule a
// second build over a running game. The collider stays off until test has run.
void KontrolaMatriceExpert::SpawnSnake() {
    if (oneTime) return;
    setBackground(false);
    oneTime = true;
    invoke("test", kFirstBuild);
}

void KontrolaMatriceExpert::test() {
    setBackground(true);
    // The member was constructed with the sizes of that moment; sizes set through the schema since
    // then take effect here.
    board = snake::SnakeBoard(sirinaMatrice, visinaMatrice);
    board.startLayout(draw());
    prethodnamatricaPolja = snake::Grid(static_cast<std::size_t>(sirinaMatrice),
                                        std::vector<std::int32_t>(static_cast<std::size_t>(visinaMatrice), 0));
    NapraviPolja(sirinaMatrice, visinaMatrice);
    PostaviObicnuHranu();
    OsveziSliku();
    // Comes after NapraviPolja, which places cells by world position and expects the holder at
    // zero; moving the holder then carries them along.
    placeHolder(kBoardAt);
    zabraniMove = false;
    tablaNapravljena = true;
    // Both calls do nothing while zatvoreno is set, and testTwo then makes the first step. If
    // testTwo ran before the board was built, its own Move was refused, and the snake is set going
    // here.
    ClickRight();
    Move();
}

// Old views are destroyed with their whole objects first, and references that no longer resolve
// are skipped. Cells are added column by column with y rising, so matricaObjekata[x][y] is the
// view of board cell x, y.
void KontrolaMatriceExpert::NapraviPolja(int width, int height) {
    for (auto& column : matricaObjekata) {
        for (const Ref<ParceTableExpert>& cell : column) {
            if (ParceTableExpert* view = cell.get()) engine().destroy(&view->object());
        }
    }
    matricaObjekata.assign(static_cast<std::size_t>(width), {});
    const glm::quat still{1.0F, 0.0F, 0.0F, 0.0F};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const glm::vec3 at{static_cast<float>(x) * kCellSpacing + kFirstColumn,
                               static_cast<float>(y) * kCellSpacing + kFirstRow, 0.0F};
            Object& cell = engine().instantiate(*parceTable, at, still, drzacTable.get());
            ParceTableExpert* view = cell.get<ParceTableExpert>();
            // Stops at the first cell when the template is wrong, since a missing view would leave
            // later cells of the column at the wrong y.
            if (view == nullptr) throwMissing("a cell template with ParceTableExpert");
            matricaObjekata[static_cast<std::size_t>(x)].emplace_back(*view);
        }
    }
}

// ---- drawing

void KontrolaMatriceExpert::OsveziSliku() {
    // The tints must be complete before the loop below, because PromeniPolje reads them cell by
    // cell. Cells without a tail piece stay kUntinted, and the shorter of the two tail lists sets
    // how many pieces are tinted.
    matricaBojenja.assign(static_cast<std::size_t>(board.sirinaMatrice),
                          std::vector<std::int32_t>(static_cast<std::size_t>(board.visinaMatrice), snake::kUntinted));
    for (std::size_t i = 0; i < board.tail.size() && i < board.bojeRepova.size(); ++i) {
        matricaBojenja[board.tail[i].x][board.tail[i].y] = board.bojeRepova[i];
    }
    prethodnamatricaPolja.resize(board.matricaPolja.size());
    for (int x = 0; x < board.sirinaMatrice; ++x) {
        prethodnamatricaPolja[x].resize(board.matricaPolja[x].size());
        for (int y = 0; y < board.visinaMatrice; ++y) {
            PromeniPolje(x, y, board.matricaPolja[x][y]);
            prethodnamatricaPolja[x][y] = board.matricaPolja[x][y];
        }
    }
}

// A code that has no look leaves the cell showing what it showed before. With code 23, for
// example, lookOfCode gives the upward straight picture in the tint stored for this cell.
void KontrolaMatriceExpert::PromeniPolje(int x, int y, int code) {
    const auto look = snake::lookOfCode(code, matricaBojenja[x][y], board.trenutnaBoja);
    if (!look) return;
    matricaObjekata.at(static_cast<std::size_t>(x))
        .at(static_cast<std::size_t>(y))
        ->UkljuciDeo(static_cast<int>(look->picture), look->colour);
}

void KontrolaMatriceExpert::OsveziScore() { setText(scoreText, std::to_string(board.trenutanScore)); }

// Pads to two digits: 7 gives "07", 12 gives "12", and 0 still shows "00". Negative numbers empty
// the text.
void KontrolaMatriceExpert::PostaviBrojZaSpecijalku(int n) {
    if (n < 0) {
        setText(vremeSpec, "");
    } else {
        setText(vremeSpec, (n < 10 ? "0" : "") + std::to_string(n));
    }
}

// ---- the board's rules, through the board

int KontrolaMatriceExpert::ProveriSledecePolje(int x, int y, SmerKretanja direction) const {
    return board.ProveriSledecePolje(x, y, direction);
}

void KontrolaMatriceExpert::PodesiSledecePolje(int x, int y, SmerKretanja direction) {
    board.PodesiSledecePolje(x, y, direction);
}

void KontrolaMatriceExpert::PodesiPoljeIzaGlave(int x, int y) { board.PodesiPoljeIzaGlave(x, y); }

void KontrolaMatriceExpert::PomeriRep() { board.PomeriRep(); }

void KontrolaMatriceExpert::PostaviObicnuHranu() { board.PostaviObicnuHranu(draw()); }

void KontrolaMatriceExpert::PostaviSpecijalnuHranu() {
    const int kind = board.PostaviSpecijalnuHranu(draw());
    // A negative kind means there is nothing to show, so the counter and the indicator stay as
    // they are.
    if (kind < 0) return;
    PostaviBrojZaSpecijalku(board.brojKorakaSpecijalka);
    if (SpecijalkeTreca* indicator = kontrolaSpec.get()) indicator->UkljuciDete(kind);
}

// Clears the food on the board as well as its display; afterStep clears only the display, as there
// the board has already removed the food.
void KontrolaMatriceExpert::UgasiSpecijalku() {
    board.UgasiSpecijalku();
    PostaviBrojZaSpecijalku(-1);
    if (SpecijalkeTreca* indicator = kontrolaSpec.get()) indicator->IskljuciSve();
}

// ---- the step

void KontrolaMatriceExpert::Move() {
    // The first call after the win keeps the snake's direction; later ones point it left.
    if (didExit) {
        if (prviPut) {
            prviPut = false;
        } else {
            board.smerKretanja = SmerKretanja::Levo;
        }
    }
    if (!zabraniMove && !zatvoreno && tablaNapravljena) {
        // A turn or a reopened close-up can step while a wait is still pending. Without this stop
        // the old wait would fire too, and two chains of steps would run side by side.
        stop("PozoviMove");
        const snake::StepResult result = board.step(draw());
        afterStep(result);
        OsveziSliku();
        if (!board.krajIgre) {
            // The turn extra applies to this one wait: at a brzinaZmije of 0.2 the wait after a
            // turn is 0.26 seconds, and the next is 0.2 again. On the grace step neither the speed
            // nor the extra counts.
            const float wait = board.naSamrti ? kGraceWait : board.brzinaZmije + (prethodnoKliknuo ? kTurnExtra : 0.0F);
            call("PozoviMove", Value(wait));
            prethodnoKliknuo = false;
        }
    }
    // Also reached in the very call that won, since afterStep sets didExit above. The row is
    // cleared before the redraw so that the picture shows it.
    if (didExit) {
        board.clearBottomRow();
        start("CloseBoardWithDelay");
        OsveziSliku();
    }
}

// Turns one step's result into texts, sounds and events. The special food's display comes first
// because it can change on any outcome; a death then ends the method, and the apple and score
// texts are touched only when something was eaten.
void KontrolaMatriceExpert::afterStep(const snake::StepResult& result) {
    using snake::StepOutcome;
    if (result.specialCountChanged && !result.specialRemoved) PostaviBrojZaSpecijalku(board.brojKorakaSpecijalka);
    if (result.specialRemoved) {
        PostaviBrojZaSpecijalku(-1);
        if (SpecijalkeTreca* indicator = kontrolaSpec.get()) indicator->IskljuciSve();
    }
    if (result.outcome == StepOutcome::Died) {
        Poginuo();
        return;
    }
    if (result.outcome != StepOutcome::Ate) return;
    setText(trenutanbrojCoina, std::to_string(board.brojKoina));
    if (result.food == snake::kApple) {
        playSound(SOUND_IDS::COMBINE_ITEMS);
        if (!result.won) {
            // The television counts down while brojKoina counts up: after 3 apples it shows
            // kApplesToWin - 3.
            if (SnakeHelper* tv = snakeHelper.get()) tv->SetNumberOfApplesOnTv(snake::kApplesToWin - board.brojKoina);
            onAppleCollect.fire();
        } else {
            if (SnakeHelper* tv = snakeHelper.get()) {
                tv->SetNumberOfApplesOnTv(0);
                tv->EndGame();
            }
            // Both flags are set before onFinish fires, so a listener that reaches Move or a click
            // finds the game already won and steps suspended.
            didExit = true;
            zabraniMove = true;
            onFinish.fire();
        }
        messageTo(kSounds, "PustiZvuk", kAppleSound);
    } else {
        // The speed food has already changed the board's speed; this only schedules the way back
        // to pravaBrzina.
        if (result.speed != snake::SpeedChange::None) invoke("VratiBrzinu", kSpeedBack);
        messageTo(kSounds, "PustiZvuk", kSpecialSound);
    }
    OsveziScore();
}

// Waits once and makes one step; Move starts the next wait itself. That lets every step choose its
// own wait, and stopping this routine by name halts the snake.
Routine KontrolaMatriceExpert::PozoviMove(float wait) {
    co_await seconds(wait);
    Move();
}

void KontrolaMatriceExpert::VratiBrzinu() { board.brzinaZmije = board.pravaBrzina; }

// ---- turns

void KontrolaMatriceExpert::turn(SmerKretanja direction) {
    zabraniMove = true;
    stop("PozoviMove");
    board.smerKretanja = direction;
    prethodnoKliknuo = true;
    if (!board.krajIgre) {
        zabraniMove = false;
        Move();
    }
}

// Returns whether the turn was taken, and only then asks for a vibration. Keys go straight to turn
// from everyFrame and so do not vibrate.
bool KontrolaMatriceExpert::click(SmerKretanja direction) {
    // A turn before the board is built, or while it is not on screen, would move a snake that nobody sees.
    if (didExit || !tablaNapravljena || zatvoreno || !board.canTurn(direction)) return false;
    turn(direction);
    messageTo(kRelay, "Vibriraj");
    return true;
}

void KontrolaMatriceExpert::ClickRight() { click(SmerKretanja::Desno); }

void KontrolaMatriceExpert::ClickLeft() { click(SmerKretanja::Levo); }

void KontrolaMatriceExpert::ClickUp() { click(SmerKretanja::Gore); }

void KontrolaMatriceExpert::ClickDown() { click(SmerKretanja::Dole); }

void KontrolaMatriceExpert::everyFrame() {
    const Input& input = engine().input();
    static constexpr std::pair<Key, SmerKretanja> kKeys[] = {{Key::Right, SmerKretanja::Desno},
                                                             {Key::Down, SmerKretanja::Dole},
                                                             {Key::Left, SmerKretanja::Levo},
                                                             {Key::Up, SmerKretanja::Gore}};
    // Only the first key found in table order is tried. With Right and Up held together Right is
    // used, and if the board refuses that turn, Up is not tried in its place.
    for (const auto& [key, direction] : kKeys) {
        if (!input.key(key)) continue;
        if (didExit) return;
        if (tablaNapravljena && !zatvoreno && board.canTurn(direction)) turn(direction);
        break;
    }
    // Runs once, as PoceoJeIgru is not cleared again. A release while zatvoreno is set, such as
    // one in the second before testTwo, does not count as the first tap.
    if (!PoceoJeIgru && !zatvoreno && input.buttonUp(0)) {
        PoceoJeIgru = true;
        setShown(objasnjenjePocetak, false);
        setShown(gameplayPocetak, true);
        start(Odbrojavanje());
    }
}

// Steps are allowed from the start of the countdown, so an arrow pressed during it moves the snake
// at once. mozeOdbrojavanje stays false until the end, which keeps NastaviIzPauze from starting a
// second countdown beside this one.
Routine KontrolaMatriceExpert::Odbrojavanje() {
    zabraniMove = false;
    mozeOdbrojavanje = false;
    odbrojavanjeUToku = true;
    co_await seconds(kCountdown);
    Move();
    mozeOdbrojavanje = true;
    poceoIgru = true;
    odbrojavanjeUToku = false;
}

// ---- the close-up

void KontrolaMatriceExpert::OnClick() {
    if (!oneTime) return;
    setShown(gameplayPocetak, false);
    if (MusicController* music = MusicController::_instance.get().get()) music->MuteMusic();
    mixer->setLevel("snakeSound", StoredValues::getBool("music", true) ? kSoundOn : kSoundOff);
    invoke("testTwo", kShowAfterOpen);
}

void KontrolaMatriceExpert::testTwo() {
    setShown(gameplayPocetak, true);
    // Both flags must be cleared before Move, which checks them. The step continues the game from
    // where OnClose left it.
    zabraniMove = false;
    zatvoreno = false;
    Move();
}

// A pending step need not be stopped: its Move finds the flags set and starts no further wait, so
// the chain ends by itself. zatvoreno is kept apart from zabraniMove because a reset or a
// countdown clears zabraniMove, while only testTwo clears zatvoreno.
void KontrolaMatriceExpert::OnClose() {
    zabraniMove = true;
    zatvoreno = true;
    // Closing within a second of opening would otherwise let testTwo reopen the board and run the
    // snake unseen.
    cancelInvoke("testTwo");
    setShown(gameplayPocetak, false);
    invoke("UnmuteDelay", kUnmuteAfterClose);
}

void KontrolaMatriceExpert::UnmuteDelay() {
    if (MusicController* music = MusicController::_instance.get().get()) music->UnmuteMusic();
}

// ---- pausing

void KontrolaMatriceExpert::whenPaused(bool paused) {
    // Acts when a pause begins, not when it ends, and leaves a finished game, an open dialog and
    // the time before the first tap alone.
    if (!paused || board.krajIgre || KontrolaDijalogaZmija::DijalogPrikazan || !PoceoJeIgru) return;
    stop("Odbrojavanje");
    odbrojavanjeUToku = false;
    setShown(odbrojavanjeGame, false);
    stop("PozoviMove");
    // A countdown that was cut short leaves this false, and NastaviIzPauze would then refuse to
    // start a new one.
    mozeOdbrojavanje = true;
    NastaviIzPauze();
}

void KontrolaMatriceExpert::NastaviIzPauze() {
    // A won game stays still: a countdown would set the snake moving in the solved room.
    if (mozeOdbrojavanje && !didExit) start("Odbrojavanje");
}

// ---- death and the reset

void KontrolaMatriceExpert::Poginuo() {
    setBackground(false);
    messageTo(kRelay, "VibrirajGameOver");
    messageTo(kSounds, "PustiZvuk", kDeathSound);
    start("ResetujIPocniPonovo");
}

// Puts a fresh game in place of the dead one. The short wait lets the Move that reported the death
// finish with the old board before anything is replaced. After it there is no further wait, so the
// rebuild, the first step and the final placing happen in one go.
Routine KontrolaMatriceExpert::ResetujIPocniPonovo() {
    playSound(SOUND_IDS::ERROR);
    co_await seconds(kResetWait);
    board.resetLife();
    stop("PozoviMove");
    poceoIgru = false;
    didExit = false;
    // Back to zero before the cells are made, since they are placed by world position; a holder
    // still shifted from the last game would leave them off by that shift.
    placeHolder(glm::vec3(0.0F));
    board.sirinaMatrice = sirinaMatrice;
    board.visinaMatrice = visinaMatrice;
    board.startLayout(draw());
    NapraviPolja(sirinaMatrice, visinaMatrice);
    PostaviObicnuHranu();
    // The new views have shown nothing of this board yet, so the layout and the apple must both be
    // in place before this redraw.
    OsveziSliku();
    zabraniMove = false;
    if (SnakeHelper* tv = snakeHelper.get()) {
        if (Object* sign = tv->exitHolder.get(); sign != nullptr && sign->childCount() > 0) {
            if (auto* sprite = sign->child(0).get<Sprite>()) sprite->art = tv->redExit;
        }
        // When the tens digit has been hidden, it is shown again and the units digit goes back
        // beside it, ready for the full count set at the end.
        if (Object* tens = tv->firstNumber.get(); tens != nullptr && !tens->activeSelf()) {
            tens->setActive(true);
            tv->secondNumber->transform().setLocalPosition(SnakeHelper::kUnitsBesideTens);
        }
    }
    Move();
    setBackground(true);
    placeHolder(kBoardAfterReset);
    if (SnakeHelper* tv = snakeHelper.get()) tv->SetNumberOfApplesOnTv(snake::kApplesToWin);
}

// ---- the win

Routine KontrolaMatriceExpert::CloseBoardWithDelay() {
    // Gives the player time to see the solved board before the television hides it.
    co_await seconds(kCloseAfterWin);
    if (SnakeHelper* tv = snakeHelper.get()) tv->HideSnakeGame();
}

// ---- the rewind revive

void KontrolaMatriceExpert::VratiZmiju() { start("VracanjeZmije"); }

// Shows the stored boards from index 0 upwards, one per kRewindFrame, then revives the snake on
// the last one shown. With no stored boards it goes straight to the apple check.
Routine KontrolaMatriceExpert::VracanjeZmije() {
    for (std::size_t i = 0; i < board.matriceStanja.size(); ++i) {
        co_await seconds(kRewindFrame);
        board.rewindTo(i);
        OsveziSliku();
    }
    // The board reached by the rewind may have no apple on it, and the snake would have nothing
    // ordinary to eat.
    if (!board.hasApple()) PostaviObicnuHranu();
    co_await seconds(kRewindRest);
    board.reviveAfterRewind();
    for (auto& column : prethodnamatricaPolja) std::ranges::fill(column, -1);
    // Drops any special food along with its counter and indicator, so none is carried into the
    // revived game.
    UgasiSpecijalku();
    if (mozeOdbrojavanje && !didExit) start("Odbrojavanje");
}

}  // namespace lk
