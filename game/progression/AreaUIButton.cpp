/*
 * Binds the upgrade buttons of the gate and the food areas to their managers, and keeps each
 * button's look in step with gold, player level and upgrade levels. A tap goes through Bind to a
 * manager's purchase method; a wallet change or a level-up comes back through UpdateAllUIButtons,
 * which reads the managers' records and offers each button the price of its next level. The
 * notices and marks are taken from the buttons' enabled state, so they are set after the offers.
 * Button groups and area managers are matched by index, which is also the area id.
 */
#include "game/progression/AreaUIButton.h"

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeCost.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/UIManager.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/BoothColumns.h"
#include "game/progression/GateManager.h"
#include "game/progression/GateUpgradeCosts.h"
#include "game/progression/MyButton.h"
#include "game/progression/UpgradePayment.h"

namespace game {
namespace {

// Gold strictly greater than the price; a price the tables do not have is never affordable.
int PlayerLevel() {
    // Without a UserLevel the level is 0, so whatever asks for level 1 or more stays locked.
    return UserLevel::Instance ? UserLevel::Instance->level : 0;
}

// A panel may leave a button out. A missing price is passed on, so the button itself settles how
// it looks without one.
void Offer(MyButton* button, const std::optional<IdleNumber>& price) {
    if (button) button->Offer(price);
}

// Reports the state left by the last offer or lock, so it has to be asked after the button was
// updated. A missing button counts as not enabled.
bool Enabled(const MyButton* button) {
    return button && button->IsEnable();
}

// A locked decoration says at which player level it opens.
void ShowRequirement(MyButton& button, int level) {
    if (!button.lvlText) return;
    if (auto* label = button.lvlText->GetComponent<engine::Text>()) label->text = "Opens at LV " + std::to_string(level);
}

void ShowMark(engine::Button* indicator, bool shown) {
    if (indicator) indicator->gameObject().SetActive(shown);
}

// Each call adds a subscription and replaces none, so binding the same button twice would run its
// purchase twice per tap. The connections go into the caller's list, which decides how long they
// last.
void Bind(MyButton* button, std::function<void()> handler, AreaUIButton* owner,
          std::vector<engine::ScopedConnection>& bindings) {
    if (!button) return;
    engine::Button* control = button->GetButton();
    if (!control) return;
    // The handler may rebuild or remove the button, so the pop afterwards goes through a checked
    // reference.
    engine::Ref<engine::Button> popped(control);
    bindings.emplace_back(control->onClick.Subscribe(
        [handler = std::move(handler), popped] {
            // A purchase answers with a pop of its button; a tap that bought nothing leaves it still.
            GoldManager* wallet = GoldManager::instance;
            // Both balances are copied before the handler runs, because the wallet changes in
            // place. Gold going from 500 to 380 pops the button; gold staying at 500 with the gems
            // unchanged does not.
            const IdleNumber gold = wallet ? wallet->currentGold : IdleNumber(0, 0);
            const IdleNumber gems = wallet ? wallet->currentGem : IdleNumber(0, 0);
            handler();
            // A drop in either currency is enough, so one binding serves upgrades paid in gold or
            // in gems.
            if (wallet && popped && (gold > wallet->currentGold || gems > wallet->currentGem))
                UIManager::Pop(popped->transform());
        },
        owner));
}

}  // namespace

void AreaUIButton::Awake() {
    // The first instance keeps the role and a later one removes itself.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void AreaUIButton::Start() {
    // A duplicate may still reach Start before its removal takes effect. Leaving here keeps it
    // from binding the same buttons again.
    if (Instance != this) return;
    SetupButtons();
    // The amounts in the event are ignored; the buttons are judged afresh against the wallet.
    if (GoldManager* wallet = GoldManager::instance)
        goldConnection_ = wallet->GoldChanged.Subscribe([this](const IdleNumber&, const IdleNumber&) { UpdateAllUIButtons(); });
    if (UserLevel* player = UserLevel::Instance) {
        progressConnection_ =
            player->Changed.Subscribe([this](const UserLevel::Progress& before, const UserLevel::Progress& after) {
                // Experience gained within a level changes no requirement, so only a level-up
                // causes a refresh.
                if (!UserLevel::IsLevelUp(before, after)) return;
                UpdateAllUIButtons();
                // Comes after the refresh and only at levels that open a location, so the
                // construction site appears at the moment the level is reached.
                if (UserLevel::OpensNewLocation(after.level)) UnlockNewLocation(after.level);
            });
    }
}

void AreaUIButton::OnDestroy() {
    // A duplicate being removed must not clear the pointer to the instance in use.
    if (Instance == this) Instance = nullptr;
}

void AreaUIButton::SetupButtons() {
    // The managers are read at click time, so the scene may link them after the binding.
    Bind(
        gateBttnGroup.main1UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickMainUpgrade1();
        },
        this, bindings_);
    Bind(
        gateBttnGroup.main2UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickMainUpgrade2();
        },
        this, bindings_);
    Bind(
        gateBttnGroup.main3UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickMainUpgrade3();
        },
        this, bindings_);
    // `n` is captured by value, so each booth's buttons keep their own booth number after the loop
    // has moved on.
    for (int n = 0; n < static_cast<int>(gateBttnGroup.GateBoothUpgradeBttnGroupList.size()); ++n) {
        GateBoothUpgradeButtonGroup& booth = gateBttnGroup.GateBoothUpgradeBttnGroupList[n];
        Bind(
            booth.sub1UpgradeBttn,
            [this, n] {
                if (gateManager) gateManager->OnClickSubUpgrade1(n);
            },
            this, bindings_);
        Bind(
            booth.sub2UpgradeBttn,
            [this, n] {
                if (gateManager) gateManager->OnClickSubUpgrade2(n);
            },
            this, bindings_);
        Bind(
            booth.evolveBttn,
            [this, n] {
                if (gateManager) gateManager->OnClickBoothEvolve(n);
            },
            this, bindings_);
    }
    Bind(
        gateBttnGroup.decor1UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickDecor1Upgrade();
        },
        this, bindings_);
    Bind(
        gateBttnGroup.decor2UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickDecor2Upgrade();
        },
        this, bindings_);
    Bind(
        gateBttnGroup.decor3UpgradeBttn,
        [this] {
            if (gateManager) gateManager->OnClickDecor3Upgrade();
        },
        this, bindings_);

    for (std::size_t i = 0; i < areaBttnGroupList.size(); ++i) {
        AreaUpgradebttnGroup& group = areaBttnGroupList[i];
        // Captures the index instead of the manager, so the list is read at each tap. An area
        // whose manager is missing or beyond the end of the list gives null, and the tap does
        // nothing.
        auto area = [this, i]() -> AreaManager* {
            return i < areaManagerList.size() ? areaManagerList[i] : nullptr;
        };
        // This helper takes its surroundings by reference and is used only within this pass of the
        // loop. The handler it builds outlives the pass, so that one copies `area` and
        // `operation`.
        auto bind = [&](MyButton* button, void (AreaManager::*operation)()) {
            Bind(
                button,
                [area, operation] {
                    if (AreaManager* a = area()) (a->*operation)();
                },
                this, bindings_);
        };
        bind(group.main1UpgradeBttn, &AreaManager::OnClickMainUpgrade1);
        bind(group.main2UpgradeBttn, &AreaManager::OnClickMainUpgrade2);
        bind(group.main3UpgradeBttn, &AreaManager::OnClickMainUpgrade3);
        bind(group.sub1UpgradeBttn, &AreaManager::OnClickSubUpgrade1);
        bind(group.sub2UpgradeBttn, &AreaManager::OnClickSubUpgrade2);
        bind(group.decor1UpgradeBttn, &AreaManager::OnClickDecor1Upgrade);
        bind(group.decor2UpgradeBttn, &AreaManager::OnClickDecor2Upgrade);
        bind(group.decor3UpgradeBttn, &AreaManager::OnClickDecor3Upgrade);
        bind(group.decor4UpgradeBttn, &AreaManager::OnClickDecor4Upgrade);
    }
}

// Prices are those of the level after the current one: with `transportSpeedLvl` at 3, the button
// is offered the cost of level 4.
void AreaUIButton::UpdateGateUIButtons(const GateLevel& gateLvlData) {
    GateUpgradeButtonGroup& group = gateBttnGroup;
    Offer(group.main1UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::TransportFreq, gateLvlData.transportSpeedLvl + 1));
    Offer(group.main2UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::TransportSize, gateLvlData.transportSizeLvl + 1));
    Offer(group.main3UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::BoothLine, gateLvlData.boothLineLvl + 1));

    const int playerLevel = PlayerLevel();
    for (int n = 0; n < static_cast<int>(group.GateBoothUpgradeBttnGroupList.size()); ++n) {
        GateBoothUpgradeButtonGroup& booth = group.GateBoothUpgradeBttnGroupList[n];
        Offer(booth.sub1UpgradeBttn, GateUpgradeCosts::Cost(
                                          GateUpgrade::BoothCdTime, gateLvlData.boothCdTimeLvl[n] + 1, n));
        Offer(booth.sub2UpgradeBttn, GateUpgradeCosts::Cost(
                                          GateUpgrade::BoothPrice, gateLvlData.boothPriceLvl[n] + 1, n));
        if (booth.evolveBttn) {
            // The evolve is free: only the player level decides.
            const StGateUpgradeCost* next =
                StGateUpgradeCostTable::getStGateUpgradeCostByID(gateLvlData.boothPriceLvl[n] + 1);
            // Evolving follows the booth's price level. If the next row asks for player level 10,
            // level 9 is locked and level 10 is not; with no next row the button stays locked.
            const bool under = !next || playerLevel < BoothColumns::PricePlayerLvl(*next, n);
            booth.evolveBttn->ToggleIsUnderRequirement2(under);
        }
    }

    Offer(group.decor1UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::Decor1, gateLvlData.decorlvl[0] + 1));
    Offer(group.decor2UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::Decor2, gateLvlData.decorlvl[1] + 1));
    Offer(group.decor3UpgradeBttn, GateUpgradeCosts::Cost(GateUpgrade::Decor3, gateLvlData.decorlvl[2] + 1));

    // Has to follow the three decoration offers above, since it reads what they decided.
    if (UIManager::Instance) {
        const bool anyDecor = Enabled(group.decor1UpgradeBttn) || Enabled(group.decor2UpgradeBttn) ||
                              Enabled(group.decor3UpgradeBttn);
        // The gate shares number 0 with the Japan area, and the text \"Gate\" tells the two
        // notices apart.
        UIManager::Instance->UpdateDecorNotice_New(anyDecor, 0, "Gate");
    }

    // One mark per booth, lit when its evolve or either of its upgrades can be pressed. Missing
    // buttons do not light it.
    for (GateBoothUpgradeButtonGroup& booth : group.GateBoothUpgradeBttnGroupList) {
        ShowMark(booth.upgradeIndicator, Enabled(booth.evolveBttn) || Enabled(booth.sub1UpgradeBttn) ||
                                             Enabled(booth.sub2UpgradeBttn));
    }
}

void AreaUIButton::UpdateAreaUIButtons(int id, const StallLevel& stallLvlData) {
    // Managers call this with their own id, which may have no panel here.
    if (id < 0 || id >= static_cast<int>(areaBttnGroupList.size())) return;
    AreaUpgradebttnGroup& group = areaBttnGroupList[id];
    using Data = AreaDataManager;

    Offer(group.main1UpgradeBttn, Data::GetFoodPrice_Cost(id, stallLvlData.foodPriceLvl + 1));
    Offer(group.main2UpgradeBttn, Data::GetCookingSpeed_Cost(id, stallLvlData.stallCdTimeLvl + 1));
    Offer(group.main3UpgradeBttn, Data::GetStall_Cost(id, stallLvlData.stallLvl + 1));
    Offer(group.sub1UpgradeBttn, Data::GetCustomerSpeed_Cost(id, stallLvlData.customerSpeedLvl + 1));
    Offer(group.sub2UpgradeBttn, Data::GetQueueSize_Cost(id, stallLvlData.stallQueueSizeLvl + 1));

    // Pairs each decoration button with its two table lookups, so the four decorations share one
    // loop instead of four copies of the requirement check.
    struct Decoration {
        MyButton* button;
        int (*requiredLevel)(int, int);
        std::optional<IdleNumber> (*cost)(int, int);
    };
    // The order matters: entry i is matched with `decorlvl[i]`, so moving a row would price one
    // decoration by another's level.
    const Decoration decorations[] = {
        {group.decor1UpgradeBttn, &Data::GetDecor1_Lvl, &Data::GetDecor1_Cost},
        {group.decor2UpgradeBttn, &Data::GetDecor2_Lvl, &Data::GetDecor2_Cost},
        {group.decor3UpgradeBttn, &Data::GetDecor3_Lvl, &Data::GetDecor3_Cost},
        {group.decor4UpgradeBttn, &Data::GetDecor4_Lvl, &Data::GetDecor4_Cost},
    };
    const int playerLevel = PlayerLevel();
    for (std::size_t i = 0; i < std::size(decorations); ++i) {
        const Decoration& decoration = decorations[i];
        if (!decoration.button) continue;
        const int next = stallLvlData.decorlvl[i] + 1;
        // The requirement comes first: a button leaving the locked look is pressable for a
        // moment, then the gold decides.
        const int required = decoration.requiredLevel(id, next);
        // Reaching the level is enough: with 12 required, level 11 shows the requirement and level
        // 12 goes on to the price. The requirement belongs to the next level, so a decoration
        // already bought can lock again until the player catches up.
        if (playerLevel < required) {
            decoration.button->ToggleIsUnderRequirement(true);
            ShowRequirement(*decoration.button, required);
        } else {
            decoration.button->ToggleIsUnderRequirement(false);
            decoration.button->Offer(decoration.cost(id, next));
        }
    }

    if (UIManager::Instance) {
        // Read after the loop, so a decoration locked by player level does not raise the notice
        // even when there is gold for it.
        const bool anyDecor = Enabled(group.decor1UpgradeBttn) || Enabled(group.decor2UpgradeBttn) ||
                              Enabled(group.decor3UpgradeBttn) || Enabled(group.decor4UpgradeBttn);
        UIManager::Instance->UpdateDecorNotice_New(anyDecor, id, "");
    }
    // Only the two sub-upgrades light this mark; the decorations have the notice above, and the
    // main upgrades light neither.
    ShowMark(group.upgradeIndicator, Enabled(group.sub1UpgradeBttn) || Enabled(group.sub2UpgradeBttn));
}

void AreaUIButton::UpdateGateUIButtons() {
    // Finds the record itself and leaves the buttons as they are while there is none.
    if (gateManager && gateManager->gateLvlData) UpdateGateUIButtons(*gateManager->gateLvlData);
}

void AreaUIButton::UpdateAreaUIButtons(int id) {
    // Checked against the manager list here and against the button list in the overload below it,
    // as the two may differ in length.
    if (id < 0 || id >= static_cast<int>(areaManagerList.size())) return;
    const AreaManager* area = areaManagerList[id];
    if (area && area->stallLvlData) UpdateAreaUIButtons(id, *area->stallLvlData);
}

void AreaUIButton::UpdateAllUIButtons() {
    // The wallet calls this from its first load on, before the managers hold their records.
    UpdateGateUIButtons();
    // Walks the button groups rather than the managers; a group without a manager is passed over
    // by the lookup.
    for (int id = 0; id < static_cast<int>(areaBttnGroupList.size()); ++id) UpdateAreaUIButtons(id);
}

void AreaUIButton::UnlockNewLocation(int lv) {
    // Level 20 gives index 1 and level 45 gives index 2. Any other level gives index 0, where the
    // Japan manager ignores the call because it has nothing to unlock.
    const std::size_t index = lv == AreaManager::kChinaLevel ? 1 : lv == AreaManager::kMexicoLevel ? 2 : 0;
    if (index < areaManagerList.size() && areaManagerList[index]) areaManagerList[index]->UnlockNewLocation();
}

}  // namespace game
