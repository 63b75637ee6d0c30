#pragma once

#include "foundation/core/JsonSerializer.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace reflection_detail {

// Member functions that take exactly one JSON object (by value or by const
// reference), whatever they return.
template <typename F>
struct TakesOneJsonObject : std::false_type {};
template <typename R, typename C, typename A>
struct TakesOneJsonObject<R (C::*)(A)> : std::bool_constant<std::is_same_v<std::remove_cvref_t<A>, boost::json::object> &&
                                                            std::is_invocable_v<R (C::*)(A), C*, const boost::json::object&>> {};
template <typename R, typename C, typename A>
struct TakesOneJsonObject<R (C::*)(A) noexcept> : TakesOneJsonObject<R (C::*)(A)> {};
template <typename R, typename C, typename A>
struct TakesOneJsonObject<R (C::*)(A) const> : TakesOneJsonObject<R (C::*)(A)> {};
template <typename R, typename C, typename A>
struct TakesOneJsonObject<R (C::*)(A) const noexcept> : TakesOneJsonObject<R (C::*)(A)> {};

}  // namespace reflection_detail

// Dispatches a message to a handler by the name in its member "fun".
//
// Only names in this invoker's table are ever called: the table holds the
// public member functions of the source's class that its description
// (BOOST_DESCRIBE_CLASS) lists and that take exactly one JSON object, plus
// whatever Register adds. A "fun" naming anything else, or a missing "fun",
// does nothing, so a peer's message can reach nothing that was not put there
// on purpose.
//
// Single-threaded; the source must outlive the invoker.
class ReflectionInvoker {
 public:
  static constexpr const char* FunctionNameKey = "fun";

  using Method = std::function<void(const boost::json::object&)>;

  ReflectionInvoker() = default;
  template <typename T>
  explicit ReflectionInvoker(T* inSource);

  // Adds a handler, or replaces the one of that name.
  void Register(const std::string& inName, Method inMethod) { MethodInfoMap[inName] = std::move(inMethod); }
  bool HasMethod(std::string_view inName) const { return MethodInfoMap.find(std::string(inName)) != MethodInfoMap.end(); }

  // True when a handler was called.
  bool ProcessMessage(const boost::json::object& inMessage) const;

  // The described name of a member function; empty when the class's
  // description does not list it.
  template <typename C, typename F>
  static std::string MethodName(F C::*inAction);

  // Sets "fun" to the action's name and returns the object. An action the
  // class does not describe leaves the object as it was (and is logged).
  template <typename C, typename F>
  static boost::json::object& SetInvokeMethod(F C::*inAction, boost::json::object& inParameter);
  template <typename C, typename F>
  static boost::json::object CreateInvokeMethod(F C::*inAction, const boost::json::object& inParameter) {
    boost::json::object message = inParameter;
    return std::move(SetInvokeMethod(inAction, message));
  }
  // A record is mapped with the JSON mapper first.
  template <typename C, typename F, typename R>
  static boost::json::object CreateInvokeMethod(F C::*inAction, const R& inParameter) {
    boost::json::object message = JsonSerializer::s_JsonSerializer.SerializeToJson(inParameter);
    return std::move(SetInvokeMethod(inAction, message));
  }

 private:
  static void LogUndescribed();

  std::unordered_map<std::string, Method> MethodInfoMap;
};

template <typename T>
ReflectionInvoker::ReflectionInvoker(T* inSource) {
  namespace bd = boost::describe;
  if constexpr (bd::has_describe_members<T>::value) {
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_function | bd::mod_inherited>>(
        [&](auto member) {
          using Pointer = std::remove_cv_t<decltype(member.pointer)>;
          if constexpr (reflection_detail::TakesOneJsonObject<Pointer>::value) {
            MethodInfoMap[member.name] = [inSource, pointer = member.pointer](const boost::json::object& message) {
              (inSource->*pointer)(message);
            };
          }
        });
  }
}

template <typename C, typename F>
std::string ReflectionInvoker::MethodName(F C::*inAction) {
  namespace bd = boost::describe;
  std::string name;
  if constexpr (bd::has_describe_members<C>::value) {
    boost::mp11::mp_for_each<bd::describe_members<C, bd::mod_public | bd::mod_function | bd::mod_inherited>>(
        [&](auto member) {
          if constexpr (std::is_same_v<std::remove_cv_t<decltype(member.pointer)>, F C::*>) {
            if (name.empty() && member.pointer == inAction) name = member.name;
          }
        });
  }
  return name;
}

template <typename C, typename F>
boost::json::object& ReflectionInvoker::SetInvokeMethod(F C::*inAction, boost::json::object& inParameter) {
  const std::string name = MethodName(inAction);
  if (name.empty()) {
    LogUndescribed();
  } else {
    inParameter[FunctionNameKey] = name;
  }
  return inParameter;
}
