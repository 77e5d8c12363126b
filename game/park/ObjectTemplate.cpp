/*
 * Makes copies by running the stored builder; the overload with a position builds through the
 * plain one first, then places the result. Both return null when no builder is set.
 */
#include "game/park/ObjectTemplate.h"

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent, glm::vec3 position,
                                                glm::quat rotation) const {
    engine::GameObject* copy = Instantiate(parent);
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return copy;
}

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent) const {
    if (!builder_) return nullptr;
    return &builder_(parent);
}

}  // namespace game
