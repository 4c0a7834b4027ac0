#pragma once

#include <array>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
template <typename T>
class Schema;

namespace colour_board {

/// A button's colour, in the order a tap moves it round.
enum class Shade { White, Green, Red, Blue };

inline constexpr int kButtons = 9;
/// The numbers on the buttons, by index; they add up to 110, the three sums together, so every button is coloured.
inline constexpr std::array<int, kButtons> kValues = {23, 12, 1, 14, 21, 8, 13, 15, 3};
/// The sums that light the green, red and blue chips.
inline constexpr int kGreenSum = 48;
inline constexpr int kRedSum = 27;
inline constexpr int kBlueSum = 35;
/// The colouring that the hint walks: one colour a button.
inline constexpr std::array<Shade, kButtons> kHinted = {
    Shade::Green, Shade::Green, Shade::Red, Shade::Blue, Shade::Blue, Shade::Red, Shade::Green, Shade::Red, Shade::Red};

/// The colour after a tap.
Shade next(Shade shade);

/// The sums of the green, red and blue buttons.
struct Sums {
    int green = 0;
    int red = 0;
    int blue = 0;
};
/// What a tap on a button of value `v` in colour `from` does to the sums.
void tap(Sums& sums, Shade from, int v);
/// How many of the three chips the sums light.
int litChips(const Sums& sums);

}  // namespace colour_board

/// A plate of nine numbered buttons whose taps move each one's colour round white, green, red and blue. Three chips
/// light when the green numbers add up to 48, the red ones to 27 and the blue ones to 35; with all three lit the
/// plate locks, the fan starts and the screwdriver is turned to the second plate.
class Ploca final : public Component {
public:
    std::vector<Ref<Object>> numbers;  ///< The nine buttons, each with a sprite whose colour is its state.
    /// The three state colours; white is the fourth. Warning: a button's state is read from its sprite's colour, alpha
    /// included, and the close-up's fade writes that alpha: give them alpha 1 and take taps only when faded in.
    Color green;
    Color red;
    Color blue;
    Ref<Object> chipOne;    ///< Lit by the green sum.
    Ref<Object> chipTwo;    ///< Lit by the red sum.
    Ref<Object> chipThree;  ///< Lit by the blue sum.
    Ref<Object> ploca;      ///< The plate's opener, with its `MiniGameContrloller` and box collider.
    Ref<Object> srafciger;  ///< The screwdriver in hand, with its `AssetItemMouseController`.
    Ref<Object> plocaTwo;   ///< The second plate, which the screwdriver opens next.
    Ref<Object> error;      ///< Hidden once the board is solved.
    Ref<Animator> fan;      ///< Enabled once the board is solved.
    Ref<Object> pointer;    ///< The hint's tap pointer.
    int valueOne = 0;       ///< The sum of the green buttons.
    int valueTwo = 0;       ///< The sum of the red buttons.
    int valueThree = 0;     ///< The sum of the blue buttons.
    int count = 0;          ///< Chips lit after the last tap.

    static void describe(Schema<Ploca>& schema);

    void Click(int i);
    /// Every button white, the sums 0 and the chips dark.
    void Reset();
    /// Sends the plate's close-up back once the fan runs.
    void Delay();

private:
    colour_board::Shade shadeOf(const Object& button) const;
    void paint(Object& button, colour_board::Shade shade) const;
    void solved();
};

}  // namespace lk
