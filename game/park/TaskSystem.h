#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

// A first-in first-out list of chef tasks with target points. Kept for the chefs; the park
// does not fill it yet.
class TaskSystem {
public:
    struct Task {
        glm::vec3 targetPos{0.0f};  // where the chef should go
    };

    std::vector<Task> taskList;

    // The first task, taken off the list, or none.
    std::optional<Task> RequestNextTask();
    void AddTask(const Task& task);
};

}  // namespace game
