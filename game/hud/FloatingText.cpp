/*
 * Floats an amount over a spot in the world, keeps it readable on the screen and removes it after
 * its time. Start shifts the object by the offset and a random jitter, and from then on LateUpdate
 * lifts it clear of earlier texts and hides it while a HUD button covers it. The texts share one
 * list in the order they were enabled, and an older text never gives way to a newer one. Screen
 * rectangles are cached by frame number, so code that moves a text must drop its cached rectangle
 * before measuring again.
 */
#include "game/hud/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap, so spans 0 to 10 and 10
// to 20 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The screen rectangles of the buttons on screen canvases, worked out once a frame; the list of
// buttons itself is looked up again twice a second (the HUD builds and hides its buttons).
class HudButtons {
public:
    const std::vector<engine::Rect>& Rects() {
        const std::uint64_t frame = engine::Time::frameCount();
        if (frame == frame_) return rects_;
        frame_ = frame;
        const double now = engine::Time::unscaledTime();
        // The search also runs when the clock reads earlier than the last look, and on each new
        // frame for as long as no button has been found.
        if (now < lookedAt_ || now - lookedAt_ >= kLookAgainSeconds || buttons_.empty()) {
            lookedAt_ = now;
            buttons_.clear();
            for (engine::Selectable* s : engine::SceneManager::FindObjectsOfType<engine::Selectable>()) {
                engine::Canvas* canvas = s->gameObject().GetComponentInParent<engine::Canvas>();
                // The root canvas decides, so a button on a nested canvas is judged by the canvas
                // at the top; world-space buttons hide no text.
                if (canvas && canvas->rootCanvas() && canvas->rootCanvas()->renderMode != engine::RenderMode::WorldSpace)
                    buttons_.emplace_back(s);
            }
        }
        rects_.clear();
        for (const engine::Ref<engine::Selectable>& button : buttons_) {
            engine::Selectable* s = button.get();
            // Checked every frame, not just at a search: a button destroyed or hidden since then
            // stops covering texts at once.
            if (!s || !s->isActiveAndEnabled()) continue;
            if (std::optional<engine::Rect> area = engine::RectTransform::Of(s->gameObject()).GetScreenRect())
                rects_.push_back(*area);
        }
        return rects_;
    }

private:
    static constexpr double kLookAgainSeconds = 0.5;
    std::vector<engine::Ref<engine::Selectable>> buttons_;
    std::vector<engine::Rect> rects_;
    std::uint64_t frame_ = 0;
    double lookedAt_ = -1.0;
};

// One instance serves all the texts, so the search and the rectangles are paid for once however
// many texts are up.
HudButtons& Hud() {
    static HudButtons hud;
    return hud;
}

}  // namespace

// Appending keeps the list in order of age; a text that is disabled and enabled again counts as
// the newest.
void FloatingText::OnEnable() { live_.push_back(this); }

void FloatingText::OnDisable() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

void FloatingText::Start() {
    text_ = gameObject().GetComponentInChildren<engine::Text>(true);
    engine::Transform& t = transform();
    t.localPosition += offset;
    // With the default fields the height changes by 2 plus or minus 2, so a text starts 0 to 4
    // above its local position, and z gets no jitter.
    const float x = engine::Random::Range(-randomizeIntensity.x, randomizeIntensity.x);
    const float y = engine::Random::Range(-randomizeIntensity.y, randomizeIntensity.y);
    const float z = engine::Random::Range(-randomizeIntensity.z, randomizeIntensity.z);
    t.localPosition += glm::vec3(x, y, z);
    // Set only after the moves: until then other texts ignore this one, and LateUpdate returns
    // early. The direct call then places the text without waiting for the next late update.
    started_ = true;
    LateUpdate();
    Invoke("Destroy", destroyTime, [this] { engine::GameObject::Destroy(&gameObject()); });
}

std::optional<engine::Rect> FloatingText::ScreenRect() const {
    engine::Text* widget = text_.get();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!widget || !events) return std::nullopt;
    const engine::RectTransform& rect = engine::RectTransform::Of(widget->gameObject());
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    glm::vec2 lo(0.0f), hi(0.0f);
    // The smallest upright box round the four projected corners. The first corner seeds both
    // bounds, as starting from zero would stretch the box to the screen's origin; one corner that
    // cannot be projected voids the whole rectangle.
    for (int i = 0; i < 4; ++i) {
        glm::vec2 point;
        if (!engine::RectTransformUtility::WorldToScreenPoint(rect, corners[i], &events->eventCamera, point))
            return std::nullopt;
        lo = i == 0 ? point : glm::min(lo, point);
        hi = i == 0 ? point : glm::max(hi, point);
    }
    return engine::Rect::MinMax(lo, hi);
}

// A failed measurement is cached too, so a text that cannot be placed is not tried again in the
// same frame.
std::optional<engine::Rect> FloatingText::RectThisFrame() const {
    const std::uint64_t frame = engine::Time::frameCount();
    if (rectFrame_ != frame) {
        rect_ = ScreenRect();
        rectFrame_ = frame;
    }
    return rect_;
}

void FloatingText::StackClearOfOthers() {
    // Raised a step at a time (the texts rise on the screen as they rise in the park), until
    // no text that came up before it covers it. A later text that rises into an earlier one
    // (the later one rises faster at first) steps up again on the frame it touches it.
    const auto self = std::find(live_.begin(), live_.end(), this);
    // Only texts before this one in the list are tested, so two texts never push each other in
    // turn. The defaults allow 12 steps of 0.3, at most 3.6 in one call; a text still covered
    // after that goes on climbing next frame.
    for (int step = 0; step < mostStackSteps; ++step) {
        const std::optional<engine::Rect> mine = RectThisFrame();
        if (!mine) return;
        const bool covered = std::any_of(live_.begin(), self, [&](const FloatingText* other) {
            if (!other->started_) return false;
            const std::optional<engine::Rect> theirs = other->RectThisFrame();
            return theirs && Overlap(*mine, *theirs);
        });
        if (!covered) return;
        transform().localPosition += glm::vec3(0.0f, stackStep, 0.0f);
        // Forgets the cached rectangle, so the next pass, and the HUD test after the last step,
        // measure the raised position.
        rectFrame_ = 0;
    }
}

void FloatingText::LateUpdate() {
    engine::Text* widget = text_.get();
    // Placing it on the screen is for the eye only (the text takes no taps).
    if (!started_ || !widget || !engine::Screen::watched()) return;
    StackClearOfOthers();
    bool underHud = false;
    if (const std::optional<engine::Rect> mine = RectThisFrame()) {
        const std::vector<engine::Rect>& buttons = Hud().Rects();
        underHud = std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& b) { return Overlap(*mine, b); });
    }
    // Only the widget is switched, and only on a change. This component keeps running, so a hidden
    // text is still measured and comes back once it is clear of the buttons; without a rectangle
    // it counts as clear.
    if (widget->enabled() == underHud) widget->SetEnabled(!underHud);
}

bool FloatingText::Shown() const {
    const engine::Text* widget = text_.get();
    return widget && widget->isActiveAndEnabled();
}

bool FloatingText::SetFirstText(engine::GameObject& object, const std::string& text) {
    if (engine::Text* widget = object.GetComponentInChildren<engine::Text>(true)) {
        widget->text = text;
        return true;
    }
    return false;
}

bool FloatingText::SetAmount(engine::GameObject& object, IdleNumber amount) {
    return SetFirstText(object, AmountText(amount));
}

std::string FloatingText::AmountText(IdleNumber amount) {
    IdleNumber::Normalize(amount);
    // Larger amounts already have a short form, and a value that is not finite must not reach the
    // integer cast below.
    if (amount.Exp != 0 || !std::isfinite(amount.Value)) return amount.ToString();
    const double whole = std::round(amount.Value);  // halves away from zero
    // Tested after rounding, so an amount that rounds up to a thousand takes the short form; 42.5
    // stays below and reads "43".
    if (std::fabs(whole) >= IdleNumber::TenCubed) {
        IdleNumber rounded(whole, 0);
        return rounded.ToString();
    }
    if (whole == 0.0) return "0";
    return engine::NumberFormat::Format(static_cast<long long>(whole), "N0");
}

}  // namespace game
