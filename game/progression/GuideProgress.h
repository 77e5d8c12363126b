#pragma once

#include <array>
#include <string_view>

namespace game {

// What the first-minute guide has shown, kept in the stored preferences so each step shows once
// across restarts: the hand on the first affordable upgrade (until the first purchase), the hand
// on the BEST mark (once, after it), and a one-line tip the first time the welcome back, the
// report and a closed area appear. The player can turn the tips off (and on again) in Settings;
// while off nothing of the guide shows, and what was shown stays shown.
class GuideProgress {
public:
    enum class Step { FirstPurchase, BestMark, WelcomeBack, Report, ClosedArea };
    static constexpr int kStepCount = 5;
    // One key a step, 1 once shown ("KEY_GUIDE_FIRST_PURCHASE" …), and the tips' switch.
    static constexpr std::array<const char*, kStepCount> kStepKeys{
        "KEY_GUIDE_FIRST_PURCHASE", "KEY_GUIDE_BEST_MARK", "KEY_GUIDE_WELCOME_BACK", "KEY_GUIDE_REPORT",
        "KEY_GUIDE_CLOSED_AREA"};
    static constexpr const char* kTipsOffKey = "KEY_GUIDE_TIPS_OFF";

    static bool Shown(Step step);
    static void MarkShown(Step step);
    // Whether the guide may show (the Settings switch).
    static bool TipsOn();
    static void SetTipsOn(bool on);
    // The step's preference key.
    static std::string_view KeyOf(Step step);
};

}  // namespace game
