/*
 * Opens a zip archive as an asset bundle, from a file or from bytes in memory, and builds its
 * assets on request. Both ways of opening end in Open, which reads bundle.json and refuses the
 * whole bundle if the description breaks a rule. Assets are decoded later, one by one, in Build,
 * which keeps its result in the entry. The async calls post the plain ones to the runtime and
 * report through a request object. Unload closes the archive for good, and no load gives an asset
 * after it. The manifest class answers which bundles depend on which.
 */
#include "foundation/resources/AssetBundle.h"

#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/platform/LoadedObjects.h"
#include "engine/runtime/Runtime.h"
#include "foundation/resources/BundleRoots.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <set>
#include <unordered_set>

namespace json = boost::json;

namespace {

// One table serves both directions of the lookup, so a new asset type needs a row here as well as
// a case in Build.
constexpr std::array<std::pair<BundleAssetType, std::string_view>, 5> kTypeNames = {{
    {BundleAssetType::Prefab, "Prefab"},
    {BundleAssetType::Text, "Text"},
    {BundleAssetType::Picture, "Picture"},
    {BundleAssetType::AudioClip, "AudioClip"},
    {BundleAssetType::Settings, "Settings"},
}};

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text is copied before zip_error_fini, which frees the string that zip_error_strerror may
  // have built inside the error.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

const json::string* StringAt(const json::object& object, std::string_view key) {
  const json::value* v = object.if_contains(key);
  return v ? v->if_string() : nullptr;
}

// Appends to out and stops at the first item that is not a non-empty string. On false, out may
// hold part of the list; the callers here then give up on the bundle.
bool ReadNameList(const json::value& value, std::vector<std::string>& out) {
  const json::array* array = value.if_array();
  if (!array) return false;
  for (const json::value& item : *array) {
    if (!item.is_string() || item.get_string().empty()) return false;
    out.emplace_back(item.get_string());
  }
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::string_view BundleAssetTypeName(BundleAssetType type) {
  for (const auto& [t, name] : kTypeNames)
    if (t == type) return name;
  return "?";
}

std::optional<BundleAssetType> BundleAssetTypeFromName(std::string_view name) {
  for (const auto& [t, n] : kTypeNames)
    if (n == name) return t;
  return std::nullopt;
}

AssetBundleManifest::AssetBundleManifest(std::vector<std::pair<std::string, std::vector<std::string>>> bundles)
    : m_Bundles(std::move(bundles)) {
  m_Index.reserve(m_Bundles.size());
  // The index holds positions in m_Bundles, so the list itself keeps the order in which the
  // bundles were given.
  for (std::size_t i = 0; i < m_Bundles.size(); ++i) m_Index.emplace(m_Bundles[i].first, i);
}

const std::vector<std::string>* AssetBundleManifest::Find(std::string_view bundleName) const {
  auto it = m_Index.find(bundleName);
  return it == m_Index.end() ? nullptr : &m_Bundles[it->second].second;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (const auto& [name, deps] : m_Bundles) out.push_back(name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
  const std::vector<std::string>* deps = Find(bundleName);
  return deps ? *deps : std::vector<std::string>{};
}

// If A needs B and C, and B needs C and D, asking for A gives B, C, D. A name the manifest doesn't
// know gives an empty list.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
  // Breadth first with one queue: the names found so far, in the order they
  // were found. The views point into the manifest's own lists.
  std::vector<std::string_view> found;
  // Starting with the asked bundle's own name keeps it out of its result, and the check on insert
  // makes circular dependencies come to an end.
  std::unordered_set<std::string_view> seen{bundleName};
  for (std::size_t next = 0;; ++next) {
    // Step 0 looks at the asked bundle, step n at found[n - 1]. The view is copied, not
    // referenced, as push_back below may move the contents of found.
    const std::string_view name = next == 0 ? bundleName : found[next - 1];
    if (const std::vector<std::string>* deps = Find(name))
      for (const std::string& dep : *deps)
        if (seen.insert(dep).second) found.push_back(dep);
    if (next == found.size()) break;
  }
  return {found.begin(), found.end()};
}

struct AssetBundle::Archive {
  zip_t* zip = nullptr;
  std::string memory;  // the bytes of a bundle opened from memory; the archive reads them in place

  // Runs before the members are destroyed, so the archive is closed while memory still holds the
  // bytes it reads. zip_discard closes without writing anything.
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    SetError(error, file.generic_string() + ": no such file");
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  int code = 0;
  archive->zip = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!archive->zip) {
    SetError(error, file.generic_string() + ": " + ZipErrorText(code));
    return nullptr;
  }
  return Open(std::move(archive), file.generic_string(), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string* error) {
  auto archive = std::make_unique<Archive>();
  // The bytes must be in their final place before the source is made, since libzip keeps a pointer
  // to them; the 0 passed below tells it not to free them.
  archive->memory = std::move(bytes);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(archive->memory.data(), archive->memory.size(), 0, &zipError);
  if (source) {
    archive->zip = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    // A successful open takes over the source; after a failed one it still belongs to the caller.
    if (!archive->zip) zip_source_free(source);
  }
  if (!archive->zip) {
    SetError(error, std::string("memory: ") + zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  return Open(std::move(archive), "memory", error);
}

// The archive must be in place before ReadDescription, which reads through it. On failure the
// partly filled bundle is dropped and its archive closes with it.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, std::string source,
                                               std::string* error) {
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->m_Archive = std::move(archive);
  bundle->m_Source = std::move(source);
  std::string why;
  if (!bundle->ReadDescription(&why)) {
    SetError(error, bundle->m_Source + ": " + why);
    return nullptr;
  }
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::filesystem::path file) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // The closure shares ownership of the request with the caller, and the bundle or the error is
  // stored before Complete.
  engine::Runtime::Get().Post([request, file = std::move(file)] {
    request->assetBundle = LoadFromFile(file, &request->error);
    request->Complete();
  });
  return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string bytes) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // mutable lets the closure move the bytes on instead of copying them.
  engine::Runtime::Get().Post([request, bytes = std::move(bytes)]() mutable {
    request->assetBundle = LoadFromMemory(std::move(bytes), &request->error);
    request->Complete();
  });
  return request;
}

// An entry of zero bytes gives an empty string, which is a success. After Unload there is no
// archive, and the result is nullopt with error left as it was.
std::optional<std::string> AssetBundle::ReadEntry(std::string_view entryName, std::size_t limit,
                                                  std::string* error) const {
  zip_t* zip = m_Archive ? m_Archive->zip : nullptr;
  if (!zip) return std::nullopt;
  const std::string name(entryName);
  const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
  if (index < 0) {
    SetError(error, "no entry \"" + name + "\"");
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    SetError(error, "entry \"" + name + "\" cannot be read");
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized entry costs no memory. A size equal to
  // the limit passes.
  if (stat.size > limit) {
    SetError(error, "entry \"" + name + "\" is larger than " + std::to_string(limit) + " bytes");
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    SetError(error, "entry \"" + name + "\" cannot be opened");
    return std::nullopt;
  }
  std::string data(static_cast<std::size_t>(stat.size), '\0');
  zip_int64_t total = 0;
  // zip_fread may return fewer bytes than asked, so it is repeated until the buffer is full. A
  // result of 0 or below ends the loop early, and the total check below turns that into an error.
  while (total < static_cast<zip_int64_t>(data.size())) {
    const zip_int64_t got = zip_fread(file, data.data() + total, data.size() - static_cast<std::size_t>(total));
    if (got <= 0) break;
    total += got;
  }
  zip_fclose(file);
  if (total != static_cast<zip_int64_t>(data.size())) {
    SetError(error, "entry \"" + name + "\" is damaged");
    return std::nullopt;
  }
  return data;
}

// "format" and "assets" are required, while "name", "dependencies" and "manifest" may be missing
// and then leave their members untouched. Any other key refuses the bundle.
bool AssetBundle::ReadDescription(std::string* error) {
  auto text = ReadEntry("bundle.json", kMaxDescriptionBytes, error);
  if (!text) return false;
  boost::system::error_code ec;
  json::value value = json::parse(*text, ec);
  const json::object* description = ec ? nullptr : value.if_object();
  if (!description) {
    SetError(error, "bundle.json is not a JSON object");
    return false;
  }
  for (const auto& [key, v] : *description) {
    if (key == "format") {
      // Needs a JSON integer: 1 passes, while 1.0 is parsed as a double and refused.
      if (!v.is_int64() || v.get_int64() != 1) return SetError(error, "unknown \"format\""), false;
    } else if (key == "name") {
      if (!v.is_string()) return SetError(error, "\"name\" is not a text"), false;
      m_Name = std::string(v.get_string());
    } else if (key == "dependencies") {
      if (!ReadNameList(v, m_Dependencies)) return SetError(error, "\"dependencies\" is not a list of names"), false;
    } else if (key == "manifest") {
      const json::object* manifest = v.if_object();
      if (!manifest) return SetError(error, "\"manifest\" is not an object"), false;
      std::vector<std::pair<std::string, std::vector<std::string>>> bundles;
      for (const auto& [bundleName, deps] : *manifest) {
        std::vector<std::string> list;
        if (bundleName.empty() || !ReadNameList(deps, list))
          return SetError(error, "\"manifest\" entry \"" + std::string(bundleName) + "\" is wrong"), false;
        bundles.emplace_back(std::string(bundleName), std::move(list));
      }
      m_Manifest = AssetBundleManifest(std::move(bundles));
    } else if (key != "assets") {
      return SetError(error, "unknown key \"" + std::string(key) + "\""), false;
    }
  }
  if (!description->contains("format")) return SetError(error, "\"format\" missing"), false;
  // The loop above merely lets this key through. An empty list is accepted.
  const json::value* assets = description->if_contains("assets");
  if (!assets || !assets->is_array()) return SetError(error, "\"assets\" is not a list"), false;
  if (assets->get_array().size() > kMaxAssets) return SetError(error, "too many assets"), false;
  std::set<std::string> names;
  for (const json::value& item : assets->get_array()) {
    const json::object* asset = item.if_object();
    const json::string* name = asset ? StringAt(*asset, "name") : nullptr;
    const json::string* type = asset ? StringAt(*asset, "type") : nullptr;
    const json::string* entry = asset ? StringAt(*asset, "entry") : nullptr;
    // With the three keys found, a size of 3 means there is no other key.
    if (!name || !type || !entry || asset->size() != 3 || name->empty())
      return SetError(error, "an asset needs exactly a \"name\", a \"type\" and an \"entry\""), false;
    auto kind = BundleAssetTypeFromName(*type);
    if (!kind) return SetError(error, "asset \"" + std::string(*name) + "\": unknown type"), false;
    // Names are compared in lower case, as FindEntry does, so "Icon" and "icon" can't both be
    // listed.
    if (!names.insert(BundleRoots::Lower(*name)).second)
      return SetError(error, "asset name \"" + std::string(*name) + "\" repeats"), false;
    // A missing entry is noticed when the bundle opens, without reading the contents of any asset.
    if (zip_name_locate(m_Archive->zip, std::string(*entry).c_str(), 0) < 0)
      return SetError(error, "asset \"" + std::string(*name) + "\": no entry \"" + std::string(*entry) + "\""), false;
    m_Entries.push_back(Entry{std::string(*name), *kind, std::string(*entry), std::nullopt, false});
  }
  return true;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const Entry& e : m_Entries) out.push_back(e.name);
  return out;
}

bool AssetBundle::Contains(std::string_view assetName) const { return FindEntry(assetName) != nullptr; }

// At most one entry can match, because ReadDescription refuses names that are equal in lower case.
const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view assetName) const {
  const std::string wanted = BundleRoots::Lower(assetName);
  for (const Entry& e : m_Entries)
    if (BundleRoots::Lower(e.name) == wanted) return &e;
  return nullptr;
}

std::optional<BundleAsset> AssetBundle::Build(Entry& e) {
  if (e.loaded) {
    // A template destroyed since (an unload elsewhere) is built anew.
    if (e.type != BundleAssetType::Prefab || e.loaded->prefab) return e.loaded;
    e.loaded.reset();
  }
  // A failed entry is not tried again, so its error is logged once and later calls return nullopt
  // quietly.
  if (e.failed || m_Unloaded) return std::nullopt;
  std::string why;
  auto bytes = ReadEntry(e.entry, kMaxEntryBytes, &why);
  // A decoder sets one of the object fields on success and otherwise leaves a reason in why; the
  // ok test below relies on this.
  BundleAsset asset;
  asset.name = e.name;
  asset.type = e.type;
  if (bytes) {
    switch (e.type) {
      case BundleAssetType::Text:
        // An empty entry still gives a TextAsset object, so an empty text counts as loaded.
        asset.text = std::make_shared<TextAsset>(TextAsset{e.name, std::move(*bytes)});
        break;
      case BundleAssetType::Picture: {
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        engine::ImageLimits limits;
        limits.maxEncodedBytes = kMaxEntryBytes;
        limits.maxWidth = limits.maxHeight = engine::Texture2D::kMaxSide;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        if (texture->LoadImage(std::span<const std::uint8_t>(data, bytes->size()), limits)) {
          texture->name = e.name;
          engine::LoadedObjects::Loaded(texture);
          asset.texture = texture;
          asset.sprite = engine::Sprite::Create(texture);
        } else {
          why = "not a PNG or JPEG picture within the size limits";
        }
        break;
      }
      case BundleAssetType::Prefab:
      case BundleAssetType::AudioClip:
      case BundleAssetType::Settings: {
        boost::system::error_code ec;
        json::value value = json::parse(*bytes, ec);
        const json::object* object = ec ? nullptr : value.if_object();
        if (!object) {
          why = "not a JSON object";
        } else if (e.type == BundleAssetType::Prefab) {
          engine::GameObject* go = engine::ReadTemplate(*object, m_Source + ":" + e.entry, why);
          if (go) asset.prefab = go;
        } else if (e.type == BundleAssetType::AudioClip) {
          asset.clip = engine::AudioClip::FromDescription(e.name, *object, why);
        } else {
          // The object is moved out of value, so the pointer object must not be read after this.
          asset.settings = std::make_shared<const json::object>(std::move(value.get_object()));
        }
        break;
      }
    }
  }
  const bool ok = asset.text || asset.texture || asset.prefab || asset.clip || asset.settings;
  if (!ok) {
    engine::Log::Errorf("[AssetBundle] {}: asset \"{}\" does not load: {}", m_Source, e.name, why);
    e.failed = true;
    return std::nullopt;
  }
  e.loaded = asset;
  return asset;
}

std::optional<BundleAsset> AssetBundle::LoadAsset(std::string_view assetName) {
  if (m_Unloaded) return std::nullopt;
  Entry* e = FindEntry(assetName);
  return e ? Build(*e) : std::nullopt;
}

// Assets that fail are left out: three listed assets with one broken give two results, so
// positions need not match GetAllAssetNames.
std::vector<BundleAsset> AssetBundle::LoadAllAssets() {
  std::vector<BundleAsset> out;
  if (m_Unloaded) return out;
  for (Entry& e : m_Entries)
    if (auto asset = Build(e)) out.push_back(std::move(*asset));
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string assetName) {
  auto request = std::make_shared<AssetBundleRequest>();
  // Holding self keeps the bundle alive until the closure has run. If Unload comes first, the
  // request still completes, with no asset.
  engine::Runtime::Get().Post([request, self = shared_from_this(), assetName = std::move(assetName)] {
    request->asset = self->LoadAsset(assetName);
    request->Complete();
  });
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
  auto request = std::make_shared<AssetBundleRequest>();
  engine::Runtime::Get().Post([request, self = shared_from_this()] {
    request->allAssets = self->LoadAllAssets();
    request->Complete();
  });
  return request;
}

// Only the first call counts, with its flag. When asked to, it destroys the cached templates; for
// the other kinds it just gives up the bundle's own references.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (m_Unloaded) return;
  m_Unloaded = true;
  if (unloadAllLoadedObjects) {
    if (engine::Runtime* runtime = engine::Runtime::Current())
      for (Entry& e : m_Entries)
        if (e.loaded && e.loaded->prefab) runtime->Destroy(e.loaded->prefab.get());
  }
  // Must follow the loop above, which finds the templates to destroy through these cached results.
  for (Entry& e : m_Entries) e.loaded.reset();
  m_Archive.reset();
}
