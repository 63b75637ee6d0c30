#pragma once

// Reads JSON values onto described records: settings assets and the field
// values of components in templates. Strict: a key that names no field, or a
// value of the wrong kind, is an error that names the field, and the caller
// drops the whole record.
//
// Fields may name assets of the resource folder:
//   std::shared_ptr<T> of an asset type (AssetLoader<T>, see AssetCache.h):
//       its resource path, "Sound/Hit"; null for none
//   Ref<T>: { "template": "Effect/Spark" }, the T on the root of that
//       template (or the root itself for Ref<GameObject>); a plain string is
//       an object path below the template being read
// Named assets are loaded once and shared (AssetCache); one that is missing
// is an error that names the path.

#include "engine/assets/AssetCache.h"
#include "engine/core/Described.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ReadContext {
  // Where the value came from, for messages ("UI/Panel.prefab").
  std::string source;
  // References to objects by path below the template root, resolved once the
  // whole tree is built.
  std::vector<std::function<bool(GameObject& root, std::string& error)>> pendingRefs;
};

namespace detail {

template <typename T>
struct SharedAsset : std::false_type {};
template <typename T>
struct SharedAsset<std::shared_ptr<T>> : std::bool_constant<NamedByPath<T>> {
  using Asset = T;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A shared asset whose type loads itself from the resource folder by path
// (`static std::shared_ptr<A> Load(std::string_view)`): clips, controllers.
template <typename T>
struct IsLoadableAsset : std::false_type {};
template <typename A>
  requires requires(std::string_view path) {
    { A::Load(path) } -> std::convertible_to<std::shared_ptr<A>>;
  }
struct IsLoadableAsset<std::shared_ptr<A>> : std::true_type {};

inline bool ReadFloats(const boost::json::value& v, float* out, std::size_t minCount, std::size_t maxCount,
                       std::size_t* count, std::string& error) {
  const auto* array = v.if_array();
  if (!array || array->size() < minCount || array->size() > maxCount) {
    error = minCount == maxCount ? fmt::format("expected an array of {} numbers", minCount)
                                 : fmt::format("expected an array of {} to {} numbers", minCount, maxCount);
    return false;
  }
  for (std::size_t i = 0; i < array->size(); ++i) {
    if (!(*array)[i].is_number()) {
      error = "expected numbers in the array";
      return false;
    }
    out[i] = static_cast<float>((*array)[i].to_number<double>());
  }
  if (count) *count = array->size();
  return true;
}

}  // namespace detail

template <typename T>
bool ReadFields(const boost::json::object& object, T& record, ReadContext& context, std::string& error);

template <typename T>
bool ReadValue(const boost::json::value& v, T& out, ReadContext& context, std::string& error) {
  namespace json = boost::json;
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_bool()) return error = "expected true or false", false;
    out = v.get_bool();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t n = 0;
    if (v.is_int64()) {
      n = v.get_int64();
    } else if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      n = static_cast<std::int64_t>(v.get_uint64());
    } else if (v.is_double() && std::trunc(v.get_double()) == v.get_double() && std::fabs(v.get_double()) < 9e15) {
      n = static_cast<std::int64_t>(v.get_double());
    } else {
      return error = "expected a whole number", false;
    }
    if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
      return error = "number out of range", false;
    out = static_cast<T>(n);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) return error = "expected a number", false;
    out = static_cast<T>(v.to_number<double>());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) return error = "expected a string", false;
    out = std::string(v.get_string());
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (v.is_string()) {
      if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        if (boost::describe::enum_from_string(std::string(v.get_string()).c_str(), out)) return true;
        return error = fmt::format("no member named \"{}\"", std::string_view(v.get_string())), false;
      } else {
        return error = "expected a number", false;
      }
    }
    std::underlying_type_t<T> n{};
    if (!ReadValue(v, n, context, error)) return false;
    out = static_cast<T>(n);
    return true;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return detail::ReadFloats(v, &out.x, 2, 2, nullptr, error);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return detail::ReadFloats(v, &out.x, 3, 3, nullptr, error);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return detail::ReadFloats(v, &out.x, 4, 4, nullptr, error);
  } else if constexpr (std::is_same_v<T, Color>) {
    std::size_t count = 0;
    float c[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(v, c, 3, 4, &count, error)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    // Three numbers are Euler angles in degrees; four are x, y, z, w.
    std::size_t count = 0;
    float q[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(v, q, 3, 4, &count, error)) return false;
    out = count == 3 ? Quaternion::Euler(q[0], q[1], q[2]) : Quaternion(q[0], q[1], q[2], q[3]).normalized();
    return true;
  } else if constexpr (detail::SharedAsset<T>::value) {
    using Asset = typename detail::SharedAsset<T>::Asset;
    constexpr std::string_view kind = AssetLoader<Asset>::kKind;
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return error = fmt::format("expected the resource path of a {}", kind), false;
    const std::string path(v.get_string());
    std::shared_ptr<Asset> asset = AssetCache::Shared<Asset>(path);
    if (!asset) return error = fmt::format("the {} \"{}\" is missing or does not read", kind, path), false;
    out = std::move(asset);
    return true;
  } else if constexpr (IsRef<T>::value) {
    // A path below the template root: "" for the root itself, "Panel/Button".
    using Target = typename IsRef<T>::Target;
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (const auto* asset = v.if_object()) {
      const boost::json::value* path = asset->if_contains("template");
      if (asset->size() != 1 || !path || !path->is_string())
        return error = "expected { \"template\": <resource path> }", false;
      const std::string resource(path->get_string());
      GameObject* root = AssetCache::SharedTemplate(resource, error);
      if (!root) return false;
      if constexpr (std::is_same_v<Target, GameObject>) {
        out = root;
      } else {
        Target* target = root->GetComponent<Target>();
        if (!target) return error = fmt::format("template \"{}\" has no such component on its root", resource), false;
        out = target;
      }
      return true;
    }
    if (!v.is_string()) return error = "expected an object path", false;
    std::string path(v.get_string());
    T* slot = &out;
    context.pendingRefs.push_back([slot, path](GameObject& root, std::string& err) {
      Transform* t = path.empty() ? root.transform() : root.transform()->Find(path);
      if (!t) return err = fmt::format("no object at path \"{}\"", path), false;
      if constexpr (std::is_same_v<Target, GameObject>) {
        *slot = t->gameObject();
      } else {
        Target* target = t->gameObject()->GetComponent<Target>();
        if (!target) return err = fmt::format("the object at \"{}\" has no such component", path), false;
        *slot = target;
      }
      return true;
    });
    return true;
  } else if constexpr (detail::IsLoadableAsset<T>::value) {
    // An asset by its resource path ("Animator/Hero"); null for none.
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return error = "expected a resource path", false;
    const std::string path(v.get_string());
    auto asset = T::element_type::Load(path);
    if (!asset) return error = fmt::format("nothing loads from \"{}\"", path), false;
    out = std::move(asset);
    return true;
  } else if constexpr (detail::IsVector<T>::value) {
    const auto* array = v.if_array();
    if (!array) return error = "expected an array", false;
    T result;
    result.resize(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (!ReadValue((*array)[i], result[i], context, error)) {
        error = fmt::format("[{}]: {}", i, error);
        return false;
      }
    }
    out = std::move(result);
    return true;
  } else if constexpr (requires { ReadCustomValue(v, out, context, error); }) {
    // A type that reads itself, declared beside it.
    return ReadCustomValue(v, out, context, error);
  } else if constexpr (kIsDescribed<T>) {
    const auto* object = v.if_object();
    if (!object) return error = "expected an object", false;
    return ReadFields(*object, out, context, error);
  } else {
    (void)v;
    (void)out;
    (void)context;
    error = "this field cannot be set from data";
    return false;
  }
}

template <typename T>
bool ReadFields(const boost::json::object& object, T& record, ReadContext& context, std::string& error) {
  // Not a structured binding: the lambda below captures the key and value,
  // which clang before 16 cannot do with bindings.
  for (const boost::json::key_value_pair& member : object) {
    const boost::json::string_view key = member.key();
    const boost::json::value& value = member.value();
    bool found = false;
    bool ok = true;
    ForEachField(record, [&](std::string_view name, auto& field) {
      if (found || name != std::string_view(key)) return;
      found = true;
      std::string inner;
      if (!ReadValue(value, field, context, inner)) {
        ok = false;
        error = fmt::format("field \"{}\": {}", name, inner);
      }
    });
    if (!found) {
      error = fmt::format("field \"{}\": no such field", std::string_view(key));
      return false;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
