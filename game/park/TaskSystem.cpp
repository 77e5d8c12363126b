/*
 * Hands out stored tasks in the order they were added, each removed as it is taken.
 */
#include "game/park/TaskSystem.h"

namespace game {

std::optional<TaskSystem::Task> TaskSystem::RequestNextTask() {
    if (taskList.empty()) return std::nullopt;
    Task first = taskList.front();
    taskList.erase(taskList.begin());
    return first;
}

void TaskSystem::AddTask(const Task& task) {
    taskList.push_back(task);
}

}  // namespace game
