#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lk {

/// An argument of a host method: text, 32-bit int, 64-bit int, bool, 32-bit float or a list of texts.
using HostArgument = std::variant<std::string, std::int32_t, std::int64_t, bool, float, std::vector<std::string>>;
/// What a host method returns: nothing, a text, a bool or a 32-bit int.
using HostResult = std::variant<std::monostate, std::string, bool, std::int32_t>;

/// The host cannot take a call: no such method, or it failed inside.
class HostCallFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The layer around the game on a phone: billing, adverts, analytics, notifications, toasts and store pages. The game
/// calls its methods by name; it answers later by naming an operation of one of the game's objects, with one text.
class HostLayer {
public:
    /// An answer: the object's name, the operation's name, and its one text argument.
    using Answer =
        std::function<void(const std::string& object, const std::string& operation, const std::string& text)>;

    virtual ~HostLayer() = default;
    /// Calls a method by name. Throws `HostCallFailed` when the host cannot take it.
    virtual HostResult call(std::string_view method, const std::vector<HostArgument>& arguments) = 0;
    /// Where answers go. The host queues them and hands them over once each, on the main thread, in a later tick.
    virtual void answerTo(Answer answer) = 0;
};

}  // namespace lk
