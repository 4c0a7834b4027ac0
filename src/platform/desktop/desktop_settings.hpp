#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_layer.hpp"

namespace lk {

/// What the desktop host answers in the phone's place: the packaged defaults, with the player's own `settings.json`
/// from the data folder over them. Both are JSON objects of sections ("remote", "device", "log"), each holding named
/// values; the packaged file says which names exist and whether each is a text, a bool or a whole number.
class DesktopSettings {
public:
    /// The player's file name in the data folder.
    static constexpr std::string_view kFileName = "settings.json";

    /// Reads the packaged defaults, then the player's file when it exists. A problem in the player's file becomes a
    /// notice naming the file and the place, and the packaged value is used where it is: a file that is not JSON
    /// leaves all of them, a wrong name or type only that one. A missing or broken packaged file is a notice too.
    static DesktopSettings load(const std::filesystem::path& packaged, const std::filesystem::path& player);

    /// A value as "section.name" ("remote.getStartingCoins"), or null when there is no such setting.
    const HostResult* find(std::string_view name) const;
    /// A whole number, or `fallback` when there is no such setting or it is not a number.
    std::int32_t number(std::string_view name, std::int32_t fallback) const;
    /// Sentences for the player about the files, in the order found; empty when all is well.
    const std::vector<std::string>& notices() const { return notices_; }

private:
    /// Puts the player's values over the packaged ones.
    void overlay(const std::filesystem::path& player);

    std::map<std::string, HostResult, std::less<>> values_;
    std::vector<std::string> notices_;
};

}  // namespace lk
