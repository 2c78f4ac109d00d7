// The animator's state machines: requests, transitions, cross-fades, clip curves and
// clip events. Nothing here allocates in a steady frame.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// A zero-length lap would make normalised time meaningless: such states last a second.
float ClipLength(const AnimationClip* clip) { return clip && clip->length > 0 ? clip->length : 1.0f; }

// Where in a clip a normalised time is, in clip seconds.
float ClipSeconds(const AnimationClip& clip, float normalized) {
    // A looping clip uses the fraction of the lap, a clip that does not loop holds its last
    // moment. For a 2 second clip, 2.25 laps means 0.5 seconds when looping and 2 seconds when
    // not.
    const float lap = clip.loop ? normalized - std::floor(normalized) : Mathf::Clamp01(normalized);
    return lap * ClipLength(&clip);
}

constexpr int kMaxLapsPerPass = 4;  // events of a clip fired at most this often in one pass

}  // namespace

// --- binding --------------------------------------------------------------------------------

void Animator::ResetPlayback() {
    // Throws away running states, fades and waiting requests of all layers; each layer enters its
    // default state on its next pass.
    if (!controller_) {
        layers_.clear();
        return;
    }
    const auto& layers = controller_->layers();
    layers_.assign(layers.size(), Layer{});
    // One weight buffer serves every blend tree, so it is sized for the tree with the most
    // children. WeighTree writes into it without a size check and relies on this.
    std::size_t children = 1;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        layers_[i].weight = i == 0 ? 1.0f : Mathf::Clamp01(layers[i].defaultWeight);
        for (const AnimatorState& s : layers[i].states)
            if (s.blend) children = std::max(children, s.blend->children.size());
    }
    weights_.assign(children, 0.0f);
    // The weights were just zeroed, so the record of which tree they belong to must go too, or
    // WeighTree would take the zeros for its result.
    weighed_ = {};
    pendingEvents_.reserve(16);
}

void Animator::BindSlots() {
    slotsStale_ = false;
    if (!controller_) {
        slots_.clear();
        return;
    }
    // Slot i points at the value of the i-th slot name, which spares the pass a lookup by name. A
    // name with no value keeps a null slot: conditions on it fail and SlotFloat gives its
    // fallback.
    const auto& names = controller_->slotNames();
    slots_.assign(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = values_.find(names[i]);
        if (it == values_.end()) {
            // Curves write floats the controller need not declare ("IK Left Foot").
            const auto& curves = controller_->curveSlots();
            if (std::find(curves.begin(), curves.end(), static_cast<int>(i)) == curves.end()) continue;
            it = values_.emplace(names[i], Value{}).first;
            lookupStale_ = true;
        }
        slots_[i] = &it->second;
    }
}

// The buffer holds the weights of one tree at a time, the last one weighed. Whoever reads weights_
// must call this for its own tree just before; repeated calls with the same inputs cost only the
// comparison.
void Animator::WeighTree(const BlendTree& tree) const {
    const float x = SlotFloat(tree.slot, 0), y = SlotFloat(tree.slotY, 0);
    const unsigned revision = controller_ ? controller_->revision() : 0;
    // Bit for bit: weights of -0 and 0, or of two NaNs, are not taken for each other.
    if (weighed_.tree == &tree && weighed_.revision == revision &&
        std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(weighed_.x) &&
        std::bit_cast<std::uint32_t>(y) == std::bit_cast<std::uint32_t>(weighed_.y))
        return;
    tree.Weigh(x, y, weights_.data());
    // The controller's revision is part of the key, so a tree that changed in place, or a new one
    // at the same address, is weighed again after a new revision.
    weighed_ = {&tree, revision, x, y};
}

// Ints are converted; bools, triggers and unbound slots give the fallback, which lets callers pass
// 0 for a blend input and 1 for a speed factor.
float Animator::SlotFloat(int slot, float fallback) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size() || !slots_[static_cast<std::size_t>(slot)])
        return fallback;
    const Value& v = *slots_[static_cast<std::size_t>(slot)];
    if (v.type == AnimatorParameterType::Float) return v.f;
    if (v.type == AnimatorParameterType::Int) return static_cast<float>(v.i);
    return fallback;
}

// --- the pass ---------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    // One pass runs in a fixed order: state machines, curves, then events. Transitions therefore
    // test the curve values of the previous pass, while event receivers already see those of this
    // one.
    const float dt = deltaTime * speed;
    if (hook_) hook_(*this, dt);
    deltaPosition_ = Vector3::zero();
    deltaRotation_ = Quaternion::identity();
    if (!controller_) return;
    // Events may swap the controller: this one stays alive until they are all called.
    const std::shared_ptr<AnimatorController> playing = controller_;
    // A new revision may have changed states and their indices, so playback starts over instead of
    // carrying old indices into new lists.
    if (playing->revision() != boundRevision_) {
        boundRevision_ = playing->revision();
        AddControllerParameters();
        ResetPlayback();
    }
    if (slotsStale_) BindSlots();
    if (layers_.size() != playing->layers().size()) ResetPlayback();
    pendingEvents_.clear();
    // Layers share the parameter values and run in index order, so a trigger used up by one layer
    // is no longer set for the layers after it.
    for (int i = 0; i < layerCount(); ++i) EvaluateLayer(i, dt);
    WriteCurves();
    if (pendingEvents_.empty()) return;
    for (std::size_t i = 0; i < pendingEvents_.size(); ++i) CallEvent(*pendingEvents_[i]);
    pendingEvents_.clear();
}

void Animator::EvaluateLayer(int index, float dt) {
    Layer& layer = layers_[static_cast<std::size_t>(index)];
    // The default state is entered before the request is looked at, so a request made before the
    // first pass has a state to fade from.
    if (!layer.started) {
        Enter(layer.current, controller_->layers()[static_cast<std::size_t>(index)].defaultIndex, 0);
        layer.started = true;
    }
    TakeRequest(index);
    if (layer.next.state >= 0) {
        // A cross-fade runs to its end; transitions wait for it.
        Advance(index, layer.current, dt);
        // Both sides move on during a fade, so clip events of both can fire.
        Advance(index, layer.next, dt);
        layer.fadeElapsed += dt;
        // The new state keeps the time it reached during the fade. Its transitions are first
        // tested on the next pass.
        if (layer.fadeElapsed >= layer.fadeDuration) {
            layer.current = layer.next;
            layer.next = Playing{};
        }
        return;
    }
    // Advancing comes first because exit times are tested against the stretch of time just played.
    Advance(index, layer.current, dt);
    TryTransitions(index);
}

void Animator::Enter(Playing& playing, int state, float time) {
    playing.state = state;
    playing.time = time;
    playing.previous = time;
    playing.fresh = true;
}

// No duration means a cut: the state replaces the current one at once and any running fade is
// dropped. Otherwise the current state stays and fades out under the new one.
void Animator::StartFade(Layer& layer, int state, float time, float seconds) {
    if (seconds <= 0) {
        layer.next = Playing{};
        Enter(layer.current, state, time);
        return;
    }
    Enter(layer.next, state, time);
    layer.fadeElapsed = 0;
    layer.fadeDuration = seconds;
}

void Animator::Advance(int layerIndex, Playing& playing, float dt) {
    const AnimatorState* state = StateOf(layerIndex, playing);
    if (!state) return;
    // A state with a 4 second clip at speed 2 does 0.5 laps per second, so a step of 0.1 seconds
    // adds 0.05 to its time. StateLength is never 0, which keeps the division sound.
    const float rate = StateSpeed(*state) / StateLength(*state);  // laps per second
    // A state's first advance counts its start as passed, so events at 0 fire.
    playing.previous = playing.fresh ? playing.time - 1e-6f : playing.time;
    playing.time += dt * rate;
    playing.fresh = false;
    if (rate <= 0 || dt <= 0) return;  // events only run forward
    if (state->clip) {
        QueueEvents(*state->clip, playing);
    } else if (state->blend && !state->blend->children.empty()) {
        // The heaviest child speaks for the blend, so a footstep is not heard twice.
        const BlendTree& tree = *state->blend;
        WeighTree(tree);
        // Only the first entries belong to this tree; the rest of the buffer may hold weights of a
        // larger one. Between equal weights the earlier child wins.
        const auto heaviest = std::max_element(weights_.begin(), weights_.begin() + tree.children.size());
        const auto& clip = tree.children[static_cast<std::size_t>(heaviest - weights_.begin())].clip;
        if (clip) QueueEvents(*clip, playing);
    }
}

void Animator::QueueEvents(const AnimationClip& clip, const Playing& playing) {
    const float length = ClipLength(&clip);
    for (const AnimationEvent& e : clip.events()) {
        const float at = e.time / length;
        if (!clip.loop) {
            // The window leaves out its start and includes its end, so an event that falls on the
            // border of two passes fires once, in the earlier one.
            if (playing.previous < at && at <= playing.time) pendingEvents_.push_back(&e);
            continue;
        }
        // Finds the first lap whose event time lies after the previous time. With an event at 0.25
        // and a step from 1.2 to 1.3, floor(0.95) + 1 = 1, so the candidate is 1.25 and it fires.
        // The maximum with 0 rules out laps before the first.
        float lap = std::max(0.0f, std::floor(playing.previous - at) + 1);
        // Normally runs once or not at all. When a long step covers many laps of a short clip,
        // events past the cap are dropped for this pass.
        for (int n = 0; n < kMaxLapsPerPass && at + lap <= playing.time; ++n, lap += 1)
            if (playing.previous < at + lap) pendingEvents_.push_back(&e);
    }
}

// --- transitions ------------------------------------------------------------------------------

bool Animator::Holds(const AnimatorStateTransition& t, const Playing& from, bool anyState) const {
    // Without this, an any-state transition whose conditions stay true would restart its own
    // destination again and again.
    if (anyState && t.destinationIndex == from.state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime) {
        // Below 1 the exit time comes every lap; from 1 on, once.
        float point = t.exitTime;
        // Moves the exit point to the latest lap reached. For 0.75 at time 2.8, floor(2.05) = 2
        // gives 2.75, which a step from 2.7 has just crossed.
        if (t.exitTime < 1) point += std::max(0.0f, std::floor(from.time - t.exitTime));
        // The conditions below must hold in the very pass that crosses the point. If they do not,
        // an exit time below 1 gets another chance next lap, one from 1 on does not.
        if (!(from.previous < point && point <= from.time)) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = c.slot >= 0 && static_cast<std::size_t>(c.slot) < slots_.size()
                             ? slots_[static_cast<std::size_t>(c.slot)]
                             : nullptr;
        // An unbound parameter fails the transition. With no conditions at all the loop is skipped
        // and the exit time alone decides.
        if (!v) return false;
        const bool isFloat = v->type == AnimatorParameterType::Float;
        const bool isInt = v->type == AnimatorParameterType::Int;
        const float number = isFloat ? v->f : static_cast<float>(v->i);
        bool ok = false;
        switch (c.mode) {
            // Each mode works only for fitting types. A number fails both If and IfNot, so the two
            // are not opposites there.
            case AnimatorConditionMode::If: ok = !isFloat && !isInt && v->b; break;
            case AnimatorConditionMode::IfNot: ok = !isFloat && !isInt && !v->b; break;
            case AnimatorConditionMode::Greater: ok = (isFloat || isInt) && number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = (isFloat || isInt) && number < c.threshold; break;
            case AnimatorConditionMode::Equals:
                // Thresholds are floats, so for an int parameter the threshold is rounded to the
                // nearest whole number first. Float parameters are compared exactly.
                ok = isInt ? v->i == static_cast<int>(std::lround(c.threshold)) : isFloat && v->f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt ? v->i != static_cast<int>(std::lround(c.threshold)) : isFloat && v->f != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(int index) {
    const AnimatorControllerLayer& def = controller_->layers()[static_cast<std::size_t>(index)];
    Layer& layer = layers_[static_cast<std::size_t>(index)];
    // Any-state transitions go before the state's own, and within each list the first that holds
    // wins. At most one fires per layer and pass.
    for (const AnimatorStateTransition& t : def.anyStateTransitions)
        if (Holds(t, layer.current, true)) {
            Fire(index, t);
            return true;
        }
    const AnimatorState* state = StateOf(index, layer.current);
    if (!state) return false;
    for (const AnimatorStateTransition& t : state->transitions)
        if (Holds(t, layer.current, false)) {
            Fire(index, t);
            return true;
        }
    return false;
}

void Animator::Fire(int index, const AnimatorStateTransition& t) {
    // The triggers this transition fired on are used up; others stay set.
    for (const AnimatorCondition& c : t.conditions) {
        // No upper bound test is needed here, since Holds has already found every condition's slot
        // in range.
        Value* v = c.slot >= 0 ? slots_[static_cast<std::size_t>(c.slot)] : nullptr;
        if (v && v->type == AnimatorParameterType::Trigger && c.mode == AnimatorConditionMode::If) v->b = false;
    }
    Layer& layer = layers_[static_cast<std::size_t>(index)];
    float seconds = t.duration;
    if (!t.hasFixedDuration) {
        // A relative duration counts laps of the state being left: 0.25 of a 2 second state fades
        // for 0.5 seconds.
        const AnimatorState* from = StateOf(index, layer.current);
        seconds *= from ? StateLength(*from) : 1.0f;
    }
    StartFade(layer, t.destinationIndex, t.offset, seconds);
}

// --- requests ---------------------------------------------------------------------------------

bool Animator::FindStateRequest(std::string_view state, int& layer, int& index, const char* caller) const {
    // The layer is both input and output. A negative one searches all layers and comes back as the
    // first that has the state; otherwise only that layer is searched.
    if (!controller_) {
        if (attached())
            log().Warning(
                std::string(caller) + ": the animator has no controller to play \"" + std::string(state) + "\"", this);
        return false;
    }
    const auto& layers = controller_->layers();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        if (layer >= 0 && i != layer) continue;
        index = layers[static_cast<std::size_t>(i)].FindState(state);
        if (index >= 0) {
            layer = i;
            return true;
        }
    }
    if (attached())
        log().Warning(std::string(caller) + ": the animator has no state \"" + std::string(state) + "\"" +
                          (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()),
                      this);
    return false;
}

// Only notes the request; the layer acts on it during its pass. A second request for the same
// layer before then replaces the first.
void Animator::Ask(std::string_view state, int layer, float time, float fade, bool fadeInLaps, const char* caller) {
    int index = -1;
    if (!FindStateRequest(state, layer, index, caller)) return;
    // The playback layers may not have been built yet, and the index below needs them.
    if (layers_.size() != controller_->layers().size()) ResetPlayback();
    layers_[static_cast<std::size_t>(layer)].request = Request{index, time, fade, fadeInLaps};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // A negative fade marks a cut, as opposed to a cross-fade of zero length.
    Ask(state, layer, normalizedTime, -1, false, "Play");
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    // Clamped at 0 because TakeRequest would read a negative duration as a Play request.
    Ask(state, layer, normalizedTimeOffset, std::max(0.0f, normalizedTransitionDuration), true, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTimeOffset) {
    Ask(state, layer, normalizedTimeOffset, std::max(0.0f, seconds), false, "CrossFadeInFixedTime");
}

void Animator::TakeRequest(int index) {
    Layer& layer = layers_[static_cast<std::size_t>(index)];
    const Request r = layer.request;
    if (r.state < 0) return;
    // Cleared before anything else, so each request is carried out once even when it turns out to
    // change nothing.
    layer.request = Request{};
    // kKeepTime means the caller gave no start time. A state already playing or being faded to
    // then carries on, while an explicit time always restarts it.
    const bool keep = r.time == kKeepTime;
    const float start = keep ? 0.0f : r.time;
    if (r.fade < 0) {
        if (keep && layer.next.state < 0 && layer.current.state == r.state) return;  // carries on
        if (keep && layer.next.state == r.state) {
            layer.current = layer.next;  // straight into where the fade was going
        } else {
            Enter(layer.current, r.state, start);
        }
        layer.next = Playing{};
        return;
    }
    // Already on the way there, or there and not fading: starting again would rewind the state.
    if (keep && (layer.next.state >= 0 ? layer.next.state == r.state : layer.current.state == r.state)) return;
    // Interrupting a fade: the heavier side of it fades out.
    if (layer.next.state >= 0 && layer.fadeElapsed * 2 >= layer.fadeDuration) layer.current = layer.next;
    layer.next = Playing{};
    float seconds = r.fade;
    // Scaled only now, as laps are measured on the state that fades out, and an interrupted fade
    // may just have changed which one that is. At 0.3 seconds into a 0.5 second fade, for
    // instance, the incoming state has taken over.
    if (r.fadeInLaps) {
        const AnimatorState* from = StateOf(index, layer.current);
        seconds *= from ? StateLength(*from) : 1.0f;
    }
    StartFade(layer, r.state, start, seconds);
}

// --- queries ------------------------------------------------------------------------------------

const AnimatorState* Animator::StateOf(int layer, const Playing& playing) const {
    // Checks every index, so a stale or unset one gives null instead of reading past a list. The
    // result points into the controller and is good only while its layers stay as they are.
    if (!controller_ || layer < 0 || playing.state < 0) return nullptr;
    const auto& layers = controller_->layers();
    if (static_cast<std::size_t>(layer) >= layers.size()) return nullptr;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    return static_cast<std::size_t>(playing.state) < states.size() ? &states[static_cast<std::size_t>(playing.state)]
                                                                   : nullptr;
}

// Length of one lap in seconds, always above 0, because Advance divides by it.
float Animator::StateLength(const AnimatorState& state) const {
    if (state.clip) return ClipLength(state.clip.get());
    if (!state.blend || state.blend->children.empty()) return 1.0f;
    const BlendTree& tree = *state.blend;
    if (weights_.size() < tree.children.size()) return 1.0f;  // not bound yet
    WeighTree(tree);
    float length = 0;
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        const BlendTreeChild& c = tree.children[i];
        // A child played at double speed takes half the time; the sign is ignored and a scale near
        // 0 counts as 1. Clips of 1 and 2 seconds at equal weights of 0.5 give a lap of 1.5
        // seconds, so the lap length shifts smoothly with the blend.
        const float scale = std::abs(c.timeScale) > 1e-6f ? std::abs(c.timeScale) : 1.0f;
        length += weights_[i] * ClipLength(c.clip.get()) / scale;
    }
    return length > 1e-6f ? length : 1.0f;
}

float Animator::StateSpeed(const AnimatorState& state) const {
    return state.speed * (state.speedSlot >= 0 ? SlotFloat(state.speedSlot, 1) : 1.0f);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    const AnimatorState* state = StateOf(layer, playing);
    if (!state) return info;
    info.name = state->name;
    info.tag = state->tag;
    info.normalizedTime = playing.time;
    info.length = StateLength(*state);
    // The state's own speed and the parameter's factor are reported apart; playback uses their
    // product.
    info.speed = state->speed;
    info.speedMultiplier = state->speedSlot >= 0 ? SlotFloat(state->speedSlot, 1) : 1.0f;
    if (state->clip)
        info.loop = state->clip->loop;
    else if (state->blend && !state->blend->children.empty() && state->blend->children[0].clip)
        info.loop = state->blend->children[0].clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (!l.started) {
        // Before its first pass a layer is about to start its default state.
        Playing start;
        start.state = controller_->layers()[static_cast<std::size_t>(layer)].defaultIndex;
        return InfoOf(layer, start);
    }
    return InfoOf(layer, l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    // Outside a fade the next state is unset, and InfoOf turns that into an empty info.
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return {l.fadeDuration > 0 ? Mathf::Clamp01(l.fadeElapsed / l.fadeDuration) : 1.0f, l.fadeDuration};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= controller_->layers().size()) return {};
    return controller_->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) return;  // the base layer always weighs 1
    layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// A negative layer asks about all layers. Unlike a play request, a missing state is no reason for
// a warning here.
bool Animator::HasState(int layer, std::string_view state) const {
    if (!controller_) return false;
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if ((layer < 0 || static_cast<std::size_t>(layer) == i) && layers[i].FindState(state) >= 0) return true;
    return false;
}

// --- curves and events --------------------------------------------------------------------------

template <class F>
void Animator::ForEachClip(int layer, const Playing& playing, float weight, F&& f) const {
    const AnimatorState* state = StateOf(layer, playing);
    // Skipping zero weights spares the incoming side the walk when no fade is running.
    if (!state || weight <= 0) return;
    if (state->clip) {
        f(*state->clip, weight, playing.time);
        return;
    }
    if (!state->blend) return;
    const BlendTree& tree = *state->blend;
    if (weights_.size() < tree.children.size()) return;
    // The loop reads the shared weights while it calls f, so f must not cause another tree to be
    // weighed.
    WeighTree(tree);
    for (std::size_t i = 0; i < tree.children.size(); ++i)
        if (tree.children[i].clip && weights_[i] > 0) f(*tree.children[i].clip, weight * weights_[i], playing.time);
}

void Animator::WriteCurves() {
    const auto& names = controller_->slotNames();
    const auto& curveSlots = controller_->curveSlots();
    const std::size_t n = curveSlots.size();
    if (n == 0) return;
    // One buffer in two halves: the result over all layers so far, then the values of the layer at
    // hand. It only grows, so a steady frame allocates nothing.
    if (curveValues_.size() < 2 * n) curveValues_.assign(2 * n, 0.0f);
    if (curveHas_.size() < n) curveHas_.assign(n, false);
    float* total = curveValues_.data();
    float* layerValue = total + n;
    // One walk over the clips of each layer (blend weights found once), every curve
    // added as it comes. Clips without a curve count 0, so fades ease curves in and out.
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& l = layers_[static_cast<std::size_t>(i)];
        const float fade =
            l.next.state >= 0 && l.fadeDuration > 0 ? Mathf::Clamp01(l.fadeElapsed / l.fadeDuration) : 0.0f;
        std::fill(layerValue, layerValue + n, 0.0f);
        std::fill(curveHas_.begin(), curveHas_.begin() + static_cast<std::ptrdiff_t>(n), false);
        auto add = [&](const AnimationClip& clip, float w, float time) {
            if (clip.curves().empty()) return;
            const float seconds = ClipSeconds(clip, time);
            for (std::size_t k = 0; k < n; ++k)
                if (const AnimationCurve* curve = clip.FindCurve(names[static_cast<std::size_t>(curveSlots[k])])) {
                    layerValue[k] += w * curve->Evaluate(seconds);
                    curveHas_[k] = true;
                }
        };
        // The two shares add up to 1. When 0.3 into a fade, a curve at 1 that only the outgoing
        // clip has contributes 0.7.
        ForEachClip(i, l.current, 1 - fade, add);
        ForEachClip(i, l.next, fade, add);
        for (std::size_t k = 0; k < n; ++k) {
            // The base layer sets the result outright, 0 included. A higher layer blends over it
            // only where one of its clips has the curve, so the others pass through: 0.2 below and
            // 1 above at weight 0.5 give 0.6.
            if (i == 0)
                total[k] = layerValue[k];
            else if (curveHas_[k])
                total[k] = Mathf::Lerp(total[k], layerValue[k], l.weight);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        Value* v = slots_[static_cast<std::size_t>(curveSlots[k])];
        // Written on every pass, so a value set from elsewhere on a curve-driven float lasts only
        // until here. Parameters of other types are left alone.
        if (v && v->type == AnimatorParameterType::Float) v->f = total[k];
    }
}

void Animator::CallEvent(const AnimationEvent& event) {
    if (!attached()) return;
    // Walked in place, without building lists: footsteps fire every lap of every walker.
    const std::size_t arity = event.args.size();
    bool received = false;
    GameObject& object = gameObject();
    // The size is read again each time round, as a receiver may add or remove components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c || c->isTransform() || !c->isActiveAndEnabled()) continue;
        // Looked up by the component's actual class, and a class that is not registered cannot
        // receive events.
        const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
        if (!type) continue;
        for (const OperationInfo& op : type->operations) {
            // Name and argument count must both match; the argument types are left to the call
            // itself, which may throw a FieldError.
            if (op.isStatic || op.parameters.size() != arity || op.name != event.function) continue;
            LoadContext context(runtime());
            try {
                op.invoke(type->selfOf(c), event.args, context);
                received = true;
            } catch (const FieldError& e) {
                // One component that cannot take the arguments does not stop the others. It does
                // not count as a receiver either, so the warning at the end may follow this one.
                log().Warning(
                    "The clip event \"" + event.function + "\" could not call " + type->name + ": " + e.what(), this);
            }
            // At most one operation per component is called, but every matching component on the
            // object gets the event.
            break;
        }
    }
    if (!received) log().Warning("The clip event \"" + event.function + "\" has no receiver on its object", this);
}

}  // namespace engine
