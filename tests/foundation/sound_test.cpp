/*
 * Drives the sound effects, the room music and the sound prompt in an engine without audio output,
 * and judges them by mixer levels, source times and which sources report that they play. Tests on
 * GameSound each get a fresh in-memory preference store, the game's mixer text and a one-second
 * tone; makeRegistry or makePlayer then builds the controller under test. A tick moves the clock
 * by a sixtieth of a second, so expected times and volumes are counts of frames, and a coroutine's
 * first step counts as one. The last test loads the real registry prefab with its baked sounds
 * instead.
 */
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "foundation/sound/turn_on_sound.hpp"
#include "host/communication_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

constexpr int kEntries = 18;  ///< Enough for the four entries heard while time stands still (9, 12, 15, 17).
constexpr int kUnstoppableLoop = 1;
constexpr int kStoppableLoop = 2;
// This entry is pushed with an empty Clip, so source() must not be asked for it; playing() and the
// tests that walk the whole registry step around it.
constexpr int kNoClip = 3;
constexpr int kStopsAll = 4;

/// The game's own mixer, so that the levels the code sets are the ones the mixer exposes.
std::string gameMixer() {
    // A file that cannot be opened gives an empty string here, not an error, so a wrong asset path
    // first shows up later, where the mixer is used.
    std::ifstream in(std::string(LATCHKEY_TEST_ASSETS) + "/../../assets/sounds/main.mixer");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameSound : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // The mixer and the tone are written to the folder before install, so both are in place
        // when the sound system is set up. Every source in these fixtures names the same tone.
        folder().text("main.mixer", gameMixer());
        folder().tone("one_second", 1.0F, 440.0F);
        install(SoundOutput::None);
    }
    Mixer& mixer() { return sound().mixer(); }
    float level(const char* name) { return mixer().level(name).value(); }

    /// A registry whose entry at position p carries identifier p, each on its own one-second source.
    SoundsController& makeRegistry() {
        Object& root = engine().create("Sounds");
        // The root stays inactive while the list is filled, so the controller's hooks first run on
        // a complete registry, at setActive(true) below.
        root.setActive(false);
        auto& registry = root.add<SoundsController>();
        for (int i = 0; i < kEntries; ++i) {
            SoundClass entry;
            entry.SoundID = static_cast<SOUND_IDS>(i);
            // Entry 3 gets no child and no source. The other entries each own a separate source,
            // which lets playing() tell them apart although they share one clip.
            if (i != kNoClip) {
                Object& child = engine().create("sound " + std::to_string(i), &root);
                auto& source = child.add<SoundSource>();
                source.setClipNamed("one_second");
                source.loop = i == kUnstoppableLoop || i == kStoppableLoop;
                entry.Clip = source;
            }
            entry.Unstoppable = i == kUnstoppableLoop;
            entry.StopsAllSounds = i == kStopsAll;
            registry.GameSounds.push_back(entry);
        }
        root.setActive(true);
        ticks(1);
        return registry;
    }
    // Dereferences the entry's Clip without a check, so the position must lie within the registry
    // and must not be kNoClip.
    static SoundSource& source(SoundsController& registry, int position) {
        return *registry.GameSounds[static_cast<std::size_t>(position)].Clip.get();
    }
    // Collects the positions whose source is playing now. An empty Clip is tested before it is
    // followed, and the set makes the order of starting irrelevant to a comparison.
    static std::set<int> playing(SoundsController& registry) {
        std::set<int> out;
        for (int i = 0; i < kEntries; ++i) {
            const auto& clip = registry.GameSounds[static_cast<std::size_t>(i)].Clip;
            if (clip && clip.get()->isPlaying()) out.insert(i);
        }
        return out;
    }
};

SOUND_IDS id(int value) { return static_cast<SOUND_IDS>(value); }

TEST_F(GameSound, TheStopRuleSparesOnlyUnstoppableEntries) {
    using Step = std::function<void(SoundsController&)>;
    // Each helper captures its number by value, because the step runs long after the helper has
    // returned. The registry comes in as an argument, so the table can be written before a
    // registry exists.
    auto play = [](int i) { return Step([i](SoundsController& r) { r.PlaySound(id(i)); }); };
    auto byPosition = [](int i) { return Step([i](SoundsController& r) { r.PlaySoundID(i); }); };
    auto stop = [](int i) { return Step([i](SoundsController& r) { r.StopSound(id(i)); }); };
    const Step stopAll = [](SoundsController& r) { r.StopAllSounds(); };
    const Step stopEvery = [](SoundsController& r) { r.StopAllSoundsIgnore(); };
    struct Case {
        const char* rule;
        std::vector<Step> steps;
        std::set<int> playing;
    };
    // PlaySound stops what may be stopped before it plays, even when it then has nothing to play:
    // play(0) followed by play(kNoClip) or play(100) leaves the set empty. PlaySoundID is
    // different: entry 15 started by position leaves entry 0 playing, and the positions -1 and 500
    // change nothing at all.
    const std::vector<Case> cases = {
        {"an effect cuts the one before", {play(0), play(5)}, {5}},
        {"an effect cuts a stoppable loop", {byPosition(kStoppableLoop), play(0)}, {0}},
        {"an unstoppable loop survives an effect", {byPosition(kUnstoppableLoop), play(0)}, {0, kUnstoppableLoop}},
        {"and one that stops all sounds", {byPosition(kUnstoppableLoop), play(kStopsAll)}, {kStopsAll, 1}},
        {"by position, the reward plays over an effect", {play(0), byPosition(15)}, {0, 15}},
        {"stopping all spares the unstoppable", {byPosition(1), byPosition(2), byPosition(5), stopAll}, {1}},
        {"stopping every entry includes it", {byPosition(1), byPosition(2), stopEvery}, {}},
        {"stopping one by identifier stops an unstoppable one", {byPosition(1), stop(1)}, {}},
        {"an identifier the registry lacks stops, and plays nothing", {play(0), play(100)}, {}},
        {"an entry without a source does nothing", {play(0), play(kNoClip), stop(kNoClip), byPosition(kNoClip)}, {}},
        {"a position outside the registry does nothing", {byPosition(0), byPosition(-1), byPosition(500)}, {0}},
    };
    SoundsController& registry = makeRegistry();
    for (const Case& c : cases) {
        // All cases share one registry. Only the call that ignores the Unstoppable mark clears it
        // fully; after StopAllSounds, entry 1 would still play in the next case.
        registry.StopAllSoundsIgnore();
        for (const Step& step : c.steps) step(registry);
        EXPECT_EQ(playing(registry), c.playing) << c.rule;
    }
}

TEST_F(GameSound, PlayingTheSameEffectAgainRestartsIt) {
    SoundsController& registry = makeRegistry();
    registry.PlaySound(SOUND_IDS::MAIN_BUTTON_CLICK);
    ticks(20);
    // Twenty ticks are 20/60, or about 0.333 s, well inside the one-second tone, so the second
    // play meets a source that is still running.
    EXPECT_NEAR(source(registry, 9).time(), 20.0F / 60.0F, 1e-4F);
    registry.PlaySound(SOUND_IDS::MAIN_BUTTON_CLICK);
    EXPECT_NEAR(source(registry, 9).time(), 0.0F, 1e-4F);
    // One tick after the restart the time must be 1/60 s. A play that merely carried on would
    // stand at 21/60.
    ticks(1);
    EXPECT_NEAR(source(registry, 9).time(), 1.0F / 60.0F, 1e-4F) << "one play, not two overlapping";
    EXPECT_TRUE(source(registry, 9).isPlaying());
}

TEST_F(GameSound, EffectsAreSwitchedByMixerLevels) {
    SoundsController& registry = makeRegistry();
    EXPECT_EQ(SoundsController::soundsController.get().get(), &registry);
    EXPECT_EQ(level("soundFXVolume"), 0.0F) << "set up with effects enabled";
    EXPECT_EQ(level("soundfx"), 0.0F) << "\"sound\" is on when absent";
    EXPECT_EQ(level("fizickoReverb"), 0.0F);

    // Changing the stored value moves no level by itself; the controller reads it in CheckSound,
    // which sets the effects and the reverb level together.
    StoredValues::setBool("sound", false);
    registry.CheckSound();
    EXPECT_FALSE(registry.soundEnable);
    EXPECT_EQ(level("soundfx"), -80.0F);
    EXPECT_EQ(level("fizickoReverb"), -80.0F);
    registry.PlaySound(id(5));
    EXPECT_TRUE(source(registry, 5).isPlaying()) << "silenced by the mixer, not by stopping";

    // The button looks at the setting before it plays, unlike PlaySound, which has just started
    // entry 5 with sound off.
    auto& button = engine().create("Continue").add<ContinueButtonHelper>();
    button.CheckIfPlaySound();
    EXPECT_FALSE(source(registry, 9).isPlaying()) << "no click with sound off";
    StoredValues::setBool("sound", true);
    registry.CheckMusicStart();
    EXPECT_EQ(level("soundfx"), 0.0F);
    // The click goes by the stop rule as well: entry 5 was still playing, and only entry 9 is
    // left.
    button.CheckIfPlaySound();
    EXPECT_EQ(playing(registry), std::set<int>{9});

    // EnableSound is static and works on a level of its own, soundFXVolume, apart from the soundfx
    // level that follows the stored setting. Either one at -80 leaves the other as it was.
    SoundsController::EnableSound(false);
    EXPECT_EQ(level("soundFXVolume"), -80.0F);
    EXPECT_FALSE(SoundsController::isSoundEnabled);
    SoundsController::EnableSound(true);
    EXPECT_EQ(level("soundFXVolume"), 0.0F);
}

TEST_F(GameSound, TheMasterLevelFadesBackInEightyFrames) {
    SoundsController& registry = makeRegistry();
    registry.MuteMaster();
    EXPECT_EQ(level("master"), -80.0F);
    registry.UnmuteMaster();
    EXPECT_EQ(level("master"), 0.0F);
    registry.MuteMaster();
    // The fade is started by name and takes one step of 1 within the call itself, from -80 to -79.
    // The 78 ticks that follow bring it to -1 and one more to 0, which makes 80 steps.
    registry.start("MasterFadeIn");
    EXPECT_EQ(level("master"), -79.0F) << "the first step comes at once";
    ticks(78);
    EXPECT_EQ(level("master"), -1.0F);
    ticks(1);
    EXPECT_EQ(level("master"), 0.0F);
    // Further frames must not carry the level above 0, so the fade has to end there.
    ticks(5);
    EXPECT_EQ(level("master"), 0.0F);
}

TEST_F(GameSound, TheHostSilencesTheGameThroughTheBridge) {
    // The registry is not handed to the bridge, yet it has to exist, since the bridge moves the
    // master level that belongs to it.
    makeRegistry();
    auto& bridge = engine().create(std::string(CommunicationController::kObjectName)).add<CommunicationController>();
    bridge.MuteSound("on");
    EXPECT_EQ(level("master"), -80.0F);
    // Sent while the level is at -80, so that a reading which ignores case would show at once as a
    // level of 0.
    bridge.MuteSound("OFF");
    EXPECT_EQ(level("master"), -80.0F) << "only the exact words count";
    bridge.MuteSound("off");
    EXPECT_EQ(level("master"), 0.0F);
}

TEST_F(GameSound, WhileTimeStandsStillOnlyThePausedFourGoOn) {
    SoundsController& registry = makeRegistry();
    engine().create("Listener").add<AudioListenerPause>();
    // Started by position because PlaySound would cut the entry before it. Position 3 has no
    // source and is passed over by the controller.
    for (int i = 0; i < kEntries; ++i) registry.PlaySoundID(i);
    engine().time().setTimeScale(0.0F);
    ticks(30);
    std::set<int> moved;
    for (int i = 0; i < kEntries; ++i) {
        // In 30 ticks a source that goes on covers about 0.5 s, short of the clip's end. The limit
        // of 0.1 s, six ticks, leaves room for frames that pass before the pause takes hold.
        if (i != kNoClip && source(registry, i).time() > 0.1F) moved.insert(i);
    }
    EXPECT_EQ(moved, (std::set<int>{9, 12, 15, 17}));
    engine().time().setTimeScale(1.0F);
    ticks(2);
    EXPECT_FALSE(sound().listenerPaused());
}

TEST_F(GameSound, AStoppedClockHoldsASourceBesideIt) {
    Object& object = engine().create("Clock");
    auto& source = object.add<SoundSource>();
    source.setClipNamed("one_second");
    source.loop = true;
    source.play();
    // The source is already playing when the holder is added, and the holder's start pauses it.
    auto& holder = object.add<StopSoundTimeScale>();
    ticks(1);
    EXPECT_TRUE(source.isPaused()) << "held when it starts";
    ticks(10);
    // The field tells whether the holder has seen time stand still, not whether the source is
    // paused: here the source is held while the field is false. Only after a time scale of 0 does
    // the return to 1 resume the source.
    EXPECT_FALSE(holder.paused) << "nothing resumes it before time has stood still";
    engine().time().setTimeScale(0.0F);
    ticks(1);
    EXPECT_TRUE(holder.paused);
    engine().time().setTimeScale(1.0F);
    ticks(10);
    EXPECT_TRUE(source.isPlaying());
}

// ---- room music

class RoomMusic : public GameSound {
protected:
    /// A player with the universal tune on child 0 and the garden's on child 1.
    MusicController& makePlayer(bool mainOne) {
        Object& root = engine().create(mainOne ? "Music" : "LevelMusic");
        root.setActive(false);
        for (const char* name : {"universal", "basta"}) {
            auto& source = engine().create(name, &root).add<SoundSource>();
            source.setClipNamed("one_second");
            source.loop = true;
        }
        auto& player = root.add<MusicController>();
        player.mainOne = mainOne;
        // The first entry is left without a source on purpose of the start-up rule: the controller
        // fills it from child 0. The second entry names child 1 itself. The volumes differ so that
        // a test can tell whose was applied.
        player.room = {RoomLevel{"universal", Room::Universal, {}, 0.6F},
                       RoomLevel{"basta", Room::Basta, root.child(1).get<SoundSource>(), 0.5F}};
        root.setActive(true);
        ticks(1);
        return player;
    }
    // Valid only after makePlayer has run its tick, because entry 0 has no source until the player
    // has started.
    static SoundSource& loop(MusicController& player, int i) {
        return *player.room[static_cast<std::size_t>(i)].musicLoop.get();
    }
};

TEST_F(RoomMusic, TheRoomChoosesItsTune) {
    MusicController& player = makePlayer(true);
    EXPECT_EQ(MusicController::_instance.get().get(), &player);
    EXPECT_EQ(&loop(player, 0), player.object().child(0).get<SoundSource>()) << "the first child carries the first";
    EXPECT_EQ(loop(player, 0).volume, 0.6F);
    EXPECT_EQ(loop(player, 1).volume, 0.5F);
    EXPECT_TRUE(loop(player, 0).ignoreListenerPause);

    player.PlayMusicForCurrentRoom(Room::Basta, false, 0.0F);
    EXPECT_FALSE(loop(player, 0).isPlaying());
    EXPECT_TRUE(loop(player, 1).isPlaying());
    player.PlayMusicForCurrentRoom(Room::Universal, false, 0.0F);
    EXPECT_TRUE(loop(player, 0).isPlaying());
    EXPECT_FALSE(loop(player, 1).isPlaying());
    player.PlayMusicForCurrentRoom(Room::Garaza, false, 0.0F);
    EXPECT_FALSE(loop(player, 0).isPlaying()) << "a room no entry has stops every tune";
    EXPECT_FALSE(loop(player, 1).isPlaying());

    // mainOne decides which static reference a player registers in, so a level's player can exist
    // beside the main one without taking its place.
    MusicController& level = makePlayer(false);
    EXPECT_EQ(MusicController::_instanceTwo.get().get(), &level);
    EXPECT_EQ(MusicController::_instance.get().get(), &player);
}

TEST_F(RoomMusic, AFadeInRunsOnRealTimeFromSevenTenths) {
    MusicController& player = makePlayer(true);
    engine().time().setTimeScale(0.0F);
    player.PlayMusicForCurrentRoom(Room::Universal, true, 1.0F);
    // The first step is taken within the call and already counts one frame, so the volume is past
    // 0.7 before any tick.
    EXPECT_NEAR(loop(player, 0).volume, fadeInVolume(1.0F / 60.0F), 1e-5F);
    ticks(29);
    // One step in the call and 29 ticks make 30/60 of a second, progress 0.5, where the curve is
    // 0.5 too: 0.7 + 0.3 * 0.5 = 0.85. That it moves at all with the time scale at 0 shows the use
    // of real time.
    EXPECT_NEAR(loop(player, 0).volume, 0.85F, 1e-3F) << "halfway at half the time";
    ticks(31);
    EXPECT_FLOAT_EQ(loop(player, 0).volume, 1.0F) << "not the entry's own 0.6";
    ticks(10);
    EXPECT_FLOAT_EQ(loop(player, 0).volume, 1.0F);
}

TEST_F(RoomMusic, AFadedOutLoopKeepsPlayingSilently) {
    MusicController& player = makePlayer(true);
    player.PlayMusicForCurrentRoom(Room::Basta, false, 0.0F);
    player.PlayMusicFadeOut(Room::Basta, 0.5F);
    ticks(15);
    // One step in the call and 15 ticks are 16/60 s of a fade of 30/60 s, hence 16/30. Twenty more
    // ticks pass the end, where the volume stays at 0.
    EXPECT_NEAR(loop(player, 1).volume, fadeOutVolume(0.5F, 16.0F / 30.0F), 1e-4F) << "from the entry's volume";
    ticks(20);
    EXPECT_FLOAT_EQ(loop(player, 1).volume, 0.0F);
    EXPECT_TRUE(loop(player, 1).isPlaying());
    player.PlayMusicForCurrentRoom(Room::Basta, false, 0.0F);
    EXPECT_FLOAT_EQ(loop(player, 1).volume, 0.0F) << "playing again sets no volume";

    // A fade-out stops a running fade-in, so only one fade sets the volume.
    player.PlayMusicForCurrentRoom(Room::Universal, true, 2.0F);
    ticks(5);
    // The fade-out needs 15 ticks and gets 20. A fade-in still running at that point would hold
    // the volume at 0.7 or more instead of 0.
    player.FadeCurrentMusic(0.25F);
    ticks(20);
    EXPECT_FLOAT_EQ(loop(player, 0).volume, 0.0F);
    player.TurnOffAllMusic();
    EXPECT_FALSE(loop(player, 0).isPlaying());
}

TEST_F(RoomMusic, TheMusicSettingSwitchesLevels) {
    MusicController& player = makePlayer(true);
    EXPECT_EQ(level("music"), -15.0F);
    EXPECT_EQ(level("snakeSound"), 0.0F);
    player.MuteMusic();
    EXPECT_EQ(level("music"), -80.0F);
    EXPECT_EQ(level("snakeSound"), -80.0F);
    player.UnmuteMusic();
    EXPECT_EQ(level("music"), -15.0F);

    StoredValues::setBool("music", false);
    player.CheckMusicStart();
    EXPECT_EQ(level("music"), -80.0F);
    // UnmuteMusic respects the stored setting: with music stored as off it leaves both levels at
    // -80, where above it brought the music back to -15.
    player.UnmuteMusic();
    EXPECT_EQ(level("music"), -80.0F) << "the player's choice holds";
    EXPECT_EQ(level("snakeSound"), -80.0F);
    // CheckMusic goes by the opposite reading of the stored value. With false stored,
    // CheckMusicStart gave -80 and CheckMusic gives -15; with true stored it gives -80.
    player.CheckMusic();
    EXPECT_EQ(level("music"), -15.0F) << "the reverse switch";
    StoredValues::setBool("music", true);
    player.CheckMusic();
    EXPECT_EQ(level("music"), -80.0F);
}

TEST_F(RoomMusic, TheDrawingTableAndTheTelevisionHoldTheMusicBackWhileTheyShow) {
    MusicController& player = makePlayer(true);
    struct Case {
        const char* level;
        std::vector<std::size_t> path;
    };
    // Each path lists child indices from the room down to the puzzle object. Level 29 has the same
    // tree as 41 but no hold, which shows that the level's name matters and not only its shape.
    for (const Case& c : {Case{"30(Clone)", {1, 2, 0, 0}}, Case{"41(Clone)", {2, 0}}, Case{"29(Clone)", {2, 0}}}) {
        Object& room = engine().create(c.level);
        room.setActive(false);
        room.add<HintWithAssets>();
        Object* at = &room;
        // Adds children until the wanted index exists, then steps into it. For {1, 2, 0, 0} that
        // makes 2, 3, 1 and 1 children, and the last one reached is the puzzle.
        for (const std::size_t i : c.path) {
            while (at->childCount() <= i) engine().create("child", at);
            at = &at->child(i);
        }
        room.setActive(true);
        const bool holds = std::string(c.level) != "29(Clone)";
        player.Mute();
        player.Unmute();
        EXPECT_EQ(level("music"), holds ? -80.0F : -15.0F) << c.level << " while its puzzle shows";
        at->setActive(false);
        player.Mute();
        player.Unmute();
        EXPECT_EQ(level("music"), -15.0F) << c.level << " once its puzzle is hidden";
        // The room goes before the next is built, so that one level at a time is present for the
        // player to find.
        engine().destroy(&room);
        ticks(1);
    }
}

TEST(FadeCurve, IsASmoothStepClampedToItsEnds) {
    struct Case {
        float progress, curve;
    };
    // The values fit 3p² - 2p³ with p held to 0..1: for 0.25 that is 0.1875 - 0.03125 = 0.15625.
    // Progress beyond either end gives the end value, which lets a fade overshoot its last frame.
    for (const Case c : {Case{-1.0F, 0.0F}, {0.0F, 0.0F}, {0.25F, 0.15625F}, {0.5F, 0.5F}, {1.0F, 1.0F}, {3.0F, 1.0F}})
        EXPECT_FLOAT_EQ(fadeCurve(c.progress), c.curve) << c.progress;
    EXPECT_FLOAT_EQ(fadeInVolume(0.0F), 0.7F);
    EXPECT_FLOAT_EQ(fadeOutVolume(0.8F, 0.5F), 0.4F);
}

// ---- the sound prompt

TEST(SoundPuzzleLevels, AreTheFiveWithSoundPuzzles) {
    for (int id = 0; id < 140; ++id) {
        const bool expected = id == 35 || id == 67 || id == 78 || id == 88 || id == 122;
        EXPECT_EQ(isSoundLevel(id), expected) << id;
    }
}

class SoundPrompt : public GameSound {};

TEST_F(SoundPrompt, FadesItsTextsFullyAndItsBackgroundBelowSevenTenths) {
    Object& root = engine().create("Prompt");
    auto& background = engine().create("Background", &root).add<Image>();
    auto& text = engine().create("Text", &root).add<Label>();
    auto& tap = engine().create("Tap", &root).add<Label>();
    auto& prompt = root.add<TurnOnSound>();
    prompt.background = background;
    prompt.text = text;
    prompt.tapToContinue = tap;
    ticks(1);
    EXPECT_EQ(text.color.a, 0.0F) << "hidden when it starts";
    // Hidden first, so that the later check proves that FadeIn itself shows the background again.
    background.object().setActive(false);
    prompt.FadeInCorutine = prompt.start(prompt.FadeIn());
    ticks(40);
    EXPECT_TRUE(background.object().activeSelf());
    EXPECT_FLOAT_EQ(text.color.a, tap.color.a);
    EXPECT_GT(text.color.a, 0.98F);
    // The background heads for 0.7 while the texts head for 1. The checks take ranges because
    // neither is required to have arrived exactly after 40 ticks.
    EXPECT_LT(background.color.a, 0.7F);
    EXPECT_GT(background.color.a, 0.66F);
    prompt.cloudVisible = true;
    prompt.FadeOutCorutine = prompt.start(prompt.FadeOut());
    // No tick has passed since the start, so the flag must be cleared in the coroutine's first
    // step.
    EXPECT_FALSE(prompt.cloudVisible);
    ticks(40);
    EXPECT_FALSE(background.object().activeSelf()) << "hidden once faded out";
    EXPECT_LT(text.color.a, 0.0F + 0.03F);
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

/// The game's own registry, read from its content against the baked sounds beside this program.
class RegistryContent : public EngineTest {};

TEST_F(RegistryContent, ListsEveryEffectAtItsNumberWithItsBakedSound) {
    const std::filesystem::path repository = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / "..";
    const std::filesystem::path baked = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    if (!std::filesystem::exists(baked / "sounds" / "achievement.flac")) GTEST_SKIP() << "the sounds are not baked";
    // A scene that places the registry as the game's scenes do.
    SoundFolder scratch;
    // The link target is made absolute because a relative one would be resolved from the scratch
    // folder that holds the link.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(repository / "assets" / "prefabs"),
                                              scratch.path() / "prefabs");
    std::filesystem::create_directories(scratch.path() / "scenes");
    scratch.text("scenes/sounds.xml", "<scene><use prefab=\"sound_registry\"/></scene>");
    EngineSetup setup;
    setup.assets = scratch.path();
    setup.scenes = {"sounds"};
    makeEngine(setup);
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    // Installed before the scene is loaded, so that the sources in the prefab come up with the
    // baked sounds available.
    SoundSystem::install(engine(), SoundSetup{SoundOutput::None, baked / "sounds", SoundFolder::kRate});
    engine().loadScene(0);
    ticks(1);
    SoundsController& registry = *SoundsController::soundsController.get().get();
    // Asserted, not expected: the loop below indexes up to this count and would read past a
    // shorter list.
    ASSERT_EQ(registry.GameSounds.size(), static_cast<std::size_t>(kSoundIdCount));
    std::set<std::string> clips;
    for (int p = 0; p < kSoundIdCount; ++p) {
        const SoundClass& entry = registry.GameSounds[static_cast<std::size_t>(p)];
        EXPECT_EQ(static_cast<int>(entry.SoundID), p);
        ASSERT_TRUE(entry.Clip) << p;
        // A set keeps one copy of each name, so two effects that share a clip make it smaller than
        // the count checked after the loop.
        clips.insert(entry.Clip.get()->clip().name);
        EXPECT_GT(entry.Clip.get()->clipLength(), 0.0F) << p;
    }
    EXPECT_EQ(clips.size(), static_cast<std::size_t>(kSoundIdCount)) << "every effect has its own sound";
    for (const auto id : {SOUND_IDS::ELECTRICAL_HUM, SOUND_IDS::PARA, SOUND_IDS::PARA_TIHO}) {
        const SoundClass& entry = registry.GameSounds[static_cast<std::size_t>(id)];
        EXPECT_TRUE(entry.Unstoppable);
        EXPECT_TRUE(entry.Clip.get()->loop);
    }
    EXPECT_EQ(registry.GameSounds[9].Clip.get()->clip().name, "main_button_click");
    EXPECT_EQ(registry.GameSounds[77].Clip.get()->clip().name, "art_clock");
    for (const auto& name : EnumNames<Room>::names) {
        std::string file = "music/" + std::string(name);
        // Lowering the case alone would give music/botanickabasta, while the clip has an
        // underscore between the words.
        if (name == "BotanickaBasta") file = "music/botanicka_basta";
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(sound().hasClip(file)) << file;
    }
}

}  // namespace
}  // namespace lk::testing
