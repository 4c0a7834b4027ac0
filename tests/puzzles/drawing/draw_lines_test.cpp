// The colour-pair table: its board rules as plain functions, and the table in a small room drawn through the real
// input path, one field a tick.

#include "puzzles/drawing/pairs/draw_lines.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/input/input.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/render/lines.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "puzzles/drawing/pairs/colour_pairs.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTicksPerSecond = 60;

// ---- the rules

TEST(ColourPairRules, StepsGoToTheNextFieldInARowOrAColumnOnly) {
    struct Case {
        int a, b;
        bool step;
    };
    // Fields are numbered row by row, six to a row, so a step along a column changes the number by
    // 6, as from 30 to 36. Consecutive numbers are not enough: 6 and 7, like 12 and 13, are the
    // end of one row and the start of the next. Staying on the same field, 8 to 8, counts as a
    // step.
    const std::vector<Case> cases = {
        {1, 2, true},  {2, 1, true},  {1, 7, true},    {13, 7, true},  {8, 8, true},   {1, 8, false},  {2, 7, false},
        {6, 7, false}, {7, 6, false}, {12, 13, false}, {30, 36, true}, {35, 36, true}, {1, 13, false}, {1, 3, false},
    };
    for (const Case& c : cases) EXPECT_EQ(colour_pairs::neighbours(c.a, c.b), c.step) << c.a << " to " << c.b;
}

TEST(ColourPairRules, EndpointsKnowTheirPartnerAndTheirLine) {
    using colour_pairs::partners;
    EXPECT_TRUE(partners(1, 22));
    EXPECT_TRUE(partners(22, 1));
    EXPECT_TRUE(partners(15, 13));
    EXPECT_FALSE(partners(1, 18)) << "another colour's endpoint";
    EXPECT_FALSE(partners(1, 1));
    EXPECT_FALSE(partners(4, 5)) << "a field of the path is no partner";
    // The lower number of a pair draws the Up line and the higher one the Down line: red goes up
    // from 1 and down from 22. The stroke tests depend on this when they pick a line by name, such
    // as redUp or greenDown.
    for (const int up : {1, 2, 4, 13, 26}) EXPECT_TRUE(colour_pairs::drawsUp(up)) << up;
    for (const int down : {22, 18, 6, 15, 29}) EXPECT_FALSE(colour_pairs::drawsUp(down)) << down;
    EXPECT_EQ(colour_pairs::endpointColour(7), -1);
    EXPECT_EQ(colour_pairs::endpointColour(29), colour_pairs::Green);
    EXPECT_EQ(colour_pairs::fieldNumber("36"), 36);
    // Zero can stand for "no field" because the numbering starts at 1. A leading zero, a trailing
    // letter or a number past 36 is refused, and so is the name of another object, such as the
    // table itself.
    for (const char* name : {"0", "37", "07", "1a", "", "DrawLinesTable"})
        EXPECT_EQ(colour_pairs::fieldNumber(name), 0) << name;
}

TEST(ColourPairRules, TheFivePathsCoverTheBoardOnce) {
    // One slot more than there are fields lets a field number index the vector directly. Slot 0
    // belongs to no field, so the last loop starts at 1; there a count of 0 would be a gap and 2
    // an overlap.
    std::vector<int> count(colour_pairs::kFields + 1, 0);
    for (int c = 0; c < colour_pairs::kColours; ++c) {
        const std::vector<int>& path = colour_pairs::winCombination(static_cast<colour_pairs::Colour>(c));
        for (std::size_t i = 0; i < path.size(); ++i) {
            ++count[static_cast<std::size_t>(path[i])];
            if (i > 0) {
                EXPECT_TRUE(colour_pairs::neighbours(path[i - 1], path[i])) << "colour " << c << " at " << i;
            }
        }
    }
    for (int n = 1; n <= colour_pairs::kFields; ++n) EXPECT_EQ(count[static_cast<std::size_t>(n)], 1) << n;
}

// ---- the table

/// The registry's effects that the table plays, each on a one-second source.
constexpr SOUND_IDS kEffects[] = {SOUND_IDS::ACHIEVEMENT, SOUND_IDS::ERROR, SOUND_IDS::DOTS_CONNECTED,
                                  SOUND_IDS::COUNT_DOWN};

class DrawLinesTable : public EngineTest {
protected:
    // The steps build on one another: the sound files are written before the sound system is given
    // their folder, the systems are installed before the room is loaded, and the tune gets its
    // source before the table opens. The journal is cleared last, so messages from the opening do
    // not count in the tests.
    void SetUp() override {
        EngineTest::SetUp();
        sounds_.text("main.mixer", readBytes(assets() / ".." / ".." / "assets" / "sounds" / "main.mixer"));
        sounds_.tone("one_second", 1.0F, 440.0F);
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_.path(), SoundFolder::kRate});
        PhysicsSystem::install(engine());
        AnimationSystem::install(engine());
        makeRegistry();
        room_ = &engine().instantiate(engine().library().load("drawing/pairs")->root());
        Object& tune = at("music");
        auto& source = tune.add<SoundSource>();
        source.setClipNamed("one_second");
        // Looping keeps the one-second clip going, so a test can tell a real stop from the clip's
        // natural end.
        source.loop = true;
        helper().music = source;
        ticks(2);
        helper().ShowDrawLinesTable();
        journal().clear();
    }

    Object& at(const std::string& path) { return *room_->findPath(path); }
    DrawLinesHelper& helper() { return *at("helper").get<DrawLinesHelper>(); }
    Polyline& line(const std::string& name) { return *at("closeUp/DrawLinesTable/" + name).get<Polyline>(); }
    bool tableShown() { return at("closeUp/DrawLinesTable").activeSelf(); }
    bool computerTakesTaps() { return at("computer").get<BoxCollider>()->enabled(); }

    /// The effect sounding, or -1 for none.
    int sounding() {
        // sources_ runs parallel to kEffects because makeRegistry() fills it in that order. If
        // several effects sound at once, the earliest in kEffects is reported: ERROR hides a
        // DOTS_CONNECTED still playing, so a result of DOTS_CONNECTED also means that no ERROR is
        // sounding.
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            if (sources_[i]->isPlaying()) return static_cast<int>(kEffects[i]);
        }
        return -1;
    }
    // A clip lasts a second, far longer than a short stroke, so the effect of an earlier move
    // would still be reported. Tests call this before a move whose own sound matters.
    void quiet() {
        for (SoundSource* s : sources_) s->stop();
    }

    glm::vec2 screenOf(const glm::vec3& world) { return glm::vec2(Camera::main()->worldToScreenPoint(world)); }
    glm::vec2 fieldPoint(int n) {
        return screenOf(at("closeUp/DrawLinesTable/" + std::to_string(n)).transform().position());
    }
    void send(InputEvent::Kind kind, const glm::vec2& p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        engine().input().queue(e);
    }
    void pressAt(const glm::vec2& p) {
        // The move is queued ahead of the press in the same tick, so the pointer is already over
        // the target when it goes down.
        send(InputEvent::Kind::PointerMove, p);
        send(InputEvent::Kind::PointerDown, p);
        ticks(1);
    }
    void moveTo(const glm::vec2& p) {
        send(InputEvent::Kind::PointerMove, p);
        ticks(1);
    }
    void lift() {
        send(InputEvent::Kind::PointerUp, engine().input().pointerPosition());
        ticks(1);
    }
    /// Presses the first field, moves over the others one a tick, and lifts the finger over the last.
    void stroke(const std::vector<int>& fields) {
        // The list needs at least one field. A stroke over n fields takes n + 1 ticks, one for the
        // press, one for each further field and one for the lift, so {4, 5, 6} takes four.
        pressAt(fieldPoint(fields.front()));
        for (std::size_t i = 1; i < fields.size(); ++i) moveTo(fieldPoint(fields[i]));
        lift();
    }
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }

    Object* room_ = nullptr;
    std::vector<SoundSource*> sources_;

private:
    void makeRegistry() {
        Object& root = engine().create("Sounds");
        // The root is inactive before the registry is added and goes active once GameSounds is
        // full, so the registry is not active with a partial list.
        root.setActive(false);
        auto& registry = root.add<SoundsController>();
        for (const SOUND_IDS id : kEffects) {
            SoundClass entry;
            entry.SoundID = id;
            Object& child = engine().create("sound", &root);
            auto& source = child.add<SoundSource>();
            source.setClipNamed("one_second");
            entry.Clip = source;
            sources_.push_back(&source);
            registry.GameSounds.push_back(entry);
        }
        root.setActive(true);
    }

    SoundFolder sounds_;
};

TEST_F(DrawLinesTable, FivePairsJoinedShowTheLogoAndCloseTheTable) {
    EXPECT_TRUE(tableShown());
    EXPECT_FALSE(computerTakesTaps());
    EXPECT_TRUE(at("clock").activeSelf());
    stroke({1, 7, 8, 14, 20, 21, 22});
    EXPECT_TRUE(helper().redLineConnected);
    EXPECT_EQ(line("redUp").positionCount(), 7);
    EXPECT_EQ(line("redUp").position(6), at("closeUp/DrawLinesTable/22").transform().position());
    EXPECT_EQ(saidBy("room").size(), 6U) << "every field added after the first fires onDrawLine";
    EXPECT_THAT(helper().done, ElementsAre("1", "22"));

    stroke({29, 28, 27, 26});  // from the higher endpoint: the Down line
    EXPECT_EQ(line("greenDown").positionCount(), 4);
    EXPECT_EQ(line("greenUp").positionCount(), 0);
    stroke({2, 3, 9, 10, 11, 12, 18});
    stroke({4, 5, 6});
    EXPECT_FALSE(helper().gameFinished);
    // Any path between the partners counts; here yellow leaves fields empty that its solution would take.
    stroke({13, 19, 25, 31, 32, 33, 34, 35, 36, 30, 24, 23, 17, 16, 15});
    // The five strokes take 7 + 4 + 7 + 3 + 15 = 36 fields between them, and the game ends with
    // the fifth pair.
    EXPECT_TRUE(helper().gameFinished);
    EXPECT_FALSE(tableShown());
    EXPECT_TRUE(at("computer/logo").activeSelf());
    EXPECT_FALSE(at("clock").activeSelf());
    ticks(1);
    EXPECT_EQ(at("computer").get<BoxCollider>(), nullptr) << "the solved computer takes no more taps";

    // Front is set by hand so that its clearing can be seen. It holds for another 72 ticks and is
    // gone after 9 more, so the close-up goes back after a delay and not with the last stroke.
    at("closeUp").get<Animator>()->setBool("Front", true);
    seconds(1.2F);
    EXPECT_TRUE(at("closeUp").get<Animator>()->getBool("Front"));
    seconds(0.15F);
    EXPECT_FALSE(at("closeUp").get<Animator>()->getBool("Front"));
    // The effect lasts one second yet still sounds about 1.4 s after the last stroke, so it
    // started some time after the pair was joined.
    EXPECT_EQ(sounding(), static_cast<int>(SOUND_IDS::ACHIEVEMENT));
    EXPECT_EQ(line("redUp").positionCount(), 0) << "the closing wipes the board";
}

TEST_F(DrawLinesTable, AnyPathBetweenPartnersJoinsAndEmptyFieldsMayStay) {
    stroke({4, 10, 11, 12, 6});
    EXPECT_TRUE(helper().orangeLineConnected);
    EXPECT_EQ(line("orangeUp").positionCount(), 5);
}

TEST_F(DrawLinesTable, DiagonalsAndRowJumpsAreSkippedAndStepsBackShortenTheLine) {
    pressAt(fieldPoint(1));
    moveTo(fieldPoint(8));  // diagonal: ignored
    EXPECT_THAT(helper().currentDrawingLine, ElementsAre(1));
    moveTo(fieldPoint(7));
    moveTo(fieldPoint(8));
    EXPECT_THAT(helper().currentDrawingLine, ElementsAre(1, 7, 8));
    // Silences the step onto 8, which would otherwise still be sounding when the step back is
    // checked.
    quiet();
    moveTo(fieldPoint(7));
    EXPECT_THAT(helper().currentDrawingLine, ElementsAre(1, 7));
    EXPECT_EQ(line("redUp").positionCount(), 2);
    EXPECT_EQ(sounding(), -1) << "a step back is silent";
    lift();
    EXPECT_EQ(line("redUp").positionCount(), 0) << "an unfinished line goes when the finger lifts";
    EXPECT_FALSE(helper().redLineStarted);

    pressAt(fieldPoint(6));
    moveTo(fieldPoint(7));  // the end of one row and the start of the next
    EXPECT_THAT(helper().currentDrawingLine, ElementsAre(6));
    lift();
}

TEST_F(DrawLinesTable, AWrongEndpointSoundsAnErrorAndRemovesOnlyTheLineBeingDrawn) {
    stroke({4, 5, 6});
    // 2 is next to 3, so the step itself is allowed; the line is refused because 2 belongs to
    // blue.
    stroke({1, 7, 8, 9, 3, 2});  // red onto blue's endpoint
    EXPECT_EQ(sounding(), static_cast<int>(SOUND_IDS::ERROR));
    EXPECT_EQ(line("redUp").positionCount(), 0);
    EXPECT_FALSE(helper().redLineConnected);
    EXPECT_TRUE(helper().orangeLineConnected);
    EXPECT_EQ(line("orangeUp").positionCount(), 3);
}

TEST_F(DrawLinesTable, CrossingAJoinedLineRemovesItAndTheLineBeingDrawnSilently) {
    stroke({2, 3, 9, 10, 11, 12, 18});
    quiet();
    stroke({1, 7, 8, 9});
    EXPECT_EQ(sounding(), static_cast<int>(SOUND_IDS::DOTS_CONNECTED)) << "only the field before the crossing sounds";
    EXPECT_FALSE(helper().blueLineConnected);
    EXPECT_EQ(line("blueUp").positionCount(), 0);
    EXPECT_EQ(line("redUp").positionCount(), 0);
    EXPECT_THAT(helper().done, IsEmpty()) << "blue's endpoints are free again";
    stroke({18, 12, 11, 10, 9, 3, 2});
    EXPECT_TRUE(helper().blueLineConnected);

    stroke({13, 19, 25, 26});  // green's endpoint is wrong, and the line goes
    // These steps go round a square and return to 13. Going back to the field just before the last
    // one shortens a line, but 13 lies further back than that, so this counts as a crossing.
    stroke({13, 14, 20, 19, 13});
    EXPECT_EQ(line("yellowUp").positionCount(), 0) << "a line that crosses itself goes";
    EXPECT_FALSE(helper().yellowLineStarted);
}

TEST_F(DrawLinesTable, AJoinedEndpointDrawsNothingAndAPressOffTheFieldsDoesNotGoOnWithTheLastStroke) {
    stroke({4, 5, 6});
    journal().clear();
    stroke({6, 12});
    EXPECT_THAT(saidBy("room"), IsEmpty());
    EXPECT_EQ(line("orangeDown").positionCount(), 0);

    // A stroke left unfinished by a lift over nothing stays drawn; a later press off the fields must not let a
    // drag from an unrelated field go on with it.
    pressAt(fieldPoint(1));
    moveTo(fieldPoint(7));
    moveTo(screenOf(glm::vec3(0, 4.3F, 8)));  // over nothing at all
    lift();
    EXPECT_EQ(line("redUp").positionCount(), 2);
    pressAt(screenOf(glm::vec3(0, -5, 9)));  // the room behind the table
    // 13 lies directly below 7 and the rules accept that step, so it is not distance that keeps 13
    // out of the line. The press began off the fields, so the drag after it adds nothing to the
    // earlier stroke.
    moveTo(fieldPoint(13));
    moveTo(fieldPoint(19));
    EXPECT_THAT(helper().currentDrawingLine, ElementsAre(1, 7)) << "nothing joins the gap from 7 to 13";
    EXPECT_EQ(line("redUp").positionCount(), 2);
    lift();
}

TEST_F(DrawLinesTable, TheClockStartsWithTheFirstFieldAndWipesTheBoardAtZero) {
    seconds(3);
    EXPECT_EQ(helper().timer, 10) << "opening the table does not start the clock";
    stroke({4, 5, 6});
    pressAt(fieldPoint(1));
    // The clock has run since the press on 4. That stroke takes 4 ticks, the press on 1 takes one
    // and this wait 63, so 68 ticks, about 1.13 s, have passed and the clock shows a single digit.
    seconds(1.05F);
    EXPECT_FALSE(at("clock/digits/tens").activeSelf());
    EXPECT_EQ(at("clock/digits/units").transform().localPosition(), glm::vec3(0));
    // Another 360 ticks make about 7.13 s, hence a timer of 3. The 180 after that pass the 10 s
    // mark, where the board is wiped and the timer returns to 10.
    seconds(6);
    EXPECT_EQ(helper().timer, 3);
    EXPECT_EQ(sounding(), static_cast<int>(SOUND_IDS::COUNT_DOWN));
    seconds(3);
    EXPECT_EQ(helper().timer, 10);
    EXPECT_FALSE(helper().orangeLineConnected);
    EXPECT_EQ(line("orangeUp").positionCount(), 0);
    EXPECT_TRUE(at("clock/digits/tens").activeSelf()) << "the clock reads 10 again";
    EXPECT_FALSE(helper().pressed) << "the wipe ends the stroke under way";
    lift();
    seconds(3);
    EXPECT_EQ(helper().timer, 10) << "and waits for the next press on a field";
}

TEST_F(DrawLinesTable, APausedClockResumesAtTheSameSpeed) {
    pressAt(fieldPoint(1));
    lift();
    // With the press and the lift this makes 185 ticks, about 3.08 s, so three whole seconds have
    // come off the 10.
    seconds(3.05F);
    EXPECT_EQ(helper().timer, 7);
    pressAt(screenOf(at("closeUp/DrawLinesTable").transform().position() + glm::vec3(3.45F, 0, 0)));
    lift();
    EXPECT_FALSE(tableShown()) << "a press on the table beside the fields puts it away";
    EXPECT_TRUE(computerTakesTaps());
    seconds(3);
    EXPECT_EQ(helper().timer, 7);
    helper().ShowDrawLinesTable();
    EXPECT_TRUE(tableShown());
    seconds(1.05F);
    EXPECT_EQ(helper().timer, 6) << "the clock goes on from where it stopped";
    pressAt(fieldPoint(4));  // the next press must not start a second clock
    lift();
    // One clock takes three off in three seconds, from 6 to 3; a second one beside it would bring
    // the timer lower.
    seconds(3);
    EXPECT_EQ(helper().timer, 3);
}

TEST_F(DrawLinesTable, TheTuneStopsAfterTheCloseUpClosesEvenWhenTheTableIsPutAway) {
    helper().playSong();
    Mixer& mixer = *MixerRef{};
    EXPECT_EQ(mixer.level("snakeSound"), 0.0F);
    EXPECT_TRUE(helper().music->isPlaying());
    // The close-up's closing stops the tune and puts the table away, in this order.
    helper().stopSong();
    helper().PauseTimer();
    helper().ResetAll();
    // The source loops, so it would play on by itself. Its silence after 51 ticks shows that the
    // stop asked for by stopSong() survives the pause and the reset that follow it.
    seconds(0.85F);
    EXPECT_FALSE(helper().music->isPlaying());
}

TEST_F(DrawLinesTable, TheHintLinesFadeAndTheHintStepIsMarkedOnce) {
    // A line has a colour at either end, and both alphas must change together for the hint to fade
    // evenly along its length.
    helper().SetHintLinesAlpha(0.4F);
    EXPECT_FLOAT_EQ(line("hint").startColor.a, 0.4F);
    EXPECT_FLOAT_EQ(line("hint").endColor.a, 0.4F);
    helper().SetHintTwoStepDone();
    EXPECT_FALSE(helper().once) << "a room without a plan has no step to mark";
}

}  // namespace
}  // namespace lk::testing
