/*
 * Gives the shop's items their labels and click actions, and carries a click on to the ads, the
 * store or the gem wallet. The actions hold the popup and indices, not item pointers, and look the
 * item up again when they run, so they use that moment's price and value. Gem packs leave through
 * onRubyPurchase and come back by callback, while gem-priced items are paid and delivered within
 * the click. setUpRubyPurchase changes the same pack entries, so a purchase carries the store's
 * price once that has arrived.
 */
#include "game/hud/InAppPuchasePopup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/NumberFormat.h"
#include "engine/store/Product.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/hud/UIManager.h"
#include "game/hud/Utils.h"
#include "game/services/AdsService.h"

namespace game {
namespace {

using engine::Log;

constexpr const char* kPurchaseComplete = "Purchase Complete";
constexpr const char* kNotEnoughGems = "You do not have enough diamond!";
constexpr const char* kRewardSuccess = "Reward Success";

void Notice(const std::string& text) {
    if (UIManager::Instance) UIManager::Instance->ShowNotice(text);
}

std::string Shortest(double value) { return engine::NumberFormat::Format(value, "R"); }

// Built by appending: g++ 12 at -O3 reports a false overlap for a literal "+" a string here.
std::string GemCostText(double price) {
    std::string text = "x";
    text += Shortest(price);
    return text;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void InAppPuchasePopup::Awake() { rupyGroup = FindRubyGroup(); }

// The first Ruby group wins; null means there is none. The pointer goes into iapList, so it holds
// only while that vector is not resized or reassigned.
CategoryGroup* InAppPuchasePopup::FindRubyGroup() {
    for (CategoryGroup& group : iapList)
        if (group.type == CategoryType::Ruby) return &group;
    return nullptr;
}

PuschaseItem* InAppPuchasePopup::Item(std::size_t category, std::size_t item) {
    if (category >= iapList.size() || item >= iapList[category].itemList.size()) return nullptr;
    return &iapList[category].itemList[item];
}

void InAppPuchasePopup::initPopup() {
    for (std::size_t c = 0; c < iapList.size(); ++c) {
        const CategoryGroup& group = iapList[c];
        Log::Info(std::string("IAP: INIT ") + (group.title ? group.title->text : std::string()));
        switch (group.type) {
            case CategoryType::Free: InitFree(c); break;
            case CategoryType::Ruby: InitRuby(c); break;
            case CategoryType::TimeWarp: InitGemPriced(c, true); break;
            case CategoryType::Booster: InitGemPriced(c, false); break;
        }
    }
}

// The position in the list decides the reward: item 0 gives a speed boost, item 1 gems. Further
// items get no action here.
void InAppPuchasePopup::InitFree(std::size_t c) {
    engine::Ref<InAppPuchasePopup> self(this);
    std::vector<PuschaseItem>& items = iapList[c].itemList;
    if (items.size() > 0) {
        items[0].setOnClickAction([self, c] {
            if (!self) return;
            self->PlayAds("Speed Boost", [self, c] {
                // The ad may end well after the click, so the popup and the item are checked
                // afresh; if either is gone, no boost is given.
                PuschaseItem* item = self ? self->Item(c, 0) : nullptr;
                if (item && UIManager::Instance) UIManager::Instance->OnBoostGameSpeed(static_cast<float>(item->value));
            });
        });
    }
    if (items.size() > 1) {
        items[1].setOnClickAction([self, c] {
            if (!self) return;
            self->PlayAds("Gem Gained", [self, c] {
                PuschaseItem* item = self ? self->Item(c, 1) : nullptr;
                if (item && GoldManager::instance) GoldManager::instance->AddGem(IdleNumber(item->value, 0));
            });
        });
    }
}

void InAppPuchasePopup::InitRuby(std::size_t c) {
    engine::Ref<InAppPuchasePopup> self(this);
    std::vector<PuschaseItem>& items = iapList[c].itemList;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PuschaseItem& item = items[i];
        // Three labels: GET for a zero price, the formatted price plus priceUnitCode while no
        // store text is known, else the store text alone.
        if (item.price == 0)
            SetText(item.priceDisplay, "GET");
        else if (item.localPriceStr.empty())
            SetText(item.priceDisplay, Utils::FormatVietNameseMoney(item.price, 0) + priceUnitCode);
        else  // the store's own text already names its currency ("$0.99", "0,99 €")
            SetText(item.priceDisplay, item.localPriceStr);
        SetText(item.valueDisplay, item.value == 0 ? "NaN" : Shortest(item.value));

        item.setOnClickAction([self, c, i] {
            if (!self) return;
            // Locked before the request goes out, so a second tap cannot raise another purchase
            // while one is running. The first callback below is what unlocks the packs again.
            self->disableAllRupyButton();
            PuschaseItem* pack = self->Item(c, i);
            // Nobody to carry the purchase out yet: the packs stay locked and nothing is bought.
            if (!pack || self->onRubyPurchase.Empty()) return;
            // Copied out so that the success callback needs neither popup nor item. That callback
            // is left out of serviceCallbacks_, so gems already paid for can still be credited
            // when the shop has gone in the meantime.
            const double gems = pack->value;
            // The store may answer after this shop is gone (an import reloads the park): the
            // shop's own part of the answer is then cancelled with it.
            self->onRubyPurchase.Invoke(
                pack->price, pack->value,
                self->serviceCallbacks_.Bind([self] {
                    if (self) self->enableAllRupyButton();
                }),
                [gems] {
                    if (GoldManager::instance) GoldManager::instance->AddGem(IdleNumber(gems, 0));
                    Notice(kPurchaseComplete);
                });
        });
    }
}

void InAppPuchasePopup::InitGemPriced(std::size_t c, bool doubledIncome) {
    engine::Ref<InAppPuchasePopup> self(this);
    std::vector<PuschaseItem>& items = iapList[c].itemList;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PuschaseItem& item = items[i];
        SetText(item.priceDisplay, item.price == 0 ? "GET" : GemCostText(item.price));
        // A value of 1 reads "1 Minute", 0.5 also takes the singular, 30 reads "30 Minutes", and 0
        // shows "NaN".
        SetText(item.valueDisplay,
                item.value == 0 ? "NaN" : Shortest(item.value) + (item.value <= 1 ? " Minute" : " Minutes"));

        item.setOnClickAction([self, c, i, doubledIncome] {
            PuschaseItem* bought = self ? self->Item(c, i) : nullptr;
            if (!bought) return;
            GoldManager* wallet = GoldManager::instance;
            // A missing wallet is answered like a short one. Only a strictly smaller balance is
            // refused: 50 gems are enough for an item priced 50.
            if (!wallet || wallet->currentGem.getValue() < bought->price) {
                Notice(kNotEnoughGems);
                return;
            }
            wallet->RemoveGem(IdleNumber(bought->price, 0));
            if (UIManager* hud = UIManager::Instance) {
                const float minutes = static_cast<float>(bought->value);
                if (doubledIncome)
                    hud->OnClickX2Price(minutes);
                else
                    hud->OnBoostGameSpeed(minutes);
            }
            Notice(kPurchaseComplete);
        });
    }
}

void InAppPuchasePopup::setUpRubyPurchase(const engine::Product& product, int order) {
    if (!rupyGroup) rupyGroup = FindRubyGroup();
    // The test for a negative order must stay ahead of the cast below: -1 would turn into a huge
    // unsigned index.
    if (!rupyGroup || order < 0 || order >= static_cast<int>(rupyGroup->itemList.size())) return;
    PuschaseItem& pack = rupyGroup->itemList[static_cast<std::size_t>(order)];
    const engine::ProductMetadata& metadata = product.metadata();
    pack.price = metadata.localizedPrice.ToDouble();
    pack.setLocalPriceStr(metadata.localizedPriceString);
    // One currency code serves all packs, so it is written and logged only on a change: starting
    // from "d", three packs in USD log it once.
    if (priceUnitCode != metadata.isoCurrencyCode) {
        priceUnitCode = metadata.isoCurrencyCode;
        Log::Info("Set Up IAP DATA WITH CURRENCY " + priceUnitCode);
    }
    Log::Info("Set Up IAP DATA WITH VALUE " + metadata.localizedPriceString);
}

void InAppPuchasePopup::SetRubyButtonsInteractable(bool interactable) {
    if (!rupyGroup) rupyGroup = FindRubyGroup();
    if (!rupyGroup) return;
    for (PuschaseItem& item : rupyGroup->itemList)
        if (item.button) item.button->interactable = interactable;
}

void InAppPuchasePopup::disableAllRupyButton() { SetRubyButtonsInteractable(false); }
void InAppPuchasePopup::enableAllRupyButton() { SetRubyButtonsInteractable(true); }

void InAppPuchasePopup::PlayAds(const std::string& title, Callback reward) {
    // Calling an empty std::function would throw, so it is turned away before an ad is requested.
    if (!reward) {
        Log::Warning("Can not Load Ads For IAP " + title);
        return;
    }
    RequestRewardedAd(
        serviceCallbacks_,
        std::move(reward), [] { Notice(kRewardSuccess); },
        [title] { Log::Warning("Can not Load Ads For IAP " + title); });
}

}  // namespace game
