#pragma once

#include <string>

#include "engine/core/CallbackScope.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

// The popup that pays what the park earned while the game was closed: claimed as it is, or
// three times over for a rewarded advertisement. Unclaimed, it closes itself after
// `autoOffAfter` seconds of game time and the amount is lost. A banner shows while it is open.
//
// Sits on the popup's window, a child of `parent`; the HUD shows `parent` to open it.
class WelcomeBack : public engine::Component {
public:
    static constexpr const char* kCoinAnimation = "animation";
    static constexpr float kScaleInSeconds = 0.25f;

    engine::GameObject* parent = nullptr;  // the popup's root; hidden by the close action
    engine::Button* closeBtn = nullptr;    // its click handlers are the close action
    engine::Text* moneyContent = nullptr;     // the offline amount
    engine::Text* adsMoneyContent = nullptr;  // three times the amount, on the advertisement option
    engine::Text* autoOffDisplay = nullptr;   // the auto-off countdown
    engine::Text* awaySummary = nullptr;      // what the amount is: time away, the part that earned, boosts
    engine::Button* adsBtn = nullptr;         // watch an advertisement for three times the amount
    engine::Button* claimBtn = nullptr;       // plain claim
    // Coin burst played after a claim. It should stand outside `parent`, so it can finish
    // after the popup closed; it runs on its own object.
    engine::SkeletonGraphic* skgp = nullptr;
    float autoOffAfter = 5.0f;     // s of game time; 0 or less: no auto-off
    float currentCountDown = 0.0f;  // s left before the popup closes itself
    bool allowCountDown = false;    // the auto-off countdown counts
    double moneyReceive = 0.0;      // the offline amount in gold

    void setMoneyDisplay(double value);
    // The line under the amount (AwaySummary::Line); the amount itself is not touched.
    void setAwaySummary(const std::string& line);
    void OnClickClaimBtn();
    void OnClickAds();
    // Pays three times the amount and closes, without the coin burst.
    void AdsFinishCallBack();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The callbacks this component hands to the ads or the store; cancelled when it goes.
    engine::CallbackScope serviceCallbacks_;
    engine::Routine AutoOff();
    void StartCoinTransition();
    void Close();
};

}  // namespace game
