// Trigger relays in each of their modes, on a fixture of one station per relay.

#include <gmock/gmock.h>

#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level_controller.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on the placed "relays" room, where every relay has its station. A partner is
// moved in with visit and out with leave, a tap gives the finger's lift, and the probes' words
// show which listeners fired and in what order.
class Relays : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("relays");
        said();
    }
    Object& child(const std::string& name) { return at(*room_, name); }
    /// Puts a partner into a station, or back up above the stations, and lets a physics step see it.
    void visit(const std::string& partner, const std::string& station) {
        move(child(partner), child(station).transform().position());
        steps(1);
    }
    void leave(const std::string& partner) {
        // The partner rises 20 units from where it stands, so its exit is found in the step that
        // follows. A later visit sets the position outright, which undoes the height.
        move(child(partner), child(partner).transform().position() + glm::vec3(0.0F, 20.0F, 0.0F));
        steps(1);
    }
    /// The finger goes down and up, each in its own tick.
    void tap() {
        // Going down and up within one tick could not be told apart, so each gets a tick in which
        // the relays can see it.
        press();
        ticks(1);
        lift();
        ticks(1);
    }

    Object* room_ = nullptr;
};

TEST_F(Relays, OnlyTheExactNameCountsAndEnterAndExitFireWithTheirListenersAsConfigured) {
    auto& relay = *child("general").get<OnTriggerEnterEvent>();
    // "keyring" begins with the partner's name and "Key" differs in case, so a prefix match or a
    // comparison that ignores case would fire here. Both stay inside for the rest of the test
    // without disturbing it.
    visit("keyring", "general");
    visit("Key", "general");
    EXPECT_THAT(said(), IsEmpty()) << "a longer name and another case are other names";
    EXPECT_TRUE(relay.otherObj.none());

    visit("key", "general");
    EXPECT_THAT(said(), ElementsAre("enter", "enter again"));
    EXPECT_EQ(relay.otherObj.get(), &child("key"));
    EXPECT_TRUE(relay.done);
    EXPECT_TRUE(child("key").get<AssetItemMouseController>()->enterInDestination) << "the item in hand is told";

    leave("key");
    EXPECT_THAT(said(), ElementsAre("exit")) << "the second exit listener starts off";
    EXPECT_TRUE(relay.otherObj.none());
    EXPECT_FALSE(relay.done);
    EXPECT_FALSE(child("key").get<AssetItemMouseController>()->enterInDestination);

    // Listeners are addressed by index: the first enter listener goes off and the second exit
    // listener comes on. The next pass therefore says "enter again", "exit", "exit again" instead
    // of "enter", "enter again", "exit".
    relay.DeactivateListenerOnCloseOnEnter(0);
    relay.ActivateListenerOnCloseOnExit(1);
    relay.DeactivateListenerOnCloseOnEnter(7);  // no listener there: harmless
    relay.ActivateListenerOnCloseOnExit(-1);
    visit("key", "general");
    leave("key");
    EXPECT_THAT(said(), ElementsAre("enter again", "exit", "exit again"));
}

TEST_F(Relays, TheMusicRoomsRelayTellsTheMusicRoomsItemInHand) {
    // This station's partner carries a different controller type from the general one, so the
    // relay has to find and tell that type as well.
    visit("drum", "music");
    EXPECT_TRUE(child("drum").get<AssetItemMouseControllerLvl1>()->enterInDestination);
    leave("drum");
    EXPECT_FALSE(child("drum").get<AssetItemMouseControllerLvl1>()->enterInDestination);
}

TEST_F(Relays, ReleaseModeFiresAtEveryLiftWhileThePartnerIsInside) {
    auto& relay = *child("release").get<OnTriggerEnterEvent>();
    visit("keyB", "release");
    EXPECT_THAT(said(), IsEmpty()) << "entering only records the partner";
    EXPECT_EQ(relay.otherObj.get(), &child("keyB"));
    EXPECT_FALSE(relay.done);

    tap();
    EXPECT_THAT(said(), ElementsAre("enter"));
    EXPECT_TRUE(relay.done);
    // done is already true at this point, so in release mode it does not hold back another lift.
    tap();
    EXPECT_THAT(said(), ElementsAre("enter")) << "a second lift inside fires again";

    leave("keyB");
    EXPECT_THAT(said(), ElementsAre("exit"));
    tap();
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(Relays, ANamesakeLeavingKeepsThePartnerThatIsStillInside) {
    auto& relay = *child("release").get<OnTriggerEnterEvent>();
    // Two objects share the name "keyB". The twin enters first and the real partner second, so the
    // relay's record must then point at the later one.
    visit("twin/keyB", "release");
    visit("keyB", "release");
    leave("twin/keyB");
    // The exit compares the object itself with the one on record. A comparison by name would clear
    // the partner still inside and fire "exit" for the twin.
    EXPECT_EQ(relay.otherObj.get(), &child("keyB")) << "the namesake passed over the station and went on";
    EXPECT_THAT(said(), IsEmpty());
    tap();
    EXPECT_THAT(said(), ElementsAre("enter"));
    leave("keyB");
    EXPECT_THAT(said(), ElementsAre("exit"));
    EXPECT_TRUE(relay.otherObj.none());
}

TEST_F(Relays, ARelayHiddenWithItsPartnerInsideForgetsIt) {
    auto& relay = *child("release").get<OnTriggerEnterEvent>();
    visit("keyB", "release");
    // No physics step runs between hiding and showing, so it is the hiding itself that clears the
    // record, not an exit found by physics.
    child("release").setActive(false);
    child("release").setActive(true);
    EXPECT_TRUE(relay.otherObj.none());
    leave("keyB");
    // Drops whatever the leaving caused; the test is about the lift that follows.
    said();
    tap();
    EXPECT_THAT(said(), IsEmpty()) << "the partner it no longer touches does not count";
}

TEST_F(Relays, StayModeFiresExitForAStrangerAtEveryStepUntilThePartnerHasEntered) {
    visit("stone", "stay");
    // Throws away what the stone's arrival caused, so the five steps below can be counted exactly,
    // one "exit" for each.
    said();
    steps(5);
    EXPECT_THAT(said(), ElementsAre("exit", "exit", "exit", "exit", "exit"));

    visit("keyC", "stay");
    const std::vector<std::string> first = said();
    ASSERT_FALSE(first.empty());
    // Just the first word is fixed, since more may be said in the same step; from the next step on
    // the relay must be silent, although the stone is still inside.
    EXPECT_EQ(first.front(), "enter");
    steps(4);
    EXPECT_THAT(said(), IsEmpty()) << "done silences the stay step";
}

TEST_F(Relays, StayOnlyRecordsAnyStayingObjectAndReleaseThenFiresOnlyForThePartner) {
    auto& relay = *child("stayOnly").get<OnTriggerEnterEvent>();
    visit("stone", "stayOnly");
    // A further step with the stone at rest inside, so that staying is reported and not just
    // entering.
    steps(1);
    EXPECT_EQ(relay.otherObj.get(), &child("stone"));
    // The stone is on record but does not bear the partner's name; the name is checked at the
    // lift, so nothing fires.
    tap();
    EXPECT_THAT(said(), IsEmpty());

    leave("stone");
    visit("keyD", "stayOnly");
    tap();
    EXPECT_THAT(said(), ElementsAre("enter"));
}

TEST_F(Relays, TwoPartnersThenBothEnterFiresInEveryFrameEvenAfterLeaving) {
    visit("one", "pair");
    visit("two", "pair");
    const std::vector<std::string> entered = said();
    ASSERT_GE(entered.size(), 2U);
    EXPECT_EQ(entered[0], "enter 1");
    EXPECT_EQ(entered[1], "enter 2");
    // The number of frames in a visit is left open, so any count of "both" is accepted after the
    // two enters.
    for (std::size_t i = 2; i < entered.size(); ++i) EXPECT_EQ(entered[i], "both");
    ticks(3);
    EXPECT_THAT(said(), ElementsAre("both", "both", "both"));
    leave("one");
    // Guarantees a frame after the exit, which shows that "both" goes on with one partner gone.
    ticks(1);
    const std::vector<std::string> after = said();
    EXPECT_EQ(after.front(), "exit 1");
    EXPECT_EQ(after.back(), "both");
}

TEST_F(Relays, FlatPartnersAreHeardAndTheSecondRelayHearsOnlyTheirEnter) {
    visit("flatKey", "flat");
    leave("flatKey");
    EXPECT_THAT(said(), ElementsAre("enter", "exit"));
    visit("flatKey", "flatTwo");
    leave("flatKey");
    EXPECT_THAT(said(), ElementsAre("two enter"));
    // The record therefore outlives the contact: a reader of otherObj cannot take it as proof that
    // the key is still inside.
    EXPECT_EQ(child("flatTwo").get<TriggerEventTwo>()->otherObj.get(), &child("flatKey")) << "no 2D exit clears it";
}

TEST_F(Relays, ObjectsLetGoOutOfOrderSoundTheErrorAndTheRightOnesAdvance) {
    EXPECT_EQ(TriggerEnterError::correctObjectIndex.get(), 0);
    // pieceB comes while pieceA is expected at index 0: the lift sounds the error and leaves the
    // index alone, so the right order can still be followed from there.
    visit("pieceB", "order");
    tap();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(TriggerEnterError::correctObjectIndex.get(), 0);
    leave("pieceB");

    visit("pieceA", "order");
    tap();
    EXPECT_EQ(TriggerEnterError::correctObjectIndex.get(), 1);
    leave("pieceA");
    visit("pieceB", "order");
    tap();
    EXPECT_EQ(TriggerEnterError::correctObjectIndex.get(), 2);
    leave("pieceB");

    // The error sound from the first attempt may still be playing and would spoil the last check.
    registry().StopAllSoundsIgnore();
    // Two pieces are expected, so index 2 lies past the end; a further lift must neither read an
    // entry there nor count as a mistake.
    visit("pieceA", "order");
    tap();
    EXPECT_EQ(TriggerEnterError::correctObjectIndex.get(), 2) << "past the end nothing is expected";
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
}

TEST_F(Relays, TheRubbishRelayTellsTheSweepOutOnlyWhenAskedAndTheRecorderForgetsOnAnyExit) {
    visit("broom", "rubbish");
    leave("broom");
    // The first pass ran with OnExit off and gave just "sweep in"; the second gives both words,
    // which makes three in all.
    child("rubbish").get<DjubreTriggerEnter>()->OnExit = true;
    visit("broom", "rubbish");
    leave("broom");
    EXPECT_THAT(said(), ElementsAre("sweep in", "sweep in", "sweep out"));
    EXPECT_TRUE(child("rubbish").get<DjubreTriggerEnter>()->otherObj.none());

    auto& recorder = *child("record").get<TriggerEvent>();
    visit("keyring", "record");
    EXPECT_TRUE(recorder.otherObj.none());
    visit("key", "record");
    // Gives the recorder a step with the key at rest inside, as it records on staying.
    steps(1);
    EXPECT_EQ(recorder.otherObj.get(), &child("key")) << "recorded while it stays";
    leave("key");
    EXPECT_TRUE(recorder.otherObj.none());
}

TEST_F(Relays, APhysicsReleaseWaitsForTheLevelsInterfaceAndThenLetsTheBodyFall) {
    Object& host = engine().create("host");
    // The interface starts hidden, and that is the condition the release waits on. The controller
    // needs its reference before the body is released.
    Object& levelInterface = engine().create("LevelUI", &host);
    levelInterface.setActive(false);
    host.add<LevelController>().LevelUI = Ref<Object>(levelInterface);
    Object& falling = child("falling");
    falling.get<OnTriggerEnterEvent>()->TurnOffAndOnPhisics();
    steps(10);
    EXPECT_TRUE(falling.get<RigidBody>()->isKinematic);
    // Ten steps without any fall: a kinematic body is not moved by gravity, so its height is still
    // exactly 0.
    EXPECT_EQ(falling.transform().position().y, 0.0F);
    levelInterface.setActive(true);
    ticks(1);
    EXPECT_FALSE(falling.get<RigidBody>()->isKinematic) << "in the frame the interface shows";
    // Turning isKinematic off does not move the body by itself; gravity needs physics steps to
    // act.
    steps(10);
    EXPECT_LT(falling.transform().position().y, 0.0F) << "physics moves it from then on";
}

}  // namespace
}  // namespace lk::testing
