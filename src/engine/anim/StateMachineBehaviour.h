#pragma once

#include "engine/assets/FieldReader.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

// A small piece of logic a controller attaches to a state. Each animator gets
// its own copies of its controller's behaviours, which live as long as the
// animator keeps that controller: values a behaviour keeps survive the state
// being left and entered again.
//
// Enter comes when the state starts playing, Update on each later animator
// step while it plays, Exit when it stops playing. Across a cross-fade both
// states play: the next state enters when the fade starts and the state left
// exits when it ends. An instant change exits the old state before the new
// one enters.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

// The behaviour types controllers may name, by name. Each area registers its
// own types at start-up, before controllers that name them load; the fields
// a controller may set are the type's described public fields.
class StateMachineBehaviourRegistry {
 public:
  struct Entry {
    std::string name;
    std::unique_ptr<StateMachineBehaviour> (*create)();
    std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&);
    bool (*read)(StateMachineBehaviour&, const boost::json::object& fields, ReadContext&, std::string& error);
  };

  // Under T::kTypeName when the type has one, else under `name`.
  template <typename T>
  static void Register(std::string_view name = {}) {
    static_assert(std::is_copy_constructible_v<T>, "each animator gets a copy of the controller's behaviour");
    std::string key(name);
    if constexpr (requires { T::kTypeName; })
      if (key.empty()) key = std::string(T::kTypeName);
    Entries()[key] = Entry{
        key,
        []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); },
        [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
          return std::make_unique<T>(static_cast<const T&>(b));
        },
        [](StateMachineBehaviour& b, const boost::json::object& fields, ReadContext& context, std::string& error) {
          return ReadFields(fields, static_cast<T&>(b), context, error);
        },
    };
  }

  static const Entry* Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
  }

 private:
  static std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
  }
};

}  // namespace engine
