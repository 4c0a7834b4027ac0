// Objects pinned to screen edges, placed by aspect class and following others.

#include "kit/layout/screen_layout.hpp"

#include <gmock/gmock.h>

#include "kit/kit_fixture.hpp"
#include "level/camera/field_of_view.hpp"

namespace lk::testing {
namespace {

constexpr float kHalfHeight = 5.0F;  ///< Of the fixture's orthographic camera.

// Each test works on the placed "layout" room and compares world positions with edges computed
// from the current screen, so the expected values follow when a test swaps the screen.
class ScreenLayout : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("layout");
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    glm::vec3 position(const std::string& path) { return child(path).transform().position(); }
    float halfWidth() {
        const Screen& s = engine().screen();
        // The casts keep the division from being a whole-number one: 960 by 720 gives 5 * 1.333 =
        // 6.667, where integers would give 5.
        return kHalfHeight * static_cast<float>(s.width) / static_cast<float>(s.height);
    }
    Object* room_ = nullptr;
};

TEST_F(ScreenLayout, EdgesArePinnedInXAndOnlyThePinThatRunsOnEnablingFollowsANewScreen) {
    EXPECT_NEAR(position("right").x, halfWidth(), 1e-4F);
    EXPECT_EQ(position("right").y, 1.0F);
    EXPECT_EQ(position("right").z, 8.0F);
    EXPECT_NEAR(child("right").get<zalepiDesno>()->xPoz, halfWidth(), 1e-4F);
    EXPECT_NEAR(position("rightOnce").x, halfWidth(), 1e-4F);
    EXPECT_NEAR(position("left").x, -halfWidth(), 1e-4F);

    // A 4:3 screen brings the right edge to 6.667. Switching each object off and on then shows
    // which pin runs again on enabling; the other stays at the wider screen's edge.
    engine().screen() = Screen{960, 720, 96.0F};
    child("right").setActive(false);
    child("right").setActive(true);
    child("rightOnce").setActive(false);
    child("rightOnce").setActive(true);
    ticks(1);
    EXPECT_NEAR(position("right").x, halfWidth(), 1e-4F) << "re-pinned to the narrower screen";
    EXPECT_GT(position("rightOnce").x, halfWidth() + 1.0F) << "pinned once only";
}

TEST_F(ScreenLayout, TheCornerIsMeasuredInTheObjectsOwnPlane) {
    // Viewport (1, 1) is the top right corner, and the third number is the distance from the
    // camera. The object sits 1 unit left of that corner and 0.5 below it.
    const glm::vec3 corner = Camera::main()->viewportToWorldPoint({1.0F, 1.0F, 8.0F});
    EXPECT_NEAR(position("corner").x, corner.x - 1.0F, 1e-4F);
    EXPECT_NEAR(position("corner").y, corner.y - 0.5F, 1e-4F);
    EXPECT_NEAR(position("corner").z, 8.0F, 1e-4F);
}

TEST(AspectHeights, EachClassHasItsFieldAndTheProjectorItsHeight) {
    // heightFor needs just the fields, so the placer is used without an object or a room. Eight
    // different values make a mix-up between two classes visible.
    ObjectFOV placer;
    placer.r16x9 = 1;
    placer.r15x9 = 2;
    placer.r16x10 = 3;
    placer.r15x10 = 4;
    placer.ipad = 5;
    placer.iphonex = 6;
    placer.s8 = 7;
    placer.defaultvalue = 8;
    struct Case {
        int aspect;
        float field, projector;
    };
    // 7 and -1 match no class and fall back, to defaultvalue for the placer and to 4.22 for the
    // projector, the same height it uses for class 4.
    for (const Case c : {Case{0, 1, 3.4F}, Case{1, 2, 3.5F}, Case{2, 3, 3.5F}, Case{3, 4, 3.8F}, Case{4, 5, 4.22F},
                         Case{5, 6, 2.96F}, Case{6, 7, 3.0F}, Case{7, 8, 4.22F}, Case{-1, 8, 4.22F}}) {
        EXPECT_EQ(placer.heightFor(c.aspect), c.field) << c.aspect;
        EXPECT_EQ(projectorHeight(c.aspect), c.projector) << c.aspect;
    }
}

TEST_F(ScreenLayout, PlacersSetOnlyTheHeightOfTheScreensClass) {
    // The shared aspect class is set by hand, so the result does not depend on the test's screen.
    // CalculateAssetBar then has to be called again to take it in.
    SetCameraFieldOfView::myAspectRatio = AspecRatio::_3_4;
    child("bar").get<ObjectFOV>()->CalculateAssetBar();
    child("projectorPlacer").get<ProjektorFieldOfView>()->CalculateAssetBar();
    EXPECT_EQ(position("bar"), glm::vec3(2.0F, 4.5F, 8.0F)) << "a 4:3 tablet takes the ipad height";
    EXPECT_EQ(position("projector"), glm::vec3(1.0F, 4.22F, 9.0F));
    SetCameraFieldOfView::myAspectRatio = AspecRatio::_10_16;
    child("projectorPlacer").get<ProjektorFieldOfView>()->CalculateAssetBar();
    EXPECT_EQ(position("projector").y, 3.5F);
}

TEST_F(ScreenLayout, AFollowerDriftsAlongAnAxisItDoesNotFollowWhenItHasAnOffsetThere) {
    ticks(3);
    const glm::vec3 at = position("follower");
    EXPECT_EQ(at.y, 4.0F);
    EXPECT_EQ(at.z, 5.0F);
    // Four frames have passed, one while the room started and three here: -1 + 4 * 0.5 = 1. An
    // offset on an axis that is not followed adds up instead of being applied once.
    EXPECT_NEAR(at.x, -1.0F + 0.5F * 4.0F, 1e-4F) << "half a unit further each frame since it started";
    EXPECT_EQ(position("loner"), glm::vec3(-1.0F, 0.0F, 8.0F)) << "nothing to follow";
}

TEST_F(ScreenLayout, TheColliderTakesTheRectanglesWidthOnceTheFrameIsLaidOut) {
    child("fitted").setActive(true);
    child("bare").setActive(true);
    // Still the old size straight after enabling, because the rectangle has no laid-out width yet.
    // After a tick x becomes 3 and z becomes 0, while the height of 2 is kept.
    EXPECT_EQ(child("fitted").get<BoxCollider>()->size, glm::vec3(1.0F, 2.0F, 1.0F));
    ticks(1);
    EXPECT_EQ(child("fitted").get<BoxCollider>()->size, glm::vec3(3.0F, 2.0F, 0.0F));
    EXPECT_EQ(engine().time().targetFrameRate(), 300);
}

}  // namespace
}  // namespace lk::testing
