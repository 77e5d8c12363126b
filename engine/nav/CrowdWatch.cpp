/*
 * Adds up walking figures from per-agent samples. Frame opens a frame and empties the body list,
 * Observe updates the running sums and lists each agent on the ground, and EndFrame compares the
 * listed bodies in pairs. What must last between frames, such as the last heading and distance to
 * the end, lives in the caller's Mark, so each agent needs its own.
 */
#include "engine/nav/CrowdWatch.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

// Plain sums, so ratios such as speedShareSeconds / walkingSeconds must be taken after adding. A
// new field has to be added here too, or merged runs lose it.
CrowdWatch::Figures& CrowdWatch::Figures::operator+=(const Figures& other) {
    seconds += other.seconds;
    arrivals += other.arrivals;
    reliefs += other.reliefs;
    failures += other.failures;
    agentSeconds += other.agentSeconds;
    walkingSeconds += other.walkingSeconds;
    movingSeconds += other.movingSeconds;
    speedShareSeconds += other.speedShareSeconds;
    turnDegrees += other.turnDegrees;
    sharpTurns += other.sharpTurns;
    zigzags += other.zigzags;
    approaches += other.approaches;
    approachSeconds += other.approachSeconds;
    backsteps += other.backsteps;
    touchingPairSeconds += other.touchingPairSeconds;
    overlappingPairSeconds += other.overlappingPairSeconds;
    return *this;
}

void CrowdWatch::Frame(float dt) {
    frameSeconds_ = dt > 0.0f ? dt : 0.0f;
    figures_.seconds += frameSeconds_;
    bodies_.clear();
}

void CrowdWatch::EndFrame() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const Body& a = bodies_[i];
        for (std::size_t j = i + 1; j < bodies_.size(); ++j) {
            const Body& b = bodies_[j];
            if (!a.walking && !b.walking) continue;  // two standing in a line are placed, not steered
            const glm::vec2 d = a.at - b.at;
            const float distanceSquared = glm::dot(d, d);
            const float touching = a.radius + b.radius;
            // Squares are compared to avoid a root. With radii 0.3 and 0.4, a pair 0.5 apart
            // touches (0.25 < 0.49) but does not overlap (0.25 >= 0.16).
            if (distanceSquared >= touching * touching) continue;
            figures_.touchingPairSeconds += frameSeconds_;
            const float inside = std::fmax(a.radius, b.radius);
            if (distanceSquared < inside * inside) figures_.overlappingPairSeconds += frameSeconds_;
        }
    }
    bodies_.clear();
}

void CrowdWatch::Observe(const Sample& sample, Mark& mark, float dt) {
    // Counts only the change to failed, so an agent that stays failed over many frames is one
    // failure.
    if (sample.failed && !mark.failed) ++figures_.failures;
    mark.failed = sample.failed;
    if (sample.end != mark.end) {
        // A new walk: closing in starts again.
        mark.end = sample.end;
        mark.near = false;
        mark.nearSeconds = 0.0f;
    }
    if (sample.onGround && dt > 0.0f) {
        figures_.agentSeconds += dt;
        bodies_.push_back({{sample.position.x, sample.position.z}, sample.radius, sample.walking});
    }
    if (!sample.walking || dt <= 0.0f) {
        // Forgets the heading, so the first moving frame after a stop is not measured as a turn.
        mark.moving = false;
        mark.turn = 0.0f;
        return;
    }
    figures_.walkingSeconds += dt;
    const glm::vec2 flat(sample.velocity.x, sample.velocity.z);
    const float speed = glm::length(flat);
    if (sample.maxSpeed > 0.0f) figures_.speedShareSeconds += std::fmin(1.0f, speed / sample.maxSpeed) * dt;

    // The positive top speed also keeps speed above zero here, so the division below is sound.
    if (sample.maxSpeed > 0.0f && speed >= kMovingShare * sample.maxSpeed) {
        const glm::vec2 direction = flat / speed;
        figures_.movingSeconds += dt;
        if (mark.moving) {
            // Cross and dot of two unit headings give a signed angle: from (1, 0) to (0, 1) they
            // are 1 and 0, so 90 degrees.
            const float cross = mark.direction.x * direction.y - mark.direction.y * direction.x;
            const float turn = std::atan2(cross, glm::dot(mark.direction, direction)) * kDegreesPerRadian;
            figures_.turnDegrees += std::fabs(turn);
            if (std::fabs(turn) >= kSharpDegrees) ++figures_.sharpTurns;
            // A negative product means opposite directions: turns of 3, -4 and 5 degrees count two
            // zigzags.
            if (std::fabs(turn) >= kZigzagDegrees && std::fabs(mark.turn) >= kZigzagDegrees && turn * mark.turn < 0.0f)
                ++figures_.zigzags;
            mark.turn = turn;
        } else {
            mark.turn = 0.0f;
        }
        mark.direction = direction;
        mark.moving = true;
    } else {
        mark.moving = false;
        mark.turn = 0.0f;
    }

    const float endDistance = std::hypot(sample.position.x - sample.end.x, sample.position.z - sample.end.z);
    if (endDistance <= kNearEnd) {
        // The first near frame only sets the flag; time and backsteps count from the second. Going
        // from 0.50 to 0.52 away is a backstep, to 0.505 is not.
        if (mark.near) {
            mark.nearSeconds += dt;
            if (endDistance > mark.endDistance + kBackstep) ++figures_.backsteps;
        }
        mark.near = true;
    }
    mark.endDistance = endDistance;
}

void CrowdWatch::CountArrival(Mark& mark) {
    ++figures_.arrivals;
    if (mark.near) {
        ++figures_.approaches;
        figures_.approachSeconds += mark.nearSeconds;
    }
    // Cleared here because Observe resets these only when the end changes, and the next walk may
    // have the same end.
    mark.near = false;
    mark.nearSeconds = 0.0f;
}

}  // namespace engine
