// libFuzzer target for a downloaded bundle: arbitrary bytes opened as a
// bundle archive, every asset of it loaded, and the dependency walk of its
// manifest. With the first input byte odd, the rest is instead the bundle's
// description (bundle.json) packed beside one sound asset of every type, so
// the description's reader is reached without the archive's checks in the
// way.
//
// Whatever the bytes, the bundle opens or refuses with a reason; the assets
// it loads are of the type it lists; every dependency list names each
// bundle once and never the bundle itself; unloading frees every object.

#include "engine/runtime/Runtime.h"
#include "engine/ui/UIComponents.h"
#include "foundation/resources/AssetBundle.h"
#include "foundation/resources/AssetBundleControl.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::unique_ptr<engine::Runtime> g_Runtime;

// A 1x1 PNG.
constexpr unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f, 0x00, 0x05, 0xfe, 0x02, 0xfe, 0xa7,
    0x35, 0x81, 0x84, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The description packed with the entries it may name.
std::optional<std::string> PackDescription(std::string_view description) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  if (!zip) {
    if (buffer) zip_source_free(buffer);
    zip_error_fini(&error);
    return std::nullopt;
  }
  zip_source_keep(buffer);
  const std::vector<std::pair<const char*, std::string>> entries = {
      {"bundle.json", std::string(description)},
      {"assets/Panel.prefab", R"({"name":"Panel","children":[{"name":"Label","components":[{"type":"Text"}]}]})"},
      {"assets/Note.txt", "a note"},
      {"assets/Icon.png", std::string(reinterpret_cast<const char*>(kPicture), sizeof kPicture)},
      {"assets/Hit.clip", R"({"length":0.5})"},
      {"assets/Tuning.asset", R"({"Speed":2})"},
  };
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) : -1;
    // Stored, not deflated: packing is this target's own cost, not the reader's.
    if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) < 0) {
      if (source && index < 0) zip_source_free(source);
      zip_discard(zip);
      zip_source_free(buffer);
      zip_error_fini(&error);
      return std::nullopt;
    }
  }
  std::optional<std::string> bytes;
  if (zip_close(zip) == 0 && zip_source_open(buffer) == 0) {
    std::string out;
    char block[4096];
    for (zip_int64_t got; (got = zip_source_read(buffer, block, sizeof block)) > 0;)
      out.append(block, static_cast<std::size_t>(got));
    zip_source_close(buffer);
    bytes = std::move(out);
  } else {
    zip_discard(zip);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

void CheckDependencies(const AssetBundleManifest& manifest, const std::string& name) {
  const std::vector<std::string> all = manifest.GetAllDependencies(name);
  std::set<std::string> seen;
  for (const std::string& dep : all)
    if (dep == name || !seen.insert(dep).second) std::abort();
  for (const std::string& direct : manifest.GetDirectDependencies(name))
    if (direct != name && !seen.count(direct)) std::abort();
  std::vector<std::string> list;
  AssetBundleControl::GetAllDependencies(&manifest, name, list);
  std::set<std::string> listed(list.begin(), list.end());
  if (listed.size() != list.size()) std::abort();
}

bool HasItsType(const BundleAsset& asset) {
  switch (asset.type) {
    case BundleAssetType::Prefab: return static_cast<bool>(asset.prefab);
    case BundleAssetType::Text: return asset.text != nullptr;
    case BundleAssetType::Picture: return asset.texture && asset.sprite;
    case BundleAssetType::AudioClip: return asset.clip != nullptr;
    case BundleAssetType::Settings: return asset.settings != nullptr;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Runtime = std::make_unique<engine::Runtime>();
  // The scene's objects clear the services' static handles as they go, so the
  // runtime has to go before those statics do at exit.
  std::atexit([] { g_Runtime.reset(); });
  engine::ui::RegisterComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    std::optional<std::string> packed = PackDescription(bytes);
    if (!packed) return 0;
    bytes = std::move(*packed);
  }
  const int before = g_Runtime->assetScene().rootCount();
  std::string error;
  std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(std::move(bytes), &error);
  if (!bundle) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  const std::vector<BundleAsset> loaded = bundle->LoadAllAssets();
  if (loaded.size() > names.size()) std::abort();
  for (const BundleAsset& asset : loaded) {
    if (!HasItsType(asset) || !bundle->Contains(asset.name)) std::abort();
    (void)bundle->LoadAsset(asset.name);
  }
  if (const std::optional<AssetBundleManifest>& manifest = bundle->manifest()) {
    for (const std::string& name : manifest->GetAllAssetBundles()) CheckDependencies(*manifest, name);
    CheckDependencies(*manifest, bundle->name());
  }
  bundle->Unload(true);
  bundle.reset();
  g_Runtime->Step(1.0f / 30.0f);
  if (g_Runtime->assetScene().rootCount() != before) std::abort();
  return 0;
}
