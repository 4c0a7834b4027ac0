/*
 * Turns object names into box numbers, event indices and kinds, and works out moves and pulses
 * from the values passed in. Names must match exactly, case included, and an unknown one yields an
 * empty result, -1 or None. No state is kept between calls: a pulse's progress lives in the Pulse
 * that the caller passes back each frame.
 */
#include "puzzles/placement/sorting/sort_rules.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/base/math.hpp"

namespace lk::sorting {

namespace {

struct BoxTrigger {
    std::string_view name;
    int box;
};
/// The history room's three boxes, and the single box of other rooms, which counts as the first.
constexpr std::array<BoxTrigger, 4> kBoxTriggers{{
    {"kutijaGrcka", 1},
    {"kutijaRim", 2},
    {"kutijaEgipat", 3},
    {"Kutija", 1},
}};

constexpr std::array<std::string_view, 4> kCopies{"", " (1)", " (2)", " (3)"};
constexpr int kPiecesPerPeople = 4;
constexpr int kFirstGreekEvent = 4;
constexpr int kFirstRomanEvent = 8;

/// The copy number of `name` as a copy of `base` ("gr1 (2)" is copy 2 of "gr1"), or -1.
int copyOf(std::string_view name, std::string_view base) {
    for (std::size_t i = 0; i < kCopies.size(); ++i) {
        // Comparing lengths first keeps both substr calls in range and rejects longer names:
        // "gr12" has 4 characters, while copies of "gr1" have 3 or 7.
        if (name.size() == base.size() + kCopies[i].size() && name.substr(0, base.size()) == base &&
            name.substr(base.size()) == kCopies[i])
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::optional<int> boxOfTrigger(std::string_view triggerName) {
    for (const BoxTrigger& trigger : kBoxTriggers) {
        if (trigger.name == triggerName) return trigger.box;
    }
    return std::nullopt;
}

float moveStep(float step, float distance, float minSpeed, float maxSpeed) {
    // Zero stands for no move under way. A distance of 3 gives 3 / 15 = 0.2 a frame, which a
    // maxSpeed of 0.1 then cuts to 0.1.
    if (step == 0.0F) step = distance / kMoveFrames;
    return math::clamp(step, minSpeed, maxSpeed);
}

bool withinRange(const glm::vec3& position, const glm::vec3& home, float range) {
    return std::abs(position.x - home.x) < range && std::abs(position.y - home.y) < range;
}

void pulseStep(Pulse& pulse, glm::vec3& scale, const glm::vec3& raised, const glm::vec3& normal, float dt) {
    bool* swing = nullptr;
    bool* turn = nullptr;
    glm::vec3 target;
    if (pulse.scaleUp) {
        swing = &pulse.scaleUp;
        turn = &pulse.scaleDown;
        target = raised;
    } else if (pulse.scaleDown) {
        swing = &pulse.scaleDown;
        turn = &pulse.scaleUp;
        target = normal;
    } else {
        return;
    }
    pulse.speed += dt;
    // The share grows with the time summed so far: at dt 0.1 the first frame closes 0.1 of the gap
    // and the second 0.2 of what remains, leaving 0.72. After one second the share is 1, so the
    // swing always ends.
    scale += (target - scale) * math::clamp01(pulse.speed);
    if (math::nearlyEqual(scale, target)) {
        pulse.speed = 0.0F;
        *swing = false;
        if (pulse.scaleUpDown) *turn = true;
    }
}

HistoryPiece historyPiece(std::string_view pieceName) {
    // Events run 0 to 3 for "eg1", 4 to 7 for "gr1" and 8 to 11 for "rim", so "rim (3)" gives 8 +
    // 3 = 11.
    if (const int copy = copyOf(pieceName, "eg1"); copy >= 0) return {copy, HistoryCount::None};
    if (const int copy = copyOf(pieceName, "gr1"); copy >= 0) return {kFirstGreekEvent + copy, HistoryCount::Greek};
    if (const int copy = copyOf(pieceName, "rim"); copy >= 0) return {kFirstRomanEvent + copy, HistoryCount::Roman};
    static_assert(kFirstRomanEvent == kFirstGreekEvent + kPiecesPerPeople);
    return {};
}

Venomous venomousAnimal(std::string_view pieceName) {
    if (pieceName == "Skorpija") return Venomous::Scorpion;
    if (pieceName == "kobra") return Venomous::Cobra;
    if (pieceName == "pauk tarantula") return Venomous::Tarantula;
    return Venomous::None;
}

int biologyAnimal(std::string_view animalName) {
    // The position in this list is the returned index, so reordering it would change which event a
    // name selects.
    constexpr std::array<std::string_view, 5> kAnimals{"zmija", "ptica", "zaba", "Pacov", "ribica"};
    for (std::size_t i = 0; i < kAnimals.size(); ++i) {
        if (kAnimals[i] == animalName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace lk::sorting
