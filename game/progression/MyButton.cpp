/*
 * Drives the look and the clickability of an upgrade button from several states: affordable,
 * maxed, under its requirement, or kept for later. Offer stores the price and enables the button
 * by the player's gold, while the maxed state overrides both that and the requirement toggle. A
 * press on a button that is disabled only for lack of gold is remembered, and the click that
 * follows shows the missing amount and shakes the button.
 */
#include "game/progression/MyButton.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/progression/UpgradePayment.h"

namespace game {
namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::Button* MyButton::GetButton() const {
    return GetComponent<engine::Button>();
}

void MyButton::SetInteractable(bool interactable) {
    if (engine::Button* button = GetButton()) button->interactable = interactable;
}

void MyButton::SetText(const std::string& newTxt) {
    if (!lvlText) return;
    if (auto* label = lvlText->GetComponent<engine::Text>()) label->text = newTxt;
}

void MyButton::ToggleButton(bool enable) {
    if (maxed) return;
    SetInteractable(enable);
}

// A button without a separate price label hides its main text instead. The flag is stored last and
// from then on blocks ToggleButton and ToggleIsUnderRequirement until this is called with false.
void MyButton::ToggleMaxOutButton(bool isMaxed) {
    SetInteractable(!isMaxed);
    // The title stays: the player reads which upgrade is at its maximum.
    Show(priceText ? priceText : text, !isMaxed);
    // Under its requirement the button shows lvlText in place of the title, so the title must stay
    // hidden then.
    if (priceText && !isUnder) Show(text, true);
    Show(maxText, isMaxed);
    maxed = isMaxed;
}

void MyButton::Offer(const std::optional<IdleNumber>& nextPrice) {
    price = nextPrice;
    ToggleButton(CanAfford(nextPrice));
}

std::string MyButton::ShortfallText(const IdleNumber& price, const IdleNumber& gold) {
    // Affordable means strictly more gold than the price: one more than the difference.
    IdleNumber missing = IdleNumber(price) - IdleNumber(gold) + IdleNumber(1, 0);
    return "need " + missing.ToString() + " more";
}

void MyButton::OnPointerDown(engine::PointerEventData&) {
    const engine::Button* button = GetButton();
    // Judged at the press, because a click that buys may already have disabled the button by the
    // time OnPointerClick runs and would then look refused.
    refusedAtPress_ = !maxed && !isUnder && price && button && !button->IsInteractable() && GoldManager::instance &&
                      !CanAfford(price);
}

void MyButton::OnPointerClick(engine::PointerEventData&) {
    if (!refusedAtPress_) return;
    refusedAtPress_ = false;
    ShowShortfall();
}

void MyButton::ShowShortfall() {
    if (!price || !GoldManager::instance) return;
    if (shortfallText) {
        // In the price's place for a moment: the price and what is missing are the same line.
        shortfallText->text = ShortfallText(*price, GoldManager::instance->currentGold);
        shortfallText->gameObject().SetActive(true);
        Show(priceText, false);
        engine::Ref<MyButton> owner(this);
        Invoke("HideShortfall", kShortfallSeconds, [owner] {
            if (!owner) return;
            if (owner->shortfallText) owner->shortfallText->gameObject().SetActive(false);
            // The button may have reached its maximum while the shortfall was showing, and then
            // the price stays hidden.
            Show(owner->priceText, !owner->maxed);
        });
    }
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // The resting position is taken only when no shake is running; a second click in mid-shake
    // would otherwise store a displaced position and the button would drift.
    if (!shaking_) shakeBaseX_ = rect.anchoredPosition().x;
    shaking_ = true;
    engine::Tween::Kill(*this);
    engine::Ref<MyButton> self(this);
    engine::Tween::Float(this, 0.0f, 1.0f, kShakeSeconds, [self](float t) {
        if (!self) return;
        engine::RectTransform& r = engine::RectTransform::Of(self->gameObject());
        // Three full sine swings that fade out linearly: at t = 1/12 the sine peaks and the offset
        // is 11/12 of kShakePixels, at t = 1 it is zero.
        const float offset = std::sin(t * 6.2831853f * 3.0f) * (1.0f - t) * kShakePixels;
        r.SetAnchoredPosition({self->shakeBaseX_ + offset, r.anchoredPosition().y});
    })
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (!self) return;
            engine::RectTransform& r = engine::RectTransform::Of(self->gameObject());
            r.SetAnchoredPosition({self->shakeBaseX_, r.anchoredPosition().y});
            self->shaking_ = false;
        });
}

// Lifting the requirement enables the button without looking at the price; affordability is
// applied by the next Offer or ToggleButton.
void MyButton::ToggleIsUnderRequirement(bool isUnderRequire) {
    if (isUnderRequire == isUnder || maxed) return;
    isUnder = isUnderRequire;
    Show(blur, isUnderRequire);
    if (lvlText) {
        lvlText->SetActive(isUnderRequire);
        Show(text, !isUnderRequire);
        SetInteractable(!isUnderRequire);
    }
}

void MyButton::ToggleIsUnderRequirement2(bool isUnderRequire) {
    if (!gameObject().activeSelf()) return;
    SetInteractable(!isUnderRequire);
}

void MyButton::ToggleForLater(bool later, const std::string& note) {
    forLater = later;
    // The blur serves two states, so ending "later" keeps it while the requirement is still unmet.
    Show(blur, later || isUnder);
    Show(title, !later);
    if (!laterText) return;
    if (auto* label = laterText->GetComponent<engine::Text>()) label->text = note;
    laterText->SetActive(later);
}

bool MyButton::IsEnable() const {
    // Own flag, not the hierarchy: a decoration button inside a closed popup still counts for
    // the HUD's notice mark.
    if (!gameObject().activeSelf()) return false;
    const engine::Button* button = GetButton();
    return button && button->interactable;
}

}  // namespace game
