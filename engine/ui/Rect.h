#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and a size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    // The axis-aligned bounds of `r`'s corners moved by `m` (in the plane z = 0).
    static Rect TransformedBounds(const glm::mat4& m, const Rect& r) {
        const glm::vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        glm::vec2 lo(0.0f), hi(0.0f);
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 p(m * glm::vec4(corners[i], 0.0f, 1.0f));
            lo = i == 0 ? p : glm::min(lo, p);
            hi = i == 0 ? p : glm::max(hi, p);
        }
        return MinMax(lo, hi);
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The minimum edges belong to the rectangle, the maximum edges do not, so tiled
    // rectangles never both claim a point on their shared edge.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    // The overlap of two rectangles; a zero-size rectangle when they do not overlap.
    Rect Intersect(const Rect& o) const {
        glm::vec2 lo(std::max(x, o.x), std::max(y, o.y));
        glm::vec2 hi(std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax()));
        hi = glm::max(hi, lo);
        return MinMax(lo, hi);
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
