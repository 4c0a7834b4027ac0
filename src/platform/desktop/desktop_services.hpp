#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/banner_networks.hpp"
#include "platform/callable_functions.hpp"
#include "platform/native_adverts.hpp"
#include "platform/package_manager.hpp"

namespace lk {

class Engine;

/// Native adverts on the desktop: no fill, unless the placeholders setting is on; then every request gets the same
/// plainly labelled placeholder, which earns nothing. Answers come on the main thread in a later tick.
class DesktopNativeAdverts final : public NativeAdverts {
public:
    /// The placeholder's picture under the assets' art, and its size in pixels.
    static constexpr const char* kPlaceholderArt = "adverts/native_placeholder";
    static constexpr int kPlaceholderWidth = 1200;
    static constexpr int kPlaceholderHeight = 628;

    DesktopNativeAdverts(Engine& engine, bool placeholders) : engine_(engine), placeholders_(placeholders) {}

    void initialise(std::function<void()> done) override;
    std::unique_ptr<NativeAdLoader> loader(const std::string& adUnitId) override;

private:
    Engine& engine_;
    bool placeholders_;
};

/// The in-scene advert networks on the desktop: no fill, unless the placeholders setting is on; then every unit gets
/// the same plainly labelled placeholder picture, which earns nothing. Answers come on the main thread in a later
/// tick, once per request.
class DesktopBannerNetworks final : public BannerNetworks {
public:
    /// The placeholder's picture under the assets' art, and its size in pixels.
    static constexpr const char* kPlaceholderArt = "adverts/banner_placeholder";
    static constexpr int kPlaceholderWidth = 600;
    static constexpr int kPlaceholderHeight = 400;

    DesktopBannerNetworks(Engine& engine, bool placeholders) : engine_(engine), placeholders_(placeholders) {}

    void start(BannerNetwork /*network*/) override {}
    std::unique_ptr<Request> request(BannerNetwork network, const std::string& unit, Handlers handlers) override;

private:
    Engine& engine_;
    bool placeholders_;
};

/// The server's functions on the desktop: there is no server, so every call fails, on a thread of its own as a
/// real answer would come.
class DesktopFunctions final : public CallableFunctions {
public:
    /// Waits for the calls still answering.
    ~DesktopFunctions() override;
    void call(std::string_view name, const std::map<std::string, CallableValue>& argument, Done done) override;

private:
    std::mutex lock_;
    std::vector<std::thread> answering_;
};

/// The desktop's own package: its name and the version code from the settings, and the other apps that the
/// settings say are installed ("device.installedApps", package names separated by commas; none by default).
class DesktopPackageManager final : public PackageManager {
public:
    static constexpr const char* kPackageName = "latchkey";

    explicit DesktopPackageManager(std::int32_t versionCode, std::vector<std::string> installed = {})
        : versionCode_(versionCode), installed_(std::move(installed)) {}
    std::string packageName() const override { return kPackageName; }
    /// Knows only its own package.
    PackageInfo packageInfo(const std::string& package, int flags) const override;
    /// Its own package and the installed ones.
    bool launchable(const std::string& package) const override;

    /// The package names of a comma list, trimmed, empty ones left out.
    static std::vector<std::string> packagesOf(const std::string& commaList);

private:
    std::int32_t versionCode_;
    std::vector<std::string> installed_;
};

}  // namespace lk
