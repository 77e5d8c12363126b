#include "apps/parkidle/LayoutTour.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "apps/parkidle-sim/SimSession.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Locale.h"
#include "engine/render/Camera.h"
#include "engine/store/PhoneStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextFitter.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/UserLevel.h"
#include "game/hud/FirstMinuteGuide.h"
#include "game/hud/UIManager.h"
#include "game/progression/MyButton.h"
#include "game/services/LargerText.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"

namespace app {

namespace {

// Indexed by the camera's zone number. The names also start the widget names that Zones taps, such
// as "JapanDecorButton".
constexpr const char* kZoneNames[] = {"Gate", "Japan", "China", "Mexico"};

// Keeps references only, so the session and the visitor must outlive it; it stays usable when the
// session is restarted in place.
class Walk {
public:
    Walk(sim::SimSession& session, const LayoutTour::Visit& visit) : session_(session), visit_(visit) {}

    void Advance(double seconds) { session_.AdvanceReal(seconds); }
    // Taps a widget by name as a finger would; false when it is not there to tap.
    bool Tap(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        const bool tapped = events && events->FindWidget(name) && events->Tap(name);
        // A frame runs even after a missed tap, so the caller sees the state after the tap was
        // handled and time moves on equally in both cases.
        session_.Frame();
        return tapped;
    }
    bool Shown(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* object = events ? events->FindWidget(name) : nullptr;
        // A widget that exists but sits under an inactive parent does not count as shown.
        return object && object->activeInHierarchy();
    }
    void See(const std::string& screen) { visit_(screen); }
    void Zone(int index) {
        if (game::CameraSystem::Instance) game::CameraSystem::Instance->ChangeZone(index);
        Advance(2.5);
    }
    // Forces one level-up per frame until the level is reached, rather than setting the level, so
    // the level-up goes through the UI manager. The guard ends the loop after 100 frames if the
    // level stops rising. A level already reached costs only the half second of waiting.
    void LevelTo(int level) {
        for (int guard = 0; guard < 100 && game::UserLevel::Instance && game::UserLevel::Instance->level < level; ++guard) {
            if (game::UIManager::Instance) game::UIManager::Instance->ForceLvlUpClick();
            session_.Frame();
        }
        Advance(0.5);
    }
    void FinishAd() {
        engine::AdNetwork& ads = engine::AdNetwork::Get();
        // Watched to its end, then closed, as a player who wants the reward does.
        for (int i = 0; i < 30 * 90; ++i) {
            const auto ad = ads.CurrentPresentation();
            if (!ad) break;
            // Both conditions must hold before closing: an ad that may be closed but has not
            // finished is left running. The loop ends once no ad is presented, or after 30 * 90 =
            // 2700 frames if one stays open.
            if (ad->finished && ad->canClose) ads.ClosePresentation();
            session_.Frame();
        }
        Advance(1.0);
    }

private:
    sim::SimSession& session_;
    const LayoutTour::Visit& visit_;
};

void ImportQuestion(Walk& walk, const std::string& screen);

void Popups(Walk& walk, bool largerText) {
    // The shop from its top to its bottom, the notice a refused gem purchase shows, and the
    // store's own dialog over it.
    if (walk.Tap("ShopButton")) {
        walk.Advance(1.0);
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* scroll = events ? events->FindWidget("ShopScroll") : nullptr;
        auto* rect = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
        for (int step = 0; step <= 4; ++step) {
            if (rect) rect->SetVerticalNormalizedPosition(1.0f - 0.25f * static_cast<float>(step));
            walk.Advance(0.3);
            walk.See("shop scrolled " + std::to_string(step * 25) + "%");
        }
        if (rect) rect->SetVerticalNormalizedPosition(0.0f);
        walk.Advance(0.3);
        // The last cards cost gems, which a new game has none of.
        for (int card = 20; card >= 0; --card) {
            const std::string buy = "ShopItem" + std::to_string(card) + "Buy";
            if (!walk.Shown(buy)) continue;
            walk.Tap(buy);
            break;
        }
        walk.Advance(0.3);
        walk.See("shop notice");
        if (rect) rect->SetVerticalNormalizedPosition(1.0f);
        walk.Advance(2.0);
        engine::PhoneStore::Get().config().scriptedAnswer = engine::PurchaseDialogAnswer::None;
        for (int card = 2; card < 8; ++card) {
            const std::string buy = "ShopItem" + std::to_string(card) + "Buy";
            if (!walk.Shown(buy)) continue;
            walk.Tap(buy);
            break;
        }
        walk.Advance(1.0);
        walk.See("purchase dialog");
        engine::PhoneStore::Get().AnswerPurchaseDialog(engine::PurchaseDialogAnswer::Cancel);
        walk.Advance(1.5);
        walk.Tap("ShopCloseButton");
        walk.Advance(0.5);
    }
    // The lucky wheel, its ad and its prize.
    if (walk.Tap("LuckyWheelButton")) {
        walk.Advance(1.0);
        walk.See("lucky wheel");
        walk.Tap("SpinButton");
        walk.Advance(0.5);
        walk.See("ad screen");
        walk.FinishAd();
        walk.Advance(6.0);
        walk.See("lucky wheel after a spin");
        walk.Tap("LuckyWheelCloseButton");
        walk.Advance(0.5);
    }
    // The park report, when the HUD has one.
    if (walk.Tap("ReportButton")) {
        walk.Advance(1.0);
        walk.See("park report");
        // The long game's screens, opened from the report's foot.
        const struct {
            const char* open;
            const char* seen;
            const char* close;
        } screens[] = {{"MilestonesButton", "milestones", "MilestonesCloseButton"},
                       {"StatisticsButton", "statistics", "StatisticsCloseButton"},
                       {"SellParkButton", "sell the park", "SellParkCloseButton"}};
        for (const auto& screen : screens) {
            if (!walk.Tap(screen.open)) continue;
            walk.Advance(1.0);
            walk.See(screen.seen);
            walk.Tap(screen.close);
            walk.Advance(0.5);
        }
        walk.Tap("ReportCloseButton");
        walk.Advance(0.5);
    }
    // Settings, when the HUD has them.
    if (walk.Tap("SettingsButton")) {
        walk.Advance(1.0);
        walk.See("settings");
        // The text-size switch, seen turned on (and back off) when the tour runs at the built size.
        if (!largerText && walk.Tap("LargerTextToggle")) {
            walk.Advance(0.5);
            walk.See("settings with larger text");
            walk.Tap("LargerTextToggle");
            walk.Advance(0.3);
        }
        ImportQuestion(walk, "import question");
        walk.Tap("SettingsCloseButton");
        walk.Advance(0.5);
    }
}

// The question an import asks before it replaces the park (the park's own code, exported and
// imported again), answered with CANCEL. The settings are open.
void ImportQuestion(Walk& walk, const std::string& screen) {
    if (!walk.Tap("ExportSaveButton") || !walk.Tap("ImportSaveButton")) return;
    walk.Advance(0.5);
    walk.See(screen);
    walk.Tap("KeepParkButton");
    walk.Advance(0.3);
}

// The guide's first two steps: the hand on the upgrade to buy first once it lights up, and after
// that purchase the hand on BEST.
void GuideSteps(Walk& walk, sim::SimSession& run) {
    auto* guide = engine::SceneManager::FindObjectOfType<game::FirstMinuteGuide>();
    auto lit = [&] {
        engine::GameObject* target = guide ? guide->HandTarget() : nullptr;
        auto* button = target ? target->GetComponent<game::MyButton>() : nullptr;
        return button && button->IsEnable();
    };
    for (int i = 0; i < 120 && !lit(); ++i) walk.Advance(0.5);
    walk.Advance(0.3);
    walk.See("guide hand on the first upgrade");
    if (!lit()) return;
    // The tap goes where the finger would: under the hand, at the button's centre.
    engine::EventSystem* events = engine::EventSystem::current();
    if (const auto at = events ? events->ScreenPointOf(*guide->HandTarget()) : std::nullopt) events->TapAt(*at);
    run.Frame();
    walk.Advance(0.6);
    walk.See("guide hand on BEST");
    walk.Advance(7.0);  // the BEST hand's time
}

// The stage becomes part of each stop's name, as in "park Japan at level 1", so repeated rounds
// stay distinct. The walk ends back at zone 0, which gives the steps after it a known starting
// point.
void Zones(Walk& walk, const std::string& stage) {
    for (int zone = 0; zone < 4; ++zone) {
        walk.Zone(zone);
        const std::string name = std::string(kZoneNames[zone]);
        walk.See("park " + name + " " + stage);
        // A zone that offers no decoration button at this stage is visited once, without its
        // panel.
        if (walk.Tap(name + "DecorButton")) {
            walk.Advance(0.6);
            walk.See(name + " decorations " + stage);
            walk.Tap(name + "DecorPopup/Panel/Close");
            walk.Advance(0.3);
        }
    }
    walk.Zone(0);
}

// A park where every upgrade and decoration is at its maximum (the save's levels are brought
// down to the tables' last rows when it loads), every area open, at a level past Mexico's.
void WriteMaxedSave(const std::string& folder) {
    game::GameData save;
    constexpr int kPastTheTables = 9999;
    save.playerData.level = 60;
    save.playerData.gold = 1.0e15;
    game::GateLevel& gate = save.gateData;
    gate.transportSpeedLvl = gate.transportSizeLvl = gate.boothLineLvl = kPastTheTables;
    gate.boothCdTimeLvl.fill(kPastTheTables);
    gate.boothPriceLvl.fill(kPastTheTables);
    gate.boothEvolveLvl.fill(kPastTheTables);
    gate.decorlvl.fill(kPastTheTables);
    for (game::StallLevel* stall : {&save.japanStall, &save.chinaStall, &save.mexicoStall}) {
        stall->isUnlocked = true;
        stall->foodPriceLvl = stall->stallCdTimeLvl = stall->stallLvl = kPastTheTables;
        stall->customerSpeedLvl = stall->stallQueueSizeLvl = kPastTheTables;
        stall->decorlvl.fill(kPastTheTables);
    }
    game::FileDataHandler file(folder, std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                               game::kSaveUseEncryption);
    file.syncToDisk = false;
    file.Save(save);
    file.Flush();
}

}  // namespace

void LayoutTour::Run(const Options& options, const Visit& visit) {
    const engine::CultureInfo before = engine::Locale::Current();
    engine::Locale::SetCurrent(options.culture);
    {
        sim::SessionOptions session;
        session.dataDir = options.dataDir;
        session.autoWatchAds = false;  // the ad screen stays until the tour closes it
        sim::SimSession run(session);
        auto start = [&] {
            engine::Screen::SetResolution(static_cast<int>(options.screen.x), static_cast<int>(options.screen.y));
            if (options.largerText) game::LargerText::Set(true);
            run.AdvanceReal(8.0);  // loading, the opening transition
        };
        start();
        Walk walk(run, visit);
        walk.See("park start");
        // A tap on an upgrade a new game cannot pay yet: what is missing, in the price's place.
        walk.Tap("GateButtonGroup/Main1Upgrade");
        walk.Advance(0.5);
        walk.See("park start, an upgrade tapped without the gold");
        walk.Advance(1.5);
        GuideSteps(walk, run);
        Zones(walk, "at level 1");
        Popups(walk, options.largerText);

        // Rich: every upgrade affordable, its marks lit.
        if (game::UIManager::Instance) game::UIManager::Instance->AddMoney(false);
        walk.Advance(1.0);
        Zones(walk, "with gold");
        // One level up as the player's button gives it: its banner and the level chip's pop.
        if (game::UIManager::Instance) game::UIManager::Instance->ForceLvlUpClick();
        walk.Advance(0.15);
        walk.See("level up beat");
        // Level 19, with the level-up button shown.
        walk.LevelTo(19);
        walk.See("park before China");
        // Level 20 opens China: the notice, the closed area's sign, its ad, the open area.
        walk.LevelTo(20);
        walk.Advance(0.2);
        walk.See("new location notice");
        walk.Tap("NewLocationNotice/Panel/Close");
        walk.Zone(2);
        walk.See("China before opening");
        if (walk.Tap("ChinaContruction/OpenSign/OpenButton")) {
            walk.Advance(0.5);
            walk.See("ad screen for China");
            walk.FinishAd();
            walk.Advance(3.0);
            walk.See("China opening");
        }
        walk.LevelTo(45);
        walk.Advance(0.2);
        walk.See("new location notice Mexico");
        walk.Tap("NewLocationNotice/Panel/Close");
        Zones(walk, "at level 45");
        // The idle-money reward on its way across the screen.
        for (int i = 0; i < 200 && !walk.Shown("IdleMoneyReward"); ++i) walk.Advance(1.0);
        walk.Advance(4.0);
        walk.See("idle money reward");

        // Back after three hours away.
        run.Restart(3.0 * 3600.0);
        start();
        walk.See("welcome back");
        walk.Tap("WelcomeBackClaimButton");
        walk.Advance(3.0);
        walk.See("after welcome back");
    }
    {
        // Everything at its maximum: the panels' MAX buttons, and the largest amounts the
        // popups show (the welcome back of a maxed park after three hours away).
        const std::string folder = options.dataDir + "/maxed";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        WriteMaxedSave(folder);
        sim::SessionOptions session;
        session.dataDir = folder;
        session.autoWatchAds = false;
        sim::SimSession run(session);
        auto start = [&] {
            engine::Screen::SetResolution(static_cast<int>(options.screen.x), static_cast<int>(options.screen.y));
            if (options.largerText) game::LargerText::Set(true);
            run.AdvanceReal(8.0);
        };
        start();
        Walk walk(run, visit);
        Zones(walk, "maxed");
        if (walk.Tap("SettingsButton")) {
            walk.Advance(1.0);
            ImportQuestion(walk, "import question of a maxed park");
            walk.Tap("SettingsCloseButton");
            walk.Advance(0.5);
        }
        run.Restart(3.0 * 3600.0);
        start();
        walk.See("welcome back of a maxed park");
        walk.Tap("WelcomeBackClaimButton");
        walk.Advance(3.0);
    }
    engine::Locale::SetCurrent(before);
    engine::TextFitter::SetTextScale(1.0f);
}

int AuditLayout(const std::string& workFolder, std::vector<frontend::LayoutFinding>* findings,
                AuditTextSizes textSizes) {
    frontend::LayoutAudit audit;
    std::vector<frontend::LayoutFinding> all;
    // The window's two sizes and a narrow phone (390 × 844 points at pixel ratio 2, taller than 9:16).
    const glm::vec2 sizes[] = {{540.0f, 960.0f}, {1080.0f, 1920.0f}, {780.0f, 1688.0f}};
    const char* cultures[] = {"en-US", "de-DE"};
    int run = 0;
    for (const bool larger : {false, true}) {
        if ((larger && textSizes == AuditTextSizes::Built) || (!larger && textSizes == AuditTextSizes::Larger)) continue;
        for (const glm::vec2 size : sizes) {
            for (const char* culture : cultures) {
                LayoutTour::Options options;
                options.screen = size;
                options.culture = culture;
                options.largerText = larger;
                options.dataDir = workFolder + "/run" + std::to_string(run++);
                std::error_code error;
                std::filesystem::remove_all(options.dataDir, error);
                std::filesystem::create_directories(options.dataDir, error);
                const std::string where = std::to_string(static_cast<int>(size.x)) + "x" +
                                          std::to_string(static_cast<int>(size.y)) + " " + culture +
                                          (larger ? " larger text" : "") + ": ";
                LayoutTour::Run(options, [&](const std::string& screen) {
                    for (frontend::LayoutFinding& f : audit.Check(where + screen, size, engine::Camera::main))
                        all.push_back(f);
                });
            }
        }
    }
    // One line per fault, with the first screen it showed on.
    std::map<std::string, std::pair<const frontend::LayoutFinding*, int>> unique;
    std::vector<std::string> order;
    for (const frontend::LayoutFinding& f : all) {
        const std::string key = f.kind + "|" + f.widget + "|" + f.detail;
        auto [it, inserted] = unique.try_emplace(key, &f, 0);
        ++it->second.second;
        if (inserted) order.push_back(key);
    }
    for (const std::string& key : order) {
        const auto& [f, count] = unique[key];
        std::printf("%s: %s %s — %s%s\n", f->screen.c_str(), f->kind.c_str(), f->widget.c_str(), f->detail.c_str(),
                    count > 1 ? (" (on " + std::to_string(count) + " screens)").c_str() : "");
    }
    std::printf("layout audit: %zu finding%s\n", order.size(), order.size() == 1 ? "" : "s");
    if (findings) *findings = std::move(all);
    return static_cast<int>(order.size());
}

}  // namespace app
