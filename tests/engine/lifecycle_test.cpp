/*
 * Pins down when objects and components are built, created, enabled, started, ticked, disabled and
 * destroyed, and how they are found, cloned, messaged and carried across scene loads. Probes write
 * each hook to the journal with their label, so most expectations are an exact list of entries in
 * order. Starting and destroying are deferred to a tick, which is why tests clear the journal,
 * tick and look again. Tests that need scenes replace the fixture's engine through makeEngine,
 * after which objects of the former engine must not be used.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/scene/class_wide.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }
    Probe& probe(Object& o, const std::string& label) {
        // The label is handed over before add(), because hooks can run inside that call and
        // journal it.
        Probe::nextLabel = label;
        return o.add<Probe>();
    }
};

TEST_F(Lifecycle, HooksRunInDocumentOrderAndStartIsDeferred) {
    const auto tree = engine().library().load("scenes/hooks");
    // Drops whatever loading wrote, so that the list below belongs to instantiate alone.
    journal().clear();
    Object& copy = engine().instantiate(tree->root());
    // Everything of the template is created before anything starts; start waits for the tick.
    EXPECT_THAT(journal(), ElementsAre("built root", "built child", "built hidden", "created root", "enabled root",
                                       "created child", "enabled child"));
    journal().clear();
    ticks(1);
    // The hidden child is missing here because it has not been active yet.
    EXPECT_THAT(journal(), ElementsAre("started root", "started child"));

    journal().clear();
    // Activation runs the created and enabled hooks at once, inside setActive; no tick is needed.
    copy.findChild("hidden")->setActive(true);
    EXPECT_THAT(journal(), ElementsAre("created hidden", "enabled hidden"));
    journal().clear();
    copy.setActive(false);
    // The hidden child is disabled like the others although no tick came to start it.
    EXPECT_THAT(journal(), ElementsAre("disabled root", "disabled child", "disabled hidden"));
    journal().clear();
    engine().destroy(&copy);
    EXPECT_THAT(journal(), IsEmpty()) << "destruction waits for the end of the tick";
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("destroyed root", "destroyed child", "destroyed hidden"));
}

TEST_F(Lifecycle, CreatedRunsOnDisabledComponentsButEnabledAndStartedDoNot) {
    Object& o = engine().create("o");
    // The object is inactive while the probe is added and switched off, so no hook has run before
    // both flags are set.
    o.setActive(false);
    Probe& p = probe(o, "p");
    p.setEnabled(false);
    o.setActive(true);
    ticks(2);
    EXPECT_THAT(journal(), ElementsAre("created p"));
    p.setEnabled(true);
    ticks(1);
    // The created hook is not repeated: enabling later adds only what was still due.
    EXPECT_THAT(journal(), ElementsAre("created p", "enabled p", "started p"));
}

TEST_F(Lifecycle, EveryFrameFollowsCreationOrderAndSkipsInactiveObjects) {
    Object& a = engine().create("a");
    Object& b = engine().create("b");
    Probe& second = probe(b, "second");
    Probe& first = probe(a, "first");
    second.ticking = first.ticking = true;
    // b's probe was created first, so it ticks first even though a comes first in the hierarchy.
    ticks(1);
    // Drops the entries of creating, enabling and starting, leaving only frames for the next tick.
    journal().clear();
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("frame second", "frame first"));
    b.setActive(false);
    journal().clear();
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("frame first"));
}

TEST_F(Lifecycle, ActivationIsReentrant) {
    // The root's probe hides its own object as it is enabled: the activation stops there, and a later one works.
    Object& root = engine().create("root");
    // The root stays inactive until both probes are in place, so a single setActive has to walk
    // the whole tree.
    root.setActive(false);
    Object& child = engine().create("child", &root);
    probe(root, "r").hideOnEnable = true;
    probe(child, "c");
    root.setActive(true);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's probe has no entry at all: hiding the root stops the walk before the child's
    // created hook.
    EXPECT_THAT(journal(), ElementsAre("created r", "enabled r", "disabled r"));
    root.get<Probe>()->hideOnEnable = false;
    root.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal().back(), "enabled c");
}

/// Counts, as it is enabled, the active objects tagged "found".
class TagCounter final : public Component {
public:
    std::size_t seen = 0;
    static void describe(Schema<TagCounter>& /*schema*/) {}

private:
    // Counts from inside the hook, while the activation of the tree is still under way.
    void whenEnabled() override { seen = Engine::current().findAllWithTag("found").size(); }
};
LK_COMPONENT(TagCounter);

TEST_F(Lifecycle, AnEnabledHookSeesTheActiveObjectsBelowItAsActive) {
    Object& root = engine().create("root");
    root.setActive(false);
    auto& counter = root.add<TagCounter>();
    engine().create("a", &root).setTag("found");
    Object& hidden = engine().create("b", &root);
    hidden.setTag("found");
    hidden.setActive(false);
    root.setActive(true);
    // The count is 1: a is seen although the activation began above it, while b is left out
    // because its own flag is off.
    EXPECT_EQ(counter.seen, 1U);
}

/// Remembers, when built, whether its object was a template's.
class BuiltProbe final : public Component {
public:
    std::vector<bool> templates;
    static void describe(Schema<BuiltProbe>& /*schema*/) {}

private:
    // The flag is noted at the moment of building, since asking later would not show what the hook
    // saw.
    void whenBuilt() override { templates.push_back(object().isTemplate()); }
};
LK_COMPONENT(BuiltProbe);

TEST_F(Lifecycle, ACopyIsBuiltInItsSceneEvenWhenInactive) {
    Object& original = engine().create("original");
    original.setActive(false);
    original.add<BuiltProbe>();
    Object& copy = engine().instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    // The list has one entry, from the copy's own building; nothing the original noted is carried
    // over.
    EXPECT_THAT(copy.get<BuiltProbe>()->templates, ElementsAre(false));
}

TEST_F(Lifecycle, DestroyIsHarmlessTwiceAndOnNone) {
    Object& o = engine().create("o");
    probe(o, "p");
    // A Ref turns false once its object is gone, so it can be asked after the destruction, unlike
    // the reference o.
    const Ref<Object> ref(o);
    engine().destroy(&o);
    engine().destroy(&o);
    // The cast chooses the overload for objects; destroy() also takes components, and a bare
    // nullptr would not say which is meant.
    engine().destroy(static_cast<Object*>(nullptr));
    EXPECT_TRUE(ref) << "still there until the end of the tick";
    ticks(1);
    EXPECT_FALSE(ref);
    // The second request must not run the hook again.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "destroyed p"), 1);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Object& o = engine().create("o");
    const Ref<Object> ref(o);
    engine().destroy(&o, 0.5F);
    // With ticks of a sixtieth of a second the delay of 0.5 ends around tick 30. Looking after 29
    // and after 31 leaves one tick of slack for rounding on either side.
    ticks(29);
    EXPECT_TRUE(ref);
    ticks(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Object& o = engine().create("o");
    Probe& p = probe(o, "p");
    const Ref<Probe> ref(p);
    ticks(1);
    engine().destroy(&p);
    ticks(1);
    EXPECT_FALSE(ref);
    // The object itself lives on with an empty list, so its transform is not counted among the
    // components.
    EXPECT_EQ(o.components().size(), 0U);
    EXPECT_THAT(journal(), ElementsAre("created p", "enabled p", "started p", "disabled p", "destroyed p"));
}

TEST_F(Lifecycle, UsingNoneIsLoggedWithThePathAndTheGameGoesOn) {
    // Announces the one fault this test provokes on purpose.
    expectFaults(1);
    Object& o = engine().create("room");
    Probe& p = probe(o, "p");
    // The partner was never set, so using it raises the error; the event that calls this listener
    // catches and logs it.
    p.onPoke.add([&p] { (void)p.partner->count; });
    p.Poke();  // Outside the engine's guard the error would escape, so go through an event.
    ticks(1);
    ASSERT_EQ(logged().size(), 1U);
    EXPECT_THAT(logged()[0], ::testing::HasSubstr("none"));
}

TEST_F(Lifecycle, ChildrenKeepTheirOrderAndReparentingKeepsTheWorldPose) {
    Object& a = engine().create("a");
    a.transform().setLocalPosition({1, 2, 3});
    a.transform().setLocalEulerAngles({0, 0, 90});
    Object& b = engine().create("b");
    b.transform().setLocalPosition({-4, 0, 8});
    b.transform().setLocalEulerAngles({0, 0, 30});
    Object& c = engine().create("c", &a);
    Object& d = engine().create("d", &a);
    EXPECT_EQ(&a.child(0), &c);
    EXPECT_EQ(&a.child(1), &d);
    // Valid indexes end at 1 here; one past the last child throws instead of returning something
    // unusable.
    EXPECT_THROW(a.child(2), MissingReference);
    // Taken before the move, as the pose to be kept. Since d has no offset of its own, it stands
    // where a does, at (1, 2, 3).
    const glm::vec3 before = d.transform().position();
    d.setParent(&b);
    EXPECT_TRUE(math::nearlyEqual(d.transform().position(), before));
    EXPECT_EQ(d.transform().eulerAngles().z, 90.0F) << "whole degrees read back exactly after re-parenting";
    // The world angle stays 90 while the new parent is turned by 30, so the local angle becomes
    // 60.
    EXPECT_EQ(d.transform().localEulerAngles().z, 60.0F);
    d.setSiblingIndex(0);
    EXPECT_EQ(d.siblingIndex(), 0U);
}

TEST_F(Lifecycle, FindingSeesActiveObjectsButAChildByNameMayBeInactive) {
    Object& room = engine().create("room");
    Object& door = engine().create("door", &room);
    door.setTag("exit");
    door.setActive(false);
    EXPECT_EQ(engine().find("door"), nullptr);
    EXPECT_EQ(engine().findWithTag("exit"), nullptr);
    EXPECT_EQ(room.findChild("door"), &door);
    // Nothing is found here because there is no Probe yet; two lines on, because the object
    // carrying it is inactive.
    EXPECT_EQ(room.getInChildren<Probe>(), nullptr);
    probe(door, "d");
    EXPECT_EQ(room.getInChildren<Probe>(), nullptr);
    // The argument true includes inactive objects in the search.
    EXPECT_NE(room.getInChildren<Probe>(true), nullptr);
    door.setActive(true);
    EXPECT_EQ(engine().find("room/door"), &door);
    EXPECT_EQ(engine().findWithTag("exit"), &door);
}

TEST_F(Lifecycle, ClonesAreNamedAfterTheirTemplateAndReferencesFollowTheCopy) {
    const auto tree = engine().library().load("scenes/hooks");
    Object& copy = engine().instantiate(tree->root());
    EXPECT_EQ(copy.name(), "root(Clone)");
    EXPECT_FALSE(copy.findChild("hidden")->activeSelf()) << "the template's active flags are kept";
    auto* p = copy.get<Probe>();
    // The template's references point to its own child; in the copy they must lead to the copy's
    // child, for objects and components alike.
    EXPECT_EQ(p->other.get(), copy.findChild("child"));
    EXPECT_EQ(p->partner.get(), copy.findChild("child")->get<Probe>());
    // A live subtree can be cloned too.
    Object& second = engine().instantiate(copy);
    EXPECT_EQ(second.get<Probe>()->other.get(), second.findChild("child"));
    // Cloning the clone moves the references once more, so the two copies share no target.
    EXPECT_NE(second.get<Probe>()->other.get(), p->other.get());
}

TEST_F(Lifecycle, KeptObjectsCrossSceneLoadsWithTheirRoutines) {
    makeEngine(EngineSetup{assets(), {"one", "two"}, nullptr, 1, {}});
    engine().loadScene(0);
    ticks(1);
    Object* kept = engine().find("keeper");
    ASSERT_NE(kept, nullptr);
    // Must come before the load, which removes the objects of scene "one" that are not kept. The
    // pointer also stays usable only because of this.
    engine().keep(*kept);
    int beats = 0;
    // The counter is a parameter and not a capture. Parameters live in the coroutine's frame,
    // while captures belong to the lambda object, a temporary that is gone before the routine
    // resumes.
    kept->get<Probe>()->start([](int& n) -> Routine {
        while (true) {
            ++n;
            co_await nextFrame();
        }
    }(beats));
    // Due after 0.1 seconds, so the call is still pending when the next scene loads and must
    // survive it.
    kept->get<Probe>()->invoke("Poke", 0.1F);
    engine().loadScene("two");
    ticks(10);
    EXPECT_NE(engine().find("keeper"), nullptr);
    EXPECT_EQ(engine().find("only-in-one"), nullptr);
    EXPECT_NE(engine().find("only-in-two"), nullptr);
    // The routine counts once as it is started and once in each of the ten ticks, which makes 11.
    EXPECT_EQ(beats, 11);
    EXPECT_EQ(kept->get<Probe>()->count, 1);
}

TEST_F(Lifecycle, ReferencesBetweenTheRootsOfASceneFollowTheLoadedScene) {
    makeEngine(EngineSetup{assets(), {"across"}, nullptr, 1, {}});
    engine().loadScene(0);
    ticks(1);
    Object* button = engine().find("button");
    Object* lamp = engine().find("lamp");
    ASSERT_NE(button, nullptr);
    // Button and lamp are separate roots, so the reference is not inside one cloned tree and has
    // to be resolved across the scene.
    EXPECT_EQ(button->get<Probe>()->other.get(), lamp);
    journal().clear();
    button->get<Probe>()->Poke();
    EXPECT_EQ(journal().back(), "lamp says [lit]");
}

TEST_F(Lifecycle, AsyncLoadFinishesInALaterTick) {
    makeEngine(EngineSetup{assets(), {"one", "two"}, nullptr, 1, {}});
    const auto load = engine().loadSceneAsync(1);
    // The request alone finishes nothing; the scene changes during the tick.
    EXPECT_FALSE(load->done());
    ticks(1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(engine().activeScene().name(), "two");
}

TEST_F(Lifecycle, MessagesReachEveryComponentAndMissingOnesDoNothing) {
    Object& o = engine().create("o");
    Probe& p = probe(o, "p");
    // A second component on the same object, so that messages meet one beside the probe.
    o.add<Quiet>();
    engine().sendMessage(o, "Add", 3);
    engine().sendMessage(o, "Add", 0.5F);
    engine().sendMessage(o, "NoSuchThing");
    engine().sendMessage(o, "Say", Value(std::string(" 4")));
    // The count is 3 from the message with an int plus 5 from the one with 0.5F; the argument's
    // type decides which Add is called.
    EXPECT_EQ(p.count, 8);
    // The space before the 4 shows that the text arrives untrimmed.
    EXPECT_EQ(journal().back(), "p says [ 4]");
}

TEST_F(Lifecycle, AnswersPostedFromAnotherThreadRunOnTheMainThreadInALaterTick) {
    int runs = 0;
    std::thread::id ranOn;
    std::thread worker([this, &runs, &ranOn] {
        for (int i = 0; i < 500; ++i) {
            engine().post([&runs, &ranOn] {
                // The counter needs no lock, because the posted functions run on the thread that
                // ticks and not on the worker.
                ++runs;
                ranOn = std::this_thread::get_id();
            });
        }
    });
    // Joining first ensures that all 500 are posted before anything is counted.
    worker.join();
    EXPECT_EQ(runs, 0) << "nothing runs outside a tick";
    engine().time().setTimeScale(0.0F);
    ticks(1);
    EXPECT_EQ(runs, 500) << "also while time stands still";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Lives outside any engine, so without a reset a value written by one test would leak into the
// next.
ClassWide<int> sharedCounter{7};

TEST_F(Lifecycle, ClassWideValuesResetWithEachEngine) {
    sharedCounter = 12;
    ++sharedCounter;
    EXPECT_EQ(sharedCounter.get(), 13);
    // A new engine puts the initial 7 back, whatever was written before.
    makeEngine();
    EXPECT_EQ(sharedCounter.get(), 7);
}

TEST_F(Lifecycle, InactiveObjectsCostNothingPerTick) {
    Object& parked = engine().create("parked");
    // The probes are added while their parent is still active, so they are ticking components that
    // get switched off, not ones that never ran.
    for (int i = 0; i < 100; ++i) probe(engine().create("p", &parked), "p" + std::to_string(i)).ticking = true;
    parked.setActive(false);
    journal().clear();
    ticks(3);
    EXPECT_THAT(journal(), IsEmpty());
}

}  // namespace
}  // namespace lk::testing
