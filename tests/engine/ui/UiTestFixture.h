#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"

// An engine with input and the UI event system, a phone-sized screen, and fingers driven
// through the real input path one frame at a time.
struct UiWorld {
    static constexpr double kFrame = 1.0 / 30.0;
    static constexpr int kFinger = 3;

    UiWorld() {
        engine::Screen::ResetToDefaults();
        engine::Resources::Clear();
        engine.emplace();
        engine->AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        events = &engine->AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
    }
    ~UiWorld() {
        engine.reset();
        engine::Screen::ResetToDefaults();
        engine::Resources::Clear();
    }

    void Step() { engine->Step(kFrame); }
    void Press(glm::vec2 at) {
        engine::Input::FeedTouchBegan(kFinger, at);
        Step();
    }
    void MoveTo(glm::vec2 at) {
        engine::Input::FeedTouchMoved(kFinger, at);
        Step();
    }
    void Release(glm::vec2 at) {
        engine::Input::FeedTouchEnded(kFinger, at);
        Step();
    }
    void TapAt(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Press, move in `steps` frames, release where it ended.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }

    std::optional<engine::Engine> engine;
    engine::EventSystem* events = nullptr;
};

class UiTest : public ::testing::Test, public UiWorld {};
