#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/drawn.hpp"
#include "engine/render/picture.hpp"

namespace lk {

/// A line through a list of points, with a width and a colour that run from its first point to its last.
class Polyline final : public Drawn {
public:
    std::vector<glm::vec3> points;
    bool useWorldSpace = true;  ///< Points are world positions; otherwise in the object's own space.
    bool loop = false;          ///< Joins the last point back to the first.
    float startWidth = 0.1F;    ///< World units.
    float endWidth = 0.1F;      ///< World units.
    Color startColor;
    Color endColor;
    Picture art;  ///< Stretched along the whole line; none draws plain colour.

    static void describe(Schema<Polyline>& schema);

    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows with points at the origin, or drops points from the end.
    void setPositionCount(int count);
    /// Throws `MissingReference` for an index out of range.
    void setPosition(int index, const glm::vec3& position);
    glm::vec3 position(int index) const;

    void submit(DrawList& list, Renderer& renderer) override;
};

/// A line left behind by a moving object: each point fades out `time` seconds of game time after it was laid.
class Trail final : public Drawn {
public:
    float time = 1.0F;                ///< Seconds that a point lasts.
    float minVertexDistance = 0.05F;  ///< World units the object moves before a new point is laid.
    float startWidth = 0.1F;          ///< At the object, in world units.
    float endWidth = 0.0F;            ///< At the oldest point, in world units.
    Color startColor;
    Color endColor{1.0F, 1.0F, 1.0F, 0.0F};
    bool emitting = true;  ///< Lays new points while set.
    Picture art;

    static void describe(Schema<Trail>& schema);

    /// Forgets every point laid so far.
    void clear();
    /// Points laid and not yet faded, oldest first, in world space.
    std::vector<glm::vec3> positions() const;

    void submit(DrawList& list, Renderer& renderer) override;

protected:
    void everyFrame() override;

private:
    /// One laid point.
    struct Point {
        glm::vec3 position;
        float laid;  ///< Game time when it was laid.
    };
    std::vector<Point> points_;
};

/// Adds the quads of a strip through `points` with half-widths and colours per point.
void submitStrip(DrawList& list, const DrawStyle& style, const std::vector<glm::vec3>& points,
                 const std::vector<float>& halfWidths, const std::vector<Color>& colours, bool loop);

}  // namespace lk
