#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A smooth curve through every one of its points (uniform Catmull-Rom), walked at constant speed.
// The ends are extended by mirroring the neighbouring point, so the curve leaves its first point
// heading for the second and arrives at the last one from the one before.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // `resolution`: samples per segment used to measure lengths (at least 1); more samples give
    // a steadier speed on sharp bends.
    CatmullRomPath(std::vector<glm::vec3> points, int resolution = 10);

    const std::vector<glm::vec3>& points() const { return points_; }
    std::size_t segmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }  // world units, measured

    // The curve on segment `segment` (from points[segment] to points[segment + 1]) at u in [0, 1].
    glm::vec3 PointOnSegment(std::size_t segment, float u) const;
    // The point a fraction of the measured length along the curve; 0 is the first point, 1 the last.
    glm::vec3 PointAtProgress(float progress) const;
    // The direction of travel there (not normalised; zero on a path of one point).
    glm::vec3 TangentAtProgress(float progress) const;

private:
    void Locate(float progress, std::size_t& segment, float& u) const;

    std::vector<glm::vec3> points_;
    int resolution_ = 10;
    std::vector<float> lengths_;  // cumulative length at each sample, sample 0 = 0
};

}  // namespace engine
