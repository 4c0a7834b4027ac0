/*
 * Runs the dialogs of the real overlay screen in a test engine and checks how their hubs hide and
 * restore siblings, fire first and later showings, stop time and answer the back key. Listeners in
 * the screen write to the journal, so a test reads the order of events from it. Changes that take
 * effect later are given ticks before they are checked.
 */
#include <gmock/gmock.h>

#include "engine/input/input.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DialogHub : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        dialogs_ = engine().instantiate(engine().library().load("screens/overlay")->root()).findChild("Dialogs");
        // The first tick lets the new screen start up, which may write to the journal. Clearing it
        // again gives every test an empty one.
        ticks(1);
        journal().clear();
    }
    // The name must belong to a child of the dialogs: the result is used without a check, and hub
    // also needs an OnStart on it.
    Object& dialog(std::string_view name) { return *dialogs_->findChild(name); }
    OnStart& hub(std::string_view name) { return *dialog(name).get<OnStart>(); }
    Object* dialogs_ = nullptr;
};

TEST_F(DialogHub, AnOverlayHidesItsSiblingsAndBringsBackExactlyThose) {
    hub("Help").DeactivateSiblings();
    EXPECT_TRUE(dialog("Help").activeSelf());
    EXPECT_FALSE(dialog("Shop").activeSelf());
    EXPECT_FALSE(dialog("FinishGame").activeSelf());
    // The level-complete screen's hub is switched off first, without its listener 5.
    EXPECT_THAT(journal(), ElementsAre("log says [0]", "log says [1]", "log says [2]", "log says [3]", "log says [4]"));
    journal().clear();

    hub("Help").ActivateSiblings();
    EXPECT_TRUE(dialog("Shop").activeSelf());
    EXPECT_TRUE(dialog("FinishGame").activeSelf());
    EXPECT_TRUE(hub("FinishGame").enabled());
    EXPECT_FALSE(dialog("Settings").activeSelf()) << "what was hidden before stays hidden";
    EXPECT_FALSE(dialog("Intro").activeSelf());
    // The hub is given two ticks to finish before its list is expected to be empty.
    ticks(2);
    EXPECT_THAT(hub("Help").activeDialogs, IsEmpty());

    dialog("FinishGame").setActive(false);
    // Six entries: listeners 0 to 4 as before, and now listener 5 too.
    EXPECT_EQ(journal().size(), 6U) << "listener 5 is back on once the overlay has closed";
}

TEST_F(DialogHub, TheFirstShowingFiresOnlyTheStartEvent) {
    dialog("Intro").setActive(true);
    ticks(1);
    EXPECT_THAT(journal(), ElementsAre("log says [started]"));
    // Hiding and showing again takes the other path: no tick is needed, and the last entry is the
    // shown event.
    dialog("Intro").setActive(false);
    dialog("Intro").setActive(true);
    EXPECT_EQ(journal().back(), "log says [shown]");
}

TEST_F(DialogHub, StartingTimeCancelsAPendingStop) {
    // The stop is still waiting when StartTime comes two ticks later. The second half runs the
    // same delay for ten ticks and does reach 0, which shows that the first ten ticks were long
    // enough for a stop that had not been cancelled.
    hub("Help").StopTime(0.1F);
    ticks(2);
    hub("Help").StartTime();
    ticks(10);
    EXPECT_EQ(engine().time().timeScale(), 1.0F);
    hub("Help").StopTime(0.1F);
    ticks(10);
    EXPECT_EQ(engine().time().timeScale(), 0.0F);
    hub("Help").StartTime();
}

TEST_F(DialogHub, TheBackKeyPressesEveryBackButtonUnlessSwitchedOff) {
    int presses = 0;
    for (const char* name : {"Shop", "FinishGame"}) {
        Object& o = dialog(name);
        auto& button = o.add<Button>();
        button.onClick.add([&presses] { ++presses; });
        o.add<BackButton>();
    }
    Object& start = engine().create("StartScreen");
    Object& quit = engine().create("QuitDialog");
    quit.setActive(false);
    start.add<BackQuitGame>().dialog = Ref<Object>(&quit);
    // A static switch shared by all instances, so the test sets it itself.
    BackQuitGame::enabledDialog = true;

    // A full press and release, with a tick after each so that the engine handles them one after
    // the other and the next call counts as a new press.
    const auto back = [this] {
        InputEvent press;
        press.kind = InputEvent::Kind::KeyDown;
        engine().input().queue(press);
        ticks(1);
        press.kind = InputEvent::Kind::KeyUp;
        engine().input().queue(press);
        ticks(1);
    };
    back();
    // One press for each of the two buttons, while the quit dialog takes the start screen's place.
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(quit.activeSelf());
    EXPECT_FALSE(start.activeSelf());

    BackButton::listenEscape = false;
    back();
    EXPECT_EQ(presses, 2);
    // Static as well, so it is switched back on for the tests that follow.
    BackButton::listenEscape = true;
}

}  // namespace
}  // namespace lk::testing
