/*
 * Builds animator controllers and override controllers from JSON, and gives up on the first
 * mistake with a message that says where it lies. Load finds the file, picks the FromDescription
 * that fits its extension and logs whatever error comes back. Parameters are read before clips and
 * clips before layers, because states and transitions look up both by name as they are read.
 * Helpers return false or null with an error text, and each caller puts its own place in front, so
 * a message reads from layer to state to transition. Loads can nest, through an override's base or
 * an event's argument, and one shared depth counter bounds them.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/LoadedObjects.h"
#include "engine/render/Material.h"
#include "engine/runtime/Runtime.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>

namespace engine {

namespace json = boost::json;

namespace {

// The structs down to EventData hold raw JSON records: names are still text here, and they are
// checked or turned into indices only when the runtime objects are built.
struct ParameterData {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};
BOOST_DESCRIBE_STRUCT(ParameterData, (), (name, type, defaultFloat, defaultInt, defaultBool))

struct ConditionData {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ConditionData, (), (parameter, mode, threshold))

struct TransitionData {
  // Anything FindState accepts: the full path, or the path without the layer's name.
  std::string destination;
  std::vector<ConditionData> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Seconds.
  float duration = 0.0f;
  // Refused on a state's own transitions; see ResolveTransition.
  bool canTransitionToSelf = false;
};
BOOST_DESCRIBE_STRUCT(TransitionData, (),
                      (destination, conditions, hasExitTime, exitTime, duration, canTransitionToSelf))

struct StateData {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  // Name of a Float parameter; empty means the state has none.
  std::string speedParameter;
  std::vector<TransitionData> transitions;
};
BOOST_DESCRIBE_STRUCT(StateData, (), (name, clip, speed, speedParameter, transitions))

struct LayerData {
  std::string name;
  // Empty means the first state of the layer.
  std::string defaultState;
  std::vector<TransitionData> anyStateTransitions;
};
BOOST_DESCRIBE_STRUCT(LayerData, (), (name, defaultState, anyStateTransitions))

struct ClipData {
  std::string name;
  float length = 0.0f;
  bool loop = false;
};
BOOST_DESCRIBE_STRUCT(ClipData, (), (name, length, loop))

struct EventData {
  // Seconds from the start of the clip, both ends allowed.
  float time = 0.0f;
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
};
BOOST_DESCRIBE_STRUCT(EventData, (), (time, functionName, floatParameter, intParameter, stringParameter))

// Controllers may name controllers (an override's base, an event's argument),
// and templates they name may hold animators naming controllers again: a
// cycle in the content must end in an error, not in a crash.
int g_loadDepth = 0;
// The outermost load runs at depth 0, so eight loads can be open at once, at depths 0 to 7; a
// ninth inside them is refused.
constexpr int kMaxLoadDepth = 8;

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

// The described fields of `object`, except the keys the caller reads itself.
template <typename T>
bool ReadExcept(const json::object& object, std::initializer_list<std::string_view> manual, T& record,
                ReadContext& context, std::string& error) {
  // The caller's own keys are left out because T has no described field for them. A key that
  // neither side knows still goes to ReadFields.
  json::object rest;
  for (const auto& [key, value] : object) {
    bool skip = false;
    for (std::string_view m : manual) skip = skip || std::string_view(key) == m;
    if (!skip) rest.emplace(key, value);
  }
  return ReadFields(rest, record, context, error);
}

// A missing key yields a shared empty array, so callers treat missing and empty alike; null means
// only that the value has the wrong type, and then the error is set. The pointer otherwise points
// into the object and must not outlive it.
const json::array* ArrayAt(const json::object& object, std::string_view key, std::string& error) {
  static const json::array kEmpty;
  const json::value* v = object.if_contains(key);
  if (!v) return &kEmpty;
  if (!v->is_array()) {
    error = fmt::format("\"{}\": expected an array", key);
    return nullptr;
  }
  return &v->get_array();
}

// Takes null, for no object, or an object with exactly one key, such as { "audioClip": "path" }.
// The asset is loaded right here, so one that is missing makes the whole clip list fail.
bool ReadEventObject(const json::value& v, AnimationEventObject& out, std::string& error) {
  if (v.is_null()) {
    out = std::monostate{};
    return true;
  }
  const json::object* o = v.if_object();
  if (!o || o->size() != 1 || !o->begin()->value().is_string()) {
    error = "expected one of { \"template\" | \"audioClip\" | \"material\" | \"controller\": resource path }";
    return false;
  }
  const std::string_view kind = o->begin()->key();
  const std::string path(o->begin()->value().get_string());
  if (kind == "template") {
    // The comma form used throughout: the assignment binds tighter, so the error is set first and
    // the value after the comma is what gets returned.
    if (!Runtime::Current()) return error = "templates load only while the engine runs", false;
    GameObject* go = Resources::LoadTemplate(path);
    if (!go) return error = fmt::format("template \"{}\" not found or unreadable", path), false;
    out = Ref<GameObject>(go);
  } else if (kind == "audioClip") {
    auto clip = AudioClip::Load(path);
    if (!clip) return error = fmt::format("audio clip \"{}\" not found or unreadable", path), false;
    out = std::move(clip);
  } else if (kind == "material") {
    auto material = Material::Load(path);
    if (!material) return error = fmt::format("material \"{}\" not found or unreadable", path), false;
    out = std::move(material);
  } else if (kind == "controller") {
    // Re-enters Load while the outer controller is still being read. In a cycle the innermost call
    // hits the depth limit and returns null, and every load around it then fails in turn.
    auto controller = RuntimeAnimatorController::Load(path);
    if (!controller) return error = fmt::format("controller \"{}\" not found or unreadable", path), false;
    out = std::move(controller);
  } else {
    error = fmt::format("unknown object kind \"{}\"", kind);
    return false;
  }
  return true;
}

// Used by both kinds of controller. On failure the list may already hold the clips before the bad
// one, so the caller has to drop the whole result. Events keep the order of the file; they are not
// sorted by time.
bool ReadClips(const json::object& description, const std::string& source,
               std::vector<std::shared_ptr<AnimationClip>>& out, std::string& error) {
  const json::array* list = ArrayAt(description, "clips", error);
  if (!list) return false;
  ReadContext context{source, {}};
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json::object* c = (*list)[i].if_object();
    if (!c) return error = fmt::format("clip {}: expected an object", i), false;
    ClipData data;
    std::string inner;
    if (!ReadExcept(*c, {"events"}, data, context, inner)) return error = fmt::format("clip {}: {}", i, inner), false;
    // Names the clip in messages by its name when it has one, else by its index: clip "run", or
    // clip 2 for an unnamed third one.
    const std::string place = fmt::format("clip {}", data.name.empty() ? std::to_string(i) : Quoted(data.name));
    if (data.name.empty()) return error = place + ": \"name\" missing", false;
    // States and overrides refer to clips by name and FindClip returns the first match, so a
    // second clip of the same name could never be reached.
    if (!names.insert(data.name).second) return error = place + ": a second clip of that name", false;
    // NaN compares false with everything, so the test below zero alone would let it through.
    if (!std::isfinite(data.length) || data.length < 0)
      return error = place + ": \"length\" must be a number of seconds, 0 or more", false;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = data.name;
    clip->length = data.length;
    clip->loop = data.loop;
    const json::array* events = ArrayAt(*c, "events", inner);
    if (!events) return error = fmt::format("{}: {}", place, inner), false;
    for (std::size_t e = 0; e < events->size(); ++e) {
      const json::object* ev = (*events)[e].if_object();
      if (!ev) return error = fmt::format("{}: event {}: expected an object", place, e), false;
      EventData ed;
      if (!ReadExcept(*ev, {"objectReferenceParameter"}, ed, context, inner))
        return error = fmt::format("{}: event {}: {}", place, e, inner), false;
      if (ed.functionName.empty())
        return error = fmt::format("{}: event {}: \"functionName\" missing", place, e), false;
      // Written as a negated range so that NaN fails too. In a clip of 1.5 s, events at 0 and at
      // 1.5 pass and one at 1.6 does not; a clip of length 0 takes events at 0 only.
      if (!(ed.time >= 0 && ed.time <= data.length))
        return error = fmt::format("{}: event {} ({}): \"time\" must lie within the clip, 0 to {} s", place, e,
                                   ed.functionName, data.length),
               false;
      AnimationEvent event{ed.functionName, ed.time, ed.floatParameter, ed.intParameter, ed.stringParameter, {}};
      // Without the key the argument stays as constructed; an explicit null sets it to empty.
      if (const json::value* object = ev->if_contains("objectReferenceParameter");
          object && !ReadEventObject(*object, event.objectReferenceParameter, inner))
        return error =
                   fmt::format("{}: event {} ({}): \"objectReferenceParameter\": {}", place, e, ed.functionName, inner),
               false;
      clip->events.push_back(std::move(event));
    }
    // Has to come before the move below, which leaves the local pointer null.
    LoadedObjects::Loaded(clip);
    out.push_back(std::move(clip));
  }
  return true;
}

// Says which tests make sense for a parameter type. Floats have no equality test, and a trigger
// can only be tested for being set. A type added without a case here reaches the final false, so
// its conditions are all refused.
bool ConditionFits(AnimatorControllerParameterType type, AnimatorConditionMode mode) {
  using T = AnimatorControllerParameterType;
  using M = AnimatorConditionMode;
  switch (type) {
    case T::Float:
      return mode == M::Greater || mode == M::Less;
    case T::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    case T::Bool:
      return mode == M::If || mode == M::IfNot;
    case T::Trigger:
      return mode == M::If;
  }
  return false;
}

// Matches the full path or the part after the layer's name, but not the short name. For "Base
// Layer.Skill.attack" the prefix is 10 characters and a dot, so substr(11) gives "Skill.attack";
// "attack" alone finds nothing. Every full path must begin with the layer's name and a dot, as
// ReadLayer builds it, or substr may run past the end and throw.
int FindState(const AnimatorControllerLayer& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i) {
    const AnimatorState& s = layer.states[i];
    if (s.fullPath == name || std::string_view(s.fullPath).substr(layer.name.size() + 1) == name)
      return static_cast<int>(i);
  }
  return -1;
}

// Needs all states of the layer and all parameters of the controller in place, since it turns
// their names into indices. The output is filled in step by step and is meaningful only when this
// returns true.
bool ResolveTransition(const AnimatorController& controller, const AnimatorControllerLayer& layer,
                       const TransitionData& data, bool fromAnyState, AnimatorStateTransition& out,
                       std::string& error) {
  out.destination = FindState(layer, data.destination);
  if (out.destination < 0) return error = fmt::format("no state \"{}\" in the layer", data.destination), false;
  if (fromAnyState && data.hasExitTime) return error = "an any-state transition has no exit time", false;
  if (!fromAnyState && data.canTransitionToSelf)
    return error = "\"canTransitionToSelf\" is for any-state transitions", false;
  // With neither, nothing would hold the transition back or say when to take it.
  if (!data.hasExitTime && data.conditions.empty())
    return error = "a transition needs a condition or an exit time", false;
  // Checked even when hasExitTime is false, so a bad number is reported rather than ignored. The
  // negated comparison catches NaN, isfinite catches infinity.
  if (!(data.exitTime >= 0) || !std::isfinite(data.exitTime)) return error = "\"exitTime\" must be 0 or more", false;
  if (!(data.duration >= 0) || !std::isfinite(data.duration))
    return error = "\"duration\" must be a number of seconds, 0 or more", false;
  out.hasExitTime = data.hasExitTime;
  out.exitTime = data.exitTime;
  out.duration = data.duration;
  out.canTransitionToSelf = data.canTransitionToSelf;
  for (std::size_t c = 0; c < data.conditions.size(); ++c) {
    const ConditionData& cd = data.conditions[c];
    const int p = controller.FindParameter(cd.parameter);
    if (p < 0) return error = fmt::format("condition {}: no parameter \"{}\"", c, cd.parameter), false;
    const AnimatorControllerParameterType type = controller.parameters[p].type;
    if (!ConditionFits(type, cd.mode))
      return error = fmt::format("condition {}: a {} parameter (\"{}\") cannot be tested with {}", c,
                                 boost::describe::enum_to_string(type, "?"), cd.parameter,
                                 boost::describe::enum_to_string(cd.mode, "?")),
             false;
    // Stores the parameter's index, so the controller's parameters must not be reordered or
    // removed afterwards. The threshold is copied for every mode, also for If and IfNot.
    out.conditions.push_back({p, cd.mode, cd.threshold});
  }
  return true;
}

// Creates one instance per entry, through the registry, so a behaviour type must be registered
// before a controller that uses it is loaded.
bool ReadBehaviours(const json::object& state, const std::string& source, AnimatorState& out, std::string& error) {
  const json::array* list = ArrayAt(state, "behaviours", error);
  if (!list) return false;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json::object* b = (*list)[i].if_object();
    // An entry that is not an object gives a null type as well, so both mistakes end in the same
    // message.
    const json::value* type = b ? b->if_contains("type") : nullptr;
    if (!type || !type->is_string())
      return error = fmt::format("behaviour {}: a behaviour without a \"type\"", i), false;
    const std::string typeName(type->get_string());
    for (const auto& [key, value] : *b)
      if (key != "type" && key != "fields")
        return error = fmt::format("behaviour {} ({}): unknown key \"{}\"", i, typeName, std::string_view(key)), false;
    const StateMachineBehaviourRegistry::Entry* entry = StateMachineBehaviourRegistry::Find(typeName);
    if (!entry) return error = fmt::format("behaviour {}: unknown behaviour type \"{}\"", i, typeName), false;
    std::unique_ptr<StateMachineBehaviour> behaviour = entry->create();
    if (const json::value* fields = b->if_contains("fields")) {
      ReadContext context{source, {}};
      // Preset for the case where "fields" is not an object: the test below then stops before read
      // is called and this text is what gets reported.
      std::string inner = "\"fields\": expected an object";
      if (!fields->is_object() || !entry->read(*behaviour, fields->get_object(), context, inner))
        return error = fmt::format("behaviour {} ({}): {}", i, typeName, inner), false;
      // A reference left pending would have to be resolved against other objects later, and
      // nothing does that for a controller, so it is an error here.
      if (!context.pendingRefs.empty())
        return error = fmt::format("behaviour {} ({}): a controller's behaviours cannot refer to objects", i, typeName),
               false;
    }
    // The instance is kept const, as a prototype, with the clone function of its type beside it
    // for making separate copies.
    out.behaviours.push_back(
        {typeName, std::shared_ptr<const StateMachineBehaviour>(std::move(behaviour)), entry->clone});
  }
  return true;
}

// Works in two passes: first all states, then the transitions, because a transition may lead to a
// state further down the file. The layer joins the controller only at the very end, so a failed
// one leaves the controller's layers as they were.
bool ReadLayer(AnimatorController& controller, const json::object& d, std::size_t index, const std::string& source,
               std::string& error) {
  ReadContext context{source, {}};
  LayerData data;
  std::string inner;
  if (!ReadExcept(d, {"states"}, data, context, inner)) return error = fmt::format("layer {}: {}", index, inner), false;
  const std::string place = fmt::format("layer {}", data.name.empty() ? std::to_string(index) : Quoted(data.name));
  if (data.name.empty()) return error = place + ": \"name\" missing", false;
  for (const AnimatorControllerLayer& other : controller.layers)
    if (other.name == data.name) return error = place + ": a second layer of that name", false;
  const json::array* states = ArrayAt(d, "states", inner);
  if (!states) return error = fmt::format("{}: {}", place, inner), false;
  if (states->empty()) return error = place + ": a layer needs at least one state", false;

  AnimatorControllerLayer layer;
  layer.name = data.name;
  // Runs parallel to layer.states: both grow together at the end of each turn, so index i means
  // the same state in either. The second pass relies on that.
  std::vector<StateData> stateData;
  for (std::size_t i = 0; i < states->size(); ++i) {
    const json::object* s = (*states)[i].if_object();
    if (!s) return error = fmt::format("{}: state {}: expected an object", place, i), false;
    StateData sd;
    if (!ReadExcept(*s, {"behaviours"}, sd, context, inner))
      return error = fmt::format("{}: state {}: {}", place, i, inner), false;
    const std::string statePlace =
        fmt::format("{}: state {}", place, sd.name.empty() ? std::to_string(i) : Quoted(sd.name));
    if (sd.name.empty()) return error = statePlace + ": \"name\" missing", false;
    AnimatorState state;
    state.fullPath = layer.name + "." + sd.name;
    // The new state is not in the layer yet, so it cannot match itself. FindState also compares
    // full paths: in a layer "A" that has a state "x", a later state named "A.x" is refused too.
    if (FindState(layer, sd.name) >= 0) return error = statePlace + ": a second state of that name", false;
    const std::size_t dot = sd.name.rfind('.');
    // "Skill.attack" gives "attack", "idle" stays whole, and "Skill." gives an empty name, which
    // is refused. Short names may repeat within a layer: "A.hit" and "B.hit" can both exist.
    state.shortName = dot == std::string::npos ? sd.name : sd.name.substr(dot + 1);
    if (state.shortName.empty()) return error = statePlace + ": the name ends in '.'", false;
    state.fullPathHash = Animator::StringToHash(state.fullPath);
    state.shortNameHash = Animator::StringToHash(state.shortName);
    // Only checks that the clip exists. The state keeps the name, not the clip, so that an
    // override controller can answer the same name with another clip.
    if (!sd.clip.empty() && !controller.FindClip(sd.clip))
      return error = fmt::format("{}: no clip \"{}\"", statePlace, sd.clip), false;
    state.clip = sd.clip;
    if (!std::isfinite(sd.speed)) return error = statePlace + ": \"speed\" must be a number", false;
    state.speed = sd.speed;
    if (!sd.speedParameter.empty()) {
      state.speedParameter = controller.FindParameter(sd.speedParameter);
      // The sign test must come first, as -1 would index outside the parameters.
      if (state.speedParameter < 0 ||
          controller.parameters[state.speedParameter].type != AnimatorControllerParameterType::Float)
        return error = fmt::format("{}: \"speedParameter\": no Float parameter \"{}\"", statePlace, sd.speedParameter),
               false;
    }
    if (!ReadBehaviours(*s, source, state, inner)) return error = fmt::format("{}: {}", statePlace, inner), false;
    layer.states.push_back(std::move(state));
    stateData.push_back(std::move(sd));
  }
  for (std::size_t i = 0; i < stateData.size(); ++i) {
    for (std::size_t t = 0; t < stateData[i].transitions.size(); ++t) {
      AnimatorStateTransition transition;
      if (!ResolveTransition(controller, layer, stateData[i].transitions[t], false, transition, inner))
        return error = fmt::format("{}: state \"{}\": transition {}: {}", place, stateData[i].name, t, inner), false;
      // Kept in file order, which is the order they are tried in when playing.
      layer.states[i].transitions.push_back(std::move(transition));
    }
  }
  for (std::size_t t = 0; t < data.anyStateTransitions.size(); ++t) {
    AnimatorStateTransition transition;
    if (!ResolveTransition(controller, layer, data.anyStateTransitions[t], true, transition, inner))
      return error = fmt::format("{}: any-state transition {}: {}", place, t, inner), false;
    layer.anyStateTransitions.push_back(std::move(transition));
  }
  // Index 0 exists, because a layer without states was refused above. A name that is given but
  // unknown yields -1 and is an error, not a fallback to the first state.
  layer.defaultState = data.defaultState.empty() ? 0 : FindState(layer, data.defaultState);
  if (layer.defaultState < 0)
    return error = fmt::format("{}: \"defaultState\": no state \"{}\"", place, data.defaultState), false;
  controller.layers.push_back(std::move(layer));
  return true;
}

// Makes a misspelt top-level key an error, where it would otherwise be ignored without a word.
bool CheckKeys(const json::object& d, std::initializer_list<std::string_view> allowed, std::string& error) {
  for (const auto& [key, value] : d) {
    bool known = false;
    for (std::string_view a : allowed) known = known || std::string_view(key) == a;
    if (!known) return error = fmt::format("unknown key \"{}\"", std::string_view(key)), false;
  }
  return true;
}

// "enemies/boss/slime" gives "slime"; a path without a slash is returned whole.
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view clipName) const {
  for (const auto& clip : clips)
    if (clip && clip->name == clipName) return clip;
  return nullptr;
}

// The index found here is what conditions and a state's speedParameter store; -1 means no such
// parameter.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// Returns null with the error set on the first problem; the half-built controller is then dropped.
std::shared_ptr<AnimatorController> AnimatorController::FromDescription(std::string name,
                                                                        const json::object& description,
                                                                        std::string& error) {
  if (!CheckKeys(description, {"parameters", "clips", "layers"}, error)) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::move(name);
  // Copied from the controller, as the name argument has been moved from by now.
  const std::string source = controller->name;

  ReadContext context{source, {}};
  std::vector<ParameterData> parameters;
  if (const json::value* p = description.if_contains("parameters")) {
    std::string inner;
    if (!ReadValue(*p, parameters, context, inner)) return error = "\"parameters\": " + inner, nullptr;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const ParameterData& p = parameters[i];
    if (p.name.empty()) return error = fmt::format("parameter {}: \"name\" missing", i), nullptr;
    if (controller->FindParameter(p.name) >= 0)
      return error = fmt::format("parameter \"{}\": a second parameter of that name", p.name), nullptr;
    // Added one by one, so the check above sees only earlier parameters and a duplicate is
    // reported at its second use.
    controller->parameters.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  if (!ReadClips(description, source, controller->clips, error)) return nullptr;

  const json::array* layers = ArrayAt(description, "layers", error);
  if (!layers) return nullptr;
  if (layers->empty()) return error = "\"layers\": a controller needs at least one layer", nullptr;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const json::object* l = (*layers)[i].if_object();
    if (!l) return error = fmt::format("layer {}: expected an object", i), nullptr;
    if (!ReadLayer(*controller, *l, i, source, error)) return nullptr;
  }
  return controller;
}

// A null clip removes the override, and the base's clip shows through again; removing one that is
// not there does nothing. The original name is not checked against the base here.
void AnimatorOverrideController::SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip) {
  if (clip)
    overrides_[std::string(originalClipName)] = std::move(clip);
  else if (auto it = overrides_.find(originalClipName); it != overrides_.end())
    overrides_.erase(it);
}

// Looks only in this table; null means not overridden, not that the base lacks the clip.
std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
  auto it = overrides_.find(originalClipName);
  return it == overrides_.end() ? nullptr : it->second;
}

std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> AnimatorOverrideController::GetOverrides() const {
  return {overrides_.begin(), overrides_.end()};
}

// Follows the chain of bases, so an override of an override ends at the graph of the innermost
// controller. Null when the chain has no base.
std::shared_ptr<const AnimatorController> AnimatorOverrideController::graph() const {
  return runtimeAnimatorController ? runtimeAnimatorController->graph() : nullptr;
}

// The outermost override wins. If the base maps "run" to a clip R1 and this table maps "run" to
// R2, the answer is R2, and R1 once that entry is removed. The clip found is final: its own name
// is not looked up again.
std::shared_ptr<AnimationClip> AnimatorOverrideController::FindClip(std::string_view clipName) const {
  if (auto clip = GetOverride(clipName)) return clip;
  return runtimeAnimatorController ? runtimeAnimatorController->FindClip(clipName) : nullptr;
}

// One entry per clip of the graph, in the graph's order, overrides applied. A clip that replaces
// two originals appears twice.
std::vector<std::shared_ptr<AnimationClip>> AnimatorOverrideController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  if (auto g = graph())
    for (const auto& clip : g->clips)
      if (clip) out.push_back(FindClip(clip->name));
  return out;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromDescription(std::string name,
                                                                                        const json::object& description,
                                                                                        std::string& error) {
  if (!CheckKeys(description, {"controller", "clips", "overrides"}, error)) return nullptr;
  const json::value* base = description.if_contains("controller");
  if (!base || !base->is_string())
    return error = "\"controller\": expected the base controller's resource path", nullptr;
  auto table = std::make_shared<AnimatorOverrideController>();
  table->name = std::move(name);
  const std::string basePath(base->get_string());
  // A nested load that counts toward the depth limit, so override files naming each other in a
  // circle fail here.
  table->runtimeAnimatorController = RuntimeAnimatorController::Load(basePath);
  if (!table->runtimeAnimatorController || !table->graph())
    return error = fmt::format("\"controller\": \"{}\" not found or unusable", basePath), nullptr;

  // Clips defined in the override file itself. The table keeps only those that an override names.
  std::vector<std::shared_ptr<AnimationClip>> own;
  if (!ReadClips(description, table->name, own, error)) return nullptr;
  const json::value* overrides = description.if_contains("overrides");
  if (overrides && !overrides->is_object()) return error = "\"overrides\": expected an object", nullptr;
  // Overrides are optional; without them the table plays just as its base does.
  if (!overrides) return table;
  const auto graph = table->graph();
  for (const auto& [key, value] : overrides->get_object()) {
    const std::string original(key);
    // Keys are clip names of the graph, even when the base is an override controller that already
    // replaces them.
    if (!graph->FindClip(original))
      return error = fmt::format("\"overrides\": \"{}\": the base has no clip of that name", original), nullptr;
    if (!value.is_string())
      return error = fmt::format("\"overrides\": \"{}\": expected a clip name", original), nullptr;
    const std::string replacement(value.get_string());
    std::shared_ptr<AnimationClip> clip;
    // The file's own clips are searched first, so they win over a clip of the same name in the
    // base. Their names are unique, so at most one matches.
    for (const auto& c : own)
      if (c->name == replacement) clip = c;
    if (!clip)
      for (const auto& c : table->runtimeAnimatorController->animationClips())
        if (c && c->name == replacement) clip = c;
    if (!clip)
      return error =
                 fmt::format("\"overrides\": \"{}\": no clip \"{}\" in the file or its base", original, replacement),
             nullptr;
    table->SetOverride(original, std::move(clip));
  }
  return table;
}

// Each call builds a new controller, with no cache here, so two loads of one path share no state.
// Null means failure, and the reason has been logged.
std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Load(std::string_view resourcePath) {
  static constexpr std::array<std::string_view, 2> kExtensions = {".controller", ".overrideController"};
  // Falls back to the path as given, so that messages can still name one that does not normalize.
  const std::string clean = Resources::Normalize(resourcePath).value_or(std::string(resourcePath));
  auto file = Resources::Locate(resourcePath, kExtensions);
  if (!file) {
    Log::Errorf("[Animator] {}: no .controller or .overrideController file", clean);
    return nullptr;
  }
  const std::string extension = file->extension().string();
  const std::string source = clean + extension;
  if (g_loadDepth >= kMaxLoadDepth) {
    Log::Errorf("[Animator] {}: controllers nested too deep (a cycle?)", source);
    return nullptr;
  }
  auto description = Resources::LoadJsonObject(clean, extension);
  if (!description) return nullptr;  // logged by the loader

  // Every way from here must reach the decrement below. A return added in between would leave the
  // count raised, and later loads would be refused though nothing is nested.
  ++g_loadDepth;
  std::string error;
  std::shared_ptr<RuntimeAnimatorController> controller;
  // Standard exceptions thrown while reading become an ordinary failed load, which also lets the
  // depth count come down again.
  try {
    if (extension == ".controller")
      controller = AnimatorController::FromDescription(BaseName(clean), *description, error);
    else
      controller = AnimatorOverrideController::FromDescription(BaseName(clean), *description, error);
  } catch (const std::exception& e) {
    error = e.what();
    controller = nullptr;
  }
  --g_loadDepth;
  // A failed nested load has logged its own line already, so one bad file gives a line for each
  // level, innermost first.
  if (!controller) Log::Errorf("[Animator] {}: {}", source, error);
  return controller;
}

// Accepts the same forms as a clip event's objectReferenceParameter. Paths are loaded at once and
// leave nothing pending, so the context is not needed.
bool ReadCustomValue(const json::value& v, AnimationEventObject& out, ReadContext& /*context*/, std::string& error) {
  return ReadEventObject(v, out, error);
}

}  // namespace engine
