#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class DisplayNumber8Segments;
class FadeInSprite;
class Random;
template <typename T>
class Schema;

namespace ecg {

/// The digits that the monitor shows once every segment of the trace is right.
inline constexpr std::array<int, 4> kCode = {2, 8, 5, 4};
/// The digit a display shows while the trace is wrong: drawn from 0 to 9, with the first display's 2 shown as 3, so
/// that the code's first digit never appears by chance.
int randomDigit(Random& random, std::size_t display);
/// The child shown after a tap, when child `active` of `count` was shown: the next one, the last wrapping to 0.
int nextDrawing(int active, int count);

}  // namespace ecg

/// The infirmary's ECG monitor. Its trace is cut into segments, each a set of drawings of which one shows; a tap on
/// a segment shows its next drawing. While any segment is wrong the four displays under the trace show random
/// digits; with every segment right they show the code, the lamp turns green and the monitor locks.
class EKG final : public Component {
public:
    std::vector<Ref<Object>> segments;  ///< The trace's segments; a segment's children are its drawings.
    /// One per segment: the trace piece that fades in again after each tap on its segment, with a `FadeInSprite`.
    std::vector<Ref<FadeInSprite>> kardiograms;
    std::vector<Ref<DisplayNumber8Segments>> numbers;  ///< The four displays.
    std::vector<int> order;                            ///< The right drawing, as a child index, of each segment.
    std::vector<bool> goodOrder;                       ///< Each segment shows its right drawing.
    Ref<Object> greenLight;
    Ref<Object> redLight;
    Ref<Object> nosac;    ///< The monitor's holder, the opener with its `MiniGameContrloller`.
    Ref<Object> pointer;  ///< The hint's tap pointer.
    bool once = false;    ///< Step 8 was marked while a hint played, and stays marked.

    static void describe(Schema<EKG>& schema);

    /// A tap on a segment of the trace.
    void Click(Ref<Object> segment);
    /// The plan's bookkeeping when segment `j` turns right, and when it turns wrong.
    void SetStepDone(int j);
    void SetStepNotDone(int j);

protected:
    void whenStarted() override;

private:
    void rollDigits();
    void solved();
};

}  // namespace lk
