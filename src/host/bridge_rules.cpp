#include "host/bridge_rules.hpp"

#include "host/answer_grammar.hpp"

namespace lk::bridge {
namespace {

constexpr int kWholeShare = 100;          ///< Percent.
constexpr int kFirstHiddenStanding = 51;  ///< From this standing on, none is shown.
constexpr int kPercentWithoutAnswer = 30;
constexpr const char* kNoStanding = "-1";

}  // namespace

Gift giftOf(std::string_view arg) {
    Gift gift;
    if (arg.starts_with('1')) {
        gift.hints = 1;
    } else if (arg.starts_with('3')) {
        gift.hints = 3;
    }
    gift.coins = arg.ends_with("_coins");
    gift.motivational = arg.find("_motivaciona") != std::string_view::npos;
    gift.turnOnShop = arg.find("_turnOnShop") != std::string_view::npos;
    return gift;
}

std::optional<std::string> standingOf(std::string_view percent) {
    int share = kPercentWithoutAnswer;
    if (!percent.starts_with('-')) {
        const auto read = answers::decimalInt(percent);
        if (!read) return std::nullopt;
        share = *read;
    }
    // Held in 64 bits, so that a share far below zero cannot overflow.
    const long long standing = static_cast<long long>(kWholeShare) - share;
    return standing < kFirstHiddenStanding ? std::to_string(standing) : std::string(kNoStanding);
}

}  // namespace lk::bridge
