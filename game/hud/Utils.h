#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Animator;
class Camera;
class RandomGenerator;
class RectTransform;
}  // namespace engine

namespace game {

// Small conveniences shared by the HUD, the park and the camera: whether the finger is over a
// widget, money texts, distinct random numbers, waiting for an animator state, canvas points.
class Utils {
public:
    // The main camera, looked up again whenever the cached one is gone; null when there is none.
    static engine::Camera* Camera();

    // True when any widget is under the pointer (the first touch, else the mouse).
    static bool IsOverUI();
    // True when a widget on the layer named "UI" is under the pointer.
    static bool IsPointerOverUIElement();

    // Money with "," decimals and "." groups and no currency sign: 1234567 -> "1.234.567 ".
    static std::string FormatVietNameseMoney(double value, int rounded);
    // Money with "." decimals, "," groups and "$": 1234567 -> "$1,234,567".
    static std::string FormatUSMoney(double value, int rounded);

    // `count` distinct integers of [minValue, maxValue) in random order. A count beyond the
    // range's size gives the whole range. Draws from `random`, or the engine's generator.
    static std::vector<int> GenerateRandomNumbers(int count, int minValue, int maxValue,
                                                  engine::RandomGenerator* random = nullptr);

    // Waits until layer 0 of `anim` plays `CurrentAnim` past its end (normalised time above 1),
    // then runs `Oncomplete` on the following frame.
    static engine::Routine CheckAnimationCompleted(engine::Ref<engine::Animator> anim, std::string CurrentAnim,
                                                   std::function<void()> Oncomplete);

    // The element's position taken as a screen point, in the element's own rectangle
    // coordinates (through the main camera for world-space canvases).
    static glm::vec2 GetWorldPositionOfCanvasElement(engine::RectTransform& element);

    // One shared wait per duration, made on the first request.
    static const engine::WaitForSeconds& GetWait(float time);

    // --- static caches ---
    static inline engine::Ref<engine::Camera> _camera;
    static inline std::map<float, engine::WaitForSeconds> WaitDictionary;
    // The pointer record and hit list of the last UI test.
    static inline engine::PointerEventData _eventDataCurrentPos;
    static inline std::vector<engine::RaycastResult> _results;

private:
    static void RaycastPointer();
};

}  // namespace game
