// The snake on its television: the cell view, the television's digits, the board component's rhythm, turns and
// mends, the time its rebuild takes after a death, the snake's screens and its texts.

#include "snake/board/snake_game.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "snake/cells/cell_view.hpp"
#include "snake/screens/screen_switchers.hpp"
#include "snake/screens/snake_relay.hpp"
#include "snake/television/snake_helper.hpp"
#include "snake/texts/snake_texts.hpp"
#include "support/engine_test.hpp"
#include "test_paths.hpp"

namespace lk::testing {
namespace {

// Waits are counted in ticks, so times in seconds are multiplied by this: 0.11 s is 6.6 ticks.
constexpr int kTicksPerSecond = 60;

// ---- the rules of the view

TEST(SnakeCellRules, CodesGivePicturesAndColours) {
    struct Case {
        int code;
        TipParceta picture;
        int colour;  // with body colour 4 and apple colour 6
    };
    using enum TipParceta;
    // Straight and corner body cells, and code 81, take the body colour; 71 takes the apple
    // colour; the other codes listed here keep the fixed entry 10, whatever the two colours are.
    for (const Case& c :
         {Case{0, PraznoPolje, 10}, Case{1, GlavaDesno, 10}, Case{4, GlavaDole, 10}, Case{12, RepLevo, 10},
          Case{21, NormalnoDesno, 4}, Case{22, NormalnoLevo, 4}, Case{33, Krivina3, 4}, Case{43, PojedenoGore, 4},
          Case{54, PojedenoKrivina4, 4}, Case{62, GlavaPojedenoLevo, 10}, Case{71, Hrana, 6},
          Case{74, HranaSpec2Levo, 10}, Case{77, HranaSpec3Desno, 10}, Case{81, HranaSpec5Desno, 4}}) {
        const auto look = snake::lookOfCode(c.code, 4, 6);
        // An undrawn code gives an empty result, so this has to stop the test before the result is
        // read.
        ASSERT_TRUE(look) << c.code;
        EXPECT_EQ(look->picture, c.picture) << c.code;
        EXPECT_EQ(look->colour, c.colour) << c.code;
    }
    // The gaps between the groups count as undrawn too: 5 comes right after the four heads and 82
    // right after the last food.
    for (const int undrawn : {-1000, -1, 5, 15, 82, 90}) EXPECT_FALSE(snake::lookOfCode(undrawn, 4, 6)) << undrawn;
}

TEST(SnakeCellRules, PicturesFindTheirChildren) {
    struct Case {
        TipParceta picture;
        int child;
    };
    using enum TipParceta;
    // Left and right stand in the opposite order among the children: right is 0 and left is 1,
    // with 8 and 9 for the same pair holding food.
    for (const Case& c : {Case{NormalnoLevo, 1}, Case{NormalnoDesno, 0}, Case{PojedenoLevo, 9}, Case{PojedenoDesno, 8},
                          Case{NormalnoGore, 2}, Case{RepDole, 27}, Case{Hrana, 28}, Case{HranaSpec2Levo, 31},
                          Case{HranaSpec5Desno, 38}}) {
        // The picture goes in as a plain number, which lets the checks below ask for values
        // outside the enumeration.
        EXPECT_EQ(snake::childForPicture(static_cast<int>(c.picture)), c.child);
    }
    EXPECT_FALSE(snake::childForPicture(static_cast<int>(PraznoPolje)));
    EXPECT_FALSE(snake::childForPicture(40));
    EXPECT_FALSE(snake::childForPicture(-1));
}

TEST(SnakeTelevisionRules, DigitsForTheApplesToGo) {
    using Tens = snake::TvDigits::Tens;
    struct Case {
        int n;
        Tens tens;
        int units;
    };
    // Below ten the tens digit is hidden rather than shown as zero, while the units always have a
    // digit: 9 gives hidden and 9, 0 gives hidden and 0.
    for (const Case& c : {Case{15, Tens::Ten, 5}, Case{10, Tens::Ten, 0}, Case{9, Tens::Hidden, 9},
                          Case{0, Tens::Hidden, 0}, Case{20, Tens::Twenty, 0}, Case{23, Tens::Twenty, 3}}) {
        const auto digits = snake::tvDigits(c.n);
        EXPECT_EQ(digits.tens, c.tens) << c.n;
        EXPECT_EQ(digits.units, c.units) << c.n;
    }
}

TEST(SnakeScreenRules, CameraSizesAndChosenSchemes) {
    EXPECT_FLOAT_EQ(*snake::orthographicSizeFor(1), 3.51F);
    EXPECT_FLOAT_EQ(*snake::orthographicSizeFor(3), 3.37F);
    EXPECT_FLOAT_EQ(*snake::orthographicSizeFor(4), 4.061766F);
    EXPECT_FLOAT_EQ(*snake::orthographicSizeFor(6), 3.24F);
    EXPECT_FALSE(snake::orthographicSizeFor(7));
    // The second argument is the number of entries, so with two of them 1 is the last valid index
    // and 2 is already out of range.
    EXPECT_EQ(snake::entryOrFirst(1, 2), 1U);
    EXPECT_EQ(snake::entryOrFirst(2, 2), 0U) << "a stored scheme out of range takes the first";
    EXPECT_EQ(snake::entryOrFirst(-3, 2), 0U);
}

// ---- one cell

class SnakeCell : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        board_ = &engine().instantiate(engine().library().load("snake/board")->root());
        // The cell is a copy of the board's own template, placed under the board.
        cell_ = &engine().instantiate(*board_->findPath("template/cell"), board_);
    }
    ParceTableExpert& view() { return *cell_->get<ParceTableExpert>(); }
    // Counts the children switched on by their own flag, whatever the state of their parents. A
    // cell should show one picture at most.
    int shown() const {
        int count = 0;
        for (std::size_t i = 0; i < cell_->childCount(); ++i) count += cell_->child(i).activeSelf() ? 1 : 0;
        return count;
    }
    Color colourOf(int child) const { return cell_->child(static_cast<std::size_t>(child)).get<Sprite>()->color; }

    Object* board_ = nullptr;
    Object* cell_ = nullptr;
};

TEST_F(SnakeCell, ShowsOnePictureAtATimeAndRecoloursIt) {
    view().UkljuciDeo(static_cast<int>(TipParceta::NormalnoLevo), 2);
    // The same picture in another colour: the child must stay on and not be switched off as the
    // previous one.
    view().UkljuciDeo(static_cast<int>(TipParceta::NormalnoLevo), 3);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(cell_->child(1).activeSelf());
    EXPECT_EQ(colourOf(1), view().bojeSve[3]) << "the second call only changes the colour";

    view().UkljuciDeo(static_cast<int>(TipParceta::PraznoPolje), 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(view().prethodnoUkljuceno, -1);
    // Nothing is shown now and prethodnoUkljuceno is -1, which must not be used as the index of a
    // child to switch off.
    view().UkljuciDeo(static_cast<int>(TipParceta::PraznoPolje), 0);
    EXPECT_EQ(shown(), 0);

    view().UkljuciDeo(40, 1);
    EXPECT_EQ(shown(), 0) << "a value beyond the pictures does nothing";
}

TEST_F(SnakeCell, TheSecondSpecialFoodKeepsItsOwnColour) {
    // The colour is read before the call, so that the check compares it with what the prefab
    // brought along.
    const Color own = colourOf(31);
    view().UkljuciDeo(static_cast<int>(TipParceta::HranaSpec2Levo), 5);
    EXPECT_TRUE(cell_->child(31).activeSelf());
    EXPECT_EQ(colourOf(31), own);
    view().UkljuciDeo(static_cast<int>(TipParceta::HranaSpec1Desno), 5);
    EXPECT_EQ(colourOf(30), view().bojeSve[5]) << "its neighbour takes the colour";
}

// ---- the television

TEST_F(SnakeCell, TheTelevisionCountsDownAndHidesItsTensDigitForGood) {
    Object& tv = engine().instantiate(engine().library().load("snake/tv")->root());
    auto& helper = *tv.get<SnakeHelper>();
    Object& tens = *tv.findPath("digits/tens");
    Object& units = *tv.findPath("digits/units");
    // The name is read anew at each call, because every new number may change the picture.
    const auto units_picture = [&] { return units.get<Sprite>()->art.fullName(); };
    helper.SetNumberOfApplesOnTv(15);
    EXPECT_EQ(tens.get<Sprite>()->art.fullName(), "shapes/disc");
    EXPECT_EQ(units_picture(), "shapes/frame") << "entry 5 of the units";
    helper.SetNumberOfApplesOnTv(9);
    EXPECT_FALSE(tens.activeSelf());
    // With the tens digit gone, the units move to the middle.
    EXPECT_FLOAT_EQ(units.transform().localPosition().x, 0.0F);
    // The units show entry 2 of their pictures, but a number above nine does not bring the tens
    // digit back.
    helper.SetNumberOfApplesOnTv(12);
    EXPECT_EQ(units_picture(), "shapes/halves");
    EXPECT_FALSE(tens.activeSelf()) << "only the board's reset shows the tens digit again";
}

// ---- an arrow of the pad

class SnakeArrow : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Physics is installed before the arrow is made. The first tick lets the arrow start, and
        // clearing the journal drops whatever was said meanwhile, so the tests can compare whole
        // lists.
        PhysicsSystem::install(engine());
        pad_ = &engine().instantiate(engine().library().load("snake/arrow")->root());
        ticks(1);
        journal().clear();
    }
    glm::vec2 screenOf(const glm::vec3& world) {
        return glm::vec2(pad_->findPath("camera")->get<Camera>()->worldToScreenPoint(world));
    }
    // Queues a move to the place ahead of the press or release, so the pointer is already there
    // when the event comes. One tick then handles both.
    void finger(InputEvent::Kind kind, glm::vec2 at) {
        InputEvent move;
        move.kind = InputEvent::Kind::PointerMove;
        move.position = at;
        engine().input().queue(move);
        InputEvent e;
        e.kind = kind;
        e.position = at;
        engine().input().queue(e);
        ticks(1);
    }
    Object* pad_ = nullptr;
};

TEST_F(SnakeArrow, ClicksOnlyWhenTheFingerLiftsOverIt) {
    const glm::vec2 on = screenOf({0, 0, 5});
    finger(InputEvent::Kind::PointerDown, on);
    // The finger stays down for two ticks more, and still "over" is expected only once.
    ticks(2);
    finger(InputEvent::Kind::PointerUp, on);
    EXPECT_EQ(saidBy("arrow"), (std::vector<std::string>{"pressed", "over", "released", "click", "exit"}))
        << "over fires once a press with onOverLoop";

    journal().clear();
    finger(InputEvent::Kind::PointerDown, on);
    // This point lies beside the arrow, so the finger goes down on it and lifts elsewhere.
    finger(InputEvent::Kind::PointerUp, screenOf({3.5F, 3.5F, 5}));
    // Here only the presence of each word is checked, not the order or what else was said.
    const auto said = saidBy("arrow");
    EXPECT_NE(std::find(said.begin(), said.end(), "released"), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "exit"), said.end());
    EXPECT_EQ(std::find(said.begin(), said.end(), "click"), said.end()) << "a release beside it is no click";
}

// ---- the board

class SnakeGame : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The preferences live in memory, so a test starts with none stored and leaves none
        // behind.
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // The mixer file has to be in the folder before the sound system is installed with that
        // folder's path. No sound is played, as the output is None.
        sounds_.text("main.mixer", "<mixer><group name=\"snakeSound\" exposed=\"snakeSound\"/></mixer>");
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_.path(), SoundFolder::kRate});
        room_ = &engine().instantiate(engine().library().load("snake/board")->root());
        ticks(1);
    }
    KontrolaMatriceExpert& game() { return *room_->findPath("game")->get<KontrolaMatriceExpert>(); }
    // Read from the board at each call, so a value kept in a variable stays at the old place while
    // the snake moves on.
    poljeMatrice head() { return {game().board.pozicijaGlaveX, game().board.pozicijaGlaveY}; }
    // Only queues the event. The test runs the ticks itself and can therefore put several keys
    // into the same one.
    void key(Key k, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = k;
        engine().input().queue(e);
    }
    // The press and the release fall in separate ticks. No position is set, since the place does
    // not matter here.
    void tapAnywhere() {
        InputEvent e;
        e.kind = InputEvent::Kind::PointerDown;
        engine().input().queue(e);
        ticks(1);
        e.kind = InputEvent::Kind::PointerUp;
        engine().input().queue(e);
        ticks(1);
    }
    /// Built, opened and shown, as a player finds it a second after opening the television.
    void open() {
        // The first wait covers the second until the board is built, the next one the second
        // between opening the television and the board showing; two ticks are added to each for
        // rounding.
        ticks(kTicksPerSecond + 2);
        game().OnClick();
        ticks(kTicksPerSecond + 2);
    }
    /// Ticks until the head moves; the number of ticks, or -1 after a second.
    int ticksToNextStep() {
        const poljeMatrice from = head();
        // The count starts wherever the rhythm happens to be. To measure a whole interval, call
        // this once beforehand and drop its result.
        for (int i = 1; i <= kTicksPerSecond; ++i) {
            ticks(1);
            if (!(head() == from)) return i;
        }
        return -1;
    }

    SoundFolder sounds_;
    Object* room_ = nullptr;
};

TEST_F(SnakeGame, BuildsOnceASecondAfterItStartsAndWaitsForTheTelevision) {
    EXPECT_FALSE(room_->findPath("board")->get<BoxCollider>()->enabled()) << "off while the board is set up";
    // An arrow held in the first second must not step on a board that is not built yet.
    key(Key::Up, true);
    ticks(kTicksPerSecond / 2);
    key(Key::Up, false);
    EXPECT_FALSE(game().tablaNapravljena);
    // Together with the half second above, this is well past the one second after which the board
    // is built.
    ticks(kTicksPerSecond);
    ASSERT_TRUE(game().tablaNapravljena);
    EXPECT_EQ(room_->findPath("holder")->childCount(), 20U * 18U);
    EXPECT_TRUE(room_->findPath("board")->get<BoxCollider>()->enabled());
    EXPECT_EQ(head(), (poljeMatrice{10, 11})) << "the closed television holds the snake still";
    // Another second goes by, about nine steps of 0.11 s, and the head must not have moved.
    ticks(kTicksPerSecond);
    EXPECT_EQ(head(), (poljeMatrice{10, 11}));
}

TEST_F(SnakeGame, RunsAtItsRhythmAndATurnStepsAtOnceWithALongerWait) {
    open();
    EXPECT_TRUE(room_->findPath("pad")->activeSelf());
    // Brings the test to the moment of a step, so that the next count covers a full interval.
    ticksToNextStep();
    const int plain = ticksToNextStep();
    // 0.11 s is 6.6 ticks, so a step falls after six to eight of them, depending on how the
    // remainder adds up.
    EXPECT_GE(plain, 6);
    EXPECT_LE(plain, 8) << "0.11 s a step";
    ticksToNextStep();
    const poljeMatrice before = head();
    // No tick runs between this call and the check: the step is made inside the click itself.
    game().ClickUp();
    EXPECT_EQ(head(), (poljeMatrice{before.x, before.y + 1})) << "a turn steps at once";
    const int afterTurn = ticksToNextStep();
    // 0.17 s is 10.2 ticks, which gives ten or eleven.
    EXPECT_GE(afterTurn, 10);
    EXPECT_LE(afterTurn, 11) << "0.17 s after a turn";
    // The snake now moves up, so down is its reverse and is ignored.
    game().ClickDown();
    EXPECT_EQ(game().board.smerKretanja, SmerKretanja::Gore) << "no turn back onto the neck";
}

TEST_F(SnakeGame, TheArrowKeysTurnItToo) {
    open();
    ticksToNextStep();
    const poljeMatrice before = head();
    key(Key::Down, true);
    ticks(1);
    EXPECT_EQ(head(), (poljeMatrice{before.x, before.y - 1})) << "a held key turns and steps at once";
    ticks(30);
    key(Key::Down, false);
    // Both keys arrive in one tick while the snake moves down. Left turns it and steps at once; up
    // would then be a valid turn too, and must not be taken in the same tick.
    key(Key::Left, true);
    key(Key::Up, true);
    ticks(1);
    EXPECT_EQ(game().board.smerKretanja, SmerKretanja::Levo) << "of two keys held, left is tested before up";
    key(Key::Left, false);
    key(Key::Up, false);
}

TEST_F(SnakeGame, StandsStillWhileTheTelevisionIsClosed) {
    open();
    tapAnywhere();  // starts the countdown
    EXPECT_TRUE(game().PoceoJeIgru);
    // The countdown has begun and is still to make the snake move, which is what closing the
    // television has to prevent.
    game().OnClose();
    const poljeMatrice closedAt = head();
    // Neither the countdown's step, nor a turn, nor a pause's new countdown moves it unseen.
    game().ClickUp();
    key(Key::Down, true);
    ticks(3);
    key(Key::Down, false);
    // Pausing and resuming would start a new countdown in an open game.
    engine().pause(true);
    engine().pause(false);
    ticks(3 * kTicksPerSecond);
    EXPECT_EQ(head(), closedAt);
    EXPECT_EQ(game().board.smerKretanja, SmerKretanja::Desno);

    game().OnClick();
    // Half a second is short of the one second the board needs to show; with the second waited
    // below it makes one and a half, and the snake moves again.
    ticks(kTicksPerSecond / 2);
    EXPECT_EQ(head(), closedAt) << "the board shows a second after opening";
    ticks(kTicksPerSecond);
    EXPECT_FALSE(head() == closedAt);
}

TEST_F(SnakeGame, DiesAfterItsGraceStepAndStartsAgainWithTheScoreKept) {
    open();
    // Score and coins are given values other than zero, so that after the death one can be seen
    // kept and the other cleared.
    game().board.trenutanScore = 40;
    game().board.brojKoina = 3;
    ticksToNextStep();
    // Its own body, straight ahead.
    const poljeMatrice h = head();
    // The remainder keeps the cell ahead of the head on the board: from column 19 it is column 0.
    game().board.matricaPolja[(h.x + 1) % 20][h.y] = 23;
    // Eight ticks are more than one step (6.6) and less than two (13.2), so the grace step has
    // been made and the deadly one has not.
    ticks(8);
    EXPECT_TRUE(game().board.naSamrti) << "the grace step";
    EXPECT_EQ(head(), h) << "nothing moves in it";
    // Within this second the next step kills the snake and the board is rebuilt, which is why
    // krajIgre is false again below.
    ticks(kTicksPerSecond);
    EXPECT_FALSE(game().board.krajIgre);
    EXPECT_EQ(game().board.brojKoina, 0);
    EXPECT_EQ(game().board.trenutanScore, 40) << "the score survives a death";
    EXPECT_EQ(game().board.matriceStanja.size(), 40U) << "a reset adds twenty boards and keeps the old";
    // Cells left over from the old board would double this to 720.
    EXPECT_EQ(room_->findPath("holder")->childCount(), 20U * 18U) << "the old cells are gone, the new ones made";
}

TEST_F(SnakeGame, RebuildsTheBoardAfterADeathInUnderTwoTicks) {
    open();
    // The time this thread spends in each tick, so that other programs on a busy machine do not count.
    auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
    };
    // The death is called directly, so the ticks measured start with the reset and not with steps
    // leading up to it.
    game().Poginuo();
    double slowest = 0.0;
    for (int i = 0; i < kTicksPerSecond / 2; ++i) {
        const double start = threadMs();
        ticks(1);
        // The slowest single tick counts, not the sum, because one long tick is what a player
        // would see as a hitch.
        slowest = std::max(slowest, threadMs() - start);
    }
    std::printf("[ snake ] the slowest tick of the reset took %.2f ms of processor time (a tick is %.2f ms)\n", slowest,
                1000.0 / kTicksPerSecond);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    // The limit is two ticks, about 33.3 ms. It is checked only in builds with NDEBUG and without
    // the address sanitizer, as the others run slower; they just print the time.
    EXPECT_LT(slowest, 2000.0 / kTicksPerSecond);
#endif
}

TEST_F(SnakeGame, AWonGameStaysStillThroughAPause) {
    open();
    tapAnywhere();
    ticks(2 * kTicksPerSecond);
    // A reference, so the changes below reach the board that the component is playing.
    auto& board = game().board;
    board.brojKoina = 14;
    board.brojPojedenih = 14;
    const poljeMatrice h = head();
    // With both counters at 14, the apple put right ahead is the fifteenth, and the next step
    // wins.
    board.matricaPolja[(h.x + 1) % 20][h.y] = snake::kApple;
    ticksToNextStep();
    ASSERT_TRUE(game().didExit);
    const poljeMatrice wonAt = head();
    engine().pause(true);
    engine().pause(false);
    ticks(2 * kTicksPerSecond);
    // Resuming must not start a countdown after a win, since that would set the snake moving
    // again.
    EXPECT_FALSE(game().odbrojavanjeUToku);
    EXPECT_EQ(head(), wonAt);
    for (const auto& column : board.matricaPolja) EXPECT_EQ(column[0], 0) << "the win empties row 0";
}

// ---- the screens, played as a player would, with the host's answer

class SnakeScreens : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        PhysicsSystem::install(engine());
        layer_ = &engine().instantiate(engine().library().load("snake/screens")->root());
        ticks(1);
    }
    // Finds switched-off objects as well, which the checks on activeSelf rely on. The path has to
    // exist, because the result is dereferenced without a test.
    Object& at(const std::string& path) { return *layer_->findPath(path); }
    std::string text(const std::string& path) { return at(path).get<WorldText>()->text; }
    void press(const std::string& path, bool down) {
        // The object's place in the world is turned into screen coordinates by the HUD's own
        // camera, so the event passes through the same hit test as a real finger.
        const glm::vec3 p = at("HudCamera").get<Camera>()->worldToScreenPoint(at(path).transform().position());
        InputEvent e;
        e.kind = InputEvent::Kind::PointerMove;
        e.position = glm::vec2(p);
        engine().input().queue(e);
        e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        engine().input().queue(e);
        ticks(1);
    }
    void tap(const std::string& path) {
        press(path, true);
        press(path, false);
    }

    Object* layer_ = nullptr;
};

TEST_F(SnakeScreens, TheHostsAnswerOpensTheReviveOfferAndNoEndsTheGame) {
    EXPECT_TRUE(at("controls").activeSelf()) << "the flow starts with the controls";
    EXPECT_FALSE(at("music").activeSelf());
    // A best score is stored before the game ends, so the last screen has something to compare
    // with.
    PlayerPrefs::SetInt("highscoreZmija", 120);

    at("KomunikacijaZmija").get<KomunikacijaZmija>()->ProverioReklame("ima");
    ticks(1);
    EXPECT_TRUE(at("screens/revive").activeSelf());
    EXPECT_FALSE(at("controls").activeSelf());
    EXPECT_TRUE(KontrolaDijalogaZmija::DijalogPrikazan.get());

    // A press on one button and a release on another does nothing.
    press("screens/revive/NoDugme", true);
    press("screens/revive/YesDugme", false);
    EXPECT_TRUE(at("screens/revive").activeSelf());

    tap("screens/revive/NoDugme");
    EXPECT_FALSE(at("screens/revive").activeSelf());
    EXPECT_TRUE(at("screens/over").activeSelf());
    EXPECT_EQ(text("screens/over/points"), "0");
    EXPECT_EQ(text("screens/over/coins"), "0");
    // The game ended with 0 points, which does not beat 120, so the stored best is shown and stays
    // as it was.
    EXPECT_EQ(text("screens/over/best"), "120");
    EXPECT_EQ(PlayerPrefs::GetInt("highscoreZmija", 0), 120) << "nothing new is stored";
    EXPECT_FALSE(at("hud").activeSelf());

    auto& screens = *at("screens").get<KontrolaEkranaZmija>();
    // The game over screen has index 1 and is already on.
    screens.UpaliEkran(1);
    EXPECT_EQ(screens.prethodnoUpaljeniEkran, 1) << "showing the screen shown does nothing";
    screens.UgasiSve();
    // The second call finds no screen on, with prethodnoUpaljeniEkran at -1, and has to leave it
    // so.
    screens.UgasiSve();
    EXPECT_EQ(screens.prethodnoUpaljeniEkran, -1);
}

TEST_F(SnakeScreens, AnyOtherAnswerEndsTheGameAtOnce) {
    at("KomunikacijaZmija").get<KomunikacijaZmija>()->ProverioReklame("nema");
    // No tick is run first: the answer switches the screens within the call.
    EXPECT_TRUE(at("screens/over").activeSelf());
    EXPECT_FALSE(at("screens/revive").activeSelf());
}

TEST_F(SnakeScreens, ThePauseDialogGoesWithItsButtonOrTheBackKey) {
    auto& flow = *at("KontrolaProtokaKrozEkraneZmija").get<KontrolaProtokaKrozEkraneZmija>();
    flow.UpaliPauzaDijalog();
    EXPECT_TRUE(KontrolaDijalogaZmija::DijalogPrikazan.get());
    EXPECT_FALSE(at("hud").activeSelf());
    tap("dialogs/pause/ResumeDugme1");
    EXPECT_FALSE(at("dialogs/pause").activeSelf());
    EXPECT_FALSE(KontrolaDijalogaZmija::DijalogPrikazan.get());
    EXPECT_TRUE(at("hud").activeSelf());

    // The dialog is opened again, so that the back key is tried from the same state as the button.
    flow.UpaliPauzaDijalog();
    InputEvent back;
    back.kind = InputEvent::Kind::KeyDown;
    back.key = Key::Escape;
    engine().input().queue(back);
    ticks(1);
    back.kind = InputEvent::Kind::KeyUp;
    engine().input().queue(back);
    ticks(1);
    EXPECT_FALSE(at("dialogs/pause").activeSelf());
    EXPECT_FALSE(KontrolaDijalogaZmija::DijalogPrikazan.get());
}

TEST_F(SnakeScreens, TheStoredSchemeShowsAndOneOutOfRangeShowsTheFirst) {
    EXPECT_TRUE(at("schemes/buttons").activeSelf()) << "none stored: the first";
    for (const auto& [stored, shown] : {std::pair{1, "swipes"}, std::pair{7, "buttons"}, std::pair{-2, "buttons"}}) {
        // Written before the copy below is made, because the scheme is chosen when the object
        // starts.
        PlayerPrefs::SetInt("tipKontrola", stored);
        // The schemes of the layer made their choice during the set-up, so a new copy is needed
        // for each stored value. An index of 7 or -2 fits no scheme and gives the first.
        Object& again = engine().instantiate(*layer_->findPath("schemes"));
        ticks(1);
        EXPECT_TRUE(again.findChild(shown)->activeSelf()) << stored;
    }
}

// ---- the texts

class SnakeTexts : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // The component is put together by hand, with ten texts in the order in which it will fill
        // them.
        Object& holder = engine().create("texts");
        texts_ = &holder.add<xmlSnake>();
        for (int i = 0; i < 10; ++i) {
            Object& mesh = engine().create("text" + std::to_string(i), &holder);
            // A height of 1 gives the Thai test a known place to measure its shifts from.
            mesh.transform().setPosition(glm::vec3(0.0F, 1.0F, 0.0F));
            texts_->Tekstovi.emplace_back(mesh.add<WorldText>());
        }
    }
    WorldText& mesh(std::size_t i) { return *texts_->Tekstovi[i]; }
    xmlSnake* texts_ = nullptr;
};

TEST_F(SnakeTexts, PicksTextsByPositionAndScalesThem) {
    texts_->PromeniJezik();
    // The number in the text tells which element was picked: the first mesh takes element 26 and
    // the ninth takes element 0, so the meshes do not follow the order of the document.
    EXPECT_EQ(mesh(0).text, "Engleski 26") << "with no stored language, English";
    EXPECT_EQ(mesh(8).text, "Engleski 0");
    // The scale comes with the text from the document and is set on the mesh's object.
    EXPECT_FLOAT_EQ(mesh(0).object().transform().localScale().x, 1.26F);
}

TEST_F(SnakeTexts, AnUnknownOrStrayLanguageReadsEnglish) {
    for (const char* stored : {"Klingonski", "../../secrets", "Holandski"}) {
        PlayerPrefs::SetString("jezik", stored);
        texts_->PromeniJezik();
        // The sixth mesh takes element 1, and all three stored names must end at the English one.
        EXPECT_EQ(mesh(5).text, "Engleski 1") << stored;
    }
}

TEST_F(SnakeTexts, ThaiSitsLowerUntilAnotherLanguageComesBack) {
    PlayerPrefs::SetString("jezik", "Tajlandski");
    texts_->PromeniJezik();
    EXPECT_EQ(mesh(0).text, "Tajlandski 26");
    EXPECT_EQ(mesh(0).typeface, texts_->taiFont);
    // Thai lowers the text by 0.4, from 1.0 to 0.6. The shift is relative to where the text
    // stands, so a second choice takes it to 0.2.
    EXPECT_NEAR(mesh(0).object().transform().position().y, 0.6F, 1e-5F);
    texts_->PromeniJezik();
    EXPECT_NEAR(mesh(0).object().transform().position().y, 0.2F, 1e-5F) << "choosing Thai twice moves it twice";
    PlayerPrefs::SetString("jezik", "Engleski");
    texts_->PromeniJezik();
    // Leaving Thai raises the text by 0.4 once, however often Thai was chosen before: 0.2 becomes
    // 0.6, not the 1.0 it started from.
    EXPECT_NEAR(mesh(0).object().transform().position().y, 0.6F, 1e-5F);
    EXPECT_FALSE(texts_->BioTaiJezik);
}

TEST(SnakeTextDocuments, EveryLanguageHoldsItsTextsWhereTheScreensLookForThem) {
    // These are the game's own documents, reached from the folder of the test assets, not the
    // small ones that the tests above read.
    const auto folder = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / ".." / "assets" / "texts" / "snake";
    int documents = 0;
    for (const std::string& name : snake::languageNames()) {
        const auto file = folder / (name + ".xml");
        // A language without a document is passed over here; the count at the end notices when one
        // has gone missing.
        if (!std::filesystem::exists(file)) continue;
        ++documents;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.c_str())) << name;
        const pugi::xml_node root = document.first_child();
        EXPECT_EQ(root.type(), pugi::node_element) << name << ": the root comes first, with no declaration";
        int children = 0;
        for (const pugi::xml_node text : root.children()) {
            float scale = 0.0F;
            const std::string first = text.first_attribute().value();
            // std::from_chars reads a point as the decimal sign whatever the locale is. A missing
            // attribute gives an empty string, which it reports as an error, so the check below
            // fails for that element.
            const auto read = std::from_chars(first.data(), first.data() + first.size(), scale);
            EXPECT_TRUE(read.ec == std::errc() && scale > 0.0F) << name << ": element " << children;
            EXPECT_STRNE(text.child_value(), "") << name << ": element " << children;
            // Counted after the checks, so that the messages name elements from 0, as the screens'
            // positions do.
            ++children;
        }
        // Positions 0 to 30 have to exist; further elements are allowed.
        EXPECT_GE(children, 31) << name;
    }
    EXPECT_EQ(documents, 22) << "one for each language of the game";
}

}  // namespace
}  // namespace lk::testing
