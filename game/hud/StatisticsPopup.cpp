/*
 * Copies the park statistics and the franchise data and writes them, formatted, into the labels of
 * the page. OnEnable fills the page and restarts the timer, and Update fills it again whenever the
 * timer is due.
 */
#include "game/hud/StatisticsPopup.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/IdleNumber.h"
#include "game/hud/FranchisePopup.h"
#include "game/insight/ParkStatistics.h"
#include "game/progression/Franchise.h"

namespace game {

void StatisticsPopup::OnEnable() {
    Refresh();
    refresh_.Restart();
}

void StatisticsPopup::Update() {
    if (refresh_.Due()) Refresh();
}

void StatisticsPopup::Refresh() {
    // Without an instance, default-constructed data is shown, so the page can be opened before
    // either system exists.
    const StatisticsData figures = ParkStatistics::Instance ? ParkStatistics::Instance->data : StatisticsData{};
    const FranchiseData franchise = Franchise::Instance ? Franchise::Instance->data : FranchiseData{};
    // Labels left unset in the scene are skipped.
    auto set = [](engine::Text* text, const std::string& value) {
        if (text) text->text = value;
    };
    set(lifetimeGold, IdleNumber(figures.lifetimeGold, 0).ToString());
    set(guestsServed, IdleNumber(figures.guestsServed, 0).ToString());
    set(timePlayed, FranchisePopup::DurationText(figures.secondsPlayed));
    set(bestIncome, IdleNumber(figures.bestIncomePerSecond, 0).ToString() + "/s");
    set(parksSold, std::to_string(franchise.runCount));
    set(stars, std::to_string(franchise.stars));
    set(incomeBonus, FranchisePopup::BonusText(Franchise::IncomeFactor(franchise.stars)));
    set(experienceBonus, FranchisePopup::BonusText(Franchise::ExperienceFactor(franchise.stars)));
}

}  // namespace game
