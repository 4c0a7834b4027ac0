/*
 * Asks a server function about the device's model and turns the answer into one-time analytics
 * events. Inicijalizuj leads through the host's switches to addMessage, whose callback only sets
 * flags in the shared answer; everyFrame picks them up and sends the first event. The help and
 * video events come from their own calls and pass through the same logOnce, which needs the device
 * flag to be set.
 */
#include "host/high_value_device.hpp"

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(FirebaseFunctions);

namespace {

constexpr const char* kFunctionName = "addMessage";

void logAnalytics(const std::string& event) {
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->LogEventUsingFirebase(event);
    }
}

}  // namespace

void FirebaseFunctions::describe(Schema<FirebaseFunctions>& schema) {
    using Self = FirebaseFunctions;
    schema.field("isHighLTVcountry", &Self::isHighLTVcountry)
        .field("timesToClickOnHelpBtn", &Self::timesToClickOnHelpBtn);
    schema.operation("Inicijalizuj", &Self::Inicijalizuj)
        .operation("ReturnHighLTV", &Self::ReturnHighLTV)
        .operation("CheckHighLTV", &Self::CheckHighLTV)
        .operation("CallCloudFunction", &Self::CallCloudFunction)
        .operation("addMessage", &Self::addMessage)
        .operation("LogOnFirebaseDefault", &Self::LogOnFirebaseDefault)
        .operation("LogOnFirebaseEngagment", &Self::LogOnFirebaseEngagment)
        .operation("LogOnFirebaseVideo", &Self::LogOnFirebaseVideo)
        .operation("isHighLTVworld", &Self::isHighLTVworld);
}

void FirebaseFunctions::whenCreated() {
    if (instance.get().get() == nullptr) instance = Ref<FirebaseFunctions>(this);
}

void FirebaseFunctions::Inicijalizuj() { ReturnHighLTV(); }

void FirebaseFunctions::ReturnHighLTV() {
    // A question the host does not answer counts as no. The country flag is stored even when the
    // check itself is not made, since logOnce reads it later.
    const bool enabled = HostCalls::askBool("IsCloudFuncionEnabled").value_or(false);
    isHighLTVcountry = HostCalls::askBool("IsHighLTVcountry").value_or(false);
    if (enabled && CommunicationController::remote_config_initialized.get()) CheckHighLTV();
}

void FirebaseFunctions::CheckHighLTV() { CallCloudFunction(); }

void FirebaseFunctions::CallCloudFunction() { addMessage(Services::deviceModel()); }

void FirebaseFunctions::addMessage(std::string text) {
    functions = Services::functions();
    try {
        // Thrown inside the try so that a missing service is reported the same way as a call that
        // fails at once: a warning and an error event through the bridge.
        if (functions == nullptr) throw CallableFailed("no callable functions in this run");
        // Only the two flags cross back, and only through the shared answer: the component may be gone by then.
        functions->call(kFunctionName, {{"text", std::move(text)}, {"push", true}},
                        [answer = answer_](const CallableResult& result) {
                            // Either way out of this branch leaves both flags as they were, so no
                            // event follows from a failed or textless answer.
                            if (result.failed || !result.text) {
                                for (const std::string& code : result.errorCodes) {
                                    logWarning("functions", "the high-value check failed: {}", code);
                                }
                                if (!result.failed) logWarning("functions", "the high-value check answered no text");
                                return;
                            }
                            // The text is searched, not parsed: "true" anywhere in it counts as
                            // yes, in lower case only. Relaxed order is enough here because the
                            // release store below publishes this flag.
                            answer->isHighLTVdevice.store(result.text->find("true") != std::string::npos,
                                                          std::memory_order_relaxed);
                            answer->logOnStart.store(true, std::memory_order_release);
                        });
    } catch (const CallableFailed& failure) {
        const std::string message = std::string("FirebaseFunctions.CallCloudFunction:") + failure.what();
        logWarning("functions", "{}", message);
        if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
            bridge->LogErrorToFirebase(message);
        }
    }
}

void FirebaseFunctions::everyFrame() {
    // Pairs with the release store in the callback. The mark is cleared before sending, so one
    // answer is handled in one frame only.
    if (!answer_->logOnStart.load(std::memory_order_acquire)) return;
    answer_->logOnStart.store(false, std::memory_order_relaxed);
    LogOnFirebaseDefault();
}

bool FirebaseFunctions::isHighLTVworld() const { return answer_->isHighLTVdevice.load(std::memory_order_acquire); }

void FirebaseFunctions::logOnce(const char* guard, const char* event, const char* buyerEvent) {
    // The guard stays unset while the device flag is false, so a call made before the answer
    // arrives does not use up the event.
    if (!isHighLTVworld() || PlayerPrefs::GetInt(guard) != 0) return;
    PlayerPrefs::SetInt(guard, 1);
    logAnalytics(event);
    // Both events share one guard, so the country flag counts as it stands when the first is sent.
    if (isHighLTVcountry) logAnalytics(buyerEvent);
}

void FirebaseFunctions::LogOnFirebaseDefault() {
    logOnce("high_ltv_default", "device_high_ltv_world", "device_high_ltv_buyer");
}

void FirebaseFunctions::LogOnFirebaseEngagment() {
    const int presses = PlayerPrefs::GetInt("high_ltv_engag_click");
    // With the limit at 15, presses 1 to 15 raise the stored count from 0 to 15 and return; the
    // 16th is the first to reach logOnce. The count is stored, so presses add up across runs,
    // whatever the server has answered.
    if (presses < timesToClickOnHelpBtn) {
        PlayerPrefs::SetInt("high_ltv_engag_click", presses + 1);
        return;
    }
    logOnce("high_ltv_engag", "device_high_ltv_world_engaged", "device_high_ltv_buyer_engaged");
}

void FirebaseFunctions::LogOnFirebaseVideo() {
    logOnce("high_ltv_video", "device_high_ltv_world_rv_watched", "device_high_ltv_buyer_rv_watched");
}

}  // namespace lk
