/*
 * Builds the welcome-back, lucky wheel and shop popups. Each builder creates a window, fills it
 * with widgets, adds the popup's game component, hands that component pointers to the widgets it
 * drives, and connects the buttons. BuildWelcomeBack makes its own popup root and records it in
 * HudRefs, while the other two work inside a root that the caller supplies. The close buttons
 * share ShowPopupOnClick; the claim, ads and spin buttons call into their components.
 */
#include "game/scenes/HudPopupsLayout.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/GemPriceLook.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/progression/NewLocationNotice.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/HudLook.h"

namespace game::hud_look {

using engine::DefaultControls;
using engine::RectTransform;

// The component sits on the window and not on the popup root, and reaches the root through its
// parent field. The root is created here, hidden, as a child of the HUD's root object.
WelcomeBack& BuildWelcomeBack(UIManager& ui, GameObject& root, HudRefs& hud) {
    GameObject& popup = PopupRoot("WelcomeBackPopup", root);
    Button* close = nullptr;
    GameObject& window = Window("WelcomeBackWindow", popup, {900, 1120}, "WELCOME BACK!", close, "WelcomeBackCloseButton");
    // The window stays off while its component is added and wired, so the component cannot wake
    // with its pointers unset. It is switched on again at the end, after which the popup root
    // alone decides whether it shows.
    window.SetActive(false);

    Text& message =
        Label("WelcomeBackMessage", window, "Your park kept earning while you were away", 40, {780, 110}, palette::ink);
    message.horizontalOverflow = engine::HorizontalWrapMode::Wrap;  // two lines rather than a small one
    Place(message.gameObject(), kTop, {0, -210});
    Place(Icon("WelcomeBackCoin", window, {180, 180}, sprite::coin).gameObject(), kTop, {0, -360});
    Text& money = Label("WelcomeBackMoney", window, "0", 96, {700, 120}, palette::ink);
    Place(money.gameObject(), kTop, {0, -520});
    // What the amount is: the time away, the part of it that earned, the boosts.
    GameObject& summaryHolder = DefaultControls::CreateUiObject("WelcomeBack", &window, {840, 100});
    Place(summaryHolder, kTop, {0, -635});
    Text& summary = Label("AwaySummary", summaryHolder, "", 32, {840, 100}, palette::ink);
    // Label made the text bold; the summary goes back to normal weight, then wraps and may shrink
    // from 32 down to 22 to stay in its box.
    summary.fontStyle = engine::FontStyle::Normal;
    summary.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    ShrinkToFit(summary, 22);

    Button& ads = MakeButton("WelcomeBackAdsButton", window, "CLAIM x3", {620, 160}, palette::green, 50);
    Place(ads.gameObject(), kTop, {0, -780});
    // Caption and amount are stacked left of the badge. The caption covers heights -4 to 60 and
    // the amount -64 to -4, so they meet without overlapping. Both end at 130 to the right of the
    // centre, and the badge starts at 175.
    PlaceCaption(ads, {-70, 28}, {400, 64});
    Text& adsMoney = Label("WelcomeBackAdsMoney", ads.gameObject(), "0", 44, {400, 60}, palette::white);
    Place(adsMoney.gameObject(), kCentre, {-70, -34});
    Place(Icon("WelcomeBackAdBadge", ads.gameObject(), {110, 76}, sprite::ad, palette::orange).gameObject(), kRight,
          {-80, 0});

    Button& claim = MakeButton("WelcomeBackClaimButton", window, "CLAIM", {400, 110}, palette::orange, 46);
    Place(claim.gameObject(), kTop, {0, -945});
    FingerSized(claim);
    Text& autoOff = Label("WelcomeBackAutoOff", window, "", 34, {700, 50}, palette::ink);
    Place(autoOff.gameObject(), kBottom, {0, 50});

    // The burst hangs on the HUD's root and not on the popup, so hiding the popup does not hide
    // the coins. It starts disabled.
    GameObject& burst = DefaultControls::CreateUiObject("CoinBurst", &root, {700, 700});
    Place(burst, kCentre, {0, 0});
    auto& coins = burst.AddComponent<engine::SkeletonGraphic>(
        std::vector<engine::SkeletonAnimation>{{WelcomeBack::kCoinAnimation, 1.5f}});
    coins.style = engine::SkeletonStyle::CoinBurst;
    coins.SetEnabled(false);

    WelcomeBack& panel = window.AddComponent<WelcomeBack>();
    panel.parent = &popup;
    panel.closeBtn = close;
    panel.moneyContent = &money;
    panel.adsMoneyContent = &adsMoney;
    panel.autoOffDisplay = &autoOff;
    panel.awaySummary = &summary;
    panel.adsBtn = &ads;
    panel.claimBtn = &claim;
    panel.skgp = &coins;
    // Closing just hides the popup root with its sound. Claim and ads get no such handler here, so
    // what happens to the popup after them is up to WelcomeBack.
    ShowPopupOnClick(*close, &popup, false, ui);
    OnClick(claim, Call(panel, &WelcomeBack::OnClickClaimBtn));
    OnClick(ads, Call(panel, &WelcomeBack::OnClickAds));
    window.SetActive(true);  // wakes with the popup root, which stays hidden

    hud.welcomeBackPopup = &popup;
    return panel;
}

// The component goes on the popup root itself, and the root's active state is left as the caller
// set it.
LuckyWheel& BuildLuckyWheel(UIManager& ui, GameObject& popup) {
    Button* close = nullptr;
    GameObject& window = Window("LuckyWheelWindow", popup, {960, 1420}, "LUCKY WHEEL", close, "LuckyWheelCloseButton");

    Image& frame = Picture("WheelFrame", window, {780, 780}, palette::orange, sprite::circle);
    frame.raycastTarget = false;
    Place(frame.gameObject(), kTop, {0, -580});
    Image& disc = Picture("Wheel", frame.gameObject(), {730, 730}, palette::cream, sprite::circle);
    disc.raycastTarget = false;
    // Indexed by segment like LuckyWheel::PrizeLabel and palette::segment, so a change to the
    // order of prizes has to be made in all three.
    static constexpr const char* kPrizeIcons[LuckyWheel::kSegmentCount] = {sprite::coin, sprite::x2,     sprite::coin,
                                                                           sprite::gem,  sprite::rocket, sprite::gem};
    std::array<Text*, LuckyWheel::kSegmentCount> prizeTexts{};
    for (int i = 0; i < LuckyWheel::kSegmentCount; ++i) {
        // Segment i stands at i × 60 degrees, so the wheel turned to −(60 × i) shows it under the pointer.
        GameObject& arm = DefaultControls::CreateUiObject("Segment" + std::to_string(i), &disc.gameObject(), {10, 10});
        Place(arm, kCentre, {0, 0});
        // Turning the arm carries its slice round the hub: the slice stands 240 above the arm's
        // centre, so segment 1 ends up 60 degrees further round than segment 0. Neighbours 228
        // wide with centres 240 apart leave a gap of 12, and the outer edge at 240 + 114 = 354
        // stays within the disc's radius of 365.
        arm.transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
        // Six discs round the hub, each clear of its neighbours (their centres are 240 apart),
        // each prize's label inside its own disc.
        Image& slice = Picture("Slice", arm, {228, 228}, palette::segment[i], sprite::circle);
        slice.raycastTarget = false;
        Place(slice.gameObject(), kCentre, {0, 240});
        Place(Icon("Prize", slice.gameObject(), {90, 90}, kPrizeIcons[i]).gameObject(), kCentre, {0, 38});
        Text& label = Label("PrizeText", slice.gameObject(), LuckyWheel::PrizeLabel(i), 38, {170, 56}, palette::ink);
        Place(label.gameObject(), kCentre, {0, -42});
        prizeTexts[static_cast<std::size_t>(i)] = &label;
    }
    // The hub is a child of the frame and not of the disc, so it keeps still while the disc turns.
    Image& hub = Picture("WheelHub", frame.gameObject(), {150, 150}, palette::orange, sprite::circle);
    hub.raycastTarget = false;
    Image& pointer = Icon("WheelPointer", window, {110, 110}, sprite::pointer, palette::red);
    Place(pointer.gameObject(), kTop, {0, -200});
    pointer.transform().SetLocalEulerAngles({0, 0, 180});  // points down at the wheel's top

    Text& countdown = Label("LuckyWheelCountdown", window, "00:00", 54, {400, 70}, palette::ink);
    Place(countdown.gameObject(), kTop, {0, -1030});
    // Hidden at the start; LuckyWheel holds the pointer to it and can show it.
    countdown.gameObject().SetActive(false);

    Button& spin = MakeButton("SpinButton", window, "SPIN", {460, 150}, palette::green, 60);
    Place(spin.gameObject(), kTop, {0, -1190});
    // While the next spin waits, the button darkens rather than fades, so its white caption
    // still reads against it.
    spin.colors.disabledColor = Color::FromBytes(140, 140, 140, 255);
    // The caption ends 80 to the right of the button's centre and the badge starts at 95, so they
    // stay apart.
    PlaceCaption(spin, {-50, 0}, {260, 100});
    Place(Icon("SpinAdBadge", spin.gameObject(), {110, 76}, sprite::ad, palette::orange).gameObject(), kRight, {-80, 0});

    GameObject& prizeObject = DefaultControls::CreateUiObject("PrizeBurst", &window, {700, 700});
    Place(prizeObject, kCentre, {0, 60});
    auto& prize = prizeObject.AddComponent<engine::SkeletonGraphic>(std::vector<engine::SkeletonAnimation>{
        {"money", 1.2f}, {"clock", 1.2f}, {"diamond", 1.2f}, {"rocket", 1.2f}});
    prize.style = engine::SkeletonStyle::Prize;
    // Disabled until something enables it, so no prize shows when the popup first opens.
    prize.SetEnabled(false);

    LuckyWheel& wheel = popup.AddComponent<LuckyWheel>();
    // Each key reads time, value, slope in, slope out. The three curves start at 0 and end at 1,
    // so they differ in pace but not in where they finish; a new curve should keep those ends. The
    // second has covered 0.86 of the way at 0.55 of the time, and the third dips to -0.01 before
    // it runs forward.
    wheel.animationCurves = {
        engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
        // Fast start, long settle.
        engine::AnimationCurve{{0, 0, 0, 2.6f}, {0.55f, 0.86f, 0.7f, 0.7f}, {1, 1, 0, 0}},
        // A short wind-up, then the long run out.
        engine::AnimationCurve{{0, 0, 0, -0.3f}, {0.12f, -0.01f, 0.4f, 0.4f}, {0.6f, 0.88f, 0.8f, 0.8f}, {1, 1, 0, 0}},
    };
    wheel.countDownDisplay = &countdown;
    wheel.prizeTexts = prizeTexts;
    wheel.closeBtn = close;
    wheel.spinBtn = &spin;
    wheel.panel = &window;
    wheel.wheel = &disc.gameObject();
    wheel.skgp = &prize;
    wheel.cheatIdx = -1;  // the weighted draw decides
    ShowPopupOnClick(*close, &popup, false, ui);
    OnClick(spin, Call(wheel, &LuckyWheel::onClickSpin));
    return wheel;
}

// Works from a table of categories: one pass adds up the height of the scrolled content, a second
// lays out the cards and fills the shop's iapList. Both passes use the same sizes and the same
// rounding up to full rows, and must stay in step or the content would end before or after its
// last card.
InAppPuchasePopup& BuildShop(UIManager& ui, GameObject& popup) {
    Button* close = nullptr;
    GameObject& window = Window("ShopWindow", popup, {980, 1600}, "SHOP", close, "ShopCloseButton");

    struct Offer {
        double price, value;
        const char* valueText;  // free items keep the scene's texts
        const char* priceText;
        const char* icon = nullptr;  // the category's when not set
    };
    // One titled section of the shop; its icon serves the offers that bring none of their own.
    struct CategoryPlan {
        CategoryType type;
        const char* title;
        const char* icon;
        std::vector<Offer> offers;
    };
    // The order here is both the order on screen and the order of iapList. Card names are numbered
    // across the categories, so inserting an offer renames the cards and buy buttons after it.
    const std::vector<CategoryPlan> categories = {
        {CategoryType::Free, "FREE GIFTS", sprite::rocket, {{0, 2, "2 Min Speed", "FREE"}, {0, 10, "10 Gems", "FREE", sprite::gem}}},
        {CategoryType::Ruby,
         "GEM PACKS",
         sprite::gem,
         {{25000, 50, "", ""},
          {119000, 280, "", ""},
          {239000, 600, "", ""},
          {479000, 1300, "", ""},
          {1199000, 3500, "", ""},
          {2399000, 8000, "", ""}}},
        {CategoryType::TimeWarp, "TIME WARP  x2 INCOME", sprite::x2, {{20, 5, "", ""}, {50, 15, "", ""}, {90, 30, "", ""}}},
        {CategoryType::Booster, "BOOSTERS  x2 SPEED", sprite::rocket, {{20, 5, "", ""}, {50, 15, "", ""}, {90, 30, "", ""}}},
    };
    // Three cards fill the content's width: 20 + 3 × 280 + 2 × 20 = 900. A change to the card
    // width or gap has to keep that sum.
    constexpr float kCardWidth = 280, kCardHeight = 320, kGap = 20, kTitleHeight = 90;
    float contentHeight = 0;
    for (const CategoryPlan& c : categories) {
        // Adding 2 before the whole-number division rounds up to full rows of three: 2 offers give
        // 1 row and 6 give 2. The sections come to 450, 790, 450 and 450, so the content is 2140
        // high.
        const float rows = static_cast<float>((c.offers.size() + 2) / 3);
        contentHeight += kTitleHeight + rows * (kCardHeight + kGap) + kGap;
    }
    engine::ScrollRect& scroll = DefaultControls::CreateScrollView("ShopScroll", &window, {900, 1380}, {900, contentHeight});
    // The list is 1380 high and centred 730 above the window's bottom, so it spans 40 to 1420 and
    // leaves the top 180 of the window to the ribbon and close button.
    Place(scroll.gameObject(), kBottom, {0, 730});
    scroll.horizontal = false;
    // A clear background lets the window's cream show between the cards.
    scroll.GetComponent<Image>()->color = Color::clear();
    GameObject& content = scroll.content->gameObject();

    InAppPuchasePopup& shop = popup.AddComponent<InAppPuchasePopup>();
    // Runs downwards from the content's top, so it goes negative; at the start of each section it
    // is that section's upper edge.
    float y = 0;
    int cardIndex = 0;
    for (const CategoryPlan& plan : categories) {
        CategoryGroup group;
        group.type = plan.type;
        // The name carries the category's enum value, so renumbering CategoryType changes it. The
        // title is 860 wide and centred at 450, which puts its left edge at 20, in line with the
        // first card.
        group.title = &Label(std::string("Category") + std::to_string(static_cast<int>(plan.type)), content, plan.title,
                             48, {860, 70}, palette::ink, engine::TextAnchor::MiddleLeft);
        Place(group.title->gameObject(), kTopLeft, {450, y - kTitleHeight * 0.5f});
        y -= kTitleHeight;
        for (std::size_t i = 0; i < plan.offers.size(); ++i) {
            const Offer& offer = plan.offers[i];
            const float column = static_cast<float>(i % 3);
            const float row = static_cast<float>(i / 3);
            Image& cardImage = Picture("ShopItem" + std::to_string(cardIndex++), content, {kCardWidth, kCardHeight},
                                       palette::card);
            cardImage.raycastTarget = false;
            // The position is the card's centre. For the fifth gem pack, i = 4 gives column 1 and
            // row 1; with y at -540 below the section's title, the centre is at 460, -1040.
            Place(cardImage.gameObject(), kTopLeft,
                  {kGap + kCardWidth * 0.5f + column * (kCardWidth + kGap), y - kCardHeight * 0.5f - row * (kCardHeight + kGap)});
            GameObject& cardObject = cardImage.gameObject();
            PuschaseItem item;
            item.price = offer.price;
            item.value = offer.value;
            item.icon = &Icon("Icon", cardObject, {110, 110}, offer.icon ? offer.icon : plan.icon);
            Place(item.icon->gameObject(), kTop, {0, -80});
            item.valueDisplay = &Label("Value", cardObject, offer.valueText, 40, {260, 60}, palette::ink);
            Place(item.valueDisplay->gameObject(), kTop, {0, -175});
            // Built from the card's name, so the first card's button is "ShopItem0Buy".
            Button& buy = MakeButton(cardObject.name + "Buy", cardObject, offer.priceText, {240, 84},
                                     plan.type == CategoryType::Free ? palette::orange : palette::green, 38);
            Place(buy.gameObject(), kBottom, {0, 56});
            FingerSized(buy);
            if (plan.type == CategoryType::TimeWarp || plan.type == CategoryType::Booster) {
                // Paid in gems: the gem says so, and the look dims while the wallet is short.
                Place(Icon("GemCost", buy.gameObject(), {54, 54}, sprite::gem).gameObject(), kLeft, {40, 0});
                // The gem ends 53 left of the button's centre and the caption's box starts at 52,
                // so a price as wide as its box stays clear of the gem.
                PlaceCaption(buy, {28, 0}, {160, 70});
                GemPriceLook& look = buy.gameObject().AddComponent<GemPriceLook>();
                // Takes the same number as item.price, so the dimming follows the price that the
                // shop item holds.
                look.price = offer.price;
                look.face = buy.GetComponent<Image>();
                look.caption = &Caption(buy);
            } else {
                PlaceCaption(buy, {0, 0}, {220, 70});
            }
            item.button = &buy;
            // The price is shown in the buy button's own caption, so changing priceDisplay changes
            // the button's text.
            item.priceDisplay = &Caption(buy);
            // The item is copied into the list; its pointers refer to widgets that live in the
            // scene under the content object.
            group.itemList.push_back(item);
        }
        const float rows = static_cast<float>((plan.offers.size() + 2) / 3);
        // Moves past the section's rows and one extra gap, matching the height added up above: the
        // first section takes y from 0 to -450.
        y -= rows * (kCardHeight + kGap) + kGap;
        shop.iapList.push_back(std::move(group));
    }
    // The shop's background is the window's image, not the dimmer on the popup root that carries
    // the component.
    shop.bg = window.GetComponent<Image>();
    shop.closeBtn = close;
    shop.scroll = &scroll;
    // Just the close button is connected here; the buy buttons reach the shop through iapList.
    ShowPopupOnClick(*close, &popup, false, ui);
    return shop;
}

}  // namespace game::hud_look
