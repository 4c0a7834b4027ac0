#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/banner_networks.hpp"
#include "platform/callable_functions.hpp"
#include "platform/device.hpp"
#include "platform/device_language.hpp"
#include "platform/game_services.hpp"
#include "platform/host_layer.hpp"
#include "platform/native_adverts.hpp"
#include "platform/package_manager.hpp"
#include "platform/web_requests.hpp"

namespace lk {

/// The outside services of this run. The app puts them in place before the first scene loads; a test puts its own
/// recording stand-ins there. Game code reaches them only through these interfaces.
class Services {
public:
    /// The host layer, or null in a run that has none (game code then takes every call as failed).
    static HostLayer* host() { return host_.get(); }
    static void setHost(std::shared_ptr<HostLayer> host) { host_ = std::move(host); }

    /// The app's private folder for the player's files, such as save slots; empty in a run that has none.
    static const std::filesystem::path& dataFolder() { return dataFolder_; }
    static void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

    /// The device's model, as the player would recognise it; empty when unknown.
    static const std::string& deviceModel() { return deviceModel_; }
    static void setDeviceModel(std::string model) { deviceModel_ = std::move(model); }

    /// Whether the device can use the game services (sign-in, achievements, saved games). Local save slots need
    /// them too. False in a run that does not say.
    static bool gameServicesUsable() { return gameServicesUsable_; }
    static void setGameServicesUsable(bool usable) { gameServicesUsable_ = usable; }

    /// The phone itself, or null in a run that has none (game code then opens nothing and leaves the screen be).
    static Device* device() { return device_.get(); }
    static void setDevice(std::shared_ptr<Device> device) { device_ = std::move(device); }

    /// The device's language setting, or null in a run that has none (the game then takes English).
    static DeviceLanguage* deviceLanguage() { return deviceLanguage_.get(); }
    static void setDeviceLanguage(std::shared_ptr<DeviceLanguage> language) { deviceLanguage_ = std::move(language); }

    /// Whether the device can reach the network now; the game shows its no-connection dialog when it cannot.
    static bool networkReachable() { return networkReachable_; }
    static void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    /// The native-advert network, or null in a run that has none (no native advert ever loads).
    static NativeAdverts* nativeAdverts() { return nativeAdverts_.get(); }
    static void setNativeAdverts(std::shared_ptr<NativeAdverts> adverts) { nativeAdverts_ = std::move(adverts); }

    /// The in-scene advert networks, or null in a run that has none (no surface is ever filled).
    static BannerNetworks* bannerNetworks() { return bannerNetworks_.get(); }
    static void setBannerNetworks(std::shared_ptr<BannerNetworks> networks) { bannerNetworks_ = std::move(networks); }

    /// The server's callable functions, or null in a run that has none (every call then fails to start).
    static CallableFunctions* functions() { return functions_.get(); }
    static void setFunctions(std::shared_ptr<CallableFunctions> functions) { functions_ = std::move(functions); }

    /// Web requests, or null in a run that has none (every request then fails as a network error).
    static WebRequests* web() { return web_.get(); }
    static void setWeb(std::shared_ptr<WebRequests> web) { web_ = std::move(web); }

    /// The device's package manager, or null in a run that has none (every lookup then fails).
    static PackageManager* packageManager() { return packageManager_.get(); }
    static void setPackageManager(std::shared_ptr<PackageManager> manager) { packageManager_ = std::move(manager); }

    /// The installed version code of the game, as the platform's package manager gives it; 0 when unknown.
    static int versionCode() { return versionCode_; }
    static void setVersionCode(int code) { versionCode_ = code; }

    /// The online game services, or null in a run that has none (the game then takes them as unsupported).
    static GameServices* gameServices() { return gameServices_.get(); }
    static void setGameServices(std::shared_ptr<GameServices> services) { gameServices_ = std::move(services); }

    /// The links that open the game from outside, or null in a run that has none (no link ever arrives).
    static DynamicLinks* dynamicLinks() { return dynamicLinks_.get(); }
    static void setDynamicLinks(std::shared_ptr<DynamicLinks> links) { dynamicLinks_ = std::move(links); }

private:
    static inline std::shared_ptr<GameServices> gameServices_;
    static inline std::shared_ptr<DynamicLinks> dynamicLinks_;
    static inline std::shared_ptr<NativeAdverts> nativeAdverts_;
    static inline std::shared_ptr<BannerNetworks> bannerNetworks_;
    static inline std::shared_ptr<CallableFunctions> functions_;
    static inline std::shared_ptr<WebRequests> web_;
    static inline std::shared_ptr<PackageManager> packageManager_;
    static inline bool networkReachable_ = true;
    static inline int versionCode_ = 0;
    static inline std::shared_ptr<HostLayer> host_;
    static inline std::filesystem::path dataFolder_;
    static inline std::string deviceModel_;
    static inline bool gameServicesUsable_ = false;
    static inline std::shared_ptr<DeviceLanguage> deviceLanguage_;
    static inline std::shared_ptr<Device> device_;
};

}  // namespace lk
