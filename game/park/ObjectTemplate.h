#pragma once

#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

// A recipe for a scene object that is copied at run time (a guest, a floating gold text, an
// effect). Our scenes are built in code, so a template is the function that builds one fresh
// copy; the scene sets it, and whoever needs a copy asks for one.
class ObjectTemplate {
public:
    // Builds the copy under `parent` (a root object when null) and returns it.
    using Builder = std::function<engine::GameObject&(engine::GameObject* parent)>;

    ObjectTemplate() = default;
    explicit ObjectTemplate(Builder builder) : builder_(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }

    // A new copy under `parent`, placed at the world `position` with the world `rotation`;
    // null when no recipe is set.
    engine::GameObject* Instantiate(engine::GameObject* parent, glm::vec3 position,
                                    glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) const;
    // A new copy under `parent`, left where the recipe put it.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;

private:
    Builder builder_;
};

}  // namespace game
