#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// A copy of every registered preference in one record, with a summary of the player for the slot screens. The
/// member names and their order are the record's stored form.
struct PlayerPrefsData {
    std::optional<std::string> DeviceID;    ///< The device the snapshot was taken on; none when not known.
    std::optional<std::string> vremeFajla;  ///< When it was taken, as the slot screens show it; none when not known.
    int lvl_igraca = 0;                     ///< The level the player is at, as shown (order index + 1).
    int brojKoina = 0;                      ///< Coins.
    int brojHintova = 0;                    ///< Hints left.
    int brojSkipova = 0;                    ///< Skips left.
    int brojStringova = 0;                  ///< Text entries to restore; at most the length of both text lists.
    int brojIntova = 0;                     ///< Integer entries to restore.
    int brojFloatova = 0;                   ///< Float entries to restore.
    std::vector<std::string> kljuceviString;
    std::vector<std::string> vrednostiString;
    std::vector<std::string> kljuceviInt;
    std::vector<int> vrednostiInt;
    std::vector<std::string> kljuceviFloat;
    std::vector<float> vrednostiFloat;

    bool operator==(const PlayerPrefsData&) const = default;
};

/// The outcome of reading a snapshot: the record, or none with the reason it was refused.
struct SnapshotReading {
    std::optional<PlayerPrefsData> data;
    std::string problem;  ///< Empty when the record was read.
};

/// The code library that the stream names as the record's home.
inline constexpr std::string_view kSnapshotLibrary = "Latchkey, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
/// The record's class name in the stream: the save manager's name and the record's, joined by "+".
inline constexpr std::string_view kSnapshotClass = "SaveLoadControll+PlayerPrefsData";
/// Larger input is refused unread (bytes). A registry of every key the game writes takes a few kilobytes.
inline constexpr std::size_t kMaxSnapshotBytes = std::size_t{16} << 20;

/// The record as one MS-NRBF stream: a library record, the record as a class with member names and types, and each
/// list as the standard generic list (`_items` of capacity length, `_size`, `_version`), grown as a list grows.
std::vector<std::uint8_t> writeSnapshot(const PlayerPrefsData& data);

/// Reads a stream that any conforming writer may produce for the record: any library name, objects inline or by
/// reference in either direction, shared objects, runs of nulls, lists with spare capacity. Anything else is
/// refused: other records or classes, lengths beyond the input, references that loop or lead nowhere, objects that
/// nothing uses, bytes after the end, and counts that do not fit their lists.
SnapshotReading readSnapshot(std::span<const std::uint8_t> bytes);

// ---- the rules of the stream, apart for testing

/// What a generic list holds.
enum class ListKind { Text, Int, Float };

/// The capacity of a list after `size` appends to a new one: none, then 4, doubling when full.
std::int32_t listCapacity(std::size_t size);
/// Appends a length as the format writes it: 7 bits a byte, low first, the top bit set on all but the last.
void appendLength(std::vector<std::uint8_t>& out, std::uint32_t length);
/// Reads such a length at `at`, moving `at` past it. None when it runs past the end, takes more than five bytes
/// or exceeds 2^31 - 1.
std::optional<std::int32_t> readLength(std::span<const std::uint8_t> bytes, std::size_t& at);
/// The element kind of a generic list's type name, such as "System.Collections.Generic.List`1[[System.Int32, ...]]";
/// none for any other name.
std::optional<ListKind> listKindOf(std::string_view typeName);
/// The list's type name as the writer gives it.
std::string listTypeName(ListKind kind);
/// Whether the text is well-formed UTF-8.
bool validUtf8(std::string_view text);

}  // namespace lk
