#pragma once

namespace engine {

// The body and gait of one walking agent. Units are world units (about a metre) and seconds.
struct PathAgentSettings {
    float radius = 0.3f;              // units; how much room the agent takes among others
    float height = 1.8f;              // units; vertical reach used to match the agent to the ground
    float maxSpeed = 2.0f;            // units per second
    float maxAcceleration = 8.0f;     // units per second squared; how fast it starts and stops
    float endReachedDistance = 0.2f;  // units; counts as arrived this close to the end of its path
    bool avoidance = true;            // steers around other agents (crowd agents only)
    float separationWeight = 1.0f;    // how strongly it keeps its distance from others while walking
    // Seconds of game time a walk may go without getting anywhere (no path, or held back)
    // before it ends as failed; 0 or less: never.
    float giveUpTime = 5.0f;
};

}  // namespace engine
