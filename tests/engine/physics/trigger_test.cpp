/*
 * Checks when trigger contacts begin, repeat and end, running every scene once with 3D and once
 * with 2D parts. Triggers hides the difference behind collider and body, which also attach the
 * witness, so a test just places objects, steps the engine and compares the list. Contacts change
 * at physics steps: moves made between two steps show up in the next one. Lists are cleared
 * between phases, since entries otherwise pile up over the whole test.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

enum class Space { ThreeD, TwoD };

/// Builds the same scenes from 3D or from 2D parts, so that every trigger rule is checked in both.
class Triggers : public PhysicsTest, public ::testing::WithParamInterface<Space> {
protected:
    bool flat() const { return GetParam() == Space::TwoD; }

    /// A square collider of side `side` on the object, watched by a witness.
    Component& collider(Object& o, bool trigger, float side = 1.0F) {
        // collider and body may both be called on one object, in either order. A second witness
        // would write each notification twice.
        if (o.get<Witness>() == nullptr) o.add<Witness>();
        if (flat()) {
            auto& c = o.add<BoxCollider2D>();
            c.size = glm::vec2(side);
            c.isTrigger = trigger;
            return c;
        }
        auto& c = o.add<BoxCollider>();
        c.size = glm::vec3(side);
        c.isTrigger = trigger;
        return c;
    }
    /// A kinematic body, which stays where its transform puts it.
    void body(Object& o) {
        // An object that carries a body but no collider needs a witness too, because it is told of
        // contacts made by the colliders below it.
        if (o.get<Witness>() == nullptr) o.add<Witness>();
        if (flat()) {
            o.add<RigidBody2D>().isKinematic = true;
        } else {
            o.add<RigidBody>().isKinematic = true;
        }
    }
};

// The generator gives each test a readable suffix, In3D or In2D, in place of an index.
INSTANTIATE_TEST_SUITE_P(Both, Triggers, ::testing::Values(Space::ThreeD, Space::TwoD),
                         [](const auto& info) { return info.param == Space::ThreeD ? "In3D" : "In2D"; });

TEST_P(Triggers, ATriggerMeetsOnlyWhatHasABodyAndNeverItsOwnBody) {
    struct Case {
        const char* what;
        bool aTrigger, aBody, bTrigger, bBody;
        bool meet;
    };
    const Case cases[] = {
        {"trigger and a body", true, false, false, true, true},
        {"trigger with a body and a plain collider", true, true, false, false, true},
        {"two triggers, one with a body", true, true, true, false, true},
        {"trigger and body on both sides", true, true, false, true, true},
        {"trigger and a collider, no body", true, false, false, false, false},
        {"two triggers, no body", true, false, true, false, false},
        {"no trigger", false, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A new engine and an empty list for each case, so that objects and contacts of the case
        // before cannot take part.
        relaunch();
        Object& a = place("a", {0, 0, 8});
        // Boxes of side 1 at x = 0 and x = 0.5 share the stretch from 0 to 0.5, so distance is
        // never why a case stays silent.
        Object& b = place("b", {0.5F, 0, 8});
        collider(a, c.aTrigger);
        if (c.aBody) body(a);
        collider(b, c.bTrigger);
        if (c.bBody) body(b);
        steps(1);
        if (c.meet) {
            EXPECT_THAT(seen(), ElementsAre("a enter b", "b enter a")) << c.what;
        } else {
            EXPECT_THAT(seen(), IsEmpty()) << c.what;
        }
    }

    // Colliders that one body carries never meet.
    relaunch();
    Object& carrier = place("carrier", {0, 0, 8});
    body(carrier);
    collider(place("gate", {0, 0, 8}, &carrier), true);
    // Overlaps the gate, from -0.3 to 0.7 against -0.5 to 0.5, so the shared body is what keeps
    // the pair silent.
    collider(place("part", {0.2F, 0, 8}, &carrier), false);
    Object& visitor = place("visitor", {5, 0, 8});
    collider(visitor, false);
    steps(2);
    EXPECT_THAT(seen(), IsEmpty());

    // The body on the ancestor carries the trigger: the trigger's object and the body's object are both told.
    visitor.transform().setPosition({0.4F, 0, 8});
    steps(1);
    // The visitor hears of the gate, which holds the collider, and not of the carrier. It overlaps
    // the part as well, but neither of those two is a trigger.
    EXPECT_THAT(seen(), ElementsAre("gate enter visitor", "carrier enter visitor", "visitor enter gate"));
}

TEST_P(Triggers, StayRepeatsAtRestAndSwitchingOffSendsNoExit) {
    Object& gate = place("gate", {0, 0, 8});
    Component& gateCollider = collider(gate, true);
    Object& ball = place("ball", {0.3F, 0, 8});
    Component& ballCollider = collider(ball, false, 0.5F);
    body(ball);

    // The first step of a contact brings the enter alone; stays begin with the second. That is why
    // the three steps below yield exactly three stays on each side.
    steps(1);
    EXPECT_THAT(seen(), ElementsAre("gate enter ball", "ball enter gate"));
    seen().clear();
    steps(3);
    EXPECT_EQ(seenFrom("gate stay ball").size(), 3U) << "stay comes at every step though nothing moves";
    EXPECT_EQ(seenFrom("ball stay gate").size(), 3U);
    EXPECT_EQ(seen().size(), 6U);

    // Pairs each way of switching off with its reverse, so that one loop can run them all and
    // leave the contact in place for the next.
    struct Switch {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
    };
    const Switch switches[] = {
        {"disabling the collider", [&] { ballCollider.setEnabled(false); }, [&] { ballCollider.setEnabled(true); }},
        {"deactivating its object", [&] { ball.setActive(false); }, [&] { ball.setActive(true); }},
        {"disabling the trigger", [&] { gateCollider.setEnabled(false); }, [&] { gateCollider.setEnabled(true); }},
    };
    for (const Switch& s : switches) {
        seen().clear();
        s.off();
        // Two steps, so that both a late exit and a stay that goes on would be caught.
        steps(2);
        EXPECT_THAT(seen(), IsEmpty()) << s.what << " sends no exit and ends the stays";
        s.on();
        steps(1);
        EXPECT_THAT(seen(), UnorderedElementsAre("gate enter ball", "ball enter gate")) << s.what << ", then back on";
    }

    // Off and on within one call is a fresh enter too, with no exit before it.
    steps(1);
    seen().clear();
    // No step runs between the two calls, so comparing overlaps from step to step would see no
    // change. The switch itself has to end the old contact.
    ballCollider.setEnabled(false);
    ballCollider.setEnabled(true);
    steps(1);
    EXPECT_THAT(seen(), UnorderedElementsAre("gate enter ball", "ball enter gate"));

    // Leaving is an exit on both sides, once.
    seen().clear();
    ball.transform().setPosition({3, 0, 8});
    // The exit belongs to the first of these steps; the other two show that it is not repeated.
    steps(3);
    EXPECT_THAT(seen(), UnorderedElementsAre("gate exit ball", "ball exit gate"));

    // Destroying what is inside sends no exit either.
    ball.transform().setPosition({0, 0, 8});
    steps(1);
    seen().clear();
    engine().destroy(&ball);
    // The references to the ball and its collider must not be used after this tick, and the
    // switches above capture them.
    ticks(1);  // destruction comes at the end of the tick, after any step in it
    steps(3);
    // The tick that destroys the ball may still write stays, so only exits are ruled out here. The
    // empty list further down shows that the stays have ended.
    EXPECT_THAT(seen(), Not(Contains(HasSubstr("exit"))));
    seen().clear();
    steps(1);
    EXPECT_THAT(seen(), IsEmpty());
}

TEST_P(Triggers, EachStepTellsAllExitsThenAllEntersThenAllStays) {
    Object& left = place("left", {-5, 0, 8});
    collider(left, true);
    Object& right = place("right", {5, 0, 8});
    collider(right, true);
    Object& still = place("still", {0, 3, 8});
    collider(still, true);
    Object& mover = place("mover", {-5, 0, 8});
    collider(mover, false, 0.5F);
    body(mover);
    Object& sitter = place("sitter", {0, 3, 8});
    collider(sitter, false, 0.5F);
    body(sitter);
    // Runs after the colliders are set up, since those calls add the witnesses. With the sitter
    // muted, the lasting contact writes one line per step instead of two.
    for (Witness* w : engine().findAll<Witness>()) w->stays = false;
    still.get<Witness>()->stays = true;
    steps(1);
    seen().clear();

    // One jump from the left trigger to the right one puts an exit and an enter into the same
    // step, next to the stay of the pair that rests.
    mover.transform().setPosition({5, 0, 8});
    steps(1);
    EXPECT_THAT(seen(), ElementsAre("left exit mover", "mover exit left", "right enter mover", "mover enter right",
                                    "still stay sitter"));
}

TEST_P(Triggers, FlatCollidersMeetAcrossRoundingInDepth) {
    Object& slot = place("slot", {0, 0, 8});
    // As a float this depth is the closest value below 8, about 0.0000005 short of it, the kind of
    // difference that arithmetic on transforms leaves behind.
    Object& item = place("item", {0.4F, 0.1F, 7.9999995F});
    collider(slot, true);
    collider(item, false);
    body(item);
    if (!flat()) {
        // Without thickness the two boxes lie in planes that differ by that last digit, so an
        // exact overlap test would miss them. The 2D parts have no depth to set.
        slot.get<BoxCollider>()->size.z = 0.0F;
        item.get<BoxCollider>()->size.z = 0.0F;
    }
    steps(1);
    EXPECT_THAT(seen(), ElementsAre("slot enter item", "item enter slot"));
}

TEST_P(Triggers, ContactsFollowMovesByTransformAndBodiesThatFall) {
    // A trigger without a body, moved by its transform onto a resting body, and a falling body into a trigger.
    Object& catcher = place("catcher", {-4, 0, 8});
    collider(catcher, true);
    Object& rest = place("rest", {0, 0, 8});
    collider(rest, false, 0.5F);
    body(rest);
    Object& drop = place("drop", {4, 2, 8});
    collider(drop, false, 0.5F);
    if (flat()) {
        drop.add<RigidBody2D>();
    } else {
        drop.add<RigidBody>();
    }
    Object& net = place("net", {4, 0, 8});
    collider(net, true);
    // Stays are muted because the drop spends several steps inside the net, and each would add a
    // line between the enter and the exit.
    for (Witness* w : engine().findAll<Witness>()) w->stays = false;

    // Moves the catcher to span -0.3 to 0.7, over the resting box at -0.25 to 0.25. The drop is
    // still 1.25 above the net, so this step reports one pair alone.
    catcher.transform().setPosition({0.2F, 0, 8});
    steps(1);
    EXPECT_THAT(seen(), ElementsAre("catcher enter rest", "rest enter catcher"));
    // Enough steps for the drop to fall 2.75, from y = 2 to where its upper edge leaves the net's
    // lower edge at -0.5.
    steps(40);
    EXPECT_THAT(seenFrom("net"), ElementsAre("net enter drop", "net exit drop")) << "the drop falls through the net";
}

}  // namespace
}  // namespace lk::testing
