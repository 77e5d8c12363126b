#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/StraightLineNavWorld.h"
#include "game/park/MyAIPath.h"
#include "game/park/WaitingQueue1.h"

namespace game::test {

// A headless engine with straight-line walking and helpers to put guests and queues in it.
class ParkTestWorld : public testing::Test {
protected:
    explicit ParkTestWorld(engine::NavSystem::Mode mode = engine::NavSystem::Mode::StraightLine) {
        engine::Time::SetTimeScale(1.0f);
        nav = &engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder, mode);
    }
    ~ParkTestWorld() override { engine::Time::SetTimeScale(1.0f); }

    static constexpr double kFps = 30.0;

    MyAIPath& MakeGuest(glm::vec3 at, const std::string& name = "guest") {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(at);
        return object.AddComponent<MyAIPath>();
    }

    // A queue with markers at `markers` (front first) starting with `defaultSize` slots. Its
    // fields are set before it wakes, as the scene does.
    WaitingQueue1& MakeQueue(const std::vector<glm::vec3>& markers, int defaultSize,
                             bool spawnAiOnStart = false, const std::string& name = "queue") {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        std::vector<engine::Transform*> tfs;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            engine::GameObject& marker = engine::GameObject::Create("slot" + std::to_string(i), &object);
            marker.transform().SetPosition(markers[i]);
            tfs.push_back(&marker.transform());
        }
        WaitingQueue1& queue = object.AddComponent<WaitingQueue1>();
        queue.positionTFList = tfs;
        queue.defaultSize = defaultSize;
        queue.spawnAiOnStart = spawnAiOnStart;
        object.SetActive(true);
        return queue;
    }

    // Markers one unit apart along -x from `front`.
    static std::vector<glm::vec3> Line(int count, glm::vec3 front = {0.0f, 0.0f, 0.0f}) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(front + glm::vec3(-1.0f * static_cast<float>(i), 0.0f, 0.0f));
        return points;
    }

    // Limits the straight-line walking to these boxes (y ignored); a point outside has no path.
    void WalkableOnly(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes) {
        auto* world = dynamic_cast<engine::StraightLineNavWorld*>(&nav->world());
        ASSERT_NE(world, nullptr);
        for (const auto& [min, max] : boxes) world->AddWalkableArea(min, max);
    }

    // Log entries that contain `text`.
    static int Mentions(const engine::LogCapture& log, const std::string& text) {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) count += entry.text.find(text) != std::string::npos;
        return count;
    }

    void Run(double seconds) { engine.RunSeconds(seconds, kFps); }
    void Frames(int n) { engine.RunFrames(n, kFps); }

    static float Flat(glm::vec3 a, glm::vec3 b) {
        const glm::vec3 d = a - b;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    engine::Engine engine;
    engine::NavSystem* nav = nullptr;
};

}  // namespace game::test
