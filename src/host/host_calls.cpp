/*
 * Wraps calls to the host so that a missing host or a failed call gives an empty result instead of
 * an exception. The public methods all go through raw, and the ask methods then unpack the one
 * type they expect.
 */
#include "host/host_calls.hpp"

#include "engine/base/log.hpp"
#include "platform/services.hpp"

namespace lk {
namespace {

constexpr std::string_view kTopic = "host";

template <typename T>
std::optional<T> as(const std::optional<HostResult>& result, std::string_view method) {
    if (!result) return std::nullopt;
    // Nothing is converted: an int 1 answered to askBool gives none, not true.
    if (const T* value = std::get_if<T>(&*result)) return *value;
    logDebug(kTopic, "{} answered with another type than asked for", method);
    return std::nullopt;
}

}  // namespace

std::optional<HostResult> HostCalls::raw(std::string_view method, const std::vector<HostArgument>& arguments) {
    HostLayer* host = Services::host();
    if (host == nullptr) return std::nullopt;
    try {
        return host->call(method, arguments);
    } catch (const HostCallFailed& failure) {
        // Only HostCallFailed is turned into none; another exception passes on to the caller.
        logDebug(kTopic, "{} failed: {}", method, failure.what());
        return std::nullopt;
    }
}

bool HostCalls::call(std::string_view method, const std::vector<HostArgument>& arguments) {
    // Tells whether the call went through, not what it answered: a host result of false still
    // gives true.
    return raw(method, arguments).has_value();
}

std::optional<std::string> HostCalls::askText(std::string_view method, const std::vector<HostArgument>& arguments) {
    return as<std::string>(raw(method, arguments), method);
}

std::optional<bool> HostCalls::askBool(std::string_view method, const std::vector<HostArgument>& arguments) {
    return as<bool>(raw(method, arguments), method);
}

std::optional<std::int32_t> HostCalls::askInt(std::string_view method, const std::vector<HostArgument>& arguments) {
    return as<std::int32_t>(raw(method, arguments), method);
}

}  // namespace lk
