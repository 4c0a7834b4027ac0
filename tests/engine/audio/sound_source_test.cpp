/*
 * Checks the rules of playing, pausing, seeking and ending as a table of short scripts. Each case
 * lists steps, which the one test turns into calls on a fresh source, and then states whether the
 * source plays and how far into its clip it is. The whole table runs once without a device and
 * once through the loopback, with the same expectations, because time is counted on the engine's
 * clock. A new rule needs a row, and a new kind of step also needs a branch in the switch.
 */
#include "engine/audio/sound_source.hpp"

#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/scene/object.hpp"

namespace lk::testing {
namespace {

// Wait is the only step that moves the clock; the others act between two ticks.
enum class Do {
    Play,
    Stop,
    Pause,
    Resume,
    SameClip,
    OtherClip,
    Mute,
    Loop,
    IgnoreListenerPause,
    PlayOnEnable,
    PauseListener,
    ResumeListener,
    Disable,
    Enable,
    Seek,  ///< To 0.25 s.
    Wait,  ///< `ticks` ticks.
};

// The count matters to Wait alone and defaults to 0, so the other steps are written as just
// {Do::Play}.
struct Step {
    Do what;
    int ticks = 0;
};

struct Case {
    const char* rule;
    std::vector<Step> steps;
    bool playing;
    // A source that stopped or ran out is at 0, while a paused one keeps its place although it
    // does not count as playing.
    int ticksIn;  ///< Expected place in the clip, in ticks of 1/60 s.
};

// This is 30 ticks, the number behind the table: after 29 the clip still plays, after 30 it has
// ended, and a loop is at 40 - 30 = 10 after 40.
constexpr float kHalf = 0.5F;  ///< Seconds of the clip "half".

Step wait(int ticks) { return {Do::Wait, ticks}; }

const std::vector<Case>& cases() {
    // Places count only ticks in which the source moves: 10 before a pause, 20 during it and 5
    // after resuming give 15. A seek to 0.25 s is tick 15, so 6 more give 21. Play always starts
    // again from 0, also when paused.
    static const std::vector<Case> all = {
        {"plays for its clip's length", {{Do::Play}, wait(29)}, true, 29},
        {"stops at the end of its clip", {{Do::Play}, wait(30)}, false, 0},
        {"a loop goes on past the end", {{Do::Loop}, {Do::Play}, wait(40)}, true, 10},
        {"play restarts", {{Do::Play}, wait(10), {Do::Play}}, true, 0},
        {"play restarts and moves on again", {{Do::Play}, wait(10), {Do::Play}, wait(5)}, true, 5},
        {"play restarts a paused source", {{Do::Play}, wait(10), {Do::Pause}, {Do::Play}, wait(2)}, true, 2},
        {"pause holds its place", {{Do::Play}, wait(10), {Do::Pause}, wait(20)}, false, 10},
        {"resume goes on from there", {{Do::Play}, wait(10), {Do::Pause}, wait(20), {Do::Resume}, wait(5)}, true, 15},
        {"resume never starts a new source", {{Do::Resume}, wait(3)}, false, 0},
        {"resume never starts a stopped source", {{Do::Play}, wait(5), {Do::Stop}, {Do::Resume}, wait(3)}, false, 0},
        {"resume never restarts a clip that ran out", {{Do::Play}, wait(40), {Do::Resume}, wait(3)}, false, 0},
        {"pausing a stopped source keeps it stopped", {{Do::Pause}, {Do::Resume}}, false, 0},
        {"a different clip stops it", {{Do::Play}, wait(5), {Do::OtherClip}, wait(3)}, false, 0},
        {"the same clip leaves it playing", {{Do::Play}, wait(5), {Do::SameClip}, wait(5)}, true, 10},
        {"muted, it keeps playing", {{Do::Mute}, {Do::Play}, wait(10)}, true, 10},
        {"muted, it still ends with its clip", {{Do::Mute}, {Do::Play}, wait(30)}, false, 0},
        {"the listener's pause holds it, still playing", {{Do::Play}, {Do::PauseListener}, wait(20)}, true, 0},
        {"it goes on when the listener resumes",
         {{Do::Play}, wait(5), {Do::PauseListener}, wait(10), {Do::ResumeListener}, wait(5)},
         true,
         10},
        {"one that ignores the listener's pause goes on",
         {{Do::IgnoreListenerPause}, {Do::Play}, {Do::PauseListener}, wait(20)},
         true,
         20},
        {"and still ends with its clip",
         {{Do::IgnoreListenerPause}, {Do::PauseListener}, {Do::Play}, wait(30)},
         false,
         0},
        {"disabling stops it", {{Do::Play}, wait(5), {Do::Disable}, {Do::Enable}, wait(2)}, false, 0},
        {"a disabled source does not play", {{Do::Disable}, {Do::Play}, wait(2)}, false, 0},
        {"play on enable plays at every enable", {{Do::PlayOnEnable}, {Do::Disable}, {Do::Enable}, wait(4)}, true, 4},
        {"seeking moves a playing source", {{Do::Play}, {Do::Seek}, wait(6)}, true, 21},
        {"seeking does not start a stopped one", {{Do::Seek}, wait(6)}, false, 0},
    };
    return all;
}

/// The rules of playing hold the same with no sound device and with one.
class PlayRules : public SoundTest, public ::testing::WithParamInterface<SoundOutput> {};

TEST_P(PlayRules, FollowTheClipOnTheEnginesClock) {
    folder().tone("half", kHalf, 440.0F);
    folder().tone("other", 1.0F, 660.0F);
    SoundSystem& system = install(GetParam());
    if (GetParam() == SoundOutput::Loopback) {
        // Without a device this run would only repeat the other one and still pass.
        ASSERT_TRUE(system.hasOutput());
    }
    for (const Case& c : cases()) {
        // The pause belongs to the system, which all cases share, and some of them end with it on.
        system.setListenerPaused(false);
        Object& object = engine().create(c.rule);
        auto& source = object.add<SoundSource>();
        // Set before the steps, so that SameClip names the clip already there and OtherClip a
        // different one.
        source.setClipNamed("half");
        for (const Step& step : c.steps) {
            switch (step.what) {
                case Do::Play:
                    source.play();
                    break;
                case Do::Stop:
                    source.stop();
                    break;
                case Do::Pause:
                    source.pause();
                    break;
                case Do::Resume:
                    source.resume();
                    break;
                case Do::SameClip:
                    source.setClipNamed("half");
                    break;
                case Do::OtherClip:
                    source.setClipNamed("other");
                    break;
                case Do::Mute:
                    source.mute = true;
                    break;
                case Do::Loop:
                    source.loop = true;
                    break;
                case Do::IgnoreListenerPause:
                    source.ignoreListenerPause = true;
                    break;
                case Do::PlayOnEnable:
                    // The source was added enabled, so setting this starts nothing by itself; the
                    // case needs a Disable and an Enable after it.
                    source.playOnEnable = true;
                    break;
                case Do::PauseListener:
                    system.setListenerPaused(true);
                    break;
                case Do::ResumeListener:
                    system.setListenerPaused(false);
                    break;
                case Do::Disable:
                    // This switches the component, not its object.
                    source.setEnabled(false);
                    break;
                case Do::Enable:
                    source.setEnabled(true);
                    break;
                case Do::Seek:
                    source.setTime(0.25F);
                    break;
                case Do::Wait:
                    ticks(step.ticks);
                    break;
            }
        }
        // A failed check does not end the loop, so one run reports every broken rule by its name.
        EXPECT_EQ(source.isPlaying(), c.playing) << c.rule;
        // One tick is about 0.0167 s, far more than the tolerance, so being a single tick off
        // fails.
        EXPECT_NEAR(source.time(), static_cast<float>(c.ticksIn) / 60.0F, 1e-4F) << c.rule;
        engine().destroy(&object);
        // Gives the engine a tick after the removal before the next case adds its own source.
        ticks(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PlayRules, ::testing::Values(SoundOutput::None, SoundOutput::Loopback),
                         [](const auto& info) { return info.param == SoundOutput::None ? "NoDevice" : "Loopback"; });

}  // namespace
}  // namespace lk::testing
