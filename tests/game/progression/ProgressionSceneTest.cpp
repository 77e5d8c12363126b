// The gate and area managers on the real park scene: start-up from a save, the panels, a purchase.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/Button.h"
#include "game/data/AreaDataManager.h"
#include "game/economy/GoldManager.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/park/Booth.h"
#include "game/park/Stall.h"
#include "game/park/Lane.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIButton.h"
#include "engine/ui/Text.h"
#include "game/progression/GateManager.h"
#include "game/progression/Navigation.h"
#include "game/scenes/CoreLayout.h"
#include "game/scenes/ParkScene.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 30.0;

class ProgressionSceneTest : public testing::Test {
protected:
    // `everyFrame` runs after each frame from the scene load on.
    void Launch(const GameData& save, const std::function<void()>& everyFrame = {},
                bool straightLineWalking = true) {
        FileDataHandler(folder.Path(), std::string(kSaveFileName) + std::to_string(kSaveDataIndex),
                        kSaveUseEncryption)
            .Save(save);
        BootstrapOptions options;
        options.dataDir = folder.Path();
        options.audio = std::make_unique<engine::RecordingAudioBackend>();
        options.straightLineWalking = straightLineWalking;
        InstallGame(engine, std::move(options));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kParkSceneName));
        const double from = engine::Time::unscaledTime();
        while (!ManagersSetUp() && engine::Time::unscaledTime() - from < 15.0) Step(everyFrame);
        ASSERT_TRUE(ManagersSetUp());
        // A few frames more: components shown by the set-up run their first frame.
        for (int i = 0; i < 10; ++i) Step(everyFrame);
        gate = engine::SceneManager::FindObjectOfType<GateManager>();
        for (AreaManager* area : engine::SceneManager::FindObjectsOfType<AreaManager>())
            areas[area->Id] = area;
    }

    ~ProgressionSceneTest() override {
        engine.Quit();
        ShutdownGame();
        engine::DataFolder::ClearOverride();
    }

    void Step(const std::function<void()>& everyFrame) {
        engine.Step(kFrame);
        if (everyFrame) everyFrame();
    }

    static bool ManagersSetUp() {
        const GameManager* manager = GameManager::instance;
        return manager && manager->gateLoaded && manager->areaLoadedCount == 3;
    }

    engine::TemporaryFolder folder;
    engine::Engine engine;
    GateManager* gate = nullptr;
    AreaManager* areas[3] = {};
};

TEST_F(ProgressionSceneTest, ASavedParkStandsAsSavedAndTheGameManagerReadsItsIncome) {
    GameData save;
    save.playerData.level = 25;
    save.gateData.boothLineLvl = 8;  // two booths
    save.chinaStall.isUnlocked = true;
    save.chinaStall.stallLvl = 10;  // a stall level with a price bonus
    Launch(save);
    ASSERT_NE(gate, nullptr);

    EXPECT_EQ(gate->gateLvlData->boothLineLvl, 8);
    EXPECT_TRUE(gate->boothList[1]->gameObject().activeSelf());
    EXPECT_EQ(gate->transport->waitQueueList.size(), 2u);  // booth 0 from the scene, booth 1 when opened
    EXPECT_GT(gate->currentProfit, 0.0);
    EXPECT_EQ(GameManager::instance->gateManager, gate);
    ASSERT_EQ(GameManager::instance->areaManagerList.size(), 3u);
    EXPECT_EQ(GameManager::instance->areaManagerList[1], areas[1]);

    // China is open: shown, earning, and its stall keeps the bonus of its level past its first frame.
    ASSERT_NE(areas[1], nullptr);
    EXPECT_TRUE(areas[1]->Area->activeSelf());
    EXPECT_FALSE(areas[1]->Contruction->activeSelf());
    EXPECT_GT(areas[1]->currentProfit, 0.0);
    const float bonus = (*AreaDataManager::GetStallInfo(1, 10))[3];
    ASSERT_GT(bonus, 0.0f);
    EXPECT_NEAR(areas[1]->stall->currentTicketPrice.getValue(),
                areas[1]->stall->baseticketPrice.getValue() * (1.0f + bonus), 1e-3);
    for (Booth* booth : gate->boothList) EXPECT_EQ(booth->totalAvailableNextWaitQueueList, 2);
    // Mexico is out of reach at level 25.
    EXPECT_FALSE(areas[2]->Area->activeSelf());
    EXPECT_FALSE(areas[2]->Contruction->activeSelf());
}

TEST_F(ProgressionSceneTest, APanelButtonBuysTheUpgradeAndTheSaveFileHasIt) {
    Launch(GameData());
    GoldManager::instance->AddGold(IdleNumber(1, 6));
    engine::GameObject* panel = engine::GameObject::Find("GateButtonGroup");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* main1 = panel->FindChild("Main1Upgrade");
    ASSERT_NE(main1, nullptr);
    main1->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(gate->gateLvlData->transportSpeedLvl, 2);
    engine.Step(kFrame);  // the frame's changes are written as it ends

    std::optional<GameData> saved =
        FileDataHandler(folder.Path(), std::string(kSaveFileName) + std::to_string(kSaveDataIndex),
                        kSaveUseEncryption)
            .Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->gateData.transportSpeedLvl, 2);
}

// "Capacity counts records": whoever fills a line (the pre-fill, the first vehicle) stops at its
// last slot, from the first frame on.
TEST_F(ProgressionSceneTest, ANewGameNeverHoldsMoreGuestsInALineThanItHasSlots) {
    int worst = 0;
    std::string where;
    const auto check = [&] {
        for (WaitingQueue1* queue : engine::SceneManager::FindObjectsOfType<WaitingQueue1>()) {
            const int over = static_cast<int>(queue->guestAiList.size()) - static_cast<int>(queue->positionList.size());
            if (over > worst) {
                worst = over;
                where = queue->name() + " at " + std::to_string(engine::Time::time()) + " s";
            }
        }
    };
    // Guests walking on the ground take their time up the line, so it fills as a player sees it.
    Launch(GameData(), check, false);
    while (engine::Time::time() < 60.0) Step(check);
    EXPECT_EQ(worst, 0) << where;
}

// One booth's line as the player sees it: is it open, how many places, how many lane pieces.
struct BoothLine {
    bool open = false;
    int places = 0;
    int lanes = 0;
    bool operator==(const BoothLine&) const = default;
};

void PrintTo(const BoothLine& line, std::ostream* out) {
    *out << (line.open ? "open, " : "closed, ") << line.places << " places, " << line.lanes << " lanes";
}

struct LineCase {
    int level;
    std::array<BoothLine, 3> booths;  // what buying up to `level` in one session leaves
};

std::array<BoothLine, 3> BoothLines(const GateManager& gate) {
    std::array<BoothLine, 3> lines;
    for (int n = 0; n < 3; ++n) {
        const Booth& booth = *gate.boothList[n];
        lines[n].open = booth.gameObject().activeSelf();
        if (!lines[n].open) continue;
        lines[n].places = static_cast<int>(booth.waitingQueue->positionList.size());
        for (engine::GameObject* piece : booth.lane->laneList) lines[n].lanes += piece->activeSelf() ? 1 : 0;
    }
    return lines;
}

constexpr BoothLine kClosed{};
constexpr BoothLine kFull{true, 17, 9};
const LineCase kLineCases[] = {
    {1, {BoothLine{true, 5, 3}, kClosed, kClosed}},
    {7, {kFull, kClosed, kClosed}},
    {8, {kFull, BoothLine{true, 5, 3}, kClosed}},
    {14, {kFull, kFull, kClosed}},
    {21, {kFull, kFull, kFull}},
};

class BoothLinesOfASave : public ProgressionSceneTest, public testing::WithParamInterface<LineCase> {};

// A save stands at start-up as the session that bought it left it.
TEST_P(BoothLinesOfASave, StandAsBuyingLeftThem) {
    GameData save;
    save.gateData.boothLineLvl = GetParam().level;
    Launch(save);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(BoothLines(*gate), GetParam().booths);
}

INSTANTIATE_TEST_SUITE_P(LineLevels, BoothLinesOfASave, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(ProgressionSceneTest, BuyingTheBoothLineLevelByLevelLeavesTheLinesOfTheTable) {
    Launch(GameData());
    ASSERT_NE(gate, nullptr);
    GoldManager::instance->AddGold(IdleNumber(1, 9));
    for (const LineCase& c : kLineCases) {
        while (gate->gateLvlData->boothLineLvl < c.level) gate->OnClickMainUpgrade3();
        EXPECT_EQ(BoothLines(*gate), c.booths) << "level " << c.level;
    }
}

// The upgrades of a booth not built yet can be bought ahead (they count once it opens); its
// group says so in place of its ticket price.
TEST_F(ProgressionSceneTest, ABoothNotBuiltYetSaysWhichBoothLineOpensIt) {
    Launch(GameData());
    ASSERT_NE(gate, nullptr);
    const auto notice = [](int n) -> engine::Text* {
        return AreaUIButton::Instance->gateBttnGroup.GateBoothUpgradeBttnGroupList[n].closedNotice;
    };
    const auto price = [](int n) -> engine::Text* {
        const GateInfoTextGroup& texts = AreaUILevel::Instance->gateInfoTextGroup;
        return std::array{texts.booth1PriceText, texts.booth2PriceText, texts.booth3PriceText}[n];
    };
    ASSERT_NE(notice(1), nullptr);
    EXPECT_FALSE(notice(0)->gameObject().activeInHierarchy());
    EXPECT_TRUE(price(0)->gameObject().activeInHierarchy());
    EXPECT_TRUE(notice(1)->gameObject().activeSelf());
    EXPECT_EQ(notice(1)->text, "OPENS AT BOOTH LINE 8");
    EXPECT_FALSE(price(1)->gameObject().activeInHierarchy());
    EXPECT_EQ(notice(2)->text, "OPENS AT BOOTH LINE 15");

    GoldManager::instance->AddGold(IdleNumber(1, 9));
    while (gate->gateLvlData->boothLineLvl < 8) gate->OnClickMainUpgrade3();
    EXPECT_FALSE(notice(1)->gameObject().activeSelf());
    EXPECT_TRUE(price(1)->gameObject().activeInHierarchy());
    EXPECT_TRUE(notice(2)->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
