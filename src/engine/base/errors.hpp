#pragma once

#include <stdexcept>
#include <string>

namespace lk {

/// Thrown when code uses a reference whose target is none or destroyed, or a child index out of range. The engine
/// catches it around each callback, logs it with the object's path and goes on.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fault in content found while loading: names the file, the line and, where it can, the nearest valid name.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(std::move(file)), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace lk
