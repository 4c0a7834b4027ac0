#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_layer.hpp"

namespace lk {

/// Calls into the host layer by method name. A call fails when the run has no host, when the host lacks the method
/// or fails inside it, or when it answers with another type than the caller expects; the player is never told, and
/// the caller goes on with its start value.
class HostCalls {
public:
    /// Calls a method that returns nothing. False when the call failed.
    static bool call(std::string_view method, const std::vector<HostArgument>& arguments = {});
    /// Calls a getter; none when the call failed or gave no text, bool or int respectively.
    static std::optional<std::string> askText(std::string_view method, const std::vector<HostArgument>& arguments = {});
    static std::optional<bool> askBool(std::string_view method, const std::vector<HostArgument>& arguments = {});
    static std::optional<std::int32_t> askInt(std::string_view method, const std::vector<HostArgument>& arguments = {});

private:
    static std::optional<HostResult> raw(std::string_view method, const std::vector<HostArgument>& arguments);
};

}  // namespace lk
