/*
 * Registers the HUD's pictures under fixed paths and makes the widgets that the HUD's builders put
 * together. Picture wraps an engine image, Icon and NoteCard build on Picture, and Window combines
 * Picture, Label, MakeButton and Icon into a titled frame. The helpers return references to what
 * they create under the given parent, so a caller can go on to place or restyle it. Click
 * behaviour is kept apart: Window hands back its close button unwired, and ShowPopupOnClick
 * connects a button to a popup.
 */
#include "game/scenes/HudLook.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/progression/NewLocationNotice.h"
#include "game/scenes/ParkScene.h"

namespace game::hud_look {

using engine::DefaultControls;
using engine::RectTransform;

// The HUD's pictures are drawn white and tinted by their widgets, so one shape serves every colour.
void RegisterSprites() {
    struct Entry {
        const char* path;
        engine::SpriteShape shape;
        Color fill;
        const char* label;
        engine::SpriteIcon icon;
    };
    using engine::SpriteIcon;
    // The coin, gem, star, x2, rocket and pointer carry a fill of their own; the other rows are
    // white, so the widget's colour decides how they look.
    const Entry entries[] = {
        {sprite::panel, engine::SpriteShape::RoundedRectangle, palette::white, "", SpriteIcon::Shape},
        {sprite::circle, engine::SpriteShape::Circle, palette::white, "", SpriteIcon::Shape},
        {sprite::coin, engine::SpriteShape::Circle, palette::gold, "$", SpriteIcon::Coin},
        {sprite::gem, engine::SpriteShape::Diamond, palette::gem, "", SpriteIcon::Gem},
        {sprite::star, engine::SpriteShape::Star, palette::gold, "", SpriteIcon::Star},
        {sprite::x2, engine::SpriteShape::RoundedRectangle, palette::gold, "x2", SpriteIcon::Shape},
        {sprite::rocket, engine::SpriteShape::Arrow, palette::gem, "", SpriteIcon::Speed},
        {sprite::ad, engine::SpriteShape::RoundedRectangle, palette::white, "AD", SpriteIcon::Shape},
        {sprite::clock, engine::SpriteShape::Ring, palette::white, "", SpriteIcon::Clock},
        {sprite::pointer, engine::SpriteShape::Triangle, palette::red, "", SpriteIcon::Tap},
        {sprite::close, engine::SpriteShape::Cross, palette::white, "", SpriteIcon::Close},
        {sprite::ring, engine::SpriteShape::Ring, palette::white, "", SpriteIcon::Shape},
        {sprite::gear, engine::SpriteShape::Gear, palette::white, "", SpriteIcon::Settings},
    };
    for (const Entry& e : entries) {
        // A picture that Resources already holds under this path is kept, and the drawn one is not
        // added.
        if (engine::Resources::Exists(e.path)) continue;
        engine::Sprite picture;
        picture.shape = e.shape;
        picture.color = e.fill;
        // Alpha 70 of 255 makes this a black of about 27% strength.
        picture.secondaryColor = Color::FromBytes(0, 0, 0, 70);
        if (e.shape == engine::SpriteShape::Gear) picture.secondaryColor = palette::bar;  // the hole shows the button
        picture.label = e.label;
        picture.icon = e.icon;
        engine::Resources::AddSprite(e.path, picture);
    }
}

// Leaves the image's touch setting as CreateImage made it, so a picture used as decoration needs
// raycastTarget switched off by its caller.
Image& Picture(const std::string& name, GameObject& parent, glm::vec2 size, Color color,
               const char* path) {
    Image& image = DefaultControls::CreateImage(name, &parent, size, color);
    image.SetSprite(path);
    return image;
}

Image& Icon(const std::string& name, GameObject& parent, glm::vec2 size, const char* path, Color color) {
    Image& image = Picture(name, parent, size, color, path);
    image.raycastTarget = false;
    // Keeps the shape undistorted in a box that is not square, such as the 110 by 76 ad badges.
    image.preserveAspect = true;
    return image;
}

// Labels start bold and on one line that may run past its box. A caller that wants wrapping or
// normal weight sets it on the returned text, and wrapping has to be set for the box's width to
// limit the text.
Text& Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
            Color color, engine::TextAnchor alignment) {
    Text& label = DefaultControls::CreateText(name, &parent, text, fontSize, size);
    label.color = color;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    label.raycastTarget = false;
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return label;
}

Button& MakeButton(const std::string& name, GameObject& parent, const std::string& caption, glm::vec2 size,
                   Color color, int fontSize, const char* path) {
    Button& button = DefaultControls::CreateButton(name, &parent, caption, size);
    Image& background = *button.GetComponent<Image>();
    background.color = color;
    background.SetSprite(path);
    // The caption is the child that goes by the name "Text"; Caption looks it up by the same name,
    // so the two must change together.
    if (GameObject* child = button.gameObject().FindChild("Text")) {
        Text& label = *child->GetComponent<Text>();
        label.fontSize = fontSize;
        label.fontStyle = engine::FontStyle::Bold;
        label.color = palette::white;
        label.raycastTarget = false;
        label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
    return button;
}

// Needs a button with a child "Text" that holds a Text component, as the result is dereferenced
// without a check.
Text& Caption(Button& button) { return *button.gameObject().FindChild("Text")->GetComponent<Text>(); }

Text& PlaceCaption(Button& button, glm::vec2 position, glm::vec2 size) {
    Text& caption = Caption(button);
    Place(caption.gameObject(), kCentre, position).SetSizeDelta(size);
    return caption;
}

GameObject& PopupRoot(const std::string& name, GameObject& parent) {
    // The size of zero is a placeholder, since Stretch fits the image to its parent on the next
    // line. The root is handed back hidden, and its touch setting is left on purpose as created
    // because the dimmer has to catch touches.
    Image& dimmer = DefaultControls::CreateImage(name, &parent, {0, 0}, palette::dim);
    DefaultControls::Stretch(dimmer.rectTransform());
    dimmer.gameObject().SetActive(false);
    return dimmer.gameObject();
}

// The position is passed on as the vertical offset from the top edge, so a negative value lies
// inside the window. A card of 800 by 200 gives its text 760 by 180.
Text& NoteCard(const std::string& cardName, const std::string& textName, GameObject& window, glm::vec2 size,
               float position, int fontSize, int smallest) {
    Image& card = Picture(cardName, window, size, palette::card);
    card.raycastTarget = false;
    Place(card.gameObject(), kTop, {0, position});
    Text& text = Label(textName, card.gameObject(), "", fontSize, size - glm::vec2(40, 20), palette::ink);
    // Label sets Overflow, which would let a long note run out of the card instead of breaking
    // into lines.
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    ShrinkToFit(text, smallest);
    return text;
}

void ShowPopupOnClick(Button& button, GameObject* popup, bool show, UIManager& ui) {
    // The handler keeps Refs instead of raw pointers and tests each one at the tap, so a popup
    // that is null or gone is skipped and the sound can still play.
    engine::Ref<GameObject> target(popup);
    engine::Ref<UIManager> hud(&ui);
    OnClick(button, [target, hud, show] {
        if (target) target->SetActive(show);
        if (hud) hud->TogglePopUpSFX(show);
    });
}

// The child names derive from the window's name, so "ShopWindow" gets "ShopWindowRibbon" and
// "ShopWindowTitle", while the close button's name is given in full. The ribbon takes 70% of the
// width, 630 for a window 900 wide. The close button does nothing until the caller connects it.
GameObject& Window(const std::string& name, GameObject& parent, glm::vec2 size, const std::string& title,
                   Button*& closeButton, const std::string& closeName) {
    Image& window = Picture(name, parent, size, palette::cream);
    Place(window.gameObject(), kCentre, {0, 0});
    Image& ribbon = Picture(name + "Ribbon", window.gameObject(), {size.x * 0.7f, 130}, palette::orange);
    ribbon.raycastTarget = false;
    Place(ribbon.gameObject(), kTop, {0, 0});
    Label(name + "Title", ribbon.gameObject(), title, 64, {size.x * 0.7f, 110});
    Button& close = MakeButton(closeName, window.gameObject(), "", {kFingerSize, kFingerSize}, palette::red, 44,
                               sprite::circle);
    Place(close.gameObject(), kTopRight, {-15, -15});
    Icon("Cross", close.gameObject(), {64, 64}, sprite::close);
    closeButton = &close;
    return window.gameObject();
}

}  // namespace game::hud_look
