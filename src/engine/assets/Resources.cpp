/*
 * Turns resource paths into files under one root folder and reads them as text, JSON objects or
 * object trees. Loads go through Locate, which normalizes the path and tries the allowed
 * extensions, and then ReadFile; templates are handed on to ReadTemplate. Failures come back as an
 * empty result, and the JSON and template loads also log the reason.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/TemplateReader.h"
#include "engine/runtime/Runtime.h"

#include <array>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

fs::path& RootPath() {
  static fs::path root = "content";
  return root;
}

// The order matters: Locate takes the first file that exists, so "Notes.txt" hides "Notes.json".
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".csv", ".bytes", ".xml"};

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Checks the input stream, because streaming an empty file sets the fail bit on out; such a file
  // gives an empty string, not none.
  if (in.bad()) return std::nullopt;
  return out.str();
}

}  // namespace

void Resources::SetRoot(fs::path root) {
  RootPath() = std::move(root);
  // Cache keys do not include the root, so without this "Sound/Hit" would still return the clip
  // from the previous folder.
  AssetCache::Clear();
}
const fs::path& Resources::Root() { return RootPath(); }

std::optional<std::string> Resources::Normalize(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty() || p.front() == '/') return std::nullopt;
  // Equality is allowed so that a trailing slash ends cleanly: for "UI/" the last pass starts at
  // 3, sees an empty part and stops with "UI".
  while (start <= p.size()) {
    const std::size_t slash = p.find('/', start);
    const std::string_view part =
        std::string_view(p).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Refused wherever it stands, so "A/../B" gives none although it would stay inside the root.
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (out.empty() || out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

std::optional<fs::path> Resources::Locate(std::string_view path, std::span<const std::string_view> extensions) {
  auto clean = Normalize(path);
  if (!clean) return std::nullopt;
  for (std::string_view ext : extensions) {
    // The extension is appended, not replaced, so a dot in the name survives: "Hero.v2" becomes
    // "Hero.v2.mat".
    fs::path file = RootPath() / (*clean + std::string(ext));
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Locate(path, kTextExtensions);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<json::object> Resources::LoadJsonObject(std::string_view path, std::string_view extension) {
  const std::array<std::string_view, 1> ext{extension};
  auto file = Locate(path, ext);
  if (!file) {
    Log::Errorf("[Resources] {}{} not found", path, extension);
    return std::nullopt;
  }
  auto text = ReadFile(*file);
  if (!text) {
    Log::Errorf("[Resources] {}{} cannot be read", path, extension);
    return std::nullopt;
  }
  boost::system::error_code ec;
  json::value value = json::parse(*text, ec);
  if (ec) {
    Log::Errorf("[Resources] {}{}: not valid JSON: {}", path, extension, ec.message());
    return std::nullopt;
  }
  if (!value.is_object()) {
    Log::Errorf("[Resources] {}{}: expected a JSON object", path, extension);
    return std::nullopt;
  }
  return std::move(value.get_object());
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  auto description = LoadJsonObject(path, ".prefab");
  if (!description) return nullptr;
  std::string error;
  GameObject* go = ReadTemplate(*description, std::string(path) + ".prefab", error);
  // LoadJsonObject has already logged its own failures, so only errors from ReadTemplate are
  // logged here.
  if (!go) Log::Errorf("[Resources] {}", error);
  return go;
}

void Resources::LoadTextAsync(std::string_view path, std::function<void(std::optional<std::string>)> done) {
  // The path is copied because the caller's view may be gone when the task runs. The file is
  // looked up at that point, under whatever root is then set.
  Runtime::Get().Post([p = std::string(path), done = std::move(done)] { done(LoadText(p)); });
}

void Resources::LoadTemplateAsync(std::string_view path, std::function<void(GameObject*)> done) {
  Runtime::Get().Post([p = std::string(path), done = std::move(done)] { done(LoadTemplate(p)); });
}

}  // namespace engine
