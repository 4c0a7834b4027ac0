/*
 * Reads the host's short text answers strictly: a text is either understood as a whole or gives
 * none. decimalInt is the base that adsInterval and price hand their cut or vetted text to, and it
 * also takes off the blanks. listElement only cuts and judges nothing about the content.
 */
#include "host/answer_grammar.hpp"

#include <charconv>

namespace lk::answers {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int> decimalInt(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        // std::from_chars reads a minus but no plus, so the plus is removed by hand. Without the
        // next test "+-5" would then pass as -5.
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for an int sets `error`; "12a" reads as 12 but stops before the "a",
    // which the comparison of `end` catches.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<AdsInterval> adsInterval(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view first = text.substr(0, comma);
    std::string_view second = text.substr(comma + 1);
    // Drops everything from a second comma on: "3,120,9" gives 3 and 120.
    second = second.substr(0, second.find(','));
    const auto occasions = decimalInt(first.substr(0, first.find('_')));
    const auto seconds = decimalInt(second.substr(0, second.find('_')));
    if (!occasions || !seconds) return std::nullopt;
    return AdsInterval{*occasions, *seconds};
}

// An empty element is still an element: index 1 of "a,,b" gives an empty text, not none, and so
// does index 0 of an empty list.
std::optional<std::string> listElement(std::string_view text, int index) {
    if (index < 0) return std::nullopt;
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const auto comma = text.find(',', start);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
    const auto end = text.find(',', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::optional<int> price(std::string_view text) {
    text = trimmed(text);
    // Signs are refused here because decimalInt would accept them, so "-0" and "+5" are no prices.
    // Trimming comes first, or a leading blank would hide the sign.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    return decimalInt(text);
}

}  // namespace lk::answers
