/*
 * Keeps scene builders in one map by name: registering a name again replaces its builder, and
 * looking up an unknown name gives null.
 */
#include "engine/core/SceneManager.h"

#include <map>

namespace engine {
namespace {
// Made on first use, so a registration that runs during static initialisation still finds the map
// built.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

SceneManager::Builder* SceneManager::FindBuilder(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace engine
