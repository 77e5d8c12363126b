#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How well a crowd walks, watched frame by frame: how often walks end, how often walkers get
// wedged or give up, how much they turn and zigzag on the way, how fast they go, and whether
// they step back and forth as they close in on the end of a walk (a guest taking its place in
// a line). For comparing crowd settings on the same play; no game outcome reads it.
class CrowdWatch {
public:
    // Closer than this (units) to the end of its walk an agent is closing in.
    static constexpr float kNearEnd = 1.0f;
    // Slower than this share of its top speed an agent's heading is not counted (it barely moves).
    static constexpr float kMovingShare = 0.25f;
    // Degrees in one frame: a turn this sharp is a sharp turn; two turns of at least
    // kZigzagDegrees each, one way then the other in successive frames, are a zigzag.
    static constexpr float kSharpDegrees = 30.0f;
    static constexpr float kZigzagDegrees = 2.0f;
    // Units: a frame closing in that ends this much further from the end is a step back.
    static constexpr float kBackstep = 0.01f;

    // One agent after a frame.
    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 end{0.0f};   // the end of its walk (on the ground)
        float maxSpeed = 0.0f;
        float radius = 0.0f;
        bool onGround = false; // taking part in the crowd
        bool walking = false;  // a walk under way: not standing at its end, not given up
        bool failed = false;   // its walk gave up
    };
    // What the watch keeps of one agent from frame to frame (the agent holds it).
    struct Mark {
        glm::vec3 end{0.0f};
        glm::vec2 direction{0.0f};  // unit heading last frame, when it was moving
        bool moving = false;
        float turn = 0.0f;          // signed degrees of last frame's turn
        bool near = false;          // closing in on `end`
        float nearSeconds = 0.0f;
        float endDistance = 0.0f;
        bool failed = false;
    };
    struct Figures {
        double seconds = 0.0;          // game time watched
        long long arrivals = 0;        // walks that reached their end
        long long reliefs = 0;         // walkers found wedged and let through the others
        long long failures = 0;        // walks given up
        double agentSeconds = 0.0;     // summed over the agents in the crowd
        double walkingSeconds = 0.0;   // of it, walking
        double movingSeconds = 0.0;    // of it, faster than kMovingShare of the top speed
        double speedShareSeconds = 0.0;  // speed / top speed, times seconds, while walking
        double turnDegrees = 0.0;      // heading change while moving
        long long sharpTurns = 0;
        long long zigzags = 0;
        long long approaches = 0;      // arrivals that closed in through the last kNearEnd
        double approachSeconds = 0.0;  // time those spent in it
        long long backsteps = 0;
        // Pairs of agents, at least one of them walking, closer than their two radii (touching)
        // and closer than the larger radius (more than half inside each other), times seconds.
        double touchingPairSeconds = 0.0;
        double overlappingPairSeconds = 0.0;

        // Adds another stretch's figures (a run over several sessions).
        Figures& operator+=(const Figures& other);
    };

    // Counts a frame of `dt` game seconds; then Observe each agent, then EndFrame.
    void Frame(float dt);
    void Observe(const Sample& sample, Mark& mark, float dt);
    // Counts the agents observed since Frame that touch or overlap.
    void EndFrame();
    // An agent reached the end of its walk (before its arrival is reported).
    void CountArrival(Mark& mark);
    void CountRelief() { ++figures_.reliefs; }

    const Figures& figures() const { return figures_; }

private:
    struct Body {
        glm::vec2 at;
        float radius;
        bool walking;
    };
    Figures figures_;
    float frameSeconds_ = 0.0f;
    std::vector<Body> bodies_;  // this frame's agents on the ground
};

}  // namespace engine
