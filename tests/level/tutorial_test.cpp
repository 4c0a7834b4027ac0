/*
 * Checks how a guide variant is picked from the host's value and the language, and drives
 * tutorials through a running engine. The page tests build a canvas whose dialogs write to the
 * shared journal, then advance time in ticks and compare the journal's order. A tap is a static
 * flag on Tutorial, so it shows its effect once ticks have run. The last test starts a level twice
 * and follows the stored hint count.
 */
#include "level/tutorial/tutorial.hpp"

#include <gmock/gmock.h>

#include "engine/audio/sound_system.hpp"
#include "engine/probe.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "level/room/level.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

TEST(GuideRules, TheHostsChoiceWinsOverTheLanguage) {
    EXPECT_EQ(guideVariant("red", "korean"), 0);
    EXPECT_EQ(guideVariant("black", "english"), 1);
    // With "default" the language decides: Korean, Japanese, Chinese and English give 1, German
    // gives 0. "red" and "black" above settle it alone, so "red" gives 0 even for Korean.
    EXPECT_EQ(guideVariant("default", "korean"), 1);
    EXPECT_EQ(guideVariant("default", "japanese"), 1);
    EXPECT_EQ(guideVariant("default", "chinese"), 1);
    EXPECT_EQ(guideVariant("default", "german"), 0);
    EXPECT_EQ(guideVariant("", "english"), 0);
}

class TutorialPages : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The game's own mixer, whose levels a level's start sets.
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None,
                                                  std::filesystem::path(LATCHKEY_TEST_ASSETS) / "../../assets/sounds"});
    }
    /// A tutorial of `pages` pages, each journalling "page N".
    Tutorial& make(int pages) {
        journal().clear();
        Object& canvas = engine().create("Tutorial");
        // The canvas stays inactive while its pages are added, so the tutorial starts with the
        // full list when it is activated below, and the one tick after that journals "page 0".
        canvas.setActive(false);
        auto& tutorial = canvas.add<Tutorial>();
        for (int i = 0; i < pages; ++i) {
            Event page;
            const std::string text = "page " + std::to_string(i);
            page.add([text] { journal().push_back(text); });
            tutorial.dialogs.push_back(page);
        }
        tutorial.onAllFinishedDialogs.add([] { journal().push_back("finished"); });
        canvas.setActive(true);
        ticks(1);
        return tutorial;
    }
    void tap() { Tutorial::clickOnBackground = true; }
};

TEST_F(TutorialPages, TwoQuickTapsTurnOnePageAtOnceAndTheNextLater) {
    Tutorial& t = make(3);
    EXPECT_THAT(journal(), ElementsAre("page 0"));
    ticks(30);  // the first page may be turned after 0.3 s
    tap();
    ticks(1);
    tap();
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("page 0", "page 1"));
    // The second tap came one tick after the first and turned nothing then. It is kept, and the
    // page follows within these 20 ticks without another tap.
    ticks(20);
    EXPECT_THAT(journal(), ElementsAre("page 0", "page 1", "page 2"));
    EXPECT_EQ(t.index, 2);
}

TEST_F(TutorialPages, WithOnePageTheFirstTapFinishes) {
    Tutorial& t = make(1);
    ticks(30);
    tap();
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("page 0", "finished"));
    EXPECT_FALSE(t.object().activeSelf());
}

TEST_F(TutorialPages, TheHintLessonGivesAHintToAPlayerWithNone) {
    engine().create("Main Camera").add<PlayerPrefsController>();
    ticks(2);
    StoredValues::setIntArray("points", std::vector<int>(140, -1));
    PlayerPrefs::SetInt("hintsLeft", 0);
    // Each run builds a fresh level and destroys it afterwards, so only the stored hint count
    // carries over from the first start to the second.
    const auto start = [this] {
        Object& level = engine().create("3(Clone)");
        level.setActive(false);
        level.add<Level>().id = 3;
        level.add<TutorialAfterFinished>();
        level.setActive(true);
        ticks(2);
        engine().destroy(&level);
        ticks(1);
    };
    start();
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 1);
    start();
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 1) << "a player with a hint is given none";
}

}  // namespace
}  // namespace lk::testing
