/*
 * Turns the JSON text of a state graph into linked states, transfers, actions and conditions, and
 * keeps one shared result per path. Load looks in the cache, then reads the file and hands its
 * text to Parse, which runs an AIGraphReader over an empty graph. The reader creates the named
 * states first and fills them in on a second pass, so names can be turned into pointers. The graph
 * owns its objects through unique_ptr lists; the links between them are raw pointers that last as
 * long as the graph. The first error ends the reading and the half-built graph is dropped.
 */
#include "battle/ai/AIStateContainer.h"

#include "battle/ai/AIObjectRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <map>
#include <unordered_map>

FSMAction* AIState::GetNextAction(const FSMAction* inAction) const {
  auto it = std::find(Actions.begin(), Actions.end(), inAction);
  // An action that is not in the list gives 0, the first place. In a list of two, the action at
  // place 0 gives 1, and the one at place 1 gives 2, which is past the end and returns null, as an
  // empty list does.
  const std::size_t next = it == Actions.end() ? 0 : static_cast<std::size_t>(it - Actions.begin()) + 1;
  return next < Actions.size() ? Actions[next] : nullptr;
}

bool AIState::ContainTransfer(const AIState* inState) const {
  return std::any_of(Transfers.begin(), Transfers.end(), [&](const AIStateTransfer* t) { return t->Target == inState; });
}

std::vector<std::string> AIStateContainer::GetAllStateStrings() const {
  std::vector<std::string> result;
  result.reserve(AIStates.size());
  for (std::size_t i = 0; i < AIStates.size(); ++i) {
    const AIState* state = AIStates[i];
    // The state's place in the file stands for the editor's instance number.
    result.push_back(fmt::format("{}-{}", state ? state->Name : std::string(), i));
  }
  return result;
}

// Looks in both directions: transfers that leave inState, then transfers of the listed states that
// lead to it. Only a state with neither, or null, gives false.
bool AIStateContainer::ContainTransfer(const AIState* inState) const {
  if (!inState) return false;
  if (!inState->Transfers.empty()) return true;
  return std::any_of(AIStates.begin(), AIStates.end(),
                     [&](const AIState* state) { return state && state->ContainTransfer(inState); });
}

namespace {

// std::less<> lets find take a string_view without building a string. An entry may hold null,
// which marks a path whose load has failed.
std::map<std::string, std::shared_ptr<AIStateContainer>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AIStateContainer>, std::less<>> cache;
  return cache;
}

}  // namespace

// Reads one graph file; every error names the place in the file.
class AIGraphReader {
 public:
  AIGraphReader(AIStateContainer& graph, std::string& error) : m_Graph(graph), m_Error(error) {}

  bool Read(const boost::json::object& root) {
    // Keys are checked before any value is read. Otherwise a misspelt optional key such as
    // "Autotarget" would leave the default in place without a message.
    for (const auto& member : root) {
      const std::string_view key(member.key());
      if (key != "Name" && key != "AutoTarget" && key != "DefaultState" && key != "AnyState" && key != "States")
        return Fail(std::string(key), "no such key");
    }
    if (!ReadString(root, "Name", "Name", m_Graph.Name)) return false;
    if (const auto* v = root.if_contains("AutoTarget")) {
      if (!v->is_bool()) return Fail("AutoTarget", "expected true or false");
      m_Graph.AutoTarget = v->get_bool();
    }
    const auto* states = root.if_contains("States");
    if (states && !states->is_array()) return Fail("States", "expected an array");
    if (states) {
      // Names first, so transfers may point forward.
      const auto& array = states->get_array();
      for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string place = fmt::format("States[{}]", i);
        const auto* object = array[i].if_object();
        if (!object) return Fail(place, "expected an object");
        auto state = std::make_unique<AIState>();
        if (!ReadString(*object, "Name", place + ".Name", state->Name)) return false;
        if (state->Name.empty()) return Fail(place + ".Name", "a state needs a name");
        // The table and AIStates hold the state's raw address. Moving the unique_ptr into m_States
        // does not move the state itself, so these pointers stay valid, also when the vector
        // grows; they must be taken before the move, which empties the local pointer.
        if (!m_StateByName.emplace(state->Name, state.get()).second)
          return Fail(place + ".Name", fmt::format("the state \"{}\" is named twice", state->Name));
        m_Graph.AIStates.push_back(state.get());
        m_Graph.m_States.push_back(std::move(state));
      }
      // The first pass found every element to be an object and stored one state for each, so
      // get_object cannot fail here and the index i names the same state in both lists.
      for (std::size_t i = 0; i < array.size(); ++i)
        if (!ReadState(array[i].get_object(), *m_Graph.m_States[i], fmt::format("States[{}]", i))) return false;
    }
    // Needs the name table of the first pass. With no states, a given name is unknown and an
    // absent one is refused below, so an accepted graph has at least one state.
    if (!ReadStateName(root, "DefaultState", "DefaultState", m_Graph.DefaultState)) return false;
    if (!m_Graph.DefaultState) return Fail("DefaultState", "the graph names no default state");
    return ReadStateName(root, "AnyState", "AnyState", m_Graph.AnyState);
  }

 private:
  // Returns false so that a caller can store the message and leave in one statement.
  bool Fail(const std::string& place, const std::string& what) {
    m_Error = fmt::format("{}: {}", place, what);
    return false;
  }

  bool ReadString(const boost::json::object& object, std::string_view key, const std::string& place,
                  std::string& out) {
    const auto* v = object.if_contains(key);
    // An absent key is no error: out keeps what it held, so defaults stand. A caller that requires
    // the string has to test for an empty one itself.
    if (!v) return true;
    if (!v->is_string()) return Fail(place, "expected a string");
    out = std::string(v->get_string());
    return true;
  }

  bool ReadStateName(const boost::json::object& object, std::string_view key, const std::string& place,
                     AIState*& out) {
    std::string name;
    if (!ReadString(object, key, place, name)) return false;
    // An absent or empty name leaves out untouched. DefaultState and Target are tested for null by
    // their callers afterwards, while AnyState may stay null.
    if (name.empty()) return true;
    auto it = m_StateByName.find(name);
    if (it == m_StateByName.end()) return Fail(place, fmt::format("no state named \"{}\"", name));
    out = it->second;
    return true;
  }

  static bool Allowed(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }

  bool ReadState(const boost::json::object& object, AIState& state, const std::string& place) {
    for (const auto& member : object) {
      const std::string_view key(member.key());
      if (!Allowed(key, {"Name", "PollingTime", "Rect", "Actions", "Transfers"}))
        return Fail(fmt::format("{}.{}", place, key), "no such key");
    }
    if (const auto* v = object.if_contains("PollingTime")) {
      if (!v->is_number()) return Fail(place + ".PollingTime", "expected a number");
      // is_number holds for integers as well, and to_number<double> converts them, so 1 and 1.0
      // are both accepted.
      state.PollingTime = static_cast<float>(v->to_number<double>());
    }
    if (const auto* v = object.if_contains("Rect")) {
      const auto* array = v->if_array();
      if (!array || array->size() != 4 ||
          !std::all_of(array->begin(), array->end(), [](const boost::json::value& n) { return n.is_number(); }))
        return Fail(place + ".Rect", "expected an array of 4 numbers");
      // Fixes the order of the four numbers: [50, 60, 100, 40] gives x 50, y 60, width 100 and
      // height 40.
      float* out[] = {&state.Rect.x, &state.Rect.y, &state.Rect.width, &state.Rect.height};
      for (std::size_t i = 0; i < 4; ++i) *out[i] = static_cast<float>((*array)[i].to_number<double>());
    }
    if (const auto* v = object.if_contains("Actions")) {
      const auto* array = v->if_array();
      if (!array) return Fail(place + ".Actions", "expected an array");
      for (std::size_t i = 0; i < array->size(); ++i) {
        FSMAction* action = nullptr;
        // The state's list only points at the action. ReadObject either adds a new one to
        // m_Actions or finds an earlier one by its id, so several lists may share one object.
        if (!ReadObject(m_Graph.m_Actions, m_ActionById, (*array)[i], fmt::format("{}.Actions[{}]", place, i), action))
          return false;
        state.Actions.push_back(action);
      }
    }
    if (const auto* v = object.if_contains("Transfers")) {
      const auto* array = v->if_array();
      if (!array) return Fail(place + ".Transfers", "expected an array");
      for (std::size_t i = 0; i < array->size(); ++i) {
        const std::string at = fmt::format("{}.Transfers[{}]", place, i);
        const auto* t = (*array)[i].if_object();
        if (!t) return Fail(at, "expected an object");
        auto transfer = std::make_unique<AIStateTransfer>();
        transfer->Source = &state;
        // A failed read returns before the transfer is linked or stored, and the unique_ptr frees
        // it.
        if (!ReadTransfer(*t, *transfer, at)) return false;
        state.Transfers.push_back(transfer.get());
        m_Graph.m_Transfers.push_back(std::move(transfer));
      }
    }
    return true;
  }

  bool ReadTransfer(const boost::json::object& object, AIStateTransfer& transfer, const std::string& place) {
    for (const auto& member : object) {
      const std::string_view key(member.key());
      if (!Allowed(key, {"Name", "Priority", "Target", "Conditions"}))
        return Fail(fmt::format("{}.{}", place, key), "no such key");
    }
    if (!ReadString(object, "Name", place + ".Name", transfer.Name)) return false;
    if (const auto* v = object.if_contains("Priority")) {
      std::string error;
      engine::ReadContext context;
      if (!engine::ReadValue(*v, transfer.Priority, context, error)) return Fail(place + ".Priority", error);
    }
    // Every state name is known by now, so a target may be a later state or the source itself.
    if (!ReadStateName(object, "Target", place + ".Target", transfer.Target)) return false;
    if (!transfer.Target) return Fail(place + ".Target", "the transfer names no target state");
    if (const auto* v = object.if_contains("Conditions")) {
      const auto* array = v->if_array();
      if (!array) return Fail(place + ".Conditions", "expected an array");
      for (std::size_t i = 0; i < array->size(); ++i) {
        FSMCondition* condition = nullptr;
        if (!ReadObject(m_Graph.m_Conditions, m_ConditionById, (*array)[i], fmt::format("{}.Conditions[{}]", place, i),
                        condition))
          return false;
        transfer.Conditions.push_back(condition);
      }
    }
    return true;
  }

  // The vector is not read. Its type picks the overload, which lets the ReadObject template call
  // Find for actions and conditions alike.
  static const AIObjectRegistry::Reader<FSMAction>* Find(std::vector<std::unique_ptr<FSMAction>>&,
                                                         std::string_view type) {
    return AIObjectRegistry::FindAction(type);
  }
  static const AIObjectRegistry::Reader<FSMCondition>* Find(std::vector<std::unique_ptr<FSMCondition>>&,
                                                            std::string_view type) {
    return AIObjectRegistry::FindCondition(type);
  }

  // {"type": ..., "fields": {...}, "id": ...} or {"ref": ...}.
  template <class T>
  bool ReadObject(std::vector<std::unique_ptr<T>>& owned, std::unordered_map<std::string, T*>& byId,
                  const boost::json::value& value, const std::string& place, T*& out) {
    const auto* object = value.if_object();
    if (!object) return Fail(place, "expected an object");
    // An id must have been read before its reference. States are read by place, and within a state
    // Actions come before Transfers, whatever their order in the text. Actions and conditions have
    // separate tables, so an action's id cannot be referenced from a condition list.
    if (const auto* ref = object->if_contains("ref")) {
      if (object->size() != 1) return Fail(place, "a reference holds \"ref\" alone");
      if (!ref->is_string()) return Fail(place + ".ref", "expected a string");
      auto it = byId.find(std::string(ref->get_string()));
      if (it == byId.end())
        return Fail(place + ".ref", fmt::format("no object with the id \"{}\" before this place",
                                                std::string_view(ref->get_string())));
      out = it->second;
      return true;
    }
    for (const auto& member : *object) {
      const std::string_view key(member.key());
      if (!Allowed(key, {"type", "fields", "id"})) return Fail(fmt::format("{}.{}", place, key), "no such key");
    }
    const auto* type = object->if_contains("type");
    if (!type || !type->is_string()) return Fail(place + ".type", "expected the name of a class");
    const auto* reader = Find(owned, std::string_view(type->get_string()));
    if (!reader) return Fail(place + ".type", fmt::format("no class named \"{}\"", std::string_view(type->get_string())));
    // Stands in for absent "fields", so the class's reader gets an object to read in either case.
    static const boost::json::object kNoFields;
    const boost::json::object* fields = &kNoFields;
    if (const auto* f = object->if_contains("fields")) {
      fields = f->if_object();
      if (!fields) return Fail(place + ".fields", "expected an object");
    }
    std::string error;
    std::unique_ptr<T> made = (*reader)(*fields, error);
    // Counts on an error of the form "field: message". "Key: bad value" becomes a place ending in
    // ".fields.Key" with the message "bad value"; the 2 skips the colon and the space.
    if (!made) return Fail(place + ".fields." + error.substr(0, error.find(':')), error.substr(error.find(':') + 2));
    out = made.get();
    if (const auto* id = object->if_contains("id")) {
      if (!id->is_string()) return Fail(place + ".id", "expected a string");
      // On a repeated id the new object is freed on return while out still points at it, so
      // callers must not use out after false.
      if (!byId.emplace(std::string(id->get_string()), out).second)
        return Fail(place + ".id", fmt::format("the id \"{}\" is used twice", std::string_view(id->get_string())));
    }
    owned.push_back(std::move(made));
    return true;
  }

  AIStateContainer& m_Graph;
  std::string& m_Error;
  // The three tables live only as long as the reader; the graph keeps the resolved pointers and no
  // ids.
  std::unordered_map<std::string, AIState*> m_StateByName;
  std::unordered_map<std::string, FSMAction*> m_ActionById;
  std::unordered_map<std::string, FSMCondition*> m_ConditionById;
};

std::shared_ptr<AIStateContainer> AIStateContainer::Parse(std::string_view inText, const std::string& inSource,
                                                          std::string& outError) {
  // The reader finds classes by name in the registry, so the types have to be registered before
  // Read.
  AIObjectRegistry::RegisterTypes();
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(inText, ec);
  if (ec) {
    outError = fmt::format("{}: not JSON: {}", inSource, ec.message());
    return nullptr;
  }
  if (!value.is_object()) {
    outError = fmt::format("{}: expected an object", inSource);
    return nullptr;
  }
  auto graph = std::make_shared<AIStateContainer>();
  std::string error;
  AIGraphReader reader(*graph, error);
  if (!reader.Read(value.get_object())) {
    outError = fmt::format("{}: {}", inSource, error);
    return nullptr;
  }
  return graph;
}

std::shared_ptr<AIStateContainer> AIStateContainer::Load(std::string_view inPath) {
  auto& cache = Cache();
  if (auto it = cache.find(inPath); it != cache.end()) return it->second;
  std::shared_ptr<AIStateContainer> graph;
  // The full name serves the messages only; Locate gets the path without its extension.
  const std::string source = std::string(inPath) + ".json";
  static constexpr std::array<std::string_view, 1> kExtension{".json"};
  if (auto file = engine::Resources::Locate(inPath, kExtension)) {
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    graph = Parse(text.str(), source, error);
    if (!graph) engine::Log::Errorf("[AIStateContainer] {}", error);
  } else {
    engine::Log::Errorf("[AIStateContainer] {} not found", source);
  }
  // A refused file is remembered too: it is refused once, not once per runner.
  cache.emplace(std::string(inPath), graph);
  return graph;
}

// Graphs still held through a shared_ptr live on. The next Load of the same path builds a new one,
// so old and new may exist side by side.
void AIStateContainer::ClearCache() { Cache().clear(); }
