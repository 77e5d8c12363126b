/*
 * Builds a small but running game in memory so that tests can drive the gate and area progression
 * through the same components the game uses. The constructor sets up storage, audio and services
 * first, then the park, then the managers that take pointers into the park, and last the panels
 * that take pointers to the managers. A test normally calls StartUp, which feeds a save through
 * the persistence manager, then changes gold or presses buttons and reads managers, texts or the
 * save file. Zone numbers count the gate as 0, so area id n belongs to zone n + 1.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/park/Booth.h"
#include "game/park/Lane.h"
#include "game/park/RewardSight.h"
#include "game/park/Sight.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/scenes/ProgressionLayout.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"
#include "support/EventRaise.h"

namespace game::test {

// A headless park cut down to what the gate and area managers drive: a vehicle, three booths
// (booth 0 open), three gate decorations, and per area a stall with its queue, stands,
// models, chefs, a sight, a reward point, four decorations, the area object and (China,
// Mexico) the construction site. Around it the real panels, navigation and notice of the
// scene, the wallet, the player level, the HUD, the game manager, the save system on a
// temporary folder, and the audio system with a recording backend.
class ProgressionWorld : public testing::Test {
protected:
    // Run and Frames share this rate, so one frame is 1/30 s of game time and the 1.2 s in StartUp
    // come to about 36 frames.
    static constexpr double kFps = 30.0;
    // BuildManagers stores the construction button subscriptions here, so they outlive the
    // function that makes them.
    std::vector<engine::ScopedConnection> kept;  // the test scene's own wiring

    ProgressionWorld() {
        engine::Time::SetTimeScale(1.0f);
        // The override and the preferences must point at the temporary folder before the save
        // system is created below, so that a test works on its own files.
        engine::DataFolder::SetOverride(folder.Path());
        engine::Preferences::Open(folder.Path());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move on the next line, which leaves `backend`
        // empty. The audio system owns the backend from then on.
        recorder = backend.get();
        audio = &engine.AddSystem<engine::AudioSystem>(900, std::move(backend));
        game::StandardSoundBank::Load(*audio);

        game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        engine::GameObject& save = engine::GameObject::Create("SaveSystem");
        save.SetActive(false);
        saves = &save.AddComponent<DataPersistenceManager>();
        save.SetActive(true);
        // The handler is reached through the component once its object has been activated, and the
        // guard covers the case where none was made.
        if (saves->dataHandler) saves->dataHandler->syncToDisk = false;

        audioManager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        sounds = &engine::GameObject::Create("SoundEvents").AddComponent<SoundEvents>();
        // Each property pairs a member pointer of SoundEvents with an event name, so this loop
        // fills every listed field by name. The sound bank must already be loaded, or the lookups
        // would have nothing to find.
        for (const SoundEvents::Property& property : SoundEvents::kProperties)
            sounds->*property.field = audio->FindEvent(property.name);

        hud = &engine::GameObject::Create("HUD").AddComponent<UIManager>();
        gold = &engine::GameObject::Create("GoldManager").AddComponent<GoldManager>();
        player = &engine::GameObject::Create("UserLevel").AddComponent<UserLevel>();

        BuildPark();
        BuildManagers();
        // `ui` already carries the gate and area manager pointers that BuildManagers put in it, so
        // the two calls must stay after that one.
        BuildProgressionUi(ui);
        LinkProgressionUi(ui);
        // The HUD's zone groups hold the panels and decoration buttons, as the HUD builder links them.
        const char* zoneNames[kZoneCount] = {"Gate", "Japan", "China", "Mexico"};
        // List position is the zone number: entry 0 is the gate and entries 1 to 3 are areas 0 to
        // 2. Reordering the names would pair a zone with the wrong button groups.
        for (int i = 0; i < kZoneCount; ++i)
            hud->AreaUIGroupList.push_back(
                {zoneNames[i], ui.zoneButtonGroups[i], ui.zoneDecorButtons[i], nullptr});
    }

    // Time scale, preferences, folder override and resources are reached through static calls and
    // would carry over into the next test in the same process. This body runs before the members
    // are destroyed, so the temporary folder still exists while the preferences close.
    ~ProgressionWorld() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
        engine::Resources::Clear();
    }

    // ---- running ----

    void Run(double seconds) { engine.RunSeconds(seconds, kFps); }
    void Frames(int n) { engine.RunFrames(n, kFps); }

    // Writes `data` as the save file (none: a new game), loads it into every persistent
    // component, reports the player data loaded at player level `level`, and runs past the
    // one-second set-up.
    void StartUp(std::optional<GameData> data = std::nullopt, int level = 1) {
        // The file must be written before saves->init() below reads it. Without `data` nothing is
        // written, and the fresh folder gives a new game.
        if (data && saves->dataHandler) saves->dataHandler->Save(*data);
        // Level and experience are set together, with the experience derived from the level, so
        // the two agree.
        player->Init(level, UserLevel::ExperienceOfLevel(level));
        Frames(1);  // first frames: the managers subscribe and start their fallback timers
        saves->init();
        // Raised after init() so that listeners find the loaded data already in the components.
        engine::EventTestRaise::Raise(game->LoadPlayerDataDone);
        Run(1.2);
    }

    // The save file as it stands on disk.
    // What the file holds once the frame has ended (its changes are written then).
    GameData SavedData() {
        Frames(1);
        // A load that yields nothing is turned into a default GameData, so a missing file looks
        // the same to the caller as one holding default values.
        std::optional<GameData> read = saves->dataHandler->Load();
        return read ? *read : GameData();
    }

    // Writes the wallet field directly, starting from exponent 0 and letting Normalize bring value
    // and exponent into their regular form. The explicit refresh makes the panels judge the new
    // amount at once. Tests also rely on it after changing player->level, by setting gold again.
    void SetGold(double amount) {
        gold->currentGold = IdleNumber(amount, 0);
        IdleNumber::Normalize(gold->currentGold);
        if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAllUIButtons();
    }
    double Gold() const { return gold->currentGold.getValue(); }

    // Counts the Started records under this event name, so a sound that was looked up but not
    // started adds nothing.
    int Played(const std::string& sound) const {
        return recorder->Count(engine::RecordedAudioEvent::Kind::Started, sound);
    }

    // ---- ads and camera, for the area opening ----

    void AddAds(engine::AdsConfig config) {
        // `config` is a copy, so the caller's settings stay as they were. One after the other the
        // two delays take 0.3 s, or nine frames at kFps, which a test has to run before it can
        // expect a loaded ad.
        config.initializeSeconds = 0.1;
        config.loadSeconds = 0.2;
        network = &engine.AddSystem<engine::AdNetwork>(engine::AdNetwork::kOrder, config);
        ads = &engine::GameObject::Create("AdsService").AddComponent<AdsService>();
    }

    void AddCamera() {
        engine::GameObject& rig = engine::GameObject::Create("CameraRig");
        // The rig stays inactive until UIcam is assigned, so CameraSystem does not become active
        // without its camera.
        rig.SetActive(false);
        renderCamera = &engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
        camera = &rig.AddComponent<CameraSystem>();
        camera->UIcam = renderCamera;
        rig.SetActive(true);
    }

    // ---- the panels ----

    GateUpgradeButtonGroup& GateButtons() { return ui.areaUIButton->gateBttnGroup; }
    // `id` is the area index, not the zone: 0 is Japan, 1 China and 2 Mexico.
    AreaUpgradebttnGroup& AreaButtons(int id) { return ui.areaUIButton->areaBttnGroupList[id]; }

    // A null button or one without an engine button counts as not interactable, so a false result
    // alone does not show that the button exists.
    static bool Interactable(const MyButton* button) {
        const engine::Button* control = button ? button->GetButton() : nullptr;
        return control && control->interactable;
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    // The marker for a missing text keeps it distinct from a text that exists but is empty.
    static std::string TextOf(const engine::Text* text) { return text ? text->text : "<none>"; }

    // Presses a panel button as a tap would.
    static void Press(MyButton* button) {
        // Goes through the engine button instead of calling a manager, so the panel's own click
        // wiring is part of what a test exercises.
        if (button && button->GetButton()) button->GetButton()->Press();
    }

    // Shows only the panel and decoration button of zone `zone`, as the HUD does when the camera
    // centres on a zone.
    void ShowZone(int zone) {
        // Exactly one index matches, so showing one zone hides the others. A number outside the
        // range, such as -1, hides them all.
        for (int i = 0; i < kZoneCount; ++i) {
            ui.zoneButtonGroups[i]->SetActive(i == zone);
            ui.zoneDecorButtons[i]->SetActive(i == zone);
        }
    }
    // The HUD's decoration notice dot of zone `zone`.
    bool NoticeShown(int zone) const { return ui.zoneDecorButtons[zone]->child(0)->activeSelf(); }
    // Opens the decoration popup of zone `zone` with its decoration button, as the player does.
    void OpenDecorPopup(int zone) {
        // The zone is shown first, so its decoration button is active when it is pressed.
        ShowZone(zone);
        ui.zoneDecorButtons[zone]->GetComponent<engine::Button>()->Press();
    }
    void CloseDecorPopup(int zone) { ui.zoneDecorCloseButtons[zone]->Press(); }

    // Counts the pieces whose own flag is on. BuildPark creates all nine inactive, so the result
    // reflects what has been opened since.
    int OpenLanes(const Booth& booth) const {
        int open = 0;
        for (engine::GameObject* piece : booth.lane->laneList) open += piece->activeSelf() ? 1 : 0;
        return open;
    }
    // Reads positionList, not the positionTFList that BuildPark fills, so it gives the current
    // length of the line and not the number of markers available to it.
    static int LineSize(const WaitingQueue1& queue) { return static_cast<int>(queue.positionList.size()); }

    // ---- the world ----

    engine::TemporaryFolder folder;
    // Declared after `folder`, so it is built later and destroyed earlier, and the directory is
    // there for the engine's whole life.
    engine::Engine engine;
    engine::RecordingAudioBackend* recorder = nullptr;
    engine::AudioSystem* audio = nullptr;
    // `network` and `ads` stay null until a test calls AddAds.
    engine::AdNetwork* network = nullptr;
    GameManager* game = nullptr;
    DataPersistenceManager* saves = nullptr;
    AudioManager* audioManager = nullptr;
    SoundEvents* sounds = nullptr;
    UIManager* hud = nullptr;
    GoldManager* gold = nullptr;
    UserLevel* player = nullptr;
    AdsService* ads = nullptr;
    // `camera` and `renderCamera` stay null until a test calls AddCamera.
    CameraSystem* camera = nullptr;
    engine::Camera* renderCamera = nullptr;

    Transportation* transport = nullptr;
    std::array<Booth*, 3> booths{};
    std::array<engine::GameObject*, 3> gateDecor{};
    // The pieces of one area, indexed by area id in `areas`. The two construction pointers stay
    // null for area 0, which has no construction site.
    struct AreaPark {
        Stall* stall = nullptr;
        RewardSight* reward = nullptr;
        std::array<engine::GameObject*, 4> decor{};
        engine::GameObject* area = nullptr;
        engine::GameObject* construction = nullptr;
        engine::Button* constructionButton = nullptr;
    };
    std::array<AreaPark, 3> areas{};

    GateManager* gate = nullptr;
    std::array<AreaManager*, 3> areaManagers{};
    // Filled in two steps: BuildManagers sets the manager pointers, then the constructor has the
    // panels built and linked with it.
    ProgressionRefs ui;

private:
    static constexpr int kLanePieces = 9;   // the widest booth lane of the gate table
    static constexpr int kBoothSlots = 17;  // the longest booth line
    static constexpr int kStallSlots = 40;  // beyond the longest stall queue with its extra lines
    static constexpr int kStallStands = 10;
    static constexpr int kStallModels = 5;
    static constexpr int kStallChefs = 4;

    // Lays the markers out from the front of the line, each 0.5 further along negative x. Index 0
    // is the front itself, and the last of a booth's 17 markers sits 16 * 0.5 = 8 units behind it.
    static std::vector<engine::Transform*> Markers(engine::GameObject& parent, int count, glm::vec3 front) {
        std::vector<engine::Transform*> markers;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& marker = engine::GameObject::Create("slot", &parent);
            marker.transform().SetPosition(front + glm::vec3(-0.5f * static_cast<float>(i), 0.0f, 0.0f));
            markers.push_back(&marker.transform());
        }
        return markers;
    }

    static Stand& MakeStand(engine::GameObject& parent, glm::vec3 at) {
        engine::GameObject& object = engine::GameObject::Create("stand", &parent);
        object.transform().SetPosition(at);
        Stand& stand = object.AddComponent<Stand>();
        // The stand's own transform doubles as its waiting position, so no extra marker object is
        // needed.
        stand.waitPos = &object.transform();
        return stand;
    }

    // The exit and the vehicle come first because the booths and stalls below point to them.
    // BuildManagers later copies the pointers gathered here, so it has to run afterwards.
    void BuildPark() {
        engine::GameObject& exit = engine::GameObject::Create("Exit");
        exit.transform().SetPosition({0.0f, 0.0f, 40.0f});

        engine::GameObject& vehicle = engine::GameObject::Create("Vehicle");
        transport = &vehicle.AddComponent<Transportation>();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& skin = engine::GameObject::Create("skin", &vehicle);
            skin.SetActive(false);
            transport->skins.push_back(&skin);
        }

        for (int n = 0; n < 3; ++n) {
            engine::GameObject& object = engine::GameObject::Create("Booth" + std::to_string(n));
            // Each booth is assembled while inactive, so its queue, lane and stand lists are
            // filled before booth 0 is activated. Booths 1 and 2 stay inactive, which is their
            // closed state.
            object.SetActive(false);
            object.transform().SetPosition({static_cast<float>(n) * 4.0f, 0.0f, 0.0f});
            WaitingQueue1& queue = object.AddComponent<WaitingQueue1>();
            // The markers start at the booth's position, so it must be set first. Booth 2, for
            // example, has the front of its line at x = 8.
            queue.positionTFList = Markers(object, kBoothSlots, object.transform().position());
            // The line starts with 2 places out of the 17 markers, which leaves room for upgrades
            // to lengthen it.
            queue.defaultSize = 2;
            Lane& lane = object.AddComponent<Lane>();
            for (int i = 0; i < kLanePieces; ++i) {
                engine::GameObject& piece = engine::GameObject::Create("lane", &object);
                piece.SetActive(false);
                lane.laneList.push_back(&piece);
            }
            Booth& booth = object.AddComponent<Booth>();
            booth.standList.push_back(&MakeStand(object, object.transform().position() + glm::vec3(0, 0, 1)));
            booth.exist = &exit.transform();
            booths[n] = &booth;
            // The scene starts with the first booth open and its queue listed at the vehicle.
            if (n == 0) {
                object.SetActive(true);
                transport->waitQueueList.push_back(&queue);
            }
        }
        for (int i = 0; i < 3; ++i) {
            // Names count from 1 while the array counts from 0, so GateDecor1 is gateDecor[0].
            gateDecor[i] = &engine::GameObject::Create("GateDecor" + std::to_string(i + 1));
            gateDecor[i]->SetActive(false);
        }

        for (int id = 0; id < 3; ++id) {
            AreaPark& park = areas[id];
            park.area = &engine::GameObject::Create("Area" + std::to_string(id));
            engine::GameObject& stallObject = engine::GameObject::Create("Stall", park.area);
            stallObject.SetActive(false);
            WaitingQueue1& queue = stallObject.AddComponent<WaitingQueue1>();
            // Each area gets its own strip along z: the queues lie at 10, 20 and 30 and the stands
            // at 12, 22 and 32, all short of the exit at 40.
            queue.positionTFList = Markers(stallObject, kStallSlots, {0.0f, 0.0f, 10.0f + 10.0f * id});
            queue.defaultSize = 5;
            Stall& stall = stallObject.AddComponent<Stall>();
            stall.waitingQueue = &queue;
            stall.exist = &exit.transform();
            engine::GameObject& sight = engine::GameObject::Create("Sight", park.area);
            stall.sightList.push_back(&sight.AddComponent<Sight>());
            stall.sightList.back()->standCenter = &sight.transform();
            for (int i = 0; i < kStallStands; ++i)
                stall.standList.push_back(
                    &MakeStand(stallObject, {static_cast<float>(i), 0.0f, 12.0f + 10.0f * id}));
            for (int i = 0; i < kStallModels; ++i) {
                engine::GameObject& model = engine::GameObject::Create("model", &stallObject);
                model.SetActive(false);
                stall.stallModelList.push_back(&model);
            }
            for (int i = 0; i < kStallChefs; ++i) {
                engine::GameObject& chef = engine::GameObject::Create("chef", &stallObject);
                chef.SetActive(false);
                stall.chefList.push_back(&chef);
            }
            // Activated only after the queue, exit, sight, stands, models and chefs are attached.
            // The models and chefs keep their own inactive flags.
            stallObject.SetActive(true);
            park.stall = &stall;

            engine::GameObject& rewardObject = engine::GameObject::Create("RewardPoint", park.area);
            park.reward = &rewardObject.AddComponent<RewardSight>();
            park.reward->rewardBttn = &rewardObject.AddComponent<engine::Button>();
            for (int i = 0; i < 4; ++i) {
                park.decor[i] = &engine::GameObject::Create("Decor" + std::to_string(i + 1), park.area);
                park.decor[i]->SetActive(false);
            }
            // Only areas 1 and 2 get a construction site, and it starts hidden. BuildManagers must
            // therefore accept null pointers for area 0.
            if (id > 0) {
                park.construction = &engine::GameObject::Create("Construction" + std::to_string(id));
                park.constructionButton = &park.construction->AddComponent<engine::Button>();
                park.construction->SetActive(false);
            }
        }
    }

    void BuildManagers() {
        engine::GameObject& gateObject = engine::GameObject::Create("GateManager");
        // Both kinds of manager are wired while their object is inactive, so they become active
        // with their references complete. The gate comes first because each area manager points to
        // it.
        gateObject.SetActive(false);
        gate = &gateObject.AddComponent<GateManager>();
        // The order of the booths and decorations is kept, so an index in the manager's lists
        // names the same object as in the fixture's arrays.
        gate->boothList.assign(booths.begin(), booths.end());
        gate->transport = transport;
        gate->decorList.assign(gateDecor.begin(), gateDecor.end());
        gateObject.SetActive(true);
        game->gateManager = gate;
        ui.gateManager = gate;

        for (int id = 0; id < 3; ++id) {
            engine::GameObject& object = engine::GameObject::Create("AreaManager" + std::to_string(id));
            object.SetActive(false);
            AreaManager& area = object.AddComponent<AreaManager>();
            // The id matches the index in `areas`, `areaManagers` and game->areaManagerList. A
            // test relies on that when it looks up a manager by area.
            area.Id = id;
            area.gateManager = gate;
            area.stall = areas[id].stall;
            area.rewardSightList.push_back(areas[id].reward);
            area.decorList.assign(areas[id].decor.begin(), areas[id].decor.end());
            area.Area = areas[id].area;
            area.Contruction = areas[id].construction;
            area.ContructionBtn = areas[id].constructionButton;
            // Null for area 0, which gets no subscription. The lambda's reference is bound to the
            // component itself, not to a loop variable, so it stays usable after this iteration
            // ends.
            if (area.ContructionBtn)
                kept.push_back(area.ContructionBtn->onClick.Subscribe([&area] { area.OnClickUnlocked(); }));
            object.SetActive(true);
            areaManagers[id] = &area;
            game->areaManagerList.push_back(&area);
            ui.areaManagers[id] = &area;
        }
    }
};

}  // namespace game::test
