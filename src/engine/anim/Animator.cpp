/*
 * Moves each enabled animator on by one frame and reports what it passed: state machine behaviours
 * get enter, update and exit calls, and components get clip events. With a controller that has a
 * graph, Sync builds a Playback holding parameter values and one play position per layer. Without
 * one, the animator keeps a single named state and loose parameters by name. StepAll picks the
 * animators of a runtime. Step then advances layers and takes transitions while it queues calls,
 * and Dispatch runs the queue last, because handlers may change or destroy the animator. Play and
 * the setters change the playback at once, but their calls wait for the next step.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventHandlers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace engine {

namespace {

// Enabled animators, in the order they were enabled.
std::vector<Animator*>& Running() {
  // Shared by the animators of every runtime; StepAll filters by runtime_. OnEnable adds,
  // OnDisable and the destructor remove, so no pointer here outlives its animator.
  static std::vector<Animator*> running;
  return running;
}

// Each start of a state gets its own id, so a state played again counts as
// left and entered again.
std::uint64_t g_lastPlayId = 0;

// A state of -1 means nothing plays. The time keeps growing over loops: 2.25 is a quarter into the
// third play.
struct PlayingState {
  int state = -1;
  double time = 0.0;  // normalized: plays so far
  std::uint64_t id = 0;
};

// `next`, `elapsed` and `duration` mean something only while inTransition is set. The last two are
// in seconds, already scaled by the animator's speed.
struct LayerPlay {
  PlayingState current;
  PlayingState next;
  bool inTransition = false;
  double elapsed = 0.0;
  double duration = 0.0;
};

struct BehaviourInstance {
  std::string type;
  std::unique_ptr<StateMachineBehaviour> behaviour;
};
// [layer][state][behaviour]
using BehaviourSet = std::vector<std::vector<std::vector<BehaviourInstance>>>;

// Whether a step from prev to now satisfies an exit time, all in normalized time. With exit time
// 0.75, a step from 0.7 to 1.1 ends at 0.1 of the next play, yet counts: floor(0.35) = 0 is above
// floor(-0.05) = -1. From 1 upward the exit time is a total of plays and, once reached, stays
// reached.
bool ExitReached(double prev, double now, double exitTime) {
  if (now < exitTime) return false;
  if (exitTime >= 1.0) return true;
  // Below 1 the exit time is a point of every play: reached from that point
  // to the end of the play, or when this step went past it.
  return now - std::floor(now) >= exitTime || std::floor(now - exitTime) > std::floor(prev - exitTime);
}

// Index of the state, or -1. The three passes run from the most exact form to the loosest, so a
// full path wins over an earlier state that merely shares the short name.
int FindStateByName(const AnimatorControllerLayer& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].fullPath == name) return static_cast<int>(i);
  // The path without its layer prefix: in layer "Base", the name "Attack.Hit" finds
  // "Base.Attack.Hit". The extra 1 skips the separator.
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    const std::string& path = layer.states[i].fullPath;
    if (path.size() > layer.name.size() + 1 && std::string_view(path).substr(layer.name.size() + 1) == name)
      return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].shortName == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Everything that belongs to one run of one controller graph. Sync replaces it whole when the
// controller or its graph changes, so positions and parameter values never mix two graphs.
struct Animator::Playback {
  // One slot for any kind of parameter; the type in the graph decides which member counts. Bools
  // and triggers share `b`.
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  std::shared_ptr<RuntimeAnimatorController> controller;
  std::shared_ptr<const AnimatorController> graph;
  // Parallel to graph->parameters, as `layers` is to graph->layers: the graph's indexes are used
  // here directly.
  std::vector<Value> values;
  std::vector<LayerPlay> layers;
  // Shared with the entered records and queued calls, so that OnStateExit can still reach these
  // instances after the playback is replaced.
  std::shared_ptr<BehaviourSet> behaviours;
  // Parameter names already warned about, so a wrong name used every frame logs once per playback.
  std::set<std::string, std::less<>> warned;
};

// A state whose enter call was queued and whose exit call was not yet. It carries its own
// behaviours and info, because the exit may come when its controller is already gone.
struct Animator::Entered {
  std::uint64_t id = 0;
  int layer = 0;
  int state = 0;
  std::shared_ptr<BehaviourSet> behaviours;
  AnimatorStateInfo info;
  std::uint64_t step = 0;  // the animator step in which it was entered
};

// One queued notification. Events leave `behaviours` null; the other kinds leave `clipName` and
// `event` empty.
struct Animator::Call {
  // Dispatch uses the first three values as indexes into kPhase, so their order must match that
  // table.
  enum class Kind { Enter, Update, Exit, Event };
  Kind kind = Kind::Event;
  int layer = 0;
  int state = 0;
  std::shared_ptr<BehaviourSet> behaviours;
  AnimatorStateInfo info;
  std::string clipName;
  AnimationEvent event;
};

Animator::Animator() = default;

// Copies settings and the parameters stored without a controller, but not the playback, the
// entered states or the runtime. The copy therefore starts its controller from the default states,
// with behaviour instances of its own.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      state(other.state),
      length(other.length),
      speed(other.speed),
      updateMode(other.updateMode),
      controller(other.controller),
      normalizedTime_(other.normalizedTime_),
      triggers_(other.triggers_),
      floats_(other.floats_),
      ints_(other.ints_),
      bools_(other.bools_) {}

// Repeats the removal of OnDisable for an animator destroyed without it; erasing an absent pointer
// does nothing.
Animator::~Animator() { std::erase(Running(), this); }

void Animator::OnEnable() {
  runtime_ = Runtime::Current();
  Running().push_back(this);
}

void Animator::OnDisable() {
  std::erase(Running(), this);
  runtime_ = nullptr;
}

int Animator::StringToHash(std::string_view text) {
  // FNV-1a: cheap, stable across runs and builds.
  std::uint32_t hash = 2166136261u;
  // Going through unsigned char gives bytes above 127 the same hash whether or not plain char is
  // signed.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Hashes above the int range come out negative, so compare them only for equality.
  return static_cast<int>(hash);
}

// Setting the same controller again also restarts it, since the playback is dropped first. States
// already entered get their exit calls in the next step.
void Animator::set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value) {
  controller = std::move(value);
  playback_.reset();
  Sync();
}

// Brings the playback in line with the controller, and is cheap when nothing changed. It is const
// because the getters need it too.
void Animator::Sync() const {
  if (!controller) {
    playback_.reset();
    return;
  }
  auto graph = controller->graph();
  // The graph is compared as well as the controller, so a controller that gets a new graph
  // restarts with default parameters and states.
  if (playback_ && playback_->controller == controller && playback_->graph == graph) return;
  playback_.reset();
  // A controller without a graph behaves like no controller at all.
  if (!graph) return;

  auto pb = std::make_unique<Playback>();
  pb->controller = controller;
  pb->graph = graph;
  // Triggers start unset even if the data gives them a default of true.
  for (const AnimatorControllerParameter& p : graph->parameters)
    pb->values.push_back(
        {p.defaultFloat, p.defaultInt, p.type != AnimatorControllerParameterType::Trigger && p.defaultBool});
  pb->behaviours = std::make_shared<BehaviourSet>();
  for (const AnimatorControllerLayer& layer : graph->layers) {
    LayerPlay lp;
    // A missing or out-of-range default leaves the layer at state -1, which Step skips until Play
    // starts something there.
    if (layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()))
      lp.current = {layer.defaultState, 0.0, ++g_lastPlayId};
    pb->layers.push_back(lp);
    auto& states = pb->behaviours->emplace_back();
    for (const AnimatorState& s : layer.states) {
      // Added even for a state without behaviours, so that the set can be indexed by layer and
      // state.
      auto& list = states.emplace_back();
      for (const StateMachineBehaviourPrototype& proto : s.behaviours)
        if (proto.prototype && proto.clone) list.push_back({proto.type, proto.clone(*proto.prototype)});
    }
  }
  playback_ = std::move(pb);
}

// Null means the mode without a controller. Call it anew instead of keeping the pointer: a later
// call may have rebuilt the playback.
Animator::Playback* Animator::playback() const {
  Sync();
  return playback_.get();
}

bool Animator::isInitialized() const { return playback() && gameObject() && gameObject()->activeInHierarchy(); }

// Needs an existing playback and valid layer and state indexes; the callers check them.
AnimatorStateInfo Animator::InfoOf(int layer, int stateIndex, double time) const {
  const Playback& pb = *playback_;
  const AnimatorState& s = pb.graph->layers[layer].states[stateIndex];
  AnimatorStateInfo info;
  info.name = s.fullPath;
  info.shortName = s.shortName;
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? pb.values[s.speedParameter].f : 1.0f;
  const auto clip = s.clip.empty() ? nullptr : pb.controller->FindClip(s.clip);
  const float clipLength = clip ? clip->length : 0.0f;
  // A 2 second clip at speed 1 with multiplier 0.5 reports 4 seconds. The sign is dropped, and a
  // rate of 0 reports the plain clip length instead of dividing by zero.
  const float rate = std::fabs(info.speed * info.speedMultiplier);
  info.length = rate > 0 ? clipLength / rate : clipLength;
  info.normalizedTime = clipLength > 0 ? static_cast<float>(time) : 1.0f;
  return info;
}

// A negative layer searches all layers and plays the name in the first that has it. The enter and
// exit calls follow in the next step, not here.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Playback* pb = playback();
  if (!pb) {
    if (layer > 0) {
      Log::Warningf("[Animator] '{}': only the base layer plays without a controller; \"{}\" not played", name(),
                    stateName);
      return;
    }
    state = std::string(stateName);
    normalizedTime_ = normalizedTime;
    return;
  }
  const int layers = static_cast<int>(pb->layers.size());
  const int first = layer < 0 ? 0 : layer;
  // For a layer beyond the last, `last` falls below `first`: the loop does not run and the warning
  // below is logged.
  const int last = layer < 0 ? layers - 1 : std::min(layer, layers - 1);
  for (int l = first; l <= last; ++l) {
    const int found = FindStateByName(pb->graph->layers[l], stateName);
    if (found < 0) continue;
    LayerPlay& lp = pb->layers[l];
    // The fresh id makes the next step exit and enter the state even if it was already playing. A
    // running transition is dropped, its target included.
    lp.current = {found, normalizedTime, ++g_lastPlayId};
    lp.next = {};
    lp.inTransition = false;
    return;
  }
  Log::Warningf("[Animator] '{}': no state \"{}\" to play in controller \"{}\"", name(), stateName,
                pb->controller->name);
}

// During a transition this is still the state being left; the one coming in is answered by
// GetNextAnimatorStateInfo.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const Playback* pb = playback();
  if (!pb) {
    if (layer != 0) return {};
    AnimatorStateInfo info;
    info.name = state;
    info.shortName = state;
    info.fullPathHash = info.shortNameHash = StringToHash(state);
    info.length = length;
    info.normalizedTime = length > 0.0f ? static_cast<float>(normalizedTime_) : 1.0f;
    return info;
  }
  if (layer < 0 || layer >= static_cast<int>(pb->layers.size())) return {};
  const LayerPlay& lp = pb->layers[layer];
  if (lp.current.state < 0) return {};
  return InfoOf(layer, lp.current.state, lp.current.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const Playback* pb = playback();
  if (!pb || layer < 0 || layer >= static_cast<int>(pb->layers.size())) return {};
  const LayerPlay& lp = pb->layers[layer];
  if (!lp.inTransition) return {};
  return InfoOf(layer, lp.next.state, lp.next.time);
}

bool Animator::IsInTransition(int layer) const {
  const Playback* pb = playback();
  return pb && layer >= 0 && layer < static_cast<int>(pb->layers.size()) && pb->layers[layer].inTransition;
}

// At most one entry, for the current state; the incoming clip of a transition is not listed.
std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  const Playback* pb = playback();
  if (!pb || layer < 0 || layer >= static_cast<int>(pb->layers.size())) return {};
  const LayerPlay& lp = pb->layers[layer];
  if (lp.current.state < 0) return {};
  const AnimatorState& s = pb->graph->layers[layer].states[lp.current.state];
  auto clip = s.clip.empty() ? nullptr : pb->controller->FindClip(s.clip);
  if (!clip) return {};
  // The weight fades as the transition runs: 0.1 s into one of 0.4 s gives 0.75.
  const float weight = lp.inTransition && lp.duration > 0 ? static_cast<float>(1.0 - lp.elapsed / lp.duration) : 1.0f;
  return {{std::move(clip), weight}};
}

int Animator::layerCount() const {
  const Playback* pb = playback();
  return pb ? static_cast<int>(pb->layers.size()) : 1;
}

// Callers must have checked playback() first, as it is used here without a test. A parameter of
// another type counts as missing and gives -1.
int Animator::ParameterIndex(std::string_view parameterName, AnimatorControllerParameterType type,
                             const char* use) const {
  Playback* pb = playback();
  const int index = pb->graph->FindParameter(parameterName);
  if (index >= 0 && pb->graph->parameters[index].type == type) return index;
  if (pb->warned.insert(std::string(parameterName)).second)
    Log::Warningf("[Animator] '{}': {} \"{}\": controller \"{}\" has no {} parameter of that name", name(), use,
                  parameterName, pb->controller->name, boost::describe::enum_to_string(type, "?"));
  return -1;
}

// Without a playback the value is kept by name. Those stored values are not carried into a
// playback built later, which starts from the graph's defaults; the other setters work the same
// way.
void Animator::SetFloat(std::string_view parameterName, float value) {
  if (!playback()) {
    floats_[std::string(parameterName)] = value;
    return;
  }
  if (int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0)
    playback_->values[i].f = value;
}

float Animator::GetFloat(std::string_view parameterName) const {
  if (!playback()) {
    auto it = floats_.find(parameterName);
    return it == floats_.end() ? 0.0f : it->second;
  }
  const int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? playback_->values[i].f : 0.0f;
}

void Animator::SetInteger(std::string_view parameterName, int value) {
  if (!playback()) {
    ints_[std::string(parameterName)] = value;
    return;
  }
  if (int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Int, "SetInteger"); i >= 0)
    playback_->values[i].i = value;
}

int Animator::GetInteger(std::string_view parameterName) const {
  if (!playback()) {
    auto it = ints_.find(parameterName);
    return it == ints_.end() ? 0 : it->second;
  }
  const int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? playback_->values[i].i : 0;
}

void Animator::SetBool(std::string_view parameterName, bool value) {
  if (!playback()) {
    bools_[std::string(parameterName)] = value;
    return;
  }
  if (int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0)
    playback_->values[i].b = value;
}

bool Animator::GetBool(std::string_view parameterName) const {
  if (!playback()) {
    auto it = bools_.find(parameterName);
    return it != bools_.end() && it->second;
  }
  const int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Bool, "GetBool");
  return i >= 0 && playback_->values[i].b;
}

// Stays set until a transition that tests it is taken, or until ResetTrigger.
void Animator::SetTrigger(std::string_view parameterName) {
  if (!playback()) {
    triggers_.insert(std::string(parameterName));
    return;
  }
  if (int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0)
    playback_->values[i].b = true;
}

void Animator::ResetTrigger(std::string_view parameterName) {
  if (!playback()) {
    if (auto it = triggers_.find(parameterName); it != triggers_.end()) triggers_.erase(it);
    return;
  }
  if (int i = ParameterIndex(parameterName, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
    playback_->values[i].b = false;
}

// Looks the name up directly, not through ParameterIndex, so asking for an unknown trigger logs
// nothing.
bool Animator::IsTriggerSet(std::string_view parameterName) const {
  const Playback* pb = playback();
  if (!pb) return triggers_.contains(parameterName);
  const int i = pb->graph->FindParameter(parameterName);
  return i >= 0 && pb->graph->parameters[i].type == AnimatorControllerParameterType::Trigger && pb->values[i].b;
}

// False without a playback, even for names stored by the setters.
bool Animator::IsParameterExist(std::string_view parameterName) const {
  const Playback* pb = playback();
  return pb && pb->graph->FindParameter(parameterName) >= 0;
}

// Compares the states now playing with those entered, by play id, and queues the difference. Exits
// come before enters. With no playback nothing is wanted, so everything entered exits.
void Animator::SyncEntered(std::vector<Call>& calls, std::uint64_t step) {
  struct Desired {
    std::uint64_t id;
    int layer;
    int state;
    double time;
  };
  std::vector<Desired> desired;
  if (Playback* pb = playback_.get()) {
    for (std::size_t l = 0; l < pb->layers.size(); ++l) {
      const LayerPlay& lp = pb->layers[l];
      if (lp.current.state >= 0)
        desired.push_back({lp.current.id, static_cast<int>(l), lp.current.state, lp.current.time});
      if (lp.inTransition) desired.push_back({lp.next.id, static_cast<int>(l), lp.next.state, lp.next.time});
    }
  }
  for (auto it = entered_.begin(); it != entered_.end();) {
    const bool playing = std::any_of(desired.begin(), desired.end(), [&](const Desired& d) { return d.id == it->id; });
    if (playing) {
      ++it;
      continue;
    }
    // Sent with the info of the last refresh, since the state may no longer exist in the present
    // graph.
    calls.push_back({Call::Kind::Exit, it->layer, it->state, it->behaviours, it->info, {}, {}});
    it = entered_.erase(it);
  }
  for (const Desired& d : desired) {
    if (std::any_of(entered_.begin(), entered_.end(), [&](const Entered& e) { return e.id == d.id; })) continue;
    Entered e{d.id, d.layer, d.state, playback_->behaviours, InfoOf(d.layer, d.state, d.time), step};
    calls.push_back({Call::Kind::Enter, d.layer, d.state, e.behaviours, e.info, {}, {}});
    entered_.push_back(std::move(e));
  }
}

// The time runs on past 1: a step of 0.5 s with length 2 adds 0.25. With no length it stands
// still.
void Animator::StepLegacy(float dt) {
  if (length > 0.0f) normalizedTime_ += dt / length;
}

void Animator::Step(float dt) {
  const std::uint64_t step = ++steps_;
  Sync();
  // Calls are only collected until the end of the step. Running a handler earlier could replace
  // the playback that `pb`, `graph` and the layer references point into.
  std::vector<Call> calls;
  // Catches changes made since the last step, such as Play or a new controller, before time moves
  // on.
  SyncEntered(calls, step);
  Playback* pb = playback_.get();
  if (!pb) {
    StepLegacy(dt);
    Dispatch(calls);
    return;
  }

  const AnimatorController& graph = *pb->graph;
  // Keeps the entered record at the state's latest time, for the update and exit calls built from
  // it.
  auto refreshEntered = [&](int layer, const PlayingState& ps) {
    for (Entered& e : entered_)
      if (e.id == ps.id) e.info = InfoOf(layer, ps.state, ps.time);
  };
  // Moves one playing state on by the step and queues the clip events it
  // passed; answers the normalized time before the step.
  auto advance = [&](int layer, PlayingState& ps) {
    const AnimatorState& s = graph.layers[layer].states[ps.state];
    const auto clip = s.clip.empty() ? nullptr : pb->controller->FindClip(s.clip);
    const double clipLength = clip ? clip->length : 0.0;
    const double prev = ps.time;
    if (clipLength > 0) {
      const double multiplier = s.speedParameter >= 0 ? pb->values[s.speedParameter].f : 1.0;
      // With dt 0.5, a 2 second clip, speed 1 and multiplier 2, the time grows by 0.5. A negative
      // speed runs it backwards.
      ps.time += static_cast<double>(dt) * s.speed * multiplier / clipLength;
    } else {
      ps.time = std::max(ps.time, 1.0);  // a state of no length counts as played at once
    }
    // Standing still or running backwards sends no events. The range includes its start, so an
    // event at time 0 fires in the state's first step.
    if (clip && ps.time > prev) {
      // Every point (play n, event time) in [prev, now), in time order: a
      // long step sends each play's events, none twice.
      std::vector<std::pair<double, std::size_t>> due;
      for (std::size_t i = 0; i < clip->events.size(); ++i) {
        const double at = clipLength > 0 ? clip->events[i].time / clipLength : 0.0;
        // Since the time goes on past 1, an event at the very end fires in the step that passes 1,
        // and just once.
        if (!clip->loop) {
          if (prev <= at && at < ps.time) due.emplace_back(at, i);
          continue;
        }
        // Starts at the first play whose event is not before prev. From 0.9 to 2.3 with an event
        // at 0.2, n starts at ceil(0.7) = 1 and both 1.2 and 2.2 are due. The test below guards
        // against rounding.
        for (double n = std::max(0.0, std::ceil(prev - at)); n + at < ps.time; n += 1.0)
          if (n + at >= prev) due.emplace_back(n + at, i);
      }
      // Stable, so events at the same moment keep their order in the clip.
      std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [at, i] : due)
        calls.push_back({Call::Kind::Event, layer, ps.state, nullptr, {}, clip->name, clip->events[i]});
    }
    refreshEntered(layer, ps);
    return prev;
  };
  // All conditions must hold; a transition without any always passes.
  auto conditionsHold = [&](const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
      const Playback::Value& v = pb->values[c.parameter];
      bool ok = false;
      switch (c.mode) {
        case AnimatorConditionMode::If:
          ok = v.b;
          break;
        case AnimatorConditionMode::IfNot:
          ok = !v.b;
          break;
        // Strict comparison, with integers converted to float to match the threshold.
        case AnimatorConditionMode::Greater:
          ok = graph.parameters[c.parameter].type == AnimatorControllerParameterType::Int
                   ? static_cast<float>(v.i) > c.threshold
                   : v.f > c.threshold;
          break;
        case AnimatorConditionMode::Less:
          ok = graph.parameters[c.parameter].type == AnimatorControllerParameterType::Int
                   ? static_cast<float>(v.i) < c.threshold
                   : v.f < c.threshold;
          break;
        // This mode and NotEqual read the integer slot.
        case AnimatorConditionMode::Equals:
          ok = static_cast<float>(v.i) == c.threshold;
          break;
        case AnimatorConditionMode::NotEqual:
          ok = static_cast<float>(v.i) != c.threshold;
          break;
      }
      if (!ok) return false;
    }
    return true;
  };

  for (std::size_t l = 0; l < pb->layers.size(); ++l) {
    const int layer = static_cast<int>(l);
    LayerPlay& lp = pb->layers[l];
    if (lp.current.state < 0) continue;
    const double prev = advance(layer, lp.current);
    // Both states keep playing and sending events. No other transition is looked at until this one
    // ends, so only Play or a rebuilt playback cuts it short.
    if (lp.inTransition) {
      advance(layer, lp.next);
      lp.elapsed += dt;
      if (lp.elapsed >= lp.duration) {
        // The target keeps its id and time, so it is not entered a second time; the old id
        // disappears, which yields the exit call.
        lp.current = lp.next;
        lp.next = {};
        lp.inTransition = false;
      }
      continue;
    }
    const AnimatorControllerLayer& layerData = graph.layers[l];
    const AnimatorStateTransition* taken = nullptr;
    // These come before the state's own transitions, and within each list the first that holds
    // wins.
    for (const AnimatorStateTransition& t : layerData.anyStateTransitions) {
      if (t.destination == lp.current.state && !t.canTransitionToSelf) continue;
      if (conditionsHold(t)) {
        taken = &t;
        break;
      }
    }
    if (!taken) {
      for (const AnimatorStateTransition& t : layerData.states[lp.current.state].transitions) {
        // The time before the step is needed to notice an exit point that was jumped over.
        if (t.hasExitTime && !ExitReached(prev, lp.current.time, t.exitTime)) continue;
        if (conditionsHold(t)) {
          taken = &t;
          break;
        }
      }
    }
    if (!taken) continue;
    // Only the transition taken uses up its triggers. Values are shared by all layers, so a later
    // layer in this same step already sees them unset.
    for (const AnimatorCondition& c : taken->conditions)
      if (graph.parameters[c.parameter].type == AnimatorControllerParameterType::Trigger)
        pb->values[c.parameter].b = false;
    // Starts at 0 and first advances in the next step. The new id makes a transition to the same
    // state count as leaving and entering it.
    const PlayingState destination{taken->destination, 0.0, ++g_lastPlayId};
    if (taken->duration > 0) {
      lp.next = destination;
      lp.inTransition = true;
      lp.elapsed = 0.0;
      lp.duration = taken->duration;
    } else {
      lp.current = destination;
    }
  }
  // Second comparison, for the transitions taken or finished above; their exits and enters follow
  // the clip events in the queue.
  SyncEntered(calls, step);
  // A state entered in this step gets its first update in the next one.
  for (const Entered& e : entered_)
    if (e.step < step) calls.push_back({Call::Kind::Update, e.layer, e.state, e.behaviours, e.info, {}, {}});
  Dispatch(calls);
}

void Animator::Dispatch(std::vector<Call>& calls) {
  if (calls.empty()) return;
  // Turns false when a handler destroys this animator, so it has to be tested before any member is
  // touched.
  const Ref<Animator> self(this);
  for (Call& call : calls) {
    // A handler may have destroyed the object: what is left is dropped.
    if (!self || IsDestroying() || !gameObject()) return;
    if (call.kind == Call::Kind::Event) {
      if (AnimationEventHandlers::Send(*gameObject(), call.event) == 0)
        Log::Warningf("[Animator] '{}': clip \"{}\": no handler for event \"{}\"", name(), call.clipName,
                      call.event.functionName);
      continue;
    }
    if (!call.behaviours) continue;
    static constexpr const char* kPhase[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    const char* phase = kPhase[static_cast<int>(call.kind)];
    // The call shares ownership of the set, so a behaviour that replaces the controller does not
    // destroy the list being walked.
    for (BehaviourInstance& b : (*call.behaviours)[call.layer][call.state]) {
      if (!self || IsDestroying()) return;
      // A throwing behaviour is logged and the remaining calls still go out.
      try {
        switch (call.kind) {
          case Call::Kind::Enter:
            b.behaviour->OnStateEnter(*this, call.info, call.layer);
            break;
          case Call::Kind::Update:
            b.behaviour->OnStateUpdate(*this, call.info, call.layer);
            break;
          case Call::Kind::Exit:
            b.behaviour->OnStateExit(*this, call.info, call.layer);
            break;
          case Call::Kind::Event:
            break;
        }
      } catch (...) {
        Log::Errorf("[Animator] {} on '{}' threw in {}: {}", b.type, name(), phase,
                    ExceptionText(std::current_exception()));
      }
    }
  }
}

void Animator::StepAll(Runtime& runtime) {
  // Works on a copy, as a step may enable, disable or destroy animators and so change Running().
  // One enabled during this pass waits for the next.
  std::vector<Ref<Animator>> running;
  for (Animator* a : Running())
    if (a->runtime_ == &runtime) running.emplace_back(a);
  for (const Ref<Animator>& ref : running) {
    Animator* a = ref.get();
    // Tested again right before the step, because an earlier animator's handlers may have changed
    // any of it.
    if (!a || a->runtime_ != &runtime || a->IsDestroying() || !a->isActiveAndEnabled()) continue;
    const float frame =
        a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    try {
      a->Step(frame * a->speed);
    } catch (...) {
      Log::Errorf("[Runtime] Animator on '{}' threw in its step: {}", a->name(),
                  ExceptionText(std::current_exception()));
    }
  }
}

}  // namespace engine
