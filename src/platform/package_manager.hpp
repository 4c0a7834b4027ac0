#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lk {

/// The package manager cannot answer.
class PackageLookupFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the device knows of an installed package.
struct PackageInfo {
    std::int32_t versionCode = 0;
};

/// The device's record of installed apps, as far as the game asks it.
class PackageManager {
public:
    virtual ~PackageManager() = default;
    /// The game's own package name. Throws `PackageLookupFailed`.
    virtual std::string packageName() const = 0;
    /// An installed package; `flags` as the device defines them (0 for none). Throws `PackageLookupFailed`.
    virtual PackageInfo packageInfo(const std::string& package, int flags) const = 0;
    /// Whether the device can start an installed package (it has a launch intent). Throws `PackageLookupFailed`;
    /// a manager that does not know launch intents cannot answer.
    virtual bool launchable(const std::string& package) const {
        throw PackageLookupFailed("no launch intent for " + package);
    }
};

}  // namespace lk
