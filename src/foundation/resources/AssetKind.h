#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Described.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/resources/AssetBundle.h"
#include "foundation/resources/TextAsset.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The kinds of asset the loaders hand out, and where each comes from in a
// bundle and in the resource folder. A request for one kind at a path that
// holds another finds nothing.
//
//   kind                 handle                  resource-folder file
//   engine::GameObject   GameObject* (template)  <path>.prefab
//   engine::AudioClip    shared_ptr              <path>.clip
//   engine::Texture2D    shared_ptr              <path>.png / .jpg / .jpeg
//   engine::Sprite       shared_ptr              the same pictures
//   TextAsset            shared_ptr              <path>.txt / .json / .csv / .bytes / .xml
//   a settings record T  shared_ptr<T>           <path>.asset
//
// `Stored` is what may be kept across frames: templates are engine objects
// and are kept as handles that read null once destroyed.
template <class T>
struct AssetKind {
  static_assert(engine::kIsDescribed<T>, "a settings asset is a record described with BOOST_DESCRIBE_STRUCT");
  using Handle = std::shared_ptr<T>;
  using Stored = Handle;
  static Handle Get(const Stored& stored) { return stored; }

  static Handle FromBundle(const BundleAsset& asset) {
    if (!asset.settings) return nullptr;
    T record{};
    engine::ReadContext context{asset.name + ".asset", {}};
    std::string error;
    if (!engine::ReadFields(*asset.settings, record, context, error)) {
      engine::Log::Errorf("[AssetBundle] settings asset {}: {}", asset.name, error);
      return nullptr;
    }
    return std::make_shared<T>(std::move(record));
  }

  static Handle FromResources(const std::string& path) {
    static constexpr std::array<std::string_view, 1> kExtension = {".asset"};
    if (!engine::Resources::Locate(path, kExtension)) return nullptr;
    auto record = engine::Resources::LoadSettings<T>(path);
    return record ? std::make_shared<T>(std::move(*record)) : nullptr;
  }
};

template <>
struct AssetKind<engine::GameObject> {
  using Handle = engine::GameObject*;
  using Stored = engine::Ref<engine::GameObject>;
  static Handle Get(const Stored& stored) { return stored.get(); }
  static Handle FromBundle(const BundleAsset& asset) { return asset.prefab.get(); }
  static Handle FromResources(const std::string& path) {
    static constexpr std::array<std::string_view, 1> kExtension = {".prefab"};
    if (!engine::Resources::Locate(path, kExtension)) return nullptr;
    return engine::Resources::LoadTemplate(path);
  }
};

template <>
struct AssetKind<TextAsset> {
  using Handle = std::shared_ptr<TextAsset>;
  using Stored = Handle;
  static Handle Get(const Stored& stored) { return stored; }
  static Handle FromBundle(const BundleAsset& asset) { return asset.text; }
  static Handle FromResources(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{path.substr(path.rfind('/') + 1), std::move(*text)});
  }
};

template <>
struct AssetKind<engine::Texture2D> {
  using Handle = std::shared_ptr<engine::Texture2D>;
  using Stored = Handle;
  static Handle Get(const Stored& stored) { return stored; }
  static Handle FromBundle(const BundleAsset& asset) { return asset.texture; }
  static Handle FromResources(const std::string& path) { return engine::Texture2D::Load(path); }
};

template <>
struct AssetKind<engine::Sprite> {
  using Handle = std::shared_ptr<engine::Sprite>;
  using Stored = Handle;
  static Handle Get(const Stored& stored) { return stored; }
  static Handle FromBundle(const BundleAsset& asset) { return asset.sprite; }
  static Handle FromResources(const std::string& path) {
    auto texture = engine::Texture2D::Load(path);
    return texture ? engine::Sprite::Create(std::move(texture)) : nullptr;
  }
};

template <>
struct AssetKind<engine::AudioClip> {
  using Handle = std::shared_ptr<engine::AudioClip>;
  using Stored = Handle;
  static Handle Get(const Stored& stored) { return stored; }
  static Handle FromBundle(const BundleAsset& asset) { return asset.clip; }
  static Handle FromResources(const std::string& path) { return engine::AudioClip::Load(path); }
};
