/*
 * Tests the mixer first by itself and then inside an engine. A layout is parsed from text, after
 * which levels are read and set by exposed name in decibels, while gains are asked for by group
 * index and take in the groups above. A table of faulty layouts pins the file, line and wording of
 * each error, and the last test changes levels and loads a second scene to see that they stay.
 */
#include "engine/audio/mixer.hpp"

#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/base/errors.hpp"

namespace lk::testing {
namespace {

using ::testing::HasSubstr;

TEST(MixerLevels, AreReadableClampedAndScaleEverythingBelowThem) {
    Mixer mixer = Mixer::parse("main", kTestMixer, "sounds/main.mixer");
    EXPECT_EQ(mixer.level("music"), -15.0F);
    EXPECT_EQ(mixer.level("master"), 0.0F);
    EXPECT_EQ(mixer.level("reverb"), -80.0F);
    EXPECT_EQ(mixer.level("nothing"), std::nullopt);
    // An unknown name and a NaN are both refused with false. NaN compares false with either bound,
    // so clamping could not bring it into range.
    EXPECT_FALSE(mixer.setLevel("nothing", 0.0F));
    EXPECT_FALSE(mixer.setLevel("master", std::nanf("")));
    // ElementsAre checks order as well: the names come sorted, not in the order of the layout,
    // where "master" is first.
    EXPECT_THAT(mixer.exposedNames(), ::testing::ElementsAre("hallLevel", "master", "music", "reverb", "soundfx"));

    // A number out of range is accepted, unlike NaN, and stored as the nearest bound.
    EXPECT_TRUE(mixer.setLevel("master", -200.0F));
    EXPECT_EQ(mixer.level("master"), kSilentDecibels);
    mixer.setLevel("master", 35.0F);
    EXPECT_EQ(mixer.level("master"), kLoudestDecibels);

    const int effects = mixer.groupIndex("effects");
    const int music = mixer.groupIndex("music");
    mixer.setLevel("master", -6.0F);
    // A gain is 10^(dB/20), so -6 dB gives 0.5012. The group itself is at 0 dB and adds nothing.
    EXPECT_NEAR(mixer.gainOf(effects), 0.5012F, 1e-4F);
    // Gains multiply down the tree: the group's own -15 dB is 0.1778, which makes about 0.089 with
    // the master.
    EXPECT_NEAR(mixer.gainOf(music), 0.5012F * 0.1778F, 1e-4F);
    mixer.setLevel("master", -80.0F);
    // The formula alone would give 0.0001 here, so the lowest level has to be a case of its own.
    EXPECT_EQ(mixer.gainOf(effects), 0.0F) << "-80 dB is silence, not merely quiet";
    mixer.setLevel("master", 0.0F);
    // Just above the bound the formula holds again, giving about 0.0001. The master must be back
    // at 0 dB first, or the product would be 0 whatever this level is.
    mixer.setLevel("soundfx", -79.9F);
    EXPECT_GT(mixer.gainOf(effects), 0.0F);

    EXPECT_THAT(mixer.reverbsOf(mixer.groupIndex("hall")), ::testing::ElementsAre(0));
    EXPECT_TRUE(mixer.reverbsOf(effects).empty());
    EXPECT_EQ(mixer.reverbGain(0), 0.0F);
    mixer.setLevel("reverb", 0.0F);
    EXPECT_EQ(mixer.reverbGain(0), 1.0F);
}

TEST(MixerLayout, FaultsNameTheFileAndLine) {
    struct Case {
        const char* layout;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"<mixer>\n  <group name=\"a\" levle=\"-3\"/>\n</mixer>", 2, "did you mean \"level\""},
        {"<mixer>\n  <group name=\"a\"/>\n  <group name=\"a\"/>\n</mixer>", 3, "two groups named \"a\""},
        {"<mixer>\n  <group name=\"a\" level=\"loud\"/>\n</mixer>", 2, "level is a number, not \"loud\""},
        {"<mixer>\n\n  <group name=\"a\" level=\"30\"/>\n</mixer>", 3, "level is from -80 to 20"},
        {"<mixer>\n  <group name=\"a\" exposed=\"x\"/>\n  <group name=\"b\" exposed=\"x\"/>\n</mixer>", 3,
         "\"x\" is exposed twice"},
        {"<mixer>\n  <group name=\"a\">\n    <echo/>\n  </group>\n</mixer>", 3, "not <echo>"},
        {"<mixer>\n  <group name=\"a\"><reverb decay=\"90\"/></group>\n</mixer>", 2, "decay is from 0.1 to 20"},
        {"<mixer>\n  <group name=\"a\"\n</mixer>", 3, "malformed XML"},
        {"<mix/>", 1, "a mixer layout is a <mixer>"},
    };
    for (const Case& c : cases) {
        try {
            Mixer::parse("main", c.layout, "sounds/main.mixer");
            ADD_FAILURE() << c.layout << " was read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "sounds/main.mixer");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
    }
}

class MixerOfAnEngine : public SoundTest {};

TEST_F(MixerOfAnEngine, KeepsItsLevelsAcrossSceneLoads) {
    EngineSetup setup;
    setup.scenes = {"one", "two"};
    makeEngine(setup);
    SoundSystem& system = install(SoundOutput::None);
    engine().loadScene(0);
    ticks(1);
    // Both values differ from the layout's 0 and -15, so a mixer read afresh for the second scene
    // would show.
    system.mixer().setLevel("master", -80.0F);
    system.mixer().setLevel("music", -3.0F);
    engine().loadScene(1);
    ticks(2);
    ASSERT_EQ(engine().activeScene().name(), "two");
    EXPECT_EQ(SoundSystem::of(engine()).mixer().level("master"), -80.0F);
    EXPECT_EQ(
        MixerRef {} -> level("music"), -3.0F);
}

}  // namespace
}  // namespace lk::testing
