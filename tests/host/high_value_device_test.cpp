/*
 * Checks how the answer of a cloud function marks a device as high value and which analytics
 * events follow from that. The fake service answers on a separate thread, so each answer has to
 * cross to the main thread before it counts; `run` starts the components, waits for the threads
 * and ticks once more for this. Events are read back from the recording host. The prefs remember
 * what was sent, so a case that expects an event again needs a fresh store, while a flag already
 * stored stands for an earlier run.
 */
#include "host/high_value_device.hpp"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CC = CommunicationController;

/// Answers each call on a thread of its own, as the real service does.
class ThreadedFunctions final : public CallableFunctions {
public:
    CallableResult answer;
    std::vector<std::map<std::string, CallableValue>> arguments;

    // Destroying a thread that is still joinable ends the program, so the threads are joined
    // before the vector goes.
    ~ThreadedFunctions() override { finish(); }
    void call(std::string_view name, const std::map<std::string, CallableValue>& argument, Done done) override {
        EXPECT_EQ(name, "addMessage");
        arguments.push_back(argument);
        // The thread gets its own copy of the answer, so a test can change `answer` for the next
        // call without racing against a running one.
        threads_.emplace_back([done = std::move(done), answer = answer] { done(answer); });
    }
    /// Waits until every answer has been given.
    void finish() {
        for (std::thread& t : threads_) {
            // Joined threads stay in the list. The check allows repeated calls, which happen
            // because `run`, `TearDown` and the destructor each call `finish`.
            if (t.joinable()) t.join();
        }
    }

private:
    std::vector<std::thread> threads_;
};

std::vector<std::string> analytics(const RecordingHost& host) {
    std::vector<std::string> texts;
    for (const auto& c : host.callsTo("LogEventUsingFirebase"))
        texts.push_back(std::get<std::string>(c.arguments.at(0)));
    return texts;
}

/// The bridge with the check on its object, a host that enables it, and a service that answers on its own thread.
class HighValue : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        functions_ = std::make_shared<ThreadedFunctions>();
        Services::setFunctions(functions_);
        Services::setDeviceModel("Pixel 9");
        host().willReturn("IsCloudFuncionEnabled", true);
        host().willReturn("ReturnRemoteInitialized", true);
    }
    void TearDown() override {
        // The threads are joined first, so no answer can still arrive while the services and the
        // engine are taken down.
        functions_->finish();
        Services::setFunctions(nullptr);
        Services::setDeviceModel("");
        HostTest::TearDown();
    }
    /// Starts the bridge and the check, lets the service answer `text` and the answer reach the main thread.
    FirebaseFunctions& run(std::optional<std::string> text, bool country = false) {
        functions_->answer.text = std::move(text);
        host().willReturn("IsHighLTVcountry", country);
        Object& bridge = engine().create(std::string(CC::kObjectName));
        bridge.add<CC>();
        auto& check = bridge.add<FirebaseFunctions>();
        // The first tick lets the check start and make its call. Joining then guarantees that the
        // answer was handed over, and the second tick handles it on the main thread. Without the
        // join, the result would depend on thread timing.
        ticks(1);
        functions_->finish();
        ticks(1);
        return check;
    }
    ThreadedFunctions& functions() { return *functions_; }

private:
    std::shared_ptr<ThreadedFunctions> functions_;
};

TEST_F(HighValue, OnlyAnAnswerContainingTrueMarksTheDevice) {
    struct Case {
        std::string answer;
        bool high;
    };
    for (const Case& c : std::vector<Case>{{"true", true},
                                           {"result: true!", true},
                                           {"True", false},
                                           {"TRUE", false},
                                           {"false", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.answer);
        // The first two cases both expect the event. Without a new store, the flag saved by the
        // first would suppress it in the second.
        makeEngine();
        freshStore();
        // Forgets the recorded calls but keeps the scripted return values, so the cloud function
        // stays enabled for each case.
        host().forget();
        const FirebaseFunctions& check = run(c.answer);
        EXPECT_EQ(check.isHighLTVworld(), c.high);
        EXPECT_EQ(analytics(host()),
                  c.high ? std::vector<std::string>{"device_high_ltv_world"} : std::vector<std::string>{});
    }
    ASSERT_FALSE(functions().arguments.empty());
    const auto& argument = functions().arguments.back();
    EXPECT_EQ(std::get<std::string>(argument.at("text")), "Pixel 9");
    EXPECT_EQ(std::get<bool>(argument.at("push")), true);
}

TEST_F(HighValue, AHighValueCountryAddsTheBuyerEventsAndEachIsSentOnce) {
    // Two events go out at the start and two with the video. Each pair shares one stored flag,
    // which is why the second video call adds nothing.
    FirebaseFunctions& check = run("true", true);
    check.LogOnFirebaseVideo();
    check.LogOnFirebaseVideo();
    EXPECT_THAT(analytics(host()), ElementsAre("device_high_ltv_world", "device_high_ltv_buyer",
                                               "device_high_ltv_world_rv_watched", "device_high_ltv_buyer_rv_watched"));
    EXPECT_EQ(PlayerPrefs::GetInt("high_ltv_default"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("high_ltv_video"), 1);
}

TEST_F(HighValue, TheEngagedEventWaitsForTheSixteenthHelpPress) {
    FirebaseFunctions& check = run("true");
    host().forget();
    // Fifteen presses are only counted in the prefs. The sixteenth sends the event and the
    // seventeenth must not repeat it.
    for (int press = 0; press < 15; ++press) check.LogOnFirebaseEngagment();
    EXPECT_THAT(analytics(host()), IsEmpty());
    EXPECT_EQ(PlayerPrefs::GetInt("high_ltv_engag_click"), 15);
    check.LogOnFirebaseEngagment();
    check.LogOnFirebaseEngagment();
    EXPECT_THAT(analytics(host()), ElementsAre("device_high_ltv_world_engaged"));
}

TEST_F(HighValue, AnEventSentInAnEarlierRunIsNotSentAgain) {
    PlayerPrefs::SetInt("high_ltv_default", 1);
    run("true");
    EXPECT_THAT(analytics(host()), IsEmpty());
}

TEST_F(HighValue, NoCallIsMadeWithoutTheHostsConsentAndFailuresChangeNothing) {
    host().willReturn("IsCloudFuncionEnabled", false);
    run("true");
    EXPECT_THAT(functions().arguments, IsEmpty());

    // A failed call, an answer that is not a text, and a call that cannot start.
    host().willReturn("IsCloudFuncionEnabled", true);
    // The answer still carries the text "true", so this shows that the failure is looked at before
    // the text.
    functions().answer.failed = true;
    functions().answer.errorCodes = {"internal"};
    makeEngine();
    freshStore();
    EXPECT_FALSE(run("true").isHighLTVworld());
    functions().answer.failed = false;
    makeEngine();
    freshStore();
    EXPECT_FALSE(run(std::nullopt).isHighLTVworld());
    // Only the registration is removed. The fixture keeps its own pointer, so `run` can still set
    // the answer and join.
    Services::setFunctions(nullptr);
    makeEngine();
    freshStore();
    // Clears what the earlier runs recorded, so the single error expected below comes from the
    // missing service.
    host().forget();
    EXPECT_FALSE(run("true").isHighLTVworld());
    EXPECT_THAT(analytics(host()), IsEmpty());
    const auto errors = host().callsTo("LogErrorToFirebase");
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(std::get<std::string>(errors[0].arguments.at(0)),
                ::testing::StartsWith("FirebaseFunctions.CallCloudFunction:"));
}

TEST_F(HighValue, AWatchedVideoReachesTheCheckThroughTheBridge) {
    run("true");
    // The test does not touch the check itself: the host's message goes to the bridge, which has
    // to pass the watched video on.
    host().send("VideoAdFinished", "true");
    ticks(1);
    EXPECT_THAT(analytics(host()), ::testing::Contains("device_high_ltv_world_rv_watched"));
}

}  // namespace
}  // namespace lk::testing
