#pragma once

#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
template <typename S>
class Record;
class BoxCollider;

namespace cycling {

/// The colour a button shows after a tap: the next index, skipping 6 and 7, and back to 0 past the list's end.
int nextColour(int current, int colourCount);

}  // namespace cycling

/// A row of colour buttons, each its own child in order, that step through a colour list by taps, each with a small
/// ball that mirrors it. With every button at its target the close-up goes back and a box slides open.
class BastaColorMiniGame final : public Component {
public:
    /// One button's colours and its step of the plan.
    struct Piece {
        int pieceID = 0;  ///< The colour index shown.
        int finalID = 0;  ///< The target colour index.
        int step = 0;     ///< The plan step of the button showing its target.

        static void describe(Record<Piece>& record);
    };

    std::vector<Piece> pieces;             ///< One per button, in child order.
    std::vector<Picture> colors;           ///< The colour list.
    std::vector<Ref<Object>> maleKuglice;  ///< One small ball per button.
    Ref<Object> pointer;                   ///< The hint pointer, hidden when a button reaches its target.
    Ref<BoxCollider> background;           ///< Off while the box opens, so that a stray tap closes nothing.
    /// The box that opens: its box collider, constant force and rigid body carry it out and then stop it.
    Ref<Object> openBox;

    static void describe(Schema<BastaColorMiniGame>& schema);

    void Click(int id);
    void Finish();
    void DelayFinish();
    void OpenBoxDelay();
    void EnableCollider();
    void DisableConstantForce();

protected:
    void whenStarted() override;

private:
    void show(std::size_t id);
    bool allRight() const;
};

}  // namespace lk
