/*
 * Collects named assets, dependencies and an optional manifest, and writes them as a zip archive
 * with a bundle.json that describes the rest. Folders feed files, files feed AddAsset, and it is
 * there that names are checked and archive entries chosen. WriteToMemory builds the archive and
 * Write puts those bytes on disk. Sorted input and a fixed entry time make the same content give
 * the same bytes. Failures come back as false or an empty optional, with a text when the caller
 * asked for one.
 */
#include "foundation/resources/AssetBundleWriter.h"

#include "foundation/resources/BundleRoots.h"

#include <boost/json.hpp>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// 2010-01-01 00:00:00 UTC: any fixed time does; zip stores local DOS times
// from 1980 on.
constexpr time_t kEntryTime = 1262304000;

// Used when the asset comes from memory and has no file extension of its own.
std::string_view DefaultExtension(BundleAssetType type) {
  switch (type) {
    case BundleAssetType::Prefab: return ".prefab";
    case BundleAssetType::Text: return ".txt";
    case BundleAssetType::Picture: return ".png";
    case BundleAssetType::AudioClip: return ".clip";
    case BundleAssetType::Settings: return ".asset";
  }
  return "";
}

// Callers may pass null when they do not want the reason. It returns nothing, so the callers pair
// it with their result through the comma operator.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// No value means the file is not packed: AddFolder skips such a file silently, while AddFile
// reports it as an error.
std::optional<BundleAssetType> AssetBundleWriter::TypeOfFile(const fs::path& file) {
  const std::string ext = BundleRoots::Lower(file.extension().string());
  if (ext == ".prefab") return BundleAssetType::Prefab;
  if (ext == ".txt" || ext == ".json" || ext == ".csv" || ext == ".bytes" || ext == ".xml") return BundleAssetType::Text;
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return BundleAssetType::Picture;
  if (ext == ".clip") return BundleAssetType::AudioClip;
  if (ext == ".asset") return BundleAssetType::Settings;
  return std::nullopt;
}

bool AssetBundleWriter::AddAsset(std::string name, BundleAssetType type, std::string bytes, std::string* error,
                                 std::string extension) {
  if (name.empty()) return SetError(error, "an asset needs a name"), false;
  // Compared in lower case because a bundle finds its assets without regard to case.
  const std::string lower = BundleRoots::Lower(name);
  for (const Asset& a : m_Assets)
    if (BundleRoots::Lower(a.name) == lower) return SetError(error, "asset name \"" + name + "\" repeats"), false;
  if (extension.empty()) extension = DefaultExtension(type);
  // The running number keeps entries apart: a text asset "Panel" added second becomes
  // "assets/1_Panel.txt". This has to be built before name is moved away below.
  std::string entry = "assets/" + std::to_string(m_Assets.size()) + "_" + name + extension;
  m_Assets.push_back(Asset{std::move(name), type, std::move(entry), std::move(bytes)});
  return true;
}

// The asset is named after the file without folder or extension, so "a.png" and "x/a.txt" clash as
// "a".
bool AssetBundleWriter::AddFile(const fs::path& file, std::string* error) {
  auto type = TypeOfFile(file);
  if (!type) return SetError(error, file.generic_string() + ": not a kind of asset a bundle holds"), false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return SetError(error, file.generic_string() + ": cannot be read"), false;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal; bad() is set only when the read itself failed.
  if (in.bad()) return SetError(error, file.generic_string() + ": cannot be read"), false;
  std::string why;
  // Passes the file's own extension, so a .jpg is not stored as .png. The reason is caught in why
  // to put the file name before it.
  if (!AddAsset(file.stem().string(), *type, std::move(bytes), &why, file.extension().string()))
    return SetError(error, file.generic_string() + ": " + why), false;
  return true;
}

// Goes through subfolders too. If a file is refused, the ones added before it stay in the writer.
bool AssetBundleWriter::AddFolder(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return SetError(error, folder.generic_string() + ": no such folder"), false;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && TypeOfFile(it->path())) files.push_back(it->path());
  // The loop above also ends on an error, so a walk cut short must be told apart from a complete
  // one here.
  if (ec) return SetError(error, folder.generic_string() + ": " + ec.message()), false;
  // The order of a directory walk is unspecified; sorting by relative path makes the result
  // independent of it and of where the folder lies.
  std::sort(files.begin(), files.end(),
            [&](const fs::path& a, const fs::path& b) { return a.lexically_relative(folder) < b.lexically_relative(folder); });
  for (const fs::path& file : files)
    if (!AddFile(file, error)) return false;
  return true;
}

// Optional keys are left out when they have nothing to say, and the archive entry of each asset is
// named here so the reader can find its bytes.
std::string AssetBundleWriter::Description() const {
  json::object description;
  description["format"] = 1;
  if (!m_Name.empty()) description["name"] = m_Name;
  json::array assets;
  for (const Asset& a : m_Assets)
    assets.push_back(json::object{{"name", a.name}, {"type", BundleAssetTypeName(a.type)}, {"entry", a.entry}});
  description["assets"] = std::move(assets);
  if (!m_Dependencies.empty()) {
    json::array deps;
    for (const std::string& d : m_Dependencies) deps.push_back(json::value(d));
    description["dependencies"] = std::move(deps);
  }
  if (m_Manifest) {
    json::object manifest;
    for (const auto& [name, deps] : *m_Manifest) {
      json::array list;
      for (const std::string& d : deps) list.push_back(json::value(d));
      manifest[name] = std::move(list);
    }
    description["manifest"] = std::move(manifest);
  }
  return json::serialize(description);
}

bool AssetBundleWriter::Write(const fs::path& file, std::string* error) const {
  auto bytes = WriteToMemory(error);
  if (!bytes) return false;
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, opening the temporary file
  // fails and is reported below.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // Written beside the target and renamed over it, so a reader never sees
  // half a bundle.
  fs::path temp = file;
  // The random number keeps two writers of the same bundle from sharing a temporary file.
  temp += ".tmp" + std::to_string(std::random_device{}());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Flushed before the check, so a full disk shows up here and not unnoticed when the stream
    // closes.
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return SetError(error, file.generic_string() + ": cannot be written"), false;
    }
  }
  // The stream went out of scope above, so the file is closed before it is renamed.
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return SetError(error, file.generic_string() + ": cannot be written"), false;
  }
  return true;
}

// Builds the whole archive in a memory source and then reads it back. From zip_source_keep on, two
// references to the target exist, and each way out has to drop both.
std::optional<std::string> AssetBundleWriter::WriteToMemory(std::string* error) const {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  if (!target) {
    SetError(error, zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
  if (!zip) {
    SetError(error, zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    // A failed open does not take over the target, so it is still ours to free.
    zip_source_free(target);
    return std::nullopt;
  }
  zip_error_fini(&zipError);
  // Keeps the target alive past zip_close, which would otherwise free it.
  zip_source_keep(target);

  // Kept in a local because the archive only points at these bytes until zip_close reads them; a
  // temporary would be gone by then.
  const std::string description = Description();
  auto add = [&](const std::string& entry, const std::string& data) {
    zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // The archive owns the source only once the add has succeeded.
      zip_source_free(source);
      return false;
    }
    // Without a fixed time the entries would carry the current one, and equal content would give
    // different bytes.
    return zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0) == 0;
  };
  bool ok = add("bundle.json", description);
  // After the first failure nothing more is added, so the archive still holds the error that
  // caused it.
  for (const Asset& a : m_Assets) ok = ok && add(a.entry, a.bytes);
  if (!ok) {
    // The text belongs to the archive and must be copied before zip_discard frees it.
    SetError(error, std::string("cannot add an entry: ") + zip_strerror(zip));
    zip_discard(zip);
    zip_source_free(target);
    return std::nullopt;
  }
  if (zip_close(zip) != 0) {
    SetError(error, std::string("cannot write the archive: ") + zip_strerror(zip));
    // A failed close leaves the archive open, so it still has to be discarded along with its
    // reference to the target.
    zip_discard(zip);
    zip_source_free(target);
    return std::nullopt;
  }

  std::optional<std::string> out;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The size may be used only if its valid bit is set.
  if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(target) == 0) {
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    // A short read counts as a failure, so a cut-off archive is not returned.
    if (got == static_cast<zip_int64_t>(bytes.size())) out = std::move(bytes);
  }
  zip_source_free(target);
  if (!out) SetError(error, "cannot read the archive back");
  return out;
}
