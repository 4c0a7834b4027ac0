#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_settings.hpp"
#include "platform/host_layer.hpp"

namespace lk {

class Engine;

/// A text file of one line per entry that keeps only the latest ones: when the next line would take it past its
/// limit, the file becomes the one older file (replacing the previous older file) and a new one is begun, so the two
/// together never hold more than twice the limit.
class BoundedLog {
public:
    BoundedLog(std::filesystem::path file, std::uintmax_t limitBytes) : file_(std::move(file)), limit_(limitBytes) {}
    /// Appends one line; a line longer than the limit is cut to it. A failed write is logged and dropped.
    void write(std::string line);
    const std::filesystem::path& file() const { return file_; }
    /// The older file: the same name with ".1" added.
    std::filesystem::path olderFile() const;

private:
    std::filesystem::path file_;
    std::uintmax_t limit_;
};

/// Stands in for the phone's host layer on a desktop, honestly: it charges nothing and shows no advert. Remote
/// configuration comes from the settings (the player's `settings.json` over the packaged defaults); analytics,
/// notifications and toasts go to `host.log` in the data folder; its own small store of ints is `host-store.json`
/// there. Answers are queued and handed over once each, on the main thread, at the start of a later tick.
class DesktopHost final : public HostLayer {
public:
    /// How long a toast stays over the game, in seconds of real time.
    static constexpr double kToastSeconds = 2.0;
    /// Longest text of one argument in the log, in bytes; the rest is cut.
    static constexpr std::size_t kLoggedArgumentBytes = 512;
    /// The file of the packaged defaults, under the assets folder.
    static constexpr std::string_view kPackagedSettings = "host/settings.json";

    /// Reads the settings and the host's store. `bridgeObject` is the name of the object that answers go to.
    DesktopHost(Engine& engine, const std::filesystem::path& assets, const std::filesystem::path& dataDir,
                std::string bridgeObject);

    /// Throws `HostCallFailed` for a method it lacks or arguments that do not fit the method.
    HostResult call(std::string_view method, const std::vector<HostArgument>& arguments) override;
    void answerTo(Answer answer) override { answer_ = std::move(answer); }

    /// Queues an answer to the bridge: `operation` with `text`, handed over at the start of the next tick to the
    /// object of the bridge's name that is there then.
    void send(std::string operation, std::string text);

    /// Sentences the player should see about the settings or the store; empty when all is well.
    const std::vector<std::string>& notices() const { return notices_; }
    /// The toast to draw over the game now; empty when none is showing.
    std::string toast() const;
    const DesktopSettings& settings() const { return settings_; }
    const BoundedLog& log() const { return log_; }

private:
    void record(std::string_view kind, std::string_view method, const std::vector<HostArgument>& arguments);
    void loadStore();
    void saveStore();

    Engine& engine_;
    std::string bridgeObject_;
    DesktopSettings settings_;
    BoundedLog log_;
    std::filesystem::path storeFile_;
    std::map<std::string, std::int32_t> store_;  ///< The host's own ints, such as "IsNoAdsMode".
    Answer answer_;
    std::string toast_;
    double toastUntil_ = 0.0;  ///< Unscaled engine seconds.
    std::vector<std::string> notices_;
};

/// A text made safe for one line of a log: control characters and backslashes escaped, cut after `maxBytes` bytes
/// (never inside a character) with "..." added.
std::string escapedForLog(std::string_view text, std::size_t maxBytes);

}  // namespace lk
