/*
 * Checks layout, pointer events, buttons, scrolling and camera canvases on a menu instantiated
 * from content. Pointer input is queued on the engine and handled in a tick, so a test sends
 * events through the fixture's helpers and reads the outcome afterwards. Recorder components write
 * the events that reach them to the journal, which shows who was told what and in which order.
 * Each test gets its own menu, with the column's hidden entry switched off.
 */
#include <gmock/gmock.h>

#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// Journals the interface events that reach it.
class Recorder final : public Component, public InterfaceHandler {
public:
    std::string label;
    // Describing the field lets content set the label by name.
    static void describe(Schema<Recorder>& schema) { schema.field("label", &Recorder::label); }
    // The mask names the kinds handled by the overrides below; keep the two in step.
    unsigned interfaceEvents() const override { return kDown | kUp | kClick | kEnter | kExit; }
    void whenInterfaceDown(const PointerEvent&) override { journal().push_back("down " + label); }
    void whenInterfaceUp(const PointerEvent&) override { journal().push_back("up " + label); }
    void whenInterfaceClicked(const PointerEvent&) override { journal().push_back("click " + label); }
    void whenInterfaceEntered(const PointerEvent&) override { journal().push_back("enter " + label); }
    void whenInterfaceExited(const PointerEvent&) override { journal().push_back("exit " + label); }
};
LK_COMPONENT(Recorder);

namespace {

using ::testing::ElementsAre;

class Interface : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        menu_ = &engine().instantiate(engine().library().load("screens/menu")->root());
        // Switched off before the first tick, so the layout tests start from a column that skips
        // this entry.
        menu_->findPath("column/hidden")->setActive(false);
        ticks(1);
        journal().clear();
    }
    Object& at(const char* path) { return *menu_->findPath(path); }
    /// The screen point of an element's centre; the overlay's world is the screen.
    glm::vec2 centre(const char* path) {
        // Corner 0 is the lower left and corner 2 the upper right, so their mean is the centre.
        const auto c = at(path).get<RectTransform>()->worldCorners();
        return glm::vec2((c[0] + c[2]) * 0.5F);
    }
    // Each event gets a tick of its own, so a press and its release never fall into the same one.
    void pointer(InputEvent::Kind kind, glm::vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        engine().input().queue(e);
        ticks(1);
    }
    // The move comes first so that the element is entered before it is pressed.
    void tap(glm::vec2 p) {
        pointer(InputEvent::Kind::PointerMove, p);
        pointer(InputEvent::Kind::PointerDown, p);
        pointer(InputEvent::Kind::PointerUp, p);
    }

private:
    Object* menu_ = nullptr;
};

TEST_F(Interface, AnchorsAndLayoutGroupsPlaceElementsWhereTheyAreRead) {
    // The column: 20 from the left, 20 down from the top, 300 wide; children 200 x 50, spaced 10, padding -5 left.
    const auto a = at("column/a").get<RectTransform>()->worldCorners();
    // On the 1280 x 720 screen the column's upper left corner is (20, 700). The padding of -5
    // moves the child left to 15, and 10 more at the top bring it down to 690.
    EXPECT_TRUE(math::nearlyEqual(a[1], glm::vec3(15, 700 - 10, 0))) << a[1].x << " " << a[1].y;
    // The entries a and b stand above c, each taking 50 plus a gap of 10, so c lies 120 lower than
    // a.
    const auto c = at("column/c").get<RectTransform>()->worldCorners();
    EXPECT_TRUE(math::nearlyEqual(c[1], glm::vec3(15, 700 - 10 - 120, 0))) << "the hidden child is skipped";
    // Showing it again moves c down at once.
    at("column/hidden").setActive(true);
    // Three entries of 60 now stand above c, hence 180. No tick runs in between, so the layout
    // must be up to date when the corners are read.
    EXPECT_NEAR(at("column/c").get<RectTransform>()->worldCorners()[1].y, 700 - 10 - 180, 1e-3F);
    // The panel hangs from the upper right corner; its label fills it less 10 on each side.
    const auto label = at("panel/label").get<RectTransform>()->worldCorners();
    // The label's corner is 20 from the screen's edges: 10 up to the panel and 10 more inside it.
    EXPECT_TRUE(math::nearlyEqual(label[2], glm::vec3(1280 - 20, 720 - 20, 0)));
    EXPECT_TRUE(math::nearlyEqual(label[0], glm::vec3(1280 - 400, 720 - 300, 0)));
    // The grid's three columns share its 320 less two gaps of 10: cells 100 wide, the second row below the first.
    const auto cell4 = at("grid/cell4").get<RectTransform>()->worldCorners();
    // Cell 4 is the second of the second row. Its left edge is 400 plus a cell and a gap of 110;
    // its lower edge lies below the grid's top at 400 by 40 for the first row and 50 for the gap
    // and the second row, so at 310.
    EXPECT_TRUE(math::nearlyEqual(cell4[0], glm::vec3(400 + 110, 300 + 100 - 40 - 50, 0)))
        << cell4[0].x << " " << cell4[0].y;
    EXPECT_NEAR(cell4[2].x - cell4[0].x, 100.0F, 1e-3F);
    // A bigger screen with the same shape scales the canvas.
    engine().screen() = Screen{1920, 1080, 96};
    // The canvas takes in the new screen in a tick. Both 1920 / 1280 and 1080 / 720 are 1.5, so
    // the margin of 20 becomes 30.
    ticks(1);
    EXPECT_NEAR(at("").get<Canvas>()->scaleFactor(), 1.5F, 1e-5F);
    EXPECT_NEAR(at("panel/label").get<RectTransform>()->worldCorners()[2].x, 1920 - 30, 1e-3F);
}

TEST_F(Interface, EventsBubbleUpPrecedesClickAndADragCancelsTheClick) {
    tap(centre("column/a"));
    EXPECT_THAT(journal(), ElementsAre("enter a", "down a", "up a", "click a"));
    journal().clear();
    // A press on the label bubbles to the panel's handler.
    tap(centre("panel/label"));
    // The pointer was left on a by the first tap, so its exit comes before the panel is entered.
    EXPECT_THAT(journal(), ElementsAre("exit a", "enter panel", "down panel", "up panel", "click panel"));
    journal().clear();
    const glm::vec2 p = centre("panel/label");
    pointer(InputEvent::Kind::PointerDown, p);
    // The pointer strays 30 and returns to where it was pressed. The click is still lost, so what
    // counts is that a drag took place, not where the release happens.
    pointer(InputEvent::Kind::PointerMove, p + glm::vec2(30, 0));
    pointer(InputEvent::Kind::PointerMove, p);
    pointer(InputEvent::Kind::PointerUp, p);
    EXPECT_THAT(journal(), ElementsAre("down panel", "up panel"));
}

TEST_F(Interface, ButtonsClickWhileInteractableAndPressesReachOthersAnyway) {
    auto& button = *at("column/b").get<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    tap(centre("column/b"));
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    journal().clear();
    tap(centre("column/b"));
    EXPECT_EQ(clicks, 1);
    // The object's Recorder still gets the whole press; only the button's own onClick stays
    // silent.
    EXPECT_THAT(journal(), ElementsAre("down b", "up b", "click b"));
    // Gives the button another tick to bring its tint up to date.
    ticks(1);
    EXPECT_EQ(at("column/b").get<Graphic>()->tint, button.disabledColor) << "a switched-off button looks it";
}

TEST_F(Interface, AScrollViewDragsWithinItsContentAndClipsWhatLiesOutside) {
    auto& view = *at("strip").get<ScrollView>();
    EXPECT_EQ(interfaceHit(centre("strip/content/field7")), nullptr) << "field 7 lies outside the clipped view";
    EXPECT_EQ(interfaceHit(centre("strip/content/field1")), &at("strip/content/field1"));
    const glm::vec2 start = centre("strip/content/field2");
    pointer(InputEvent::Kind::PointerMove, start);
    pointer(InputEvent::Kind::PointerDown, start);
    // Ten moves of 30 drag the content 300 to the left. That is half of the 600 it can travel, so
    // no distance is lost to the start of the drag.
    for (int i = 1; i <= 10; ++i)
        pointer(InputEvent::Kind::PointerMove, start - glm::vec2(30.0F * static_cast<float>(i), 0));
    EXPECT_NEAR(view.normalizedPosition().x, 0.5F, 1e-4F) << "the content follows the finger";
    pointer(InputEvent::Kind::PointerUp, start - glm::vec2(300, 0));
    ticks(60);
    // A position of 0.55 is 30 units beyond the point of release.
    EXPECT_GT(view.normalizedPosition().x, 0.55F) << "it glides on after the release";
    // A negative velocity carries the content left, towards position 1. It is far too fast for the
    // remaining way, so the test sees the position held at the end.
    view.velocity = glm::vec2(-100000.0F, 0.0F);
    ticks(30);
    EXPECT_NEAR(view.normalizedPosition().x, 1.0F, 1e-4F) << "and stops at the end of its content";
    view.setNormalizedPosition({0.0F, 0.0F});
    // Setting the position moves the fields without a tick.
    EXPECT_NEAR(at("strip/content/field0").get<RectTransform>()->worldCorners()[0].x, 440.0F, 1e-3F);
}

TEST_F(Interface, ACameraCanvasStandsAtItsPlaneDistance) {
    Object& camera = engine().create("camera");
    // The canvas is never handed this camera; the tag is what marks it as the main one.
    camera.setTag("MainCamera");
    camera.add<Camera>().fieldOfView = 60.0F;
    auto& canvas = *at("").get<Canvas>();
    canvas.mode = CanvasMode::CameraPlane;
    canvas.planeDistance = 8.0F;
    ticks(1);
    const auto corners = at("").get<RectTransform>()->worldCorners();
    // Half of the 60 degree field of view is 30 degrees, so at distance 8 the upper edge lies 8 *
    // tan(30°), about 4.62, above the camera's axis.
    EXPECT_NEAR(corners[1].y, 8.0F * std::tan(30.0F * math::kDegToRad), 1e-4F);
    EXPECT_NEAR(corners[1].z, 8.0F, 1e-4F);
    // Hits go through the camera: the centre of a column entry is still where the screen shows it.
    const glm::vec2 p = canvas.toScreen(at("column/a").transform().position());
    EXPECT_EQ(interfaceHit(p), &at("column/a"));
}

}  // namespace
}  // namespace lk::testing
