// The cauldron: the mixing rule, the hint's plan from every state the vessels can hold, and the vessels and bottles
// of a small fixture driven through their operations and trigger contacts.

#include "puzzles/colour/cauldron/cauldron.hpp"

#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/skeleton.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/colour/cauldron/cauldron_hint.hpp"
#include "puzzles/colour/mixing/mixing.hpp"

namespace lk::testing {
namespace {

using cauldron::HintMove;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = cauldron::HintMove::Kind;

// ---- the rule

TEST(ColourMixing, TwoDifferentPrimariesMakeTheirMixInEitherOrder) {
    using colour::Mix;
    using colour::Primary;
    // An empty mix marks a pair that makes nothing, so one comparison covers both outcomes.
    struct Case {
        Primary a;
        Primary b;
        std::optional<Mix> mix;
    };
    const Case cases[] = {
        {Primary::Blue, Primary::Yellow, Mix::Green}, {Primary::Yellow, Primary::Blue, Mix::Green},
        {Primary::Blue, Primary::Red, Mix::Purple},   {Primary::Red, Primary::Blue, Mix::Purple},
        {Primary::Red, Primary::Yellow, Mix::Orange}, {Primary::Yellow, Primary::Red, Mix::Orange},
        {Primary::Blue, Primary::Blue, std::nullopt}, {Primary::Red, Primary::Red, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(colour::mixOf(c.a, c.b), c.mix);
    // Takes each mix apart and mixes it again. This ties partsOf to mixOf without fixing which
    // part comes first.
    for (const Mix mix : {Mix::Green, Mix::Purple, Mix::Orange}) {
        const colour::MixParts parts = colour::partsOf(mix);
        EXPECT_EQ(colour::mixOf(parts.first, parts.second), mix);
    }
}

TEST(CauldronRules, MixIdsSkinsAndTheStepsThatABottleReopens) {
    // Ids 1 and 2 are blue and yellow, as the pour skins below show, and 3 is red. The result
    // numbers the mixes 1 green, 2 purple, 3 orange, and 0 stands for no mix, which covers both a
    // repeated primary and an id such as -1.
    EXPECT_EQ(cauldron::mixId(1, 2), 1);
    EXPECT_EQ(cauldron::mixId(2, 1), 1);
    EXPECT_EQ(cauldron::mixId(3, 1), 2);
    EXPECT_EQ(cauldron::mixId(2, 3), 3);
    EXPECT_EQ(cauldron::mixId(2, 2), 0);
    EXPECT_EQ(cauldron::mixId(-1, 2), 0);
    EXPECT_EQ(cauldron::pourSkin(1), "Plava boja");
    EXPECT_EQ(cauldron::pourSkin(2), "Zuta boja");
    EXPECT_EQ(cauldron::pourSkin(7), "Crvena boja") << "any other id pours red";
    // Each mix reopens a pair of hint steps. For green the pair starts at 3, and the fixture test
    // on the last green bottle sees 3 and 4 reopen.
    EXPECT_EQ(cauldron::stepsReopenedBy("Zelena").first, 3);
    EXPECT_EQ(cauldron::stepsReopenedBy("Narandzasta").second, 10);
    EXPECT_EQ(cauldron::stepsReopenedBy("Ljubicasta").first, 6);
    EXPECT_TRUE(cauldron::isFilledBottle("pomesana3"));
    EXPECT_FALSE(cauldron::isFilledBottle("boca"));
}

// ---- the hint's plan

/// A vessel as the tests write it: empty, one primary, or hidden behind a filled bottle of a mix.
enum class V { Empty, Blue, Yellow, Red, Green, Purple, Orange };
// Must name every enumerator of V, because the walk over all states takes its vessels from here
// and its final count assumes seven.
constexpr std::array<V, 7> kAllVessels = {V::Empty, V::Blue, V::Yellow, V::Red, V::Green, V::Purple, V::Orange};

// The index is shared by the whole plan: 0 green, 1 purple, 2 orange, for targets, bottle lists
// and the colour asked for. -1 means the vessel is not hidden behind a filled bottle.
int mixColour(V v) { return v == V::Green ? 0 : v == V::Purple ? 1 : v == V::Orange ? 2 : -1; }

// Builds what the hint would see in the room from the short form of the tests. The names of the
// primaries come from the view's own defaults, so the moves that planMove returns can be compared
// with the same names.
cauldron::CauldronView viewOf(const std::array<V, 3>& vessels, const std::array<bool, 3>& targets) {
    cauldron::CauldronView view;
    for (std::size_t i = 0; i < 3; ++i) {
        const V v = vessels[i];
        auto& seen = view.vessels[i];
        // A vessel and its liquid show only while no filled bottle stands in for them, so both
        // flags follow from the one test.
        seen.vesselActive = seen.liquidActive = mixColour(v) < 0;
        // An empty vessel and one hidden behind a bottle both get an empty liquid name. The active
        // flags tell them apart.
        seen.liquid = v == V::Blue ? view.blue : v == V::Yellow ? view.yellow : v == V::Red ? view.red : "";
        // Every vessel adds one flag to each of the three colour lists, so a position in a list is
        // the vessel's index. With purple in vessel 1, bottles[1] becomes false, true, false, and
        // a move on that bottle reports bottle 1.
        for (int c = 0; c < 3; ++c) view.bottles[static_cast<std::size_t>(c)].push_back(mixColour(v) == c);
    }
    view.targetFilled = targets;
    return view;
}

// Turns the name in a move back into a vessel state. A name that is neither blue nor yellow reads
// as red.
V primaryOf(const cauldron::CauldronView& view, const std::string& name) {
    return name == view.blue ? V::Blue : name == view.yellow ? V::Yellow : V::Red;
}

// Finds the mix by the primary that is missing: Blue with Yellow lacks Red and gives Green. The
// two arguments must be different primaries for the answer to mean anything.
V mixOfVessels(V a, V b) {
    const auto has = [&](V p) { return a == p || b == p; };
    if (!has(V::Red)) return V::Green;
    if (!has(V::Yellow)) return V::Purple;
    return V::Orange;
}

TEST(CauldronHint, TheCasesOfThePlan) {
    const std::array<bool, 3> none{};
    // A purple bottle is delivered first, even with a vessel holding blue.
    HintMove move = cauldron::planMove(viewOf({V::Blue, V::Purple, V::Empty}, none), 1);
    EXPECT_EQ(move.kind, Kind::Deliver);
    EXPECT_EQ(move.colour, 1);
    EXPECT_EQ(move.bottle, 1);
    // The missing primary of a vessel that holds one of the two.
    move = cauldron::planMove(viewOf({V::Red, V::Yellow, V::Empty}, none), 0);
    EXPECT_EQ(move.kind, Kind::AddPrimary);
    // Green needs blue and yellow. Vessel 0 holds red and is passed over, while vessel 1 already
    // has yellow and lacks blue.
    EXPECT_EQ(move.vessel, 1);
    EXPECT_EQ(move.primary, "boja plava");
    // Red is not needed for green, so the free vessel starts with blue.
    move = cauldron::planMove(viewOf({V::Red, V::Empty, V::Empty}, none), 0);
    EXPECT_EQ(move.kind, Kind::StartVessel);
    EXPECT_EQ(move.vessel, 1);
    EXPECT_EQ(move.primary, "boja plava");
    // Two green bottles: the second goes while the target is empty, the first once it is filled.
    move = cauldron::planMove(viewOf({V::Green, V::Green, V::Yellow}, none), 1);
    // Purple is asked for, but no vessel is free and yellow is no part of purple, so room has to
    // be made. One of the two green bottles is spare.
    EXPECT_EQ(move.kind, Kind::Wash);
    EXPECT_EQ(move.colour, 0);
    EXPECT_EQ(move.bottle, 1);
    move = cauldron::planMove(viewOf({V::Green, V::Green, V::Yellow}, {true, false, false}), 1);
    EXPECT_EQ(move.bottle, 0);
    // Two vessels with the same primary, nothing else to wash.
    move = cauldron::planMove(viewOf({V::Red, V::Red, V::Purple}, none), 0);
    EXPECT_EQ(move.kind, Kind::Wash);
    EXPECT_EQ(move.vessel, 0);
    // False because an ordinary rule chose this wash. The next test shows the fallback, which sets
    // it.
    EXPECT_FALSE(move.washMend);
    // Green and purple are in: blue is of no use any more.
    move = cauldron::planMove(viewOf({V::Orange, V::Red, V::Blue}, {true, true, false}), 2);
    EXPECT_EQ(move.kind, Kind::Deliver);
    // The green target is filled, so the green bottle has no use left, and neither has the blue in
    // vessel 2.
    move = cauldron::planMove(viewOf({V::Green, V::Purple, V::Blue}, {true, true, false}), 2);
    EXPECT_EQ(move.kind, Kind::Wash);
    EXPECT_EQ(move.bottle, 0) << "a surplus bottle comes before an unneeded primary";
}

TEST(CauldronHint, WhenNothingIsLeftToWashTheFirstVesselWithAPrimaryGoes) {
    // Green asked while the vessels hold red, purple and orange: no rule finds a wash, and the bottles would stay
    // locked with the hint hanging.
    HintMove move = cauldron::planMove(viewOf({V::Red, V::Purple, V::Orange}, {}), 0);
    EXPECT_EQ(move.kind, Kind::Wash);
    EXPECT_EQ(move.vessel, 0);
    EXPECT_TRUE(move.washMend);
    // Green and purple in, no vessel with blue: the rule for blue holds and finds nothing, and the same-primary rule is
    // not reached, so the mend washes the first vessel with a primary.
    move = cauldron::planMove(viewOf({V::Orange, V::Red, V::Red}, {true, true, false}), 0);
    EXPECT_EQ(move.kind, Kind::Wash);
    // Vessel 0 is hidden behind the orange bottle, so the first vessel that holds a primary is
    // number 1.
    EXPECT_EQ(move.vessel, 1);
    EXPECT_TRUE(move.washMend);
}

// Plays the plan against a small model of the room: ask for a move, apply it to the vessels and
// targets, and ask again until the wanted target is filled. Contents left over from one colour
// carry into the next, as they would in play.
TEST(CauldronHint, FromEveryStateTheVesselsCanHoldTheHintsFillEveryTarget) {
    int states = 0;
    for (const V a : kAllVessels)
        for (const V b : kAllVessels)
            for (const V c : kAllVessels)
                for (int filled = 0; filled < 8; ++filled) {
                    // Fresh copies for each mask of filled targets, because the moves below change
                    // them.
                    std::array<V, 3> vessels{a, b, c};
                    // The bits of filled stand for green, purple and orange in that order. With
                    // filled at 5, green and orange are in and purple is still to come.
                    std::array<bool, 3> targets{(filled & 1) != 0, (filled & 2) != 0, (filled & 4) != 0};
                    ++states;
                    // The hints come in the plan's order: green, purple, orange.
                    for (int colour = 0; colour < 3; ++colour) {
                        // Runs on the target and not on a number of moves, so a colour that is
                        // already in, or was delivered while another was asked for, costs no move.
                        for (int moves = 0; !targets[static_cast<std::size_t>(colour)]; ++moves) {
                            // A plan that washes and refills in a circle would loop without end.
                            // The limit turns that into a failure which names the state.
                            ASSERT_LT(moves, 12) << "state " << states << " colour " << colour;
                            const cauldron::CauldronView view = viewOf(vessels, targets);
                            const HintMove move = cauldron::planMove(view, colour);
                            switch (move.kind) {
                                case Kind::None:
                                    // FAIL returns from the test, so this case needs no break.
                                    FAIL() << "no move from state " << states << " for " << colour;
                                case Kind::Deliver:
                                    // Uses the colour of the move and not the colour asked for,
                                    // since the plan may deliver another mix first.
                                    targets[static_cast<std::size_t>(move.colour)] = true;
                                    vessels[static_cast<std::size_t>(move.bottle)] = V::Empty;
                                    break;
                                case Kind::AddPrimary: {
                                    // A reference, because the new content depends on the old: the
                                    // primary already in the vessel and the one poured on it give
                                    // the mix.
                                    V& vessel = vessels[static_cast<std::size_t>(move.vessel)];
                                    vessel = mixOfVessels(vessel, primaryOf(view, move.primary));
                                    break;
                                }
                                case Kind::StartVessel:
                                    vessels[static_cast<std::size_t>(move.vessel)] = primaryOf(view, move.primary);
                                    break;
                                case Kind::Wash:
                                    // A wash names either a filled bottle or a vessel with a
                                    // primary, and a negative bottle means the latter. Both
                                    // indexes point at the same place in the model, so either way
                                    // that vessel ends up empty.
                                    vessels[static_cast<std::size_t>(move.bottle >= 0 ? move.bottle : move.vessel)] =
                                        V::Empty;
                                    break;
                            }
                        }
                    }
                }
    // 343 contents of three vessels times 8 sets of filled targets is 2744, which shows that no
    // loop was cut short.
    EXPECT_EQ(states, 7 * 7 * 7 * 8);
}

// ---- the vessels and bottles

class Cauldron : public KitTest {
protected:
    // The room settles for two ticks, then said() throws away what was told during the start, so
    // each test sees only lines it caused.
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/cauldron")->root());
        ticks(2);
        said();
    }
    // Dereferences the lookup at once, so the path must exist in the cauldron scene.
    Object& child(const std::string& path) { return *room_->findPath(path); }
    // Scene names count vessels from 1, while the indexes in a HintMove count from 0.
    BocaController& vessel(int n) { return *child("vessel" + std::to_string(n)).get<BocaController>(); }
    std::string liquid(int n) { return child("vessel" + std::to_string(n) + "/liquid").get<Sprite>()->art.name(); }
    std::string skinOf(const std::string& animation) { return child(animation).get<Skeleton>()->currentSkin(); }
    // Assumes 60 ticks a second. The cast cuts off any fraction, and the extra tick carries the
    // clock past the moment asked for: 1.0 s gives 61 ticks.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F) + 1); }
    // Reads the blue bottle as a sample for all the primary bottles, which are switched together.
    bool bottleCollidersOn() { return child("blueStand/boca").get<BoxCollider>()->enabled(); }
    /// Makes vessel 1 a filled bottle of green.
    void makeGreen() {
        vessel(1).SetBoca(cauldron::kBlue);
        // The first pour locks the bottles and shows its liquid late, so the second primary waits
        // until that has run out.
        seconds(2.6F);
        vessel(1).SetBoca(cauldron::kYellow);
        seconds(2.6F);
        // Drops the lines told by the two pours, so a caller can match its own output exactly.
        said();
    }

    // Points at the object the engine instantiated. It is set in SetUp, and every helper that
    // looks up a path relies on it.
    Object* room_ = nullptr;
};

TEST_F(Cauldron, TwoPrimariesPourIntoAVesselAndBecomeAFilledBottle) {
    vessel(1).SetBoca(cauldron::kYellow);
    EXPECT_THAT(said(), ElementsAre("next 1"));
    EXPECT_FALSE(bottleCollidersOn()) << "a pour locks every bottle";
    EXPECT_TRUE(child("pour1").activeSelf());
    EXPECT_EQ(skinOf("pour1"), "Zuta boja");
    seconds(1.6F);
    EXPECT_EQ(liquid(1), "square") << "the yellow liquid shows 1.5 s after the pour";
    // Together with the wait above, 2.6 s have passed since the pour, enough for the delayed
    // unlock.
    seconds(1.0F);
    EXPECT_TRUE(bottleCollidersOn());

    vessel(1).SetBoca(cauldron::kYellow);
    EXPECT_THAT(said(), ElementsAre("next 1")) << "the same primary again changes nothing but is still told";
    EXPECT_EQ(vessel(1).idPrvaBoca, cauldron::kYellow);
    EXPECT_TRUE(bottleCollidersOn());

    vessel(1).SetBoca(cauldron::kBlue);
    EXPECT_EQ(skinOf("pour1"), "Plava boja") << "the second pour shows the second colour";
    // The ids change as soon as the second primary is poured: the result is noted and the first
    // primary forgotten. The picture follows later, which the checks after the wait cover.
    EXPECT_EQ(vessel(1).idDobijeneBoce, cauldron::kGreen);
    EXPECT_EQ(vessel(1).idPrvaBoca, cauldron::kNoBottle);
    EXPECT_FALSE(child("vessel1").get<BoxCollider>()->enabled());
    seconds(1.6F);
    EXPECT_TRUE(child("filled1/pomesana1").activeSelf());
    EXPECT_FALSE(child("vessel1").activeSelf());
    EXPECT_EQ(liquid(1), "");
}

TEST_F(Cauldron, AWashTakesTheSkinOfWhatTheVesselHolds) {
    makeGreen();
    vessel(1).Reset();
    EXPECT_EQ(skinOf("wash1"), "Zelena boja");
    // No time passes between the wash and these checks, so the swap from bottle back to vessel
    // happens within the call.
    EXPECT_TRUE(child("vessel1").activeSelf());
    EXPECT_FALSE(child("filled1/pomesana1").activeSelf());
    EXPECT_TRUE(child("vessel1").get<BoxCollider>()->enabled());

    vessel(2).SetBoca(cauldron::kRed);
    seconds(2.6F);
    vessel(2).Reset();
    EXPECT_EQ(skinOf("wash2"), "Crvena boja");
    EXPECT_EQ(vessel(2).idPrvaBoca, cauldron::kNoBottle);
    // The id of the first primary is gone, yet the red art is still on the sprite. Code that calls
    // Reset has to clear the liquid itself.
    EXPECT_EQ(liquid(2), "frame") << "a wash leaves the liquid to its caller";
}

TEST_F(Cauldron, AFilledBottleDraggedAcrossAnotherVesselStillWashesItsOwn) {
    makeGreen();
    Object& green = child("filled1/pomesana1");
    // The physics steps after each move let the trigger contacts begin here and end after the next
    // move. The bottle must keep its link to vessel 1 through both.
    move(green, child("vessel2").transform().position());
    steps(2);
    move(green, glm::vec3(0.0F, 3.0F, 8.0F));
    steps(2);
    EXPECT_EQ(green.get<Boca>()->bocaController.get(), &child("vessel1"));
    EXPECT_FALSE(green.get<Boca>()->entered);

    green.get<Boca>()->Click();
    EXPECT_EQ(Boca::selected.get().get(), &green);
    vessel(2).ResetOnClick();
    EXPECT_TRUE(child("vessel1").activeSelf()) << "the tapped cauldron washes the bottle's own vessel";
    EXPECT_FALSE(green.activeSelf());
    EXPECT_TRUE(Boca::selected.get().none());
}

TEST_F(Cauldron, APrimaryBottleOverAVesselPoursOnRelease) {
    Object& blue = child("blueStand/boca");
    move(blue, child("vessel2").transform().position());
    steps(2);
    EXPECT_TRUE(blue.get<Boca>()->entered);
    blue.get<Boca>()->Relese();
    EXPECT_EQ(vessel(2).idPrvaBoca, cauldron::kBlue);
    EXPECT_EQ(blue.transform().localPosition(), blue.get<Boca>()->startPos) << "the bottle goes home";
    // A primary bottle gets its vessel from the contact and gives it up on release, unlike a
    // filled bottle, which stays tied to its own.
    EXPECT_TRUE(blue.get<Boca>()->bocaController.none());
}

TEST_F(Cauldron, TapsPickOneThingAtATime) {
    Object& red = child("redStand/boca");
    Boca& bottle = *red.get<Boca>();
    red.transform().setLocalPosition(bottle.startPos + glm::vec3(0.5F, 0.0F, 0.0F));
    bottle.Click();
    EXPECT_TRUE(Boca::selected.get().none()) << "half a unit from home is too far";
    // This offset is about 0.42 from home and still allows a pick, while 0.5 along one axis does
    // not.
    red.transform().setLocalPosition(bottle.startPos + glm::vec3(0.3F, -0.3F, 0.0F));
    vessel(1).ClickBocica();
    bottle.Click();
    EXPECT_EQ(Boca::selected.get().get(), &red);
    EXPECT_TRUE(BocaController::selectedBocica.get().none());
    vessel(2).Click();
    EXPECT_EQ(vessel(2).idPrvaBoca, cauldron::kRed);
    EXPECT_TRUE(Boca::selected.get().none());

    // Picking the bottle cleared the picked vessel, so this call finds nothing to wash.
    vessel(1).ResetColor();
    EXPECT_EQ(skinOf("wash1"), "") << "only the picked vessel is washed";
}

TEST_F(Cauldron, DeliveryAnswersTheNamedBottleOnly) {
    makeGreen();
    child("filled1/pomesana1").get<Boca>()->Click();
    vessel(1).FinalPlaseClick(child("target"));
    EXPECT_THAT(said(), ElementsAre("delivered"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(Boca::selected.get().none());

    vessel(1).FinalPlaseClick(child("target"));
    EXPECT_THAT(said(), IsEmpty()) << "nothing picked";
    child("blueStand/boca").get<Boca>()->Click();
    vessel(1).FinalPlaseClick(child("target"));
    EXPECT_THAT(said(), IsEmpty()) << "a primary bottle is not delivered";
    EXPECT_FALSE(Boca::selected.get().none()) << "and stays picked";
}

TEST_F(Cauldron, LockedCollidersStayAsTheyWereSet) {
    BocaHelper& helper = *child("helper").get<BocaHelper>();
    helper.SetAndLockColliders(true);
    vessel(1).SetBoca(cauldron::kBlue);
    EXPECT_TRUE(bottleCollidersOn());
    // Switches the colliders off and lifts the lock while the pour is still running, so its
    // delayed call is what turns them on again.
    helper.SetAndUnlockColliders(false);
    seconds(2.6F);
    EXPECT_TRUE(bottleCollidersOn()) << "unlocked, the pour's delayed call brings them back";
}

TEST_F(Cauldron, TheLastGreenBottleGoingReopensTheGreenStepsOnly) {
    HintWithAssets& plan = *HintWithAssets::instance.get();
    for (int step = 0; step < 11; ++step) plan.SetStepDone(step);
    makeGreen();
    child("filled2/pomesana1").setActive(true);
    Boca& bottle = *child("filled1/pomesana1").get<Boca>();
    // The test leaves the bottle it passes active, so the check must not count that bottle among
    // the green ones that remain.
    bottle.ProveriGasenjeZaStepNotDone(child("filled1/pomesana1"));
    EXPECT_TRUE(plan.stepsDone[3] && plan.stepsDone[4]) << "another green bottle is left";

    // Each call changes one condition: first another bottle is left, then the target is full, and
    // finally neither holds.
    child("filled2/pomesana1").setActive(false);
    child("target/full").setActive(true);
    bottle.ProveriGasenjeZaStepNotDone(child("filled1/pomesana1"));
    EXPECT_TRUE(plan.stepsDone[3] && plan.stepsDone[4]) << "the green jar is filled";

    child("target/full").setActive(false);
    bottle.ProveriGasenjeZaStepNotDone(child("filled1/pomesana1"));
    EXPECT_FALSE(plan.stepsDone[3]);
    EXPECT_FALSE(plan.stepsDone[4]);
    // Neighbouring steps stay done, among them 6, the first step of purple.
    EXPECT_TRUE(plan.stepsDone[2] && plan.stepsDone[6] && plan.stepsDone[9]);
    EXPECT_TRUE(plan.enableCheckSteps);
}

TEST_F(Cauldron, TheVesselsHintListenerSwitchesByIndex) {
    vessel(1).ActivateListeneronNextBoja(0);
    vessel(1).SetBoca(cauldron::kRed);
    EXPECT_THAT(said(), ElementsAre("hint listener", "next 1"));
    vessel(1).DeactivateListeneronNextBoja(0);
    // An index other than the listener's own must pass quietly and leave the next pour telling its
    // usual line.
    vessel(1).DeactivateListeneronNextBoja(9);
    vessel(1).SetBoca(cauldron::kRed);
    EXPECT_THAT(said(), ElementsAre("next 1"));
}

}  // namespace
}  // namespace lk::testing
