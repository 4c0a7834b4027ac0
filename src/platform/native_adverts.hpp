#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lk {

/// A picture that an advert brings: the name of a picture of the assets ("adverts/icon"; empty for a plain one) and
/// its size in pixels.
struct AdvertPicture {
    std::string art;
    int width = 0;   ///< Pixels.
    int height = 0;  ///< Pixels.
};

/// The parts of the game's own advert dialog that the network watches for clicks.
enum class AdvertPart { CallToAction, Icon, Choices, Images, Body, Headline };

/// One loaded native advert: what the game draws of it, and where the network counts its clicks.
class NativeAdvert {
public:
    /// What the advert earned: a value in millionths of the currency unit and the currency's code.
    using Paid = std::function<void(std::int64_t value, std::string currencyCode)>;

    virtual ~NativeAdvert() = default;
    virtual std::string headline() const = 0;
    virtual std::string body() const = 0;
    virtual std::string callToAction() const = 0;
    /// Stars out of 5; 0, negative or not a number when the advert has no rating.
    virtual double starRating() const = 0;
    /// None when the advert has no icon.
    virtual std::shared_ptr<AdvertPicture> icon() const = 0;
    /// Its main pictures, in the network's order; may be empty.
    virtual std::vector<AdvertPicture> images() const = 0;
    /// Tells the network which objects of the dialog (by name) show a part. False when the network refuses.
    virtual bool registerPart(AdvertPart part, const std::vector<std::string>& objects) = 0;
    /// Where the paid event goes; it comes on the main thread.
    virtual void onPaid(Paid paid) = 0;
};

/// Loads native adverts of one ad unit, one request at a time.
class NativeAdLoader {
public:
    struct Handlers {
        std::function<void(std::shared_ptr<NativeAdvert>)> loaded;
        std::function<void(std::string reason)> failed;
    };
    virtual ~NativeAdLoader() = default;
    /// Sends a new empty request. One of the handlers runs once, on the main thread, in a later tick; neither runs
    /// once the loader is gone.
    virtual void load(Handlers handlers) = 0;
};

/// The advert network for native adverts that the game draws itself.
class NativeAdverts {
public:
    virtual ~NativeAdverts() = default;
    /// Starts the network; `done` runs once on the main thread when it is ready.
    virtual void initialise(std::function<void()> done) = 0;
    virtual std::unique_ptr<NativeAdLoader> loader(const std::string& adUnitId) = 0;
};

}  // namespace lk
