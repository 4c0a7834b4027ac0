#include "shop/banners/banner_rules.hpp"

namespace lk::banners {
namespace {

constexpr int kFirstAdmixType = 3;
constexpr float kSquareHeight = 250.0F;  ///< Pixels: the height of a picture that keeps its width.
constexpr float kSquareSlack = 5.0F;     ///< Pixels above it that still count as that height.

}  // namespace

std::vector<InGameBannerNetworkType> waterfallOf(std::string_view order) {
    std::vector<InGameBannerNetworkType> waterfall;
    for (const char c : order) {
        if (c >= '0' && c <= '4') waterfall.push_back(static_cast<InGameBannerNetworkType>(c - '0'));
    }
    return waterfall;
}

std::optional<int> nextPlaced(const std::vector<InGameBannerNetworkType>& waterfall, int index, bool includeFrom,
                              const std::function<bool(InGameBannerNetworkType)>& placed) {
    const int n = static_cast<int>(waterfall.size());
    if (n == 0) return std::nullopt;
    int at = ((index % n) + n) % n;
    if (includeFrom && placed(waterfall[static_cast<std::size_t>(at)])) return at;
    for (int step = 0; step < n; ++step) {
        at = (at + 1) % n;
        if (placed(waterfall[static_cast<std::size_t>(at)])) return at;
    }
    return std::nullopt;
}

std::optional<int> admixTemplateIndex(int type, int count) {
    if (count <= 0) return std::nullopt;
    const int index = type - kFirstAdmixType;
    return index >= 0 && index < count ? index : count - 1;
}

glm::vec3 adinmoScale(float width, float height, float scaleDown) {
    // Kept as it is: pictures more than 5 pixels over 250 high get a size that shrinks fast with their height.
    const float s =
        height - kSquareHeight <= kSquareSlack ? width : width - (width - height) * (height - kSquareHeight);
    return {s / scaleDown, s / scaleDown, kSquareHeight / scaleDown};
}

}  // namespace lk::banners
