#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

/// Where a rewarded video is offered; the bridge sends the name in lower case to the host ("coin_video").
enum class VideoLocationType { COIN_VIDEO = 0, SPIN_VIDEO = 1, HINT_VIDEO = 2, HINT2_VIDEO = 3 };

template <>
struct EnumNames<VideoLocationType> {
    static constexpr std::array<std::string_view, 4> names{"COIN_VIDEO", "SPIN_VIDEO", "HINT_VIDEO", "HINT2_VIDEO"};
};

/// The rewarded-video front's state that the bridge reads and writes. Its requests, rewards and events are not built
/// yet: until they are, a video's end reaches no listener.
class VideoController final : public Component {
public:
    static inline ClassWide<Ref<VideoController>> videoController;  ///< The registered front.
    /// The host's last answer to the availability check; a check made now shows here only once it is answered.
    static inline ClassWide<bool> VideoAdsAreReady{false};
    static inline ClassWide<VideoLocationType> lastVideoLocationInvokeType{VideoLocationType::COIN_VIDEO};
    /// A hint video was just watched; the interstitial pacing clears it and skips one interstitial.
    static inline ClassWide<bool> hintVideoWatched{false};

    static void describe(Schema<VideoController>& schema);

protected:
    void whenCreated() override;
};

}  // namespace lk
