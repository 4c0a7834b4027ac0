/*
 * Tests how sources and mixers named in content are resolved, and which file and line is blamed
 * when that fails. The fixture writes the sound files and makes the engine, but each test installs
 * the sound system itself, since the output is its own choice. After that, tests load documents
 * through the library or a scene, or name a clip from code. The last suite repeats one damaged
 * sound with and without a device.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/object.hpp"

namespace lk::testing {

/// A component that holds a mixer, as the game's sound registry does.
class MixerHolder final : public Component {
public:
    MixerRef mixer;
    static void describe(Schema<MixerHolder>& schema) { schema.field("mixer", &MixerHolder::mixer); }
};
LK_COMPONENT(MixerHolder);

namespace {

using ::testing::HasSubstr;

class SoundContent : public SoundTest {
protected:
    // The base class has to run first, as it writes main.mixer into the same folder that the two
    // files below go to.
    void SetUp() override {
        SoundTest::SetUp();
        EngineSetup setup;
        setup.scenes = {"sounds"};
        makeEngine(setup);
        folder().tone("tone", 0.5F, 440.0F);
        // The text opens with the marker of a real FLAC file, so looking at the first four bytes
        // is not enough to find it damaged.
        folder().text("damaged.flac", "fLaC but not really a sound");
    }
};

TEST_F(SoundContent, SourcesComeFromContentAndPlayWhenEnabled) {
    install(SoundOutput::None);
    engine().loadScene(0);
    ticks(1);
    const SoundSource& radio = *engine().find("radio")->get<SoundSource>();
    EXPECT_EQ(radio.clip().name, "tone");
    EXPECT_EQ(radio.group.toText(), "music");
    EXPECT_EQ(radio.volume, 0.5F);
    EXPECT_TRUE(radio.loop);
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_EQ(radio.clipLength(), 0.5F);
    // 40 ticks of 1/60 s are 0.67 s, longer than the clip's 0.5 s, so a source that did not loop
    // would have ended.
    ticks(40);
    EXPECT_TRUE(radio.isPlaying()) << "it loops";
    EXPECT_EQ(engine().find("radio")->get<MixerHolder>()->mixer->level("music"), -15.0F);

    // A clone plays on its own when it is enabled, from the start.
    Object& copy = engine().instantiate(*engine().find("radio"));
    EXPECT_TRUE(copy.get<SoundSource>()->isPlaying());
    // The original is more than 40 ticks on by now, so a clone that copied its place would not
    // read 0. No tick has passed since instantiate(), which therefore starts the clone itself.
    EXPECT_EQ(copy.get<SoundSource>()->time(), 0.0F);

    SoundSource& silent = *engine().find("silent")->get<SoundSource>();
    silent.play();
    EXPECT_FALSE(silent.isPlaying()) << "a source without a clip plays nothing";
}

TEST_F(SoundContent, AMissingOrDamagedSoundNamesTheFile) {
    install(SoundOutput::None);
    struct Case {
        const char* document;
        int line;
        const char* says;
    };
    // The line is that of the document which names the sound, group or mixer. For the damaged
    // sound the message adds the sound's own file, while file() still gives the document.
    const Case cases[] = {
        {"unknown-sound", 2, "no sound \"tones\"; did you mean \"tone\""},
        {"damaged-sound", 3, "sounds/damaged.flac: not a readable sound"},
        {"unknown-group", 2, "no mixer group \"musik\"; did you mean \"music\""},
        {"unknown-mixer", 2, "no mixer \"mian\"; did you mean \"main\""},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("broken/") + c.document;
        try {
            engine().library().load(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), name + ".xml") << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
    }

    // Code that names a sound meets the same checks when it plays it.
    SoundSource& source = engine().create("speaker").add<SoundSource>();
    // Naming a clip that does not exist is no error yet; the exception is expected from play().
    source.setClipNamed("gone");
    EXPECT_THAT([&] { source.play(); }, ::testing::ThrowsMessage<SoundError>(HasSubstr("sounds/gone.flac")));
    source.setClipNamed("../tone");
    EXPECT_THROW(source.play(), SoundError) << "a name never leads out of the sounds folder";
}

TEST_F(SoundContent, ABrokenMixerLayoutNamesItsOwnFile) {
    install(SoundOutput::None);
    // This replaces the good layout after install(), so the test relies on the layout being read
    // no earlier than the scene load below.
    folder().text("main.mixer", "<mixer>\n  <group name=\"master\" level=\"-3 dB\"/>\n</mixer>\n");
    try {
        engine().library().load("scenes/sounds");
        ADD_FAILURE() << "the scene loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "sounds/main.mixer") << e.what();
        EXPECT_EQ(e.line(), 2);
    }
}

/// Sound that is damaged past its header is found only when it is decoded for a device; without one the run goes on
/// by the same rules.
class DamagedData : public SoundContent, public ::testing::WithParamInterface<SoundOutput> {};

TEST_P(DamagedData, IsAFaultNamingTheFileAndTheRulesStillHold) {
    folder().tone("cut", 2.0F, 440.0F);
    // The front of the file, where FLAC keeps the length of the sound, survives the cut. The clip
    // therefore still counts as 2 s long.
    folder().truncate("cut", 4000);
    SoundSystem& system = install(GetParam());
    SoundSource& source = engine().create("speaker").add<SoundSource>();
    source.setClipNamed("cut");
    source.play();
    // Only the loopback output decodes the samples, so a fault is announced for that run alone.
    if (GetParam() == SoundOutput::Loopback) expectFaults(1);
    // 60 ticks are 1 s, half of the clip: the source must still be playing, at 1.0 s, though its
    // data ended long before.
    ticks(60);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0F, 1e-4F);
    source.play();
    ticks(1);
    if (GetParam() == SoundOutput::Loopback) {
        // Exactly zero is expected: not even the part before the cut is heard.
        EXPECT_EQ(loudest(system.render(SoundFolder::kRate / 10)), 0.0F);
        EXPECT_THAT(joined(), HasSubstr("sounds/cut.flac: the sound is damaged"));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, DamagedData, ::testing::Values(SoundOutput::None, SoundOutput::Loopback),
                         [](const auto& info) { return info.param == SoundOutput::None ? "NoDevice" : "Loopback"; });

}  // namespace
}  // namespace lk::testing
