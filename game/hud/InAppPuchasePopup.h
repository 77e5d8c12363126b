#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CallbackScope.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/hud/CategoryGroup.h"

namespace engine {
class Button;
class Image;
class Product;
class ScrollRect;
}  // namespace engine

namespace game {

// The shop: free items for a rewarded advertisement, gem packs from the phone's store, and
// doubled-income (TimeWarp) and speed (Booster) minutes bought with gems. The game manager
// prepares it once per run (initPopup, through the HUD); the in-app purchase manager fills the
// gem packs' store prices and carries out their purchases through `onRubyPurchase`.
class InAppPuchasePopup : public engine::Component {
public:
    using Callback = std::function<void()>;
    // A gem-pack purchase request: the pack's price and gems, then the callback for the end of
    // the purchase (whatever its outcome) and the one for its success.
    using OnRubyPurchase = engine::Event<InAppPuchasePopup, double, double, Callback, Callback>;

    engine::Image* bg = nullptr;
    engine::Button* closeBtn = nullptr;   // its action is scene content
    engine::ScrollRect* scroll = nullptr;
    std::vector<CategoryGroup> iapList;   // the categories in display order, filled in by the scene

    OnRubyPurchase onRubyPurchase;        // raised when the player asks to buy a gem pack
    CategoryGroup* rupyGroup = nullptr;   // the first category of type Ruby
    std::string priceUnitCode = "d";      // appended to gem-pack prices; the store's currency code once known

    void Awake() override;

    void initPopup();
    // Copies the store's price of `product` into gem pack number `order`.
    void setUpRubyPurchase(const engine::Product& product, int order);
    void disableAllRupyButton();
    void enableAllRupyButton();
    // A rewarded advertisement for a free item; `reward` runs when it is earned.
    void PlayAds(const std::string& title, Callback reward);

private:
    // The callbacks this component hands to the ads or the store; cancelled when it goes.
    engine::CallbackScope serviceCallbacks_;
    CategoryGroup* FindRubyGroup();
    PuschaseItem* Item(std::size_t category, std::size_t item);
    void InitFree(std::size_t category);
    void InitRuby(std::size_t category);
    void InitGemPriced(std::size_t category, bool doubledIncome);
    void SetRubyButtonsInteractable(bool interactable);
};

}  // namespace game
