/*
 * Shortens JSON text by plain string replacement, driven by a static table that AddField fills
 * with one pattern pair for each new field name. Compress and DeCompress both walk that table, so
 * text can only be read back with the same fields registered in the same order.
 */
#include "net/JsonCompress.h"

#include <algorithm>

std::vector<std::pair<std::string, std::string>> JsonCompress::s_Map;
int JsonCompress::s_Number = 0;

namespace {

// The search resumes behind each hit, so inserted text is not searched again. An empty pattern
// would match at the same place forever, hence the early return.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  if (pos == 0) return text;
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace

void JsonCompress::AddField(std::string_view inName) {
  // The quotes and the colon belong to the pattern, so "HP" does not match inside a longer name
  // such as "MaxHP".
  std::string pattern = "\"" + std::string(inName) + "\":";
  if (std::any_of(s_Map.begin(), s_Map.end(), [&](const auto& entry) { return entry.first == pattern; })) return;
  s_Map.emplace_back(std::move(pattern), "\"" + std::to_string(s_Number) + "\":");
  ++s_Number;
}

std::string JsonCompress::Compress(std::string_view inData) {
  std::string text(inData);
  for (const auto& [field, number] : s_Map) {
    // Zeros go first, because after the renaming the field pattern would no longer be found. The
    // comma in the pattern spares "HP":0.5 and a closing "HP":0}.
    text = ReplaceAll(std::move(text), field + "0,", "");
    text = ReplaceAll(std::move(text), field, number);
  }
  return text;
}

std::string JsonCompress::DeCompress(std::string_view inData) {
  std::string text(inData);
  for (const auto& [field, number] : s_Map) text = ReplaceAll(std::move(text), number, field);
  return text;
}

void JsonCompress::ResetForTests() {
  s_Map.clear();
  s_Number = 0;
}
