/*
 * Overrides the material an image is drawn with, changing the stencil comparison on a copy so that
 * the base class's material stays untouched.
 */
#include "game/hud/CutoutMaskUI.h"

#include "engine/ui/Material.h"

namespace game {

std::shared_ptr<const engine::Material> CutoutMaskUI::materialForRendering() const {
    auto copy = std::make_shared<engine::Material>(*engine::Image::materialForRendering());
    copy->SetInt(engine::Material::kStencilComp, kStencilNotEqual);
    return copy;
}

}  // namespace game
