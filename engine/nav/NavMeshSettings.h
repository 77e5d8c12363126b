#pragma once

#include <glm/vec3.hpp>

namespace engine {

// How the navigation mesh is built and the crowd on it is run. Units are world units and seconds;
// "cells" are the voxels the ground is sampled into.
struct NavMeshSettings {
    // Building the mesh.
    float cellSize = 0.15f;              // units; horizontal sampling step (smaller: finer gaps, slower build)
    float cellHeight = 0.1f;             // units; vertical sampling step
    float agentHeight = 1.8f;            // units; less headroom than this is not walkable
    float agentRadius = 0.3f;            // units; clearance kept from walls, edges and obstacles
    float agentMaxClimb = 0.4f;          // units; highest step walked up or down
    float agentMaxSlope = 45.0f;         // degrees; steeper ground is not walkable
    float regionMinSize = 4.0f;          // cells (side of a square); smaller isolated patches are dropped
    float regionMergeSize = 20.0f;       // cells (side of a square); smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;         // units; longest polygon edge along a border
    float edgeMaxError = 1.3f;           // cells; how far a simplified border may stray
    float detailSampleDistance = 6.0f;   // cells; height sampling of the detail mesh
    float detailSampleMaxError = 1.0f;   // cells; height error allowed in the detail mesh

    // Finding the ground near a point: a destination or a placement this far off the mesh
    // (each half-size, units) still finds its nearest walkable point.
    glm::vec3 queryHalfExtents{2.0f, 4.0f, 2.0f};

    // Running the crowd.
    int maxAgents = 512;                 // agents at once; further agents stand still off the crowd
    float maxAgentRadius = 0.6f;         // units; the largest agent radius the crowd is set up for
    float maxTimeStep = 0.05f;           // seconds; longer frames are split into equal steps
    // An agent that wants to walk but has moved less than stuckDistance in stuckTime is
    // stuck (usually wedged among others); for reliefTime it then ignores the other agents.
    float stuckTime = 1.0f;              // seconds of game time
    float stuckDistance = 0.1f;          // units
    float reliefTime = 1.0f;             // seconds of game time

    // Steering around other agents. Each step a walking agent scores candidate velocities
    // against its neighbours: avoidanceDivisions directions on each of avoidanceRings rings,
    // refined avoidanceDepth times around the best one. Detour's own setting (7, 2, 5) spent
    // most of a park frame there. Measured with BM_NavCrowdAvoidanceSampling (100 walkers):
    // 5, 2, 2 takes a third off the crowd's step, with the same arrivals and the walkers
    // turning about 15 % more from frame to frame (still under a degree a frame);
    // 3, 1, 1 is cheaper still but turns them half as much again and slows them. Agents
    // standing at the end of their walk, such as guests holding their place in a line, do not
    // steer or keep their distance at all: the walkers steer around them.
    int avoidanceDivisions = 5;          // directions per ring, 1..32
    int avoidanceRings = 2;              // rings of speeds, 1..4
    int avoidanceDepth = 2;              // refinements around the best candidate, 1..
    float avoidanceVelocityBias = 0.5f;  // 0..1; how much the candidates lean to the wanted velocity
};

}  // namespace engine
