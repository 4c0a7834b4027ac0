/*
 * Loads XML documents through the engine's library and checks the trees, the errors and the
 * lifetime of what it returns. Some tests read the loaded template directly, while others
 * instantiate it first, since operations are meant for live objects. The broken documents are
 * expected to throw a ContentError that names file, line and a hint.
 */
#include <gmock/gmock.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::HasSubstr;

class Loader : public EngineTest {};

TEST_F(Loader, PrefabsTakeParametersSlotsAndRepeats) {
    // The handle has to stay alive for the whole test, because root and all the references below
    // point into the document it holds.
    const auto room = engine().library().load("scenes/room");
    const Object& root = room->root();
    ASSERT_EQ(root.childCount(), 1U);
    const Object& keypad = root.child(0);
    EXPECT_EQ(keypad.name(), "keypad");
    EXPECT_EQ(keypad.get<Probe>()->label, "keypad 3141");
    EXPECT_TRUE(math::nearlyEqual(keypad.transform().localPosition(), {2.5F, 1, 8}));
    // Children keep the order in which the prefab and its slots place them.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < keypad.childCount(); ++i) names.push_back(keypad.child(i).name());
    EXPECT_THAT(names, ::testing::ElementsAre("keys", "extra", "clue"));
    EXPECT_EQ(keypad.findPath("clue/chalk")->name(), "chalk");
    EXPECT_EQ(keypad.findPath("clue")->child(1).name(), "sponge") << "a prefab placed in another's slot";
    EXPECT_NE(keypad.findPath("clue/keypadClue"), nullptr) << "a default naming another parameter";
    const Object& keys = *keypad.findChild("keys");
    // The keys fill rows of three, 0.8 apart. Key 4 is in column 1 of row 1, so x is 0 and y is
    // 1.2 - 0.8 = 0.4; key 11 is in column 2 of row 3, so x is 0.8 and y is 1.2 - 2.4 = -1.2.
    ASSERT_EQ(keys.childCount(), 12U);
    EXPECT_EQ(keys.child(10).name(), "0");
    EXPECT_TRUE(math::nearlyEqual(keys.child(4).transform().localPosition(), {0.0F, 0.4F, 0}));
    EXPECT_TRUE(math::nearlyEqual(keys.child(11).transform().localPosition(), {0.8F, -1.2F, 0}));
    const Probe& probe = *root.get<Probe>();
    EXPECT_THAT(probe.numbers, ::testing::ElementsAre(3, 1, 4, 1, 5));
    ASSERT_EQ(probe.objects.size(), 4U);
    EXPECT_EQ(probe.objects[0].get(), &keypad);
    // An entry that names nothing keeps its place in the list as none, so the later ones do not
    // move up.
    EXPECT_EQ(probe.objects[1].get(), nullptr);
    EXPECT_EQ(probe.objects[2].get(), &keys.child(10));
    EXPECT_EQ(probe.objects[3].get(), &keys.child(4)) << "a path picks a child by its index";
}

TEST_F(Loader, AKeyOfAnInstanceCallsItsOwnKeypad) {
    // The handle is dropped at the end of this statement; the copy does not depend on it.
    Object& room = engine().instantiate(engine().library().load("scenes/room")->root());
    journal().clear();
    // The key's listener was written in the prefab, so this shows that it reaches the keypad the
    // key belongs to, with that keypad's own parameters.
    room.findPath("keypad/keys/7")->get<Probe>()->Poke();
    EXPECT_EQ(journal().back(), "keypad 3141 says [7]");
}

TEST_F(Loader, FaultsNameTheFileTheLineAndTheNearestName) {
    struct Case {
        const char* document;
        int line;
        const char* says;
        const char* file = nullptr;  ///< Where the fault lies, when not in the document itself.
    };
    const Case cases[] = {
        {"malformed", 3, "malformed XML"},
        {"unknown-component", 2, "did you mean \"Probe\""},
        {"unknown-field", 2, "did you mean \"label\""},
        {"wrong-value", 2, "\"many\" is not a int"},
        {"dangling-path", 3, "did you mean \"door\""},
        {"unknown-operation", 3, "did you mean \"Poke\""},
        {"wrong-argument", 3, "\"lots\" does not fit Add(int), Add(float)"},
        {"self-include", 1, "includes itself: prefabs/loop-a > prefabs/loop-b > prefabs/loop-a", "prefabs/loop-b.xml"},
        {"missing-parameter", 2, "needs code"},
        {"unknown-parameter", 2, "no parameter \"colour\""},
        {"unknown-variable", 1, "nothing is called \"x\""},
        {"wrong-component", 3, "has no Quiet that is a Probe; it has Quiet, Probe"},
    };
    // One engine loads all cases in turn, so a failed load must not spoil the ones after it.
    for (const Case& c : cases) {
        const std::string name = std::string("broken/") + c.document;
        try {
            engine().library().load(name);
            // Reached only when nothing was thrown; a broken document that loads is itself the
            // failure.
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& e) {
            // A case without a file expects the fault in the document that was loaded. The
            // circular include is the exception: it is reported in loop-b, where the circle
            // closes, not in the document that was asked for.
            EXPECT_EQ(e.file(), c.file != nullptr ? c.file : name + ".xml") << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
    }
}

TEST_F(Loader, UnusedDocumentsAreReleased) {
    auto room = engine().library().load("scenes/room");
    EXPECT_EQ(engine().library().load("scenes/room"), room) << "a loaded document is shared";
    // The room is still held here, so the document stays and the count is 1. After the reset
    // nobody holds it and the same call drops it.
    engine().releaseUnused();
    EXPECT_EQ(engine().library().loadedCount(), 1U);
    room.reset();
    engine().releaseUnused();
    EXPECT_EQ(engine().library().loadedCount(), 0U);
}

TEST_F(Loader, FieldsReadAndWriteAsTextByName) {
    Object& room = engine().instantiate(engine().library().load("scenes/room")->root());
    Probe& probe = *room.get<Probe>();
    const TypeInfo& type = probe.type();
    // A field is reached by name in two steps: the type info gives its address within the object,
    // and its type converts the value there. Lists are written with semicolons between the items.
    EXPECT_EQ(type.field("numbers")->type->toText(type.field("numbers")->address(&probe)), "3;1;4;1;5");
    ASSERT_TRUE(type.field("speed")->type->fromText(type.field("speed")->address(&probe), "2.25"));
    // An exact comparison works because 2.25 has an exact binary form.
    EXPECT_EQ(probe.speed, 2.25F);
    // Text that does not fit the type is refused through the return value, not with an exception.
    EXPECT_FALSE(type.field("count")->type->fromText(type.field("count")->address(&probe), "2.5"));
}

}  // namespace
}  // namespace lk::testing
