#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/IdleNumber.h"
#include "game/economy/UserLevel.h"
#include "game/hud/BoostState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class InAppPuchasePopup;
class NewLocationNotice;
class PopupNoticeHelper;
class WelcomeBack;

// The heads-up display and the owner of the two timed boosts: the wallet and level displays,
// the doubled-income and speed boosts with their countdowns (real seconds that stand still
// while the game is stopped), the lucky wheel's cooldown (real seconds that always run), the
// x2-money advertisement, the zone groups of the zone in view, and the way into the popups.
// The countdowns and one layout flag live in the stored preferences across restarts.
// One per scene, reached through `Instance`.
//
// Build its object inactive, set the widget links below, then activate it: the HUD binds the
// level-up button and closes the welcome-back popup when it wakes.
class UIManager : public engine::Component {
public:
    // One zone's widgets, shown while the camera is centred on that zone.
    struct AreaUIGroup {
        std::string name;                          // "Gate", "Japan", "China" or "Mexico"
        engine::GameObject* buttonGroup = nullptr;  // the zone's upgrade buttons
        engine::GameObject* decalButton = nullptr;  // decoration button; its first child is the notice dot
        engine::GameObject* indicator = nullptr;    // the zone's selection marker
    };

    static inline UIManager* Instance = nullptr;

    engine::Event<UIManager> OnX2Money;        // the doubled-income boost starts
    engine::Event<UIManager> OnFinishX2Money;  // the doubled-income boost ends
    // The boosts in force, and each change of them (a boost starts, extends, ticks or ends).
    const BoostState& boosts() const { return boosts_; }
    engine::Event<UIManager, const BoostState&, const BoostState&> BoostsChanged;  // (before, after)
    // Listens to the boosts: `handler` runs at once with the boosts in force, then on each change.
    [[nodiscard]] engine::Connection WatchBoosts(std::function<void(const BoostState&, const BoostState&)> handler,
                                                 const void* owner = nullptr);

    // --- popups ---
    WelcomeBack* welcomeBackPanel = nullptr;               // offline earnings
    NewLocationNotice* newLocationNoticePanel = nullptr;   // a new area is reachable
    InAppPuchasePopup* inAppPuschasePopup = nullptr;       // the shop
    PopupNoticeHelper* noticeHelper = nullptr;             // short text notices

    // --- widgets ---
    engine::Text* globalGold = nullptr;
    engine::Text* globalGem = nullptr;
    engine::Text* moneyBoostTimerTxt = nullptr;   // its parent rectangle is the money boost panel
    engine::Text* speedBoostTimerTxt = nullptr;   // its parent rectangle is the speed boost panel
    engine::Text* luckyWheelTimerTxt = nullptr;
    engine::Image* luckyWheelNoticeIcon = nullptr;  // "a spin is available" marker
    engine::Button* x2MoneyAdsBtn = nullptr;        // bound by the scene to onClickAdsMoneyX2
    engine::Text* lvlTxt = nullptr;
    engine::Slider* lvlSlider = nullptr;            // 0 to 1; its parent hides while lvlUp shows
    engine::Button* lvlUp = nullptr;

    std::vector<AreaUIGroup> AreaUIGroupList;  // one per zone, in the camera's zone order
    int currentIndex = 0;                      // zone whose groups are shown

    // --- boosts ---
    bool isX2 = false;                             // the doubled-income countdown runs
    bool isSpeedBoost = false;                     // the speed countdown runs
    float remainingMoneyBoostCountdownTime = 0;    // s
    float remainingSpeedBoostCountdownTime = 0;    // s
    float remainingLuckyWheelCDTime = 0;           // s; read by the lucky wheel
    bool isAdsClick = false;  // the running doubled income came from the x2 button, whose slot it takes

    // Stored-preference keys.
    std::string KEY_MONEY_BOOST_TIMER = "KEY_MONEY_BOOST_TIMER";
    std::string KEY_SPEED_BOOST_TIMER = "KEY_SPEED_BOOST_TIMER";
    std::string KEY_LUCKYWHEEL_BOOST_TIMER = "KEY_LUCKYWHEEL_BOOST_TIMER";
    std::string KEY_ADS_CLICKED = "KEY_ADS_CLICKED";

    // --- the boost column: anchored positions of its three widgets ---
    // The longest a boost or the wheel's cooldown can run: grants stack up to it, and stored
    // timers beyond it (a hand-edited "Infinity") are cut to it, so no boost runs for ever.
    static constexpr float kLongestTimerSeconds = 24.0f * 60.0f * 60.0f;
    static constexpr float kColumnTopY = -400.0f;      // first slot
    static constexpr float kColumnMiddleY = -500.0f;   // second slot
    static constexpr float kColumnBottomY = -590.0f;   // third slot
    static constexpr float kPanelShownX = 110.0f;
    static constexpr float kPanelHiddenX = -110.0f;
    static constexpr float kAdsButtonShownX = 175.0f;
    static constexpr float kAdsButtonHiddenX = -175.0f;
    static constexpr float kGoldCountSeconds = 0.5f;       // a reward's gold counting up

    // Where the column's widgets belong for a state; shared by UpdateUIQueue and its tests.
    struct BoostColumn {
        glm::vec2 adsButton;
        glm::vec2 moneyPanel;
        glm::vec2 speedPanel;
    };
    static BoostColumn BoostColumnFor(bool moneyRunning, bool speedRunning, bool adsClicked);

    // Last texts handed to the wallet displays (also kept without widgets).
    std::string goldText;
    std::string gemText;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- called by the rest of the game ---
    void UpdateGoldDisplay(const std::string& value);
    // The wallet (or the gem count) swells and settles back as a lump of it comes in, so a
    // reward is seen arriving, not only read.
    void PopWallet(bool gems = false);
    // Counts the gold text up from `from` to `to` over a moment; the last text is the wallet's own.
    // Like PopWallet, it plays when the game is on the screen (after an ad: RewardBeat).
    void CountGoldUp(const IdleNumber& from, const IdleNumber& to);
    void CountGemsUp(const IdleNumber& from, const IdleNumber& to);
    // The wallet's texts keep what they show until the next count-up or ReleaseWallet: a prize
    // granted when it is drawn is shown when the wheel stops.
    void HoldWallet();
    void ReleaseWallet();
    bool walletHeld() const { return walletHeld_; }
    // A short swell of a HUD widget and back to its size; a pop still running starts again.
    static void Pop(engine::Transform& target);
    void UpdateGemDisplay(const std::string& value);
    void UpdateLevelSlider(float amount, bool isInit);
    void EnableNewLocationNotice(int lv);
    void EnableWelComeBack(double money);
    void UpdateTimer();
    void SaveTimer();
    void SwitchUI(int index);
    void UpdateDecorNotice_New(bool isActive, int Id, const std::string& name);
    void OnClickX2Price(float min);
    void OnBoostGameSpeed(float min);
    void TriggerLuckyWheelCD(float time);
    void ToogleHideShowLuckyWheelCoolDown(bool isEnable);
    void ShowNotice(const std::string& notice);
    // A level up: the level chip pops and a banner names the new level (the sound is the
    // level-up button's).
    void PlayLevelUpFanfare(int level);
    static std::string LevelUpBanner(int level);  // "LEVEL 7!"
    void UpdateUIQueue(bool isInstance);

    // --- handlers of the HUD's controls ---
    void ForceLvlUpClick();
    void onClickAdsMoneyX2();
    void onClickNavigation();
    void TogglePopUpSFX(bool turnOn);
    void LoadBannerAds();
    void DestroyBannerAds();
    // Developer grant: ten million gold, or ten billion when `oneMil` is false.
    void AddMoney(bool oneMil);

    // "mm:ss" of a countdown: the minutes and seconds parts only (65 minutes show as 05:00).
    static std::string CountdownText(float seconds);

    engine::RectTransform* moneyBoostPanel() const;
    engine::RectTransform* speedBoostPanel() const;
    engine::RectTransform* x2MoneyAdsButtonRect() const;

private:
    static constexpr float kColumnSlideSeconds = 0.125f;   // each leg of a move
    static constexpr float kNoticeIconSeconds = 0.25f;     // the lucky-wheel marker's scale tween
    static constexpr float kPopScale = 1.25f;              // a widget's size at the top of its pop
    static constexpr float kPopSeconds = 0.12f;            // each half of a pop

    // "LV n" of the player level; the HUD follows the level with it.
    void UpdateLvl();
    // The level-up button's handler, bound when the HUD wakes.
    void OnLvlUpClick();
    engine::Routine MoneyBoostCountdown(float countDownTime);
    engine::Routine SpeedBoostCountdown(float countDownTime);
    engine::Routine LuckyWheelCountdown(float countDownTime);
    void StartMoneyCountdown(float countDownTime);
    void StartSpeedCountdown(float countDownTime);
    void StartLuckyWheelCountdown(float countDownTime);
    void SlidePanel(engine::RectTransform& panel, engine::GameObject& link, glm::vec2 target);
    void SetNoticeIconScale(float scale, bool animate);
    void ResetLevelBar();
    void ShowBoostArriving(engine::RectTransform* panel);
    void CountUp(engine::Text* shown, const std::string UIManager::*last, const IdleNumber& from, const IdleNumber& to);
    void ShowProgress(const UserLevel::Progress& before, const UserLevel::Progress& after);
    // Announces the boost fields as they now stand, when they changed.
    void PublishBoosts();

    bool walletHeld_ = false;
    engine::CoroutineHandle moneyCountdown_;
    engine::CoroutineHandle speedCountdown_;
    engine::CoroutineHandle luckyWheelCountdown_;
    // Set once UpdateTimer has read the stored countdowns back in this run.
    bool timersRestored_ = false;
    engine::ScopedConnection lvlUpConnection_;
    BoostState boosts_;
    engine::ScopedConnection goldConnection_;
    engine::ScopedConnection gemsConnection_;
    engine::ScopedConnection progressConnection_;
};

}  // namespace game
