/*
 * Runs the desktop game services against a temporary data folder and checks sign-in, saved games,
 * scores and the select screen. Requests take a callback that is answered in a later tick, so the
 * tests make a request, run ticks and then look at what the callback stored. The folder outlives
 * each services object, which lets a test build the services again and see what was kept. Forced
 * failures are armed before the request they are meant to hit.
 */
#include "platform/desktop/desktop_game_services.hpp"

#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

/// The local profile on the game's own baked assets, where the service's screen document lives.
class DesktopServices : public EngineTest {
protected:
    // The assets are found beside the test's own executable through the /proc/self/exe link, so
    // the working directory does not matter. The engine and its in-memory preferences must be in
    // place before the services are built on them.
    void SetUp() override {
        EngineTest::SetUp();
        EngineSetup setup;
        setup.assets = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
        makeEngine(std::move(setup));
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        services_ = std::make_unique<DesktopGameServices>(engine(), folder_.path());
    }
    void TearDown() override {
        // The services were built on the engine, so they go first, while it still exists.
        services_.reset();
        EngineTest::TearDown();
    }
    /// Starts the services again on the same data folder, as a relaunch does.
    void relaunch() { services_ = std::make_unique<DesktopGameServices>(engine(), folder_.path()); }
    // Returns false both for a refusal and when no answer arrives within the one tick.
    bool signIn() {
        bool answer = false;
        services_->signIn([&answer](bool success) { answer = success; });
        ticks(1);
        return answer;
    }
    /// Opens, writes and returns the game of that name.
    void save(const std::string& name, std::vector<std::uint8_t> payload, double played) {
        std::optional<SavedGame> opened;
        services_->openSavedGame(name, [&](ServiceStatus, std::optional<SavedGame> g) { opened = g; });
        ticks(1);
        ASSERT_TRUE(opened);
        ServiceStatus status = ServiceStatus::InternalError;
        services_->commitUpdate(*opened, {"about " + name, played, std::move(payload)},
                                [&](ServiceStatus s, std::optional<SavedGame>) { status = s; });
        ticks(1);
        ASSERT_EQ(status, ServiceStatus::Success);
    }

    TempFolder folder_;
    std::unique_ptr<DesktopGameServices> services_;
};

TEST_F(DesktopServices, TheProfileKeepsTheSignInAndTheSavedGamesAcrossALaunch) {
    EXPECT_FALSE(services_->signedIn());
    EXPECT_TRUE(signIn());
    save("Autosave", {1, 2, 3}, 40);
    // The name holds a path step on purpose: it must come back unchanged in the list, yet create
    // nothing called "outside" in the data folder.
    save("../outside", {9}, 10);
    relaunch();
    EXPECT_TRUE(services_->signedIn());
    const std::vector<SavedGame> games = services_->savedGames();
    ASSERT_EQ(games.size(), 2U);
    EXPECT_EQ(games[0].name, "../outside") << "the latest first";
    EXPECT_EQ(games[1].description, "about Autosave");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "outside")) << "a name never becomes a path";
    std::vector<std::uint8_t> read;
    services_->readSavedGame(games[1], [&](ServiceStatus, std::vector<std::uint8_t> bytes) { read = bytes; });
    ticks(1);
    EXPECT_THAT(read, ::testing::ElementsAre(1, 2, 3));

    services_->signOut();
    relaunch();
    EXPECT_FALSE(services_->signedIn());
}

TEST_F(DesktopServices, SignedOutOrMadeToFailEveryRequestFailsOnceAndLater) {
    // Starts at the value the request must not give, so the check before the tick shows that the
    // callback has not run, and the one after it that it has.
    ServiceStatus opened = ServiceStatus::Success;
    services_->openSavedGame("Autosave", [&](ServiceStatus s, std::optional<SavedGame>) { opened = s; });
    EXPECT_EQ(opened, ServiceStatus::Success) << "answers wait for the next tick";
    ticks(1);
    EXPECT_EQ(opened, ServiceStatus::NotSignedIn);

    services_->failNext(DesktopGameServices::Request::SignIn);
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(signIn()) << "a fault is used once";
    services_->failNext(DesktopGameServices::Request::Commit);
    int answers = 0;
    // The commit is made from inside the open callback, so its answer needs a further tick. Three
    // ticks cover both steps and leave room for a wrong second answer to be counted.
    services_->openSavedGame("Autosave", [&](ServiceStatus, std::optional<SavedGame> g) {
        services_->commitUpdate(*g, {"d", 1, {7}}, [&](ServiceStatus s, std::optional<SavedGame>) {
            ++answers;
            opened = s;
        });
    });
    ticks(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(opened, ServiceStatus::NetworkError);
    // The game that was opened is listed although its commit failed.
    EXPECT_EQ(services_->savedGames().size(), 1U);

    services_->reportScore("board", 30, {});
    services_->reportScore("board", 20, {});
    services_->signOut();
    services_->reportScore("board", 90, {});
    // The best score is 30: the later 20 is lower, and the 90 was reported after signing out, so
    // it does not count.
    ticks(1);
    EXPECT_EQ(services_->bestScore("board"), 30);
}

TEST_F(DesktopServices, TheSelectScreenAnswersOnceForTheRowTheNewSaveOrTheClose) {
    ASSERT_TRUE(signIn());
    save("Level_3", {1}, 5);
    // Saved last, so "Autosave" takes the first row, game0, and with a limit of one game "Level_3"
    // gets no row.
    save("Autosave", {2}, 6);
    struct Case {
        const char* press;
        SelectStatus status;
        const char* name;
    };
    // A null name means the callback must bring no game. Both Selected rows must bring one, the
    // create button included.
    for (const Case& c : std::vector<Case>{{"card/rows/game0", SelectStatus::Selected, "Autosave"},
                                           {"card/create", SelectStatus::Selected, ""},
                                           {"card/close", SelectStatus::Cancelled, nullptr}}) {
        SCOPED_TRACE(c.press);
        int answers = 0;
        SelectStatus status = SelectStatus::Failed;
        std::optional<SavedGame> chosen;
        services_->showSelectScreen({"Save your progress", 1, true, true},
                                    [&](SelectStatus s, std::optional<SavedGame> g) {
                                        ++answers;
                                        status = s;
                                        chosen = g;
                                    });
        ticks(1);
        ASSERT_NE(services_->screen(), nullptr) << joined();
        EXPECT_EQ(services_->screen()->findPath("card/title")->get<Label>()->text, "Save your progress");
        EXPECT_EQ(services_->screen()->findPath("card/rows/game1"), nullptr) << "one game at most";
        // A second tap in the same tick, before the screen is gone, answers nothing more.
        Button& button = *services_->screen()->findPath(c.press)->get<Button>();
        button.onClick.fire();
        button.onClick.fire();
        ticks(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(chosen.has_value(), c.name != nullptr);
        if (chosen) {
            EXPECT_EQ(chosen->name, c.name);
        }
        EXPECT_EQ(services_->screen(), nullptr);
    }
}

}  // namespace
}  // namespace lk::testing
