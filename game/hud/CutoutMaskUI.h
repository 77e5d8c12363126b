#pragma once

#include <memory>

#include "engine/ui/Image.h"

namespace game {

// An image that, inside a mask, draws only where the mask does not: it cuts a hole of its
// shape (the spotlight of a tutorial hint).
class CutoutMaskUI : public engine::Image {
public:
    static constexpr int kStencilNotEqual = 6;

    // A fresh copy of the image's material with the stencil test "not equal", at every request.
    std::shared_ptr<const engine::Material> materialForRendering() const override;
};

}  // namespace game
