#pragma once

#include <memory>
#include <string>

namespace lk {

/// The language that the player's device is set to.
class DeviceLanguage {
public:
    virtual ~DeviceLanguage() = default;
    /// The system language as a lower-case ISO 639 code ("de", "pt", "zh"); empty when the device says none.
    virtual std::string languageCode() const = 0;
};

/// A device language that a test or a tool sets by hand.
class FixedDeviceLanguage final : public DeviceLanguage {
public:
    explicit FixedDeviceLanguage(std::string code) : code_(std::move(code)) {}
    std::string languageCode() const override { return code_; }

private:
    std::string code_;
};

}  // namespace lk
