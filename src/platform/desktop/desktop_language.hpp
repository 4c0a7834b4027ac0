#pragma once

#include <string>
#include <string_view>

#include "platform/device_language.hpp"

namespace lk {

/// The desktop's language, from the locale of the environment: LC_ALL, then LC_MESSAGES, then LANG, the first one
/// that is set and not empty, as POSIX takes them for messages.
class DesktopLanguage final : public DeviceLanguage {
public:
    std::string languageCode() const override;

    /// The language part of a POSIX locale name: "pt" of "pt_BR.UTF-8", "sr" of "sr_RS@latin", in lower case.
    /// "C" and "POSIX", which name no language, give an empty code.
    static std::string languageOfLocale(std::string_view locale);
};

}  // namespace lk
