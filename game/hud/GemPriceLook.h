#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The look of a button paid in gems: greyed while the wallet holds fewer gems than its price,
// its own colours otherwise. Only the look changes: a press still answers (with the notice that
// gems are missing).
class GemPriceLook : public engine::Component {
public:
    double price = 0.0;  // gems
    engine::Image* face = nullptr;
    engine::Text* caption = nullptr;

    bool affordable() const;
    void Start() override;
    void Update() override;

private:
    void Apply(bool affordable);
    engine::Color faceColour_;
    engine::Color captionColour_;
    int shown_ = -1;  // -1 not yet, 0 short, 1 affordable
};

}  // namespace game
