/*
 * Converts JSON values to and from the numbers, flags, texts, vectors and dates that fields hold,
 * and keeps the table that maps field names to keys. The readers accept loosely typed input, such
 * as a number sent as text; those that can fail return false with a JsonError, and the Prepend
 * helpers then build its path from the innermost element outwards. The key table is shared static
 * state: a change to it raises s_KeyGeneration, and RefreshKeys stamps that number on a cached
 * field list so that an outdated copy of the keys can be told apart.
 */
#include "foundation/core/JsonSerializer.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Outside this file these two maps are seen only through the const references s_FieldNameToKeyMap
// and s_FieldKeyToNameMap, so changes go through the functions below, which also raise the
// generation.
JsonSerializer::KeyMap g_NameToKey;
JsonSerializer::KeyMap g_KeyToName;

// Exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double x) {
  // Floor goes down for negative numbers too, so the fraction is never negative: -2.5 gives whole
  // -3 and fraction 0.5, and since -3 is odd the result is -2.
  double whole = std::floor(x);
  double fraction = x - whole;
  if (fraction > 0.5) return whole + 1.0;
  if (fraction < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
}

// Exact halves go toward zero (2.5 -> 2, -2.5 -> -2); everything else to the
// nearest integer.
double RoundHalfTowardZero(double x) {
  // Working on the magnitude treats both signs alike. Restoring the sign turns -0.3 into -0.0,
  // which WriteVector3 has to clean up.
  double magnitude = std::fabs(x);
  double whole = std::floor(magnitude);
  if (magnitude - whole > 0.5) whole += 1.0;
  return std::copysign(whole, x);
}

// Two to the 63rd is exact as a double, while the largest int64 is not. Range checks therefore use
// "at least -kTwoTo63 and below kTwoTo63" before a cast, as casting a double outside that range is
// undefined.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Keeps malformed text apart from a well-formed number that is too large, so that callers can word
// the error accordingly.
enum class TextNumber { Ok, NotANumber, OutOfRange };

// Decimal integer text: optional surrounding white space and sign, digits only.
TextNumber ParseIntegerText(std::string_view text, std::int64_t& out) {
  text = Trim(text);
  // from_chars takes a minus but no plus, so a plus is dropped here. "+-5" keeps its plus and is
  // refused, instead of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return TextNumber::NotANumber;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc::result_out_of_range) return TextNumber::OutOfRange;
  // from_chars stops at the first character it can't use, so "12abc" succeeds up to the "a" and
  // only the end check refuses it. By then out already holds 12; callers must not use it unless
  // the result is Ok.
  if (ec != std::errc() || end != text.data() + text.size()) return TextNumber::NotANumber;
  return TextNumber::Ok;
}

// Decimal text with optional fraction and exponent. Infinity and NaN spelt
// out are not numbers a field can hold.
template <typename Real>
TextNumber ParseRealText(std::string_view text, Real& out) {
  text = Trim(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  // from_chars would read "inf" and "nan" as well. Looking at the first character after the sign
  // keeps them out and still lets ".5" through.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
    return TextNumber::NotANumber;
  }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return TextNumber::OutOfRange;
  if (ec != std::errc() || end != text.data() + text.size()) return TextNumber::NotANumber;
  return TextNumber::Ok;
}

// Reads at most maxDigits digits from pos and leaves pos behind the last one taken. A surplus
// digit stays in the text, where the caller's next Expect or end check refuses it. The small
// maximum also keeps value from overflowing.
bool ParseDigits(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& out) {
  std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  out = value;
  return pos - start >= minDigits;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "yyyy/M/d H:m:s": a four-digit year, one or two digits for the rest, taken
// as written (no zone).
std::optional<DateTime> ParseDateText(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The steps run strictly left to right, each starting where the one before left pos, and the
  // first mismatch stops the chain. "2024/3/5 7:08:09" gives 2024, 3, 5, 7, 8 and 9; the last test
  // refuses trailing characters.
  bool shape = ParseDigits(text, pos, 4, 4, year) && Expect(text, pos, '/') && ParseDigits(text, pos, 1, 2, month) &&
               Expect(text, pos, '/') && ParseDigits(text, pos, 1, 2, day) && Expect(text, pos, ' ') &&
               ParseDigits(text, pos, 1, 2, hour) && Expect(text, pos, ':') && ParseDigits(text, pos, 1, 2, minute) &&
               Expect(text, pos, ':') && ParseDigits(text, pos, 1, 2, second) && pos == text.size();
  if (!shape) return std::nullopt;
  // Only the shape is known to be right here: "2024/13/1 0:0:0" also gets this far, and TryCreate
  // decides whether the numbers make a date.
  return DateTime::TryCreate(year, month, day, hour, minute, second);
}

const char* KindName(boost::json::kind k) {
  switch (k) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "a bool";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return "a number";
    case boost::json::kind::string: return "a text";
    case boost::json::kind::array: return "an array";
    case boost::json::kind::object: return "an object";
  }
  return "a value";
}

}  // namespace

const JsonSerializer::KeyMap& JsonSerializer::s_FieldNameToKeyMap = g_NameToKey;
const JsonSerializer::KeyMap& JsonSerializer::s_FieldKeyToNameMap = g_KeyToName;
std::unordered_map<std::type_index, JsonSerializer::FieldList> JsonSerializer::s_CacheFieldInfoMap;
std::uint64_t JsonSerializer::s_KeyGeneration = 1;

std::string JsonError::ToString() const { return field.empty() ? message : field + ": " + message; }

void JsonSerializer::ReadMatchString(std::string_view inAllMatch) {
  // A byte-order mark would otherwise become part of the first field name.
  if (inAllMatch.starts_with("\xEF\xBB\xBF")) inAllMatch.remove_prefix(3);
  bool added = false;
  std::size_t pos = 0;
  // Text ending in a line break gives one last empty line, and "\r\n" gives an empty line between
  // its two characters; both are skipped below for having no comma. Without a final break, pos
  // ends one past the size and the loop stops.
  while (pos <= inAllMatch.size()) {
    std::size_t end = inAllMatch.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = inAllMatch.size();
    std::string_view line = inAllMatch.substr(pos, end - pos);
    pos = end + 1;
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    std::string_view name = line.substr(0, comma);
    std::string_view rest = line.substr(comma + 1);
    // Only the first two columns count: "Level,12,note" maps Level to 12. With no second comma,
    // the key is the rest of the line.
    std::string_view key = rest.substr(0, rest.find(','));
    // The first key given to a name stays, across calls too, so reading the same text again
    // changes nothing.
    if (g_NameToKey.find(name) != g_NameToKey.end()) continue;
    g_NameToKey.emplace(std::string(name), std::string(key));
    g_KeyToName.insert_or_assign(std::string(key), std::string(name));
    added = true;
  }
  // Raised once per call and only after a real addition, so a repeated read does not make cached
  // keys outdated.
  if (added) ++s_KeyGeneration;
}

std::string JsonSerializer::GetKey(std::string_view inField) {
  if (s_JsonSerializer.IsUseKey) {
    auto it = g_NameToKey.find(inField);
    if (it != g_NameToKey.end()) return it->second;
  }
  // Reached when keys are switched off or the name has none; the name then stands for itself.
  return std::string(inField);
}

void JsonSerializer::AddField(std::string_view inFieldName) {
  if (g_NameToKey.find(inFieldName) != g_NameToKey.end()) return;
  std::string key = std::to_string(g_NameToKey.size());
  g_NameToKey.emplace(std::string(inFieldName), key);
  g_KeyToName.insert_or_assign(std::move(key), std::string(inFieldName));
  ++s_KeyGeneration;
}

void JsonSerializer::ResetKeysForTests() {
  g_NameToKey.clear();
  g_KeyToName.clear();
  // The counter moves on instead of starting over, since a reused number could match a list
  // stamped before the reset.
  ++s_KeyGeneration;
}

JsonSerializer::FieldList& JsonSerializer::CacheFieldList(std::type_index type, std::vector<std::string_view> names) {
  // The entry is made on first use. References to elements of an unordered_map survive later
  // insertions, so the returned one stays valid while other types are added. The names arrive as
  // views, so their characters must outlive the cache.
  FieldList& list = s_CacheFieldInfoMap[type];
  if (list.names.empty()) list.names = std::move(names);
  return list;
}

void JsonSerializer::RefreshKeys(FieldList& list) {
  // keys[i] belongs to names[i]; a name without a key keeps an empty string in its place, so the
  // two lists stay in step.
  list.keys.assign(list.names.size(), std::string());
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    auto it = g_NameToKey.find(list.names[i]);
    if (it != g_NameToKey.end()) list.keys[i] = it->second;
  }
  list.keyGeneration = s_KeyGeneration;
}

// Starts a fresh error with an empty path, which callers extend as they unwind. The constant false
// lets a reader end with "return Fail(...)".
bool JsonSerializer::Fail(JsonError& err, std::string message) {
  err.field.clear();
  err.message = std::move(message);
  return false;
}

std::string JsonSerializer::Describe(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return v.get_bool() ? "true" : "false";
    case boost::json::kind::int64: return std::to_string(v.get_int64());
    case boost::json::kind::uint64: return std::to_string(v.get_uint64());
    case boost::json::kind::double_: return RealText(v.get_double());
    case boost::json::kind::string: {
      // The text is the server's: cut short (at a whole UTF-8 character) and
      // quoted with JSON escapes so that it reads as one line in a log.
      constexpr std::size_t kMax = 40;
      std::string_view text(v.get_string().data(), v.get_string().size());
      if (text.size() <= kMax) return boost::json::serialize(v);
      // The text is longer than kMax, so text[cut] exists. If byte 40 continues a character that
      // began at byte 39, cut steps back to 39 and that character is left out whole.
      std::size_t cut = kMax;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      return boost::json::serialize(boost::json::value(boost::json::string_view(text.data(), cut))) + "...";
    }
    default: return KindName(v.kind());
  }
}

// Called from the inside out. For a bad "x" in element 2 of "Items", the path grows from "x" to
// "[2].x" to "Items[2].x"; a bracket follows a name without a dot.
void JsonSerializer::PrependField(JsonError& err, std::string_view name) {
  if (err.field.empty()) {
    err.field = name;
  } else if (err.field.front() == '[') {
    err.field.insert(0, name);
  } else {
    err.field = fmt::format("{}.{}", name, err.field);
  }
}

void JsonSerializer::PrependIndex(JsonError& err, std::size_t index) {
  // A dot is needed only before a name: "x" becomes "[0].x", while "[1]" becomes "[0][1]".
  std::string rest = err.field.empty() || err.field.front() == '[' ? err.field : "." + err.field;
  err.field = fmt::format("[{}]{}", index, rest);
}

void JsonSerializer::PrependKey(JsonError& err, std::string_view key) {
  std::string rest = err.field.empty() || err.field.front() == '[' ? err.field : "." + err.field;
  err.field = fmt::format("[{}]{}", key, rest);
}

bool JsonSerializer::ReadNumber(const boost::json::value& in, std::int64_t& out, JsonError& err) {
  switch (in.kind()) {
    case boost::json::kind::int64: out = in.get_int64(); return true;
    // The parser uses this kind only for numbers above the int64 maximum, so it goes straight to
    // the range error.
    case boost::json::kind::uint64: break;
    case boost::json::kind::double_: {
      double rounded = RoundHalfToEven(in.get_double());
      // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
      // too.
      if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) break;
      out = static_cast<std::int64_t>(rounded);
      return true;
    }
    case boost::json::kind::bool_: out = in.get_bool() ? 1 : 0; return true;
    case boost::json::kind::string: {
      TextNumber parsed = ParseIntegerText(std::string_view(in.get_string().data(), in.get_string().size()), out);
      if (parsed == TextNumber::Ok) return true;
      if (parsed == TextNumber::OutOfRange) break;
      return Fail(err, Describe(in) + " is not a decimal integer");
    }
    default: return Fail(err, fmt::format("expected a number, got {}", KindName(in.kind())));
  }
  return Fail(err, Describe(in) + " is out of range for a 64-bit integer");
}

bool JsonSerializer::ReadNumber(const boost::json::value& in, std::int32_t& out, JsonError& err) {
  std::int64_t wide = 0;
  // Going through the 64-bit reader gives both widths the same accepted inputs and rounding.
  // 3000000000 passes there and is refused by the narrower check; out is written only on success.
  if (!ReadNumber(in, wide, err)) return false;
  if (!std::in_range<std::int32_t>(wide)) return Fail(err, Describe(in) + " is out of range for a 32-bit integer");
  out = static_cast<std::int32_t>(wide);
  return true;
}

bool JsonSerializer::ReadNumber(const boost::json::value& in, double& out, JsonError& err) {
  switch (in.kind()) {
    case boost::json::kind::int64: out = static_cast<double>(in.get_int64()); return true;
    case boost::json::kind::uint64: out = static_cast<double>(in.get_uint64()); return true;
    case boost::json::kind::double_:
      // The parser turns an overlong exponent into infinity.
      if (!std::isfinite(in.get_double())) break;
      out = in.get_double();
      return true;
    case boost::json::kind::bool_: out = in.get_bool() ? 1.0 : 0.0; return true;
    case boost::json::kind::string: {
      TextNumber parsed = ParseRealText(std::string_view(in.get_string().data(), in.get_string().size()), out);
      if (parsed == TextNumber::Ok) return true;
      if (parsed == TextNumber::OutOfRange) break;
      return Fail(err, Describe(in) + " is not a decimal number");
    }
    default: return Fail(err, fmt::format("expected a number, got {}", KindName(in.kind())));
  }
  return Fail(err, Describe(in) + " is out of range for a double");
}

bool JsonSerializer::ReadNumber(const boost::json::value& in, float& out, JsonError& err) {
  switch (in.kind()) {
    // Straight to float: through double would round twice.
    case boost::json::kind::int64: out = static_cast<float>(in.get_int64()); return true;
    case boost::json::kind::uint64: out = static_cast<float>(in.get_uint64()); return true;
    case boost::json::kind::string: {
      TextNumber parsed = ParseRealText(std::string_view(in.get_string().data(), in.get_string().size()), out);
      if (parsed == TextNumber::Ok) return true;
      if (parsed == TextNumber::OutOfRange) return Fail(err, Describe(in) + " is out of range for a float");
      return Fail(err, Describe(in) + " is not a decimal number");
    }
    default: break;
  }
  // Doubles and bools take the way through the double reader, which also words the error for null,
  // arrays and objects.
  double wide = 0;
  if (!ReadNumber(in, wide, err)) return false;
  float narrow = static_cast<float>(wide);
  // The double reader lets only finite values through, so an infinity here comes from the
  // narrowing, as with 1e39.
  if (std::isinf(narrow)) return Fail(err, Describe(in) + " is out of range for a float");
  out = narrow;
  return true;
}

// Has no way to fail: whatever is not recognised as true, null and containers included, reads as
// false.
bool JsonSerializer::ReadBool(const boost::json::value& in) {
  switch (in.kind()) {
    case boost::json::kind::bool_: return in.get_bool();
    case boost::json::kind::int64: return in.get_int64() == 1;
    case boost::json::kind::uint64: return in.get_uint64() == 1;
    // Rounded before the comparison: 0.7 becomes 1 and is true, 1.5 becomes 2 and is false.
    case boost::json::kind::double_: return RoundHalfToEven(in.get_double()) == 1.0;
    case boost::json::kind::string: {
      std::string_view text(in.get_string().data(), in.get_string().size());
      std::int64_t number = 0;
      // Number text is tried first and may have spaces around it, so " 1 " is true and "2" is
      // false. The words below must match exactly; " true " is false.
      if (ParseIntegerText(text, number) == TextNumber::Ok) return number == 1;
      return text == "TRUE" || text == "True" || text == "true";
    }
    default: return false;
  }
}

// Stricter than ReadNumber: bools are refused and fractions are not rounded, so 2.5 is no enum
// number although ReadNumber would make it 2.
bool JsonSerializer::EnumNumber(const boost::json::value& in, std::int64_t& out) {
  switch (in.kind()) {
    case boost::json::kind::int64: out = in.get_int64(); return true;
    case boost::json::kind::double_: {
      // The text of 3.0 is "3".
      double d = in.get_double();
      // NaN differs from its own truncation and fails the first test; infinity equals its
      // truncation and is caught by the range.
      if (d != std::trunc(d) || !(d >= -kTwoTo63 && d < kTwoTo63)) return false;
      out = static_cast<std::int64_t>(d);
      return true;
    }
    case boost::json::kind::string:
      return ParseIntegerText(std::string_view(in.get_string().data(), in.get_string().size()), out) ==
             TextNumber::Ok;
    default: return false;
  }
}

// Gives any value a text form and cannot fail. Null and an empty string both give empty text, and
// containers become their JSON.
void JsonSerializer::ValueText(const boost::json::value& in, std::string& out) {
  switch (in.kind()) {
    case boost::json::kind::string: out.assign(in.get_string().data(), in.get_string().size()); return;
    case boost::json::kind::int64: out = std::to_string(in.get_int64()); return;
    case boost::json::kind::uint64: out = std::to_string(in.get_uint64()); return;
    case boost::json::kind::double_: out = RealText(in.get_double()); return;
    case boost::json::kind::bool_: out = in.get_bool() ? "True" : "False"; return;
    case boost::json::kind::null: out.clear(); return;
    default: out = boost::json::serialize(in); return;
  }
}

bool JsonSerializer::ReadVector3(const boost::json::value& in, engine::Vector3& out, JsonError& err) {
  const boost::json::array* array = in.if_array();
  if (array == nullptr || array->size() < 3) {
    return Fail(err, "expected an array of three numbers, got " +
                         (array != nullptr ? fmt::format("{} elements", array->size()) : Describe(in)));
  }
  // Collected apart from out, so a bad second or third element does not leave a half-written
  // vector. Elements after the third are ignored.
  float parts[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!ReadNumber((*array)[i], parts[i], err)) {
      PrependIndex(err, i);
      return false;
    }
  }
  out = engine::Vector3(parts[0], parts[1], parts[2]);
  return true;
}

bool JsonSerializer::ReadDateTime(const boost::json::value& in, DateTime& out, JsonError& err) {
  if (const boost::json::string* text = in.if_string()) {
    // Text that does not parse is not an error: it falls past the object case to the default
    // DateTime at the end, as null and numbers do.
    if (std::optional<DateTime> parsed = ParseDateText(std::string_view(text->data(), text->size()))) {
      out = *parsed;
      return true;
    }
  }
  if (const boost::json::object* object = in.if_object()) {
    const boost::json::value* millis = object->if_contains("$date");
    if (millis == nullptr) return Fail(err, "expected a date, got an object without \"$date\"");
    double ms = 0;
    // A separate error, because only its message is reused; "$date" goes into the message and not
    // into the path.
    JsonError inner;
    if (!ReadNumber(*millis, ms, inner)) return Fail(err, "\"$date\": " + inner.message);
    double ticks = RoundHalfTowardZero(ms * static_cast<double>(DateTime::kTicksPerMillisecond));
    // The limits are counted from the Unix epoch, so dates before 1970 are negative, down to tick
    // 0. The check must come before the cast to int64, and its negated form also refuses NaN.
    double lowest = -static_cast<double>(DateTime::kUnixEpochTicks);
    double highest = static_cast<double>(DateTime::kMaxTicks - DateTime::kUnixEpochTicks);
    if (!(ticks >= lowest && ticks <= highest)) return Fail(err, "\"$date\": " + Describe(*millis) + " is out of range");
    out = DateTime::UnixEpoch() + DateTime::Ticks(static_cast<std::int64_t>(ticks));
    return true;
  }
  out = DateTime();
  return true;
}

boost::json::value JsonSerializer::WriteVector3(const engine::Vector3& v) {
  // Keeps one decimal: 1.26 becomes 1.3, and the exact half 0.25 becomes 0.2. A vector read back
  // can therefore differ slightly from the one written.
  auto tenth = [](float f) {
    double rounded = RoundHalfTowardZero(static_cast<double>(f) * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0" on the wire
  };
  return boost::json::array{tenth(v.x), tenth(v.y), tenth(v.z)};
}

std::string JsonSerializer::DateText(const DateTime& t) {
  // Only the year is padded, giving "2024/3/5 7:8:9", a form ParseDateText reads back. Fractions
  // of a second are lost.
  return fmt::format("{:04}/{}/{} {}:{}:{}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

// The default format is the shortest text that reads back as the same double.
std::string JsonSerializer::RealText(double d) { return fmt::format("{}", d); }

// The path is left empty here and in ParseError, as neither knows of a field.
JsonError JsonSerializer::ExceptionError(const std::exception& e) { return JsonError{{}, e.what()}; }

JsonError JsonSerializer::ParseError(std::string_view what) { return JsonError{{}, fmt::format("not JSON: {}", what)}; }
