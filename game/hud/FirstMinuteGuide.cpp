#include "game/hud/FirstMinuteGuide.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/hud/BestValueBadge.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/progression/UpgradePayment.h"

namespace game {

namespace {

// A save whose gate or Japan levels differ from a new game's has bought before: a player who
// started before the guide existed is not shown the first purchase.
bool BoughtBefore() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    const GameData* data = persistence ? persistence->getGameData() : nullptr;
    if (!data) return false;
    StallLevel fresh;
    fresh.isUnlocked = data->japanStall.isUnlocked;
    return !(data->gateData == GateLevel()) || !(data->japanStall == fresh);
}

}  // namespace

void FirstMinuteGuide::Start() {
    // A purchase is gold going out; the first one ends the first step.
    if (GoldManager::instance)
        goldConnection_ = GoldManager::instance->WatchGold([this](const IdleNumber& before, const IdleNumber& after) {
            if (before > after && Playing()) {
                GuideProgress::MarkShown(Step::FirstPurchase);
                if (showing_ == Step::BestMark) Show(std::nullopt, nullptr);
            }
        });
    Show(std::nullopt, nullptr);
}

void FirstMinuteGuide::OnDisable() { Show(std::nullopt, nullptr); }

bool FirstMinuteGuide::Playing() const {
    return gateManager && gateManager->finishedSetup() && engine::Time::timeScale() > 0.0f;
}

bool FirstMinuteGuide::PlayerTouched() const {
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

bool FirstMinuteGuide::Reachable(engine::GameObject& target) const {
    if (!target.activeInHierarchy()) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    const std::optional<glm::vec2> at = events ? events->ScreenPointOf(target) : std::nullopt;
    if (!at) return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(*at);
    if (hits.empty() || !hits.front().gameObject) return false;
    for (const engine::GameObject* o = hits.front().gameObject.get(); o; o = o->parent())
        if (o == &target) return true;
    return false;
}

MyButton* FirstMinuteGuide::FirstUpgrade(engine::GameObject& panel) {
    MyButton* best = nullptr;
    bool bestAffordable = false;
    for (MyButton* button : panel.GetComponentsInChildren<MyButton>()) {
        if (!button->gameObject().activeInHierarchy() || button->maxed || button->isUnder || button->forLater || !button->price)
            continue;
        const bool affordable = CanAfford(button->price);
        if (best && bestAffordable && !affordable) continue;
        if (!best || (affordable && !bestAffordable) || *best->price > *button->price) {
            best = button;
            bestAffordable = affordable;
        }
    }
    return best;
}

bool FirstMinuteGuide::Present(Step step, engine::GameObject*& target) const {
    target = nullptr;
    const UIManager* hud = UIManager::Instance;
    switch (step) {
        case Step::WelcomeBack: return welcomeBackPopup && welcomeBackPopup->activeInHierarchy();
        case Step::Report: return reportPopup && reportPopup->activeInHierarchy();
        case Step::ClosedArea:
            for (const AreaManager* area : areas)
                if (hud && area && area->Contruction && area->Contruction->activeInHierarchy() &&
                    hud->currentIndex == area->Id + 1)
                    return true;
            return false;
        case Step::FirstPurchase: {
            const std::size_t zone = hud ? static_cast<std::size_t>(hud->currentIndex) : 0;
            engine::GameObject* panel =
                hud && zone < hud->AreaUIGroupList.size() ? hud->AreaUIGroupList[zone].buttonGroup : nullptr;
            MyButton* first = panel && panel->activeInHierarchy() ? FirstUpgrade(*panel) : nullptr;
            target = first && Reachable(first->gameObject()) ? &first->gameObject() : nullptr;
            return target != nullptr;
        }
        case Step::BestMark: {
            engine::GameObject* holder = bestValue ? bestValue->Holder() : nullptr;
            target = holder && Reachable(*holder) ? holder : nullptr;
            return target != nullptr;
        }
    }
    return false;
}

std::optional<GuideProgress::Step> FirstMinuteGuide::TipDue(engine::GameObject*& target) const {
    // The popups' tips first (they cover the rest), then a closed area, then the hand's steps in
    // their order: BEST only after the first purchase.
    static constexpr Step kOrder[] = {Step::WelcomeBack, Step::Report, Step::ClosedArea, Step::FirstPurchase,
                                      Step::BestMark};
    target = nullptr;
    for (const Step step : kOrder) {
        if (GuideProgress::Shown(step)) continue;
        if (Present(step, target)) return step;
        if (step == Step::FirstPurchase) return std::nullopt;
    }
    return std::nullopt;
}

void FirstMinuteGuide::Update() {
    if (!Playing()) {
        Show(std::nullopt, nullptr);
        return;
    }
    if (!checkedOldSave_) {
        checkedOldSave_ = true;
        if (BoughtBefore()) GuideProgress::MarkShown(Step::FirstPurchase);
    }
    if (!GuideProgress::TipsOn()) {
        Show(std::nullopt, nullptr);
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    // A tip on the screen stays its time, or until the player touches the screen; the hand on
    // the first upgrade stays until the first purchase.
    if (showing_ && *showing_ != Step::FirstPurchase) {
        shownFor_ += dt;
        engine::GameObject* target = nullptr;
        if (shownFor_ < kTipSeconds && !PlayerTouched() && Present(*showing_, target)) {
            bob_ += dt;
            Show(showing_, target);
            return;
        }
        Show(std::nullopt, nullptr);
        return;  // the next step waits a frame
    }
    engine::GameObject* target = nullptr;
    const std::optional<Step> due = TipDue(target);
    if (due != showing_) shownFor_ = 0.0f;
    // A step counts as shown once on the screen: a restart does not show it again (the first
    // purchase's hand is the exception: it stays until the purchase).
    if (due && *due != Step::FirstPurchase) GuideProgress::MarkShown(*due);
    bob_ += dt;
    Show(due, target);
}

void FirstMinuteGuide::Show(std::optional<Step> step, engine::GameObject* target) {
    showing_ = step;
    handTarget_ = target;
    if (tip) {
        tip->SetActive(step.has_value());
        if (step) engine::RectTransform::Of(*tip).SetAnchoredPosition(tipPlaces[static_cast<std::size_t>(*step)]);
    }
    if (step && tipText) tipText->text = kTips[static_cast<std::size_t>(*step)];
    if (!hand) return;
    hand->SetActive(target != nullptr);
    if (!target) return;
    const engine::RectTransform* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The fingertip rests on the lower part of the target, the hand leaning in from the nearer
    // screen edge's other side, so the target's title stays readable and the hand on the screen.
    const engine::Rect box = rect->rect();
    const glm::vec3 centre(rect->GetLocalToWorld() * glm::vec4(box.center(), 0.0f, 1.0f));
    const bool rightHalf = centre.x > 0.5f * static_cast<float>(engine::Screen::width());
    const float side = rightHalf ? -1.0f : 1.0f;
    const glm::vec2 local = box.center() + glm::vec2(side * kFingertipAcross * box.width, -kFingertipDown * box.height);
    const glm::vec3 fingertip(rect->GetLocalToWorld() * glm::vec4(local, 0.0f, 1.0f));
    const float phase = 0.5f + 0.5f * std::cos(bob_ * 3.14159265f / kBobSeconds);
    const float scale = hand->transform().lossyScale().y;
    hand->transform().SetLocalEulerAngles({0.0f, 0.0f, -side * kLeanDegrees});
    const float lean = kLeanDegrees * 3.14159265f / 180.0f;
    const glm::vec3 up(side * std::sin(lean), std::cos(lean), 0.0f);
    hand->transform().SetPosition(fingertip + up * (kBobPixels * phase * scale));
}

}  // namespace game
