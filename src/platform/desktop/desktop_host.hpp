#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_settings.hpp"
#include "platform/device.hpp"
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

/// What the desktop host shows in place of an advert: a plainly labelled panel, never anything that looks like one.
struct AdvertPlaceholder {
    enum class Kind { None, Interstitial, Video };
    Kind kind = Kind::None;
    std::string label;         ///< The words on the panel; they say that no real advert is shown.
    std::string placement;     ///< The interstitial's placement or the video's kind, as the game asked.
    double secondsLeft = 0.0;  ///< Until it closes by itself, in seconds of real time.
};

/// What the desktop host shows in place of the store's purchase sheet: a plain prompt that charges nothing.
struct PurchasePrompt {
    std::string product;  ///< The product id, as the game asked.
    /// The prompt's heading; its two buttons are Buy and Cancel.
    static constexpr std::string_view kHeading = "Test purchase: no money is charged";
};

/// Stands in for the phone's host layer on a desktop, honestly: it charges nothing and shows no advert. Remote
/// configuration comes from the settings (the player's `settings.json` over the packaged defaults); analytics,
/// notifications and toasts go to `host.log` in the data folder; its own small store of ints is `host-store.json`
/// there. Interstitials get no fill unless a setting turns on labelled placeholders; a rewarded video is a labelled
/// placeholder of a few seconds that can be closed early. Answers are queued and handed over once each, on the main
/// thread, at the start of a later tick. It is the phone itself too: an address it is asked to open goes to the log.
class DesktopHost final : public HostLayer, public Device {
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

    void openUrl(const std::string& address) override;
    /// Lets no screen saver start while the game runs, or lets it start again.
    void keepScreenOn(bool on) override;

    /// Queues an answer to the bridge: `operation` with `text`, handed over at the start of the next tick to the
    /// object of the bridge's name that is there then.
    void send(std::string operation, std::string text);
    /// Queues an answer to another object of the game, as the host answers a relay of its own.
    void sendTo(std::string object, std::string operation, std::string text);

    /// The advert placeholder showing now; its kind is `None` when there is none.
    AdvertPlaceholder placeholder() const;
    /// Closes the placeholder before its time: an interstitial closes as it would at its end, a video counts as not
    /// watched. Nothing happens when none is showing.
    void closePlaceholder();

    /// The purchase prompt waiting for the player, if any.
    std::optional<PurchasePrompt> purchasePrompt() const;
    /// Answers the prompt: Buy completes the purchase (for "noAds" the host then stores that it shows no adverts),
    /// Cancel answers nothing, as a store does. Nothing happens when no prompt waits.
    void answerPurchase(bool buy);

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
    /// A bool setting; false when it is missing.
    bool flag(std::string_view name) const;
    void showInterstitial(const std::string& placement);
    void nativeAdvertDone();
    void playVideo(const std::string& kind);
    /// Opens a placeholder and watches its time from the next tick on.
    void openPlaceholder(AdvertPlaceholder::Kind kind, std::string label, std::string placement, double seconds);
    /// Closes the placeholder; `early` when the player closed it.
    void finish(bool early);
    /// Runs once a tick while a placeholder shows, to close it at its time.
    void watchPlaceholder();
    /// Sends every price answer from the "prices" settings.
    void sendPrices();
    /// Pauses the game in a later tick and resumes it in the one after, a few seconds of real time later.
    void leaveForStorePage();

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
    AdvertPlaceholder placeholder_;
    double placeholderUntil_ = 0.0;  ///< Unscaled engine seconds.
    bool nativeLoaded_ = false;      ///< The game's last word on its native advert.
    /// The placement for which the game was asked to show its native advert, until that advert closes.
    std::optional<std::string> nativeAskedFor_;
    std::optional<PurchasePrompt> purchase_;  ///< The purchase prompt waiting for the player.
    bool toldVideoReadiness_ = false;         ///< The first readiness answer, sent at the game's first call, has gone.
    /// Lives as long as the host; the tick watch holds it weakly, so that a watch queued past the host does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// A text made safe for one line of a log: control characters and backslashes escaped, cut after `maxBytes` bytes
/// (never inside a character) with "..." added.
std::string escapedForLog(std::string_view text, std::size_t maxBytes);

}  // namespace lk
