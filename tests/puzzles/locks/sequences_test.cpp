// The letter, dwell and sound sequences: their rules as plain functions, then each in a small fixture.

#include "puzzles/locks/sequences/sequences.hpp"

#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/probe.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Covers three locks that each want their steps in a fixed order: lettered tiles that spell a
// word, dots lit by resting a pointer on them, and birds that call out a melody. Progress of the
// first two is kept in statics, SlovaRotation::currentLetter and Rotation::counter, which outlive
// a room and must be reset on a mistake or a new start. Much of the behaviour lies in delays, so
// the tests look just before and just after each one. One fixture room holds all three locks.
TEST(SequenceRules, TheWordTheDotNamesTheDwellAndTheMelody) {
    const auto& word = sequences::fixedWord();
    EXPECT_EQ(word.size(), 6U);
    EXPECT_EQ(std::set<std::string>(word.begin(), word.end()).size(), 6U) << "no letter twice, so no tile is ambiguous";

    EXPECT_EQ(sequences::dotNumber("3"), 3);
    EXPECT_EQ(sequences::dotNumber("8"), 8);
    EXPECT_EQ(sequences::dotNumber("dot"), 0);
    // The whole name has to be a number; a leading digit is not enough, and 0 means no dot to
    // light.
    EXPECT_EQ(sequences::dotNumber("3a"), 0);
    EXPECT_EQ(sequences::dotNumber(""), 0);

    using sequences::Dwell;
    EXPECT_EQ(sequences::dwellOn(3, 3, false), Dwell::Light);
    // A lit dot is renamed to "dot" and so yields number 0, which is why 0 while resting on
    // something counts as nothing and not as a wrong dot.
    EXPECT_EQ(sequences::dwellOn(0, 3, true), Dwell::Nothing) << "a lit dot never puts the others out";
    EXPECT_EQ(sequences::dwellOn(5, 3, false), Dwell::PutOut);

    // Nine entries in the same pattern as the calls heard further down: 100 stands at places one,
    // three and eight, just where the dove sounds.
    EXPECT_THAT(sequences::melody(), ElementsAre(100, 97, 100, 106, 107, 97, 106, 100, 107));
}

class Sequences : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/sequences")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    SlovaRotation& tile(const std::string& letter) { return *in("tiles/" + letter).get<SlovaRotation>(); }
    // Each tile is told its own letter, which is then judged against the word's next one.
    void turn(const std::string& letter) { tile(letter).OppositeBool(letter); }
    std::string face(const std::string& letter) { return in("tiles/" + letter + "/card/face").get<Probe>()->label; }
    // The face's x scale shows how far a tile has turned: 1 is fully open, and it shrinks as the
    // tile turns back.
    float faceUp(const std::string& letter) { return in("tiles/" + letter + "/card/face").transform().localScale().x; }
    bool tilesTakeTaps() { return in("tiles/C").get<Collider>()->enabled(); }

    Object& pointer() { return in("closeUp/puzzle/map/pointer"); }
    /// Puts the pointer on dot k (0 for off the dots) and lets it rest.
    void restOn(int k, float s) {
        // The dots lie two units apart from x = 0, so dot 1 is at 0 and dot 5 at 8; -3 is clear of
        // all of them.
        pointer().transform().setLocalPosition({k == 0 ? -3.0F : static_cast<float>((k - 1) * 2), 0.0F, 0.0F});
        seconds(s);
    }
    // The names double as the dots' state, a number while dark and "dot" once lit, so one list
    // shows the whole board.
    std::vector<std::string> dotNames() {
        std::vector<std::string> names;
        for (const Ref<Object>& each : pointer().get<Rotation>()->dots) names.push_back(each->name());
        return names;
    }

    MemoryZvuk& melody() { return *in("garden/melody").get<MemoryZvuk>(); }
    bool takes(const std::string& path) { return in(path).get<BoxCollider>()->enabled(); }

    Object* room_ = nullptr;
};

TEST_F(Sequences, AWrongTileTurnsTheTryBackWithTheErrorSoundAndTheTilesTakeTapsAgainLater) {
    turn("C");
    EXPECT_THAT(said(), ElementsAre("right C"));
    EXPECT_EQ(face("C"), "C") << "the tile shows its letter's skin";
    seconds(0.6F);
    EXPECT_FLOAT_EQ(faceUp("C"), 1.0F) << "turned and holding";
    // If this second tap were judged, C would be wrong as the second letter and the try would
    // fail.
    turn("C");
    EXPECT_THAT(said(), IsEmpty()) << "a turned tile ignores taps";

    turn("X");
    EXPECT_THAT(said(), ElementsAre("wrong X"));
    EXPECT_FALSE(tilesTakeTaps());
    // The error sound and the return of the taps fall between 0.9 and 1.1 s after the wrong tile,
    // before the tiles have turned back.
    seconds(0.9F);
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    seconds(0.2F);
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_TRUE(tilesTakeTaps());
    seconds(0.4F);
    EXPECT_LT(faceUp("C"), 0.5F) << "turning back";
    // canClick is true while a tile is turned and drops only when it has turned back completely,
    // so at this point, halfway, it still holds.
    EXPECT_TRUE(tile("C").canClick);
    seconds(0.3F);
    EXPECT_FALSE(tile("C").canClick);
    EXPECT_FALSE(tile("X").canClick);
    EXPECT_EQ(SlovaRotation::currentLetter.get(), 0);
}

TEST_F(Sequences, ClosingStartsTheWordAgainSoThatOnlyTheWholeWordOpensTheRoom) {
    turn("C");
    turn("A");
    tile("C").Close();
    ticks(2);
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    seconds(0.8F);
    said();
    // S is the third letter: had the count survived Close, it would now be right after C and A.
    turn("S");
    EXPECT_THAT(said(), ElementsAre("wrong S")) << "the word starts again at its first letter";
    // Long enough for the error and for the tiles to turn back, as a tile that is still turned
    // would ignore its tap below.
    seconds(2.0F);
    said();

    // No tick passes between the taps, so each letter must be judged and counted within the call
    // itself.
    for (const char* letter : {"C", "A", "S", "T", "L", "E"}) turn(letter);
    EXPECT_THAT(said(), ElementsAre("right C", "right A", "right S", "right T", "right L", "right E"));
    // The last letter is judged at once, but "finished" is expected only on the next tick.
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_FALSE(tilesTakeTaps());
    EXPECT_EQ(SlovaRotation::currentLetter.get(), 0);
}

TEST_F(Sequences, TheDotsLightOnlyInOrderAfterASecondsRest) {
    EXPECT_EQ(Rotation::counter.get(), 1);
    restOn(1, 0.9F);
    EXPECT_EQ(pointer().get<Rotation>()->activator, 1);
    EXPECT_EQ(dotNames()[0], "1") << "0.9 s lights nothing";
    // The pointer has not moved, so this rest adds to the first and 0.9 + 0.3 s passes the second
    // that a dot needs.
    restOn(1, 0.3F);
    EXPECT_EQ(dotNames()[0], "dot");
    EXPECT_EQ(in("closeUp/puzzle/map/dot").get<Sprite>()->art.name(), "disc");
    restOn(2, 1.2F);
    // The counter holds the next dot due, starting at 1, so 3 means two dots are lit.
    EXPECT_EQ(Rotation::counter.get(), 3);
    restOn(1, 3.0F);
    EXPECT_EQ(Rotation::counter.get(), 3) << "a lit dot never puts the others out";

    // Dot 5 is dark and dot 3 is due, so the rest puts everything out, restoring names, art and
    // counter.
    restOn(5, 1.2F);
    EXPECT_THAT(dotNames(), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(Rotation::counter.get(), 1);
    EXPECT_EQ(in("closeUp/puzzle/map/1").get<Sprite>()->art.name(), "square");
}

TEST_F(Sequences, EightDotsLitShowTheOpenSafeAndItsKeyAndHideTheCloseUp) {
    for (int k = 1; k <= 8; ++k) restOn(k, 1.2F);
    EXPECT_TRUE(in("safe").activeSelf());
    EXPECT_EQ(in("safe").get<Sprite>()->art.name(), "frame");
    EXPECT_FALSE(in("safe").get<BoxCollider>()->enabled());
    EXPECT_TRUE(in("key").activeSelf());
    EXPECT_TRUE(in("closeUp").activeSelf());
    seconds(1.0F);
    EXPECT_FALSE(in("closeUp").activeSelf());
}

TEST_F(Sequences, ARoomPlayedAgainStartsItsDotsFromTheFirst) {
    restOn(1, 1.2F);
    restOn(2, 1.2F);
    EXPECT_EQ(Rotation::counter.get(), 3);
    engine().destroy(room_);
    // Gives the destroyed room a tick to go before its successor is loaded.
    ticks(1);
    room_ = &engine().instantiate(engine().library().load("locks/sequences")->root());
    ticks(2);
    EXPECT_EQ(Rotation::counter.get(), 1);
    // With a counter left over at 3 this dot would light, so its dark state proves the reset.
    restOn(3, 1.2F);
    EXPECT_EQ(dotNames()[2], "3") << "the third dot alone lights nothing";
}

TEST_F(Sequences, TheMelodyPlaysTheBellAndNineCallsThenLetsTheBirdsBeTapped) {
    melody().Play();
    EXPECT_TRUE(sounding(SOUND_IDS::DOOR_BELL));
    EXPECT_FALSE(takes("garden/melody"));
    EXPECT_FALSE(takes("garden/dove"));
    EXPECT_TRUE(in("garden/melody/notes").activeSelf());
    seconds(0.3F);
    EXPECT_TRUE(sounding(SOUND_IDS::DOVE));

    std::vector<SOUND_IDS> heard;
    for (int call = 0; call < 9; ++call) {
        for (const SOUND_IDS bird : {SOUND_IDS::DOVE, SOUND_IDS::CROW, SOUND_IDS::OWL, SOUND_IDS::PARROT}) {
            // Only a sound that began less than 0.05 s ago counts as a new call; an earlier call
            // that is still ringing would otherwise be listed twice.
            if (sounding(bird) && soundTime(bird) < 0.05F) heard.push_back(bird);
        }
        // The calls come half a second apart, and skipping the wait after the ninth keeps the
        // later timings exact: 4.3 s have passed since Play.
        if (call < 8) seconds(0.5F);
    }
    EXPECT_THAT(heard, ElementsAre(SOUND_IDS::DOVE, SOUND_IDS::CROW, SOUND_IDS::DOVE, SOUND_IDS::OWL, SOUND_IDS::PARROT,
                                   SOUND_IDS::CROW, SOUND_IDS::OWL, SOUND_IDS::DOVE, SOUND_IDS::PARROT))
        << "the owl and the parrot are their own entries, not the ones after them";
    EXPECT_FALSE(sounding(SOUND_IDS::PETROLEUM_INTO_LANTERN));
    // This reaches 7.7 s and the next wait 7.9 s; the birds take taps again in between.
    seconds(3.4F);
    EXPECT_FALSE(takes("garden/dove"));
    seconds(0.2F);
    EXPECT_TRUE(takes("garden/dove"));
    EXPECT_TRUE(takes("garden/owl"));
    EXPECT_TRUE(takes("garden/melody"));
    EXPECT_FALSE(in("garden/melody/notes").activeSelf());
}

TEST_F(Sequences, ASecondPlayStartsAgainFromTheBellAndStopAllLeavesTheBirdsOff) {
    melody().Play();
    seconds(1.0F);
    melody().Play();
    EXPECT_TRUE(sounding(SOUND_IDS::DOOR_BELL));
    EXPECT_FALSE(sounding(SOUND_IDS::DOVE)) << "the calls stop";
    seconds(0.3F);
    EXPECT_TRUE(sounding(SOUND_IDS::DOVE)) << "the first call again";

    melody().StopAll();
    EXPECT_FALSE(sounding(SOUND_IDS::DOVE));
    EXPECT_FALSE(in("garden/melody/notes").activeSelf());
    // Longer than a full melody with its closing pause, so a routine that was still running would
    // have switched the birds on by now.
    seconds(8.0F);
    EXPECT_FALSE(takes("garden/dove"));
    EXPECT_FALSE(takes("garden/melody")) << "content gives the melody its tap back";
}

}  // namespace
}  // namespace lk::testing
