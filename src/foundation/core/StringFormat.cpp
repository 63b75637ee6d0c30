/*
 * Turns numbers and strings into text by way of `Decimal`, a digit string with a decimal scale, so
 * that rounding works on decimal digits and not on the binary value. `FormatList` splits a
 * composite format into literals and holes and passes each hole to `TryFormat`, which chooses
 * between the default text, "D" padding and a numeric pattern. Strings and non-finite values are
 * dealt with before `ToDecimal`, since the code after it relies on a finite number. A format that
 * does not apply comes back as an empty optional; `FormatList` then returns the whole format text,
 * while the single-value `ToString` falls back to the default text.
 */
#include "foundation/core/StringFormat.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A number as significant decimal digits: value = 0.d1 d2 d3 ... x 10^scale.
// Zero has no digits. Digits carry no trailing zeros.
struct Decimal {
  // 12.5 is digits "125" with scale 2, 0.05 is "5" with scale -1, and 1000 is "1" with scale 4.
  bool negative = false;
  std::string digits;
  int scale = 0;
};

void TrimTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Rounding can leave nothing but zeros. Clearing the sign here is what makes -0.04 under "0.0"
  // print as "0.0" and not "-0.0".
  if (d.digits.empty()) {
    d.scale = 0;
    d.negative = false;
  }
}

// `value` must be finite.
Decimal FromDouble(double value, int significant) {
  Decimal d;
  // Negative zero also compares equal to 0.0, so it returns here without a sign.
  if (value == 0.0) return d;
  d.negative = std::signbit(value);
  // "d.ddddde+XX", correctly rounded to `significant` digits.
  const std::string text = fmt::format("{:.{}e}", std::fabs(value), significant - 1);
  const auto e = text.find('e');
  d.digits += text[0];
  if (e > 2) d.digits.append(text, 2, e - 2);
  // The text has one digit before its point while `Decimal` has none, hence the extra 1. 0.25 at 7
  // digits reads "2.500000e-01", which gives scale 0 and, once trimmed, digits "25".
  d.scale = std::atoi(text.c_str() + e + 1) + 1;
  TrimTrailingZeros(d);
  return d;
}

Decimal FromInt(std::int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Negated as unsigned, because the most negative 64-bit value has no positive counterpart in the
  // signed type.
  const std::uint64_t magnitude = d.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  d.digits = fmt::format("{}", magnitude);
  // The scale has to be taken before trimming: 1000 has scale 4 but keeps only the digit "1".
  d.scale = static_cast<int>(d.digits.size());
  TrimTrailingZeros(d);
  return d;
}

// Keeps `decimals` digits after the point, an exact half going away from zero.
void RoundTo(Decimal& d, int decimals) {
  // The number of leading digits that survive. 1.005 to two decimals has digits "1005" and scale
  // 1, so 3 are kept and the dropped '5' rounds the result up to 1.01.
  const int keep = d.scale + decimals;
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return;
  // The value is below a tenth of the last printed place, so it cannot round up. With `keep` at
  // exactly 0 it still can: 0.5 to no decimals becomes 1.
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // Every kept digit was a 9, or none was kept, so the carry needs a new leading digit. 9.96 to
    // one decimal goes from "99" to "00" to "100" with scale 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  TrimTrailingZeros(d);
}

// Expects `d` already cut to `precision` digits. 1E+08 as a float has exponent 8, which reaches 7
// and selects the exponent form; 0.0001 has exponent -4 and stays in plain form.
std::string General(const Decimal& d, int precision) {
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int exponent = d.scale - 1;
  if (exponent >= precision || exponent < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
  }
  const int size = static_cast<int>(d.digits.size());
  if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.scale), '0');
    out += d.digits;
  } else if (d.scale >= size) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.scale - size), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(d.scale));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(d.scale));
  }
  return out;
}

// Works in two passes: the first counts the slots, which fixes the rounding and the minimum
// digits, and the second copies the pattern while replacing slots with digits. `d` is taken by
// value because scaling and rounding change it.
std::string Pattern(Decimal d, std::string_view pattern) {
  int intSlots = 0;
  int firstIntZero = -1;
  int decSlots = 0;
  int lastDecZero = 0;
  int percents = 0;
  bool point = false;
  for (char c : pattern) {
    if (c == '.') {
      point = true;
    } else if (c == '0' || c == '#') {
      if (!point) {
        if (c == '0' && firstIntZero < 0) firstIntZero = intSlots;
        ++intSlots;
      } else {
        ++decSlots;
        if (c == '0') lastDecZero = decSlots;
      }
    } else if (c == '%') {
      ++percents;
    }
  }
  // Counts from the first '0' to the last integer slot, so a '#' after a '0' also forces a digit:
  // "#0" needs one digit, "0#" needs two.
  const int minInt = firstIntZero < 0 ? 0 : intSlots - firstIntZero;

  // Scaling comes before rounding, so the decimals shown are those of the percentage: 0.123456
  // under "0.000%" becomes 12.346. Zero must keep scale 0, or the integer part below would be
  // filled with two zeros.
  if (!d.digits.empty()) d.scale += 2 * percents;
  RoundTo(d, decSlots);

  std::string whole;
  if (d.scale > 0) {
    const auto size = static_cast<int>(d.digits.size());
    whole.assign(d.digits, 0, static_cast<std::size_t>(std::min(d.scale, size)));
    if (d.scale > size) whole.append(static_cast<std::size_t>(d.scale - size), '0');
  }
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<std::size_t>(minInt) - whole.size(), '0');

  std::string fraction;
  // Decimal j sits at digit index scale + j. An index before the digits is a zero right after the
  // point, as in 0.05, and one past them is a trailing zero.
  for (int j = 0; j < decSlots; ++j) {
    const int i = d.scale + j;
    fraction += (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  while (static_cast<int>(fraction.size()) > lastDecZero && fraction.back() == '0') fraction.pop_back();

  // The sign goes in front of the whole pattern, ahead of any literal text.
  std::string out = d.negative ? "-" : "";
  const int wholeSize = static_cast<int>(whole.size());
  // Digits beyond the pattern's integer slots all go where the first slot is.
  const int extra = wholeSize - intSlots;
  int intIndex = 0;
  int decIndex = 0;
  point = false;
  for (char c : pattern) {
    if (c == '.') {
      if (point) continue;
      point = true;
      // Without an integer slot there is no other place for the integer digits, so 12.5 under ".0"
      // still prints "12.5".
      if (intSlots == 0) out += whole;
      if (!fraction.empty()) out += '.';
    } else if ((c == '0' || c == '#') && !point) {
      if (intIndex == 0 && extra > 0) out.append(whole, 0, static_cast<std::size_t>(extra));
      const int k = intIndex + extra;
      if (k >= 0 && k < wholeSize) out += whole[static_cast<std::size_t>(k)];
      ++intIndex;
    } else if (c == '0' || c == '#') {
      if (decIndex < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(decIndex)];
      ++decIndex;
    } else {
      out += c;
    }
  }
  return out;
}

// One ASCII letter with at most two digits, which also limits the width of "D" to 99. Other
// non-empty formats are read as numeric patterns.
bool IsStandard(std::string_view itemFormat) {
  if (itemFormat.empty() || itemFormat.size() > 3) return false;
  const char c = itemFormat[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (std::size_t i = 1; i < itemFormat.size(); ++i) {
    if (itemFormat[i] < '0' || itemFormat[i] > '9') return false;
  }
  return true;
}

// Empty only for a string. A float or double has to pass `NonFinite` first, as `FromDouble` needs
// a finite value.
std::optional<Decimal> ToDecimal(const FormatArg& value) {
  if (auto* i = std::get_if<std::int32_t>(&value)) return FromInt(*i);
  if (auto* l = std::get_if<std::int64_t>(&value)) return FromInt(*l);
  if (auto* f = std::get_if<float>(&value)) return FromDouble(*f, kFloatDigits);
  if (auto* g = std::get_if<double>(&value)) return FromDouble(*g, kDoubleDigits);
  return std::nullopt;
}

// Integers and strings leave `v` at 0 and so give an empty result.
std::optional<std::string> NonFinite(const FormatArg& value) {
  double v = 0;
  if (auto* f = std::get_if<float>(&value)) v = *f;
  else if (auto* g = std::get_if<double>(&value)) v = *g;
  if (std::isnan(v)) return std::string("NaN");
  if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
  return std::nullopt;
}

std::string DefaultText(const FormatArg& value) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&value)) return fmt::format("{}", *i);
  if (auto* l = std::get_if<std::int64_t>(&value)) return fmt::format("{}", *l);
  if (auto text = NonFinite(value)) return *text;
  const int precision = std::holds_alternative<float>(value) ? kFloatDigits : kDoubleDigits;
  return General(*ToDecimal(value), precision);
}

// Empty when the format does not apply to the value.
std::optional<std::string> TryFormat(const FormatArg& value, std::string_view itemFormat) {
  if (itemFormat.empty()) return DefaultText(value);
  // A string ignores its format, so "{0:0.0}" with "text" prints "text".
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (IsStandard(itemFormat)) {
    if (itemFormat[0] != 'D' && itemFormat[0] != 'd') return std::nullopt;
    if (!std::holds_alternative<std::int32_t>(value) && !std::holds_alternative<std::int64_t>(value)) {
      return std::nullopt;
    }
    const int width = itemFormat.size() > 1 ? std::atoi(std::string(itemFormat.substr(1)).c_str()) : 0;
    std::string digits = DefaultText(value);
    // The sign is taken off before padding so that it does not count towards the width: -4 under
    // "D2" is padded to "04" and then becomes "-04".
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
  }
  if (auto text = NonFinite(value)) return *text;
  return Pattern(*ToDecimal(value), itemFormat);
}

std::string Malformed(std::string_view format, std::string_view reason) {
  engine::Log::Errorf("[StringFormat] Bad format \"{}\": {}", format, reason);
  return std::string(format);
}

}  // namespace

std::string StringFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  // Only a starting guess; the string still grows if the arguments need more.
  out.reserve(format.size() + 16 * args.size());
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return Malformed(format, "a '}' without its '{'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    std::size_t index = 0;
    const std::size_t digitsStart = i;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[i] - '0');
      // Checked on every digit, so a long run of digits stops before `index` can overflow.
      if (index > 1'000'000) return Malformed(format, "an argument number out of range");
      ++i;
    }
    if (i == digitsStart) return Malformed(format, "a '{' without an argument number");
    while (i < n && format[i] == ' ') ++i;
    if (i < n && format[i] == ',') return Malformed(format, "field widths are not supported");
    std::string_view itemFormat;
    if (i < n && format[i] == ':') {
      // An item format ends at the first brace of either kind. Meeting '{' first means a nested
      // hole, as in "{0:{1}}", which is rejected.
      const std::size_t close = format.find_first_of("{}", i + 1);
      if (close == std::string_view::npos || format[close] == '{') {
        return Malformed(format, "a '{' without its '}'");
      }
      itemFormat = format.substr(i + 1, close - i - 1);
      i = close;
    }
    if (i >= n || format[i] != '}') return Malformed(format, "a '{' without its '}'");
    ++i;
    if (index >= args.size()) {
      // Text already built in `out` is dropped here as in the other error returns, so the caller
      // gets either the complete result or the untouched format.
      return Malformed(format, fmt::format("argument {} of {} given", index, args.size()));
    }
    auto text = TryFormat(args[index], itemFormat);
    if (!text) return Malformed(format, fmt::format("\"{}\" does not apply to argument {}", itemFormat, index));
    out += *text;
  }
  return out;
}

std::string StringFormat::ToString(std::int32_t value) { return DefaultText(value); }
std::string StringFormat::ToString(std::int64_t value) { return DefaultText(value); }
std::string StringFormat::ToString(float value) { return DefaultText(value); }
std::string StringFormat::ToString(double value) { return DefaultText(value); }

std::string StringFormat::ToString(const FormatArg& value, std::string_view format) {
  if (auto text = TryFormat(value, format)) return std::move(*text);
  engine::Log::Errorf("[StringFormat] Format \"{}\" does not apply to this value", format);
  return DefaultText(value);
}

std::string StringFormat::TimeSpan(std::int64_t inSeconds) {
  // The magnitude as unsigned, so the most negative count has one too.
  const bool negative = inSeconds < 0;
  const std::uint64_t total = negative ? 0 - static_cast<std::uint64_t>(inSeconds) : static_cast<std::uint64_t>(inSeconds);
  // Days are not wrapped, while the smaller parts are. 90000 seconds give 1 day and 25 % 24 = 1
  // hour, so "1.01:00:00".
  const std::uint64_t days = total / 86400;
  const std::uint64_t hours = total / 3600 % 24;
  const std::uint64_t minutes = total / 60 % 60;
  const std::uint64_t seconds = total % 60;
  std::string text = negative ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  return text;
}
