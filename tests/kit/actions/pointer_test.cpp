/*
 * Drives the OnEnableOnDisable components of a small room and checks their effects on objects,
 * time scale, texts and stored values. The fixture places the room "pointer" over an in-memory
 * preference store; a test then calls a component's method, lets frames or seconds pass, and
 * compares the lines heard through said(). A said() call yields just what was heard since the
 * previous one, so the order of calls and checks inside a test matters. One test needs no engine:
 * it feeds tutorialOpening a table of cases.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "kit/actions/actions_fixture.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/room/level_controller.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the tests that need the room. The pointer object starts inactive in it, which is why
// a first setActive(true) already fires the enabling event.
class TapPointer : public ActionsTest {
protected:
    void SetUp() override {
        // Comes first because the base set-up provides the engine that the following lines use.
        ActionsTest::SetUp();
        // Tests write "points", "package_bought" and "hintsLeft"; a store of their own in memory
        // keeps these values from carrying over between tests.
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // The game's own mixer, whose levels a level's start sets.
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, assets() / "../../assets/sounds"});
        place("pointer");
    }
    OnEnableOnDisable& pointer() { return on<OnEnableOnDisable>("pointer"); }
    glm::vec3 pointerAt() { return at("pointer").transform().position(); }
    // Asks about the picture's Sprite, not about the pointer object: the object can be active
    // while its picture is hidden.
    bool pictureShows() { return on<Sprite>("pointer/picture").enabled(); }
};

TEST_F(TapPointer, EnablingAndDisablingFireTheirEventsAndOneEnablingCanBeSkipped) {
    at("pointer").setActive(true);
    EXPECT_THAT(said(), ElementsAre("room: shown", "room: pulse"));
    // Listeners are counted from 0: listener 0 says "shown" and listener 1 says "pulse".
    pointer().DeactivateListenerOnEnable(1);
    pointer().DisableOnce();
    // DisableOnce leaves this disabling alone and swallows the enabling after it, so of the two
    // switches only "hidden" is heard.
    at("pointer").setActive(false);
    at("pointer").setActive(true);
    EXPECT_THAT(said(), ElementsAre("room: hidden")) << "the skipped enabling fires nothing";
    // The skip is used up by now, so this enabling speaks again, though without "pulse".
    at("pointer").setActive(false);
    at("pointer").setActive(true);
    EXPECT_THAT(said(), ElementsAre("room: hidden", "room: shown")) << "listener 1 stays off";
    pointer().ActivateListenerOnEnable(1);
    pointer().ActivateListenerOnEnable(7);  // no listener there: harmless
    engine().destroy(&at("pointer"));
    // The event is looked for after a further frame, which gives the destruction time to be
    // carried out.
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("room: hidden")) << "destruction counts as disabling";
}

TEST_F(TapPointer, PlacingRestartsThePointerOnItsTargetAndFollowsIt) {
    // The pointer is still inactive here, so no "hidden" comes before "shown".
    pointer().SetPosition(&at("drawer"));
    EXPECT_THAT(said(), ElementsAre("room: shown", "room: pulse")) << "an inactive pointer is only shown";
    EXPECT_EQ(pointerAt(), glm::vec3(2, 1, 8));
    // An active pointer is switched off and on again, which fires both events and so restarts it.
    pointer().SetPositionLastOne(&at("lamp"));
    EXPECT_THAT(said(), ElementsAre("room: hidden", "room: shown", "room: pulse"));
    EXPECT_EQ(pointerAt(), glm::vec3(-3, 0.5, 8));
    at("lamp").transform().setPosition({-2, 0, 8});
    ticks(1);
    EXPECT_EQ(pointerAt(), glm::vec3(-2, 0, 8)) << "the pointer keeps to its target every frame";

    // A failed lookup keeps the old target, and the pointer is not restarted either: the list at
    // the end of this test holds no events from these two calls.
    pointer().SetPositionByName("nowhere");
    pointer().SetPositionByName("toNextLvl");  // inactive objects are not found by name
    EXPECT_EQ(pointerAt(), glm::vec3(-2, 0, 8));
    // This line is the source of the single "hidden" expected below; the placing by name then only
    // has to show the pointer.
    at("pointer").setActive(false);
    pointer().SetPositionByName("drawer");
    EXPECT_TRUE(at("pointer").activeSelf());
    EXPECT_EQ(pointerAt(), glm::vec3(2, 1, 8));
    EXPECT_THAT(said(), ElementsAre("room: hidden", "room: shown", "room: pulse"));
}

TEST_F(TapPointer, DelayedPlacingsShowTheHiddenPointerAtOnceAndLandAfterTheirWait) {
    // Pairs a placing method, held as a member pointer so that one loop can run them all, with the
    // seconds it waits.
    struct Case {
        void (OnEnableOnDisable::*place)(Ref<Object>);
        float wait;
    };
    // The digits in the method names are not the waits: SetPositionDelay22 waits 0.25 s, and the
    // methods ending in 16 and 29 both wait 4 s.
    const Case cases[] = {
        {&OnEnableOnDisable::SetPositionDelay, 1.0F},   {&OnEnableOnDisable::SetPositionDelay22, 0.25F},
        {&OnEnableOnDisable::SetPositionDelay36, 2.3F}, {&OnEnableOnDisable::SetPositionDelay16, 4.0F},
        {&OnEnableOnDisable::SetPositionDelay29, 4.0F},
    };
    for (const Case& c : cases) {
        // Each round starts from the lamp, so that staying at the old place can be told from
        // landing on the drawer.
        pointer().SetPosition(&at("lamp"));
        (pointer().*c.place)(&at("drawer"));
        EXPECT_TRUE(at("pointer").activeSelf());
        EXPECT_FALSE(pictureShows()) << c.wait;
        // Looks 0.1 s before and 0.05 s after the landing is due. For a wait of 0.25 s that means
        // at about 0.15 s and 0.30 s.
        seconds(c.wait - 0.1F);
        EXPECT_EQ(pointerAt(), glm::vec3(-3, 0.5, 8)) << "it keeps its old place, hidden, for " << c.wait << " s";
        seconds(0.15F);
        EXPECT_TRUE(pictureShows()) << c.wait;
        EXPECT_EQ(pointerAt(), glm::vec3(2, 1, 8)) << c.wait;
    }

    pointer().PositionOnNextLevelDeley(0.5F);
    // The way out becomes active only after the placing was asked for, while its wait of 0.5 s is
    // still running.
    at("toNextLvl").setActive(true);
    seconds(0.55F);
    EXPECT_EQ(pointerAt(), glm::vec3(0.5, -1, 8)) << "onto the level's way out";

    pointer().SetPositionDelay(&at("lamp"));
    seconds(0.5F);
    // The placing is due after 1 s and the pointer goes off after 0.5 s. The check comes at 1.5 s,
    // well past the time it would have landed.
    at("pointer").setActive(false);  // hiding the pointer abandons the placing
    seconds(1);
    EXPECT_EQ(pointerAt(), glm::vec3(0.5, -1, 8));
}

TEST_F(TapPointer, StartTimeCancelsAPendingStop) {
    auto& clock = on<OnEnableOnDisable>("clock");
    clock.StopTime(2);
    // The stop is due at 2 s and is cancelled at 1 s. Looking again at 3 s shows that it did not
    // merely come late.
    seconds(1);
    clock.StartTime();
    seconds(2);
    EXPECT_EQ(engine().time().timeScale(), 1.0F);

    clock.StopTime(0.5F);
    seconds(0.6F);
    EXPECT_EQ(engine().time().timeScale(), 0.0F);
    clock.StopTime(0.1F);
    seconds(1);
    EXPECT_EQ(engine().time().timeScale(), 0.0F) << "the second stop waits in stopped time";
    // Takes effect within the call: the scale is back at 1 without a frame in between.
    clock.StartTime();
    EXPECT_EQ(engine().time().timeScale(), 1.0F);
}

TEST(TutorialCheck, AnUnsolvedTutorialLevelOpensWithItsFirstHint) {
    // Indexed by level ID, with -1 for an unsolved level; only level 2 has a score here.
    const std::vector<int> solvedSecond{-1, -1, 900, -1};
    struct Case {
        const char* name;
        bool tutorial;
        std::vector<int> points;
        // Selects the entry of points. It is given apart from the name, so a case can let the two
        // disagree: "1(Clone)" with ID 2 reads 900 and counts as solved.
        int id;
        bool firstStepDone;
        LevelOpening opening;
    };
    const Case cases[] = {
        {"0(Clone)", true, solvedSecond, 0, false, LevelOpening::FirstHint},
        {"2(Clone)", true, solvedSecond, 0, false, LevelOpening::StartEvent},  // 2 and 63 open with their event
        {"63(Clone)", true, solvedSecond, 0, false, LevelOpening::StartEvent},
        {"3(Clone)", true, solvedSecond, 3, true, LevelOpening::Nothing},  // its first step is already done
        {"3(Clone)", true, solvedSecond, 3, false, LevelOpening::FirstHint},
        {"1(Clone)", true, solvedSecond, 2, false, LevelOpening::StartEvent},    // the entry by level ID is solved
        {"2(Clone)", true, solvedSecond, 2, false, LevelOpening::Nothing},       // level 2 once solved: nothing
        {"12(Clone)", false, solvedSecond, 0, false, LevelOpening::StartEvent},  // not a tutorial
        {"2(Clone)", false, solvedSecond, 0, false, LevelOpening::Nothing},
        // On the very first start the level loads before "points" is stored: a missing entry is never solved.
        {"0(Clone)", true, {}, 0, false, LevelOpening::FirstHint},
        {"1(Clone)", true, {-1}, 1, false, LevelOpening::FirstHint},
        {"3(Clone)", true, {}, 3, true, LevelOpening::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tutorialOpening(c.name, c.tutorial, c.points, c.id, c.firstStepDone), c.opening)
            << c.name << " with " << c.points.size() << " entries at " << c.id;
    }
}

TEST_F(TapPointer, TheStartCheckOfTutorialTwoReadsItsScoreByLevelId) {
    // Runs the check on a fresh copy of the level. The journal is cleared after the level's first
    // frame, so only CheckTutorial is heard, and it is read before the copy is destroyed, so that
    // the destruction adds nothing.
    auto start = [this] {
        Object& level = engine().instantiate(engine().library().load("actions/tutorial-start")->root());
        ticks(1);
        journal().clear();
        level.findChild("check")->get<OnEnableOnDisable>()->CheckTutorial();
        const auto heard = said();
        engine().destroy(&level);
        ticks(1);
        return heard;
    };
    EXPECT_THAT(start(), ElementsAre("plan: start event")) << "before \"points\" is ever stored, as on a first start";
    // Entry 2 holds 900, so the level counts as solved. The last case puts -1 there and hears the
    // same as with nothing stored.
    StoredValues::setIntArray("points", {-1, -1, 900});
    EXPECT_THAT(start(), IsEmpty()) << "level 2 once solved";
    StoredValues::setIntArray("points", {-1, -1, -1});
    EXPECT_THAT(start(), ElementsAre("plan: start event"));
}

TEST_F(TapPointer, TheNoAdsChoresReadThePurchaseMarkerTheirOwnWays) {
    auto& noAds = on<OnEnableOnDisable>("noAds");
    auto& spinner = on<OnEnableOnDisable>("spinner");
    PlayerPrefs::SetInt("package_bought", 2);  // bought something, not the no-ads package
    noAds.TurnOfForNoAdsMode();
    EXPECT_TRUE(at("noAds").activeSelf());
    spinner.CloseSpinnerForNoAdsMode();
    EXPECT_THAT(said(), IsEmpty());
    // The spinner does not close inside the call but within the next frames, hence the empty
    // journal just above.
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("room: spinner closed"));

    PlayerPrefs::SetInt("package_bought", 1);
    noAds.TurnOfForNoAdsMode();
    EXPECT_FALSE(at("noAds").activeSelf());
    PlayerPrefs::SetInt("package_bought", 0);
    // With the marker at 0 and only the bridge's flag set, the spinner says nothing, and the
    // object hidden before is not shown again.
    CommunicationController::noAdsMode = true;
    noAds.TurnOfForNoAdsMode();
    EXPECT_FALSE(at("noAds").activeSelf());
    spinner.CloseSpinnerForNoAdsMode();
    ticks(2);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(TapPointer, TheFreeRewardHeaderTakesTheTagOfTheReward) {
    auto& header = on<OnEnableOnDisable>("header");
    auto& text = on<LocalizedText>("header");
    header.CheckFreeHintDialogHeaderText();  // the bridge's start value names no reward kind
    EXPECT_EQ(text.xmlTag, "watchVideo");
    EXPECT_TRUE(text.enabled());
    // The reward kind picks the tag: "double_coins" gives "doubleCoins", while the start value
    // gave "watchVideo".
    CommunicationController::reward = std::string("double_coins");
    header.CheckFreeHintDialogHeaderText();
    EXPECT_EQ(text.xmlTag, "doubleCoins");

    PlayerPrefs::SetInt("hintsLeft", 12);
    on<OnEnableOnDisable>("hints").SetAsHintsLeft();
    EXPECT_EQ(on<Label>("hints").text, "12");
}

TEST_F(TapPointer, OnlyTheComponentThatHidTheTutorialShowsItAgain) {
    auto& hints = on<OnEnableOnDisable>("hints");
    auto& clock = on<OnEnableOnDisable>("clock");
    // Hidden directly and not through a component, so no component has a claim to show it again.
    at("tutorial").setActive(false);
    hints.TurnOnTutorial();
    EXPECT_FALSE(at("tutorial").activeSelf()) << "nothing was hidden by it";
    hints.TurnOffTutorial();
    at("tutorial").setActive(true);
    hints.TurnOnTutorial();
    EXPECT_TRUE(at("tutorial").activeSelf());

    hints.TurnOffTutorial();
    EXPECT_FALSE(at("tutorial").activeSelf());
    // The mark of having hidden the tutorial belongs to the component: clock cannot use the one
    // that hints has set.
    clock.TurnOnTutorial();
    EXPECT_FALSE(at("tutorial").activeSelf()) << "another component did not hide it";
    hints.TurnOnTutorial();
    EXPECT_TRUE(at("tutorial").activeSelf());
    // Hidden directly once more; the mark was used up by the showing before, so hints leaves the
    // tutorial off.
    at("tutorial").setActive(false);
    hints.TurnOnTutorial();
    EXPECT_FALSE(at("tutorial").activeSelf()) << "once shown again, the flag is spent";
}

TEST_F(TapPointer, ComingBackFromTheRatingPageClosesTheRateScreen) {
    auto& bridge = engine().create(std::string(CommunicationController::kObjectName)).add<CommunicationController>();
    // Lets the new bridge start before the first pause reaches it.
    ticks(1);
    engine().pause(true);
    EXPECT_TRUE(at("RateScreen").activeSelf()) << "the player was not sent to the rating page";
    engine().pause(false);
    // Marks the player as sent to the rating page. The next pause closes the screen and clears the
    // flag within the call, without waiting for the resume.
    bridge.waitRateGame = true;
    engine().pause(true);
    EXPECT_FALSE(at("RateScreen").activeSelf());
    EXPECT_FALSE(bridge.waitRateGame);
    EXPECT_TRUE(at("clock").activeSelf()) << "only the rate screen reacts";
}

}  // namespace
}  // namespace lk::testing
