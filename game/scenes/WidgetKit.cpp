/*
 * Places and adjusts UI widgets by a single anchor point plus an offset from it. Place and
 * PlaceTopLeft return the widget's RectTransform so a caller can go on adjusting it. No state is
 * kept here: click connections go to the button's own object and sprites to the engine's resource
 * registry.
 */
#include "game/scenes/WidgetKit.h"

#include <algorithm>
#include <utility>

#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace game::widget_kit {

using engine::Button;
using engine::DefaultControls;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Call this once the button has its final size and an Image on the same object, as the margin is
// computed just once. A 200 x 90 button gets (130 - 90) / 2 = 20 above and below, and 0 at the
// sides because the negative result is clamped.
void FingerSized(Button& button) {
    Image& image = *button.GetComponent<Image>();
    const glm::vec2 size = RectTransform::Of(button.gameObject()).sizeDelta();
    const float vertical = std::max(0.0f, (kFingerSize - size.y) * 0.5f);
    const float horizontal = std::max(0.0f, (kFingerSize - size.x) * 0.5f);
    image.touchMargin = glm::vec4(horizontal, vertical, horizontal, vertical);
}

void OnClick(Button& button, std::function<void()> action) { engine::ConnectionKeeper::Keep(button.gameObject(), button.onClick.Subscribe(std::move(action))); }

RectTransform& PlaceTopLeft(GameObject& object, glm::vec2 position) {
    return Place(object, {0.0f, 1.0f}, position);
}

engine::Text& TextAt(const std::string& name, GameObject& parent, const std::string& text, int fontSize,
            glm::vec2 size, glm::vec2 position) {
    Text& label = DefaultControls::CreateText(name, &parent, text, fontSize, size);
    RectTransform::Of(label.gameObject()).SetAnchoredPosition(position);
    label.raycastTarget = false;
    return label;
}

// The current font size becomes the upper limit, so set it before calling.
void ShrinkToFit(engine::Text& text, int smallest) {
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = smallest;
    text.resizeTextMaxSize = text.fontSize;
}

// A path already registered wins and the sprite passed in is dropped, so different sprites need
// different paths.
std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path, engine::Sprite sprite) {
    // The park scene is built again on every load; the sprites are registered once.
    if (engine::Resources::Exists(path)) return engine::Resources::Load<engine::Sprite>(path);
    return engine::Resources::AddSprite(path, std::move(sprite));
}

}  // namespace game::widget_kit
