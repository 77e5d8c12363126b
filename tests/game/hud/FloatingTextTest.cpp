/*
 * Runs FloatingText on a bare engine, without the HUD, and judges it by what it leaves in the
 * scene: where it moves its object, when that object disappears, and which label receives a
 * string. The placement is random, so the first test looks at the extremes of many texts instead
 * of one.
 */
#include "game/hud/FloatingText.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

TEST(FloatingText, RisesByItsOffsetWithJitterAndGoesAfterItsLifetime) {
    engine::Engine engine;
    engine::GameObject& parent = engine::GameObject::Create("booth");
    parent.transform().SetPosition({10, 0, 5});
    std::vector<engine::GameObject*> texts;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& text = engine::GameObject::Create("text", &parent);
        text.AddComponent<FloatingText>();
        texts.push_back(&text);
    }
    engine.Step(1.0 / 30.0);
    glm::vec3 low(1e9f), high(-1e9f);
    for (engine::GameObject* text : texts) {
        // Taking off the fixed rise of 2 leaves only the jitter. The position is local, so the
        // booth standing at (10, 0, 5) does not enter into it.
        const glm::vec3 p = text->transform().localPosition.get() - glm::vec3(0, 2, 0);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    EXPECT_GE(low.x, -0.5f);
    EXPECT_LE(high.x, 0.5f);
    EXPECT_GE(low.y, -2.0f);
    EXPECT_LE(high.y, 2.0f);
    EXPECT_EQ(low.z, 0.0f);
    EXPECT_EQ(high.z, 0.0f);
    // With 200 evenly spread texts, the chance that none lands in the outer tenth is 0.9^200,
    // under one in a billion.
    EXPECT_LT(low.x, -0.4f);  // the jitter spreads over its range
    EXPECT_GT(high.y, 1.6f);

    // With the first step the texts are about 2.93 s old here and about 3.13 s after the next run,
    // which brackets the lifetime.
    engine.RunSeconds(2.9);
    EXPECT_EQ(parent.childCount(), 200u);
    engine.RunSeconds(0.2);
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST(FloatingText, FirstTextWidgetTakesTheAmount) {
    engine::Engine engine;
    engine::GameObject& text = engine::GameObject::Create("text");
    EXPECT_FALSE(FloatingText::SetFirstText(text, "70"));
    engine::Text& label = engine::DefaultControls::CreateText("label", &text, "");
    engine::DefaultControls::CreateText("second", &text, "");
    EXPECT_TRUE(FloatingText::SetFirstText(text, "1.5K"));
    EXPECT_EQ(label.text, "1.5K");
}

}  // namespace
}  // namespace game
