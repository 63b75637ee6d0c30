#pragma once

#include "engine/core/Math.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/JsonSerializerTraits.h"

#include <boost/core/type_name.hpp>
#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11.hpp>
#include <fmt/format.h>

#include <cassert>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// Where a reply stopped mapping and why. `field` is the path from the top
// record ("Items[2].Count", "Counters[gold]"); it is empty when the top value
// itself was wrong.
struct JsonError {
  std::string field;
  std::string message;

  std::string ToString() const;
};

// A mapped value or the error that stopped it; never both, never a partly
// filled record.
template <typename T>
class [[nodiscard]] JsonResult {
 public:
  JsonResult(T value) : data_(std::in_place_index<0>, std::move(value)) {}
  JsonResult(JsonError error) : data_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return data_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { assert(has_value()); return std::get<0>(data_); }
  const T& value() const& { assert(has_value()); return std::get<0>(data_); }
  T&& value() && { assert(has_value()); return std::get<0>(std::move(data_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const JsonError& error() const { assert(!has_value()); return std::get<1>(data_); }

 private:
  std::variant<T, JsonError> data_;
};

// Maps described records (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS) onto
// JSON objects and back, field by field. A record's fields are its own
// described members followed by those of its described public bases; a field
// that must not travel is simply left out of the description.
//
// Wire forms: numbers as numbers, bools as 1 and 0, enumerations by member
// name, engine::Vector3 as [x, y, z] rounded to one decimal, DateTime as the
// text "yyyy/M/d H:m:s" (or, from the server, {"$date": ms since 1970 UTC}),
// std::optional and std::shared_ptr as the value or nothing (a shared part is
// read as a new part). Lists, fixed-size arrays and maps that are empty are
// left out; sets are always written. Scalars of other widths (unsigned,
// 8/16-bit, characters) are written as decimal text and cannot be read back.
//
// Short keys: once the "StaticData/JsonKey" text has been handed to
// ReadMatchString, fields that have a short key are written under it, and a
// reply may carry either the full name or the short key (the full name wins).
//
// A reply is outside input. Every mapping failure comes back as a JsonError
// naming the field; nothing is thrown out of the Deserialize calls and the
// mapper logs nothing itself, the caller decides.
//
// A record copied through the mapper (Deserialize of SerializeToJson) comes
// back equal but for what the wire form drops: vectors rounded to one
// decimal, dates to whole seconds. Records with fields that cannot be read
// (other-width scalars, fixed-size arrays, maps not keyed by text) do not
// copy this way at all: the read fails and says which field.
//
// Fields are written and read as their declared type; a record held by value
// has no other run-time type.
//
// Main thread only: the key maps and the field-list cache have no locks.
class JsonSerializer {
 public:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using KeyMap = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

  static JsonSerializer s_JsonSerializer;
  // Field name -> short key and short key -> field name. Filled only through
  // ReadMatchString and AddField, never cleared (but by ResetKeysForTests).
  static const KeyMap& s_FieldNameToKeyMap;
  static const KeyMap& s_FieldKeyToNameMap;

  bool IsUseKey = true;

  // The record as a JSON object.
  template <typename T>
  boost::json::object SerializeToJson(const T& inData) const;
  // Null for a missing record.
  template <typename T>
  boost::json::value SerializeToJson(const T* inData) const;
  // The written form of one value; null means "write nothing".
  template <typename T>
  boost::json::value SerializeToObject(const T& inData) const;

  // A fresh record filled from the object. Anything but an object (null
  // included) is an error: there is no record to hand out.
  template <typename T>
  JsonResult<T> Deserialize(const boost::json::value& inJsonData) const;
  template <typename T>
  JsonResult<T> Deserialize(const boost::json::object& inJsonData) const;
  // As above; a record type that cannot be created empty starts as a copy of
  // the fallback instead.
  template <typename T>
  JsonResult<T> Deserialize(const boost::json::value& inJsonData, const T& inFeildDefaultObject) const;
  // Parses the text first; text that is not JSON, or JSON that is not an
  // object, is an error.
  template <typename T>
  JsonResult<T> DeserializeFromString(std::string_view inJsonString) const;
  // One value of any mappable type. `inDefaultData` is the field's current
  // value: it only matters for a record that cannot be created empty.
  template <typename T>
  JsonResult<T> DeserializeToObject(const boost::json::value& inData, const T& inDefaultData) const;
  template <typename T>
  JsonResult<T> DeserializeToObject(const boost::json::value& inData) const {
    return DeserializeToObject<T>(inData, T{});
  }

  // Adds every "name,key" line of the text to both key maps; the first line
  // for a name wins, later lines for it change nothing.
  static void ReadMatchString(std::string_view inAllMatch);
  // The key a field is written under: its short key when there is one and
  // keys are in use, else the name.
  static std::string GetKey(std::string_view inField);
  // Gives every mapped field of T a short key, in field order.
  template <typename T>
  static void AddClass();
  // Gives the name the next numeric short key ("0", "1", ...) unless it has one.
  static void AddField(std::string_view inFieldName);

  // Empties both key maps so each test starts as the game does before the
  // key text has loaded.
  static void ResetKeysForTests();

 private:
  // The mapped field names of one record type, in field order, with the
  // short key of each as of the key maps' last change.
  struct FieldList {
    std::vector<std::string_view> names;
    std::vector<std::string> keys;  // empty where the name has no short key
    std::uint64_t keyGeneration = 0;
  };

  static std::unordered_map<std::type_index, FieldList> s_CacheFieldInfoMap;
  // Bumped whenever a key is added, so cached field lists pick up new keys.
  static std::uint64_t s_KeyGeneration;

  static FieldList& CacheFieldList(std::type_index type, std::vector<std::string_view> names);
  static void RefreshKeys(FieldList& list);

  template <typename T>
  static const FieldList& FieldsOf() {
    static FieldList& list = CacheFieldList(typeid(T), MappedNames<T>());
    if (list.keyGeneration != s_KeyGeneration) RefreshKeys(list);
    return list;
  }
  template <typename T>
  static std::vector<std::string_view> MappedNames() {
    std::vector<std::string_view> names;
    auto collect = [&](auto, auto member) { names.emplace_back(member.name); };
    json_detail::ForEachMappedMember<T, false>(collect);
    return names;
  }

  template <typename T>
  void WriteRecord(const T& record, boost::json::object& out) const;
  template <typename T>
  bool ReadRecordInto(T& out, const boost::json::object& in, JsonError& err) const;
  template <typename T>
  bool ReadValue(T& out, const boost::json::value& in, JsonError& err) const;
  template <typename T>
  bool ReadElement(T& out, const boost::json::value& in, JsonError& err) const;
  template <typename T>
  bool ReadEnum(const boost::json::value& in, T& out, JsonError& err) const;
  template <typename T>
  static boost::json::value EnumValue(T value);
  template <typename K>
  static std::string MapKeyText(const K& key);
  template <typename T>
  static JsonError TopValueError(const boost::json::value& in);

  template <typename T>
  static std::string TypeName() {
    return boost::core::type_name<T>();
  }

  // Non-template halves, in JsonSerializer.cpp.
  static bool Fail(JsonError& err, std::string message);
  static std::string Describe(const boost::json::value& v);
  static void PrependField(JsonError& err, std::string_view name);
  static void PrependIndex(JsonError& err, std::size_t index);
  static void PrependKey(JsonError& err, std::string_view key);
  static bool ReadNumber(const boost::json::value& in, std::int32_t& out, JsonError& err);
  static bool ReadNumber(const boost::json::value& in, std::int64_t& out, JsonError& err);
  static bool ReadNumber(const boost::json::value& in, float& out, JsonError& err);
  static bool ReadNumber(const boost::json::value& in, double& out, JsonError& err);
  static bool ReadBool(const boost::json::value& in);
  static bool EnumNumber(const boost::json::value& in, std::int64_t& out);
  static void ValueText(const boost::json::value& in, std::string& out);
  static bool ReadVector3(const boost::json::value& in, engine::Vector3& out, JsonError& err);
  static bool ReadDateTime(const boost::json::value& in, DateTime& out, JsonError& err);
  static boost::json::value WriteVector3(const engine::Vector3& v);
  static std::string DateText(const DateTime& t);
  static std::string RealText(double d);
  static JsonError ExceptionError(const std::exception& e);
  static JsonError ParseError(std::string_view what);
};

inline JsonSerializer JsonSerializer::s_JsonSerializer;

template <typename T>
boost::json::object JsonSerializer::SerializeToJson(const T& inData) const {
  static_assert(json_detail::kIsRecord<T>, "SerializeToJson takes a described record");
  boost::json::object out;
  WriteRecord(inData, out);
  return out;
}

template <typename T>
boost::json::value JsonSerializer::SerializeToJson(const T* inData) const {
  if (inData == nullptr) return nullptr;
  return SerializeToJson(*inData);
}

template <typename T>
void JsonSerializer::WriteRecord(const T& record, boost::json::object& out) const {
  const FieldList& fields = FieldsOf<T>();
  out.reserve(fields.names.size());
  std::size_t index = 0;
  auto write = [&](auto owner, auto member) {
    using Owner = typename decltype(owner)::type;
    const std::string& key = fields.keys[index++];
    const auto& field = static_cast<const Owner&>(record).*member.pointer;
    boost::json::value written = SerializeToObject(field);
    if (written.is_null()) {
      // An empty list or map is left out, so it reads back as the field's
      // default; where that default holds something, it goes out empty.
      using Field = std::remove_cvref_t<decltype(field)>;
      if constexpr ((json_detail::kIsList<Field> || json_detail::kIsMap<Field>) &&
                    std::is_default_constructible_v<Owner>) {
        if (!(json_detail::Defaults<Owner>().*member.pointer).empty()) {
          if constexpr (json_detail::kIsList<Field>)
            written = boost::json::array();
          else
            written = boost::json::object();
        }
      }
      if (written.is_null()) return;
    }
    // A derived field that hides a base field of the same name keeps its key.
    out.emplace(IsUseKey && !key.empty() ? std::string_view(key) : std::string_view(member.name), std::move(written));
  };
  json_detail::ForEachMappedMember<T, false>(write);
}

template <typename T>
boost::json::value JsonSerializer::SerializeToObject(const T& inData) const {
  using namespace json_detail;
  static_assert(kIsMappable<T>,
                "not a mappable field type: describe the record (BOOST_DESCRIBE_STRUCT) or enum "
                "(BOOST_DESCRIBE_ENUM), or leave the field out of the description");
  if constexpr (std::is_same_v<T, std::string>) {
    return boost::json::value(boost::json::string_view(inData.data(), inData.size()));
  } else if constexpr (kIsDescribedEnum<T>) {
    return EnumValue(inData);
  } else if constexpr (kIsVector3<T>) {
    return WriteVector3(inData);
  } else if constexpr (kIsDateTime<T>) {
    return boost::json::value(DateText(inData));
  } else if constexpr (kIsBool<T>) {
    return boost::json::value(std::int64_t{inData ? 1 : 0});
  } else if constexpr (kIsInt32<T> || kIsInt64<T>) {
    return boost::json::value(static_cast<std::int64_t>(inData));
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return boost::json::value(static_cast<double>(inData));
  } else if constexpr (kIsOtherScalar<T>) {
    if constexpr (std::is_floating_point_v<T>) {
      return boost::json::value(RealText(static_cast<double>(inData)));
    } else if constexpr (std::is_signed_v<T>) {
      return boost::json::value(std::to_string(static_cast<long long>(inData)));
    } else {
      return boost::json::value(std::to_string(static_cast<unsigned long long>(inData)));
    }
  } else if constexpr (kIsOptional<T> || kIsShared<T>) {
    if (!inData) return nullptr;
    return SerializeToObject(*inData);
  } else if constexpr (kIsList<T> || kIsFixedArray<T>) {
    if (inData.empty()) return nullptr;
    boost::json::array out;
    out.reserve(inData.size());
    for (const typename T::value_type& element : inData) out.push_back(SerializeToObject(element));
    return out;
  } else if constexpr (kIsSet<T>) {
    boost::json::array out;
    out.reserve(inData.size());
    for (const typename T::value_type& element : inData) out.push_back(SerializeToObject(element));
    return out;
  } else if constexpr (kIsMap<T>) {
    if (inData.empty()) return nullptr;
    boost::json::object out;
    out.reserve(inData.size());
    for (const auto& [key, element] : inData) out.insert_or_assign(MapKeyText(key), SerializeToObject(element));
    return out;
  } else {
    boost::json::object out;
    WriteRecord(inData, out);
    return out;
  }
}

template <typename T>
boost::json::value JsonSerializer::EnumValue(T value) {
  const char* name = nullptr;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
    if (name == nullptr && e.value == value) name = e.name;
  });
  if (name != nullptr) return boost::json::value(boost::json::string_view(name));
  // A value outside the members (a combination of flags, a newer server's
  // member) still goes out as its number rather than as nothing.
  using Underlying = std::underlying_type_t<T>;
  if constexpr (std::is_signed_v<Underlying>) {
    return boost::json::value(std::to_string(static_cast<long long>(value)));
  } else {
    return boost::json::value(std::to_string(static_cast<unsigned long long>(value)));
  }
}

template <typename K>
std::string JsonSerializer::MapKeyText(const K& key) {
  using namespace json_detail;
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (kIsDescribedEnum<K>) {
    return std::string(EnumValue(key).as_string());
  } else if constexpr (kIsBool<K>) {
    return key ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<K>) {
    return RealText(static_cast<double>(key));
  } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_integral_v<K>) {
    return std::to_string(static_cast<unsigned long long>(key));
  } else if constexpr (kIsDateTime<K>) {
    return DateText(key);
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be texts, numbers, bools, enums or dates");
  }
}

template <typename T>
JsonError JsonSerializer::TopValueError(const boost::json::value& in) {
  return JsonError{{}, fmt::format("expected an object for {}, got {}", TypeName<T>(), Describe(in))};
}

template <typename T>
JsonResult<T> JsonSerializer::Deserialize(const boost::json::object& inJsonData) const {
  static_assert(json_detail::kIsRecord<T>, "Deserialize fills a described record");
  static_assert(std::is_default_constructible_v<T>, "give a fallback record for a type that cannot be created empty");
  try {
    T out{};
    JsonError err;
    if (!ReadRecordInto(out, inJsonData, err)) return err;
    return out;
  } catch (const std::exception& e) {
    return ExceptionError(e);
  }
}

template <typename T>
JsonResult<T> JsonSerializer::Deserialize(const boost::json::value& inJsonData) const {
  if (const boost::json::object* object = inJsonData.if_object()) return Deserialize<T>(*object);
  return TopValueError<T>(inJsonData);
}

template <typename T>
JsonResult<T> JsonSerializer::Deserialize(const boost::json::value& inJsonData, const T& inFeildDefaultObject) const {
  static_assert(json_detail::kIsRecord<T>, "Deserialize fills a described record");
  const boost::json::object* object = inJsonData.if_object();
  if (object == nullptr) return TopValueError<T>(inJsonData);
  try {
    JsonError err;
    if constexpr (std::is_default_constructible_v<T>) {
      T out{};
      if (!ReadRecordInto(out, *object, err)) return err;
      return out;
    } else {
      T out(inFeildDefaultObject);
      if (!ReadRecordInto(out, *object, err)) return err;
      return out;
    }
  } catch (const std::exception& e) {
    return ExceptionError(e);
  }
}

template <typename T>
JsonResult<T> JsonSerializer::DeserializeFromString(std::string_view inJsonString) const {
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(boost::json::string_view(inJsonString.data(), inJsonString.size()), ec);
  if (ec) return ParseError(ec.message());
  return Deserialize<T>(parsed);
}

template <typename T>
JsonResult<T> JsonSerializer::DeserializeToObject(const boost::json::value& inData, const T& inDefaultData) const {
  try {
    T out(inDefaultData);
    JsonError err;
    if (!ReadValue(out, inData, err)) return err;
    return out;
  } catch (const std::exception& e) {
    return ExceptionError(e);
  }
}

template <typename T>
void JsonSerializer::AddClass() {
  for (std::string_view name : FieldsOf<T>().names) AddField(name);
}

template <typename T>
bool JsonSerializer::ReadRecordInto(T& out, const boost::json::object& in, JsonError& err) const {
  const FieldList& fields = FieldsOf<T>();
  // Replies mostly list their keys in field order, so the entry after the
  // last one found is tried before a search. Keys are unique within an
  // object, so this finds exactly what a search would.
  const boost::json::key_value_pair* next = in.begin();
  auto find = [&](std::string_view name) -> const boost::json::value* {
    if (next != in.end() && next->key() == name) return &(next++)->value();
    auto it = in.find(name);
    if (it == in.end()) return nullptr;
    next = it + 1;
    return &it->value();
  };
  bool ok = true;
  std::size_t index = 0;
  auto read = [&](auto owner, auto member) {
    if (!ok) return;
    using Owner = typename decltype(owner)::type;
    const std::string& key = fields.keys[index++];
    const boost::json::value* found = find(member.name);
    if (found == nullptr && IsUseKey && !key.empty()) found = find(key);
    if (found != nullptr && !ReadValue(static_cast<Owner&>(out).*member.pointer, *found, err)) {
      PrependField(err, member.name);
      ok = false;
    }
  };
  json_detail::ForEachMappedMember<T, false>(read);
  return ok;
}

// Reads one list element or map value into a freshly created `out`.
template <typename T>
bool JsonSerializer::ReadElement(T& out, const boost::json::value& in, JsonError& err) const {
  if constexpr (json_detail::kNeedsValue<T>) {
    if (in.is_null()) return Fail(err, "null where a value is required");
  }
  if constexpr (json_detail::kIsRecord<T>) {
    if (const boost::json::object* object = in.if_object()) return ReadRecordInto(out, *object, err);
  }
  return ReadValue(out, in, err);
}

template <typename T>
bool JsonSerializer::ReadValue(T& out, const boost::json::value& in, JsonError& err) const {
  using namespace json_detail;
  static_assert(kIsMappable<T>,
                "not a mappable field type: describe the record (BOOST_DESCRIBE_STRUCT) or enum "
                "(BOOST_DESCRIBE_ENUM), or leave the field out of the description");
  if (in.is_null()) {
    // No value: texts, collections and records end up empty, numbers at zero.
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) out = T{};
    return true;
  }
  if constexpr (kIsOptional<T>) {
    if (!out) out.emplace();
    return ReadValue(*out, in, err);
  } else if constexpr (kIsShared<T>) {
    // Never into a part another record may share.
    auto part = std::make_shared<typename T::element_type>();
    if (!ReadValue(*part, in, err)) return false;
    out = std::move(part);
    return true;
  } else if constexpr (kIsVector3<T>) {
    return ReadVector3(in, out, err);
  } else if constexpr (kIsDescribedEnum<T>) {
    return ReadEnum(in, out, err);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ValueText(in, out);
    return true;
  } else if constexpr (kIsDateTime<T>) {
    return ReadDateTime(in, out, err);
  } else if constexpr (kIsList<T>) {
    if (const boost::json::array* array = in.if_array()) {
      out.clear();
      if constexpr (requires { out.reserve(std::size_t{}); }) out.reserve(array->size());
      std::size_t index = 0;
      for (const boost::json::value& element : *array) {
        using Element = typename T::value_type;
        if constexpr (kIsRecord<Element>) {
          // Filled where it will live: no copy of a record per element.
          out.emplace_back();
          if (!ReadElement(out.back(), element, err)) {
            PrependIndex(err, index);
            return false;
          }
        } else {
          Element item{};
          if (!ReadElement(item, element, err)) {
            PrependIndex(err, index);
            return false;
          }
          out.push_back(std::move(item));
        }
        ++index;
      }
      return true;
    }
    if (in.is_object()) {
      // An object read as a list has no elements to give.
      out.clear();
      return true;
    }
    return Fail(err, "expected an array, got " + Describe(in));
  } else if constexpr (kIsSet<T>) {
    if (const boost::json::array* array = in.if_array()) {
      out.clear();
      std::size_t index = 0;
      for (const boost::json::value& element : *array) {
        typename T::value_type item{};
        if (!ReadElement(item, element, err)) {
          PrependIndex(err, index);
          return false;
        }
        out.insert(std::move(item));
        ++index;
      }
      return true;
    }
    if (in.is_object()) {
      out.clear();
      return true;
    }
    return Fail(err, "expected an array, got " + Describe(in));
  } else if constexpr (kIsMap<T>) {
    const boost::json::object* object = in.if_object();
    if (object == nullptr) return Fail(err, "expected an object, got " + Describe(in));
    if constexpr (!std::is_same_v<typename T::key_type, std::string>) {
      return Fail(err, "maps keyed by " + TypeName<typename T::key_type>() + " cannot be read");
    } else {
      out.clear();
      for (const boost::json::key_value_pair& entry : *object) {
        typename T::mapped_type item{};
        if (!ReadElement(item, entry.value(), err)) {
          PrependKey(err, entry.key());
          return false;
        }
        out.insert_or_assign(std::string(entry.key()), std::move(item));
      }
      return true;
    }
  } else if constexpr (kIsFixedArray<T>) {
    return Fail(err, "fixed-size arrays cannot be read");
  } else if constexpr (kIsRecord<T>) {
    const boost::json::object* object = in.if_object();
    if (object == nullptr) return Fail(err, "expected an object, got " + Describe(in));
    if constexpr (std::is_default_constructible_v<T>) out = T{};
    return ReadRecordInto(out, *object, err);
  } else if constexpr (kIsInt32<T>) {
    std::int32_t value = 0;
    if (!ReadNumber(in, value, err)) return false;
    out = static_cast<T>(value);
    return true;
  } else if constexpr (kIsInt64<T>) {
    std::int64_t value = 0;
    if (!ReadNumber(in, value, err)) return false;
    out = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return ReadNumber(in, out, err);
  } else if constexpr (kIsBool<T>) {
    out = ReadBool(in);
    return true;
  } else {
    static_assert(kIsOtherScalar<T>);
    return Fail(err, "fields of type " + TypeName<T>() + " cannot be read");
  }
}

template <typename T>
bool JsonSerializer::ReadEnum(const boost::json::value& in, T& out, JsonError& err) const {
  if (const boost::json::string* text = in.if_string()) {
    std::string_view name(text->data(), text->size());
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
      if (!found && name == e.name) {
        out = e.value;
        found = true;
      }
    });
    if (found) return true;
  }
  std::int64_t number = 0;
  if (EnumNumber(in, number) && std::in_range<std::underlying_type_t<T>>(number)) {
    out = static_cast<T>(number);
    return true;
  }
  return Fail(err, Describe(in) + " is not a member of " + TypeName<T>());
}
