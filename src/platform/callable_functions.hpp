#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lk {

/// A value of a callable function's argument dictionary.
using CallableValue = std::variant<std::string, bool>;

/// The call could not be started.
class CallableFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a callable function answered.
struct CallableResult {
    bool failed = false;
    /// The result's data when it is a text; none when it is anything else.
    std::optional<std::string> text;
    /// The service's error codes of the failure's causes, outermost first.
    std::vector<std::string> errorCodes;
};

/// Named functions on the game's server, called with a dictionary and answering with data.
class CallableFunctions {
public:
    /// Runs once the call completes, on one of the service's own threads, never on the main thread.
    using Done = std::function<void(const CallableResult&)>;

    virtual ~CallableFunctions() = default;
    /// Calls a function by name. Throws `CallableFailed` when the call cannot start.
    virtual void call(std::string_view name, const std::map<std::string, CallableValue>& argument, Done done) = 0;
};

}  // namespace lk
