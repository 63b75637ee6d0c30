#pragma once

#include "engine/core/GameObject.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One call a template wires to a UI event: the handler of that name on the
// nearest object, from the event's own object up through its parents, whose
// components registered it (UIHandlers). Templates thus name handlers without
// naming the object that carries them; a button of a dialog reaches the
// dialog's component on the dialog's root.
//
// A handler that takes an argument gets the call's own argument of its kind;
// a call marked eventArgument gets the event's own bool instead (a toggle's
// new state), so one handler hears both the tab turning on and turning off.
struct PersistentCall {
  std::string method;
  bool boolArgument = false;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  bool eventArgument = false;
};
BOOST_DESCRIBE_STRUCT(PersistentCall, (), (method, boolArgument, intArgument, floatArgument, stringArgument,
                                           eventArgument))

// The handlers components offer to templates, by component type name and
// handler name. Each area registers its types' handlers at start-up, beside
// their component types. Main thread only.
class UIHandlers {
 public:
  using Invoker = std::function<void(Component&, const PersistentCall&)>;

  template <typename T>
  static void Register(std::string_view method, void (T::*handler)()) {
    Add<T>(method, [handler](Component& c, const PersistentCall&) { (static_cast<T&>(c).*handler)(); });
  }
  template <typename T>
  static void Register(std::string_view method, void (T::*handler)(bool)) {
    Add<T>(method, [handler](Component& c, const PersistentCall& call) {
      (static_cast<T&>(c).*handler)(call.boolArgument);
    });
  }
  template <typename T>
  static void Register(std::string_view method, void (T::*handler)(int)) {
    Add<T>(method, [handler](Component& c, const PersistentCall& call) {
      (static_cast<T&>(c).*handler)(call.intArgument);
    });
  }
  template <typename T>
  static void Register(std::string_view method, void (T::*handler)(float)) {
    Add<T>(method, [handler](Component& c, const PersistentCall& call) {
      (static_cast<T&>(c).*handler)(call.floatArgument);
    });
  }
  template <typename T>
  static void Register(std::string_view method, void (T::*handler)(std::string_view)) {
    Add<T>(method, [handler](Component& c, const PersistentCall& call) {
      (static_cast<T&>(c).*handler)(call.stringArgument);
    });
  }

  // Runs the call on the nearest object from `from` upward that has a
  // component with the handler (enabled or not, as wired calls are). False,
  // and a warning naming the object, when nothing handles it.
  static bool Send(GameObject& from, const PersistentCall& call);

 private:
  template <typename T>
  static void Add(std::string_view method, Invoker invoker) {
    Table()[{std::string(OpsFor<T>().typeName), std::string(method)}] = std::move(invoker);
  }
  static std::map<std::pair<std::string, std::string>, Invoker>& Table();
};

// A UI event: the calls its template wires (described, so templates set them
// and copies keep them) and the listeners code adds (not copied: a copy of an
// object starts without the listeners of the original). Moving is no copy:
// an event that moves (in a growing list of them) keeps its listeners.
template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& other) : calls(other.calls) {}
  UIEvent& operator=(const UIEvent& other) {
    calls = other.calls;
    return *this;
  }
  UIEvent(UIEvent&& other) noexcept
      : calls(std::move(other.calls)), listeners_(std::move(other.listeners_)), lastId_(other.lastId_) {}
  UIEvent& operator=(UIEvent&& other) noexcept {
    calls = std::move(other.calls);
    listeners_ = std::move(other.listeners_);
    lastId_ = other.lastId_;
    return *this;
  }

  std::vector<PersistentCall> calls;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // The template's calls from `owner` upward, then the listeners in the order
  // they were added. A listener may add or remove listeners meanwhile.
  void Invoke(GameObject* owner, Args... args) {
    if (owner) {
      const std::vector<PersistentCall> wired = calls;
      const Ref<GameObject> alive(owner);
      for (const PersistentCall& call : wired) {
        if (!alive) break;
        if constexpr (std::is_same_v<std::tuple<std::decay_t<Args>...>, std::tuple<bool>>) {
          if (call.eventArgument) {
            PersistentCall withState = call;
            withState.boolArgument = (args, ...);
            UIHandlers::Send(*owner, withState);
            continue;
          }
        }
        UIHandlers::Send(*owner, call);
      }
    }
    const auto current = listeners_;
    for (const auto& entry : current)
      if (entry.second) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;

  BOOST_DESCRIBE_CLASS(UIEvent, (), (calls), (), ())
};

}  // namespace engine
