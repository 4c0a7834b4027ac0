/*
 * Finds the mix of two paints and the paints of a mix, without state; `mixOf` applied to the parts
 * from `partsOf` gives the same mix back.
 */
#include "puzzles/colour/mixing/mixing.hpp"

namespace lk::colour {

std::optional<Mix> mixOf(Primary first, Primary second) {
    if (first == second) return std::nullopt;
    const auto has = [&](Primary p) { return first == p || second == p; };
    // The paints differ here, so the absent one decides.
    if (!has(Primary::Red)) return Mix::Green;
    if (!has(Primary::Yellow)) return Mix::Purple;
    return Mix::Orange;
}

MixParts partsOf(Mix mix) {
    switch (mix) {
        case Mix::Green:
            return {Primary::Blue, Primary::Yellow};
        case Mix::Purple:
            return {Primary::Blue, Primary::Red};
        case Mix::Orange:
            break;
    }
    return {Primary::Yellow, Primary::Red};
}

}  // namespace lk::colour
