/*
 * Builds the default UI material on first use and hands the same shared instance to every caller.
 */
#include "engine/ui/Material.h"

namespace engine {

std::shared_ptr<const Material> Material::DefaultUi() {
    static const std::shared_ptr<const Material> shared = [] {
        auto m = std::make_shared<Material>("Default UI Material");
        m->SetInt(kZTestMode, 4);
        m->SetInt(kStencilComp, 8);
        return m;
    }();
    return shared;
}

}  // namespace engine
