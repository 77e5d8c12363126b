#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"

namespace engine {

class NavAgentComponent;
class NavMeshWorld;

// The engine's path-agent service: owns the scene's NavWorld, moves every agent once per frame
// by the frame's game time, then writes each NavAgentComponent's position into its object.
// Added to the Engine by the application (NavSystem::kOrder); a NavAgentComponent made on an
// engine without one adds a navigation-mesh system itself.
class NavSystem final : public EngineSystem {
public:
    enum class Mode {
        NavMesh,       // Recast/Detour mesh with a crowd: the game
        StraightLine,  // straight walks at full speed: the simulator's fast mode and plain tests
    };

    // After the tweens and animators of the frame, before the cameras.
    static constexpr int kOrder = 200;

    explicit NavSystem(Mode mode = Mode::NavMesh, const NavMeshSettings& settings = {});
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    // The running engine's system, or null.
    static NavSystem* Current();
    // The running engine's system, added in NavMesh mode when it has none.
    static NavSystem& Ensure();

    Mode mode() const { return mode_; }
    NavWorld& world() { return *world_; }
    // Null in StraightLine mode.
    NavMeshWorld* navMeshWorld() const { return navMeshWorld_; }

    // Builds the walkable ground of the scene being loaded. StraightLine mode needs no ground:
    // it ignores the source and returns true.
    bool BuildNavMesh(const NavMeshSource& source);

    void Update() override;

private:
    friend class NavAgentComponent;
    void Register(NavAgentComponent* component);
    void Unregister(NavAgentComponent* component);

    Mode mode_;
    std::unique_ptr<NavWorld> world_;
    NavMeshWorld* navMeshWorld_ = nullptr;
    // Registration order; destroyed components leave a null until the next frame.
    std::vector<NavAgentComponent*> components_;
    bool hasHoles_ = false;
};

}  // namespace engine
