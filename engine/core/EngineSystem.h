#pragma once

namespace engine {

// A per-engine service with its own place in the frame (input, tweens, animators, path
// agents, audio, the UI event system). Systems run in ascending `order`, ties by addition.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}   // before Start and Update: input and pointer events
    virtual void Update() {}       // after Update and the routines: tweens, animators, agents
    virtual void LateUpdate() {}   // after LateUpdate: cameras
    virtual void EndFrame() {}     // after destruction and scene loading
    virtual void OnSceneUnloaded() {}  // every scene but the surviving one was just unloaded
};

}  // namespace engine
