#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;

namespace glasses {

/// The number variant seen through a frame of this colour: purple 0, orange 1, blue 2, green 3, red 4, yellow 5;
/// -1 for an empty frame or another text.
int variantOf(std::string_view colour);
/// The bar item of a lens: yellow 0, red 1, blue 2; -1 for another text.
int barItemOf(std::string_view lens);

/// What a frame becomes when a lens goes in or comes out, which lens piece shows or hides, and which bar item is
/// used up or given back.
struct FrameChange {
    std::string holds;  ///< The frame's colour after it, empty for an empty frame.
    std::string piece;  ///< The lens whose piece is shown or hidden.
    int variant = -1;   ///< The number variant then shown; -1 for none.
    int barItem = -1;
};

/// A lens into a frame; none when the frame holds a mix already or the lens is no lens. A second lens other than
/// the pair named counts as the remaining colour.
std::optional<FrameChange> equip(std::string_view frame, std::string_view lens);
/// A lens out of a frame; none for an empty frame.
std::optional<FrameChange> unequip(std::string_view frame, std::string_view lens);

}  // namespace glasses

/// Glasses with two frames that take coloured lenses from the bar, one or two each; two lenses in a frame mix, and
/// each frame shows the variant of the hidden number that its colour reveals. A purple left frame is the solution.
class NaocareMove final : public Component {
public:
    Ref<Object> naocare;  ///< The glasses' close-up, with the close listener that the solution switches off.
    Ref<Object> redDeo;   ///< The right frame's lens pieces, hidden while that lens is out.
    Ref<Object> blueDeo;
    Ref<Object> yellowDeo;
    Ref<Object> redDeoDrugi;  ///< The left frame's lens pieces.
    Ref<Object> blueDeoDrugi;
    Ref<Object> yellowDeoDrugi;
    /// The right frame's number variants by colour: purple, orange, blue, green, red, yellow.
    std::vector<Ref<Object>> numbers;
    std::vector<Ref<Object>> numbersLeft;
    Ref<Object> pointer;          ///< The hint pointer, hidden when a lens goes in.
    Ref<Object> hintPos;          ///< Where a hint puts the glasses.
    std::string current;          ///< The right frame's colour; empty when it holds no lens.
    std::string currentLeft;      ///< The left frame's colour.
    glm::vec3 oldPosition{0.0F};  ///< The finger's world point at the last drag step.
    bool once = false;            ///< `Clear` has given the left frame's red lens back once.

    static void describe(Schema<NaocareMove>& schema);

    void Press(Ref<Object> obj);
    void Drag(Ref<Object> obj);
    /// A tap on the glasses with a lens in hand brings that lens onto them.
    void CheckClick();
    void Equip(std::string s);
    void EquipLeft(std::string s);
    void Unequip(std::string s);
    void UnequipLeft(std::string s);
    void NaocareHint();
    /// Clears the glasses for a hint.
    void Clear();

protected:
    void whenStarted() override { once = false; }

private:
    struct Frame {
        std::string& colour;
        Ref<Object>& red;
        Ref<Object>& blue;
        Ref<Object>& yellow;
        std::vector<Ref<Object>>& variants;
    };
    Frame right() { return {current, redDeo, blueDeo, yellowDeo, numbers}; }
    Frame left() { return {currentLeft, redDeoDrugi, blueDeoDrugi, yellowDeoDrugi, numbersLeft}; }
    /// Puts a lens in; true when the frame took it.
    bool put(Frame frame, const std::string& lens, bool isLeft);
    void takeOut(Frame frame, const std::string& lens);
    static Object* piece(Frame& frame, std::string_view lens);
    static void showVariant(const std::vector<Ref<Object>>& variants, int variant);
    void lensDone() const;
};

}  // namespace lk
