#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

// How fields of templates and settings assets name an asset of type T by its
// resource path ("Sound/Hit", "Materials/Glow"). An asset type opts in by
// specialising this beside its own declaration:
//
//   template <> struct AssetLoader<AudioClip> {
//     static constexpr std::string_view kKind = "clip";
//     static std::shared_ptr<AudioClip> Load(std::string_view path);
//   };
//
// Load gives null when there is no such asset, and logs what is wrong with
// one that exists but does not read.
template <typename T>
struct AssetLoader {};

template <typename T>
concept NamedByPath = requires(std::string_view path) {
  { AssetLoader<T>::Load(path) } -> std::same_as<std::shared_ptr<T>>;
  { AssetLoader<T>::kKind } -> std::convertible_to<std::string_view>;
};

// The assets that fields have named, each loaded once per resource path and
// shared by every field that names it, so one clip or material is one object
// in memory however many templates use it. Emptied when the resource root
// changes; an asset that was missing is looked for again next time.
//
// Main thread only.
class AssetCache {
 public:
  template <NamedByPath T>
  static std::shared_ptr<T> Shared(std::string_view path) {
    auto key = Key(path);
    if (key.empty()) return nullptr;
    if (auto found = Find(typeid(T), key)) return std::static_pointer_cast<T>(found);
    std::shared_ptr<T> asset = AssetLoader<T>::Load(key);
    if (asset) Store(typeid(T), key, asset);
    return asset;
  }

  // The template "<path>.prefab" as an asset tree that belongs to the cache:
  // callers may copy it and point at it, never change or destroy it. Null,
  // with `error` set, when it is missing, does not read, or names itself
  // through its own fields.
  static GameObject* SharedTemplate(std::string_view path, std::string& error);
  // The shared templates alive now: each is a tree of the asset scene that
  // stays until its runtime ends.
  static std::size_t SharedTemplateCount();

  static void Clear();

 private:
  // The cleaned path, or empty when it is no resource path.
  static std::string Key(std::string_view path);
  static std::shared_ptr<void> Find(std::type_index type, const std::string& key);
  static void Store(std::type_index type, const std::string& key, std::shared_ptr<void> asset);
};

}  // namespace engine
