#pragma once

#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

template <typename T>
class Schema;

/// The start-screen controller: progress, points and the coin, hint and skip counters.
class PlayerPrefsController final : public Component {
public:
    /// The store held the version marker at this start.
    static inline ClassWide<bool> lastVersion;
    /// The version marker's key; its value is "aaa".
    static inline ClassWide<std::string> lastVersion_key{std::string("Version_2_11")};

    static void describe(Schema<PlayerPrefsController>& schema);
};

}  // namespace lk
