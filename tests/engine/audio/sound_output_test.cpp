/*
 * Plays sources through the loopback device and measures the samples it renders, so that levels,
 * pauses and reverb are judged by what is heard. Tests write tones to the folder, open the device,
 * start sources and call listen() after each change. Effect and music have different frequencies,
 * which lets strengthAt() tell them apart in one mix.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/object.hpp"

namespace lk::testing {
namespace {

// In the 4410 frames that are measured, these make 44 and 66 whole cycles. Whole cycles cancel out
// in each other's sums, so neither tone adds to the strength found for the other; keep that in
// mind when changing a frequency or kFrames.
constexpr float kEffectHertz = 440.0F;
constexpr float kMusicHertz = 660.0F;
constexpr int kFrames = 4410;  ///< A tenth of a second.

class Output : public SoundTest {
protected:
    SoundSystem& loopback() {
        SoundSystem& system = install(SoundOutput::Loopback);
        // An ASSERT would need a function that returns void, so the failure is recorded and the
        // test goes on.
        if (!system.hasOutput()) ADD_FAILURE() << "the loopback device did not open";
        return system;
    }
    // The source is only set up; the caller plays it. Looping is the default because a test
    // listens several times, and each time uses up 0.2 s of sound.
    SoundSource& source(const std::string& clip, const std::string& group, bool loop = true) {
        auto& s = engine().create(clip).add<SoundSource>();
        s.setClipNamed(clip);
        s.group = MixerGroupRef::fromText(group);
        s.loop = loop;
        return s;
    }
    /// One tick, so that the output takes what changed, then a tenth of a second of sound.
    std::vector<float> listen(SoundSystem& system) {
        ticks(1);
        system.render(kFrames);  // Lets a change of gain settle.
        // Only this second stretch is measured, so a ramp between two gains does not blur the
        // result. One call moves the engine by 1/60 s but the device by 0.2 s.
        return system.render(kFrames);
    }
};

TEST_F(Output, MinusEightyDecibelsSilencesAGroupAndZeroDoesNot) {
    folder().tone("effect", 1.0F, kEffectHertz);
    folder().tone("music", 1.0F, kMusicHertz);
    SoundSystem& system = loopback();
    Mixer& mixer = system.mixer();
    source("effect", "effects").play();
    source("music", "music").play();
    // The layout puts music at -15 dB; both groups must be at 0 dB for their tones to compare.
    ASSERT_TRUE(mixer.setLevel("music", 0.0F));

    const std::vector<float> both = listen(system);
    const float effect = strengthAt(both, kEffectHertz);
    const float music = strengthAt(both, kMusicHertz);
    // A floor for the reference value: without it, two silent tones would pass as equally strong.
    EXPECT_GT(effect, 0.1F);
    EXPECT_NEAR(music, effect, effect * 0.05F) << "two tones at 0 dB are equally strong";

    mixer.setLevel("soundfx", -80.0F);
    const std::vector<float> musicOnly = listen(system);
    EXPECT_LT(strengthAt(musicOnly, kEffectHertz), 1e-4F);
    EXPECT_NEAR(strengthAt(musicOnly, kMusicHertz), music, music * 0.05F);

    mixer.setLevel("music", -6.0F);
    EXPECT_NEAR(strengthAt(listen(system), kMusicHertz), music * 0.5012F, music * 0.03F) << "-6 dB halves";

    // Effects are raised again first, so that the silence below can come only from the master.
    mixer.setLevel("soundfx", 0.0F);
    mixer.setLevel("master", -80.0F);
    // Every sample must be exactly zero here, where a group silenced next to a sounding one is
    // only held to a small strength.
    EXPECT_EQ(loudest(listen(system)), 0.0F) << "the master group silences all below it";

    mixer.setLevel("master", 0.0F);
    EXPECT_NEAR(strengthAt(listen(system), kEffectHertz), effect, effect * 0.05F);
}

TEST_F(Output, SourcesAreHeardAsTheirRulesSay) {
    folder().tone("effect", 1.0F, kEffectHertz);
    folder().tone("music", 1.0F, kMusicHertz);
    SoundSystem& system = loopback();
    system.mixer().setLevel("music", 0.0F);
    // This one does not loop, since the end of the test needs it to run out.
    SoundSource& effect = source("effect", "effects", false);
    SoundSource& music = source("music", "music");
    music.ignoreListenerPause = true;
    effect.play();
    music.play();
    EXPECT_GT(strengthAt(listen(system), kEffectHertz), 0.1F);

    system.setListenerPaused(true);
    std::vector<float> paused = listen(system);
    EXPECT_LT(strengthAt(paused, kEffectHertz), 1e-3F) << "the listener's pause holds the effect";
    EXPECT_GT(strengthAt(paused, kMusicHertz), 0.1F) << "music that ignores the pause goes on";
    system.setListenerPaused(false);

    effect.mute = true;
    EXPECT_LT(strengthAt(listen(system), kEffectHertz), 1e-4F);
    EXPECT_TRUE(effect.isPlaying());
    effect.mute = false;
    effect.volume = 0.5F;
    const float half = strengthAt(listen(system), kEffectHertz);
    // Half the volume should leave half the strength, so the floor is half of the 0.1 asked for at
    // full volume.
    EXPECT_GT(half, 0.05F);

    music.stop();
    EXPECT_LT(strengthAt(listen(system), kMusicHertz), 1e-4F);

    ticks(60);  // The effect runs out on the engine's clock; the device finishes what it has left, then lets go.
    EXPECT_FALSE(effect.isPlaying());
    // The engine's clock has given the clip four ticks before those 60, enough to end its 1 s. The
    // device may lag behind, so a full second is rendered, as long as the whole clip, before
    // silence is expected.
    system.render(kFrames * 10);
    EXPECT_EQ(loudest(listen(system)), 0.0F);
}

TEST_F(Output, AReverbLeavesATailOnlyWhileItsLevelIsUp) {
    std::vector<float> click(2205, 0.0F);  // A twentieth of a second of a square wave.
    // 20 samples up and 20 down make a wave of 1102.5 Hz.
    for (std::size_t i = 0; i < click.size(); ++i) click[i] = i % 40 < 20 ? 0.5F : -0.5F;
    folder().write("click", click);
    SoundSystem& system = loopback();
    // Returns the root mean square of the 0.3 s after the click. The steps depend on their order:
    // the click is half as long as the first render, so the second holds nothing but reverb.
    const auto tailAfterClick = [&] {
        SoundSource& s = source("click", "hall", false);
        s.play();
        ticks(1);
        system.render(kFrames);  // The click itself, and its end.
        std::vector<float> tail = system.render(kFrames * 3);
        // The source goes and the hall rings out before returning, or the first call's sound would
        // count in the second.
        engine().destroy(&s.object());
        ticks(1);
        system.render(kFrames * 30);  // Three seconds, for any tail to die out.
        double energy = 0.0;
        for (const float v : tail) energy += static_cast<double>(v) * v;
        return std::sqrt(energy / static_cast<double>(tail.size()));
    };
    // The silent case comes first, at the level the layout sets; the change below then applies to
    // the second call only.
    EXPECT_LT(tailAfterClick(), 1e-6) << "at -80 dB the reverb adds nothing";
    system.mixer().setLevel("reverb", 0.0F);
    EXPECT_GT(tailAfterClick(), 1e-3) << "at 0 dB the hall rings on after the click";
}

}  // namespace
}  // namespace lk::testing
