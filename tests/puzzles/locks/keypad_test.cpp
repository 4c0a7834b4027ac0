// The code lock: its rules as plain functions, the game's keypad prefab in a small room played by taps through the
// room camera, and the steampunk look on the component alone. Then the other locks: the brass one whose keys hide
// their digits, the one of several codes, the silent one, and the two small helpers.

#include "puzzles/locks/keypads/keypad.hpp"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/room_check.hpp"
#include "puzzles/locks/keypads/keypad_variants.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests count time in ticks of a sixtieth of a second, so the 1.2 s and 0.15 s waits around
// the lock's 1.3 s delay are 72 and 9 ticks.
constexpr int kTicksPerSecond = 60;

// ---- the rules

TEST(KeypadRules, KeyPressesAndTheKeysOfACode) {
    // A plain code has one key per character. A steampunk code has one key per group of two, a
    // space and a digit, so its presses are half its length rounded down: five characters give 2
    // and a single one gives 0.
    struct Case {
        const char* code;
        bool steamPunk;
        int presses;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"3141", false, 4, {"3", "1", "4", "1"}},
        {"", false, 0, {}},
        {" 2 0 2 6", true, 4, {"2", "0", "2", "6"}},
        {" 2 0 2", true, 3, {"2", "0", "2"}},
        {" 2 0 ", true, 2, {"2", "0"}},  // an odd length loses its last character
        {"7", true, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keypad::keyPressesInCode(c.code, c.steamPunk), c.presses) << '"' << c.code << '"';
        EXPECT_EQ(keypad::keysOfCode(c.code, c.steamPunk), c.keys) << '"' << c.code << '"';
    }
}

TEST(KeypadRules, TakingCharactersOffTheEnd) {
    EXPECT_EQ(keypad::withoutLast("314", 1), "31");
    // The steampunk look takes off two characters, a whole group, where the digital look takes off
    // one. Asking for more than there is must give an empty text and not run past its start.
    EXPECT_EQ(keypad::withoutLast(" 2 0", 2), " 2");
    EXPECT_EQ(keypad::withoutLast("31", 2), "");
    EXPECT_EQ(keypad::withoutLast("3", 4), "") << "a display shorter than the entry empties";
    EXPECT_EQ(keypad::withoutLast("", 1), "");
}

// ---- what a keypad needs of its room

class KeypadNeeds : public EngineTest {};

TEST_F(KeypadNeeds, TheRoomCheckFindsKeypadsThatNoPlayerCouldOpen) {
    AnimationSystem::install(engine());
    const auto loaded = engine().library().load("locks/broken-keypads");
    std::vector<std::string> problems = checkRoom(loaded->root());
    // Picks the messages about one keypad out of the whole list and keeps the part after the first
    // colon. The space after the name ends the match, so a longer name or the path of a child does
    // not count.
    const auto about = [&](const std::string& keypad) {
        std::vector<std::string> out;
        for (const std::string& p : problems) {
            if (p.rfind("/room/" + keypad + " ", 0) == 0) out.push_back(p.substr(p.find(": ") + 2));
        }
        return out;
    };
    using ::testing::HasSubstr;
    // ElementsAre fixes the number and the order of the messages too, so an additional complaint
    // about a keypad fails the test as surely as a missing one.
    EXPECT_THAT(about("bare"), ElementsAre(HasSubstr("collider"), HasSubstr("Animator"), HasSubstr("codeTxtField"),
                                           HasSubstr("passCode is empty"), HasSubstr("child 0")));
    EXPECT_THAT(about("steam"),
                ElementsAre(HasSubstr("two-character groups"), HasSubstr("one dash mark a key press: 2, not 3"),
                            HasSubstr("key named \"0\"")));
    EXPECT_THAT(about("digital"), ElementsAre(HasSubstr("the key \"2\" needs a BoxCollider and ObjectClickEvents")));
    EXPECT_THAT(about("sound"), IsEmpty()) << "a key may be hidden until the room shows it";
}

// ---- the prefab in a room

/// Ten registry entries on one-second sources, so that the last effect played is the one still sounding. Entries 5
/// and 6 are unstoppable loops, as the silhouette's sounds are.
constexpr int kEntries = 10;
constexpr int kSilhouette = 5;
constexpr int kSilhouetteSteps = 6;

/// The room of `locks/keypad-room`, on the game's own keypad prefab, animations and baked pictures, with a small
/// sound registry. Taps go through the engine's input and the room camera, as a finger's would.
class KeypadRoom : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const fs::path repository = assets() / ".." / "..";
        // The baked pictures are looked for beside the running test program and not in the source
        // tree, so the test does not depend on the working directory to find them.
        const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
        // The skip leaves SetUp at once, before any engine is made for the room, and the test body
        // is not run.
        if (!fs::exists(baked / "art" / "keypad" / "body.png")) GTEST_SKIP() << "the pictures are not baked";
        // The engine takes a single asset folder, so one is put together from links: the game's
        // own prefabs and animations, the baked art and the test's room documents. The targets are
        // made absolute because a relative one would be resolved from the scratch folder.
        for (const char* folder : {"prefabs", "animations"})
            fs::create_directory_symlink(fs::absolute(repository / "assets" / folder), scratch_.path() / folder);
        fs::create_directory_symlink(baked / "art", scratch_.path() / "art");
        fs::create_directory_symlink(fs::absolute(assets() / "locks"), scratch_.path() / "locks");
        sounds_.text("main.mixer", readBytes(repository / "assets" / "sounds" / "main.mixer"));
        sounds_.tone("one_second", 1.0F, 440.0F);
        enter(Screen{});
    }

    /// Starts a new engine with that screen and enters the room.
    void enter(Screen screen) {
        // A test may call this again for a fresh room or another screen shape, so it builds
        // everything anew: engine, preferences, sound, physics, animation, registry and room. The
        // assets and sound files made in SetUp are reused.
        EngineSetup setup;
        setup.assets = scratch_.path();
        setup.screen = screen;
        makeEngine(std::move(setup));
        // The pointers belong to the previous engine. If they stayed, sounding() would index the
        // old sources, since makeRegistry only adds new ones at the end.
        sources_.clear();
        // Preferences are kept in memory, so nothing that one room stores reaches the next one or
        // the disk.
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_.path(), SoundFolder::kRate});
        PhysicsSystem::install(engine());
        AnimationSystem::install(engine());
        // The registry goes in before the room, so the sounds are there when the room's objects
        // start.
        makeRegistry();
        room_ = &engine().instantiate(engine().library().load(document())->root());
        ticks(2);
        journal().clear();
    }

    // Names the room that enter() loads, so a derived fixture changes only the document and keeps
    // the whole set-up. This works because the call comes from SetUp, when the object is complete,
    // and not from a constructor.
    virtual const char* document() const { return "locks/keypad-room"; }

    Object& at(const std::string& path) {
        Object* found = room_->findPath(path);
        // A mistyped path ends the test with its name in the message instead of a null
        // dereference.
        if (found == nullptr) throw std::runtime_error("the room has no " + path);
        return *found;
    }
    KeypadController& keypad() { return *at("keypad").get<KeypadController>(); }
    std::string display() { return at("keypad/keys/display/digits").get<WorldText>()->text; }
    // Reads only whether the collider is enabled. A key may answer true here while the object
    // above it is hidden.
    bool takesTaps(const std::string& path) { return at(path).get<Collider>()->enabled(); }
    bool atFront() { return at("keypad").get<Animator>()->getBool("Front"); }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    BackgroundController& background() { return *at("background").get<BackgroundController>(); }

    /// The registry entry that is sounding, or -1 for none; several would be a fault of the one-at-a-time rule.
    int sounding() {
        int found = -1;
        for (int i = 0; i < kEntries; ++i) {
            // The two silhouette loops may sound along with an effect, so they are left out of the
            // one-at-a-time check and asked for by silhouetteSounds().
            if (i == kSilhouette || i == kSilhouetteSteps) continue;
            if (sources_[static_cast<std::size_t>(i)]->isPlaying()) {
                EXPECT_EQ(found, -1) << "entries " << found << " and " << i << " sound together";
                found = i;
            }
        }
        return found;
    }
    static int id(SOUND_IDS sound) { return static_cast<int>(sound); }
    bool silhouetteSounds() { return sources_[kSilhouette]->isPlaying() || sources_[kSilhouetteSteps]->isPlaying(); }

    void tap(const glm::vec3& world) {
        const Camera& camera = *at("RoomCamera").get<Camera>();
        // The point goes through the room camera to screen pixels, so the tap lands on whatever
        // the game finds there. A collider lying in front takes it, which is how the tests see
        // that a covered object is out of reach.
        const glm::vec2 p(camera.worldToScreenPoint(world));
        send(InputEvent::Kind::PointerMove, p);
        send(InputEvent::Kind::PointerDown, p);
        // The press and the release are handled in separate frames, so one tap costs two ticks.
        // Those ticks count when a test measures a delay closely.
        ticks(1);
        send(InputEvent::Kind::PointerMove, p);
        send(InputEvent::Kind::PointerUp, p);
        ticks(1);
    }
    void tap(const std::string& path) { tap(at(path).transform().position()); }
    /// Taps a key of the keypad's close-up, by its name.
    void key(const std::string& name) { tap("keypad/keys/" + name); }
    void enter(const std::string& code) {
        // Each character is the name of a key's object, so only codes of single-character keys can
        // be typed this way.
        for (const char c : code) key(std::string(1, c));
    }
    void open() {
        tap("keypad");
        // Waits for the close-up to come forward, so that the keys are in place when the next tap
        // is projected onto the screen.
        seconds(0.5F);
    }
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }

    /// What the room's probe said since the last call, in order.
    std::vector<std::string> said() {
        // Empties the journal after reading it, so each call answers only for the time since the
        // one before. The whole journal is cleared and not just the room's part.
        std::vector<std::string> out = saidBy("room");
        journal().clear();
        return out;
    }

    Object* room_ = nullptr;
    std::vector<SoundSource*> sources_;

private:
    void send(InputEvent::Kind kind, const glm::vec2& p) {
        InputEvent e;
        e.kind = kind;
        e.finger = 0;
        e.position = p;
        engine().input().queue(e);
    }
    void makeRegistry() {
        Object& root = engine().create("Sounds");
        // The registry is filled while its object is inactive and switched on at the end, so the
        // controller does not start with an empty list.
        root.setActive(false);
        auto& registry = root.add<SoundsController>();
        for (int i = 0; i < kEntries; ++i) {
            SoundClass entry;
            // The sound id equals the index of the source, which is what lets sounding() be
            // compared with id().
            entry.SoundID = static_cast<SOUND_IDS>(i);
            Object& child = engine().create("sound " + std::to_string(i), &root);
            auto& source = child.add<SoundSource>();
            source.setClipNamed("one_second");
            source.loop = i == kSilhouette || i == kSilhouetteSteps;
            entry.Clip = source;
            entry.Unstoppable = source.loop;
            sources_.push_back(&source);
            registry.GameSounds.push_back(entry);
        }
        root.setActive(true);
    }

    TempFolder scratch_;
    SoundFolder sounds_;
};

TEST_F(KeypadRoom, TheRightCodeOpensWhatItGuardsAndLeavesTheKeypadLockedForGood) {
    EXPECT_FALSE(at("keypad/keys").activeSelf()) << "nothing of the close-up shows in the room";
    tap("keypad");
    EXPECT_EQ(sounding(), id(SOUND_IDS::MAIN_BUTTON_CLICK));
    EXPECT_TRUE(atFront());
    EXPECT_FALSE(takesTaps("keypad")) << "the keypad at the front no longer takes the room's tap";
    EXPECT_FALSE(takesTaps("drawer")) << "the other close-ups take no taps meanwhile";
    EXPECT_EQ(background().opened.get(), &at("keypad"));
    seconds(0.5F);

    // Starts the silhouette's loop by hand, so the check after the right code has something to
    // silence.
    sources_[kSilhouette]->play();
    enter("314");
    EXPECT_EQ(display(), "314");
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_BUTTON));
    key("1");
    EXPECT_EQ(display(), "3141");
    EXPECT_FALSE(takesTaps("keypad/keys/2")) << "the right code locks the keys at once";
    EXPECT_FALSE(takesTaps("background"));
    // The answer comes 1.3 s after the last key. The waits of 1.2 s and then 0.15 s put one check
    // before that moment and one after it.
    seconds(1.2F);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(display(), "3141") << "the entry stays shown while the lock thinks";
    EXPECT_TRUE(atFront());

    seconds(0.15F);
    EXPECT_THAT(said(), ElementsAre("opened"));
    EXPECT_EQ(sounding(), id(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(silhouetteSounds()) << "the right code silences the silhouette, unstoppable as it is";
    EXPECT_FALSE(atFront());
    EXPECT_EQ(display(), "");
    EXPECT_EQ(background().opened.get(), nullptr);
    EXPECT_TRUE(takesTaps("drawer")) << "the room takes taps again";
    EXPECT_TRUE(takesTaps("background"));

    seconds(1);
    EXPECT_FALSE(at("keypad/keys").activeSelf());
    // A tap on the solved keypad must do nothing, while the drawer tapped next must answer.
    // Together they show that the keypad stays locked and the rest of the room does not.
    tap("keypad");
    seconds(0.5F);
    EXPECT_FALSE(atFront()) << "a solved keypad does not come back";
    tap("drawer");
    EXPECT_THAT(said(), ElementsAre("drawer"));
}

TEST_F(KeypadRoom, AWrongCodeStaysShownWithTheKeysLockedThenSoundsAndIsCleared) {
    open();
    enter("3142");
    // The count of digits is back at 0 while the text is still shown, so during the delay the
    // display and the counter disagree on purpose.
    EXPECT_EQ(keypad().numbersEntered, 0) << "the entry is counted out at once";
    EXPECT_FALSE(takesTaps("keypad/keys/5"));
    EXPECT_FALSE(takesTaps("keypad/keys/close")) << "nothing of the close-up takes taps while it thinks";
    key("5");
    // The correction is called directly, because the locked key could not deliver it by a tap.
    // BackSpace itself has to refuse while the wrong entry is shown.
    keypad().BackSpace();
    EXPECT_EQ(display(), "3142") << "neither a key nor a correction reaches the shown entry";
    seconds(1.2F);
    EXPECT_THAT(said(), IsEmpty());

    seconds(0.15F);
    EXPECT_THAT(said(), ElementsAre("wrong"));
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    EXPECT_EQ(display(), "");
    EXPECT_TRUE(atFront()) << "the keypad stays at the front for another try";
    EXPECT_TRUE(takesTaps("keypad/keys/5"));
    EXPECT_TRUE(takesTaps("background"));
    EXPECT_FALSE(takesTaps("keypad"));

    // The right code straight after a wrong one shows that nothing of the first entry is left in
    // the count or the text.
    enter("3141");
    seconds(1.4F);
    EXPECT_THAT(said(), ElementsAre("opened"));
}

TEST_F(KeypadRoom, TheRedKeyClearsTheEntryAndTheYellowOneTakesBackADigit) {
    open();
    enter("31");
    key("back");
    EXPECT_EQ(display(), "3");
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_BUTTON));
    enter("99");
    key("clear");
    EXPECT_EQ(display(), "");
    EXPECT_EQ(keypad().numbersEntered, 0);
    // Both corrections are tried on an empty entry. If either took the count below zero, the four
    // keys that follow would not complete the code and the lock would not open.
    key("back");
    key("clear");
    EXPECT_EQ(display(), "") << "corrections with nothing entered change nothing";

    enter("3141");
    seconds(1.4F);
    EXPECT_THAT(said(), ElementsAre("opened")) << "a corrected entry counts only what is shown";
}

TEST_F(KeypadRoom, ClosingKeepsTheEntryAndTheKeypadCanBeOpenedAgain) {
    open();
    enter("31");
    key("close");
    EXPECT_FALSE(atFront());
    EXPECT_FALSE(takesTaps("keypad/keys/4")) << "the keys go off with the close-up";
    EXPECT_EQ(background().opened.get(), nullptr);
    seconds(0.5F);
    EXPECT_FALSE(at("keypad/keys").activeSelf()) << "the close-up hides once it has gone";

    // The close-up is hidden half a second after closing, but the keypad's own collider needs
    // longer. The test waits 0.9 s in all before it taps the keypad again.
    seconds(0.4F);
    EXPECT_TRUE(takesTaps("keypad"));
    open();
    EXPECT_EQ(display(), "31");
    // The 31 entered before closing is still there, so these two digits complete 3141.
    enter("41");
    seconds(1.4F);
    EXPECT_THAT(said(), ElementsAre("opened"));
}

TEST_F(KeypadRoom, ATapOnTheDimmedRoomClosesTheKeypad) {
    open();
    // Aims at a point in the world and not at an object, since the spot on the case has no key of
    // its own.
    tap(glm::vec3(1.25F, 0, 7.3F));
    EXPECT_TRUE(atFront()) << "a tap on the case beside the keys keeps it open";
    tap("lamp");
    EXPECT_FALSE(atFront());
    EXPECT_THAT(said(), IsEmpty()) << "the tap does not reach the lamp behind";
    // The lamp is tapped again only after the room has had time to take taps back, which shows
    // that the first tap was used up by the closing.
    seconds(1);
    tap("lamp");
    EXPECT_THAT(said(), ElementsAre("lamp"));
}

TEST_F(KeypadRoom, WhileAHintPlaysAWrongEntryGoesAtTheNextFrameAndLeavesTheTapsAsTheHintHasThem) {
    open();
    keypad().onWrong.setEnabled(1, false);  // the plan's answer to a wrong entry is left out here
    plan().playHint = true;                 // as while a hint plays
    enter("9999");
    // A single tick is enough for the answer, where a wrong entry outside a hint stays for 1.3 s.
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("wrong"));
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    EXPECT_EQ(display(), "");
    EXPECT_TRUE(takesTaps("keypad/keys/9")) << "outside the isolation the keys keep what they had";
    EXPECT_FALSE(takesTaps("background")) << "the background stays off for the hint";
    // The field keeps its 1.3, so the quick answer holds only while the hint plays.
    EXPECT_FLOAT_EQ(keypad().delay, 1.3F);

    key("close");
    seconds(1);
    EXPECT_FALSE(takesTaps("keypad")) << "a keypad closed during a hint waits for the hint to give it back";
}

TEST_F(KeypadRoom, AHintWalksThroughTheCodeKeyByKey) {
    plan().PlayHint();
    seconds(0.6F);
    EXPECT_TRUE(takesTaps("keypad"));
    EXPECT_FALSE(takesTaps("drawer")) << "the hint isolates the keypad";
    tap("keypad");
    EXPECT_TRUE(plan().stepsDone[0]);
    // Opening the keypad was step 0, and these three digits are steps 1 to 3. The last 1 is tapped
    // after the loop because the hint ends with it and there is no further key to isolate.
    for (const char* digit : {"3", "1", "4"}) {
        seconds(2.2F);  // the restore and the isolation each wait the close-up's second
        EXPECT_TRUE(takesTaps(std::string("keypad/keys/") + digit)) << digit;
        EXPECT_FALSE(takesTaps("keypad/keys/8")) << "only the hinted key takes taps at " << digit;
        key(digit);
    }
    EXPECT_TRUE(plan().stepsDone[3]);
    seconds(2.2F);
    key("1");
    EXPECT_TRUE(plan().stepsDone[4]);
    EXPECT_FALSE(plan().playHint) << "the hint ends with its last key";
    seconds(1.4F);
    EXPECT_THAT(said(), ElementsAre("opened"));
}

TEST_F(KeypadRoom, AHintTakenMidwayThroughAnEntryWalksTheCodeAgainAfterTheWrongEntryItMakes) {
    open();
    // Two digits are already in when the hint begins at the first digit of the code, so the hinted
    // 3 and 1 fill the entry as 3131. That is wrong and cleared, and the hint goes on with 3, 1,
    // 4, 1: six taps in all.
    enter("31");
    plan().PlayHint();
    const std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<std::string> tapped;
    // The limit of 12 ends the loop even if the hint never finishes, and the list of tapped keys
    // then fails the test.
    for (int step = 0; step < 12 && plan().playHint; ++step) {
        seconds(2.2F);
        std::vector<std::string> open;
        for (const std::string& d : digits) {
            if (takesTaps("keypad/keys/" + d)) open.push_back(d);
        }
        // An assertion and not an expectation, because the next line takes the first element and
        // needs the list to have one.
        ASSERT_EQ(open.size(), 1U) << "the hint isolates one key at a time";
        key(open.front());
        tapped.push_back(open.front());
        if (tapped.size() == 2) {
            ticks(1);
            EXPECT_THAT(said(), ElementsAre("wrong")) << "during a hint a wrong entry goes at once, not after 1.3 s";
            EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
            EXPECT_EQ(display(), "");
            EXPECT_FALSE(takesTaps("background")) << "the background stays off for the hint";
            EXPECT_FLOAT_EQ(keypad().delay, 1.3F);
        }
    }
    EXPECT_THAT(tapped, ElementsAre("3", "1", "3", "1", "4", "1"))
        << "the entry 31 and the hinted 31 make a wrong code, and the hint starts the code again";
    seconds(1.4F);
    EXPECT_THAT(said(), ElementsAre("opened"));
    EXPECT_FALSE(plan().playHint);
}

TEST_F(KeypadRoom, EveryPartOfTheOpenKeypadIsOnScreenAndAFingerWideOnEveryShape) {
    constexpr float kFingerPixels = 48;  // at 1280x720, the narrowest a tappable thing may be
    const std::vector<std::string> parts = {"1", "5", "9", "0", "clear", "back", "close"};
    for (const Screen screen : {Screen{1280, 720, 96}, Screen{1600, 720, 96}, Screen{1024, 768, 96}}) {
        // Each shape gets its own engine and a fresh room, so the layout is worked out for that
        // screen from the start.
        enter(screen);
        open();
        const Camera& camera = *at("RoomCamera").get<Camera>();
        for (const std::string& part : parts) {
            const Object& key = at("keypad/keys/" + part);
            // Half the collider's size in world units, with the scale of the parents included.
            // Adding and subtracting it gives two opposite corners, and both are projected to
            // compare the key with the screen's edges.
            const glm::vec3 half = key.get<BoxCollider>()->size * key.transform().lossyScale() / 2.0F;
            const glm::vec3 low = camera.worldToScreenPoint(key.transform().position() - half);
            const glm::vec3 high = camera.worldToScreenPoint(key.transform().position() + half);
            const std::string where =
                part + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            // The finger's width is given for a screen 1280 wide, so it is checked there alone.
            // Being fully on screen is asked of each shape.
            if (screen.width == 1280) {
                EXPECT_GE(high.x - low.x, kFingerPixels) << where;
            }
            EXPECT_GE(low.x, 0) << where;
            EXPECT_GE(low.y, 0) << where;
            EXPECT_LE(high.x, static_cast<float>(screen.width)) << where;
            EXPECT_LE(high.y, static_cast<float>(screen.height)) << where;
        }
    }
}

TEST_F(KeypadRoom, TheHintListenerOfEachKeyOfTheCodeIsSwitchedOn) {
    // The code 3141 uses the keys 1, 3 and 4. Listener 1 must come on for those, once for the
    // repeated 1, and stay off for the keys that the code does not use.
    keypad().ActivateNextStepDoneDigital();
    for (const char* digit : {"1", "3", "4"})
        EXPECT_TRUE(at(std::string("keypad/keys/") + digit).get<ObjectClickEvents>()->onClick.isEnabled(1)) << digit;
    for (const char* digit : {"0", "2", "9"})
        EXPECT_FALSE(at(std::string("keypad/keys/") + digit).get<ObjectClickEvents>()->onClick.isEnabled(1)) << digit;
    EXPECT_TRUE(checkRoom(*room_).empty());
}

// ---- the steampunk look

class SteamPunkKeypad : public KeypadRoom {
protected:
    const char* document() const override { return "locks/steampunk"; }
    KeypadController& lock() { return *at("lock").get<KeypadController>(); }
    std::string shown() { return at("lock/keys/display").get<WorldText>()->text; }
    // True stands for a dash that is still shown, that is, a place not yet filled. The dashes
    // therefore read as the reverse of the entry: after three groups only the last is true.
    std::vector<bool> dashes() {
        std::vector<bool> out;
        out.reserve(4);
        for (int i = 0; i < 4; ++i) out.push_back(at("lock/keys/dash" + std::to_string(i)).activeSelf());
        return out;
    }
};

TEST_F(SteamPunkKeypad, FourGroupsMakeAnEntryEachHidingADash) {
    EXPECT_THAT(checkRoom(*room_), IsEmpty());
    EXPECT_EQ(lock().numbersInResult, 4);
    lock().ToFront();
    // Each call adds one group of a space and a digit and hides the next dash from the left. The
    // groups go straight to the component, without taps on keys.
    lock().AddTextSteamPunk(" 2");
    EXPECT_EQ(sounding(), id(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON));
    lock().AddTextSteamPunk(" 0");
    lock().AddTextSteamPunk(" 6");
    EXPECT_EQ(shown(), " 2 0 6");
    EXPECT_EQ(dashes(), (std::vector<bool>{false, false, false, true}));

    lock().BackSpaceSteamPunk();
    EXPECT_EQ(shown(), " 2 0");
    EXPECT_EQ(dashes(), (std::vector<bool>{false, false, true, true})) << "dash 2 shows again";
    lock().SteamPunkClear();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(dashes(), (std::vector<bool>{true, true, true, true}));

    // The code is 2 0 2 6, so only the last group is wrong here. The entry stays with no dash
    // showing until the delay is over, then it is cleared and the dashes return.
    for (const char* group : {" 2", " 0", " 2", " 2"}) lock().AddTextSteamPunk(group);
    EXPECT_EQ(dashes(), (std::vector<bool>{false, false, false, false}));
    seconds(1.35F);
    EXPECT_EQ(sounding(), id(SOUND_IDS::STEAMPUNK_KEYPAD_WRONG_CODE));
    EXPECT_EQ(dashes(), (std::vector<bool>{true, true, true, true}));

    // The 2 stands twice in the code but has a single key, so three listeners are switched on for
    // four places.
    lock().ActivateNextStepDoneSteamPunk();
    for (const char* key : {"0", "2", "6"})
        EXPECT_TRUE(at(std::string("lock/keys/") + key).get<ObjectClickEvents>()->onClick.isEnabled(1)) << key;
    EXPECT_FALSE(at("lock/keys/9").get<ObjectClickEvents>()->onClick.isEnabled(1)) << "9 is not in the code";
    for (const char* group : {" 2", " 0", " 2", " 6"}) lock().AddTextSteamPunk(group);
    seconds(1.35F);
    EXPECT_EQ(sounding(), id(SOUND_IDS::ACHIEVEMENT));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(dashes(), (std::vector<bool>{true, true, true, true})) << "the solved lock shows every dash again";
}

// ---- the other locks

TEST(KeypadVariantRules, HiddenKeysShowAQuestionMarkAndCodesAreFoundInOrder) {
    const std::vector<std::string> hidden = keypad::initiallyHiddenKeys();
    EXPECT_THAT(hidden, ElementsAre(" 1", " 2", " 4", " 6", " 7", " 8", " 0"));
    EXPECT_EQ(keypad::shownGroup(hidden, " 4"), " ?");
    EXPECT_EQ(keypad::shownGroup(hidden, " 3"), " 3") << "3, 5 and 9 are never hidden";
    // The list holds groups with a leading space, while this lookup is given the bare digit. The 4
    // is found at position 2, after the 1 and the 2.
    EXPECT_EQ(keypad::hiddenPosition(hidden, "4"), 2);
    EXPECT_EQ(keypad::hiddenPosition(hidden, "9"), -1);
    // The same code stands at positions 0 and 2, and the first one is returned.
    EXPECT_EQ(keypad::acceptedCode({"275", "368", "275"}, "275"), 0);
    EXPECT_EQ(keypad::acceptedCode({"275", "368"}, "368"), 1);
    EXPECT_EQ(keypad::acceptedCode({"275", "368"}, "27"), -1);
    // With no codes at all, even an empty entry is not accepted.
    EXPECT_EQ(keypad::acceptedCode({}, ""), -1);
}

class VariantRoom : public KeypadRoom {
protected:
    const char* document() const override { return "locks/variant-room"; }
    KeypadControllerReverse& brass() { return *at("brass").get<KeypadControllerReverse>(); }
    KeypadMorePass& codes() { return *at("codes").get<KeypadMorePass>(); }
    KeyControl& plain() { return *at("plain").get<KeyControl>(); }
    std::string shown(const std::string& lock) { return at(lock + "/keys/display/digits").get<WorldText>()->text; }
    std::string face(const std::string& key) { return at("brass/keys/" + key).get<Sprite>()->art.fullName(); }
    bool front(const std::string& lock) { return at(lock).get<Animator>()->getBool("Front"); }
    // Taps the keys of the named lock through the camera, so that lock has to be at the front.
    // Each key takes two ticks.
    void press(const std::string& lock, const std::string& keys) {
        for (const char c : keys) tap(lock + "/keys/" + std::string(1, c));
    }
};

TEST_F(VariantRoom, TheBrassLockReadsTheKeysReallyPressedWhileItsDisplayShowsQuestionMarks) {
    // Only problems of the brass lock and the three-digit lock count here; the check may report
    // others of this room without failing the test.
    for (const std::string& problem : checkRoom(*room_)) {
        EXPECT_EQ(problem.find("/brass "), std::string::npos) << problem;
        EXPECT_EQ(problem.find("/codes "), std::string::npos) << problem;
    }
    tap("brass");
    EXPECT_TRUE(front("brass"));
    seconds(0.5F);
    press("brass", "4173");
    EXPECT_EQ(shown("brass"), " ? ? ? 3") << "the hidden keys show a question mark, 3 its digit";
    // The lock compares this hidden text with its code and not the display, where 4, 1 and 7 all
    // look the same.
    EXPECT_EQ(brass().realInput, " 4 1 7 3");
    EXPECT_FALSE(takesTaps("brass/keys/5")) << "the right code locks the keys at once";
    // The brass lock answers after about one second: nothing after 0.9 s, opened by 1.1 s.
    seconds(0.9F);
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.2F);
    EXPECT_THAT(said(), ElementsAre("brass opened"));
    EXPECT_EQ(sounding(), id(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(front("brass"));
    EXPECT_EQ(shown("brass"), " ? ? ? 3") << "the solved lock keeps its entry as it was shown";
    EXPECT_EQ(face("7"), "keypad/brass_7") << "a second after its press, a key shows its digit";
}

TEST_F(VariantRoom, EachRevealGivesItsOwnKeyItsFaceAndAWrongEntryIsClearedAfterASecond) {
    brass().RemoveHidenNumber("1");
    brass().RemoveHidenNumberAfterThree("3");  // never hidden: nothing happens
    seconds(1.1F);
    EXPECT_EQ(face("1"), "keypad/brass_1");
    brass().RemoveHidenNumberAfter("4");
    seconds(2.3F);
    // Checks on both sides of the 2.4 s wait, at 2.3 and at 2.5 s. By then key 1 has left the list
    // and key 4 has moved from position 2 to 1, so a position remembered at the call would uncover
    // the wrong key.
    EXPECT_EQ(face("4"), "keypad/brass_cap") << "the second reveal waits 2.4 s";
    seconds(0.2F);
    EXPECT_EQ(face("4"), "keypad/brass_4") << "key 4 stood third at start and second once key 1 had gone";
    EXPECT_THAT(brass().hidenNumbers, ElementsAre(" 2", " 6", " 7", " 8", " 0"));
    // The list of real faces must shrink together with the hidden keys, since a key's position in
    // one is used for the other: seven at the start, two revealed, five left.
    EXPECT_EQ(brass().realSprite.size(), 5U);
    brass().RemoveHidenNumberAfterTwo("4");
    seconds(4);
    EXPECT_EQ(brass().hidenNumbers.size(), 5U) << "a key revealed twice is revealed once";

    tap("brass");
    seconds(0.5F);
    // The keys 9 and 5 were never hidden and 4 has been revealed by now, so only the 8 still shows
    // a question mark.
    press("brass", "9548");
    EXPECT_EQ(shown("brass"), " 9 5 4 ?");
    EXPECT_FALSE(takesTaps("brass/keys/9"));
    EXPECT_FALSE(takesTaps("background"));
    seconds(1.05F);
    EXPECT_EQ(shown("brass"), "");
    EXPECT_EQ(brass().realInput, "");
    EXPECT_TRUE(takesTaps("brass/keys/9"));
    EXPECT_TRUE(takesTaps("background"));
    EXPECT_TRUE(front("brass"));
    EXPECT_THAT(said(), IsEmpty()) << "a wrong entry fires nothing";
}

TEST_F(VariantRoom, AHintStartsTheBrassLockCleanAndCancelsPendingReveals) {
    tap("brass");
    seconds(0.5F);
    // Both keys are hidden ones, so each press has a reveal waiting when HintDelete is called. The
    // two seconds that follow are longer than that wait.
    press("brass", "41");
    brass().HintDelete();
    seconds(2);
    EXPECT_EQ(shown("brass"), "");
    EXPECT_EQ(brass().numbersEntered, 0);
    EXPECT_EQ(face("4"), "keypad/brass_cap") << "the pending reveal is cancelled";
    press("brass", "4173");
    seconds(1.1F);
    EXPECT_THAT(said(), ElementsAre("brass opened"));
}

TEST_F(VariantRoom, TheThreeDigitLockOpensForEitherCodeAndAnswersAWrongOneOnce) {
    tap("codes");
    seconds(0.5F);
    // Three digits complete an entry on this lock. 111 is neither 275 nor 368, so the keys lock at
    // once and come back with the error sound after the delay.
    press("codes", "111");
    EXPECT_FALSE(takesTaps("codes/keys/3"));
    seconds(1.35F);
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    EXPECT_EQ(shown("codes"), "");
    EXPECT_TRUE(takesTaps("codes/keys/3"));
    EXPECT_THAT(said(), IsEmpty());
    press("codes", "368");
    seconds(1.35F);
    EXPECT_THAT(said(), ElementsAre("codes opened"));
    EXPECT_FALSE(front("codes"));

    enter(Screen{});  // the first code, in a fresh room
    tap("codes");
    seconds(0.5F);
    press("codes", "275");
    seconds(1.35F);
    EXPECT_THAT(said(), ElementsAre("codes opened"));
}

TEST_F(VariantRoom, TheThreeDigitLocksHintTapsMarkStepsAndItsKeysStayAsTheHintSetThem) {
    tap("codes");
    seconds(0.5F);
    press("codes", "2");
    // Outside a hint this does two things: it empties the entry and leaves only the given key on.
    // The second call further down, made during a hint, only empties the entry and leaves the keys
    // as they were.
    codes().ClearAndDisableBtnsExcept(at("codes/keys/7").get<Collider>());
    EXPECT_EQ(shown("codes"), "");
    EXPECT_TRUE(takesTaps("codes/keys/7"));
    EXPECT_FALSE(takesTaps("codes/keys/2")) << "outside a hint only the given key stays on";

    // Connects the keys to the plan, so that the tap on 7 that follows marks step 0.
    codes().ActivateHintEventActions();
    tap("codes/keys/7");
    EXPECT_THAT(plan().stepsDone, ElementsAre(true, false, false, false, false));
    plan().playHint = true;
    codes().EnableButtons();
    EXPECT_FALSE(takesTaps("codes/keys/2")) << "a playing hint keeps its isolation";
    codes().ClearAndDisableBtnsExcept(at("codes/keys/5").get<Collider>());
    EXPECT_EQ(shown("codes"), "") << "a hint still clears";
    EXPECT_TRUE(takesTaps("codes/keys/7"));
}

TEST_F(VariantRoom, DuringAHintTheThreeDigitLockClearsAWrongEntryAtOnceAndAnswersAtOnceFromThen) {
    tap("codes");
    seconds(0.5F);
    plan().playHint = true;  // as while a hint plays
    press("codes", "999");
    ticks(1);
    EXPECT_EQ(shown("codes"), "");
    EXPECT_EQ(sounding(), id(SOUND_IDS::DIGITAL_KEYPAD_WRONG_CODE));
    EXPECT_TRUE(takesTaps("codes/keys/9")) << "outside the isolation the keys keep what they had";
    EXPECT_FALSE(takesTaps("background")) << "the background stays off for the hint";
    EXPECT_FLOAT_EQ(codes().delay, 0.0F) << "the lock of several codes keeps answering at once for the level";
    // The right code is answered after a single tick too, because the delay became 0 with the
    // wrong entry and is not put back. The lock with one code keeps its 1.3 s in the same
    // situation.
    press("codes", "368");
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("codes opened"));
}

TEST_F(VariantRoom, TheSilentLockTakesItsOwnTapAgainAfterAWrongEntry) {
    tap("cover");
    EXPECT_TRUE(at("coverKeys/a").activeSelf());
    EXPECT_TRUE(at("coverKeys/b").activeSelf());

    plain().ToFront();
    // The code has two groups, 1 and 2, so the second 2 already completes a wrong entry.
    plain().AddTextSteamPunk(" 2");
    EXPECT_FALSE(at("plain/keys/dash0").activeSelf());
    plain().AddTextSteamPunk(" 2");
    EXPECT_EQ(sounding(), -1) << "it never sounds";
    EXPECT_FALSE(takesTaps("plain"));
    seconds(1.35F);
    EXPECT_TRUE(takesTaps("plain")) << "its own collider is on again while it is still at the front";
    EXPECT_TRUE(front("plain"));
    EXPECT_TRUE(at("plain/keys/dash0").activeSelf());
    // The first 1 is taken back and entered again, so the entry holds two groups only after the
    // last call. This shows that the correction lowers the count as well as the text.
    plain().AddTextSteamPunk(" 1");
    plain().BackSpaceSteamPunk();
    plain().AddTextSteamPunk(" 1");
    plain().AddTextSteamPunk(" 2");
    seconds(1.35F);
    EXPECT_THAT(said(), ElementsAre("plain opened"));
    EXPECT_EQ(sounding(), -1);
    EXPECT_FALSE(front("plain"));
}

TEST_F(VariantRoom, ATappedBellFinishesTheRoomOnceAndARoomPlayedAgainDoesNotFinishByItself) {
    auto& bell = *at("bell").get<KeyIsClicked>();
    bell.OpenDoorOnClick();
    ticks(2);
    // The second tap is the real check: the list read afterwards must hold a single finish.
    bell.OpenDoorOnClick();
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("finished"));

    // The same run enters the room again: the tap of the last visit must not finish it.
    engine().destroy(room_);
    // Gives the engine a tick to finish removing the old room before the new one is made.
    ticks(1);
    // This flag is static and outlives the room, so the test clears it for the second visit.
    // keyIsClicked is static too but is deliberately not touched here, since the room has to reset
    // it by itself.
    Level::doorOpened = false;
    room_ = &engine().instantiate(engine().library().load(document())->root());
    ticks(3);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(KeyIsClicked::keyIsClicked);
}

}  // namespace
}  // namespace lk::testing
