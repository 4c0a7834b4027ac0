#pragma once

// Checks that the localised texts of what is loaded fit their boxes in the language in use.

#include <string>
#include <vector>

namespace lk {

class Object;

/// Lays every localised label under `root` out with its text in the current language, as it would show, whether or not
/// it is active, and returns one line for each that does not fit its box even at its smallest size: its path, its
/// tag and how far it overflows. So are the texts that components write into labels of their own (`WritesTexts`). The
/// labels keep the texts they had.
std::vector<std::string> overflowingTexts(Object& root);

}  // namespace lk
