#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"

namespace lk {

/// The in-scene advert networks; the numbers are also the digits of the remote waterfall order, and the positions
/// of their placements in a slot's list.
enum class InGameBannerNetworkType { Admix = 0, Adverty = 1, Anzu = 2, Adinmo = 3, Home = 4 };
template <>
struct EnumNames<InGameBannerNetworkType> {
    static constexpr std::array<std::string_view, 5> names{"Admix", "Adverty", "Anzu", "Adinmo", "Home"};
};

/// Where a placement stands on its surface; carried for the networks, not used by the slot.
enum class InGameBannerSceneID { top_center = 0, bottom_right = 1 };
template <>
struct EnumNames<InGameBannerSceneID> {
    static constexpr std::array<std::string_view, 2> names{"top_center", "bottom_right"};
};

namespace banners {

/// The waterfall of an order text: each digit 0 to 4 in turn; other characters are skipped ("10243" gives
/// Adverty, Admix, Anzu, Home, Adinmo; "0x7" Admix only).
std::vector<InGameBannerNetworkType> waterfallOf(std::string_view order);

/// The next position of the waterfall from `index` on (wrapping) whose network has a placement, after at most one
/// full turn; none when no network of the waterfall has one. `from` itself is tried first only when `includeFrom`.
std::optional<int> nextPlaced(const std::vector<InGameBannerNetworkType>& waterfall, int index, bool includeFrom,
                              const std::function<bool(InGameBannerNetworkType)>& placed);

/// The index of an Admix template for a type (3 to 18) in an array of `count`: type - 3, or the last template when
/// that lies outside the array; none for an empty array.
std::optional<int> admixTemplateIndex(int type, int count);

/// The local scale of an AdInMo picture of `width` by `height` pixels, scaled down by `scaleDown`.
glm::vec3 adinmoScale(float width, float height, float scaleDown);

}  // namespace banners
}  // namespace lk
