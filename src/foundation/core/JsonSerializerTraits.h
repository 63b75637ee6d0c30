#pragma once

// How JsonSerializer sorts a field's C++ type into the kinds the wire format
// knows. Everything that is not one of these and not a described record is
// rejected at compile time, so a record cannot silently lose a field.

#include "engine/core/Math.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace json_detail {

template <typename T, template <typename...> class Tmpl>
struct IsSpecialization : std::false_type {};
template <template <typename...> class Tmpl, typename... A>
struct IsSpecialization<Tmpl<A...>, Tmpl> : std::true_type {};

template <typename T>
inline constexpr bool kIsOptional = IsSpecialization<T, std::optional>::value;

// A part that copies of a record share (a shallow copy keeps pointing at the
// same part). On the wire it is the part or nothing, like an optional; a read
// always makes a new part, so a record read through the mapper never shares.
template <typename T>
inline constexpr bool kIsShared = IsSpecialization<T, std::shared_ptr>::value;

// Grow-as-you-read sequences.
template <typename T>
inline constexpr bool kIsList = IsSpecialization<T, std::vector>::value || IsSpecialization<T, std::deque>::value ||
                                IsSpecialization<T, std::list>::value;

template <typename T>
inline constexpr bool kIsSet = IsSpecialization<T, std::set>::value || IsSpecialization<T, std::unordered_set>::value;

template <typename T>
inline constexpr bool kIsMap = IsSpecialization<T, std::map>::value || IsSpecialization<T, std::unordered_map>::value ||
                               IsSpecialization<T, InsertionOrderedMap>::value;

template <typename T>
struct IsFixedArray : std::false_type {};
template <typename T, std::size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <typename T>
inline constexpr bool kIsFixedArray = IsFixedArray<T>::value;

template <typename T>
inline constexpr bool kIsRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

template <typename T>
inline constexpr bool kIsDescribedEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

template <typename T>
inline constexpr bool kIsVector3 = std::is_same_v<T, engine::Vector3>;
template <typename T>
inline constexpr bool kIsDateTime = std::is_same_v<T, DateTime>;

template <typename T>
inline constexpr bool kIsBool = std::is_same_v<T, bool>;
template <typename T>
inline constexpr bool kIsCharType = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                    std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                    std::is_same_v<T, char32_t>;

// The four number types the wire reads and writes as numbers.
template <typename T>
inline constexpr bool kIsInt32 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4 && !kIsCharType<T>;
template <typename T>
inline constexpr bool kIsInt64 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8 && !kIsCharType<T>;
template <typename T>
inline constexpr bool kIsWireNumber =
    kIsInt32<T> || kIsInt64<T> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// Scalars of other widths: written as decimal text, never read back.
template <typename T>
inline constexpr bool kIsOtherScalar = std::is_arithmetic_v<T> && !kIsBool<T> && !kIsWireNumber<T>;

// Elements that cannot stand for "no value": a null among them is an error
// rather than an empty element.
template <typename T>
inline constexpr bool kNeedsValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsVector3<T> || kIsDateTime<T>;

template <typename T>
inline constexpr bool kIsMappable = std::is_same_v<T, std::string> || kIsDescribedEnum<T> || kIsVector3<T> ||
                                    kIsDateTime<T> || std::is_arithmetic_v<T> || kIsOptional<T> || kIsShared<T> ||
                                    kIsList<T> ||
                                    kIsSet<T> || kIsMap<T> || kIsFixedArray<T> || kIsRecord<T>;

template <typename T>
inline constexpr bool kAlwaysFalse = false;

// A record as it is made with no data: what a field left out reads back as.
template <typename T>
const T& Defaults() {
  static const T defaults{};
  return defaults;
}

// Calls f(mp_identity<Owner>, descriptor) for every mapped data member of T:
// T's own members (any access) first, then those of each public described
// base in base-list order, each base's own before its bases'. A base's private
// members are not visible to the types derived from it.
template <typename T, bool Inherited, typename F>
void ForEachMappedMember(F& f) {
  namespace bd = boost::describe;
  constexpr unsigned kAccess = Inherited ? (bd::mod_public | bd::mod_protected) : bd::mod_any_access;
  if constexpr (bd::has_describe_members<T>::value) {
    boost::mp11::mp_for_each<bd::describe_members<T, kAccess>>(
        [&](auto member) { f(boost::mp11::mp_identity<T>{}, member); });
  }
  if constexpr (bd::has_describe_bases<T>::value) {
    boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>(
        [&](auto base) { ForEachMappedMember<typename decltype(base)::type, true>(f); });
  }
}

}  // namespace json_detail
