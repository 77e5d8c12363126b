/*
 * Switches the global number notation, stores it and rewrites amounts already on screen. Text that
 * was formatted earlier keeps its old form, so RefreshShownAmounts passes the current values
 * through their displays again. LanguageSetting::Choose calls the same refresh after a change of
 * culture.
 */
#include "game/services/NotationSetting.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "engine/core/SceneManager.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/GateManager.h"

namespace game {

void NotationSetting::Awake() {
    NumberNotation::Set(NumberNotation::LoadFromPreferences());
    if (caption) caption->text = CaptionOf(NumberNotation::Current());
}

void NotationSetting::OnToggle() { Choose(NumberNotation::Next(NumberNotation::Current())); }

void NotationSetting::Choose(NumberNotation::Style style) {
    // Must come before the refresh, whose ToString calls format with the current notation.
    NumberNotation::Set(style);
    NumberNotation::SaveToPreferences(style);
    if (caption) caption->text = CaptionOf(style);
    RefreshShownAmounts();
}

std::string NotationSetting::CaptionOf(NumberNotation::Style style) {
    // The sample is written by making the style current for a moment; the old one is put back
    // before returning, so a caption can be built for any style.
    const NumberNotation::Style shown = NumberNotation::Current();
    NumberNotation::Set(style);
    IdleNumber sample(12345, 0);
    std::string text = NumberNotation::Name(style);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += "  " + sample.ToString();
    NumberNotation::Set(shown);
    return text;
}

void NotationSetting::RefreshShownAmounts() {
    if (GoldManager* wallet = GoldManager::instance; wallet && UIManager::Instance) {
        UIManager::Instance->UpdateGoldDisplay(wallet->currentGold.ToString());
        UIManager::Instance->UpdateGemDisplay(wallet->currentGem.ToString());
    }
    if (auto* wheel = engine::SceneManager::FindObjectOfType<LuckyWheel>(true)) wheel->ShowPrizeLabels();
    AreaUIButton* panels = AreaUIButton::Instance;
    if (!panels) return;
    // The gate is skipped until it has level data, since both displays dereference it.
    if (GateManager* gate = panels->gateManager; gate && gate->gateLvlData) {
        if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateGateUI(*gate->gateLvlData);
        if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateGatePriceUI(*gate->gateLvlData);
        if (gate->finishedSetup()) gate->CalculateProfit();  // rewrites the "/s" text
    }
    for (AreaManager* area : panels->areaManagerList) {
        // An empty slot or an area without level data is passed over, and the remaining areas are
        // still refreshed.
        if (!area || !area->stallLvlData) continue;
        if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateArealUI(area->Id, *area->stallLvlData);
        if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateArealUI(area->Id, *area->stallLvlData);
        // Profit is recalculated only for an area whose setup has finished; its level and price
        // texts need just the level data.
        if (area->finishSetup()) area->CalculateProfit();
    }
    // The welcome-back amount is rewritten only while the panel's parent is active, from the
    // stored moneyReceive, so the sum stays and only its form changes.
    if (UIManager* hud = UIManager::Instance; hud && hud->welcomeBackPanel && hud->welcomeBackPanel->parent &&
                                             hud->welcomeBackPanel->parent->activeSelf())
        hud->welcomeBackPanel->setMoneyDisplay(hud->welcomeBackPanel->moneyReceive);
}

}  // namespace game
