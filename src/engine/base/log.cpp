/*
 * Counts faults and errors, drops lines below a threshold, and passes the rest to one process-wide
 * sink or to standard error. The counters and threshold are atomics; the mutex guards the sink.
 */
#include "engine/base/log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace lk {
namespace {

std::mutex sinkMutex;
Log::Sink sink;
std::atomic<LogLevel> threshold{LogLevel::Info};
std::atomic<int> faultCount{0};
std::atomic<int> errorCount{0};

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Fault:
            return "fault";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view topic, std::string_view text) {
    // Counting comes before the threshold test, so an Error dropped under a Fault threshold still
    // raises `errors()`.
    if (level == LogLevel::Fault) ++faultCount;
    if (level == LogLevel::Error) ++errorCount;
    if (level < threshold.load()) return;
    // Held while the sink runs, so lines arrive one at a time; a sink must not call `write` or
    // `setSink`, as this mutex is not recursive.
    const std::lock_guard lock(sinkMutex);
    if (sink) {
        sink(LogLine{level, topic, text});
        return;
    }
    // Views need not end in a null character, hence the explicit lengths.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(topic.size()), topic.data(),
                 static_cast<int>(text.size()), text.data());
}

Log::Sink Log::setSink(Sink newSink) {
    const std::lock_guard lock(sinkMutex);
    // After the swap, `newSink` holds the previous sink, ready to be returned.
    std::swap(sink, newSink);
    return newSink;
}

void Log::setThreshold(LogLevel level) { threshold = level; }
int Log::faults() { return faultCount; }
int Log::errors() { return errorCount; }
void Log::resetCounts() {
    faultCount = 0;
    errorCount = 0;
}

}  // namespace lk
