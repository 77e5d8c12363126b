/*
 * Helpers built on a few static caches. Both pointer tests refill one shared hit list through the
 * same raycast, and both money formats take one path that differs only in the culture passed. The
 * cached main camera also serves the canvas point conversion. No lock guards the caches, so their
 * users must not run on several threads at once.
 */
#include "game/hud/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NumberFormat.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {
namespace {

// The money texts keep their own separators whatever the device's culture is.
engine::CultureInfo VietnameseMoneyCulture() {
    // The sign would follow the amount after a space, as Vietnamese prices are written; with no
    // sign the space goes too.
    return engine::CultureInfo{.name = "vi-Vi",
                               .decimalSeparator = ",",
                               .groupSeparator = ".",
                               .currencySymbol = "",
                               .currencyPositivePattern = "n $",
                               .currencyNegativePattern = "-n $"};
}

engine::CultureInfo UsMoneyCulture() {
    return engine::CultureInfo{.name = "us-US",
                               .decimalSeparator = ".",
                               .groupSeparator = ",",
                               .currencySymbol = "$",
                               .currencyPositivePattern = "$n",
                               .currencyNegativePattern = "-$n"};
}

// Money amounts pass through a decimal of 15 significant digits first, so a price that is a
// hair off its cents in binary (19.99 as 19.989999...) prints as it was meant.
double AsDecimal(double value) {
    if (!std::isfinite(value)) return value;
    char buffer[40];
    // One digit before the point and 14 after it make the 15. The longest text, with sign,
    // exponent and terminator, takes 23 characters. Both calls follow the same C locale, so the
    // decimal mark written is the one read back.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::strtod(buffer, nullptr);
}

std::string FormatMoney(double value, int rounded, const engine::CultureInfo& culture) {
    // Appended, not "+"-ed: g++ 12 at -O3 reports a false overlap for a literal "+" a string.
    std::string format = "C";
    // The number after "C" is the count of decimals: 2 gives "C2", while -3 is raised to "C0" and
    // 25 is cut to "C20".
    format += std::to_string(std::clamp(rounded, 0, 20));
    return engine::NumberFormat::Format(AsDecimal(value), format, culture);
}

}  // namespace

engine::Camera* Utils::Camera() {
    // A cached camera that still exists is kept, even if another has become the main one since.
    if (!_camera) _camera = engine::Camera::main;
    return _camera.get();
}

void Utils::RaycastPointer() {
    _eventDataCurrentPos = engine::PointerEventData{};
    _eventDataCurrentPos.position =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    // Emptied before the event system is sought, so without one both tests answer false instead of
    // repeating the last hits.
    _results = std::vector<engine::RaycastResult>{};
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->RaycastAll(_eventDataCurrentPos, _results);
}

bool Utils::IsOverUI() {
    RaycastPointer();
    return !_results.empty();
}

bool Utils::IsPointerOverUIElement() {
    RaycastPointer();
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    for (const engine::RaycastResult& hit : _results)
        if (hit.gameObject && hit.gameObject->layer == uiLayer) return true;
    return false;
}

std::string Utils::FormatVietNameseMoney(double value, int rounded) {
    static const engine::CultureInfo culture = VietnameseMoneyCulture();
    return FormatMoney(value, rounded, culture);
}

std::string Utils::FormatUSMoney(double value, int rounded) {
    static const engine::CultureInfo culture = UsMoneyCulture();
    return FormatMoney(value, rounded, culture);
}

// Draws without putting back: for 2 numbers of [1, 5) the pool is 1, 2, 3, 4; index 2 takes 3 and
// leaves 1, 2, 4. A negative count or an empty range gives an empty list. The pool holds the whole
// range, so a wide range costs memory even for a small count.
std::vector<int> Utils::GenerateRandomNumbers(int count, int minValue, int maxValue, engine::RandomGenerator* random) {
    std::vector<int> remaining;
    for (int n = minValue; n < maxValue; ++n) remaining.push_back(n);
    engine::RandomGenerator& generator = random ? *random : engine::Random::Generator();
    std::vector<int> result;
    const int draws = std::min<int>(std::max(count, 0), static_cast<int>(remaining.size()));
    result.reserve(static_cast<std::size_t>(draws));
    for (int i = 0; i < draws; ++i) {
        const int index = generator.Range(0, static_cast<int>(remaining.size()));
        result.push_back(remaining[static_cast<std::size_t>(index)]);
        // Erasing keeps the rest in ascending order; filling the gap with the last number would
        // change the results of a seeded generator.
        remaining.erase(remaining.begin() + index);
    }
    return result;
}

// The arguments are taken by value because the routine outlives the call that starts it.
engine::Routine Utils::CheckAnimationCompleted(engine::Ref<engine::Animator> anim, std::string CurrentAnim,
                                               std::function<void()> Oncomplete) {
    while (true) {
        // An animator destroyed during the wait ends the routine without running the callback.
        if (!anim) co_return;
        const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
        // The name is tested too, since the state playing before this one may already be past its
        // end. If the state is left before a frame sees it above 1, the wait goes on.
        if (state.IsName(CurrentAnim) && state.normalizedTime > 1.0f) break;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    if (Oncomplete) Oncomplete();
}

glm::vec2 Utils::GetWorldPositionOfCanvasElement(engine::RectTransform& element) {
    engine::EventCamera eventCamera;
    if (engine::Camera* camera = Camera()) {
        engine::Ref<engine::Camera> cam(camera);
        // The function holds a checked reference, not the bare pointer, so it reports failure once
        // the camera is gone.
        eventCamera.screenPointToRay = [cam](glm::vec2 point, glm::vec3& origin, glm::vec3& direction) {
            if (!cam) return false;
            const engine::Ray ray = cam->ScreenPointToRay(point, engine::Screen::size());
            origin = ray.origin;
            direction = ray.direction;
            return true;
        };
    }
    const glm::vec3 position = element.transform().position();
    glm::vec2 local{0.0f};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        element, {position.x, position.y}, eventCamera ? &eventCamera : nullptr, local);
    return local;
}

// Map entries do not move when others are added, so the returned reference stays valid while its
// entry exists. Durations match exactly, and nothing here removes entries, so computed,
// ever-changing times would keep growing the map.
const engine::WaitForSeconds& Utils::GetWait(float time) {
    auto it = WaitDictionary.find(time);
    if (it == WaitDictionary.end()) it = WaitDictionary.emplace(time, engine::WaitForSeconds{time}).first;
    return it->second;
}

}  // namespace game
