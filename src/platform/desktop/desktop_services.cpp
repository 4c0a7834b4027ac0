/*
 * Answers advert, server-function and package requests from values held in the process. Advert
 * loaders and banner requests post their answer to the engine; the posted answer holds only a weak
 * pointer to a token that the loader or request owns, so it does nothing once that owner is gone.
 * Function calls fail on threads of their own instead, which the destructor joins. Package queries
 * read the version code and names given at construction.
 */
#include "platform/desktop/desktop_services.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/engine.hpp"

namespace lk {
namespace {

/// The one advert that the desktop shows when asked to: it says what it is.
class PlaceholderAdvert final : public NativeAdvert {
public:
    std::string headline() const override { return "Advert placeholder"; }
    std::string body() const override { return "No real advert is shown here, and nothing is earned."; }
    std::string callToAction() const override { return "Continue"; }
    // NaN compares unequal even to itself, so a reader has to test for it with std::isnan, not
    // with ==.
    double starRating() const override { return std::numeric_limits<double>::quiet_NaN(); }
    std::shared_ptr<AdvertPicture> icon() const override { return nullptr; }
    std::vector<AdvertPicture> images() const override {
        return {AdvertPicture{DesktopNativeAdverts::kPlaceholderArt, DesktopNativeAdverts::kPlaceholderWidth,
                              DesktopNativeAdverts::kPlaceholderHeight}};
    }
    // Accepts a part only when at least one object is named and no name is empty: {} and {"icon",
    // ""} both give false.
    bool registerPart(AdvertPart /*part*/, const std::vector<std::string>& objects) override {
        for (const std::string& name : objects) {
            if (name.empty()) return false;
        }
        return !objects.empty();
    }
    void onPaid(Paid /*paid*/) override {}  // A placeholder earns nothing.
};

class PlaceholderLoader final : public NativeAdLoader {
public:
    PlaceholderLoader(Engine& engine, bool fill) : engine_(engine), fill_(fill) {}
    void load(Handlers handlers) override {
        // The lambda copies the setting and takes the handlers over, so it touches no member and
        // may run after the loader is destroyed. The token lasts as long as the loader, so two
        // loads on one loader each get an answer.
        engine_.post([alive = std::weak_ptr<int>(alive_), fill = fill_, handlers = std::move(handlers)] {
            if (alive.expired()) return;
            if (fill) {
                if (handlers.loaded) handlers.loaded(std::make_shared<PlaceholderAdvert>());
            } else if (handlers.failed) {
                handlers.failed("no fill on the desktop");
            }
        });
    }

private:
    Engine& engine_;
    bool fill_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  ///< Dropped with the loader, and its answers with it.
};

}  // namespace

void DesktopNativeAdverts::initialise(std::function<void()> done) { engine_.post(std::move(done)); }

std::unique_ptr<NativeAdLoader> DesktopNativeAdverts::loader(const std::string& /*adUnitId*/) {
    return std::make_unique<PlaceholderLoader>(engine_, placeholders_);
}

DesktopFunctions::~DesktopFunctions() {
    const std::lock_guard<std::mutex> hold(lock_);
    for (std::thread& t : answering_) t.join();
}

void DesktopFunctions::call(std::string_view /*name*/, const std::map<std::string, CallableValue>& /*argument*/,
                            Done done) {
    const std::lock_guard<std::mutex> hold(lock_);
    // The thread uses nothing of this object, only its own copy of the callback, which therefore
    // runs off the main thread. A finished thread stays in the list until the destructor joins it,
    // since destroying a joinable std::thread ends the program.
    answering_.emplace_back([done = std::move(done)] {
        CallableResult result;
        result.failed = true;
        result.errorCodes = {"unavailable"};
        if (done) done(result);
    });
}

PackageInfo DesktopPackageManager::packageInfo(const std::string& package, int /*flags*/) const {
    // This throws even for a package that launchable() accepts: installed_ holds names only, with
    // no version code to answer with.
    if (package != kPackageName) throw PackageLookupFailed("no package " + package + " on the desktop");
    return PackageInfo{versionCode_};
}

bool DesktopPackageManager::launchable(const std::string& package) const {
    return package == kPackageName || std::find(installed_.begin(), installed_.end(), package) != installed_.end();
}

std::vector<std::string> DesktopPackageManager::packagesOf(const std::string& commaList) {
    std::vector<std::string> packages;
    std::size_t from = 0;
    // The bound includes size() so that the piece after the last comma is read too. For "a, b" the
    // comma at 1 gives "a"; from 2 no comma is found, the end is clamped to 4, " b" is trimmed to
    // "b", and from becomes 5, which ends the loop.
    while (from <= commaList.size()) {
        const std::size_t comma = std::min(commaList.find(',', from), commaList.size());
        std::string name = commaList.substr(from, comma - from);
        const auto first = name.find_first_not_of(" \t");
        const auto last = name.find_last_not_of(" \t");
        // A piece of nothing but blanks has no first character to keep and is dropped; duplicates
        // are kept.
        if (first != std::string::npos) packages.push_back(name.substr(first, last - first + 1));
        from = comma + 1;
    }
    return packages;
}

namespace {

/// A desktop request: its answer is dropped once the request is.
class PendingBanner final : public BannerNetworks::Request {
public:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~PendingBanner() override { *alive = false; }
};

}  // namespace

std::unique_ptr<BannerNetworks::Request> DesktopBannerNetworks::request(BannerNetwork /*network*/,
                                                                        const std::string& /*unit*/,
                                                                        Handlers handlers) {
    auto pending = std::make_unique<PendingBanner>();
    // Captures a weak pointer, as a shared one would keep the flag alive after the request. The
    // network and the unit play no part in the answer.
    engine_.post(
        [alive = std::weak_ptr<bool>(pending->alive), handlers = std::move(handlers), placeholders = placeholders_] {
            // Holding the flag until the lambda ends keeps it valid even if a handler destroys the
            // request.
            const auto live = alive.lock();
            if (!live || !*live) return;
            if (placeholders) {
                if (handlers.filled)
                    handlers.filled(BannerPicture{kPlaceholderArt, kPlaceholderWidth, kPlaceholderHeight});
            } else if (handlers.failed) {
                handlers.failed("no fill on the desktop");
            }
        });
    return pending;
}

}  // namespace lk
