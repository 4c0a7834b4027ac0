#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lk {

/// The in-scene advert networks, which fill surfaces inside the rooms (a picture frame, a canvas, a note on a wall)
/// with an advert picture.
enum class BannerNetwork { Admix, Adverty, Anzu, Adinmo };

/// What a network puts on a surface: the name of a picture of the assets and its size in pixels.
struct BannerPicture {
    std::string art;
    int width = 0;   ///< Pixels.
    int height = 0;  ///< Pixels.
};

/// The networks as the game asks them: started once, then asked to fill one unit at a time.
class BannerNetworks {
public:
    struct Handlers {
        std::function<void(const BannerPicture&)> filled;
        std::function<void(const std::string& reason)> failed;
    };
    /// One request; dropping it means that neither of its handlers will run.
    class Request {
    public:
        virtual ~Request() = default;
    };

    virtual ~BannerNetworks() = default;
    /// Starts a network for this run; asking again does nothing more.
    virtual void start(BannerNetwork network) = 0;
    /// Asks a network to fill an ad unit. One of the handlers runs once, on the main thread, in a later tick.
    virtual std::unique_ptr<Request> request(BannerNetwork network, const std::string& unit, Handlers handlers) = 0;
};

}  // namespace lk
