#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one list of the game's hook sets: every struct of callbacks that a
// lower layer or a neighbour calls through (a seam its receiver fills at
// install), and every single static callback of that kind. The install check
// walks it, so a hook set is checked from the moment it is listed, without
// the check knowing its name.
//
// How a hook set is listed: once, right beside its definition, in the header
// that defines it (or, for a set private to a source file, in that file):
//
//   struct WaveControl ... { struct Hooks { std::function<void()> A; ... };
//                            static inline Hooks Services; };
//   BOOST_DESCRIBE_STRUCT(WaveControl::Hooks, (), (A, ...))
//   GAME_HOOKS(WaveControl, Services);
//
//   GAME_HOOKS(MissileControl, IsAIPVPStage);          // one static callback
//   GAME_HOOK_SERVICES(AppServices);                   // AppServices::Current()
//   GAME_TEST_SEAM(HitValueControl, RandomRange);      // a random source tests pin
//   GAME_TEST_SEAM_MEMBER(BattleBuff, NewSeed);        // the same, inside the class
//   GAME_HOOKS_IN_FILE("TextSource.Lookup", Current);  // kept in a .cpp
//
// A set is described with BOOST_DESCRIBE_STRUCT, every member: a member left
// out of the description fails the build. Members are callbacks
// (std::function), interface holders (std::shared_ptr), nested described
// sets, or plain values the set keeps as state (never reported). A set
// reached through a function (a static Current() or Battle()) is looked up
// each time it is walked. Test seams (random sources, scripted draws) are
// listed so that they are known, and are never reported empty. A set whose
// hooks carry records its header only declares is listed in its source file,
// where they are whole (AppServices.cpp).
//
// The installer (GameServices::Install) fills every hook whose receiver
// exists; the install check fails on an empty hook that its waiting list
// does not name with the subsystem it waits for, and on a listed hook that
// something filled.
//
// Hooks are named by their path: "WaveControl.Services.HelpersInitAtFinalWave",
// "AppServices.Debug.PrintLogClear", "MissileControl.IsAIPVPStage".
//
// Listing happens during static initialisation; walking and resetting are
// for the main thread once main() runs.
class HookRegistry {
 public:
  enum class Kind { Hooks, TestSeam };

  // Lists the set (or single callback) `set` under `name`; `set` may also be
  // a function that returns the set. Listing a name twice for the same set
  // is a no-op; listing a second set under a taken name is remembered as a
  // clash, which Clashes() reports. Always true, for use in an initializer.
  template <class Set>
  static bool Add(std::string_view name, Set& set, Kind kind = Kind::Hooks);

  // Takes a set off the list, with any clash of its name (a test's planted
  // set before it goes).
  static void Remove(std::string_view name);

  // The dotted names of every empty hook of every listed set, test seams
  // left out, sorted.
  static std::vector<std::string> EmptyHooks();
  // The names of the listed sets, of one kind, sorted.
  static std::vector<std::string> Names(Kind kind);
  // Names that two different sets were listed under.
  static std::vector<std::string> Clashes();
  // Every listed set, test seams included, back to all hooks empty.
  static void ResetAll();

  // What a walk of one set reports.
  template <class T>
  static void CollectEmpty(const T& value, const std::string& path, std::vector<std::string>& empty);

 private:
  struct Entry {
    std::string name;
    Kind kind = Kind::Hooks;
    // Identify the set, so a second listing of it is recognised.
    const void* object = nullptr;
    void (*function)() = nullptr;
    std::function<void(std::vector<std::string>&)> collectEmpty;
    std::function<void()> reset;
  };
  // In a function's static, so that listing from any translation unit's
  // static initialisation finds the list made.
  static std::vector<Entry>& Entries();
  static std::vector<std::string>& ClashList();
  static void Insert(Entry entry);
};

namespace hook_registry_detail {

template <class T>
struct IsCallback : std::false_type {};
template <class R, class... A>
struct IsCallback<std::function<R(A...)>> : std::true_type {};
template <class T>
struct IsCallback<std::shared_ptr<T>> : std::true_type {};

template <class T, class Members>
constexpr std::size_t DescribedSize() {
  std::size_t total = 0;
  boost::mp11::mp_for_each<Members>([&](auto member) {
    total += sizeof(std::remove_cvref_t<decltype(std::declval<const T&>().*member.pointer)>);
  });
  return total;
}

}  // namespace hook_registry_detail

template <class T>
void HookRegistry::CollectEmpty(const T& value, const std::string& path, std::vector<std::string>& empty) {
  if constexpr (hook_registry_detail::IsCallback<T>::value) {
    if (!value) empty.push_back(path);
  } else if constexpr (std::is_class_v<T>) {
    static_assert(boost::describe::has_describe_members<T>::value,
                  "a hook set is described with BOOST_DESCRIBE_STRUCT beside its definition");
    static_assert(std::is_aggregate_v<T>, "a hook set is a plain struct of hooks");
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
    // Hooks are pointer-aligned, so the members add up to the set's size but
    // for the padding after a last small state field: a member left out of
    // the description shows as size the members do not account for.
    constexpr std::size_t described = hook_registry_detail::DescribedSize<T, Members>();
    static_assert(described <= sizeof(T) && sizeof(T) - described < alignof(T),
                  "every member of a hook set is in its BOOST_DESCRIBE_STRUCT");
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { CollectEmpty(value.*member.pointer, path + "." + member.name, empty); });
  }
  // A plain value (a number, an enumeration) is state the set keeps beside
  // its hooks, not a hook.
}

template <class Set>
bool HookRegistry::Add(std::string_view name, Set& set, Kind kind) {
  Entry entry;
  entry.name = std::string(name);
  entry.kind = kind;
  if constexpr (std::is_function_v<Set>) {
    using Value = std::remove_reference_t<std::invoke_result_t<Set&>>;
    Set* get = &set;
    entry.function = reinterpret_cast<void (*)()>(get);
    entry.collectEmpty = [get, path = entry.name](std::vector<std::string>& empty) {
      CollectEmpty(get(), path, empty);
    };
    entry.reset = [get] { get() = Value{}; };
  } else {
    Set* held = &set;
    entry.object = held;
    entry.collectEmpty = [held, path = entry.name](std::vector<std::string>& empty) {
      CollectEmpty(*held, path, empty);
    };
    entry.reset = [held] { *held = Set{}; };
  }
  Insert(std::move(entry));
  return true;
}

// The listing lines; see the class comment. At namespace scope, after the
// owner's definition.
#define GAME_HOOKS(Owner, Member) \
  inline const bool Owner##_##Member##_HookListed = ::HookRegistry::Add(#Owner "." #Member, Owner::Member)
#define GAME_HOOK_SERVICES(Owner) \
  inline const bool Owner##_HookListed = ::HookRegistry::Add(#Owner, Owner::Current)
#define GAME_TEST_SEAM(Owner, Member)                                                                  \
  inline const bool Owner##_##Member##_SeamListed =                                                    \
      ::HookRegistry::Add(#Owner "." #Member, Owner::Member, ::HookRegistry::Kind::TestSeam)
// In a source file, for a set kept in that file and reached through `Getter`
// (a function that returns it); the name is given whole.
#define GAME_HOOKS_IN_FILE(Name, Getter) \
  [[maybe_unused]] static const bool GAME_HOOKS_CONCAT(HookListed_, __LINE__) = ::HookRegistry::Add(Name, Getter)
#define GAME_HOOKS_CONCAT(a, b) GAME_HOOKS_CONCAT_(a, b)
#define GAME_HOOKS_CONCAT_(a, b) a##b
// Inside the owner's class, for a seam the class keeps to itself.
#define GAME_TEST_SEAM_MEMBER(Owner, Member) \
  static inline const bool Member##_SeamListed = \
      ::HookRegistry::Add(#Owner "." #Member, Member, ::HookRegistry::Kind::TestSeam)
