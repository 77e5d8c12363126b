#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Screen canvases re-fit the moment the screen changes, so positions read through the
// Transform (which knows nothing of canvases) are right at once.
void FollowScreen() {
    static ScopedConnection connection = Screen::resolutionChanged().Subscribe([] {
        for (Canvas* c : Registry()) c->ApplyScreenLayout();
    });
}
}  // namespace

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    FollowScreen();
    // Not fitted here: the render mode is usually set just after the canvas is added, and a
    // world-space canvas must keep its own size. Every layout query fits it first.
    Registry().push_back(this);
}

void Canvas::Start() { ApplyScreenLayout(); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : scaleFactor;
    return s > 0.0f && s < 1e6f ? s : 1.0f;
}

glm::vec2 Canvas::RootSizeFor(glm::vec2 screenSize) const { return screenSize / ScaleFactorFor(screenSize); }

void Canvas::ApplyScreenLayout() {
    if (applying_ || renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 screen = Screen::size();
    const float scale = ScaleFactorFor(screen);
    const glm::vec2 size = screen / scale;
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    Transform& t = transform();
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (rt->sizeDelta_ == size && rt->pivot_ == glm::vec2(0.5f) && rt->anchorMin_ == glm::vec2(0.0f) &&
        rt->anchorMax_ == glm::vec2(0.0f) && t.localPosition == centre && t.localScale == glm::vec3(scale) &&
        t.localRotation == upright)
        return;
    applying_ = true;
    rt->ChangeKeepingLayout([&] {
        rt->anchorMin_ = rt->anchorMax_ = glm::vec2(0.0f);
        rt->pivot_ = glm::vec2(0.5f);
        rt->sizeDelta_ = size;
        t.localPosition = centre;
        t.localScale = glm::vec3(scale);
        t.localRotation = upright;
    });
    applying_ = false;
}

}  // namespace engine
