#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

// One tween pass over 1,000 running move tweens (endless yoyo loops, so none finishes).
void BM_UpdateRunningTweens(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("o");
        Tween::Move(o.transform(), {10.0f, 0.0f, static_cast<float>(i)}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(1.0 / 30.0);
    TweenManager& tweens = TweenManager::Get();
    for (auto _ : state) tweens.Update();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(1000);

// The same with Catmull-Rom path tweens through eight points, oriented along the path.
void BM_UpdateRunningPathTweens(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> points;
    for (int p = 0; p < 8; ++p) points.push_back({static_cast<float>(p), static_cast<float>(p % 2), static_cast<float>(p * p)});
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("o");
        Tween::Path(o.transform(), points, 60.0f).SetOrientToPath().SetLoops(-1);
    }
    engine.Step(1.0 / 30.0);
    TweenManager& tweens = TweenManager::Get();
    for (auto _ : state) tweens.Update();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateRunningPathTweens)->Arg(1000);

// One frame of 100 walking figures' animators (the park's guest pool at its largest).
void BM_FrameWithGuestAnimators(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const auto controller = AnimatorControllerPresets::Guest();
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        Animator& a = GameObject::Create("guest").AddComponent<Animator>(controller);
        a.SetBool(AnimatorControllerPresets::kMoving, i % 2 == 0);
        animators.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Flip a few figures between walking and standing every frame, as arrivals do.
        Animator& a = *animators[static_cast<std::size_t>(frame++ % count)];
        a.SetBool(AnimatorControllerPresets::kMoving, !a.GetBool(AnimatorControllerPresets::kMoving));
        engine.Step(1.0 / 30.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithGuestAnimators)->Arg(100);

}  // namespace
