#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lk {

/// Replaces `file` with `bytes` so that a crash or a full disk leaves either the old file or the new one, never
/// part of either: the bytes go to a file beside it, reach the disk, and then take its name. Returns the reason
/// when it fails, with the old file untouched; empty on success.
std::string replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

/// The whole file, or none when it is missing, unreadable or larger than `limit` bytes (then `problem` says why).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file, std::size_t limit,
                                                       std::string& problem);

}  // namespace lk
