#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Gives Input its frame boundaries: the state is frozen while a frame runs and advanced
// (phases moved on, per-frame flags cleared, waiting events replayed) when it ends.
// Add it first: engine.AddSystem<InputSystem>(InputSystem::kOrder).
class InputSystem final : public EngineSystem {
public:
    static constexpr int kOrder = -1000;  // before the UI event system, which reads the touches

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame() override;
    void EndFrame() override;
};

}  // namespace engine
