#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace lk {

/// How serious a log line is. A fault is a defect in code or content that the game survived.
enum class LogLevel { Debug, Info, Warning, Error, Fault };

/// One line of the log, as handed to a sink.
struct LogLine {
    LogLevel level;
    std::string_view topic;  ///< A short prefix such as "engine", "loader" or "interstitial_log".
    std::string_view text;
};

/// The process's log. Lines go to standard error unless a sink is installed; faults and errors are counted so
/// that a test or a scripted run can fail on them.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view topic, std::string_view text);

    /// Replaces the sink; an empty sink restores standard error. Returns the previous one.
    static Sink setSink(Sink sink);
    /// Lines below this level are dropped before they reach the sink.
    static void setThreshold(LogLevel level);

    /// Faults logged since the last reset.
    static int faults();
    /// Errors logged since the last reset.
    static int errors();
    static void resetCounts();
};

template <typename... Args>
void logDebug(std::string_view topic, fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Debug, topic, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void logInfo(std::string_view topic, fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Info, topic, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void logWarning(std::string_view topic, fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Warning, topic, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void logError(std::string_view topic, fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Error, topic, fmt::format(format, std::forward<Args>(args)...));
}
/// A defect that the engine caught and survived, such as a missing reference used in a callback.
template <typename... Args>
void logFault(std::string_view topic, fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Fault, topic, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace lk
