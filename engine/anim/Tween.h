#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Easing.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class TweenManager;

// How a tween with several loops starts each new loop.
enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // plays backwards to the start value, then forwards again
};

// How a rotation tween reaches its target angles.
enum class RotateMode {
    Fast,           // the shortest way round (at most 180 degrees per axis)
    FastBeyond360,  // angle by angle, so 720 turns twice
};

enum class PathType { Linear, CatmullRom };

// How a path tween turns its object when it orients it along the path.
enum class PathMode {
    Full3D,     // looks along the path in space
    TopDown2D,  // turns about the world up axis only
};

// A value animated from its start to an end over a duration, then gone. Tweens are made by the
// static functions below, owned and advanced by the TweenManager in the systems' Update phase
// (after the components' Update and the waiting routines), and deleted once they complete or are
// killed: keep a Ref<Tween> to look at one later. A tween on a scene object stops, without its
// completion callback, when that object is deleted; SetLink ties it to a second object as well.
//
//   Tween::Scale(panel.transform(), 1.0f, 0.25f).SetEase(Ease::Linear);
//   Tween::Move(car.transform(), end, 20.0f).SetDelay(2.0f).OnComplete([this] { Restart(); });
//
// The start value is read when the tween starts moving, after its delay.
class Tween final : public Object {
public:
    using Callback = std::function<void()>;

    // ---- making tweens (the scene object of the transform is the tween's target) ----
    static Tween& Move(Transform& transform, const glm::vec3& worldEnd, float duration);
    static Tween& LocalMove(Transform& transform, const glm::vec3& localEnd, float duration);
    // Local scale.
    static Tween& Scale(Transform& transform, const glm::vec3& end, float duration);
    static Tween& Scale(Transform& transform, float uniformEnd, float duration);
    // World rotation to Euler angles in degrees.
    static Tween& Rotate(Transform& transform, const glm::vec3& eulerEnd, float duration,
                         RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotate(Transform& transform, const glm::vec3& eulerEnd, float duration,
                              RotateMode mode = RotateMode::Fast);
    static Tween& RotateQuaternion(Transform& transform, const glm::quat& worldEnd, float duration);
    // World position through `waypoints`, starting where the object stands when the tween
    // starts, at constant speed; `resolution` is the samples per segment used to measure it.
    static Tween& Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                       PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D,
                       int resolution = 10);
    // Any value through a getter and a setter (a UI rectangle's anchored x, a colour's alpha).
    // `target` may be null; when set, the tween dies with it and Kill(target) finds it.
    static Tween& To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                     float end, float duration);
    static Tween& To(Object* target, std::function<glm::vec2()> getter,
                     std::function<void(glm::vec2)> setter, const glm::vec2& end, float duration);
    static Tween& To(Object* target, std::function<glm::vec3()> getter,
                     std::function<void(glm::vec3)> setter, const glm::vec3& end, float duration);
    // A number from `from` to `to` handed to `onValue` every update (counting texts).
    static Tween& Float(Object* target, float from, float to, float duration, std::function<void(float)> onValue);

    // Kills every tween whose target is `target` (completing them first when asked); returns
    // how many were killed.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static bool IsTweening(const Object& target);

    // ---- settings, chainable ----
    // Default: the manager's defaultEase (OutQuad). `overshoot` is Back's strength or Elastic's
    // amplitude; `period` is Elastic's.
    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot, float period = Easing::kDefaultPeriod);
    // A custom curve from progress 0..1 to a fraction of the change (0 = start, 1 = end).
    Tween& SetEase(AnimationCurve curve);
    // Seconds (in the tween's own time) before it starts; once, before the first loop.
    Tween& SetDelay(float seconds);
    // Number of plays; -1 loops forever. Default 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances in real time, unaffected by the time scale; false (default): game time.
    Tween& SetUpdate(bool independentOfTimeScale);
    // The tween also dies with `owner`.
    Tween& SetLink(Object& owner);
    // Path tweens: turn the object to face along the path while it moves.
    Tween& SetOrientToPath(bool orient = true);

    Tween& OnStart(Callback callback);         // when it starts moving, after the delay
    Tween& OnUpdate(Callback callback);        // after every change of the value
    Tween& OnStepComplete(Callback callback);  // at the end of every loop
    Tween& OnComplete(Callback callback);      // once, at the end of the last loop (never for -1 loops)
    Tween& OnKill(Callback callback);          // once, when it ends for any reason

    // ---- control ----
    // Stops the tween where it is, or, with `complete`, jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // ---- state ----
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && started_; }
    bool IsComplete() const { return completed_; }
    bool independentUpdate() const { return independentUpdate_; }
    float duration() const { return duration_; }  // one loop, seconds
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    int completedLoops() const { return completedLoops_; }
    float elapsed() const { return static_cast<float>(elapsed_); }  // seconds since it started, all loops
    Object* target() const { return target_.get(); }

    // ---- used by TweenManager ----
    void Advance(double deltaTime);

private:
    friend class TweenManager;
    Tween() = default;

    static Tween& Create(Object* target, float duration);
    bool Alive() const;
    float EasedProgress(float linear) const;
    void Startup();
    void Render(bool finished, int loopIndex, float linear);
    void Finish(bool runComplete);

    // What the tween animates: `capture` reads the start value, `apply` sets the value for an
    // eased progress (0 = start, 1 = end, beyond for overshooting curves).
    std::function<void()> capture_;
    std::function<void(float)> apply_;

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool independentUpdate_ = false;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = Easing::kDefaultOvershoot;
    float period_ = Easing::kDefaultPeriod;
    std::optional<AnimationCurve> curve_;

    Ref<Object> target_;
    bool hasTarget_ = false;
    Ref<Object> link_;
    bool hasLink_ = false;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    // Storage of the built-in tweens' start and end values.
    glm::vec3 from_{0.0f}, to_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f}, toRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> waypoints_;
    PathType pathType_ = PathType::CatmullRom;
    PathMode pathMode_ = PathMode::Full3D;
    int pathResolution_ = 10;
    CatmullRomPath path_;
    bool orientToPath_ = false;

    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completed_ = false;
};

}  // namespace engine
