/*
 * Packs 64-bit integers, booleans, integer arrays and text arrays into the integers and texts that
 * PlayerPrefs can store, and unpacks them again. An array becomes a byte list that starts with a
 * type byte and is stored as Base64; a text array adds its joined elements after a bar and keeps
 * only their lengths in the bytes. Each array reader undoes its writer's steps in reverse and
 * returns an empty list as soon as a check fails, so a caller can't tell a malformed value from an
 * absent or empty one. No state is held here.
 */
#include "foundation/prefs/stored_values.hpp"

#include "foundation/prefs/player_prefs.hpp"

namespace lk {
namespace {

// The first byte of an encoded array. Each reader compares it with its own tag, so a text written
// as one kind of array is not read as the other.
constexpr std::uint8_t kIntArrayType = 1;
constexpr std::uint8_t kTextArrayType = 3;
// An element's length has to fit the single byte that setTextArray gives it.
constexpr std::size_t kLongestElement = 255;
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of an index into kAlphabet: 'A' gives 0, 'a' 26, '0' 52. The result -1 marks a
// character outside the alphabet, and that includes '='.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

/// Bytes of the UTF-8 sequence that begins with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    // The high bits of the lead byte tell the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // Continuation bytes are not checked.
    if (lead < 0x80) return 1;
    if ((lead >> 5U) == 0x6) return 2;
    if ((lead >> 4U) == 0xE) return 3;
    if ((lead >> 3U) == 0x1E) return 4;
    return 1;  // A stray byte counts as one unit, as a decoder's replacement character would.
}

}  // namespace

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        // Bytes missing from the last group count as 0 in the triple, and '=' then replaces the
        // characters that carry none of the input. The single byte 1 becomes "AQ==".
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16U) | (b << 8U) | c;
        out += kAlphabet[(triple >> 18U) & 63U];
        out += kAlphabet[(triple >> 12U) & 63U];
        out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6U) & 63U] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[triple & 63U] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text) {
    // An empty text passes this test and decodes to an empty list, not to null, so callers test
    // for emptiness separately.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + static_cast<std::size_t>(j)];
            // Padding is accepted only in the last two places of the last group. Elsewhere '='
            // falls through to sextet and is refused.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                v[j] = 0;
                ++padding;
            } else {
                // Refuses a data character after padding, as in "AQ=A".
                if (padding > 0) return std::nullopt;
                v[j] = sextet(c);
                if (v[j] < 0) return std::nullopt;
            }
        }
        const std::uint32_t triple = (static_cast<std::uint32_t>(v[0]) << 18U) |
                                     (static_cast<std::uint32_t>(v[1]) << 12U) |
                                     (static_cast<std::uint32_t>(v[2]) << 6U) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(triple >> 16U));
        // One '=' leaves two bytes in the group and two leave one, so the zeros put in for padding
        // don't reach the output.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8U));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A four-byte sequence lies beyond the 16-bit range and takes a surrogate pair in UTF-16,
        // hence two units.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

void StoredValues::setLong(const std::string& key, std::int64_t value) {
    // Splitting the unsigned bits avoids shifting a negative number. For -2 the low half is stored
    // as -2 and the high half as -1.
    const auto bits = static_cast<std::uint64_t>(value);
    PlayerPrefs::SetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFU)));
    PlayerPrefs::SetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32U)));
}

std::int64_t StoredValues::getLong(const std::string& key) {
    // Going through uint32_t keeps a negative low half from being sign-extended over the high half
    // when the two are joined.
    const auto low = static_cast<std::uint32_t>(PlayerPrefs::GetInt(key + "_lowBits", 0));
    const auto high = static_cast<std::uint32_t>(PlayerPrefs::GetInt(key + "_highBits", 0));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32U) | low);
}

bool StoredValues::setBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    return true;
}

bool StoredValues::getBool(const std::string& key, bool fallback) {
    // The fallback is turned into the same 1 or 0 as a stored value, so one comparison covers both
    // cases.
    return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1;
}

bool StoredValues::setIntArray(const std::string& key, const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes{kIntArrayType};
    bytes.reserve(1 + values.size() * 4);
    for (const int v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first, whatever the platform's byte order: 258 is written as 2, 1, 0, 0.
        for (unsigned shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    PlayerPrefs::SetString(key, encodeBase64(bytes));
    return true;
}

std::vector<int> StoredValues::getIntArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    const auto bytes = decodeBase64(PlayerPrefs::GetString(key));
    // The emptiness test must come before size() - 1, which would wrap around for an empty list.
    // The remainder test lets the loop below read four bytes per element without a bounds check.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0 || (*bytes)[0] != kIntArrayType) return {};
    std::vector<int> values;
    for (std::size_t i = 1; i < bytes->size(); i += 4) {
        std::uint32_t u = 0;
        for (unsigned j = 0; j < 4; ++j) u |= static_cast<std::uint32_t>((*bytes)[i + j]) << (8U * j);
        values.push_back(static_cast<int>(u));
    }
    return values;
}

bool StoredValues::setTextArray(const std::string& key, const std::vector<std::string>& values) {
    std::vector<std::uint8_t> bytes{kTextArrayType};
    std::string joined;
    for (const std::string& v : values) {
        const std::size_t units = utf16Length(v);
        // Returns before anything is written, so a value already stored under the key stays as it
        // was.
        if (units > kLongestElement) return false;
        bytes.push_back(static_cast<std::uint8_t>(units));
        joined += v;
    }
    // An empty list still stores its type byte, as "Aw==|", and reads back as empty.
    PlayerPrefs::SetString(key, encodeBase64(bytes) + "|" + joined);
    return true;
}

std::vector<std::string> StoredValues::getTextArray(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    const std::string text = PlayerPrefs::GetString(key);
    // The first bar is the separator, since Base64 has no bar in its alphabet. Elements may
    // therefore contain bars themselves.
    const auto bar = text.find('|');
    // Even the type byte alone takes four Base64 characters.
    if (bar == std::string::npos || bar < 4) return {};
    const auto bytes = decodeBase64(text.substr(0, bar));
    if (!bytes || bytes->empty() || (*bytes)[0] != kTextArrayType) return {};
    std::vector<std::string> values;
    std::size_t at = bar + 1;
    for (std::size_t i = 1; i < bytes->size(); ++i) {
        // Cut the element by UTF-16 code units, one UTF-8 sequence at a time.
        std::size_t units = (*bytes)[i];
        const std::size_t start = at;
        while (units > 0) {
            // The lengths promise more text than is there, so the whole list is dropped, not just
            // this element.
            if (at >= text.size()) return {};
            const std::size_t n = sequenceLength(static_cast<unsigned char>(text[at]));
            const std::size_t width = n == 4 ? 2 : 1;
            // The length would end in the middle of a surrogate pair, which no whole UTF-8
            // sequence can match.
            if (width > units) return {};
            units -= width;
            at += n;
        }
        values.push_back(text.substr(start, at - start));
    }
    return values;
}

}  // namespace lk
