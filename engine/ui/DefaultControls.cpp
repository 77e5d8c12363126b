/*
 * Assembles ready-to-use widget trees from game objects, rect transforms and components. The
 * widget builders start from CreateUiObject, directly or through CreateImage and CreateText, then
 * adjust anchors and add the control last, once the child parts it points to exist. Parts that
 * must follow their parent's size go through Stretch. The returned references are to components on
 * the created objects, so callers reach the object through them.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject& DefaultControls::CreateUiObject(const std::string& name, GameObject* parent, glm::vec2 size) {
    GameObject& object = GameObject::Create(name, parent);
    object.layer = LayerMask::kUILayer;
    RectTransform::Of(object).SetSizeDelta(size);
    return object;
}

void DefaultControls::Stretch(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size, so zero means exactly as large. The pivot is left as it was.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

Canvas& DefaultControls::CreateCanvas(const std::string& name, int sortingOrder) {
    // Created without a parent, which makes it a root canvas; only a root screen canvas is fitted
    // to the screen.
    GameObject& object = GameObject::Create(name);
    object.layer = LayerMask::kUILayer;
    object.AddComponent<RectTransform>();
    // Phones come narrower than the 9:16 reference as often as not: the whole reference area
    // stays on screen (scaled by the width there), and a wider screen scales by the height.
    object.AddComponent<CanvasScaler>().screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // With Expand, a 1536 × 2048 screen has ratios of about 1.42 and 1.07; the smaller one wins
    // and the canvas is 1440 × 1920 units, wider than the reference but never shorter.
    object.AddComponent<GraphicRaycaster>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Canvas& DefaultControls::CreateWorldCanvas(const std::string& name, GameObject* parent, glm::vec2 size, float scale) {
    GameObject& object = CreateUiObject(name, parent, size);
    // The scale turns canvas units into world units: a 200 × 100 canvas at 0.01 covers 2 × 1.
    object.transform().localScale = glm::vec3(scale);
    object.AddComponent<GraphicRaycaster>();
    Canvas& canvas = object.AddComponent<Canvas>();
    // A new canvas starts in screen mode and does not fit itself on being enabled. The mode must
    // be switched before any layout query runs, or the size and scale set above would be replaced
    // by the screen's.
    canvas.renderMode = RenderMode::WorldSpace;
    return canvas;
}

Image& DefaultControls::CreateImage(const std::string& name, GameObject* parent, glm::vec2 size, Color color) {
    Image& image = CreateUiObject(name, parent, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& DefaultControls::CreateText(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                                  glm::vec2 size) {
    Text& label = CreateUiObject(name, parent, size).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

Button& DefaultControls::CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                                      glm::vec2 size) {
    Image& background = CreateImage(name, parent, size);
    // The button sits on the background's own object, so a pointer event that hits the child label
    // climbs to it.
    Button& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = &background;
    Text& text = CreateText("Text", &background.gameObject(), label);
    // Replaces CreateText's default size, so the label follows the button when it is resized.
    Stretch(RectTransform::Of(text.gameObject()));
    return button;
}

Slider& DefaultControls::CreateSlider(const std::string& name, GameObject* parent, glm::vec2 size) {
    GameObject& root = CreateUiObject(name, parent, size);
    Image& background = CreateImage("Background", &root, size, Color::gray());
    Stretch(background.rectTransform());
    GameObject& fillArea = CreateUiObject("Fill Area", &root);
    Stretch(RectTransform::Of(fillArea));
    Image& fill = CreateImage("Fill", &fillArea, {0, 0}, Color::FromBytes(90, 200, 90));
    GameObject& handleArea = CreateUiObject("Handle Slide Area", &root);
    Stretch(RectTransform::Of(handleArea));
    // The handle is as wide as the slider is high: 60 units for the default 600 × 60.
    Image& handle = CreateImage("Handle", &handleArea, {size.y, 0});
    Slider& slider = root.AddComponent<Slider>();
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &handle.rectTransform();
    slider.targetGraphic = &handle;
    // The slider was added before it had a fill or a handle, so it could not place them then; this
    // call has to follow both assignments.
    slider.UpdateVisuals();
    return slider;
}

Toggle& DefaultControls::CreateToggle(const std::string& name, GameObject* parent, const std::string& label,
                                      glm::vec2 size) {
    GameObject& root = CreateUiObject(name, parent, size);
    // For the default 400 × 80, the box is 80 × 80 with its centre 40 from the left edge, the
    // checkmark is 56 × 56, and the label is 320 wide with its centre 160 from the right edge. Box
    // and label therefore meet at 80. The size must be wider than it is high to leave the label
    // any room.
    Image& background = CreateImage("Background", &root, {size.y, size.y});
    RectTransform& bgRect = background.rectTransform();
    bgRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    bgRect.SetAnchoredPosition({size.y * 0.5f, 0});
    Image& check = CreateImage("Checkmark", &background.gameObject(), {size.y * 0.7f, size.y * 0.7f},
                               Color::FromBytes(40, 40, 40));
    Text& text = CreateText("Label", &root, label, 40, {size.x - size.y, size.y});
    RectTransform& textRect = text.rectTransform();
    textRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    textRect.SetAnchoredPosition({-(size.x - size.y) * 0.5f, 0});
    text.alignment = TextAnchor::MiddleLeft;
    Toggle& toggle = root.AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    return toggle;
}

ScrollRect& DefaultControls::CreateScrollView(const std::string& name, GameObject* parent, glm::vec2 size,
                                              glm::vec2 contentSize) {
    Image& frame = CreateImage(name, parent, size, Color::FromBytes(255, 255, 255, 100));
    GameObject& viewport = CreateUiObject("Viewport", &frame.gameObject());
    RectTransform& viewRect = RectTransform::Of(viewport);
    Stretch(viewRect);
    viewRect.SetPivot({0, 1});
    viewport.AddComponent<Image>().color = Color::white();
    viewport.AddComponent<RectMask2D>();
    GameObject& content = CreateUiObject("Content", &viewport, contentSize);
    RectTransform& contentRect = RectTransform::Of(content);
    // Anchors and pivot both at the top-left make the zero position line up the two top-left
    // corners. Content 1000 high in a 400 high viewport then reaches 600 below its lower edge.
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetAnchoredPosition({0, 0});
    // The scroll component goes on the frame, above viewport and content, so drags that hit
    // anything inside can climb to it.
    ScrollRect& scroll = frame.gameObject().AddComponent<ScrollRect>();
    scroll.viewport = &viewRect;
    scroll.content = &contentRect;
    return scroll;
}

}  // namespace engine
