#pragma once

#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;

namespace pair_boards {

/// The tag by which a wrong pair finds every piece of the board.
inline constexpr const char* kPieceTag = "pair";
/// The grey that marks a selected or connected piece without a highlight object.
inline constexpr Color kMarked{0.617F, 0.617F, 0.617F, 1.0F};

/// Whether a second piece completes the pair of the selected one: only the second piece's own partner counts.
bool completesPair(const Object* selected, const Object* partnerOfSecond);

}  // namespace pair_boards

/// A piece of a pair board: tapped first it is selected, tapped after its partner it connects the pair, and tapped
/// after any other piece it undoes every pair of the board.
class MatchPair final : public Component {
public:
    Event onMistake;              ///< Fired on a piece tapped as a wrong second piece.
    int IDstep = 0;               ///< The plan step that this piece's taps mark.
    Ref<Object> matchPairObject;  ///< The partner; content sets it on both pieces of a pair.
    Ref<Object> onOffSprite;      ///< May be none: shown while the piece is selected or connected.
    Color oldSprite;              ///< The sprite's colour when the piece started.
    Ref<Object> objectForDelay;   ///< The first piece of a pair connected during a hint.

    static void describe(Schema<MatchPair>& schema);

    void Select();
    void ToOldSprite();
    void ToNewSprite();
    void FirstHintDelay();

protected:
    void whenStarted() override;
};

/// The controller of a pair board (one a scene): counts the connected pairs and undoes them all on a mistake.
class SelectionController final : public Component {
public:
    static inline ClassWide<Ref<SelectionController>> Instance;  ///< Set when it starts.
    int numOfPairs = 0;                                          ///< Pairs on the board.
    Event onFirstCorrect;  ///< Fired by the first pair connected since the start or the last mistake.
    Event onAllCorrect;
    Event onMistake;
    Ref<Object> firstSelected;        ///< The piece tapped first in the current attempt.
    int connectedPairs = 0;           ///< Pairs connected since the last mistake.
    std::vector<Ref<Object>> pieces;  ///< The pieces found at the last mistake.

    static void describe(Schema<SelectionController>& schema);

    void DeactivateFirstSelected();
    void Mistake();
    void UpdateController();
    /// Plays the success sound; called by name after the last pair.
    void test();

protected:
    void whenStarted() override;
};

}  // namespace lk
