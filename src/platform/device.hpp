#pragma once

#include <string>

namespace lk {

/// What the game asks of the phone itself rather than of the host layer: opening an address, keeping the screen on.
class Device {
public:
    virtual ~Device() = default;

    /// Opens `address` in the phone's own way (a browser, a store page).
    virtual void openUrl(const std::string& address) = 0;
    /// Keeps the screen from dimming and locking while the game runs, or lets it sleep again.
    virtual void keepScreenOn(bool on) = 0;
};

}  // namespace lk
