/*
 * Holds what loading has produced, so that a second request for the same path gets the same
 * object. Plain assets pass through Key, Find and Store; templates are looked up, read and
 * recorded by SharedTemplate, which is entered again when a template's fields name other
 * templates. Both share one static state, and Clear leaves its set of reads in progress alone.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <set>
#include <utility>

namespace engine {

namespace {

struct CacheState {
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
  // Templates are engine objects: a handle reads null once the runtime that
  // owned the tree has gone, and the template is then read again.
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
  // Paths being read right now, to catch a template whose fields name itself.
  std::set<std::string, std::less<>> reading;
};

CacheState& State() {
  static CacheState state;
  return state;
}

}  // namespace

// Normalize gives none or a non-empty path, so an empty key can only mean a rejected one.
// "Sound//Hit" and "Sound/Hit" share a key.
std::string AssetCache::Key(std::string_view path) { return Resources::Normalize(path).value_or(std::string()); }

// The type belongs to the key because Shared casts the void pointer straight back to T.
std::shared_ptr<void> AssetCache::Find(std::type_index type, const std::string& key) {
  auto& assets = State().assets;
  auto it = assets.find({type, key});
  return it == assets.end() ? nullptr : it->second;
}

void AssetCache::Store(std::type_index type, const std::string& key, std::shared_ptr<void> asset) {
  State().assets[{type, key}] = std::move(asset);
}

GameObject* AssetCache::SharedTemplate(std::string_view path, std::string& error) {
  const std::string key = Key(path);
  if (key.empty()) {
    error = fmt::format("\"{}\" is no resource path", path);
    return nullptr;
  }
  CacheState& state = State();
  if (auto it = state.templates.find(key); it != state.templates.end()) {
    if (GameObject* go = it->second.get()) return go;
    state.templates.erase(it);
  }
  if (state.reading.contains(key)) {
    error = fmt::format("template \"{}\" names itself through its own fields", key);
    return nullptr;
  }
  static constexpr std::array<std::string_view, 1> kExtension = {".prefab"};
  if (!Resources::Locate(key, kExtension)) {
    error = fmt::format("no template at \"{}\"", key);
    return nullptr;
  }
  auto description = Resources::LoadJsonObject(key, ".prefab");
  if (!description) {
    error = fmt::format("template \"{}\" cannot be read", key);
    return nullptr;
  }
  // Must come before ReadTemplate, whose fields can call SharedTemplate for this same key. The
  // mark is removed after a failed read too, so a later call can try again.
  state.reading.insert(key);
  std::string inner;
  GameObject* go = ReadTemplate(*description, key + ".prefab", inner);
  state.reading.erase(key);
  if (!go) {
    error = fmt::format("template \"{}\" does not read: {}", key, inner);
    return nullptr;
  }
  state.templates[key] = go;
  return go;
}

std::size_t AssetCache::SharedTemplateCount() {
  std::size_t count = 0;
  for (const auto& [key, tree] : State().templates)
    if (tree) ++count;
  return count;
}

void AssetCache::Clear() {
  CacheState& state = State();
  state.assets.clear();
  state.templates.clear();
}

}  // namespace engine
