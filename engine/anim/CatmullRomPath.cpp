/*
 * Turns progress along a curve into a point or a direction at constant speed. The constructor
 * samples every segment and stores the running length at each sample. Locate looks a distance up
 * in that table and converts it to a segment and a local parameter, which PointOnSegment then
 * evaluates. The table is built once, so it holds for the points and resolution given at
 * construction.
 */
#include "engine/anim/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
    const std::size_t segments = segmentCount();
    lengths_.reserve(segments * static_cast<std::size_t>(resolution_) + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous = points_.empty() ? glm::vec3(0.0f) : points_.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            const glm::vec3 p = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

glm::vec3 CatmullRomPath::PointOnSegment(std::size_t segment, float u) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1) return points_.front();
    segment = std::min(segment, points_.size() - 2);
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[segment + 1];
    // The mirrored neighbour of end points at x = 0 and x = 3 lies at x = -3.
    const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.0f * p2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void CatmullRomPath::Locate(float progress, std::size_t& segment, float& u) const {
    segment = 0;
    u = 0.0f;
    const std::size_t segments = segmentCount();
    if (segments == 0) return;
    // Written as a negation so that NaN progress also stays at the start.
    if (!(progress > 0.0f)) return;
    // Points that all coincide leave no length to search, so only progress 1 reaches the end.
    if (progress >= 1.0f || length() <= 0.0f) {
        segment = segments - 1;
        u = progress >= 1.0f ? 1.0f : 0.0f;
        return;
    }
    // Find the sample interval holding the distance, then interpolate inside it.
    const float distance = progress * length();
    // The search skips sample 0, so the interval before the found sample exists.
    auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    if (it == lengths_.end()) it = lengths_.end() - 1;
    const std::size_t sample = static_cast<std::size_t>(it - lengths_.begin());  // >= 1
    const float before = lengths_[sample - 1];
    const float span = *it - before;
    const float within = span > 0.0f ? (distance - before) / span : 0.0f;
    const std::size_t step = sample - 1;  // index of the interval
    const auto r = static_cast<std::size_t>(resolution_);
    // With resolution 10, sample 14 ends interval 13: segment 1, and u = (3 + within) / 10.
    segment = std::min(step / r, segments - 1);
    u = (static_cast<float>(step % r) + within) / static_cast<float>(resolution_);
}

glm::vec3 CatmullRomPath::PointAtProgress(float progress) const {
    std::size_t segment;
    float u;
    Locate(progress, segment, u);
    return PointOnSegment(segment, u);
}

glm::vec3 CatmullRomPath::TangentAtProgress(float progress) const {
    std::size_t segment;
    float u;
    Locate(progress, segment, u);
    constexpr float kStep = 1e-3f;
    // Both probes stay inside the segment, so at its ends the difference is one-sided, which makes
    // the vector shorter but keeps its direction.
    const float a = std::max(0.0f, u - kStep);
    const float b = std::min(1.0f, u + kStep);
    return PointOnSegment(segment, b) - PointOnSegment(segment, a);
}

}  // namespace engine
