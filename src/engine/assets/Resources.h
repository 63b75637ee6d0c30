#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The resource folder: assets addressed by a '/'-separated path relative to the
// root and without extension ("UI/Battle/HitValue"); backslashes read as '/'.
// The kind of asset decides the file's extension:
//   text       .txt .json .csv .bytes .xml   the file's text
//   settings   .asset    a JSON object mapped onto a settings record
//   template   .prefab   a JSON object tree (see TemplateReader.h)
//   clip       .clip     a sound's description (see AudioClip.h)
//   material   .mat      a material's description (see Material.h)
//   scene      .scene    in "Scenes/", see SceneManager.h
//   animator   .controller .overrideController   see AnimatorController.h
// Paths are never allowed out of the root: an absolute path or a ".." part
// finds nothing.
//
// Main thread only.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The cleaned path, or none when it is empty or would leave the root.
  static std::optional<std::string> Normalize(std::string_view path);
  // The first existing file of the path with one of the extensions.
  static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                     std::span<const std::string_view> extensions);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<boost::json::object> LoadJsonObject(std::string_view path, std::string_view extension);

  // A settings record from "<path>.asset": fields not in the file keep their
  // defaults; an unknown field or a value of the wrong kind logs the file and
  // the field and yields none.
  template <typename T>
  static std::optional<T> LoadSettings(std::string_view path) {
    auto object = LoadJsonObject(path, ".asset");
    if (!object) return std::nullopt;
    T settings{};
    ReadContext context{std::string(path) + ".asset", {}};
    std::string error;
    if (!ReadFields(*object, settings, context, error)) {
      Log::Errorf("[Resources] {}: {}", context.source, error);
      return std::nullopt;
    }
    return settings;
  }

  // A new asset object tree from "<path>.prefab", or null (logged) when the
  // file is missing or wrong. The caller owns it: Destroy it when done.
  static GameObject* LoadTemplate(std::string_view path);

  // Call back exactly once, in a later frame, with the result.
  static void LoadTextAsync(std::string_view path, std::function<void(std::optional<std::string>)> done);
  static void LoadTemplateAsync(std::string_view path, std::function<void(GameObject*)> done);
};

}  // namespace engine
