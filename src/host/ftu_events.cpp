/*
 * Sends the first-run funnel events to the host, behind a gate worked out when the controller is
 * created. The gate and the step index are class-wide, so an FtuEventObject sends through the
 * static call without finding the controller; until one is created the gate stays shut.
 */
#include "host/ftu_events.hpp"

#include "foundation/prefs/player_prefs.hpp"
#include "host/host_calls.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(FtuEventsController);
LK_COMPONENT(FtuEventObject);

void FtuEventsController::describe(Schema<FtuEventsController>& /*schema*/) {}

void FtuEventsController::whenCreated() {
    // The key must be looked up before the next line writes it, or no run would count as the
    // first.
    isFTU = !PlayerPrefs::HasKey("ftu");
    PlayerPrefs::SetInt("ftu", 1);
    isGoodVersion = GetCurrentVersion() >= targetVersionCode;
}

void FtuEventsController::TryLogEvent(FtuEvent ftuEvent) {
    const int step = static_cast<int>(ftuEvent);
    // After step 5 a step 3 is dropped, since 3 <= 5.
    if (!isFTU.get() || !isGoodVersion.get() || step <= eventIndex || step < 0 || step >= static_cast<int>(kSteps)) {
        return;
    }
    eventIndex = step;
    HostCalls::call("LogEventUsingFirebase", {events.get()[static_cast<std::size_t>(step)]});
}

int FtuEventsController::GetCurrentVersion() { return Services::versionCode(); }

void FtuEventObject::describe(Schema<FtuEventObject>& schema) {
    schema.field("ftuEvent", &FtuEventObject::ftuEvent);
    schema.operation("LogEvent", &FtuEventObject::LogEvent);
}

void FtuEventObject::LogEvent() { FtuEventsController::TryLogEvent(ftuEvent); }

}  // namespace lk
