/*
 * Shifts the object once on start, by a fixed offset plus random jitter, and schedules its
 * destruction; a static helper fills in the text.
 */
#include "game/hud/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingText::Start() {
    engine::Transform& t = transform();
    t.localPosition += offset;
    // Each axis is drawn separately around the fixed offset: with the default y values, 2 plus a
    // draw from -2 to 2 lifts the text by 0 to 4.
    const float x = engine::Random::Range(-randomizeIntensity.x, randomizeIntensity.x);
    const float y = engine::Random::Range(-randomizeIntensity.y, randomizeIntensity.y);
    const float z = engine::Random::Range(-randomizeIntensity.z, randomizeIntensity.z);
    t.localPosition += glm::vec3(x, y, z);
    Invoke("Destroy", destroyTime, [this] { engine::GameObject::Destroy(&gameObject()); });
}

bool FloatingText::SetFirstText(engine::GameObject& object, const std::string& text) {
    if (engine::Text* widget = object.GetComponentInChildren<engine::Text>(true)) {
        widget->text = text;
        return true;
    }
    return false;
}

}  // namespace game
