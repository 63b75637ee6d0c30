#pragma once

// Field lists of described records (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS),
// shared by the template reader, instantiate and the settings-asset reader.

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <string_view>
#include <type_traits>

namespace engine {

template <typename T>
inline constexpr bool kIsDescribed = boost::describe::has_describe_members<T>::value;

// Calls f(name, field) for each public data member of T, the members of its
// described bases first.
template <typename T, typename F>
void ForEachField(T& object, F&& f) {
  using Plain = std::remove_const_t<T>;
  if constexpr (boost::describe::has_describe_bases<Plain>::value) {
    using Bases = boost::describe::describe_bases<Plain, boost::describe::mod_any_access>;
    boost::mp11::mp_for_each<Bases>([&](auto base) {
      using B = typename decltype(base)::type;
      if constexpr (kIsDescribed<B>) {
        using BRef = std::conditional_t<std::is_const_v<T>, const B&, B&>;
        ForEachField(static_cast<BRef>(object), f);
      }
    });
  }
  if constexpr (kIsDescribed<Plain>) {
    using Members = boost::describe::describe_members<Plain, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) { f(std::string_view(member.name), object.*member.pointer); });
  }
}

}  // namespace engine
