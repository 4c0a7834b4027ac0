/*
 * Pokes probes and fires events in a room instantiated from content, then reads what the listeners
 * did from the shared journal and the probes' counts. The fixture builds a fresh room for each
 * test and clears the journal last, so entries from building and enabling the room don't mix with
 * a test's own.
 */
#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

class Events : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("scenes/events")->root());
        journal().clear();
    }
    Object& room() { return *room_; }
    // Both lookups are dereferenced unchecked, so the path must name an object of the room that
    // has a Probe.
    Probe& at(const char* path) { return *room_->findPath(path)->get<Probe>(); }

private:
    Object* room_ = nullptr;
};

TEST_F(Events, ContentListenersRunInOrderWithTheirConstants) {
    at("button").Poke();
    EXPECT_EQ(room().get<Probe>()->count, 2 + 5 + 1);
    EXPECT_THAT(journal(), ElementsAre("poke button", "lamp says [ 4]", "disabled lamp", "poke room"));
    EXPECT_FALSE(room().findChild("lamp")->activeSelf());
    EXPECT_EQ(at("button").onPoke.size(), 8U) << "gaps before a stated index are placeholders";
}

TEST_F(Events, ListenersAreSwitchedByIndexAndAMissingIndexIsHarmless) {
    Event& e = at("button").onPoke;
    // Without listeners 0 and 4 the room misses the 2 of its count and the lamp stays on; the 5
    // and the 1 still arrive.
    e.setEnabled(0, false);
    e.setEnabled(4, false);
    e.setEnabled(6, true);
    e.setEnabled(3, false);   // a placeholder
    e.setEnabled(99, false);  // nothing there
    at("button").Poke();
    EXPECT_EQ(room().get<Probe>()->count, 5 + 1);
    EXPECT_TRUE(room().findChild("lamp")->activeSelf());
    EXPECT_THAT(journal(), ElementsAre("poke button", "lamp says [ 4]", "room says [off at first]", "poke room"));
}

TEST_F(Events, AddedListenersAreNeverSwitchedAndFiringUsesASnapshot) {
    Event& e = at("lamp").onPoke;
    int added = 0;
    e.add([&] {
        ++added;
        // Firing walks a snapshot, so this inner listener isn't called by the firing that adds it:
        // added ends at 1, not 101.
        e.add([&] { added += 100; });  // joins next time
    });
    e.setAllEnabled(false);
    at("lamp").Poke();
    EXPECT_EQ(added, 1);
    EXPECT_THAT(journal(), ElementsAre("poke lamp"));
}

TEST_F(Events, FiringIsReentrantAndSkipsDeadTargets) {
    Event& e = at("lamp").onPoke;
    int depth = 0;
    e.add([&] {
        // The outer firing makes depth 1 and the nested ones 2 and 3, where the condition stops
        // the recursion.
        if (++depth < 3) e.fire();
    });
    e.fire();
    EXPECT_EQ(depth, 3);
    // Destruction waits for the end of a tick, hence the tick before the journal is cleared.
    engine().destroy(room().findChild("lamp"));
    ticks(1);
    journal().clear();
    at("button").Poke();
    EXPECT_THAT(journal(), ElementsAre("poke button"));
}

TEST_F(Events, SharedEventsAreOneAndClonesGetTheirOwn) {
    (*room().get<Probe>()).onPoke = at("lamp").onPoke;
    EXPECT_TRUE((*room().get<Probe>()).onPoke.sameAs(at("lamp").onPoke));
    // Had the copied listeners kept aiming at the original, the 8 would land on the room and the
    // copy would stay at 0.
    Object& copy = engine().instantiate(room());
    copy.findPath("button")->get<Probe>()->Poke();
    EXPECT_EQ(copy.get<Probe>()->count, 8) << "the copy's listeners aim at the copy";
    EXPECT_EQ(room().get<Probe>()->count, 0);
}

TEST_F(Events, OperationsCanBeCalledOnInactiveObjects) {
    room().setActive(false);
    at("button").Poke();
    EXPECT_EQ(room().get<Probe>()->count, 8);
}

}  // namespace
}  // namespace lk::testing
