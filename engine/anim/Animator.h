#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace engine {

// A clip playing in a state and its share of the pose.
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

// Plays an AnimatorController on its object: keeps this object's parameter values, the state
// playing and its normalised time, takes transitions, runs the state behaviours and raises the
// clips' animation events. Advanced by the AnimationSystem after the components' Update, in
// game time (or real time with UpdateMode::UnscaledTime), times `speed`.
//
// One update: the playing state (and the one faded into) advances and raises the events it
// passes; behaviours get OnStateUpdate; a cross-fade that ran its length ends (OnStateExit of the
// old state); then, when no cross-fade runs, the first transition whose conditions hold is taken
// (any-state transitions first), consuming its triggers. Cross-fades are not interrupted; a
// trigger stays set until a transition consumes it.
class Animator final : public AnimatedComponent {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    float speed = 1.0f;  // playback speed of every state; 0 holds the pose
    UpdateMode updateMode = UpdateMode::Normal;
    // false (default): disabling or deactivating resets the parameters and the state, so a pooled
    // object comes back in the default state.
    bool keepAnimatorStateOnDisable = false;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }

    // ---- parameters (an unknown name or a wrong type logs a warning and changes nothing) ----
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;
    // The same by id, StringToHash(name): what code setting a parameter every frame uses, so
    // no name is looked up. An unknown id logs a warning and changes nothing.
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);

    // ---- what plays (layer 0 is the only layer) ----
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state being faded into; empty when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    int layerCount() const { return 1; }

    // Switches to `stateName` at `normalizedTime` on the next update, ending any cross-fade.
    void Play(const std::string& stateName, int layerIndex = -1, float normalizedTime = 0.0f);
    // Back to the default state and the parameters' defaults on the next update.
    void Rebind();
    // Advances by `deltaTime` seconds now (tests, or an animator driven by hand with enabled off).
    void Advance(float deltaTime);

    // This animator's copy of the first behaviour of type T, on any state.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& perState : behaviours_)
            for (const auto& b : perState)
                if (auto* found = dynamic_cast<T*>(b.get())) return found;
        return nullptr;
    }

    // ---- animation events ----
    // Runs `handler` each time an event named `functionName` fires on this animator.
    Connection SubscribeEvent(const std::string& functionName, std::function<void()> handler,
                              const void* owner = nullptr);
    void UnsubscribeEvents(const void* owner);
    // Every event, with its data, before the named handlers.
    Event<Animator, const AnimationEvent&> animationEventFired;

    // A stable 32-bit hash of a state or parameter name (FNV-1a).
    static int StringToHash(std::string_view name);

    void Tick(float deltaTime, float unscaledDeltaTime) override;
    void OnDisable() override;

private:
    struct ParameterValue {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct CompiledCondition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    struct CompiledTransition {
        const AnimatorStateTransition* data;
        int destination;
        std::vector<CompiledCondition> conditions;
    };
    struct Playing {
        int state = -1;
        double time = 0.0;      // normalised, unwrapped
        double previous = 0.0;  // normalised time before the last advance
        bool fresh = true;      // not yet advanced: events at its start time still fire
    };
    struct PendingPlay {
        int state = -1;
        float normalizedTime = 0.0f;
    };

    void Compile();
    void ResetParameters();
    int FindParameter(const std::string& name, AnimatorControllerParameterType type, const char* expected) const;
    int FindParameter(int id, AnimatorControllerParameterType type, const char* expected) const;
    // Checks the parameter at `index` (-1: none such) for the type asked; logs what is wrong.
    int CheckParameter(int index, const std::string& name, AnimatorControllerParameterType type,
                       const char* expected) const;
    ParameterValue* ParameterById(int id, AnimatorControllerParameterType type, const char* expected);
    const ParameterValue* ParameterById(int id, AnimatorControllerParameterType type, const char* expected) const;
    // The value of a state's blend parameter (0 when the state has no blend tree or it is unknown).
    float BlendValue(int state) const;
    const ParameterValue* Parameter(const std::string& name, AnimatorControllerParameterType type,
                                    const char* expected) const;
    ParameterValue* Parameter(const std::string& name, AnimatorControllerParameterType type, const char* expected);

    // What a state's length and looping depend on, worked out once: a clip's are fixed, a blend
    // tree's follow its parameter and are kept for the last value asked.
    struct StateTiming {
        bool blended = false;
        bool blendEvents = false;  // some child clip of the blend tree has events
        float length = 1.0f;       // seconds (a blend tree's: at `blendValue`)
        bool loops = false;
        bool known = false;        // a blend tree's length and loop are those of `blendValue`
        float blendValue = 0.0f;
    };
    const StateTiming& Timing(int state) const;
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    AnimatorStateInfo Info(const Playing& p) const;
    // The same, kept per state (the name copied once): what behaviours are handed every frame.
    const AnimatorStateInfo& SharedInfo(const Playing& p) const;
    // Sets the parts of `info` that change as `p` plays.
    void FillInfo(AnimatorStateInfo& info, const Playing& p) const;
    bool Passes(const CompiledTransition& t, const Playing& from) const;

    // What an update keeps alive while callbacks run: the controller's data and a check that
    // this animator still exists. Taken (armed) before the update's first callback.
    struct UpdateGuard {
        std::shared_ptr<const AnimatorController> keep;
        Ref<Animator> self;
        bool armed = false;
    };
    const Ref<Animator>& Arm(UpdateGuard& guard);

    // Each returns false when a callback changed the animator under it (the update stops).
    bool AdvanceState(Playing& p, double deltaTime);
    bool FireClipEvents(const AnimationClip& clip, double from, double to, bool inclusiveStart);
    bool FireEvent(const AnimationEvent& e, const AnimationClip& clip);
    bool Enter(const Playing& p);
    bool Exit(const Playing& p);
    bool UpdateBehaviours(const Playing& p);
    bool StartTransition(const CompiledTransition& t);
    bool FinishTransition();
    bool TryTransitions();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::vector<int> parameterHashes_;      // StringToHash of each parameter's name
    std::vector<int> stateBlendParameter_;  // each state's blend parameter index, or -1
    std::vector<std::vector<CompiledTransition>> stateTransitions_;
    std::vector<CompiledTransition> anyTransitions_;
    std::vector<int> stateHashes_;
    mutable std::vector<StateTiming> stateTimings_;
    mutable std::vector<AnimatorStateInfo> stateInfos_;
    std::vector<std::vector<AnimatorStateInfo>> retiredInfos_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> retiredBehaviours_;
    std::map<std::string, std::unique_ptr<Event<Animator>>, std::less<>> eventHandlers_;

    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0.0;   // seconds
    double transitionDuration_ = 0.0;  // seconds
    bool pendingEntry_ = true;         // the default state is entered on the next update
    PendingPlay pendingPlay_;
    std::uint64_t generation_ = 0;     // bumped whenever the playing state is replaced from outside
    int updating_ = 0;
    UpdateGuard* guard_ = nullptr;  // the running update's, if any
    mutable bool warnedNoController_ = false;
};

}  // namespace engine
