/*
 * Stores an item's action and price text; the button's handler reads onClick at the press, so an
 * action set later takes effect, and the item must outlive the handler.
 */
#include "game/hud/PuschaseItem.h"

#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void PuschaseItem::setOnClickAction(Callback action) {
    if (action) onClick = std::move(action);
    if (!button) return;
    engine::ConnectionKeeper::Keep(button->gameObject(), button->onClick.Subscribe([this] {
        if (onClick) onClick();
    }));
}

void PuschaseItem::setLocalPriceStr(const std::string& newValue) {
    if (!newValue.empty()) localPriceStr = newValue;
}

}  // namespace game
