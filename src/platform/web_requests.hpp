#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lk {

/// The outcome of one web request.
struct WebAnswer {
    /// The server could not be reached, did not answer in time, or answered more than the game takes; no body then.
    bool networkError = false;
    long status = 0;  ///< The HTTP status; an error status still comes with its body.
    std::string body;
    std::string error;  ///< Why the request failed, for the log.
};

/// Plain HTTP requests to the few addresses that the game's settings name.
class WebRequests {
public:
    using Done = std::function<void(const WebAnswer&)>;

    virtual ~WebRequests() = default;
    /// The address that the settings give an endpoint ("ipGeolocation", "currencyRates", "timePage"); empty when
    /// none is set, and then the game asks for nothing.
    virtual std::string address(std::string_view endpoint) const = 0;
    /// Sends a GET. `done` runs once, on the main thread, in a later tick; an empty address fails without a request.
    virtual void get(const std::string& address, Done done) = 0;
};

}  // namespace lk
