/*
 * Collects the target widgets on start and swaps each one's material for a copy with the forced
 * depth test. The copies are kept in materialMappings, keyed by source material, so targets with
 * one source share one copy.
 */
#include "game/hud/DrawGUIOnTop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

const char* TypeName(const engine::Graphic& graphic) {
    if (dynamic_cast<const engine::Text*>(&graphic)) return "Text";
    if (dynamic_cast<const engine::Image*>(&graphic)) return "Image";
    return "Graphic";
}

}  // namespace

void DrawGUIOnTop::Start() {
    if (uiGraphicsToApplyTo.empty()) uiGraphicsToApplyTo = gameObject().GetComponentsInChildren<engine::Graphic>();
    if (uiTextsToApplyTo.empty()) uiTextsToApplyTo = gameObject().GetComponentsInChildren<engine::Text>();
    for (engine::Graphic* graphic : uiGraphicsToApplyTo)
        if (graphic) Apply(*graphic);
    // A text can also be in the graphics list; Apply leaves it alone if its material is already
    // one of the copies.
    for (engine::Text* text : uiTextsToApplyTo)
        if (text) Apply(*text);
}

void DrawGUIOnTop::Apply(engine::Graphic& target) {
    const std::shared_ptr<const engine::Material> source = target.materialForRendering();
    if (!source) {
        engine::Log::Error("DrawGUIOnTop: skipping target without material " + target.gameObject().name + "." +
                           TypeName(target));
        return;
    }
    // A target already given one of our copies keeps it.
    for (const auto& [from, copy] : materialMappings)
        if (copy.get() == source.get()) return;
    // The lookup inserts an empty entry for a new source, and the reference lets the copy be
    // filled in place.
    std::shared_ptr<engine::Material>& copy = materialMappings[source.get()];
    if (!copy) {
        copy = std::make_shared<engine::Material>(*source);
        copy->SetInt(engine::Material::kZTestMode, desiredUIComparison);
    }
    // The source is left unchanged, so widgets outside the target lists keep their normal depth
    // test.
    target.material = copy;
}

}  // namespace game
