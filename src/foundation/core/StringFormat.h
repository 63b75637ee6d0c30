#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One argument of a composite format.
using FormatArg = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

// Number-to-text formatting that matches the format strings the game's texts
// and screens were written with: composite formats such as "{0}:{1:D2}" and
// numeric patterns such as "0.0", "#0.##", "0.000%".
//
// Numbers print the way the game's texts were written against:
// - default text: ints in decimal; a float with at most 7 significant digits
//   and a double with at most 15, shortest form, in exponent form ("1E+08",
//   "1.5E-05") once the exponent reaches the digit count or drops below -4;
//   NaN, "Infinity" and "-Infinity"; zero never shows a minus sign.
// - "D" and "D<n>": integers only, at least n digits, the sign kept in front
//   ("-04").
// - numeric patterns: '0' is a digit always printed, '#' a digit printed only
//   when it is not a leading or trailing zero, the first '.' the decimal point
//   (left out when no decimal follows), each '%' multiplies by 100 and prints
//   itself, every other character is printed as it is. A value is first taken
//   to 7 (float) or 15 (double) significant digits, then rounded half away
//   from zero on that decimal value to the digits the pattern shows
//   ("0.0" of 0.25f is 0.3, of -0.25f is -0.3). A result that rounds to zero
//   has no minus sign.
// Standard formats other than "D" ("F2", "N0", "X", ...) and field widths
// ("{0,5}") are not supported: no text of the game uses them.
//
// Bad input is never fatal: a malformed composite format (unbalanced braces,
// a missing or out-of-range argument number, an unsupported format) logs an
// error and gives back the format text unchanged. Stateless and thread-safe.
class StringFormat {
 public:
  // Composite format: "{n}" or "{n:format}" holes, "{{" and "}}" for braces.
  static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{MakeArg(args)...};
    return FormatList(format, list);
  }

  // The default text of a value.
  static std::string ToString(std::int32_t value);
  static std::string ToString(std::int64_t value);
  static std::string ToString(float value);
  static std::string ToString(double value);
  // A value under a format ("0.0", "D2", empty for the default text). An
  // unsupported format logs an error and gives the default text.
  static std::string ToString(const FormatArg& value, std::string_view format);

  // A duration in whole seconds as a time span: two-digit hours, minutes
  // and seconds joined by colons ("01:30:00"), the whole days and a point
  // in front from one day on ("1.01:00:00"); a negative span keeps its sign
  // in front ("-00:00:05").
  static std::string TimeSpan(std::int64_t inSeconds);

  template <typename T>
  static FormatArg MakeArg(const T& value) {
    if constexpr (std::is_same_v<T, FormatArg>) {
      return value;
    } else if constexpr (std::is_same_v<T, bool>) {
      static_assert(!std::is_same_v<T, bool>, "format a bool as text or as 1/0 explicitly");
    } else if constexpr (std::is_floating_point_v<T>) {
      static_assert(sizeof(T) <= sizeof(double), "long double is not a game number");
      if constexpr (std::is_same_v<T, float>) return value;
      else return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, char>) {
      static_assert(!std::is_same_v<T, char>, "format a character as a one-character string");
    } else if constexpr (std::is_integral_v<T>) {
      static_assert(!(std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)),
                    "cast unsigned 64-bit values before formatting them");
      if constexpr (sizeof(T) < sizeof(std::int32_t) || std::is_same_v<T, std::int32_t>) {
        return static_cast<std::int32_t>(value);
      } else {
        return static_cast<std::int64_t>(value);
      }
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>, "not a formattable argument");
      return std::string(std::string_view(value));
    }
  }
};
