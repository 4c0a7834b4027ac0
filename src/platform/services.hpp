#pragma once

#include <memory>

#include "platform/device_language.hpp"
#include "platform/host_layer.hpp"

namespace lk {

/// The outside services of this run. The app puts them in place before the first scene loads; a test puts its own
/// recording stand-ins there. Game code reaches them only through these interfaces.
class Services {
public:
    /// The host layer, or null in a run that has none (game code then takes every call as failed).
    static HostLayer* host() { return host_.get(); }
    static void setHost(std::shared_ptr<HostLayer> host) { host_ = std::move(host); }

    /// The device's language setting, or null in a run that has none (the game then takes English).
    static DeviceLanguage* deviceLanguage() { return deviceLanguage_.get(); }
    static void setDeviceLanguage(std::shared_ptr<DeviceLanguage> language) { deviceLanguage_ = std::move(language); }

private:
    static inline std::shared_ptr<HostLayer> host_;
    static inline std::shared_ptr<DeviceLanguage> deviceLanguage_;
};

}  // namespace lk
