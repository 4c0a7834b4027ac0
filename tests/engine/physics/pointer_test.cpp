/*
 * Checks which object the pointer is over and what that object is told, by queueing input events,
 * ticking the engine and comparing the exact list the witnesses wrote. Screen points come from
 * projecting world points through a camera, so the tests hold no pixel numbers. Within a tick the
 * expected order is down, drag or up, then a click, then exit, enter and over. The second test
 * covers two cameras whose layers and viewports decide which of them finds an object.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Pointer : public PhysicsTest {
protected:
    Camera& camera(const std::string& name, const glm::vec3& at, float depth) {
        Camera& c = place(name, at).add<Camera>();
        c.depth = depth;
        return c;
    }
    Object& box(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0) {
        Object& o = place(name, at);
        o.add<BoxCollider>().size = size;
        o.add<Witness>();
        o.setLayer(layer);
        return o;
    }
    Object& card(const std::string& name, const glm::vec3& at, int layer = 0) {
        Object& o = place(name, at);
        o.add<BoxCollider2D>().size = {1, 1};
        o.add<Witness>();
        o.setLayer(layer);
        return o;
    }
    void send(InputEvent::Kind kind, const glm::vec2& at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        engine().input().queue(e);
    }
    /// Moves the pointer, optionally pressing or releasing there, and ticks once; returns what the witnesses saw.
    std::vector<std::string> at(const glm::vec2& screen, const char* action = "") {
        // Cleared before the events are queued, so the returned list holds this tick alone.
        seen().clear();
        send(InputEvent::Kind::PointerMove, screen);
        // The move is queued ahead of the press, so both carry the same position. Any action other
        // than "press" or "release" only moves the pointer.
        if (std::string(action) == "press") send(InputEvent::Kind::PointerDown, screen);
        if (std::string(action) == "release") send(InputEvent::Kind::PointerUp, screen);
        ticks(1);
        return seen();
    }
    static std::string under(const glm::vec2& screen) {
        const auto hit = physics::underPointer(screen);
        return hit ? hit->object->name() : "";
    }
};

TEST_F(Pointer, APressIsToldDownDragUpAndClickedAndTheHoverFollowsThePointer) {
    Camera& eye = camera("eye", {0, 0, 0}, 0);
    Object& far = box("far", {0, 0, 8}, {4, 4, 1});
    box("near", {0, 0, 5}, {1, 1, 1});
    card("flat", {-3, 0, 6});
    auto screen = [&](const glm::vec3& world) { return glm::vec2(eye.worldToScreenPoint(world)); };
    // The line from the eye to (1.5, 0, 8) is already at x = 0.84 where the near box begins (z =
    // 4.5), outside its half width of 0.5, and it meets the far box at z = 7.5 with x = 1.41,
    // inside its half width of 2.
    const glm::vec2 farOnly = screen({1.5F, 0, 8});
    const glm::vec2 centre = screen({0, 0, 8});
    const glm::vec2 onFlat = screen({-3, 0, 6});
    // At the far box's front, z = 7.5, this line is at y = 3.75, above the box's top at 2.
    const glm::vec2 onNothing = screen({0, 4, 8});
    ticks(1);

    EXPECT_THAT(at(farOnly), ElementsAre("far enter", "far over"));
    EXPECT_THAT(at(centre), ElementsAre("far exit", "near enter", "near over")) << "the nearest first";
    EXPECT_THAT(at(centre, "press"), ElementsAre("near down", "near over"));
    EXPECT_THAT(at(centre), ElementsAre("near drag", "near over")) << "drag comes at every held tick, moving or not";
    EXPECT_THAT(at(onFlat), ElementsAre("near drag", "near exit", "flat enter", "flat over"))
        << "hover follows the pointer during a press";
    EXPECT_THAT(at(onFlat, "release"), ElementsAre("near up", "flat over"))
        << "up goes to the pressed object; no click elsewhere; still over where it was released";
    EXPECT_THAT(at(onFlat, "press"), ElementsAre("flat down", "flat over"));
    EXPECT_THAT(at(onFlat, "release"), ElementsAre("flat up", "flat clicked", "flat over"));
    EXPECT_THAT(at(onNothing), ElementsAre("flat exit"));
    EXPECT_THAT(at(onNothing, "press"), IsEmpty());
    EXPECT_THAT(at(farOnly), ElementsAre("far enter", "far over")) << "no drag for a press on nothing";
    EXPECT_THAT(at(farOnly, "release"), ElementsAre("far over")) << "and no up";

    // A collider switched off in the tick is no longer under the pointer.
    far.get<BoxCollider>()->setEnabled(false);
    // The far box was hovered until the tick before, so it is told of the exit, and no over
    // follows.
    EXPECT_THAT(at(farOnly), ElementsAre("far exit"));
}

TEST_F(Pointer, TheCameraDrawnLastIsAskedFirstAndEachSeesTheLayersItDraws) {
    constexpr int kOverlay = 5;
    Camera& room = camera("room", {0, 0, 0}, 0);
    // Clears bit 5 alone, so the room camera still sees the default layer 0 and skips what the
    // overlay draws.
    room.cullingMask = ~(1 << kOverlay);
    Camera& overlay = camera("overlay", {100, 0, 0}, 1);
    overlay.orthographic = true;
    overlay.cullingMask = 1 << kOverlay;
    overlay.viewport = {0.5F, 0, 0.5F, 1};
    box("wall", {0, 0, 8}, {40, 40, 1});
    card("sticker", {-1, -2, 6});
    // Stands in front of the wall for the room camera. If the mask were ignored, this box would be
    // found wherever the wall is expected.
    box("hidden", {0, 0, 4}, {40, 40, 1}, kOverlay);
    box("badge", {101, 0, 5}, {1, 1, 1}, kOverlay);
    auto onRoom = [&](const glm::vec3& world) { return glm::vec2(room.worldToScreenPoint(world)); };
    auto onOverlay = [&](const glm::vec3& world) { return glm::vec2(overlay.worldToScreenPoint(world)); };

    EXPECT_EQ(under(onOverlay({101, 0, 5})), "badge") << "the overlay draws over the wall";
    EXPECT_EQ(under(onOverlay({99, 3, 5})), "wall") << "where the overlay sees nothing, the room camera is asked";
    EXPECT_EQ(under(onRoom({-2, 0, 8})), "wall") << "outside the overlay's viewport, and past the layer it draws";
    EXPECT_EQ(under(onRoom({-1, -2, 6})), "sticker") << "a flat collider nearer than a box";

    ticks(1);
    // The tick before let the hover settle on the wall, which is why an exit comes here. The press
    // goes to the badge in the same tick in which the pointer arrives, ahead of the hover changes.
    EXPECT_THAT(at(onOverlay({101, 0, 5}), "press"),
                ElementsAre("badge down", "wall exit", "badge enter", "badge over"))
        << "the pointer rested on the wall at the bottom left";
    EXPECT_THAT(at(onRoom({-1, -2, 6})), ElementsAre("badge drag", "badge exit", "sticker enter", "sticker over"));
    // The press began on the badge and ends over the sticker, so neither is told of a click.
    EXPECT_THAT(at(onRoom({-1, -2, 6}), "release"), ElementsAre("badge up", "sticker over"));
}

}  // namespace
}  // namespace lk::testing
