// The shapes and the order of drawn things, as plain functions.

#include "engine/render/geometry.hpp"

#include <gmock/gmock.h>

#include "engine/render/draw_list.hpp"

namespace lk::testing {
namespace {

TEST(DrawOrder, LayerThenOrderThenFartherFirst) {
    struct Case {
        SortKey a;
        SortKey b;
        bool aFirst;
    };
    const Case cases[] = {
        {{0, 100, 1, 0}, {1, -100, 9, 1}, true},  // a lower layer goes first whatever its order
        {{1, 0, 1, 0}, {0, 0, 1, 1}, false},
        {{0, 1, 9, 0}, {0, 2, 1, 1}, true},  // then a lower order, however near
        {{0, 0, 9, 1}, {0, 0, 1, 0}, true},  // then the farther
        {{0, 0, 1, 0}, {0, 0, 9, 1}, false},
        {{0, 0, 5, 0}, {0, 0, 5, 1}, true},  // then the order of submission
        {{0, 0, 5, 1}, {0, 0, 5, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(drawsBefore(c.a, c.b), c.aFirst);
}

TEST(DrawOrder, ColoursAreClampedOnlyWhenPacked) {
    std::uint8_t rgba[4];
    packColour({1.5F, -0.5F, 0.5F, 2.0F}, rgba);
    EXPECT_THAT(rgba, ::testing::ElementsAre(255, 0, 128, 255));
}

TEST(PictureQuads, SimpleFlipsAndSlices) {
    PictureLayout simple;
    simple.size = {2, 1};
    auto quads = pictureQuads(simple);
    ASSERT_EQ(quads.size(), 1U);
    EXPECT_EQ(quads[0].corners[0], glm::vec2(-1, -0.5F));
    EXPECT_EQ(quads[0].corners[2], glm::vec2(1, 0.5F));
    EXPECT_EQ(quads[0].uv[0], glm::vec2(0, 1)) << "the bottom left shows the picture's bottom left";
    simple.flipX = true;
    simple.flipY = true;
    EXPECT_EQ(pictureQuads(simple)[0].uv[0], glm::vec2(1, 0));

    PictureLayout sliced;
    sliced.mode = DrawMode::Sliced;
    sliced.size = {4, 2};
    sliced.pixels = {12, 12};
    sliced.border = {2, 2, 2, 2};
    sliced.pixelsPerUnit = 4;  // Borders of half a unit.
    quads = pictureQuads(sliced);
    ASSERT_EQ(quads.size(), 9U);
    EXPECT_EQ(quads[0].corners[0], glm::vec2(-2, -1));
    EXPECT_EQ(quads[0].corners[2], glm::vec2(-1.5F, -0.5F)) << "a corner keeps its size";
    EXPECT_FLOAT_EQ(quads[0].uv[2].x, 2.0F / 12.0F);
    EXPECT_EQ(quads[4].corners[2], glm::vec2(1.5F, 0.5F)) << "the middle stretches";

    sliced.size = {0.5F, 2};  // Narrower than both side borders together.
    quads = pictureQuads(sliced);
    ASSERT_EQ(quads.size(), 6U) << "the empty middle column is left out";
    EXPECT_EQ(quads[0].corners[2].x, 0.0F) << "the borders shrink in proportion and meet";
}

TEST(StripQuads, NeighboursShareTheirEdgeAndWidthsHold) {
    const std::vector<glm::vec3> points = {{0, 0, 8}, {2, 0, 8}, {2, 2, 8}};
    const auto quads = stripQuads(points, {0.5F, 0.5F, 0.5F}, false);
    ASSERT_EQ(quads.size(), 2U);
    EXPECT_EQ(quads[0][1], quads[1][0]);
    EXPECT_EQ(quads[0][2], quads[1][3]);
    EXPECT_EQ(quads[0][0], glm::vec3(0, -0.5F, 8));
    EXPECT_EQ(quads[0][3], glm::vec3(0, 0.5F, 8));
    // At the corner the mitre reaches the outer and inner corners of both segments.
    EXPECT_NEAR(quads[0][1].x, 2.5F, 1e-5F);
    EXPECT_NEAR(quads[0][1].y, -0.5F, 1e-5F);
    EXPECT_NEAR(quads[0][2].x, 1.5F, 1e-5F);
    EXPECT_NEAR(quads[0][2].y, 0.5F, 1e-5F);
    EXPECT_EQ(stripQuads({{0, 0, 0}}, {1}, false).size(), 0U);
    EXPECT_EQ(stripQuads(points, {0.5F}, true).size(), 3U);
}

}  // namespace
}  // namespace lk::testing
