/*
 * Gives drawn widgets their material fallback, transform and canvas lookup, and reports hidden
 * raycast targets to the event system.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::shared_ptr<const Material> Graphic::materialForRendering() const {
    return material ? material : Material::DefaultUi();
}

RectTransform& Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::OnDisable() {
    if (!raycastTarget) return;
    // There may be no event system, for example without a running engine; then nothing is
    // reported.
    if (EventSystem* events = EventSystem::current()) events->NoteHidden(*this);
}

}  // namespace engine
