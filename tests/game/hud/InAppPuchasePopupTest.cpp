/*
 * Exercises the shop popup of the HUD: the texts on its items, gem-priced purchases, gem packs
 * bought through a store subscriber, and free items paid for by a rewarded ad. The fixture builds
 * a shop of four categories and hooks it to the HUD, and tests address an item by its category and
 * its place in that category. Item texts are written by initPopup, so store prices are set before
 * that call, and the tests that press a shop button make it first. Results are read back from the
 * wallet, the HUD's boost timers and the text of the newest notice.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Product.h"
#include "game/hud/GemPriceLook.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/PopupNoticeHelper.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

class InAppPuchasePopupTest : public HudTestWorld {
protected:
    InAppPuchasePopupTest() {
        MakeHud();
        // Reads the stored timers into the HUD, so the boosts a test buys start from a settled
        // state.
        hud->UpdateTimer();
        GameObject& noticeObject = GameObject::Create("Notices");
        PopupNoticeHelper& notices = noticeObject.AddComponent<PopupNoticeHelper>();
        // Each call hands back a fresh text object and remembers it in lastNotice, which is how
        // Notice() can read what the helper wrote. An older notice is no longer reachable from the
        // tests.
        notices.noticeTemplate = [this](GameObject& parent) -> GameObject& {
            engine::Text& text = engine::DefaultControls::CreateText("Notice", &parent, "");
            text.text = "";
            lastNotice = &text;
            return text.gameObject();
        };
        hud->noticeHelper = &notices;

        GameObject& root = GameObject::Create("ShopPopup");
        // Inactive before the component is added, so the category list is filled while the popup
        // is closed.
        root.SetActive(false);
        shop = &root.AddComponent<InAppPuchasePopup>();
        // The pairs are price and value. For the free items the value is the reward: 2 is minutes
        // of speed boost, 10 is gems.
        shop->iapList.push_back(Category(CategoryType::Free, "FREE", {{0, 2}, {0, 10}}));
        // The third pack has neither price nor value, to cover the fallback texts "GET" and "NaN".
        shop->iapList.push_back(Category(CategoryType::Ruby, "GEMS", {{25000, 50}, {119000, 280}, {0, 0}}));
        shop->iapList.push_back(Category(CategoryType::TimeWarp, "TIME WARP", {{20, 5}, {50, 1}, {90, 0.5}}));
        shop->iapList.push_back(Category(CategoryType::Booster, "BOOSTER", {{20, 5}}));
        hud->inAppPuschasePopup = shop;
    }

    // Builds one category with its own title and, for each pair, a button that carries the two
    // texts. The list holds copies of the items, but the copies point at the same scene objects,
    // so a press through the list reaches the real button.
    CategoryGroup Category(CategoryType type, const std::string& title, std::vector<std::pair<double, double>> items) {
        CategoryGroup group;
        group.type = type;
        group.title = &engine::DefaultControls::CreateText(title, &GameObject::Create("Category"), title);
        for (auto [price, value] : items) {
            PuschaseItem item;
            item.price = price;
            item.value = value;
            item.button = &engine::DefaultControls::CreateButton("Buy", &GameObject::Create("Item"), "");
            item.priceDisplay = &engine::DefaultControls::CreateText("Price", &item.button->gameObject(), "");
            item.valueDisplay = &engine::DefaultControls::CreateText("Value", &item.button->gameObject(), "");
            group.itemList.push_back(item);
        }
        return group;
    }
    // Returns a reference into the shop's own list, so a price changed by the shop is seen by the
    // next call. The indexes are not checked.
    PuschaseItem& Item(std::size_t category, std::size_t item) { return shop->iapList[category].itemList[item]; }
    std::string Notice() const { return lastNotice ? lastNotice->text : ""; }
    double Gems() const { return wallet->currentGem.getValue(); }

    InAppPuchasePopup* shop = nullptr;
    engine::Text* lastNotice = nullptr;
};

TEST_F(InAppPuchasePopupTest, InitWritesThePriceAndValueTexts) {
    // The game manager must know the HUD before StartGame, since the shop is reached through it.
    gameManager->uiManager = hud;
    gameManager->StartGame();  // prepares the shop through the HUD
    struct Case {
        std::size_t category, item;
        const char* price;
        const char* value;
    } cases[] = {
        {1, 0, "25.000d", "50"}, {1, 1, "119.000d", "280"}, {1, 2, "GET", "NaN"},
        {2, 0, "x20", "5 Minutes"}, {2, 1, "x50", "1 Minute"}, {2, 2, "x90", "0.5 Minute"},
        {3, 0, "x20", "5 Minutes"},
    };
    // The table covers the formats: 25000 becomes "25.000d" with a dot between thousands, a gem
    // price of 20 becomes "x20", and a duration takes the plural at 5 but not at 1 or 0.5.
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.category, c.item).priceDisplay->text, c.price) << c.category << "/" << c.item;
        EXPECT_EQ(Item(c.category, c.item).valueDisplay->text, c.value) << c.category << "/" << c.item;
    }
    EXPECT_EQ(Item(0, 0).priceDisplay->text, "");  // free items keep the scene's texts
}

TEST_F(InAppPuchasePopupTest, GemPricedItemsNeedAtLeastTheirPrice) {
    shop->initPopup();
    // One gem short of the price of 20.
    wallet->AddGem(IdleNumber(19, 0));
    Item(2, 0).button->Press();
    EXPECT_EQ(Notice(), "You do not have enough diamond!");
    // A refused purchase must leave both the gems and the boost as they were.
    EXPECT_DOUBLE_EQ(Gems(), 19);
    EXPECT_FALSE(hud->isX2);

    wallet->AddGem(IdleNumber(1, 0));  // exactly the price
    Item(2, 0).button->Press();
    EXPECT_EQ(Notice(), "Purchase Complete");
    EXPECT_DOUBLE_EQ(Gems(), 0);
    EXPECT_TRUE(hud->isX2);
    // The item's value of 5 minutes is 300 seconds. No frame runs between the press and this
    // check, so the countdown is still whole.
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, 300);
}

TEST_F(InAppPuchasePopupTest, AGemPricedButtonLooksOutOfReachUntilTheWalletHoldsItsPrice) {
    engine::Button& buy = engine::DefaultControls::CreateButton("Buy", &GameObject::Create("GemItem"), "x20");
    engine::Image& face = *buy.GetComponent<engine::Image>();
    // The button's own colours are set before the look runs its first frame, because the last two
    // checks expect exactly these colours to come back.
    face.color = engine::Color::FromBytes(30, 128, 50);
    engine::Text& caption = *buy.gameObject().FindChild("Text")->GetComponent<engine::Text>();
    caption.color = engine::Color::white();
    GemPriceLook& look = buy.gameObject().AddComponent<GemPriceLook>();
    look.price = 20;
    look.face = &face;
    look.caption = &caption;
    // The look follows the wallet as frames run, so a few must pass before its colours are read.
    RunSeconds(0.1);
    EXPECT_FALSE(face.color == engine::Color::FromBytes(30, 128, 50)) << "greyed with no gems";
    EXPECT_FALSE(caption.color == engine::Color::white());
    wallet->AddGem(IdleNumber(20, 0));
    RunSeconds(0.1);
    EXPECT_TRUE(face.color == engine::Color::FromBytes(30, 128, 50));
    EXPECT_TRUE(caption.color == engine::Color::white());
}

TEST_F(InAppPuchasePopupTest, TimeWarpDuringARunningBoostExtendsIt) {
    shop->initPopup();
    wallet->AddGem(IdleNumber(100, 0));
    hud->OnClickX2Price(2);
    Item(2, 0).button->Press();
    // The 2 minutes already running are 120 seconds, and the item's 5 minutes add 300 to the same
    // countdown.
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, 120 + 300);
    Item(3, 0).button->Press();  // the booster buys speed
    EXPECT_TRUE(hud->isSpeedBoost);
    // Two purchases at 20 gems each leave 60 of the 100.
    EXPECT_DOUBLE_EQ(Gems(), 60);
}

TEST_F(InAppPuchasePopupTest, GemPackLocksThePacksUntilThePurchaseEndsAndPaysOnSuccess) {
    shop->initPopup();
    InAppPuchasePopup::Callback complete, success;
    double askedPrice = 0, askedValue = 0;
    // The lambda writes to the locals above by reference. They are declared before the connection,
    // so they outlive it when the test ends.
    engine::ScopedConnection c =
        shop->onRubyPurchase.Subscribe([&](double price, double value, auto onComplete, auto onSuccess) {
            askedPrice = price;
            askedValue = value;
            complete = onComplete;
            success = onSuccess;
        });
    Item(1, 1).button->Press();
    EXPECT_EQ(askedPrice, 119000);
    EXPECT_EQ(askedValue, 280);
    // The whole category locks, including the two packs that were not pressed.
    for (const PuschaseItem& pack : shop->iapList[1].itemList) EXPECT_FALSE(pack.button->interactable);
    EXPECT_TRUE(Item(2, 0).button->interactable);  // other categories stay usable

    // The two callbacks do separate work: complete unlocks the packs and pays nothing, while
    // success pays the gems. The zero between the two calls proves the split.
    complete();
    for (const PuschaseItem& pack : shop->iapList[1].itemList) EXPECT_TRUE(pack.button->interactable);
    EXPECT_DOUBLE_EQ(Gems(), 0);
    success();
    EXPECT_DOUBLE_EQ(Gems(), 280);
    EXPECT_EQ(Notice(), "Purchase Complete");
}

TEST_F(InAppPuchasePopupTest, GemPackTapBeforeTheStoreListensLocksThePacksAndBuysNothing) {
    shop->initPopup();
    Item(1, 0).button->Press();
    // With no subscriber there is nobody to call the completion callback, so the packs are still
    // locked here.
    for (const PuschaseItem& pack : shop->iapList[1].itemList) EXPECT_FALSE(pack.button->interactable);
    EXPECT_DOUBLE_EQ(Gems(), 0);
}

TEST_F(InAppPuchasePopupTest, StorePricesReachThePacksInOrder) {
    engine::ProductMetadata metadata;
    metadata.localizedPrice = *engine::Decimal::Parse("0.99");
    metadata.localizedPriceString = "$0.99";
    metadata.isoCurrencyCode = "USD";
    const engine::Product product({"parkidle.gems.pouch"}, metadata, true);
    // The index counts within the gem packs, here 0 to 2. The calls with 3 and -1 must not touch
    // an item on either side of that range.
    shop->setUpRubyPurchase(product, 0);
    shop->setUpRubyPurchase(product, 3);   // past the packs: ignored
    shop->setUpRubyPurchase(product, -1);
    EXPECT_DOUBLE_EQ(Item(1, 0).price, 0.99);
    EXPECT_EQ(Item(1, 0).localPriceStr, "$0.99");
    EXPECT_EQ(shop->priceUnitCode, "USD");

    // Comes after the store prices, because this call turns them into the displayed texts.
    shop->initPopup();
    // The store's text carries its currency already: no code after it.
    EXPECT_EQ(Item(1, 0).priceDisplay->text, "$0.99");
    // This pack got no product of its own and keeps its price of 119000, but the currency code set
    // by the first pack replaces the "d".
    EXPECT_EQ(Item(1, 1).priceDisplay->text, "119.000USD");
}

TEST_F(InAppPuchasePopupTest, FreeItemsAreRewardedAdvertisements) {
    MakeAds();
    shop->initPopup();
    Item(0, 1).button->Press();
    // The reward arrives some frames after the press, so the engine has to run until the gems
    // change.
    ASSERT_TRUE(RunUntil([&] { return Gems() > 0; }));
    EXPECT_DOUBLE_EQ(Gems(), 10);
    ASSERT_TRUE(RunUntil([&] { return Notice() == "Reward Success"; }));

    ASSERT_TRUE(RunUntil([&] { return ads->rewardedAd != nullptr; }));  // the next ad loads
    Item(0, 0).button->Press();
    ASSERT_TRUE(RunUntil([&] { return hud->isSpeedBoost; }));
    // The item's value of 2 minutes gives 120 seconds. The tolerance covers the frames that ran
    // before the check.
    EXPECT_NEAR(hud->remainingSpeedBoostCountdownTime, 120, 1);
}

TEST_F(InAppPuchasePopupTest, ClosedAdShowsRewardSuccessEvenWithoutAReward) {
    MakeAds();
    // With automatic watching off and an early close, the ad ends before it has earned its reward.
    engine::AdNetwork::Current()->config().autoWatch = false;
    engine::AdNetwork::Current()->config().closeEarlyAfterSeconds = 0.1;  // the player gives up
    shop->initPopup();
    Item(0, 1).button->Press();
    // The notice follows the closing of the ad and not the reward, so it appears although the gems
    // stay at zero.
    ASSERT_TRUE(RunUntil([&] { return Notice() == "Reward Success"; }));
    EXPECT_DOUBLE_EQ(Gems(), 0);
}

TEST_F(InAppPuchasePopupTest, FreeItemWithoutAnAdGrantsNothing) {
    MakeAds(false);
    shop->initPopup();
    // The capture has to exist before the press, because the warning is logged during it.
    engine::LogCapture log;
    Item(0, 1).button->Press();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For IAP Gem Gained"));
    // The name passed in ends the warning text. No ad is ready, so the test gets by without a
    // reward callback.
    shop->PlayAds("Nothing", nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For IAP Nothing"));
    // Gives a late reward time to show up before the gems are checked.
    RunSeconds(1);
    EXPECT_DOUBLE_EQ(Gems(), 0);
}

}  // namespace
}  // namespace game::test
