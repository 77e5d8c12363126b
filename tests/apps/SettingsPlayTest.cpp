#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>

#include "ScriptPlayWorld.h"
#include "engine/core/Time.h"
#include "engine/platform/Clipboard.h"
#include "game/data/StLevelStatTable.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFitter.h"
#include "game/services/BatterySaver.h"
#include "game/services/LargerText.h"
#include "game/services/SettingMenu.h"
#include "game/persistence/SaveCode.h"
#include "game/services/SaveTransfer.h"

namespace sim::test {
namespace {

class SettingsPlay : public ScriptPlayWorld {
protected:
    std::string SavePath() const {
        return folder_.Path() + "/" + game::kSaveFileName + std::to_string(game::kSaveDataIndex);
    }
    // The parks that imports replaced, kept beside the save, oldest first.
    std::vector<std::string> KeptParks() const {
        std::vector<std::string> names;
        const std::string prefix = game::kSaveFileName + std::to_string(game::kSaveDataIndex) + game::SaveTransfer::kBackupSuffix;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The save on disk as the game reads it.
    game::GameData SaveOnDisk(const std::string& name) {
        game::FileDataHandler file(folder_.Path(), name, game::kSaveUseEncryption);
        std::optional<game::GameData> data = file.Load();
        EXPECT_TRUE(data.has_value()) << name;
        return data ? *data : game::GameData{};
    }
    // The part of the state a save holds.
    static ordered_json Progress(const ordered_json& state) {
        ordered_json areas = ordered_json::array();
        for (ordered_json area : state["areas"]) {
            area.erase("currentProfit");
            areas.push_back(area);
        }
        return {{"gold", state["gold"]}, {"gem", state["gem"]},   {"level", state["level"]},
                {"exp", state["exp"]},   {"gate", state["gate"]}, {"areas", areas}};
    }
    bool Playing() {
        return AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 30, 0.5);
    }
};

// Sets levels and amounts that a fresh game would hardly have, so a field lost on the way shows up
// in a comparison. The half in the experience is exact in a float and survives a round trip
// unchanged.
game::GameData Park() {
    game::GameData save;
    save.playerData.gold = 12345;
    save.playerData.gem = 7;
    save.playerData.level = 21;
    save.playerData.exp = 2150.5f;
    save.gateData.transportSpeedLvl = 3;
    save.gateData.boothLineLvl = 8;
    save.gateData.boothPriceLvl = {4, 2, 1};
    save.japanStall.isUnlocked = true;
    save.japanStall.foodPriceLvl = 5;
    save.japanStall.decorlvl = {2, 1, 1, 1};
    save.chinaStall.isUnlocked = true;
    return save;
}

TEST_F(SettingsPlay, NotationToggleRewritesEveryAmountAndIsKeptAcrossARestart) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(Tap("SettingsButton"));
    const std::string gold = WidgetText("GoldText");
    EXPECT_EQ(WidgetText("NotationToggle/Text"), "LETTERS  12.3K");
    struct Step {
        const char* caption;
        const char* goldEnd;  // the wallet's text ends so: letters, mantissa with e and exponent
    };
    // Starting from letters, three taps go once round the cycle. For 12345 gold the endings are
    // e4, e3 and K.
    const Step steps[] = {{"SCIENTIFIC  1.23e4", "e4"}, {"ENGINEERING  12.3e3", "e3"}, {"LETTERS  12.3K", "K"}};
    for (const Step& step : steps) {
        ASSERT_TRUE(Tap("NotationToggle"));
        EXPECT_EQ(WidgetText("NotationToggle/Text"), step.caption);
        const std::string shown = WidgetText("GoldText");
        // Only the ending is compared, because sales may change the leading digits while the test
        // runs.
        EXPECT_EQ(shown.substr(shown.size() - std::string(step.goldEnd).size()), step.goldEnd) << shown;
        const std::string profit = WidgetText("GateButtonGroup/ProfitPerSec");
        EXPECT_FALSE(profit.empty());
    }
    ASSERT_TRUE(Tap("NotationToggle"));  // scientific, kept in the preferences
    // A price at an unchanged level stays put, so unlike the wallet it can be compared whole after
    // the restart.
    const std::string scientificPrice = WidgetText("GateButtonGroup/Main1Upgrade/Normal/Price");
    Do("restart");
    ASSERT_TRUE(Playing());
    const std::string shown = WidgetText("GoldText");
    EXPECT_EQ(shown.substr(shown.size() - 2), "e4") << shown;
    EXPECT_EQ(WidgetText("GateButtonGroup/Main1Upgrade/Normal/Price"), scientificPrice);
    // The save keeps plain numbers whatever the notation.
    EXPECT_DOUBLE_EQ(SaveOnDisk(game::kSaveFileName + std::to_string(game::kSaveDataIndex)).playerData.gold,
                     State()["gold"].get<double>());
}

// The battery saver caps the frame rate the window and the page pace to (the park asks for
// 30 frames a second; the page would otherwise draw at the display's rate) and is kept in the
// preferences across a restart.
TEST_F(SettingsPlay, BatterySaverCapsTheFrameRateAndIsKeptAcrossARestart) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    EXPECT_EQ(engine::Time::frameRateCap(), -1);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("BatterySaverToggle"));
    EXPECT_EQ(engine::Time::frameRateCap(), game::BatterySaver::kFrameRate);
    EXPECT_EQ(engine::Preferences::GetInt(game::BatterySaver::kPreferenceKey), 1);
    Do("restart");
    ASSERT_TRUE(Playing());
    EXPECT_EQ(engine::Time::frameRateCap(), game::BatterySaver::kFrameRate);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("BatterySaverToggle"));  // shown on, so this turns it off
    EXPECT_EQ(engine::Time::frameRateCap(), -1);
    Do("restart");
    ASSERT_TRUE(Playing());
    EXPECT_EQ(engine::Time::frameRateCap(), -1);
}

// The larger-text switch scales every text of the game by 1.25 (the text scale the window and
// the page draw with), shows itself on, and is kept in the preferences across a restart.
TEST_F(SettingsPlay, LargerTextScalesEveryTextAndIsKeptAcrossARestart) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    EXPECT_FLOAT_EQ(engine::TextFitter::TextScale(), 1.0f);
    engine::Text gold;  // a label as the HUD builds it: 50 units, drawn at 63 with larger text
    gold.fontSize = 50;
    ASSERT_TRUE(Tap("SettingsButton"));
    const auto toggleSprite = [] {
        auto* toggle = engine::EventSystem::current()->FindWidget("LargerTextToggle");
        auto* image = toggle ? toggle->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->path : std::string();
    };
    EXPECT_EQ(toggleSprite(), game::SettingMenu::IMAGE_TOGGLE_OFF_PATH);
    ASSERT_TRUE(Tap("LargerTextToggle"));
    EXPECT_FLOAT_EQ(engine::TextFitter::TextScale(), engine::TextFitter::kLargerTextScale);
    EXPECT_FLOAT_EQ(engine::TextFitter::FitSize(gold, {1000, 1000}, [](float s, float) { return glm::vec2(s); }), 63);
    EXPECT_EQ(toggleSprite(), game::SettingMenu::IMAGE_TOGGLE_ON_PATH);
    EXPECT_EQ(engine::Preferences::GetInt(game::LargerText::kPreferenceKey), 1);
    // A row's caption keeps to its side of the row: its box ends before the row's buttons begin,
    // so a larger caption shrinks before it meets them.
    engine::GameObject* board = engine::EventSystem::current()->FindWidget("SettingPanel/Board");
    ASSERT_NE(board, nullptr);
    for (const char* label : {"NotationLabel", "LanguageLabel", "SaveCodeLabel"}) {
        const std::optional<engine::Rect> caption = engine::RectTransform::Of(*board->FindChild(label)).GetScreenRect();
        ASSERT_TRUE(caption) << label;
        for (engine::Button* button : board->GetComponentsInChildren<engine::Button>()) {
            const std::optional<engine::Rect> face = engine::RectTransform::Of(button->gameObject()).GetScreenRect();
            const bool sameRow = face && face->yMin() < caption->yMax() && caption->yMin() < face->yMax();
            if (sameRow) {
                EXPECT_LE(caption->xMax(), face->xMin()) << label << " runs under " << button->gameObject().name;
            }
        }
    }
    Do("restart");
    ASSERT_TRUE(Playing());
    EXPECT_FLOAT_EQ(engine::TextFitter::TextScale(), engine::TextFitter::kLargerTextScale);
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(toggleSprite(), game::SettingMenu::IMAGE_TOGGLE_ON_PATH);
    ASSERT_TRUE(Tap("LargerTextToggle"));
    EXPECT_FLOAT_EQ(engine::TextFitter::TextScale(), 1.0f);
    Do("restart");
    ASSERT_TRUE(Playing());
    EXPECT_FLOAT_EQ(engine::TextFitter::TextScale(), 1.0f);
}

// The wheel's gold prizes are amounts like any other: they read in the player's notation, and
// switching it while the wheel is open rewrites them.
TEST_F(SettingsPlay, TheWheelsGoldPrizesFollowTheNotation) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    struct Step {
        int presses;  // notation toggles before the look: letters, scientific, engineering
        const char* ninePrize;
        const char* onePrize;
    };
    const Step steps[] = {{0, "9M", "1M"}, {1, "9e6", "1e6"}, {1, "9e6", "1e6"}, {1, "9M", "1M"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ninePrize);
        if (step.presses) {
            ASSERT_TRUE(Tap("SettingsButton"));
            for (int i = 0; i < step.presses; ++i) ASSERT_TRUE(Tap("NotationToggle"));
            ASSERT_TRUE(Tap("SettingsCloseButton"));
        }
        ASSERT_TRUE(Tap("LuckyWheelButton"));
        Do("advance 0.5");
        EXPECT_EQ(WidgetText("Segment0/Slice/PrizeText"), step.ninePrize);
        EXPECT_EQ(WidgetText("Segment2/Slice/PrizeText"), step.onePrize);
        EXPECT_EQ(WidgetText("Segment3/Slice/PrizeText"), "100");  // gems
        EXPECT_EQ(WidgetText("Segment1/Slice/PrizeText"), "x2 GOLD");
        ASSERT_TRUE(Tap("LuckyWheelCloseButton"));
        Do("advance 0.5");
    }
}

TEST_F(SettingsPlay, ExportThenImportGivesTheSameParkAndKeepsTheOldOneAside) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    const std::string code = Do("export-save")["code"].get<std::string>();
    const ordered_json exported = Progress(State());
    EXPECT_EQ(code.rfind("PARK.1.", 0), 0u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
    // The park moves on: earnings and an upgrade.
    Do("advance 20");
    ASSERT_TRUE(Tap("GateButtonGroup/Main2Upgrade"));
    const ordered_json before = Progress(State());
    ASSERT_NE(before, exported);

    const ordered_json answer = Do("import-save " + code);
    EXPECT_EQ(answer["message"].get<std::string>().rfind("Park imported.", 0), 0u) << answer.dump();
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Progress(State()), exported);
    // The park that was replaced is kept aside as a save file of its own.
    ASSERT_EQ(KeptParks().size(), 1u);
    const game::GameData aside = SaveOnDisk(KeptParks()[0]);
    EXPECT_EQ(aside.gateData.transportSizeLvl, before["gate"]["transportSizeLvl"].get<int>());
    // The imported park is the save now: it survives a restart.
    Do("restart");
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Progress(State())["gate"], exported["gate"]);
}

// Imports in a row each keep the park they replace (the newest few), and the message says where
// it is and how to play it again; put in place of the save, a kept park loads as it was.
TEST_F(SettingsPlay, EveryReplacedParkIsKeptAndCanBePutBack) {
    game::GameData tenth = Park();
    tenth.playerData.level = 10;
    tenth.playerData.exp = static_cast<float>(game::StLevelStatTable::getStLevelStatByID(10)->Experience);
    WriteSave(tenth);
    ASSERT_TRUE(Playing());
    std::vector<int> levels;  // of the park each import replaced
    int current = 10;
    for (int level : {3, 5, 6, 7, 8, 9}) {
        game::GameData next = Park();
        next.playerData.level = level;
        next.playerData.exp = static_cast<float>(game::StLevelStatTable::getStLevelStatByID(level)->Experience);
        const ordered_json answer = Do("import-save " + game::SaveCode::Encode(next));
        const std::string message = answer["message"].get<std::string>();
        ASSERT_FALSE(KeptParks().empty());
        EXPECT_NE(message.find(KeptParks().back()), std::string::npos) << message;
        EXPECT_NE(message.find("close the game"), std::string::npos) << message;
        ASSERT_TRUE(Playing());
        session_->clock().Advance(1);  // imports a second apart
        levels.push_back(current);
        current = level;
    }
    const std::vector<std::string> kept = KeptParks();
    ASSERT_EQ(kept.size(), game::SaveTransfer::kKeptParks);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(SaveOnDisk(kept[i]).playerData.level, levels[levels.size() - kept.size() + i]) << kept[i];
    // The player follows the message: the game closed, the kept park in place of the save.
    const std::string first = kept.front();
    session_.reset();
    std::filesystem::copy_file(folder_.File(first), SavePath(), std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(State()["level"], levels[levels.size() - kept.size()]);
}

TEST_F(SettingsPlay, BadCodesAreRefusedWithAMessageAndChangeNothing) {
    WriteSave(Park());
    ASSERT_TRUE(Playing());
    const std::string good = Do("export-save")["code"].get<std::string>();
    // A code for another version, with its own good checksum.
    const std::string body = "PARK.2." + good.substr(7, good.rfind('.') - 7);
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08lx", game::SaveCode::Crc32(body));
    const std::string future = body + "." + checksum;
    game::GameData wild = Park();
    wild.gateData.transportSizeLvl = 99;  // past the table's last level
    game::GameData negative = Park();
    negative.playerData.gold = -5;
    std::string altered = good;
    altered[20] = altered[20] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string code;
        const char* message;  // a part of the message
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 40), "incomplete"},
        {"cut before its checksum", good.substr(0, good.rfind('.')), "incomplete"},
        {"one character changed", altered, "checksum does not match"},
        {"a future version", future, "newer version of the game"},
        {"a level past the tables", game::SaveCode::Encode(wild), "gateData.transportSizeLvl"},
        {"a negative balance", game::SaveCode::Encode(negative), "playerData.gold"},
        {"not a code", "hello", "not a park save code"},
    };
    const ordered_json progress = Progress(State());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ordered_json answer = Do("import-save " + c.code, false);
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_NE(answer["error"].get<std::string>().find(c.message), std::string::npos) << answer.dump();
        Do("advance 0.1");
        EXPECT_EQ(Progress(State())["gate"], progress["gate"]);
        EXPECT_EQ(State()["level"], progress["level"]);
        EXPECT_TRUE(KeptParks().empty());
    }
    // Through the panel: a bad code on the clipboard is refused there too, with its message shown.
    ASSERT_TRUE(Tap("SettingsButton"));
    engine::Clipboard::SetText("PARK.1.abc");
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_EQ(WidgetText("SaveCodeText"), "The save code is incomplete: copy the whole line");
    EXPECT_EQ(Progress(State())["gate"], progress["gate"]);
}

// The panel's buttons as a player uses them. EXPORT puts the code on the clipboard and shows it
// in short lines a player can read; COPY copies it again. IMPORT asks first, naming both parks'
// levels: CANCEL keeps the park, REPLACE imports the other one and keeps this device's music and
// sound settings, not the exporter's.
TEST_F(SettingsPlay, ThePanelShowsTheCodeLegiblyAndAsksBeforeAnImportReplacesThePark) {
    game::GameData mine = Park();
    mine.playerData.level = 20;
    WriteSave(mine);
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("ExportSaveButton"));
    const std::optional<std::string> copied = engine::Clipboard::GetText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->rfind("PARK.1.", 0), 0u);
    const std::string shown = WidgetText("SaveCodeText");
    EXPECT_EQ(shown.rfind(copied->substr(0, game::SaveTransfer::kCodeLineLength) + "\n", 0), 0u) << shown;
    std::size_t lines = 0;
    for (std::size_t at = 0; at <= shown.size(); ++lines) {
        const std::size_t end = std::min(shown.find('\n', at), shown.size());
        EXPECT_LE(end - at, game::SaveTransfer::kCodeLineLength) << "a line too long to read: " << shown.substr(at, end - at);
        at = end + 1;
    }
    EXPECT_LE(lines, game::SaveTransfer::kCodeLinesShown + 1);
    EXPECT_NE(shown.find(std::to_string(copied->size() % 1000) + " characters"), std::string::npos) << shown;
    engine::Clipboard::SetText("something else");
    ASSERT_TRUE(Tap("CopySaveCodeButton"));
    EXPECT_EQ(engine::Clipboard::GetText(), copied);

    game::GameData theirs = Park();
    theirs.playerData.level = 6;
    theirs.playerData.exp = static_cast<float>(game::StLevelStatTable::getStLevelStatByID(6)->Experience);  // a real level 6 park's experience
    theirs.gateData.boothLineLvl = 3;
    theirs.gameSetting.muteMusic = true;
    theirs.gameSetting.muteSFX = true;
    engine::Clipboard::SetText(game::SaveCode::Encode(theirs));
    ASSERT_TRUE(Tap("ImportSaveButton"));
    Do("advance 0.1");
    EXPECT_EQ(WidgetText("ImportQuestionText"), "Replace your level 20 park with this level 6 park?") << WidgetText("SaveCodeText");
    EXPECT_EQ(State()["level"], 20) << "nothing is replaced before the answer";
    ASSERT_TRUE(Tap("KeepParkButton"));
    Do("advance 0.1");
    EXPECT_EQ(WidgetText("ImportQuestionText"), "") << "the question is gone";
    EXPECT_EQ(State()["level"], 20);
    EXPECT_TRUE(KeptParks().empty());

    ASSERT_TRUE(Tap("ImportSaveButton"));
    ASSERT_TRUE(Tap("ReplaceParkButton"));
    ASSERT_TRUE(Playing());
    EXPECT_EQ(State()["level"], 6);
    EXPECT_EQ(State()["gate"]["boothLineLvl"], 3);
    const game::GameData saved = SaveOnDisk(game::kSaveFileName + std::to_string(game::kSaveDataIndex));
    EXPECT_FALSE(saved.gameSetting.muteMusic) << "the exporter's music setting came along";
    EXPECT_FALSE(saved.gameSetting.muteSFX) << "the exporter's sound setting came along";
    EXPECT_EQ(KeptParks().size(), 1u);
}

}  // namespace
}  // namespace sim::test
