#include "game/hud/InAppPuchasePopup.h"

namespace game {

void InAppPuchasePopup::setUpRubyPurchase(engine::Product& product, int order) {
    (void)product;
    (void)order;
}

void InAppPuchasePopup::initPopup() {}

}  // namespace game
