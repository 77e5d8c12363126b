/*
 * Builds tweens as pairs of closures, one reading the start value and one writing the value for an
 * eased progress, and runs them. Each factory goes through Create, which hands the tween to the
 * manager and returns a reference for chaining settings. Advance uses up the delay, calls Startup
 * once to read the start value, then turns elapsed time into a loop index and a 0..1 position for
 * Render. Render applies the value, runs the update and step callbacks and ends the tween through
 * Finish. Callbacks may kill the tween or delete its target, so killed_ and Alive() are checked
 * again after them.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Frame times are summed in binary; thirty frames of 1/30 s must still end a 1 s tween.
constexpr double kTimeEpsilon = 1e-6;

// Exact at both ends: game code compares a finished tween's value with its target (a widget's
// anchored x "exactly 175"), and a + (b - a) is not always b in floating point.
template <class V>
V Lerp(const V& a, const V& b, float k) {
    if (k == 1.0f) return b;
    if (k == 0.0f) return a;
    // Not clamped, so an overshooting ease passes the target: from 0 to 10 at k = 1.1 gives 11.
    return a + (b - a) * k;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float k) {
    if (k == 1.0f) return b;
    if (k == 0.0f) return a;
    // glm::slerp takes the shorter arc, which is why the Fast rotation modes never turn more than
    // half a circle when the ease stays within 0..1.
    return glm::slerp(a, b, k);
}

// Constant-speed point along a polyline, for linear path tweens.
glm::vec3 PolylineAt(const std::vector<glm::vec3>& points, float progress) {
    if (points.empty()) return glm::vec3(0.0f);
    // The negated test also catches NaN. Progress outside 0..1 is held at the end points, so an
    // overshooting ease does not leave a linear path.
    if (points.size() == 1 || !(progress > 0.0f)) return points.front();
    if (progress >= 1.0f) return points.back();
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    float distance = progress * total;
    // Walks the segments, using up the distance. For x = 0, 1, 4 at progress 0.5 the distance is 2
    // of 4: the first span takes 1, and the remaining 1 is a third of the second span, giving x =
    // 2. The span test skips repeated points, which would divide by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float span = glm::length(points[i] - points[i - 1]);
        if (distance <= span && span > 0.0f) return Lerp(points[i - 1], points[i], distance / span);
        distance -= span;
    }
    // Reached when rounding leaves a little distance past the last span, or when all points
    // coincide.
    return points.back();
}

void Orient(Transform& transform, const glm::vec3& direction, PathMode mode) {
    glm::vec3 d = direction;
    if (mode == PathMode::TopDown2D) d.y = 0.0f;
    // Too short to give a direction, as when the object has not moved or moves straight up in
    // TopDown2D; it keeps its present facing.
    if (glm::dot(d, d) < 1e-10f) return;
    transform.LookAt(transform.position() + d);
}

template <class V>
Tween& ValueTween(Tween& tween, std::function<V()> getter, std::function<void(V)> setter, V end,
                  std::function<void()>& capture, std::function<void(float)>& apply) {
    // Both closures share this start value: capture fills it when the tween starts and apply reads
    // it on each update. Without a getter it stays zero.
    auto from = std::make_shared<V>(V{});
    capture = [from, getter] {
        if (getter) *from = getter();
    };
    apply = [from, setter = std::move(setter), end](float k) {
        if (setter) setter(Lerp(*from, end, k));
    };
    return tween;
}

}  // namespace

// ---- making tweens ----

Tween& Tween::Create(Object* target, float duration) {
    // The constructor is private, so make_unique cannot be used here. Moving the pointer into the
    // manager leaves the object at the same address, so the returned reference and the closures
    // that hold it stay valid.
    std::unique_ptr<Tween> owned(new Tween());
    Tween& tween = *owned;
    // Negative, NaN and infinite durations become 0, which Advance treats as finishing on its
    // first step after the delay.
    tween.duration_ = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    if (target) {
        tween.target_ = Ref<Object>(target);
        // Remembered apart from the reference, so that Alive() can tell a tween made without a
        // target from one whose target has been deleted.
        tween.hasTarget_ = true;
    }
    TweenManager& manager = TweenManager::Get();
    // Copied at creation; a later change of the default does not reach tweens that already exist.
    tween.ease_ = manager.defaultEase;
    manager.Add(std::move(owned));
    return tween;
}

Tween& Tween::Move(Transform& transform, const glm::vec3& worldEnd, float duration) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    t.to_ = worldEnd;
    // The closures live inside the tween they refer to. The raw transform pointer is used only
    // after Alive() has confirmed the target object.
    t.capture_ = [&t, tr] { t.from_ = tr->position(); };
    t.apply_ = [&t, tr](float k) { tr->SetPosition(Lerp(t.from_, t.to_, k)); };
    return t;
}

Tween& Tween::LocalMove(Transform& transform, const glm::vec3& localEnd, float duration) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    t.to_ = localEnd;
    t.capture_ = [&t, tr] { t.from_ = tr->localPosition; };
    t.apply_ = [&t, tr](float k) { tr->localPosition = Lerp(t.from_, t.to_, k); };
    return t;
}

Tween& Tween::Scale(Transform& transform, const glm::vec3& end, float duration) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    t.to_ = end;
    t.capture_ = [&t, tr] { t.from_ = tr->localScale; };
    t.apply_ = [&t, tr](float k) { tr->localScale = Lerp(t.from_, t.to_, k); };
    return t;
}

Tween& Tween::Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, glm::vec3(uniformEnd), duration);
}

Tween& Tween::Rotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    if (mode == RotateMode::Fast) {
        t.toRotation_ = glm::quat(glm::radians(eulerEnd));
        t.capture_ = [&t, tr] { t.fromRotation_ = tr->rotation(); };
        t.apply_ = [&t, tr](float k) { tr->SetRotation(Slerp(t.fromRotation_, t.toRotation_, k)); };
    } else {
        // Angles are interpolated as plain numbers because a quaternion cannot hold whole turns:
        // from 0 to 720, k = 0.25 gives 180 degrees, whereas the quaternion for 720 equals no turn
        // at all.
        t.to_ = eulerEnd;
        t.capture_ = [&t, tr] { t.from_ = tr->eulerAngles(); };
        t.apply_ = [&t, tr](float k) { tr->SetEulerAngles(Lerp(t.from_, t.to_, k)); };
    }
    return t;
}

Tween& Tween::LocalRotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    if (mode == RotateMode::Fast) {
        t.toRotation_ = glm::quat(glm::radians(eulerEnd));
        t.capture_ = [&t, tr] { t.fromRotation_ = tr->localRotation; };
        t.apply_ = [&t, tr](float k) { tr->localRotation = Slerp(t.fromRotation_, t.toRotation_, k); };
    } else {
        t.to_ = eulerEnd;
        // glm returns radians, while the end angles and SetLocalEulerAngles are in degrees.
        t.capture_ = [&t, tr] { t.from_ = glm::degrees(glm::eulerAngles(tr->localRotation.get())); };
        t.apply_ = [&t, tr](float k) { tr->SetLocalEulerAngles(Lerp(t.from_, t.to_, k)); };
    }
    return t;
}

Tween& Tween::RotateQuaternion(Transform& transform, const glm::quat& worldEnd, float duration) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    t.toRotation_ = worldEnd;
    t.capture_ = [&t, tr] { t.fromRotation_ = tr->rotation(); };
    t.apply_ = [&t, tr](float k) { tr->SetRotation(Slerp(t.fromRotation_, t.toRotation_, k)); };
    return t;
}

Tween& Tween::Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathType type,
                   PathMode mode, int resolution) {
    Tween& t = Create(&transform.gameObject(), duration);
    Transform* tr = &transform;
    t.waypoints_ = std::move(waypoints);
    t.pathType_ = type;
    t.pathMode_ = mode;
    t.pathResolution_ = resolution;
    // The object's position at the start becomes the first point. The linear case writes the
    // extended list back into waypoints_, so this must run only once per tween; started_ ensures
    // that.
    t.capture_ = [&t, tr] {
        std::vector<glm::vec3> points;
        points.reserve(t.waypoints_.size() + 1);
        points.push_back(tr->position());
        points.insert(points.end(), t.waypoints_.begin(), t.waypoints_.end());
        if (t.pathType_ == PathType::CatmullRom)
            t.path_ = CatmullRomPath(std::move(points), t.pathResolution_);
        else
            t.waypoints_ = std::move(points);
    };
    t.apply_ = [&t, tr](float k) {
        if (t.pathType_ == PathType::CatmullRom) {
            tr->SetPosition(t.path_.PointAtProgress(k));
            if (t.orientToPath_) Orient(*tr, t.path_.TangentAtProgress(k), t.pathMode_);
        } else {
            // A polyline has no stored tangent, so the facing comes from the distance actually
            // moved in this update.
            const glm::vec3 before = tr->position();
            tr->SetPosition(PolylineAt(t.waypoints_, k));
            if (t.orientToPath_) Orient(*tr, tr->position() - before, t.pathMode_);
        }
    };
    return t;
}

Tween& Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    Tween& t = Create(target, duration);
    return ValueTween<float>(t, std::move(getter), std::move(setter), end, t.capture_, t.apply_);
}

Tween& Tween::To(Object* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                 const glm::vec2& end, float duration) {
    Tween& t = Create(target, duration);
    return ValueTween<glm::vec2>(t, std::move(getter), std::move(setter), end, t.capture_, t.apply_);
}

Tween& Tween::To(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                 const glm::vec3& end, float duration) {
    Tween& t = Create(target, duration);
    return ValueTween<glm::vec3>(t, std::move(getter), std::move(setter), end, t.capture_, t.apply_);
}

Tween& Tween::Float(Object* target, float from, float to, float duration, std::function<void(float)> onValue) {
    Tween& t = Create(target, duration);
    t.from_ = glm::vec3(from);
    t.to_ = glm::vec3(to);
    // No capture closure is set, since the start is given by the caller; Startup skips a missing
    // one. Only the x components carry the number.
    t.apply_ = [&t, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(Lerp(t.from_.x, t.to_.x, k));
    };
    return t;
}

int Tween::Kill(const Object& target, bool complete) { return TweenManager::Get().Kill(&target, complete); }

int Tween::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

bool Tween::IsTweening(const Object& target) { return TweenManager::Get().IsTweening(&target); }

// ---- settings ----

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    // A stored curve takes precedence in EasedProgress, so it must be dropped for the named ease
    // to apply.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started; before that, a new delay replaces whatever was left of
    // the old one.
    if (!started_) {
        delay_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
        delayLeft_ = delay_;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to 1.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    independentUpdate_ = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetLink(Object& owner) {
    link_ = Ref<Object>(&owner);
    hasLink_ = true;
    return *this;
}

Tween& Tween::SetOrientToPath(bool orient) {
    orientToPath_ = orient;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

// ---- running ----

bool Tween::Alive() const { return (!hasTarget_ || target_) && (!hasLink_ || link_); }

float Tween::EasedProgress(float linear) const {
    if (curve_) return curve_->Evaluate(linear);
    return Easing::Evaluate(ease_, linear, overshoot_, period_);
}

void Tween::Startup() {
    started_ = true;
    // The start value is read before OnStart runs, so changes that callback makes to the animated
    // value do not alter the start.
    if (capture_) capture_();
    if (onStart_) onStart_();
}

void Tween::Advance(double deltaTime) {
    if (killed_ || paused_) return;
    if (!Alive()) {
        Finish(false);
        return;
    }
    // Negative and NaN steps count as zero; the tween still renders at its current time.
    if (!(deltaTime > 0.0)) deltaTime = 0.0;
    if (delayLeft_ > 0.0) {
        delayLeft_ -= deltaTime;
        if (delayLeft_ > kTimeEpsilon) return;
        // Time beyond the delay goes into the motion: with a 0.5 s delay and 0.3 s frames, the
        // second frame moves the tween by 0.1 s.
        deltaTime = std::max(0.0, -delayLeft_);
        delayLeft_ = 0.0;
    }
    if (!started_) {
        Startup();
        if (killed_ || !Alive()) {
            if (!killed_) Finish(false);
            return;
        }
    }
    elapsed_ += deltaTime;

    const double loopLength = duration_;
    // Avoids dividing by zero below. All loops end at once, and an endless tween of zero length
    // completes after one pass.
    if (loopLength <= 0.0) {
        Render(true, loops_ > 0 ? loops_ - 1 : 0, 1.0f);
        return;
    }
    if (loops_ > 0 && elapsed_ >= loopLength * loops_ - kTimeEpsilon) {
        Render(true, loops_ - 1, 1.0f);
        return;
    }
    // With 0.5 s loops and 1.2 s elapsed, the index is 2 and the position 0.4. The epsilon may
    // round the index up just before a boundary, making the remainder slightly negative, hence the
    // clamp to 0.
    const int loopIndex = static_cast<int>(std::floor((elapsed_ + kTimeEpsilon) / loopLength));
    const float linear = static_cast<float>(std::max(0.0, elapsed_ - loopIndex * loopLength) / loopLength);
    Render(false, loopIndex, linear);
}

void Tween::Render(bool finished, int loopIndex, float linear) {
    // Odd yoyo passes mirror the time before easing, so the way back retraces the same values. A
    // yoyo of two loops therefore finishes at its start value.
    const bool backwards = loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1;
    const float k = EasedProgress(backwards ? 1.0f - linear : linear);
    if (apply_) apply_(k);
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    if (!Alive()) {  // the update callback deleted the target
        Finish(false);
        return;
    }
    // Loops whose end was passed since the last update, the last one included when finished.
    const int ended = finished ? loopIndex + 1 : loopIndex;
    // A long frame can pass several loop ends, and each gets its own callback: going from 0.9 s to
    // 2.3 s with 1 s loops runs it twice.
    while (!killed_ && completedLoops_ < ended) {
        ++completedLoops_;
        if (onStepComplete_) onStepComplete_();
        if (!Alive()) {
            Finish(false);
            return;
        }
    }
    if (finished && !killed_) Finish(true);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (!complete) {
        Finish(false);
        return;
    }
    if (!Alive()) {
        Finish(false);
        return;
    }
    // Completing a tween still in its delay must read the start value and run OnStart first, as a
    // normal start would.
    if (!started_) {
        delayLeft_ = 0.0;
        Startup();
        if (killed_) return;
        if (!Alive()) {
            Finish(false);
            return;
        }
    }
    // An endless tween completes at the end of a forward pass.
    const int last = loops_ > 0 ? loops_ - 1 : 0;
    elapsed_ = static_cast<double>(duration_) * (last + 1);
    // Calls Render directly, so a paused tween completes too, with the update and outstanding step
    // callbacks run before OnComplete.
    Render(true, last, 1.0f);
}

void Tween::Finish(bool runComplete) {
    if (killed_) return;
    // Set before the callbacks, so a Kill from inside them returns at once and neither runs twice.
    // OnKill follows OnComplete, and also runs when the tween was cut short.
    killed_ = true;
    completed_ = runComplete;
    if (runComplete && onComplete_) onComplete_();
    if (onKill_) onKill_();
}

}  // namespace engine
