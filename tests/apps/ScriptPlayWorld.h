#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/persistence/GameData.h"
#include "SaveFile.h"

namespace sim::test {

using nlohmann::ordered_json;

// A headless game on a fresh data folder, driven line by line through the script commands as a
// test script would: write a save, start, advance, tap, read the state.
class ScriptPlayWorld : public testing::Test {
protected:
    // A save file in the data folder as the game would have written it.
    void WriteSave(const game::GameData& data) { WriteSaveFile(folder_.Path(), data); }

    void Open() {
        SessionOptions options;
        options.dataDir = folder_.Path();
        options.seed = 3;
        options.fast = true;
        session_ = std::make_unique<SimSession>(options);
        runner_ = std::make_unique<ScriptRunner>(*session_);
    }

    // Runs one script line; `mustSucceed` expects its answer to be ok.
    ordered_json Do(const std::string& line, bool mustSucceed = true) {
        if (!session_) Open();
        bool quit = false;
        ordered_json answer = runner_->Execute(line, quit);
        if (mustSucceed) {
            EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        }
        return answer;
    }
    ordered_json State() { return Do("state")["state"]; }
    ordered_json Insight() { return Do("insight")["insight"]; }
    bool Tap(const std::string& widget) { return Do("tap " + widget)["tapped"].get<bool>(); }

    // Advances in steps of `step` seconds until `done` holds for the state, at most `limit` seconds.
    bool AdvanceUntil(const std::function<bool(const ordered_json&)>& done, double limit, double step = 2.0) {
        if (!session_) Open();
        for (double waited = 0.0; waited <= limit; waited += step) {
            if (done(State())) return true;
            Do("advance " + std::to_string(step));
        }
        return false;
    }
    bool StartPlaying() {
        return AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 30, 1);
    }

    // The text of the first shown widget that `name` names (its tap name, or a longer end of its
    // path such as "WelcomeBack/AwaySummary"); empty when none.
    std::string WidgetText(const std::string& name) {
        const ordered_json widget = Widget(name);
        return widget.is_object() ? widget.value("text", std::string()) : std::string();
    }
    // The first shown widget that `name` names, as the widgets command lists it; null when none.
    ordered_json Widget(const std::string& name) {
        const ordered_json answer = Do("widgets");
        for (const auto& widget : answer["widgets"]) {
            const std::string tap = widget["tap"].get<std::string>();
            const bool longer = name.size() > tap.size() && name.compare(name.size() - tap.size(), tap.size(), tap) == 0 &&
                                name[name.size() - tap.size() - 1] == '/';
            if (tap == name || longer) return widget;
        }
        return nullptr;
    }

    static bool HasPopup(const ordered_json& state, const std::string& name) {
        for (const auto& popup : state["popups"])
            if (popup == name) return true;
        return false;
    }

    engine::TemporaryFolder folder_;
    std::unique_ptr<SimSession> session_;
    std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace sim::test
