#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class CallableFunctions;
struct CallableResult;

/// The server's answer as it crosses from the service's thread: the device flag first, then the mark that it came,
/// published with release order so that whoever sees the mark sees the flag.
struct HighValueAnswer {
    std::atomic<bool> isHighLTVdevice{false};  ///< The server judged the device's model to be of high value.
    std::atomic<bool> logOnStart{false};       ///< An answer came and its event is still to be sent.
};

/// Asks the server once per run whether the device's model is of high lifetime value, and marks such players for
/// analytics with three one-time events (the device, many help presses, a watched video), each with a second one
/// when the host counts the player's country as one of high value too.
class FirebaseFunctions final : public Component {
public:
    static inline ClassWide<Ref<FirebaseFunctions>> instance;  ///< The first one created; later ones do not replace it.

    CallableFunctions* functions = nullptr;  ///< The service, taken when the call is made; not owned.
    bool isHighLTVcountry = false;           ///< The host's answer for the player's country.
    int timesToClickOnHelpBtn = 15;          ///< Help presses that only count before the engaged event may go.

    static void describe(Schema<FirebaseFunctions>& schema);

    /// Starts the check; the bridge calls it once when it starts.
    void Inicijalizuj();
    void ReturnHighLTV();
    void CheckHighLTV();
    void CallCloudFunction();
    /// Calls the server's function with the device's model.
    void addMessage(std::string text);
    void LogOnFirebaseDefault();
    /// A press of the help button.
    void LogOnFirebaseEngagment();
    /// A rewarded video was watched.
    void LogOnFirebaseVideo();
    bool isHighLTVworld() const;

    /// The answer's flags, shared with the service's thread.
    const HighValueAnswer& answer() const { return *answer_; }

protected:
    void whenCreated() override;
    void everyFrame() override;

private:
    /// Sends `event` (and `buyerEvent` for a high-value country) once per installation, as `guard` remembers.
    void logOnce(const char* guard, const char* event, const char* buyerEvent);

    std::shared_ptr<HighValueAnswer> answer_ = std::make_shared<HighValueAnswer>();
};

}  // namespace lk
