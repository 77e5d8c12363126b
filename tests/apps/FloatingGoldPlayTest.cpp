#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScriptPlayWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/park/Booth.h"
#include "game/park/ServicePayment.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The gold that rises over the park as a player sees it: whole amounts below 1K, never drawn
// under a HUD button, never on top of another amount.
class FloatingGoldPlay : public sim::test::ScriptPlayWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartPlaying());
        booth_ = engine::SceneManager::FindObjectOfType<game::Booth>();
        ASSERT_NE(booth_, nullptr);
    }

    // The newest gold text over the first booth after a sale of `price` there.
    game::FloatingText* Sell(game::IdleNumber price) {
        game::PayForService(price, false, booth_->floatingTextTemplate, *booth_);
        const auto& children = booth_->gameObject().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* text = (*it)->GetComponent<game::FloatingText>()) return text;
        return nullptr;
    }

    static std::vector<std::pair<std::string, engine::Rect>> HudButtons() {
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (engine::Selectable* s : engine::SceneManager::FindObjectsOfType<engine::Selectable>()) {
            engine::Canvas* canvas = s->gameObject().GetComponentInParent<engine::Canvas>();
            if (!canvas || canvas->rootCanvas()->renderMode == engine::RenderMode::WorldSpace) continue;
            if (auto area = engine::RectTransform::Of(s->gameObject()).GetScreenRect())
                rects.emplace_back(s->gameObject().name, *area);
        }
        return rects;
    }

    // Every gold text up now: shown ones clear of the HUD's buttons and of one another.
    void ExpectClearOfTheHudAndOneAnother(const std::string& when) {
        const auto buttons = HudButtons();
        std::vector<engine::Rect> shown;
        for (game::FloatingText* text : engine::SceneManager::FindObjectsOfType<game::FloatingText>()) {
            if (!text->Shown()) continue;
            const std::optional<engine::Rect> rect = text->ScreenRect();
            ASSERT_TRUE(rect) << when;
            for (const auto& [name, button] : buttons)
                EXPECT_FALSE(Overlap(*rect, button)) << when << ": a gold text is drawn under " << name;
            for (const engine::Rect& other : shown)
                EXPECT_FALSE(Overlap(*rect, other)) << when << ": two gold texts cover one another";
            shown.push_back(*rect);
        }
    }

    game::Booth* booth_ = nullptr;
};

TEST_F(FloatingGoldPlay, AmountsOverTheSellersAreWholeBelowOneThousand) {
    const struct {
        double price;
        const char* shown;
    } cases[] = {{566.1, "566"}, {12.5, "13"}, {0.4, "0"}, {999.6, "1K"}, {10640, "10.6K"}, {1500, "1.5K"}};
    for (const auto& c : cases) {
        game::FloatingText* text = Sell(game::IdleNumber(c.price, 0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject().GetComponentInChildren<engine::Text>(true)->text, c.shown) << c.price;
    }
}

TEST_F(FloatingGoldPlay, SalesAtOnceStackAndNoneShowsUnderTheHud) {
    // Four sales in one frame at one booth, as its stands finish together.
    for (int i = 0; i < 4; ++i) Sell(game::IdleNumber(10.6, 3));
    Do("advance 0.05");
    ExpectClearOfTheHudAndOneAnother("four sales at once");
    int shown = 0;
    for (game::FloatingText* text : engine::SceneManager::FindObjectsOfType<game::FloatingText>())
        shown += text->Shown() ? 1 : 0;
    EXPECT_GE(shown, 4) << "the stacked amounts stay on the screen";

    // An amount that slides under the SPIN and SHOP buttons (the park pans beneath them) is not
    // drawn there, and is again once it is clear.
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    for (const char* button : {"LuckyWheelButton", "ShopButton"}) {
        SCOPED_TRACE(button);
        engine::GameObject* widget = events->FindWidget(button);
        ASSERT_NE(widget, nullptr);
        const std::optional<glm::vec2> centre = events->ScreenPointOf(*widget);
        ASSERT_TRUE(centre);
        glm::vec3 origin, direction;
        ASSERT_TRUE(events->eventCamera.screenPointToRay(*centre, origin, direction));
        game::FloatingText* text = Sell(game::IdleNumber(1.1, 3));
        ASSERT_NE(text, nullptr);
        Do("advance 0.05");
        const glm::vec3 start = text->transform().position();
        // The point on the ray as far from the camera as the text, under the button.
        const float along = glm::dot(start - origin, direction) / glm::dot(direction, direction);
        text->transform().SetPosition(origin + direction * along);
        Do("advance 0.05");
        EXPECT_FALSE(text->Shown());
        ExpectClearOfTheHudAndOneAnother(button);
        text->transform().SetPosition(start);
        Do("advance 0.05");
        EXPECT_TRUE(text->Shown()) << "back over the park";
    }

    // And in play: every sale's gold over a minute of the park.
    for (int i = 0; i < 60 * 4; ++i) {
        Do("advance 0.25");
        ExpectClearOfTheHudAndOneAnother("in play");
        if (HasFailure()) break;
    }
}

}  // namespace
