/*
 * Keeps typed values in a process-wide map and mirrors them to a JSON file. Setters and deletes
 * change only the map and mark it dirty; Save encodes the whole map and replaces the file. Open
 * goes the other way, decoding into a scratch map that becomes the store only if every entry is
 * good. The dirty and writeFailed flags together decide whether the per-frame flush writes.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"

#include <boost/json.hpp>


#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <variant>

namespace engine {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  fs::path file;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, Value, std::less<>> entries;
  bool dirty = false;
  bool writeFailed = false;  // not retried every frame; the next change or Save tries again
};

Store& S() {
  static Store store;
  return store;
}

// File form: {"version": 1, "entries": {"key": {"i": 1} | {"f": 0.5} | {"s": "text"}}}
// JSON has no NaN or infinities, and the parser rejects what the serializer
// writes for them, so those floats are written as {"f": "nan" | "inf" | "-inf"}.
json::value EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Every float fits a double exactly, so the cast back in DecodeFloat gives the same float.
  return static_cast<double>(f);
}

// Leaves `out` untouched when it returns false. A whole number such as 2 is accepted too.
bool DecodeFloat(const json::value& v, float& out) {
  if (v.is_number()) {
    out = static_cast<float>(v.to_number<double>());
    return true;
  }
  if (!v.is_string()) return false;
  const json::string& s = v.get_string();
  using Limits = std::numeric_limits<float>;
  if (s == "nan") {
    out = Limits::quiet_NaN();
  } else if (s == "inf" || s == "-inf") {
    out = s == "inf" ? Limits::infinity() : -Limits::infinity();
  } else {
    return false;
  }
  return true;
}

std::string Encode(const Store& s) {
  json::object entries;
  for (const auto& [key, value] : s.entries) {
    json::object v;
    // The member's name records the type, so the int 1 and the float 1 stay distinct in the file.
    if (auto* i = std::get_if<int>(&value))
      v["i"] = *i;
    else if (auto* f = std::get_if<float>(&value))
      v["f"] = EncodeFloat(*f);
    else
      v["s"] = std::get<std::string>(value);
    entries[key] = std::move(v);
  }
  json::object root;
  root["version"] = 1;
  root["entries"] = std::move(entries);
  return json::serialize(root);
}

// On failure `out` may already hold the entries before the bad one, so callers pass a map they can
// throw away.
bool Decode(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
  boost::system::error_code ec;
  json::value root = json::parse(text, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const json::object* obj = root.if_object();
  const json::value* entriesValue = obj ? obj->if_contains("entries") : nullptr;
  const json::object* entries = entriesValue ? entriesValue->if_object() : nullptr;
  if (!entries) {
    error = "no \"entries\" object";
    return false;
  }
  for (const auto& [key, v] : *entries) {
    const json::object* e = v.if_object();
    // With two members, as in {"i": 1, "f": 2}, the type would be ambiguous.
    if (!e || e->size() != 1) {
      error = "bad entry for key \"" + std::string(key) + "\"";
      return false;
    }
    const auto& [kind, value] = *e->begin();
    float f = 0;
    // The range is checked before narrowing: 99999999999 is refused, not cut down to some other
    // int.
    if (kind == "i" && value.is_int64() && value.get_int64() >= INT32_MIN && value.get_int64() <= INT32_MAX)
      out[std::string(key)] = static_cast<int>(value.get_int64());
    else if (kind == "f" && DecodeFloat(value, f))
      out[std::string(key)] = f;
    else if (kind == "s" && value.is_string())
      out[std::string(key)] = std::string(value.get_string());
    else {
      error = "bad value for key \"" + std::string(key) + "\"";
      return false;
    }
  }
  return true;
}

void SetAside(const fs::path& file) {
  fs::path aside = file.string() + ".corrupt";
  // Takes the first free name, ".corrupt", then ".corrupt1", ".corrupt2", so earlier set-aside
  // files are not overwritten.
  for (int n = 1; fs::exists(aside); ++n) aside = file.string() + ".corrupt" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec)
    Log::Errorf("[PlayerPrefs] cannot set {} aside: {}", file.string(), ec.message());
  else
    Log::Errorf("[PlayerPrefs] {} was unreadable; kept as {} and starting empty", file.string(), aside.string());
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
  auto it = S().entries.find(key);
  if (it == S().entries.end()) return defaultValue;
  // Matches the exact type only; an int is not converted for a float read.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Set(std::string_view key, Value value) {
  auto it = S().entries.find(key);
  // An equal value of the same type costs no write. NaN never equals itself, so setting it again
  // counts as a change.
  if (it != S().entries.end() && it->second == value) return;
  S().entries.insert_or_assign(std::string(key), std::move(value));
  S().dirty = true;
  // A new change lets the per-frame flush try again after a failure.
  S().writeFailed = false;
}

}  // namespace

void PlayerPrefs::Open(const fs::path& folder) {
  // Pending changes go to the old file before the path changes; entries made with no file open are
  // dropped.
  Close();
  Store& s = S();
  std::error_code ec;
  fs::create_directories(folder, ec);
  s.file = folder / kFileName;
  // No file is a normal first run; one is made at the first write.
  if (!fs::exists(s.file)) return;
  std::ifstream in(s.file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  std::map<std::string, Value, std::less<>> entries;
  // A file that could not be opened ends here. An empty one passes, and Decode refuses its empty
  // text.
  if (!in.good() && !in.eof()) error = "read error";
  if (error.empty() && Decode(buffer.str(), entries, error)) {
    s.entries = std::move(entries);
    return;
  }
  Log::Errorf("[PlayerPrefs] cannot read {}: {}", s.file.string(), error);
  SetAside(s.file);
}

void PlayerPrefs::Close() {
  // Unlike the per-frame flush, this tries again after a failed write: it is
  // the last chance before the changes are forgotten.
  Save();
  // Happens even when the Save above failed.
  S() = Store{};
}

fs::path PlayerPrefs::FilePath() { return S().file; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return S().entries.find(key) != S().entries.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = S().entries.find(key);
  if (it == S().entries.end()) return;
  S().entries.erase(it);
  S().dirty = true;
  S().writeFailed = false;
}

void PlayerPrefs::DeleteAll() {
  // Nothing to delete means nothing to write.
  if (S().entries.empty()) return;
  S().entries.clear();
  S().dirty = true;
  S().writeFailed = false;
}

bool PlayerPrefs::Save() {
  Store& s = S();
  if (!s.dirty) return true;
  // In memory only: there is nowhere to write, which counts as success.
  if (s.file.empty()) {
    s.dirty = false;
    return true;
  }
  if (!WriteFileAtomically(s.file, Encode(s), "[PlayerPrefs]")) {
    // The dirty flag stays set, so an explicit Save or Close still tries again while FlushIfDirty
    // holds back.
    s.writeFailed = true;
    return false;
  }
  s.dirty = false;
  return true;
}

void PlayerPrefs::FlushIfDirty() {
  if (S().dirty && !S().writeFailed) Save();
}

}  // namespace engine
