/*
 * Passes content's placement requests to the bridge and keeps a short guard running until the host
 * answers. A request arrives as a number, becomes an enum value, is checked against the last one
 * forwarded, starts the guard and leaves as a lower-case name. Opened and no-fill answers end the
 * guard; a close only records the time. The last placement stays remembered until it is reset or
 * another one replaces it.
 */
#include "host/interstitial_controller.hpp"

#include <cctype>

#include "engine/scene/engine.hpp"
#include "host/communication_controller.hpp"

namespace lk {

LK_COMPONENT(InterstitialController);

void InterstitialController::describe(Schema<InterstitialController>& schema) {
    using Self = InterstitialController;
    schema.field("onNextLevelInterstitial", &Self::onNextLevelInterstitial)
        .field("lastInterstitialLocationInvokeType", &Self::lastInterstitialLocationInvokeType)
        .field("safeSwitchIntersttitalCorutineTime", &Self::safeSwitchIntersttitalCorutineTime)
        .field("skipIntersttitialFinishedProcedure", &Self::skipIntersttitialFinishedProcedure);
    schema.operation("ShowInterstitial", &Self::showByNumber)
        .operation("InterstitialOpened", &Self::InterstitialOpened)
        .operation("InterstitialNoFill", &Self::InterstitialNoFill)
        .operation("InterstitialClosed", &Self::InterstitialClosed)
        .operation("ResetLastInvokeType", &Self::ResetLastInvokeType)
        .operation("StartSafeSwitch", &Self::StartSafeSwitch)
        .operation("StopSafeSwitch", &Self::StopSafeSwitch);
}

void InterstitialController::whenCreated() {
    interstitialController = Ref<InterstitialController>(this);
    minTimeBetweenAdsMS = 60000;
    // Starts one full pause in the past: 60000 ms before now.
    timeWhenLastInterstitialWasClosed =
        engine().clock().utcNow() - std::chrono::milliseconds(minTimeBetweenAdsMS.get());
    if (object().parent() == nullptr) engine().keep(object());
}

void InterstitialController::showByNumber(int type) {
    if (type == static_cast<int>(InterstitialLocationType::ENTRY_CONTINUE)) {
        ShowInterstitial(InterstitialLocationType::ENTRY_CONTINUE);
    } else if (type == static_cast<int>(InterstitialLocationType::NOT_INITIALIZED)) {
        ShowInterstitial(InterstitialLocationType::NOT_INITIALIZED);
    }
}

void InterstitialController::ShowInterstitial(InterstitialLocationType type) {
    // The start value is `NOT_INITIALIZED`, so a first request for number 0 stops here too.
    if (type == lastInterstitialLocationInvokeType) return;
    lastInterstitialLocationInvokeType = type;
    // The guard starts before the bridge is called, so an answer given during that call finds it
    // running and can stop it.
    StartSafeSwitch();
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->ShowInterstitial(ReturnInterstitialLocationTypeToString(type));
    }
}

void InterstitialController::InterstitialOpened() { StopSafeSwitch(); }
void InterstitialController::InterstitialNoFill() { StopSafeSwitch(); }
void InterstitialController::InterstitialClosed() { timeWhenLastInterstitialWasClosed = engine().clock().utcNow(); }
void InterstitialController::ResetLastInvokeType() {
    lastInterstitialLocationInvokeType = InterstitialLocationType::NOT_INITIALIZED;
}

void InterstitialController::StartSafeSwitch() {
    skipIntersttitialFinishedProcedure = false;
    // Ends an earlier guard first; left running, it would set the skip flag too early for the new
    // request.
    StopSafeSwitch();
    guarding_ = true;
    guard_ = start(safeSwitch());
}

void InterstitialController::StopSafeSwitch() {
    if (guarding_) stop(guard_);
    guarding_ = false;
}

Routine InterstitialController::safeSwitch() {
    co_await seconds(safeSwitchIntersttitalCorutineTime);
    // The routine is ending by itself, so a later `StopSafeSwitch` must not stop the old handle.
    guarding_ = false;
    skipIntersttitialFinishedProcedure = true;
}

std::string InterstitialController::ReturnInterstitialLocationTypeToString(InterstitialLocationType type) {
    // The number is the index, so the names must keep the enum's order; `at` throws for a value
    // beyond them.
    std::string name(EnumNames<InterstitialLocationType>::names.at(static_cast<std::size_t>(type)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace lk
