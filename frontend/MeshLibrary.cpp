/*
 * Generates vertex lists for the scene's primitive shapes from formulas, with no index buffer.
 * BuildMesh picks a generator, which works out corner points and passes them through Quad and
 * Triangle; these append three unshared vertices per face, so neighbouring faces keep separate
 * normals. The shapes are centred on the origin and at most one unit long per axis, so an
 * instance's matrix alone sets its size. SceneRenderer uploads each list once, and its frustum
 * test relies on vertices staying within 1.0 of the origin (a box corner is about 0.87 away).
 */
#include "frontend/MeshLibrary.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

constexpr float kPi = 3.14159265358979f;

void Triangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle with no area has a zero cross product; the upward fallback avoids dividing by
    // zero and storing NaN normals.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    // Every shape lists its faces as (a, b, c) with cross(b - a, c - a) pointing out of the
    // shape; the scene renderer culls by that winding.
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// Corners go round the outline in order, since the split runs along the a-c diagonal; another
// order would fold the quad or flip its winding.
void Quad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

std::vector<MeshVertex> Box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    Quad(v, p[0], p[3], p[2], p[1]);  // -z
    Quad(v, p[4], p[5], p[6], p[7]);  // +z
    Quad(v, p[0], p[4], p[7], p[3]);  // -x
    Quad(v, p[1], p[2], p[6], p[5]);  // +x
    Quad(v, p[3], p[7], p[6], p[2]);  // +y
    Quad(v, p[0], p[1], p[5], p[4]);  // -y
    return v;
}

std::vector<MeshVertex> Plane() {
    std::vector<MeshVertex> v;
    Quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    return v;
}

std::vector<MeshVertex> Cylinder(float topRadius, int segments = 14) {
    std::vector<MeshVertex> v;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        glm::vec3 b0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
        glm::vec3 b1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        glm::vec3 t0{topRadius * std::cos(a0), 0.5f, topRadius * std::sin(a0)};
        glm::vec3 t1{topRadius * std::cos(a1), 0.5f, topRadius * std::sin(a1)};
        // With a zero top radius t0 and t1 coincide, so a quad would add an empty triangle per
        // segment; the cone takes one side triangle and no top cap.
        if (topRadius > 0.0f)
            Quad(v, b0, t0, t1, b1);
        else
            Triangle(v, b0, t0, b1);
        Triangle(v, {0, -0.5f, 0}, b0, b1);
        if (topRadius > 0.0f) Triangle(v, {0, 0.5f, 0}, t1, t0);
    }
    return v;
}

std::vector<MeshVertex> Sphere(float stretch = 0.0f, int rings = 8, int segments = 12) {
    // Rows of (polar angle, vertical offset). A capsule repeats the equator row so that the two
    // hemispheres, pushed apart along Y, are joined by a straight band.
    std::vector<std::pair<float, float>> rows;
    // Radius and shift always add up to 0.5, which keeps the height at one unit: a stretch of 0.4
    // gives radius 0.3 and shift 0.2, so the capsule is 0.6 wide.
    const float radius = 0.5f * (1.0f - stretch);
    const float shift = 0.5f * stretch;
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * r / rings;
        // The upper copy of the equator must come before the lower one, as rows run from top to
        // bottom. This needs an even ring count: with 8, row 4 is exactly at a quarter turn.
        if (stretch > 0.0f && r == rings / 2) rows.emplace_back(theta, shift);
        rows.emplace_back(theta, stretch > 0.0f ? (r < rings / 2 ? shift : -shift) : 0.0f);
    }
    auto point = [&](std::size_t row, int s) {
        auto [theta, offset] = rows[row];
        float phi = 2 * kPi * s / segments;
        return glm::vec3{radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta) + offset,
                         radius * std::sin(theta) * std::sin(phi)};
    };
    std::vector<MeshVertex> v;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) Quad(v, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
    return v;
}

// A ridge along X at the top, above the middle of the base, with two slopes and two triangular
// ends.
std::vector<MeshVertex> Wedge() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    glm::vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h}, e{-h, h, 0}, f{h, h, 0};
    Quad(v, a, e, f, b);
    Quad(v, d, c, f, e);
    Triangle(v, a, d, e);
    Triangle(v, b, f, c);
    Quad(v, a, b, c, d);
    return v;
}

std::vector<MeshVertex> Torus(int segments = 16, int sides = 6) {
    std::vector<MeshVertex> v;
    // The two radii add up to 0.5, so the ring is one unit across and 0.24 high.
    const float major = 0.38f, minor = 0.12f;
    auto point = [&](int i, int j) {
        float u = 2 * kPi * i / segments, w = 2 * kPi * j / sides;
        float r = major + minor * std::cos(w);
        return glm::vec3{r * std::cos(u), minor * std::sin(w), r * std::sin(u)};
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) Quad(v, point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j));
    return v;
}

}  // namespace

std::vector<MeshVertex> BuildMesh(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Box: return Box();
        case engine::MeshShape::Plane: return Plane();
        case engine::MeshShape::Cylinder: return Cylinder(0.5f);
        case engine::MeshShape::Cone: return Cylinder(0.0f);
        case engine::MeshShape::Sphere: return Sphere();
        case engine::MeshShape::Capsule: return Sphere(0.4f);
        case engine::MeshShape::Wedge: return Wedge();
        case engine::MeshShape::Torus: return Torus();
    }
    // Reached only by a value that matches no case; a box keeps the result drawable.
    return Box();
}

}  // namespace frontend
