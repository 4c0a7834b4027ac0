/*
 * Finds a sound identifier by its exact name and reports a content text that matches none,
 * suggesting the nearest name.
 */
#include "foundation/sound/sound_ids.hpp"

#include <string>
#include <vector>

#include "engine/reflect/content.hpp"

namespace lk {

std::optional<SOUND_IDS> soundIdNamed(std::string_view name) {
    const auto& names = EnumNames<SOUND_IDS>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The position in the name table becomes the enumerator's value, so the values must run
        // from zero without gaps.
        if (names[i] == name) return static_cast<SOUND_IDS>(i);
    }
    return std::nullopt;
}

void checkSoundIdName(const CheckedText& text) {
    if (soundIdNamed(text.text)) return;
    const auto& names = EnumNames<SOUND_IDS>::names;
    const std::vector<std::string> candidates(names.begin(), names.end());
    text.fail("no sound effect is named \"" + text.text + "\"; did you mean \"" + nearestName(text.text, candidates) +
              "\"?");
}

}  // namespace lk
