/*
 * Runs a state machine over animation clips and blend trees. A controller is first compiled into
 * flat per-state tables (transitions, hashes, timings, behaviours), and each tick then applies a
 * pending entry or Play, moves the state times, fires clip events, calls behaviours and tests
 * transitions. Play, SetController and Rebind just record what the next update is to enter. Event
 * handlers and behaviours may replace the controller, rebind or delete the animator in the middle
 * of an update. So each step that calls out returns false once that has happened, and its callers
 * must stop at once.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Normalised times are sums of frame steps; a clip end reached in exactly N frames must count as
// reached on the Nth, and not again on the next.
constexpr double kTimeEpsilon = 1e-6;
// A huge frame on a tiny looping clip replays at most this many loops of events.
constexpr double kMaxEventLoopsPerUpdate = 64.0;

// The words fit into CheckParameter's warning, as in "Parameter 'x' is a float, not a bool."
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "a float";
        case AnimatorControllerParameterType::Int: return "an int";
        case AnimatorControllerParameterType::Bool: return "a bool";
        case AnimatorControllerParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// Whether a point of the timeline lies in the interval an advance covered.
bool Passed(double from, double to, double point, bool inclusiveStart) {
    // The start is normally exclusive and the end inclusive, both with the tolerance. Going from
    // 0.9 to 1.0 passes point 1.0, and the next step from 1.0 does not pass it again. An inclusive
    // start lets a point at 0 count for a state that starts at 0. When time runs backwards no
    // point counts as passed.
    const bool afterStart = inclusiveStart ? point + kTimeEpsilon >= from : point > from + kTimeEpsilon;
    return afterStart && point <= to + kTimeEpsilon;
}

// Tells a caller whether it may go on after a callback. The reference is empty once the animator
// is deleted, and the generation differs once SetController or Rebind has run, when the caller's
// state indices and list references no longer hold.
bool Survived(const Ref<Animator>& self, std::uint64_t generation, std::uint64_t now) {
    return self && generation == now;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a. The unsigned type makes the multiplication wrap instead of overflowing, and
    // the cast of each character to unsigned char gives the same id whether or not the platform's
    // char is signed.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// ---- controller ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A behaviour may be running the current update; its object must outlive that call.
    if (updating_ > 0) retiredBehaviours_.insert(retiredBehaviours_.end(), std::make_move_iterator(behaviours_.begin()),
                                                 std::make_move_iterator(behaviours_.end()));
    // So may the state info it was handed.
    if (updating_ > 0) retiredInfos_.push_back(std::move(stateInfos_));
    // The order matters: Compile reads the new controller and creates the parameters with their
    // types alone, and ResetParameters then fills in the default values.
    controller_ = std::move(controller);
    Compile();
    ResetParameters();
    pendingEntry_ = true;
    pendingPlay_ = {};
    inTransition_ = false;
    // Makes an update that is running further up the call stack stop at its next Survived check,
    // before it uses tables that have just been rebuilt.
    ++generation_;
}

// Rebuilds each table from the controller, so state and parameter indices stay valid until the
// next call. Without a controller the tables are left empty. The compiled transitions point into
// the controller's own data, which must therefore live as long as they do.
void Animator::Compile() {
    parameters_.clear();
    parameterIndex_.clear();
    parameterHashes_.clear();
    stateBlendParameter_.clear();
    stateTransitions_.clear();
    anyTransitions_.clear();
    behaviours_.clear();
    stateHashes_.clear();
    stateTimings_.clear();
    stateInfos_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (std::size_t i = 0; i < c.parameters().size(); ++i) {
        parameters_.push_back({c.parameters()[i].type});
        // With duplicate names emplace keeps the first index. The scan by id also stops at the
        // first match, so both kinds of lookup agree.
        parameterIndex_.emplace(c.parameters()[i].name, static_cast<int>(i));
        parameterHashes_.push_back(StringToHash(c.parameters()[i].name));
    }
    // Resolves one transition's names to indices, so that updates compare no strings. A transition
    // with an unknown destination, an unknown parameter, or neither conditions nor exit time is
    // dropped whole with a warning. Dropping just the bad condition would let it fire too easily.
    auto compile = [&](const AnimatorStateTransition& t, const std::string& from, std::vector<CompiledTransition>& out) {
        CompiledTransition ct{&t, c.StateIndex(t.destinationState), {}};
        const std::string label = "AnimatorController '" + c.name + "': transition " + from + " -> " + t.destinationState;
        if (ct.destination < 0) {
            Log::Warning(label + " leads to no state and is ignored");
            return;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            Log::Warning(label + " has neither conditions nor exit time and is ignored");
            return;
        }
        for (const AnimatorCondition& cond : t.conditions) {
            auto it = parameterIndex_.find(cond.parameter);
            if (it == parameterIndex_.end()) {
                Log::Warning(label + " tests unknown parameter '" + cond.parameter + "' and is ignored");
                return;
            }
            ct.conditions.push_back({cond.mode, it->second, cond.threshold});
        }
        out.push_back(std::move(ct));
    };
    // Both transition lists keep the controller's order, which is the priority TryTransitions
    // gives them.
    for (const AnimatorStateTransition& t : c.anyStateTransitions()) compile(t, "Any State", anyTransitions_);
    stateTransitions_.resize(c.states().size());
    behaviours_.resize(c.states().size());
    for (std::size_t s = 0; s < c.states().size(); ++s) {
        const AnimatorState& state = c.states()[s];
        stateHashes_.push_back(StringToHash(state.name));
        // -1 means no blend parameter was found, and BlendValue then gives 0.
        int blend = -1;
        if (state.blendTree) {
            auto it = parameterIndex_.find(state.blendTree->blendParameter);
            if (it != parameterIndex_.end()) blend = it->second;
        }
        stateBlendParameter_.push_back(blend);
        StateTiming timing;
        // A blend tree's length and looping depend on its parameter, so Timing works them out on
        // demand. For a single clip they are fixed and stored here. A state without a clip lasts 1
        // s and does not loop.
        if (state.blendTree) {
            timing.blended = true;
            for (const ChildMotion& child : state.blendTree->children)
                timing.blendEvents = timing.blendEvents || !child.clip.events.empty();
        } else {
            timing.length = state.clip ? state.clip->playbackLength() : 1.0f;
            timing.loops = state.clip && state.clip->loop;
            timing.known = true;
        }
        stateTimings_.push_back(timing);
        // The name, hash and speed are set once here. FillInfo later changes just the fields that
        // vary during playback, so a callback needs no copy of the name.
        AnimatorStateInfo info;
        info.name = state.name;
        info.shortNameHash = stateHashes_.back();
        info.speed = state.speed;
        stateInfos_.push_back(std::move(info));
        for (const AnimatorStateTransition& t : state.transitions) compile(t, state.name, stateTransitions_[s]);
        // The factories run for each animator and each compile, so behaviours are not shared
        // between animators and lose their own state when a controller is set again.
        for (const auto& make : state.behaviourFactories) behaviours_[s].push_back(make());
    }
}

// Restores the defaults, which also clears triggers that were set but not yet used, unless their
// default is set. The types stay as Compile stored them.
void Animator::ResetParameters() {
    if (!controller_) return;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const AnimatorControllerParameter& p = controller_->parameters()[i];
        parameters_[i].f = p.defaultFloat;
        parameters_[i].i = p.defaultInt;
        parameters_[i].b = p.defaultBool;
    }
}

// Back to the default state with default parameters, keeping the compiled tables, behaviours and
// event handlers. The entry happens on the next update, and because it is pending, no OnStateExit
// is called for the state that was playing.
void Animator::Rebind() {
    ResetParameters();
    pendingEntry_ = true;
    pendingPlay_ = {};
    inTransition_ = false;
    ++generation_;
}

void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable) Rebind();
}

// ---- parameters ----

int Animator::FindParameter(const std::string& name, AnimatorControllerParameterType type, const char* expected) const {
    if (!controller_) return CheckParameter(-1, name, type, expected);
    auto it = parameterIndex_.find(name);
    return CheckParameter(it == parameterIndex_.end() ? -1 : it->second, name, type, expected);
}

namespace {
// How a parameter known only by its id is named in warnings: "#<id>".
std::string IdText(int id) {
    std::string text(1, '#');
    text.append(std::to_string(id));
    return text;
}
}  // namespace

// Looks a parameter up by the hash from StringToHash. It scans the hashes in order and builds the
// text for a warning just when the lookup fails, so the usual call allocates nothing.
int Animator::FindParameter(int id, AnimatorControllerParameterType type, const char* expected) const {
    if (!controller_) return CheckParameter(-1, {}, type, expected);
    const std::size_t count = parameterHashes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (parameterHashes_[i] != id) continue;
        // The right type (a trigger serves as a bool): no check, no warning to prepare.
        const AnimatorControllerParameterType actual = parameters_[i].type;
        if (actual == type || (type == AnimatorControllerParameterType::Bool && actual == AnimatorControllerParameterType::Trigger))
            return static_cast<int>(i);
        return CheckParameter(static_cast<int>(i), controller_->parameters()[i].name, type, expected);
    }
    return CheckParameter(-1, IdText(id), type, expected);
}

// The common end of both lookups: returns the index if it can be used as the wanted type,
// otherwise logs why and returns -1. Setters then do nothing and getters give false or 0.
int Animator::CheckParameter(int index, const std::string& name, AnimatorControllerParameterType type,
                             const char* expected) const {
    if (!controller_) {
        // The flag keeps a missing controller to one warning, where code that sets parameters
        // every frame would otherwise fill the log.
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on '" + gameObject().name + "' has no controller");
        }
        return -1;
    }
    if (index < 0) {
        Log::Warning("Parameter '" + name + "' does not exist.");
        return -1;
    }
    const AnimatorControllerParameterType actual = parameters_[static_cast<std::size_t>(index)].type;
    // Works in one direction: a trigger can be read and written as a bool, since both live in the
    // same field, but SetTrigger on a plain bool is refused with a warning.
    const bool boolLike = type == AnimatorControllerParameterType::Bool && actual == AnimatorControllerParameterType::Trigger;
    if (actual != type && !boolLike) {
        Log::Warning(std::string("Parameter '") + name + "' is " + TypeName(actual) + ", not " + expected + ".");
        return -1;
    }
    return index;
}

Animator::ParameterValue* Animator::ParameterById(int id, AnimatorControllerParameterType type, const char* expected) {
    const int i = FindParameter(id, type, expected);
    return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
}

const Animator::ParameterValue* Animator::ParameterById(int id, AnimatorControllerParameterType type,
                                                        const char* expected) const {
    const int i = FindParameter(id, type, expected);
    return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(int id, bool value) {
    if (ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Bool, "a bool")) p->b = value;
}
bool Animator::GetBool(int id) const {
    const ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Bool, "a bool");
    return p && p->b;
}
void Animator::SetFloat(int id, float value) {
    // Tested before the lookup, so a NaN or infinity cannot reach the blend weights or the
    // transition conditions. The parameter keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Warning("Parameter '" + IdText(id) + "' refused a non-finite value");
        return;
    }
    if (ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Float, "a float")) p->f = value;
}
float Animator::GetFloat(int id) const {
    const ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Float, "a float");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Int, "an int")) p->i = value;
}
int Animator::GetInteger(int id) const {
    const ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Int, "an int");
    return p ? p->i : 0;
}
// The trigger stays set over any number of updates until a transition that tests it starts, or
// until ResetTrigger or a parameter reset clears it.
void Animator::SetTrigger(int id) {
    if (ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Trigger, "a trigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (ParameterValue* p = ParameterById(id, AnimatorControllerParameterType::Trigger, "a trigger")) p->b = false;
}

float Animator::BlendValue(int state) const {
    const int i = stateBlendParameter_[static_cast<std::size_t>(state)];
    return i < 0 ? 0.0f : parameters_[static_cast<std::size_t>(i)].f;
}

const Animator::ParameterValue* Animator::Parameter(const std::string& name, AnimatorControllerParameterType type,
                                                    const char* expected) const {
    const int i = FindParameter(name, type, expected);
    return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
}

Animator::ParameterValue* Animator::Parameter(const std::string& name, AnimatorControllerParameterType type,
                                              const char* expected) {
    const int i = FindParameter(name, type, expected);
    return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Bool, "a bool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Bool, "a bool");
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Parameter '" + name + "' refused a non-finite value");
        return;
    }
    if (ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Float, "a float")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Float, "a float");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Int, "an int")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Int, "an int");
    return p ? p->i : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Trigger, "a trigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (ParameterValue* p = Parameter(name, AnimatorControllerParameterType::Trigger, "a trigger")) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const { return parameterIndex_.count(name) > 0; }

// ---- what plays ----

const Animator::StateTiming& Animator::Timing(int state) const {
    // A cache that this const method may refill. For a blend tree the length and looping are
    // computed again when the parameter has changed since the last call, and other states return
    // what Compile stored.
    StateTiming& t = stateTimings_[static_cast<std::size_t>(state)];
    if (t.blended) {
        const float value = BlendValue(state);
        // Bit for bit: a cached length is always the one a fresh computation gives.
        if (!t.known || std::memcmp(&value, &t.blendValue, sizeof value) != 0) {
            const BlendTree& tree = *controller_->states()[static_cast<std::size_t>(state)].blendTree;
            t.length = tree.Length(value);
            t.loops = tree.Loops(value);
            t.blendValue = value;
            t.known = true;
        }
    }
    return t;
}

// Seconds per pass of the state. AdvanceState divides by it, and the 1 s fallback covers having no
// controller or no state.
float Animator::StateLength(int state) const {
    if (!controller_ || state < 0) return 1.0f;
    return Timing(state).length;
}

bool Animator::StateLoops(int state) const {
    if (!controller_ || state < 0) return false;
    return Timing(state).loops;
}

void Animator::FillInfo(AnimatorStateInfo& info, const Playing& p) const {
    const StateTiming& timing = Timing(p.state);
    // The time is not wrapped: 2.5 on a looping state means halfway through its third pass.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = timing.length;
    info.speedMultiplier = speed;
    info.loop = timing.loops;
}

// Fills the state's one stored info and returns a reference to it, for the behaviour callbacks.
// Another call for the same state overwrites it, as when a state transitions to itself, so it is
// filled again before each callback.
const AnimatorStateInfo& Animator::SharedInfo(const Playing& p) const {
    AnimatorStateInfo& info = stateInfos_[static_cast<std::size_t>(p.state)];
    FillInfo(info, p);
    return info;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    if (!controller_ || p.state < 0) return {};
    // A copy filled apart: a behaviour asking from its callback must not change the info it holds.
    AnimatorStateInfo info = stateInfos_[static_cast<std::size_t>(p.state)];
    FillInfo(info, p);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0) {
        Log::Warning("Animator has no layer " + std::to_string(layerIndex));
        return {};
    }
    if (!controller_) return {};
    // Before the first update, or after a rebind, nothing is current yet. This reports the state
    // the next update will enter: the one asked for by Play, or else the default. A Play during
    // normal playback does not show here until that update has run.
    if (pendingEntry_) {
        const bool played = pendingPlay_.state >= 0;
        const int state = played ? pendingPlay_.state : controller_->defaultStateIndex();
        const double time = played ? pendingPlay_.normalizedTime : 0.0;
        return Info(Playing{state, time, time, true});
    }
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0 || !inTransition_ || pendingEntry_) return {};
    return Info(next_);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    if (!IsInTransition(layerIndex)) return {};
    // Progress is elapsed over duration: 0.1 s of 0.25 s gives 0.4. A transition without duration
    // counts as complete, which a behaviour can see from its OnStateEnter.
    const double k = transitionDuration_ > 0.0 ? transitionElapsed_ / transitionDuration_ : 1.0;
    return {static_cast<float>(std::clamp(k, 0.0, 1.0)), static_cast<float>(transitionDuration_)};
}

bool Animator::IsInTransition(int layerIndex) const { return layerIndex == 0 && inTransition_ && !pendingEntry_; }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    std::vector<AnimatorClipInfo> clips;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    // An empty name means no controller, no such layer or no state, and FindState must not be
    // dereferenced then. The clip pointers returned below point into the controller's data and
    // hold no ownership of it.
    if (info.name.empty()) return clips;
    const AnimatorState& s = *controller_->FindState(info.name);
    if (s.blendTree) {
        auto it = parameterIndex_.find(s.blendTree->blendParameter);
        const float value = it == parameterIndex_.end() ? 0.0f : parameters_[static_cast<std::size_t>(it->second)].f;
        const std::vector<float> weights = s.blendTree->Weights(value);
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (weights[i] > 0.0f) clips.push_back({&s.blendTree->children[i].clip, weights[i]});
    } else if (s.clip) {
        clips.push_back({&*s.clip, 1.0f});
    }
    return clips;
}

// Records a request that the next update carries out, so of several calls in between the last one
// wins. A failed call leaves an earlier request in place. A non-finite start time becomes 0.
void Animator::Play(const std::string& stateName, int layerIndex, float normalizedTime) {
    if (layerIndex > 0) {
        Log::Warning("Animator has no layer " + std::to_string(layerIndex));
        return;
    }
    const int state = controller_ ? controller_->StateIndex(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator.Play: state '" + stateName + "' could not be found");
        return;
    }
    pendingPlay_ = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
}

// ---- events ----

Connection Animator::SubscribeEvent(const std::string& functionName, std::function<void()> handler, const void* owner) {
    auto it = eventHandlers_.find(functionName);
    // Each Event sits in its own allocation, so a handler that subscribes to a new name while
    // events fire cannot move the one being invoked.
    if (it == eventHandlers_.end()) it = eventHandlers_.emplace(functionName, std::make_unique<Event<Animator>>()).first;
    return it->second->Subscribe(std::move(handler), owner);
}

void Animator::UnsubscribeEvents(const void* owner) {
    for (auto& [name, event] : eventHandlers_) event->Unsubscribe(owner);
}

// Takes hold of the controller and of a reference to this animator the first time a callback is
// about to run, and does nothing on later calls with the same guard. Callers use the running
// update's guard if there is one, otherwise a local one for that call.
const Ref<Animator>& Animator::Arm(UpdateGuard& guard) {
    if (!guard.armed) {
        guard.keep = controller_;
        guard.self = Ref<Animator>(this);
        guard.armed = true;
    }
    return guard.self;
}

bool Animator::FireEvent(const AnimationEvent& e, const AnimationClip& clip) {
    UpdateGuard outside;
    const Ref<Animator>& self = Arm(guard_ ? *guard_ : outside);
    const std::uint64_t generation = generation_;
    // Read before the call, because a handler may unsubscribe itself while it runs, and the event
    // was still received.
    bool handled = !animationEventFired.Empty();
    animationEventFired.Invoke(e);
    if (!Survived(self, generation, generation_)) return false;
    // Looked up after the general event has run, so a handler that was subscribed during it is
    // found too.
    auto it = eventHandlers_.find(e.functionName);
    if (it != eventHandlers_.end() && !it->second->Empty()) {
        handled = true;
        it->second->Invoke();
        if (!Survived(self, generation, generation_)) return false;
    }
    if (!handled)
        Log::Warning("AnimationEvent '" + e.functionName + "' on animation '" + clip.name + "' has no receiver");
    return true;
}

// Fires the clip's events whose times lie between two normalised state times. Event seconds are
// divided by the clip length and clamped, so an event past the end fires at the end. Backward
// movement fires nothing, and a clip that does not loop has each event once on the timeline.
bool Animator::FireClipEvents(const AnimationClip& clip, double from, double to, bool inclusiveStart) {
    if (clip.events.empty() || to < from) return true;
    const double length = clip.playbackLength();
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events) {
            const double at = std::clamp(static_cast<double>(e.time) / length, 0.0, 1.0);
            if (Passed(from, to, at, inclusiveStart) && !FireEvent(e, clip)) return false;
        }
        return true;
    }
    // Starts one loop early because an event at the very end of a loop lies on the start of the
    // next. With an event at 0.75 and a step from 1.6 to 2.3, loops 0 to 2 are tried, giving 0.75,
    // 1.75 and 2.75, and just 1.75 fires.
    const double firstLoop = std::max(0.0, std::floor(from) - 1.0);
    const double lastLoop = std::min(std::floor(to), firstLoop + kMaxEventLoopsPerUpdate);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        for (const AnimationEvent& e : clip.events) {
            const double at = loop + std::clamp(static_cast<double>(e.time) / length, 0.0, 1.0);
            if (Passed(from, to, at, inclusiveStart) && !FireEvent(e, clip)) return false;
        }
    }
    return true;
}

// ---- updating ----

bool Animator::AdvanceState(Playing& p, double deltaTime) {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(p.state)];
    const double stateSpeed = std::isfinite(s.speed) ? s.speed : 1.0;
    // Turns seconds into a share of the state's length: 0.5 s at state speed 2 on a 4 s clip adds
    // 0.25.
    const double delta = deltaTime * stateSpeed / StateLength(p.state);
    // The first advance after entry includes its start point, so an event at time 0 fires.
    // Clearing the flag prevents it from firing twice.
    const bool inclusive = p.fresh;
    p.fresh = false;
    p.previous = p.time;
    p.time += delta;
    const double from = p.previous;
    const double to = p.time;
    if (s.blendTree) {
        // The weights only choose whose events fire; a tree without events needs none.
        if (!stateTimings_[static_cast<std::size_t>(p.state)].blendEvents) return true;
        const BlendTree& tree = *s.blendTree;
        // Children's clips can fire events that change the tree's parameter: weights first.
        constexpr std::size_t kStackChildren = 16;
        // Up to 16 children need no heap allocation. Larger trees use the vector, which has to
        // live as long as the pointer into it.
        float stack[kStackChildren] = {};
        std::vector<float> heap;
        float* weights = stack;
        if (tree.children.size() > kStackChildren) {
            heap.assign(tree.children.size(), 0.0f);
            weights = heap.data();
        }
        tree.FillWeights(BlendValue(p.state), weights);
        for (std::size_t i = 0; i < tree.children.size(); ++i)
            if (weights[i] > 0.0f && !FireClipEvents(s.blendTree->children[i].clip, from, to, inclusive))
                return false;
        return true;
    }
    if (s.clip) return FireClipEvents(*s.clip, from, to, inclusive);
    return true;
}

bool Animator::Enter(const Playing& p) {
    auto& list = behaviours_[static_cast<std::size_t>(p.state)];
    if (list.empty()) return true;  // most states: no behaviours, nothing to guard
    UpdateGuard outside;
    const Ref<Animator>& self = Arm(guard_ ? *guard_ : outside);
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateEnter(*this, SharedInfo(p), 0);
        // If the controller was replaced, the list reference points into a table that has been
        // rebuilt, so the loop must end here without touching it.
        if (!Survived(self, generation, generation_)) return false;
    }
    return true;
}

// Called after the current state has already moved on. The info passed to the behaviour describes
// the state being left, while a query on the animator gives the new one.
bool Animator::Exit(const Playing& p) {
    auto& list = behaviours_[static_cast<std::size_t>(p.state)];
    if (list.empty()) return true;  // most states: no behaviours, nothing to guard
    UpdateGuard outside;
    const Ref<Animator>& self = Arm(guard_ ? *guard_ : outside);
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateExit(*this, SharedInfo(p), 0);
        if (!Survived(self, generation, generation_)) return false;
    }
    return true;
}

bool Animator::UpdateBehaviours(const Playing& p) {
    auto& list = behaviours_[static_cast<std::size_t>(p.state)];
    if (list.empty()) return true;  // most states: no behaviours, nothing to guard
    UpdateGuard outside;
    const Ref<Animator>& self = Arm(guard_ ? *guard_ : outside);
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->OnStateUpdate(*this, SharedInfo(p), 0);
        if (!Survived(self, generation, generation_)) return false;
    }
    return true;
}

// True when the exit time, if used, was crossed by the latest advance and every condition holds.
// Nothing is changed here, and triggers are used up in StartTransition.
bool Animator::Passes(const CompiledTransition& t, const Playing& from) const {
    const AnimatorStateTransition& data = *t.data;
    if (data.hasExitTime) {
        const double exit = data.exitTime;
        bool crossed = false;
        if (exit < 1.0) {
            // Tested on every loop: the last loop point at or before now.
            const double loop = std::floor(from.time + kTimeEpsilon - exit);
            crossed = loop >= 0.0 && Passed(from.previous, from.time, loop + exit, false);
        } else {
            // An exit time of 1 or more is a single point on the unwrapped timeline, so it is
            // crossed once and not on every loop.
            crossed = Passed(from.previous, from.time, exit, false);
        }
        if (!crossed) return false;
    }
    for (const CompiledCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
        // A condition whose mode does not suit the parameter's type fails: If on a number and
        // Greater on a bool are both false.
        const bool isNumber = v.type == AnimatorControllerParameterType::Float || v.type == AnimatorControllerParameterType::Int;
        const double value = v.type == AnimatorControllerParameterType::Float ? v.f : v.i;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = !isNumber && v.b; break;
            case AnimatorConditionMode::IfNot: ok = !isNumber && !v.b; break;
            case AnimatorConditionMode::Greater: ok = isNumber && value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = isNumber && value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = isNumber && value == static_cast<double>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = isNumber && value != static_cast<double>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::StartTransition(const CompiledTransition& t) {
    // Uses up the triggers this transition tests and leaves others set. Doing it before Enter
    // means a behaviour that sets the same trigger again in OnStateEnter keeps it for a later
    // transition.
    for (const CompiledCondition& c : t.conditions) {
        ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
        if (v.type == AnimatorControllerParameterType::Trigger) v.b = false;
    }
    const AnimatorStateTransition& data = *t.data;
    const double offset = std::isfinite(data.offset) ? data.offset : 0.0;
    // The duration is in seconds when fixed, otherwise a share of the current state's length: 0.25
    // of a 2 s state gives 0.5 s. Negative and non-finite results become 0 below.
    const double duration = data.hasFixedDuration ? data.duration : data.duration * StateLength(current_.state);
    next_ = Playing{t.destination, offset, offset, true};
    inTransition_ = true;
    transitionElapsed_ = 0.0;
    transitionDuration_ = std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
    if (!Enter(next_)) return false;
    // Without a blend the switch completes within this call, so the new state is entered before
    // the old one is exited, as in longer transitions.
    if (transitionDuration_ <= 0.0) return FinishTransition();
    return true;
}

bool Animator::FinishTransition() {
    const Playing old = current_;
    // The playing record moves over whole, including its time and its fresh mark. A state reached
    // without a blend thus still fires its events at the start on the next advance.
    current_ = next_;
    next_ = {};
    inTransition_ = false;
    return Exit(old);
}

// The first transition that passes wins, with those from any state ahead of the state's own. It
// runs just while no transition is active, so a blend in progress is not interrupted by another
// one.
bool Animator::TryTransitions() {
    for (const CompiledTransition& t : anyTransitions_) {
        if (!t.data->canTransitionToSelf && t.destination == current_.state) continue;
        if (Passes(t, current_)) return StartTransition(t);
    }
    for (const CompiledTransition& t : stateTransitions_[static_cast<std::size_t>(current_.state)])
        if (Passes(t, current_)) return StartTransition(t);
    return true;
}

void Animator::Tick(float deltaTime, float unscaledDeltaTime) {
    Advance(updateMode == UpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || controller_->states().empty()) return;
    // The data and this animator must outlive callbacks that replace the controller or delete
    // us: kept from the first callback on (most updates run none).
    UpdateGuard guard;
    // A callback may call Advance again. The outer guard is put back at the end, and the counter
    // lets just the outermost call release the retired objects.
    UpdateGuard* const outer = guard_;
    guard_ = &guard;
    ++updating_;
    // One whole update. False means a callback deleted, rebound or recompiled the animator, and
    // the rest of the frame is dropped.
    auto run = [&]() -> bool {
        bool enteredNow = false;
        if (pendingEntry_ || pendingPlay_.state >= 0) {
            const bool played = pendingPlay_.state >= 0;
            const Playing requested{played ? pendingPlay_.state : controller_->defaultStateIndex(),
                                    played ? pendingPlay_.normalizedTime : 0.0, played ? pendingPlay_.normalizedTime : 0.0,
                                    true};
            const bool wasPlaying = !pendingEntry_;
            const bool hadNext = inTransition_;
            const Playing old = current_;
            const Playing oldNext = next_;
            // All requests are cleared and the new state is in place before any callback runs, so
            // a Play from OnStateExit or OnStateEnter is kept for the next update.
            pendingEntry_ = false;
            pendingPlay_ = {};
            inTransition_ = false;
            current_ = requested;
            if (wasPlaying) {
                // An interrupted transition had entered both states, so both get their exit call,
                // the incoming one first.
                if (hadNext && !Exit(oldNext)) return false;
                if (!Exit(old)) return false;
            }
            if (!Enter(current_)) return false;
            enteredNow = true;
        }
        const double dt = static_cast<double>(deltaTime) * (std::isfinite(speed) ? speed : 1.0);
        if (!AdvanceState(current_, dt)) return false;
        if (inTransition_ && !AdvanceState(next_, dt)) return false;
        // A state entered by this update gets no OnStateUpdate until the next one, although its
        // time has already moved.
        if (!enteredNow && !UpdateBehaviours(current_)) return false;
        if (inTransition_ && !UpdateBehaviours(next_)) return false;
        if (inTransition_) {
            // A negative speed plays the clips backwards, but the blend between states must still
            // move forward to its end.
            transitionElapsed_ += std::abs(dt);
            if (transitionElapsed_ + kTimeEpsilon >= transitionDuration_ && !FinishTransition()) return false;
        }
        if (!inTransition_) return TryTransitions();
        return true;
    };
    run();
    // Deleted by a callback: nothing of it may be touched.
    if (guard.armed && !guard.self) return;
    guard_ = outer;
    // Replaced behaviours and infos can go now, as no callback that might be using them is still
    // on the stack.
    if (--updating_ == 0) {
        retiredBehaviours_.clear();
        retiredInfos_.clear();
    }
}

}  // namespace engine
