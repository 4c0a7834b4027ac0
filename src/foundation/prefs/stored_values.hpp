#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lk {

/// How values wider than the store's three types are kept in it. These encodings reach the player's stored data and
/// the save snapshots, so they never change. Every write goes through `PlayerPrefs`, so every key is registered.
class StoredValues {
public:
    /// Two integers: key + "_lowBits" and key + "_highBits". Absent halves read 0.
    static void setLong(const std::string& key, std::int64_t value);
    static std::int64_t getLong(const std::string& key);
    /// The integer 1 or 0. Anything but 1 reads false.
    static bool setBool(const std::string& key, bool value);
    static bool getBool(const std::string& key, bool fallback);
    /// Base64 of the byte 1 and each element as 4 little-endian bytes. A malformed text reads empty.
    static bool setIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<int> getIntArray(const std::string& key);
    /// Base64 of the byte 3 and one length byte per element (UTF-16 code units), then "|" and the elements joined.
    /// Refused, storing nothing, when an element is longer than 255 UTF-16 code units. A malformed text reads empty.
    static bool setTextArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> getTextArray(const std::string& key);
};

/// Standard Base64 with padding.
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
/// Null for a text that is not Base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text);
/// UTF-16 code units of a UTF-8 text.
std::size_t utf16Length(const std::string& text);

}  // namespace lk
