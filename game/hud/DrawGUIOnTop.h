#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
class Material;
class Text;
}  // namespace engine

namespace game {

// Makes widgets draw over the 3D scene whatever its depth, by giving them copies of their
// materials with another depth test.
class DrawGUIOnTop : public engine::Component {
public:
    // Depth comparisons the UI shader understands (values of Material::kZTestMode).
    enum CompareFunction {
        Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4,
        Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8,
    };

    int desiredUIComparison = Always;  // the depth test forced on the targets' materials
    // Targets; empty lists are filled with every graphic / text of the object and its children.
    std::vector<engine::Graphic*> uiGraphicsToApplyTo;
    std::vector<engine::Text*> uiTextsToApplyTo;
    // The changed copy made for each source material; targets that share a material share it.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> materialMappings;

    void Start() override;

private:
    void Apply(engine::Graphic& target);
};

}  // namespace game
