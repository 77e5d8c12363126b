#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/GameStateReport.h"
#include "ScriptPlayWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/economy/IdleNumber.h"
#include "game/hud/UIManager.h"
#include "game/park/Booth.h"
#include "game/park/Stall.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace {

using nlohmann::ordered_json;

class BoostPlay : public sim::test::ScriptPlayWorld {
protected:
    // The texts of the gold that rises over `seller` as it sells, gathered while the game runs
    // for up to `limit` seconds, until `enough` sales were seen.
    std::set<std::string> SaleTexts(engine::GameObject& seller, double limit, std::size_t enough = 3) {
        std::set<std::string> texts;
        std::vector<engine::Ref<engine::GameObject>> shown;  // the texts up at the last look
        std::size_t sales = 0;
        for (double waited = 0.0; waited < limit && sales < enough; waited += 0.25) {
            Do("advance 0.25");
            std::vector<engine::Ref<engine::GameObject>> now;
            for (engine::GameObject* child : seller.children()) {
                if (child->name != "FloatingText") continue;
                now.emplace_back(child);
                if (std::find(shown.begin(), shown.end(), engine::Ref<engine::GameObject>(child)) != shown.end()) continue;
                if (auto* text = child->GetComponentInChildren<engine::Text>(true)) {
                    texts.insert(text->text);
                    ++sales;
                }
            }
            shown = std::move(now);
        }
        return texts;
    }
};

bool Playing(const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }

// The first booth-line level at which the gate has `booths` booths open.
int LineLevelOpening(int booths) {
    for (int level = 1;; ++level) {
        const game::StGateUpgrade* row = game::StGateUpgradeTable::getStGateUpgradeByID(level);
        if (!row || row->BoothInfo.empty()) return 0;
        if (row->BoothInfo[0] >= booths) return level;
    }
}

class LateOpenerPlay;

// Whatever opens while the doubled income runs sells at the doubled price at once: a booth that
// a booth-line purchase opens, and a food area opened at its construction site.
struct LateOpener {
    const char* name;
    std::function<void(game::GameData&)> save;
    // Opens the seller during the boost and returns it with its price per sale.
    std::function<std::pair<engine::GameObject*, game::IdleNumber>(LateOpenerPlay&)> open;
};

class LateOpenerPlay : public BoostPlay, public testing::WithParamInterface<LateOpener> {
public:
    using BoostPlay::Do;
    using BoostPlay::State;
    using BoostPlay::AdvanceUntil;
};

TEST_P(LateOpenerPlay, SellsAtTheDoubledPriceFromItsFirstSale) {
    game::GameData save;
    save.playerData.gold = 1.0e9;
    GetParam().save(save);
    WriteSave(save);
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    Do("advance 3");  // the managers apply the saved levels
    ASSERT_NE(game::UIManager::Instance, nullptr);
    game::UIManager::Instance->OnClickX2Price(30.0f);  // half an hour of doubled income, from the shop
    Do("advance 1");

    const auto [seller, price] = GetParam().open(static_cast<LateOpenerPlay&>(*this));
    ASSERT_NE(seller, nullptr);
    ASSERT_TRUE(seller->activeInHierarchy());
    const std::set<std::string> texts = SaleTexts(*seller, 240.0);
    game::IdleNumber doubled = price * game::IdleNumber(2, 0);
    ASSERT_FALSE(texts.empty()) << "no sale seen";
    EXPECT_EQ(texts, std::set<std::string>{doubled.ToString()});
}

INSTANTIATE_TEST_SUITE_P(
    Boost, LateOpenerPlay,
    testing::Values(
        LateOpener{"BoothOpenedByTheLine",
                   [](game::GameData& save) { save.gateData.boothLineLvl = LineLevelOpening(2) - 1; },
                   [](LateOpenerPlay& play) -> std::pair<engine::GameObject*, game::IdleNumber> {
                       game::GateManager* gate = sim::FindManagers().gate;
                       if (!gate || gate->boothList.size() < 2 || !gate->boothList[1]) return {nullptr, {}};
                       EXPECT_FALSE(gate->boothList[1]->gameObject().activeSelf());
                       EXPECT_TRUE(play.Do("tap GateButtonGroup/Main3Upgrade")["tapped"].get<bool>());
                       return {&gate->boothList[1]->gameObject(), gate->boothList[1]->currentPrice};
                   }},
        LateOpener{"AreaOpenedAtItsSite",
                   [](game::GameData& save) {
                       save.playerData.level = 19;
                       save.playerData.exp = 1900.0f;  // the experience at which level 20 begins
                   },
                   [](LateOpenerPlay& play) -> std::pair<engine::GameObject*, game::IdleNumber> {
                       EXPECT_TRUE(play.AdvanceUntil([](const ordered_json& s) { return s["canLevelUp"].get<bool>(); }, 20, 1));
                       EXPECT_TRUE(play.Do("tap LevelUpButton")["tapped"].get<bool>());
                       play.AdvanceUntil([](const ordered_json& s) {
                           for (const auto& popup : s["popups"]) if (popup == "NewLocationNotice") return true;
                           return false;
                       }, 10, 0.5);
                       EXPECT_TRUE(play.Do("tap NewLocationNotice/Panel/Go")["tapped"].get<bool>());
                       play.Do("advance 3");  // the camera glides to the site
                       EXPECT_TRUE(play.Do("tap ChinaContruction/OpenSign/OpenButton")["tapped"].get<bool>());
                       EXPECT_TRUE(play.AdvanceUntil(
                           [](const ordered_json& s) { return s["areas"][1]["isUnlocked"].get<bool>(); }, 60, 1));
                       std::vector<game::AreaManager*> areas = sim::FindManagers().areas;
                       if (areas.size() < 2 || !areas[1] || !areas[1]->stall) return {nullptr, {}};
                       return {&areas[1]->stall->gameObject(), areas[1]->stall->currentTicketPrice};
                   }}),
    [](const testing::TestParamInfo<LateOpener>& info) { return std::string(info.param.name); });

}  // namespace
