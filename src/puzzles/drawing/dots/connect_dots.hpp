#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Polyline;

/// The computer's connect-the-dots board. A stroke from dot to dot lays straight segments; on the lift its set of
/// segments is compared with the drawings to complete. A completed drawing flashes its picture and marks its
/// steps, anything else is wiped. Once all are done the close-up closes, and the printer prints the sheet as soon as
/// it holds paper and a cartridge.
///
/// Its child 0 holds the drawn segments, its children 1 onward are the dots. It lies inside its close-up (the
/// nearest ancestor with the "Front" switch) and that inside its opener (the nearest with `MiniGameContrloller`).
class DrawObject final : public Component {
public:
    /// One drawing to complete.
    struct FinishedDrawings {
        bool finished = false;
        std::vector<int> finishedLines;  ///< Its segments, each named by its dots' `ID`s (see `routes::segmentId`).
        std::vector<int> steps;          ///< Plan steps marked done when it is completed.
        Ref<Object> finishedDrawing;     ///< Its picture, with a `FadeInSpriteBetter`: shown, then faded out.

        static void describe(Record<FinishedDrawings>& record);
    };

    Ref<Object> line;                                ///< Copied for every segment: a line renderer with no points.
    std::vector<FinishedDrawings> finishedDrawings;  ///< Tried in this order.
    Ref<Object> pointerDrag;                         ///< The hint finger that shows a stroke.
    Ref<Object> pointerClick;                        ///< The hint pointer that shows a tap.
    Ref<BoxCollider> printer;                        ///< Goes once paper and cartridge are both in.
    Ref<Object> paperOne;                            ///< The blank sheet, with a `FadeInSpriteBetter`.
    Ref<Object> paperTwo;                            ///< The printed sheet.

    static inline ClassWide<bool> drawing{false};  ///< A stroke is under way; one board to a room.
    Ref<Polyline> lr;                              ///< The current segment.
    bool followMouse = false;                      ///< The current segment's end follows the finger.
    Ref<Object> lastDot;                           ///< The dot where the stroke ends.
    Ref<Object> previousDot;                       ///< The dot before it.
    std::vector<int> lines;                        ///< The stroke's segments, in drawing order, never twice.
    bool newLineClick = false;                     ///< The last segment came from a tap during a hint.
    bool check = false;                            ///< The drawing being compared still matches.
    bool show = false;                             ///< A completed drawing is on show; input waits.
    bool paperReady = false;
    bool kertridzReady = false;
    bool allFinished = false;

    static void describe(Schema<DrawObject>& schema);

    void StartDrawing(glm::vec3 startPos);
    void AddLine(glm::vec3 dotPos);
    void AddNewLine(glm::vec3 dotPos);
    void CheckDrawing();
    void CheckFinish();
    void PrintPaper();
    void SetPaperReady(bool b);
    void SetKertridzReady(bool b);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void Restart();
    void DeactivateSteps();
    void ShowDrawing();
    void PointerDragDelay();
    void test();
    void Delay();
    void complete(std::size_t index);
    Polyline* newSegment(const glm::vec3& first);
    Object* segments() const;
    void dropLastSegment();
    void switchBoardColliders(bool on);
    void closeUpListener(int index, bool on);
};

/// A dot of the connect-the-dots board: a press starts a stroke on it, the finger coming over it adds it to the
/// stroke, and during a hint a tap joins it too.
class KugliceInformatika final : public Component {
public:
    int ID = 0;               ///< Its number in segment names.
    Ref<DrawObject> drawObj;  ///< The board on its parent, taken when it starts.

    static void describe(Schema<KugliceInformatika>& schema);

    void Press();
    void Click();

protected:
    void whenStarted() override;
    void whenPointerEntered() override;

private:
    /// The segment from the stroke's end to this dot, or 0 when this dot may not join the stroke now.
    int joiningSegment() const;
};

}  // namespace lk
