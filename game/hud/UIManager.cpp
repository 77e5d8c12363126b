/*
 * Runs the HUD as one shared instance: it mirrors the wallet and the player level, counts the
 * money, speed and lucky-wheel timers down, and lays out the boost column. Wallet and level
 * changes arrive through watchers joined in Start. A boost request starts a coroutine or adds to
 * the remaining time which that coroutine reads each second; PublishBoosts reports the state, and
 * UpdateUIQueue places the panels from the same remaining times. Count-ups, wallet pops and
 * arriving panels go through RewardBeat, so they wait for an ad to close. SaveTimer writes nothing
 * until UpdateTimer has run.
 */
#include "game/hud/RewardBeat.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/hud/UIManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/WelcomeBack.h"
#include "game/progression/Navigation.h"
#include "game/progression/NewLocationNotice.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"
#include "game/services/UiSound.h"

namespace game {
namespace {

using engine::Log;

// Every sound of the HUD plays at the world origin.
engine::RectTransform* ParentRect(engine::Text* text) {
    // A boost panel has no field of its own: it is found as the parent of its timer label, so
    // moving the label in the hierarchy changes which object slides.
    if (!text || !text->gameObject().parent()) return nullptr;
    return text->gameObject().parent()->GetComponent<engine::RectTransform>();
}

}  // namespace

// Works out the column from three flags alone, without touching the scene. The money panel takes
// the top slot from the ad button only when the running boost came from the ad. With both boosts
// running after an ad, the button is at its hidden x, money is at the top and speed is at
// kColumnBottomY + 100; without the ad, the button stays, money is in the middle and speed at the
// bottom.
UIManager::BoostColumn UIManager::BoostColumnFor(bool moneyRunning, bool speedRunning, bool adsClicked) {
    BoostColumn column{};
    const bool adsSlotTaken = moneyRunning && adsClicked;
    column.adsButton = {adsSlotTaken ? kAdsButtonHiddenX : kAdsButtonShownX, kColumnTopY};
    column.moneyPanel = {moneyRunning ? kPanelShownX : kPanelHiddenX, adsSlotTaken ? kColumnTopY : kColumnMiddleY};
    float speedY = kColumnBottomY;
    if (speedRunning && !adsClicked) speedY = moneyRunning ? kColumnBottomY : kColumnMiddleY;
    if (speedRunning && adsClicked) speedY = moneyRunning ? kColumnBottomY + 100.0f : kColumnTopY;
    column.speedPanel = {speedRunning ? kPanelShownX : kPanelHiddenX, speedY};
    return column;
}

// Two digits each for minutes and seconds: 75 s reads "01:15".
std::string UIManager::CountdownText(float seconds) {
    const engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
    return engine::NumberFormat::Composite("{0:D2}:{1:D2}", {span.Minutes(), span.Seconds()});
}

engine::RectTransform* UIManager::moneyBoostPanel() const { return ParentRect(moneyBoostTimerTxt); }
engine::RectTransform* UIManager::speedBoostPanel() const { return ParentRect(speedBoostTimerTxt); }
engine::RectTransform* UIManager::x2MoneyAdsButtonRect() const {
    return x2MoneyAdsBtn ? x2MoneyAdsBtn->GetComponent<engine::RectTransform>() : nullptr;
}

// ---- life cycle ----

void UIManager::Awake() {
    // A second HUD removes itself and never becomes Instance; Start and OnDestroy test for that,
    // so it neither follows the wallet nor stores timers.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    if (lvlUp) {
        // The handler holds a checked reference, so a click that arrives after the HUD is gone
        // does nothing.
        engine::Ref<UIManager> self(this);
        lvlUpConnection_ = lvlUp->onClick.Subscribe([self] {
            if (self) self->OnLvlUpClick();
        });
    }
    if (welcomeBackPanel && welcomeBackPanel->parent) welcomeBackPanel->parent->SetActive(false);
}

// The wallet and the level are read as they stand, then followed.
void UIManager::Start() {
    if (Instance != this) return;
    if (GoldManager* wallet = GoldManager::instance) {
        goldConnection_ = wallet->WatchGold([this](const IdleNumber&, const IdleNumber& after) {
            IdleNumber shown = after;
            UpdateGoldDisplay(shown.ToString());
        });
        gemsConnection_ = wallet->WatchGems([this](const IdleNumber&, const IdleNumber& after) {
            IdleNumber shown = after;
            UpdateGemDisplay(shown.ToString());
        });
    }
    if (UserLevel* player = UserLevel::Instance) {
        progressConnection_ = player->WatchProgress(
            [this](const UserLevel::Progress& before, const UserLevel::Progress& after) { ShowProgress(before, after); });
    }
}

void UIManager::ShowProgress(const UserLevel::Progress& before, const UserLevel::Progress& after) {
    const UserLevel* player = UserLevel::Instance;
    if (!player || after.level == 0) return;  // not set up yet
    // Equal values mean no change took place: the watcher is only being handed the progress as it
    // stands, so the level text is written but nothing is celebrated.
    const bool joining = before == after;
    if (joining || after.level != before.level) UpdateLvl();
    if (UserLevel::IsLevelUp(before, after)) {
        // The level-up button resets the bar itself.
        PlayLevelUpFanfare(after.level);
        if (UserLevel::OpensNewLocation(after.level)) EnableNewLocationNotice(after.level);
        return;
    }
    // The set-up (or joining after it) fills the bar without the level-up sound.
    UpdateLevelSlider(player->BarFraction(), joining || !player->finishLoad);
}

void UIManager::OnDisable() {
    // The countdowns stop here, but the remaining times stay in their fields, where SaveTimer can
    // still read them.
    StopAllCoroutines();
    Log::Warning("UI MANAGER DISABLE");
}

void UIManager::OnDestroy() {
    // A second HUD that removed itself holds nothing worth storing.
    if (Instance != this) return;
    // Has to come while the remaining times are still in the fields; this is where they are stored
    // for the next run.
    SaveTimer();
    Log::Warning("UI MANAGER DESTROY");
    Instance = nullptr;
}

// ---- displays ----

void UIManager::UpdateGoldDisplay(const std::string& value) {
    // Kept even when the label is not written: ReleaseWallet and the end of a count-up both take
    // the latest amount from here.
    goldText = value;
    if (!globalGold || walletHeld_) return;
    // A later change of the wallet shows at once rather than being overwritten by an old count.
    engine::Tween::Kill(*globalGold);
    globalGold->text = value;
}

// Freezes both wallet labels while goldText and gemText go on following the wallet. ReleaseWallet,
// or the start of a count-up, ends the hold.
void UIManager::HoldWallet() { walletHeld_ = true; }

void UIManager::ReleaseWallet() {
    if (!walletHeld_) return;
    walletHeld_ = false;
    if (globalGold) globalGold->text = goldText;
    if (globalGem) globalGem->text = gemText;
}

// Runs a wallet label from the old amount to the new one, once no ad covers the screen. `last`
// names the string member with the wallet's latest text; it is read when the count ends, not when
// it is asked for, so a change made in between still shows. Nothing happens without a label or
// when `to` is not above `from`.
void UIManager::CountUp(engine::Text* shown, const std::string UIManager::*last, const IdleNumber& from,
                        const IdleNumber& to) {
    if (!shown || !(to > from)) return;
    engine::Ref<UIManager> self(this);
    engine::Ref<engine::Text> text(shown);
    IdleNumber start = from;
    IdleNumber gain = IdleNumber(to) - start;
    RewardBeat::Play([self, text, last, start, gain] {
        // The beat may run long after it was queued, so both objects are checked again.
        if (!self || !text) return;
        // The hold covers both labels, so the other currency catches up here as well.
        self->ReleaseWallet();
        engine::Text* target = text.get();
        // An earlier count on the same label would otherwise go on writing its own figures between
        // these.
        engine::Tween::Kill(*target);
        engine::Tween::Float(target, 0.0f, 1.0f, kGoldCountSeconds, [self, text, last, start, gain](float t) {
            if (!self || !text) return;
            // The end takes the wallet's own text instead of start plus gain, which may be out of
            // date by then.
            if (t >= 1.0f) {
                text->text = (*self).*last;
                return;
            }
            // Going from 100 to 150, t = 0.5 gives a part of 25 and the label reads 125.
            IdleNumber part = IdleNumber(gain) * IdleNumber(t, 0);
            IdleNumber base = start;
            text->text = (base + part).ToString();
        }).SetUpdate(true).OnComplete([self, text, last] {
            if (self && text) text->text = (*self).*last;
        });
    });
}

void UIManager::CountGoldUp(const IdleNumber& from, const IdleNumber& to) { CountUp(globalGold, &UIManager::goldText, from, to); }

void UIManager::CountGemsUp(const IdleNumber& from, const IdleNumber& to) { CountUp(globalGem, &UIManager::gemText, from, to); }

void UIManager::PopWallet(bool gems) {
    engine::Text* shown = gems ? globalGem : globalGold;
    if (!shown) return;
    engine::Ref<engine::Text> text(shown);
    RewardBeat::Play([text] {
        if (text) Pop(text->transform());
    });
}

void UIManager::Pop(engine::Transform& target) {
    // A pop still under way is dropped and the scale put back to 1 first; otherwise the new one
    // would start from, and return to, a half-swollen size. The target's resting scale therefore
    // has to be 1.
    engine::Tween::Kill(target);
    target.localScale = glm::vec3(1.0f);
    // The two yoyo loops are one swell to kPopScale and one return.
    engine::Tween::Scale(target, kPopScale, kPopSeconds).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
}

void UIManager::UpdateGemDisplay(const std::string& value) {
    gemText = value;
    if (globalGem && !walletHeld_) globalGem->text = value;
}

void UIManager::UpdateLvl() {
    if (lvlTxt && UserLevel::Instance) lvlTxt->text = "LV " + std::to_string(UserLevel::Instance->level);
}

void UIManager::UpdateLevelSlider(float amount, bool isInit) {
    if (lvlSlider) lvlSlider->SetValue(amount);
    // Below a full bar only the slider moves. At 1 or more, the bar's parent is hidden and the
    // level-up button takes its place until ResetLevelBar swaps them back.
    if (amount < 1.0f) return;
    if (lvlSlider && lvlSlider->gameObject().parent()) lvlSlider->gameObject().parent()->SetActive(false);
    if (lvlUp) lvlUp->gameObject().SetActive(true);
    if (!isInit) PlayUiSound(&SoundEvents::levelUpNotice);
}

void UIManager::ResetLevelBar() {
    if (lvlSlider) {
        lvlSlider->SetValue(0.0f);
        if (lvlSlider->gameObject().parent()) lvlSlider->gameObject().parent()->SetActive(true);
    }
    if (lvlUp) lvlUp->gameObject().SetActive(false);
}

void UIManager::OnLvlUpClick() {
    PlayUiSound(&SoundEvents::levelUp);
    if (UserLevel::Instance) UserLevel::Instance->LevelUp(false);
    // Reset last, so the bar ends empty and the button hidden even if a progress change reaches
    // ShowProgress during LevelUp.
    ResetLevelBar();
}

void UIManager::PlayLevelUpFanfare(int level) {
    // The level chip (the star and its number) swells, and a banner says the new level.
    if (lvlTxt) Pop(lvlTxt->gameObject().parent() ? lvlTxt->gameObject().parent()->transform() : lvlTxt->transform());
    ShowNotice(LevelUpBanner(level));
}

std::string UIManager::LevelUpBanner(int level) { return "LEVEL " + engine::NumberFormat::Format(level, "N0") + "!"; }

// Levels up with the flag set to true and without the button's sound; the bar is reset in the same
// way.
void UIManager::ForceLvlUpClick() {
    if (UserLevel::Instance) UserLevel::Instance->LevelUp(true);
    ResetLevelBar();
}

// ---- popups ----

void UIManager::EnableWelComeBack(double money) {
    if (!welcomeBackPanel) return;
    // The amount is written before the panel is shown, so an old figure is not seen.
    welcomeBackPanel->setMoneyDisplay(money);
    if (welcomeBackPanel->parent) welcomeBackPanel->parent->SetActive(true);
}

void UIManager::EnableNewLocationNotice(int lv) {
    if (!newLocationNoticePanel) return;
    newLocationNoticePanel->SetupDisplay(lv);
    if (newLocationNoticePanel->parent) newLocationNoticePanel->parent->SetActive(true);
}

void UIManager::ShowNotice(const std::string& notice) {
    if (noticeHelper) noticeHelper->ShowAdLoading(notice);
}

void UIManager::TogglePopUpSFX(bool turnOn) { PlayUiSound(turnOn ? &SoundEvents::popupOn : &SoundEvents::popupOff); }

void UIManager::LoadBannerAds() {
    if (AdsService::instance) AdsService::instance->LoadBannerAd();
}

void UIManager::DestroyBannerAds() {
    if (AdsService::instance) AdsService::instance->DestroyBannerAd();
}

void UIManager::AddMoney(bool oneMil) {
    if (GoldManager::instance) GoldManager::instance->AddGoldByCheat(oneMil ? IdleNumber(10, 6) : IdleNumber(10, 9));
}

// ---- zones ----

void UIManager::onClickNavigation() {
    Navigation* navigation = Navigation::Instance;
    if (!navigation) return;
    if (navigation->isDisplay)
        navigation->Hide();
    else
        navigation->Init();
}

void UIManager::SwitchUI(int index) {
    // Choosing the current zone again does nothing. The size is cast before 1 is taken off, so an
    // empty list gives -1 and refuses any index instead of wrapping round.
    if (index == currentIndex || index < 0 || index > static_cast<int>(AreaUIGroupList.size()) - 1) return;
    // All groups are switched off before the chosen one is switched on, so an object shared by two
    // groups ends up visible.
    for (const AreaUIGroup& group : AreaUIGroupList) {
        for (engine::GameObject* object : {group.buttonGroup, group.decalButton, group.indicator})
            if (object) object->SetActive(false);
    }
    const AreaUIGroup& shown = AreaUIGroupList[static_cast<std::size_t>(index)];
    for (engine::GameObject* object : {shown.buttonGroup, shown.decalButton, shown.indicator})
        if (object) object->SetActive(true);
    // Set before the navigation is initialised again, so that anything reading the index there
    // finds the new zone.
    currentIndex = index;
    if (Navigation::Instance && Navigation::Instance->isDisplay) Navigation::Instance->Init();
}

void UIManager::UpdateDecorNotice_New(bool isActive, int Id, const std::string& name) {
    // A given name wins over the id. With an empty name, id 1 looks for "China"; the result has to
    // equal the group's name exactly for its dot to change.
    std::string zone = name;
    if (zone.empty()) {
        if (Id == 2) zone = "Mexico";
        else if (Id == 1) zone = "China";
        else if (Id == 0) zone = "Japan";
    }
    for (const AreaUIGroup& group : AreaUIGroupList) {
        if (group.name != zone || !group.decalButton) continue;
        // The notice dot is expected to be the first child of the decoration button.
        if (engine::GameObject* dot = group.decalButton->child(0)) dot->SetActive(isActive);
    }
}

// ---- boosts ----

void UIManager::OnClickX2Price(float min) {
    // The time comes in minutes. With no boost running a countdown starts; otherwise the time is
    // added to what remains, up to kLongestTimerSeconds, and the running coroutine picks it up on
    // its next step. With 90 s left, one more minute makes 150 s if the cap allows it.
    const float seconds = min * 60.0f;
    if (!isX2)
        StartMoneyCountdown(seconds);
    else
        remainingMoneyBoostCountdownTime = std::min(remainingMoneyBoostCountdownTime + seconds, kLongestTimerSeconds);
    PublishBoosts();
}

void UIManager::OnBoostGameSpeed(float min) {
    const float seconds = min * 60.0f;
    if (!isSpeedBoost)
        StartSpeedCountdown(seconds);
    else
        remainingSpeedBoostCountdownTime = std::min(remainingSpeedBoostCountdownTime + seconds, kLongestTimerSeconds);
    PublishBoosts();
}

void UIManager::TriggerLuckyWheelCD(float time) { StartLuckyWheelCountdown(time); }

engine::Connection UIManager::WatchBoosts(std::function<void(const BoostState&, const BoostState&)> handler,
                                          const void* owner) {
    return engine::Watch(BoostsChanged, boosts_, std::move(handler), owner);
}

void UIManager::PublishBoosts() {
    BoostState now;
    now.doubledIncome = isX2;
    now.doubledSpeed = isSpeedBoost;
    // The seconds are reported as 0 while the boost is off, even if a restored time is already in
    // the field.
    now.doubledIncomeSeconds = isX2 ? remainingMoneyBoostCountdownTime : 0.0f;
    now.doubledSpeedSeconds = isSpeedBoost ? remainingSpeedBoostCountdownTime : 0.0f;
    // Callers may publish freely, since an unchanged state raises no event. While a boost runs,
    // its falling seconds make about one event a second, and none while the game is stopped.
    if (now == boosts_) return;
    // The new state is stored before the handlers run, so one that publishes again compares
    // against the current state and not the old one.
    const BoostState before = std::exchange(boosts_, now);
    BoostsChanged.Invoke(before, now);
}

// A countdown never runs twice: a restart replaces the one that runs.
void UIManager::StartMoneyCountdown(float countDownTime) {
    if (moneyCountdown_) StopCoroutine(moneyCountdown_);
    moneyCountdown_ = StartCoroutine(MoneyBoostCountdown(countDownTime));
}

void UIManager::StartSpeedCountdown(float countDownTime) {
    if (speedCountdown_) StopCoroutine(speedCountdown_);
    speedCountdown_ = StartCoroutine(SpeedBoostCountdown(countDownTime));
}

void UIManager::StartLuckyWheelCountdown(float countDownTime) {
    if (luckyWheelCountdown_) StopCoroutine(luckyWheelCountdown_);
    luckyWheelCountdown_ = StartCoroutine(LuckyWheelCountdown(countDownTime));
}

void UIManager::ShowBoostArriving(engine::RectTransform* panel) {
    engine::Ref<UIManager> self(this);
    engine::Ref<engine::RectTransform> shown(panel);
    // The panel slides out where the player sees it, then swells once.
    RewardBeat::Play([self, shown] {
        if (!self) return;
        self->UpdateUIQueue(false);
        if (!shown) return;
        engine::Ref<engine::RectTransform> popped = shown;
        // SlidePanel moves in two legs of kColumnSlideSeconds each, so the swell waits for both
        // and starts when the panel has arrived.
        self->Invoke("PopBoostPanel", kColumnSlideSeconds * 2.0f, [popped] {
            if (popped) Pop(popped->transform());
        });
    });
}

engine::Routine UIManager::MoneyBoostCountdown(float countDownTime) {
    // Zero means carry on from the field, which is how UpdateTimer resumes a restored boost; a
    // positive time replaces what is there.
    if (countDownTime > 0) remainingMoneyBoostCountdownTime = countDownTime;
    isX2 = true;
    PublishBoosts();
    OnX2Money.Invoke();
    ShowBoostArriving(moneyBoostPanel());
    // The field is read afresh on each pass, so time added by OnClickX2Price lengthens this same
    // loop.
    while (remainingMoneyBoostCountdownTime > 0) {
        if (moneyBoostTimerTxt) moneyBoostTimerTxt->text = CountdownText(remainingMoneyBoostCountdownTime);
        co_await engine::WaitForSecondsRealtime{1.0f};
        // A stopped game (loading, an advertisement) does not use up the boost.
        if (engine::Time::timeScale() != 0.0f) remainingMoneyBoostCountdownTime -= 1.0f;
        PublishBoosts();
    }
    isX2 = false;
    // Cleared before UpdateUIQueue, which reads it to decide whether the ad button returns to its
    // slot.
    isAdsClick = false;
    PublishBoosts();
    UpdateUIQueue(false);
    OnFinishX2Money.Invoke();
}

engine::Routine UIManager::SpeedBoostCountdown(float countDownTime) {
    if (countDownTime > 0) remainingSpeedBoostCountdownTime = countDownTime;
    isSpeedBoost = true;
    PublishBoosts();
    if (GameManager::instance) GameManager::instance->increaseSpeed(2);
    ShowBoostArriving(speedBoostPanel());
    while (remainingSpeedBoostCountdownTime > 0) {
        if (speedBoostTimerTxt) speedBoostTimerTxt->text = CountdownText(remainingSpeedBoostCountdownTime);
        co_await engine::WaitForSecondsRealtime{1.0f};
        // Only a time scale of 0 holds the timer. At any other pace one second comes off per real
        // second, so doubled speed does not use the boost up twice as fast.
        if (engine::Time::timeScale() != 0.0f) remainingSpeedBoostCountdownTime -= 1.0f;
        PublishBoosts();
    }
    isSpeedBoost = false;
    PublishBoosts();
    UpdateUIQueue(false);
    // Puts the game back to normal pace; it pairs with the increaseSpeed(2) made when the
    // countdown began.
    if (GameManager::instance) GameManager::instance->increaseSpeed(1);
}

engine::Routine UIManager::LuckyWheelCountdown(float countDownTime) {
    if (countDownTime > 0) remainingLuckyWheelCDTime = countDownTime;
    if (luckyWheelTimerTxt) luckyWheelTimerTxt->gameObject().SetActive(true);
    // The notice icon is shrunk away while the wheel is locked and grows back when the lock ends.
    SetNoticeIconScale(0.0f, true);
    // The wheel's lock is wall-clock time: it runs on while the game is stopped.
    while (remainingLuckyWheelCDTime > 0) {
        if (luckyWheelTimerTxt) luckyWheelTimerTxt->text = CountdownText(remainingLuckyWheelCDTime);
        co_await engine::WaitForSecondsRealtime{1.0f};
        remainingLuckyWheelCDTime -= 1.0f;
    }
    if (luckyWheelTimerTxt) luckyWheelTimerTxt->gameObject().SetActive(false);
    SetNoticeIconScale(1.0f, true);
}

void UIManager::SetNoticeIconScale(float scale, bool animate) {
    if (!luckyWheelNoticeIcon) return;
    engine::Transform& icon = luckyWheelNoticeIcon->transform();
    if (!animate) {
        icon.localScale = glm::vec3(scale);
        return;
    }
    // An icon already at the wanted size needs no tween.
    if (icon.localScale == glm::vec3(scale)) return;
    engine::Tween::Scale(icon, scale, kNoticeIconSeconds).SetLink(luckyWheelNoticeIcon->gameObject());
}

void UIManager::ToogleHideShowLuckyWheelCoolDown(bool isEnable) {
    // Only the alpha changes. Whether the label is active stays with LuckyWheelCountdown, which
    // goes on updating the text while it is invisible.
    if (luckyWheelTimerTxt) luckyWheelTimerTxt->color.a = isEnable ? 1.0f : 0.0f;
}

// ---- stored countdowns ----

void UIManager::UpdateTimer() {
    using engine::Preferences;
    // Stored timers come from a file the player can edit: within 0 and the longest timer.
    auto stored = [](const std::string& key) {
        const float value = Preferences::GetFloat(key, 0);
        if (value >= 0 && value <= kLongestTimerSeconds) return value;
        // Reached by negative, too large and NaN values. Only a value above the limit becomes the
        // limit; -5 and NaN, which fails each comparison, both become 0.
        const float safe = value > kLongestTimerSeconds ? kLongestTimerSeconds : 0.0f;
        engine::Log::Warning("Stored timer " + key + " is out of range; using " + std::to_string(safe) + " s");
        return safe;
    };
    // All the times are read before any countdown starts, because the column layout looks at both
    // boosts together.
    remainingMoneyBoostCountdownTime = stored(KEY_MONEY_BOOST_TIMER);
    remainingSpeedBoostCountdownTime = stored(KEY_SPEED_BOOST_TIMER);
    remainingLuckyWheelCDTime = stored(KEY_LUCKYWHEEL_BOOST_TIMER);
    const bool adsClicked = Preferences::GetInt(KEY_ADS_CLICKED, 0) == 1;
    isAdsClick = adsClicked;
    // From here on the fields hold this run's timers, and SaveTimer may overwrite the stored ones.
    timersRestored_ = true;

    bool started = false;
    if (remainingMoneyBoostCountdownTime > 0) {
        StartMoneyCountdown(0);
        started = true;
    } else if (adsClicked) {
        // The ad flag means nothing without a running money boost, and left set it would make
        // onClickAdsMoneyX2 refuse every tap.
        isAdsClick = false;
    }
    if (remainingSpeedBoostCountdownTime > 0) {
        StartSpeedCountdown(0);
        started = true;
    }
    if (remainingLuckyWheelCDTime > 0) {
        // Set without a tween, so the icon does not visibly shrink just after loading.
        SetNoticeIconScale(0.0f, false);
        StartLuckyWheelCountdown(0);
    } else {
        SetNoticeIconScale(1.0f, false);
    }
    // A started countdown slides the column itself through ShowBoostArriving; with none, the
    // column is put in place at once.
    if (!started) UpdateUIQueue(true);
}

void UIManager::SaveTimer() {
    // Before the stored countdowns were read back (during loading) the fields hold nothing of
    // this run yet; writing them would wipe boosts the player still has.
    if (!timersRestored_) {
        Log::Warning("UI MANAGER TIMERS NOT RESTORED, KEEP STORED TIMERS");
        return;
    }
    using engine::Preferences;
    // What is stored is the time left, not an end time, so UpdateTimer resumes with the same
    // number of seconds.
    Preferences::SetFloat(KEY_MONEY_BOOST_TIMER, remainingMoneyBoostCountdownTime);
    Preferences::SetFloat(KEY_SPEED_BOOST_TIMER, remainingSpeedBoostCountdownTime);
    Preferences::SetFloat(KEY_LUCKYWHEEL_BOOST_TIMER, remainingLuckyWheelCDTime);
    Preferences::SetInt(KEY_ADS_CLICKED, isAdsClick ? 1 : 0);
}

// ---- the boost column ----

void UIManager::SlidePanel(engine::RectTransform& panel, engine::GameObject& link, glm::vec2 target) {
    engine::RectTransform* rect = &panel;
    engine::GameObject* owner = &link;
    // Moves in two legs: first y to the right row, then x in or out of the screen. Each leg writes
    // one axis and reads the other as it stands, and the second starts only when the first
    // completes.
    engine::Tween::To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }, target.y, kColumnSlideSeconds)
        .SetLink(link)
        .OnComplete([rect, owner, x = target.x] {
            engine::Tween::To(
                rect, [rect] { return rect->anchoredPosition().x; },
                [rect](float value) { rect->SetAnchoredPosition({value, rect->anchoredPosition().y}); }, x,
                kColumnSlideSeconds)
                .SetLink(*owner);
        });
}

void UIManager::UpdateUIQueue(bool isInstance) {
    // Goes by the remaining times and not by isX2 or isSpeedBoost, so at the end of a countdown
    // the time already at 0 is enough to send its panel out.
    const BoostColumn column = BoostColumnFor(remainingMoneyBoostCountdownTime > 0,
                                              remainingSpeedBoostCountdownTime > 0, isAdsClick);
    engine::RectTransform* money = moneyBoostPanel();
    engine::RectTransform* speed = speedBoostPanel();
    engine::RectTransform* button = x2MoneyAdsButtonRect();
    if (isInstance) {
        if (money) money->SetAnchoredPosition(column.moneyPanel);
        if (speed) speed->SetAnchoredPosition(column.speedPanel);
        if (button) {
            button->SetAnchoredPosition(column.adsButton);
            // Keeps x and y and sets the local z to 0.
            button->transform().localPosition = glm::vec3(glm::vec2(button->transform().localPosition.get()), 0.0f);
        }
        return;
    }
    // A panel is found only through its timer label, so a non-null panel also means the label can
    // be dereferenced here.
    if (money) SlidePanel(*money, moneyBoostTimerTxt->gameObject(), column.moneyPanel);
    if (speed) SlidePanel(*speed, speedBoostTimerTxt->gameObject(), column.speedPanel);
    if (button) {
        engine::RectTransform* rect = button;
        // Only x is moved, since BoostColumnFor gives the button kColumnTopY in every case.
        engine::Tween::To(
            rect, [rect] { return rect->anchoredPosition().x; },
            [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, column.adsButton.x,
            kColumnSlideSeconds)
            .SetLink(x2MoneyAdsBtn->gameObject());
    }
}

// ---- the x2-money advertisement ----

void UIManager::onClickAdsMoneyX2() {
    engine::RectTransform* button = x2MoneyAdsButtonRect();
    // Only a button that stands in its slot takes a tap; while it slides it is not there.
    if (!button || button->anchoredPosition().x != kAdsButtonShownX || isAdsClick) return;
    engine::Ref<UIManager> self(this);
    RequestRewardedAd(
        serviceCallbacks_,
        [self] {
            if (!self) return;
            // Set before the boost is applied, so that a column update made from there already
            // gives the button's slot to the money panel.
            self->isAdsClick = true;
            self->OnClickX2Price(1);
            RewardBeat::Play([self] {
                if (!self) return;
                engine::RectTransform* rect = self->x2MoneyAdsButtonRect();
                // If the money boost was already running, only its time grew and no arrival was
                // queued. The button then still stands in its slot, and the column has to be moved
                // from here.
                if (rect && rect->anchoredPosition().x == kAdsButtonShownX) self->UpdateUIQueue(false);
            });
        },
        {}, [] { Log::Warning("Can not Load Ads For x2 Money Reward"); });
}

}  // namespace game
