// Flask mixing and the bottle relays: the drag threshold, the look names and the mixing rules by table, the mixing
// flask's deliveries on a fixture, and the relays' stations visited by bottles.

#include "puzzles/colour/flasks/flasks.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/room/level.hpp"
#include "puzzles/colour/bottle_relays/bottle_relays.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plain rule functions are checked with values first, then two rooms loaded from the library are
// driven through KitTest. Both fixtures build their room in SetUp, let two ticks pass and call
// said() to drop what was logged so far. Since said() empties the log as it returns it, an
// expected list holds just the entries made since the last call. The flask tests call component
// methods directly or press at a projected screen position, while the relay tests move a bottle
// onto a station and run a physics step. Flags and picks build up between calls, so the order of
// taps and visits decides the results.
TEST(FlaskRules, DragThresholdAndLookNames) {
    const glm::vec3 home{1.0F, 1.0F, 8.0F};
    // The point is 0.3 off in x and 0.3 off in y, about 0.42 in a straight line, and still counts
    // as a tap. The axes are therefore compared one by one, not by distance.
    EXPECT_FALSE(flasks::leftHome({1.3F, 0.7F, 8.0F}, home, 0.3F)) << "exactly the threshold is still a tap";
    EXPECT_TRUE(flasks::leftHome({1.31F, 1.0F, 8.0F}, home, 0.3F));
    // A move of 0.4 downwards leaves home too, so the sign of the offset does not matter.
    EXPECT_TRUE(flasks::leftHome({1.0F, 0.6F, 8.0F}, home, 0.3F));
    // Both orders are returned because the look to show depends on which flask was tapped last.
    const flasks::MixNames names = flasks::mixNames("zuta", "crvena");
    EXPECT_EQ(names.first, "zutacrvena");
    EXPECT_EQ(names.second, "crvenazuta");
}

TEST(BottleRules, TheTwoMixingRelaysMixByTheirOwnRules) {
    struct Case {
        bottles::PrimaryFlags in;
        bool orange, purple, green;
        bottles::PrimaryFlags left;
    };
    using F = bottles::PrimaryFlags;
    // The flags stand in the order red, blue, yellow, so {true, false, true} is red with yellow
    // and gives orange. A mix uses up its two flags, and a lone flag stays set to wait for a
    // partner.
    const Case destination[] = {
        {F{true, false, true}, true, false, false, F{}},
        {F{true, true, false}, false, true, false, F{}},
        {F{false, true, true}, false, false, true, F{}},
        {F{true, true, true}, true, false, false, F{false, true, false}},  // orange, and blue stays set
        {F{true, false, false}, false, false, false, F{true, false, false}},
        {F{false, true, false}, false, false, false, F{false, true, false}},
    };
    for (const Case& c : destination) {
        const bottles::MixResult mix = bottles::destinationMix(c.in);
        EXPECT_EQ(mix.orange, c.orange);
        EXPECT_EQ(mix.purple, c.purple);
        EXPECT_EQ(mix.green, c.green);
        EXPECT_EQ(mix.left.red, c.left.red);
        EXPECT_EQ(mix.left.blue, c.left.blue);
        EXPECT_EQ(mix.left.yellow, c.left.yellow);
    }
    // The row with all three flags is where this rule parts from the one above: both give orange,
    // but there blue is left over and here nothing is.
    const Case bottle[] = {
        {F{true, true, true}, true, false, false, F{}},  // one mix at most, and every flag clears
        {F{true, true, false}, false, true, false, F{}},
        {F{false, true, true}, false, false, true, F{}},
        {F{false, false, true}, false, false, false, F{false, false, true}},
    };
    for (const Case& c : bottle) {
        const bottles::MixResult mix = bottles::bottleMix(c.in);
        EXPECT_EQ(mix.orange, c.orange);
        EXPECT_EQ(mix.purple, c.purple);
        EXPECT_EQ(mix.green, c.green);
        EXPECT_EQ(mix.left.yellow, c.left.yellow);
    }
}

// Holds one flasks room per test. room_ points at an object made by the engine and is filled in
// SetUp, so the helpers work only after it.
class FlaskRoom : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/flasks")->root());
        ticks(2);
        said();
    }
    // The path is relative to the room and must exist in it, because the result is dereferenced
    // without a check.
    Object& child(const std::string& path) { return *room_->findPath(path); }
    EmptyFlask& flask() { return *child("mixing").get<EmptyFlask>(); }
    // Calls the flask's release handler directly, so no finger or screen position is involved.
    void tapFlask(const std::string& name) { child("flasks/" + name).get<ColorFlask>()->Relese(); }
    bool shown(const std::string& path) { return child(path).activeSelf(); }

    Object* room_ = nullptr;
};

TEST_F(FlaskRoom, TwoDifferentFlasksFillTheMixingFlaskByTheSecondsWordFirst) {
    tapFlask("Crvena");
    tapFlask("Crvena");
    EXPECT_EQ(child("flasks").get<ColorsMixer>()->counter, 1) << "the same flask twice is picked once";
    EXPECT_TRUE(shown("mixing/Crvena"));
    tapFlask("Zuta");
    // Crvena was tapped first and Zuta second, and the second one leads the name: zuta + crvena.
    EXPECT_TRUE(shown("mixing/zutacrvena"));
    EXPECT_FALSE(shown("mixing/crvenazuta"));
    EXPECT_FALSE(shown("mixing/Crvena"));
    // This is the name of the target being served, not of the mix. It equals the mix here, and the
    // next test sees it become plavazuta while the flask is empty.
    EXPECT_EQ(child("mixing").get<OnTriggerEnterEvent>()->otherName, "zutacrvena");
    EXPECT_TRUE(flask().interactionEnabled);
    tapFlask("Plava");
    EXPECT_TRUE(shown("mixing/zutacrvena")) << "a third flask changes nothing";
}

TEST_F(FlaskRoom, AServedTargetDoesNotLetTheEmptyFlaskServeTheNext) {
    tapFlask("Crvena");
    tapFlask("Zuta");
    // Correct delivers the mix to the current target, then empties the flask and moves on to the
    // next target.
    flask().Correct();
    EXPECT_TRUE(shown("zutacrvena/full"));
    EXPECT_TRUE(shown("plavazuta")) << "the next target shows";
    EXPECT_EQ(child("mixing").get<OnTriggerEnterEvent>()->otherName, "plavazuta");
    EXPECT_TRUE(flask().currentColor.none());

    // The flask holds nothing now, so this call must leave the counter at 1.
    flask().Correct();
    EXPECT_EQ(flask().counter, 1) << "an empty flask is no delivery";
    EXPECT_FALSE(shown("plavazuta/full"));
    EXPECT_FALSE(Level::doorOpened.get());

    // With Crvena tapped last the mix is crvenazuta, which does not match the target plavazuta.
    tapFlask("Zuta");
    tapFlask("Crvena");
    flask().Correct();
    EXPECT_EQ(flask().counter, 1) << "a wrong mix is no delivery";
    // The wrong mix stays in the flask, and a full flask takes no further colours, so it has to be
    // emptied before the next try.
    flask().ResetFlask();
    // Plava comes last because its word must lead: plava + zuta.
    tapFlask("Zuta");
    tapFlask("Plava");
    flask().Correct();
    EXPECT_TRUE(shown("plavazuta/full"));
    // The door opens with the second delivery; after the first it was still shut.
    EXPECT_TRUE(Level::doorOpened.get());

    // Every target is served: a further tap of the flask and press, and a further call, do nothing.
    flask().interactionEnabled = true;
    flask().Relese();
    press(screenOf(child("plavazuta").transform().position()));
    ticks(2);
    flask().Correct();
    EXPECT_EQ(flask().counter, 2);
    EXPECT_FALSE(flask().listenForClick);
}

TEST_F(FlaskRoom, APressAfterATapOfTheFlaskChoosesTheTarget) {
    tapFlask("Crvena");
    tapFlask("Zuta");
    flask().Relese();
    EXPECT_TRUE(flask().listenForClick);
    // Five units above a flask lies away from the target, so the press picks nothing.
    press(screenOf(child("flasks/Plava").transform().position() + glm::vec3(0.0F, 5.0F, 0.0F)));
    ticks(1);
    EXPECT_FALSE(flask().listenForClick) << "a press elsewhere only ends the listening";
    EXPECT_FALSE(shown("zutacrvena/full"));
    // The finger has to go up before a second press can begin.
    lift();
    ticks(1);
    flask().Relese();
    press(screenOf(child("zutacrvena").transform().position()));
    ticks(1);
    EXPECT_TRUE(shown("zutacrvena/full"));
}

class BottleRelays : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/bottle-relays")->root());
        ticks(2);
        said();
    }
    Object& child(const std::string& path) { return *room_->findPath(path); }
    // Puts the bottle on the station and runs one physics step, which is what lets the trigger
    // notice it.
    void visit(const std::string& bottle, const std::string& station) {
        move(child(bottle), child(station).transform().position());
        steps(1);
    }
    // Lifts the bottle 20 units, clear of the station; the step is needed for the exit to be
    // noticed.
    void leave(const std::string& bottle) {
        move(child(bottle), child(bottle).transform().position() + glm::vec3(0.0F, 20.0F, 0.0F));
        steps(1);
    }

    Object* room_ = nullptr;
};

TEST_F(BottleRelays, TheDestinationSetsFlagsAndShowsTheMix) {
    visit("red", "destination");
    EXPECT_THAT(said(), ElementsAre("red in"));
    leave("red");
    EXPECT_THAT(said(), ElementsAre("red out"));
    // Red has already left, but its flag is still set, so yellow completes the pair and orange
    // shows.
    visit("yellow", "destination");
    EXPECT_THAT(said(), ElementsAre("two"));
    EXPECT_TRUE(child("destination/orange").activeSelf());
    auto& relay = *child("destination").get<OnTriggerDestinationAllBottles>();
    // Orange uses up both flags, as in the first table of the rules test.
    EXPECT_FALSE(relay.crvenaBool || relay.zutaBool);
}

TEST_F(BottleRelays, WithReleaseModeTheDestinationAndTheNumberedRelayNeverReport) {
    auto& numbered = *child("numbered").get<OnTriggerEnterBocice>();
    numbered.onRelese = true;
    visit("red", "releasing");
    visit("g1", "numbered");
    lift();
    ticks(2);
    // Neither entering nor lifting the finger reports anything; the two checks below show that the
    // contact itself was recorded.
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(child("releasing").get<OnTriggerDestinationAllBottles>()->otherObj.get(), &child("red"));
    EXPECT_EQ(numbered.otherObj.get(), &child("g1"));
}

TEST_F(BottleRelays, TheMixingBottleHearsTheReleaseAndMixesFromItsSetters) {
    visit("red", "mixingBottle");
    EXPECT_THAT(said(), IsEmpty()) << "release mode waits for the finger";
    // Press and lift get a tick each, so that the relay sees the finger down in one frame and up
    // in a later one.
    press();
    ticks(1);
    lift();
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("red poured"));
    // Red is taken away, yet what it poured stays, so yellow alone is enough for the mix below.
    leave("red");
    visit("yellow", "mixingBottle");
    press();
    ticks(1);
    lift();
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("mixed"));
    EXPECT_TRUE(child("mixingBottle/orange2").activeSelf());
    // The yellow bottle still stands on the station, so it is the mix, not an exit, that clears
    // the reference.
    EXPECT_TRUE(child("mixingBottle").get<onTriggerBottle>()->otherObj.none());
}

TEST_F(BottleRelays, TheMixesAndTheNumberedBottlesEachFireTheirOwnEvent) {
    visit("greenBottle", "mixes");
    leave("greenBottle");
    // The o2 bottle is left standing while g1 arrives, and g1 still fires its own event.
    visit("o2", "numbered");
    visit("g1", "numbered");
    EXPECT_THAT(said(), ElementsAre("green washed", "gone", "o2", "g1"));
}

}  // namespace
}  // namespace lk::testing
