#pragma once

#include "engine/core/Component.h"
#include "game/hud/RefreshTimer.h"

namespace engine {
class Text;
}

namespace game {

// The statistics page: lifetime gold, guests served, time played, the best income per second,
// the parks sold and the franchise stars with their income and experience bonuses. Refreshed when it opens and
// once a second while open.
//
// Sits on the popup's root, which the report's "StatisticsButton" shows.
class StatisticsPopup : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;

    engine::Text* lifetimeGold = nullptr;
    engine::Text* guestsServed = nullptr;
    engine::Text* timePlayed = nullptr;
    engine::Text* bestIncome = nullptr;
    engine::Text* parksSold = nullptr;
    engine::Text* stars = nullptr;
    engine::Text* incomeBonus = nullptr;
    engine::Text* experienceBonus = nullptr;

    void OnEnable() override;
    void Update() override;
    void Refresh();

private:
    RefreshTimer refresh_{kRefreshSeconds};
};

}  // namespace game
