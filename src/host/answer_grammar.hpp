#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// The small grammars of the host's text answers. Each reader gives none for a text outside its grammar, so that a
/// malformed answer leaves the caller's value as it was.
namespace answers {

/// Occasions and seconds between two interstitials, as the host's interval answers give them.
struct AdsInterval {
    int occasions = 0;
    int seconds = 0;
};

/// A decimal int, with an optional sign and blanks around it ("30", " 120 ", "-1"); none when the text holds anything
/// else or the number does not fit.
std::optional<int> decimalInt(std::string_view text);

/// "2_levels,80_sec" or "3,120": the first two comma parts, each read up to its first underscore. None unless both
/// parts are there and read as numbers.
std::optional<AdsInterval> adsInterval(std::string_view text);

/// Element `index` of a comma list, untrimmed; none when the list has no such element.
std::optional<std::string> listElement(std::string_view text, int index);

/// A coin price as a list element gives it: a whole number of zero or more, blanks around it allowed. None for
/// anything else, so that an unreadable price is never taken for a free one.
std::optional<int> price(std::string_view text);

}  // namespace answers
}  // namespace lk
