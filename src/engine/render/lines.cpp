/*
 * Draws lines and trails as textured strips. Both submit methods gather world points, let ramps
 * work out a half-width and a colour for each, and pass them to submitStrip, which takes the shape
 * from stripQuads and fills in the vertices. A polyline's points are set from outside, while a
 * trail lays and expires its own in everyFrame. Nothing is added to the list when there are fewer
 * than two points or no texture.
 */
#include "engine/render/lines.hpp"

#include "engine/base/errors.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Colours and half-widths along a line of n points from its start to its end.
void ramps(std::size_t n, float startWidth, float endWidth, const Color& start, const Color& end, const Color& tint,
           std::vector<float>& halfWidths, std::vector<Color>& colours) {
    halfWidths.resize(n);
    colours.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Progress counts points, not distance: three points get 0, 0.5 and 1 however far apart
        // they lie. Widths from 0.2 to 0 then give half-widths 0.1, 0.05 and 0. A single point
        // takes the start values.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0F;
        halfWidths[i] = 0.5F * (startWidth + (endWidth - startWidth) * t);
        colours[i] = mix(start, end, t) * tint;
    }
}

}  // namespace

LK_COMPONENT(Polyline);
LK_COMPONENT(Trail);

// Relies on stripQuads returning one quad per segment in point order. Colours need an entry for
// every point, since they are indexed directly; half-widths may be fewer.
void submitStrip(DrawList& list, const DrawStyle& style, const std::vector<glm::vec3>& points,
                 const std::vector<float>& halfWidths, const std::vector<Color>& colours, bool loop) {
    const auto quads = stripQuads(points, halfWidths, loop);
    if (quads.empty()) return;
    const std::span<Vertex> vertices = list.add(style, quads.size());
    const auto segments = static_cast<float>(quads.size());
    for (std::size_t s = 0; s < quads.size(); ++s) {
        const std::size_t a = s;
        // Wraps on the closing segment of a loop. With 4 points, segment 3 joins point 3 to point
        // 0 and covers u from 0.75 to 1, blending from the end colour back to the start colour.
        const std::size_t b = (s + 1) % points.size();
        const float u0 = static_cast<float>(s) / segments;
        const float u1 = static_cast<float>(s + 1) / segments;
        const std::array<glm::vec2, 4> uv = {glm::vec2(u0, 1), glm::vec2(u1, 1), glm::vec2(u1, 0), glm::vec2(u0, 0)};
        // Which point each corner belongs to, in the corner order of stripQuads, so both sides of
        // the strip get that point's colour.
        const std::array<std::size_t, 4> owner = {a, b, b, a};
        for (std::size_t c = 0; c < 4; ++c) {
            Vertex& v = vertices[s * 4 + c];
            v.position = quads[s][c];
            v.uv = uv[c];
            packColour(colours[owner[c]], v.rgba);
        }
    }
}

void Polyline::describe(Schema<Polyline>& schema) {
    schema.inherit<Drawn>()
        .field("points", &Polyline::points)
        .field("useWorldSpace", &Polyline::useWorldSpace)
        .field("loop", &Polyline::loop)
        .field("startWidth", &Polyline::startWidth)
        .field("endWidth", &Polyline::endWidth)
        .field("startColor", &Polyline::startColor)
        .field("endColor", &Polyline::endColor)
        .field("art", &Polyline::art)
        .operation("setPositionCount", &Polyline::setPositionCount);
}

// A negative count empties the line; cast directly to an unsigned size it would be enormous.
void Polyline::setPositionCount(int count) { points.resize(static_cast<std::size_t>(std::max(count, 0))); }

void Polyline::setPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        throw MissingReference("line point " + std::to_string(index) + " of " + std::to_string(positionCount()));
    }
    points[static_cast<std::size_t>(index)] = position;
}

glm::vec3 Polyline::position(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw MissingReference("line point " + std::to_string(index) + " of " + std::to_string(positionCount()));
    }
    return points[static_cast<std::size_t>(index)];
}

void Polyline::submit(DrawList& list, Renderer& renderer) {
    if (points.size() < 2) return;
    const Texture* texture = art.isNone() ? renderer.plainTexture() : renderer.texture(art);
    if (texture == nullptr) return;
    // Works on a copy, so the stored points stay in their own space. Moving them to world space
    // before the strip is widened keeps the widths in world units whatever the object's scale.
    std::vector<glm::vec3> world = points;
    if (!useWorldSpace) {
        const glm::mat4 toWorld = transform().localToWorld();
        for (glm::vec3& p : world) p = glm::vec3(toWorld * glm::vec4(p, 1.0F));
    }
    std::vector<float> halfWidths;
    std::vector<Color> colours;
    ramps(world.size(), startWidth, endWidth, startColor, endColor, materialColor, halfWidths, colours);
    DrawStyle style = baseStyle();
    style.texture = texture->id;
    glm::vec3 centre(0.0F);
    for (const glm::vec3& p : world) centre += p;
    // Replaces the anchor from baseStyle, since a line in world space may lie far from its object.
    // The mean of its points stands for where it is.
    style.anchor = centre / static_cast<float>(world.size());
    submitStrip(list, style, world, halfWidths, colours, loop);
}

void Trail::describe(Schema<Trail>& schema) {
    schema.inherit<Drawn>()
        .field("time", &Trail::time)
        .field("minVertexDistance", &Trail::minVertexDistance)
        .field("startWidth", &Trail::startWidth)
        .field("endWidth", &Trail::endWidth)
        .field("startColor", &Trail::startColor)
        .field("endColor", &Trail::endColor)
        .field("emitting", &Trail::emitting)
        .field("art", &Trail::art)
        .operation("clear", &Trail::clear);
}

void Trail::clear() { points_.clear(); }

std::vector<glm::vec3> Trail::positions() const {
    std::vector<glm::vec3> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.position);
    return out;
}

// Old points expire even when emitting is off, so a trail that has stopped still shrinks away.
// Expiry comes first: if it removes the last point, the emptiness check below lays a new one at
// the current place, even for an object at rest.
void Trail::everyFrame() {
    const float now = engine().time().time();
    // With a time of 1, a point laid at 3.0 lasts up to and including 4.0. Erasing keeps the
    // remaining points in order, oldest first.
    std::erase_if(points_, [&](const Point& p) { return now - p.laid > time; });
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    // Measured from the last laid point, not the last frame, so slow movement adds up until it
    // reaches the distance.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

void Trail::submit(DrawList& list, Renderer& renderer) {
    // The strip runs from the oldest point to the object itself, so the head follows it without lag.
    std::vector<glm::vec3> world = positions();
    const glm::vec3 head = transform().position();
    // The head is added to this frame's copy and not to points_. It is skipped when the newest
    // point already lies there, which would make a segment of no length, and when emitting is off,
    // so the remaining trail stays where it was laid.
    if (emitting && (world.empty() || world.back() != head)) world.push_back(head);
    if (world.size() < 2) return;
    const Texture* texture = art.isNone() ? renderer.plainTexture() : renderer.texture(art);
    if (texture == nullptr) return;
    std::vector<float> halfWidths;
    std::vector<Color> colours;
    // The end values come first because the points run from oldest to newest: endWidth belongs to
    // the oldest point and startWidth to the object.
    ramps(world.size(), endWidth, startWidth, endColor, startColor, materialColor, halfWidths, colours);
    DrawStyle style = baseStyle();
    style.texture = texture->id;
    submitStrip(list, style, world, halfWidths, colours, false);
}

}  // namespace lk
