/*
 * Compares the gem count with the price on each update and recolours the button only when the
 * answer flips. Start must record the original colours before the first Apply, which restores from
 * them.
 */
#include "game/hud/GemPriceLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"

namespace game {

namespace {

// Light grey under dark letters: plainly out of reach, still readable.
engine::Color Greyed(const engine::Color& c) {
    engine::Color grey = engine::Color::FromBytes(205, 205, 205);
    grey.a = c.a;
    return grey;
}

}  // namespace

bool GemPriceLook::affordable() const {
    // Exactly the price is enough; without a wallet the button counts as out of reach.
    return GoldManager::instance && GoldManager::instance->currentGem.getValue() >= price;
}

void GemPriceLook::Start() {
    if (face) faceColour_ = face->color;
    if (caption) captionColour_ = caption->color;
}

void GemPriceLook::Update() {
    const bool can = affordable();
    // shown_ begins at -1, so the first update applies a look either way.
    if (shown_ == (can ? 1 : 0)) return;
    shown_ = can ? 1 : 0;
    Apply(can);
}

void GemPriceLook::Apply(bool can) {
    if (face) face->color = can ? faceColour_ : Greyed(faceColour_);
    if (caption) caption->color = can ? captionColour_ : engine::Color::FromBytes(60, 60, 60);
}

}  // namespace game
