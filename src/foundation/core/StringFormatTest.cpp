/*
 * Checks the formatter through its public functions, mostly with tables of value, format and
 * expected text that `ExpectAll` runs through the single-value `ToString`. Composite formats and
 * time spans are called directly. Where bad input is expected, a `LogCapture` also counts the
 * error lines.
 */
#include "foundation/core/StringFormat.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// `value` is a variant, so the literal's type matters: 0.1f is tested at 7 digits and 0.1 at 15.
struct Case {
  FormatArg value;
  std::string_view format;
  std::string_view text;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // A failure also prints the value's default text, since the table row itself is not shown.
    EXPECT_EQ(StringFormat::ToString(c.value, c.format), c.text)
        << "format \"" << c.format << "\" of " << StringFormat::ToString(c.value, "");
  }
}

// 9999999 and 16777216 lie on either side of the switch to exponent form: exponent 6 is below the
// 7-digit limit and exponent 7 reaches it. 0.0001 and 0.00001 do the same at the small end.
TEST(StringFormat, FloatDefaultTextHasSevenSignificantDigits) {
  ExpectAll({
      {3000.0f, "", "3000"},
      {0.1f, "", "0.1"},
      {-2.5f, "", "-2.5"},
      {100.1f, "", "100.1"},
      {1.0f / 3.0f, "", "0.3333333"},
      {9999999.0f, "", "9999999"},
      {16777216.0f, "", "1.677722E+07"},
      {1e8f, "", "1E+08"},
      {0.0001f, "", "0.0001"},
      {0.00001f, "", "1E-05"},
      {1.5e-5f, "", "1.5E-05"},
      {3.4e38f, "", "3.4E+38"},
      {0.0f, "", "0"},
      {-0.0f, "", "0"},
      {std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
      {std::numeric_limits<float>::infinity(), "", "Infinity"},
      {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
  });
}

// 0.1 + 0.2 is not exactly 0.3 in binary; cutting to 15 digits hides the difference.
TEST(StringFormat, DoubleDefaultTextHasFifteenSignificantDigits) {
  ExpectAll({
      {0.1, "", "0.1"},
      {0.1 + 0.2, "", "0.3"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {123456789012345.0, "", "123456789012345"},
      {1e15, "", "1E+15"},
      {-1e-5, "", "-1E-05"},
      {1e-300, "", "1E-300"},
  });
}

// The minimum values matter because their magnitudes do not fit the signed type.
TEST(StringFormat, IntegerDefaultText) {
  EXPECT_EQ(StringFormat::ToString(0), "0");
  EXPECT_EQ(StringFormat::ToString(-5), "-5");
  EXPECT_EQ(StringFormat::ToString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(StringFormat::ToString(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(StringFormat::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(StringFormat::ToString(std::int64_t{1000000}), "1000000");
}

// The width is a minimum, so longer numbers are not cut, and the sign is not counted in it.
TEST(StringFormat, DecimalDigitsPadIntegers) {
  ExpectAll({
      {4, "D2", "04"},
      {-4, "D2", "-04"},
      {0, "D2", "00"},
      {123, "D2", "123"},
      {7, "D", "7"},
      {std::int64_t{-90}, "d3", "-090"},
      {std::numeric_limits<std::int32_t>::min(), "D2", "-2147483648"},
  });
}

// 9.96 covers a carry through all kept digits, and -0.04 covers a result that rounds to zero and
// loses its sign.
TEST(StringFormat, PatternsRoundHalfAwayFromZeroOnTheDecimalValue) {
  ExpectAll({
      {0.25f, "0.0", "0.3"},
      {-0.25f, "0.0", "-0.3"},
      {12.5, "0.0", "12.5"},
      {9.96, "0.0", "10.0"},
      {0.04, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},
      {5, "0.0", "5.0"},
      // 1.005 is slightly below 1.005 in binary, but its 15-digit value is a half.
      {1.005, "0.00", "1.01"},
      {2.675, "0.00", "2.68"},
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-2.5f, "0", "-3"},
      // A float keeps only 7 digits: 123456789f is 123456792 in binary.
      {123456789.0f, "0", "123456800"},
      {0.05f * 100.0f, "0.0", "5.0"},
  });
}

// Covers optional digits, literal characters around the number, values longer than the pattern,
// and "#", which prints nothing at all for zero.
TEST(StringFormat, PatternsOfTheGameScreens) {
  ExpectAll({
      {12.0, "#0.#", "12"},
      {12.25, "#0.#", "12.3"},
      {0.04, "#0.#", "0"},
      {0.5f, "#0.#", "0.5"},
      {12.5f, "#0.0", "12.5"},
      {1.5f, "#0.00", "1.50"},
      {50.0, "0.##", "50"},
      {12.5, "0.##", "12.5"},
      {2.25f, "(+0.#)", "(+2.3)"},
      {12.5f, "0 ", "13 "},
      {4, "00", "04"},
      {123, "00", "123"},
      {-4, "00", "-04"},
      {0.0, "#", ""},
      {0.5, "#.##", ".5"},
  });
}

// -0.0000001 is -0.00001 percent, which rounds to zero at three decimals and so drops the minus
// sign.
TEST(StringFormat, PercentPatternScalesByAHundred) {
  ExpectAll({
      {0.5, "0.000%", "50.000%"},
      {0.123456, "0.000%", "12.346%"},
      {0.0f, "0.000%", "0.000%"},
      {1.0f, "0.000%", "100.000%"},
      {-0.0000001, "0.000%", "0.000%"},
  });
}

// Not even the literal '%' of the pattern is printed.
TEST(StringFormat, NonFiniteValuesIgnoreThePattern) {
  ExpectAll({
      {std::numeric_limits<float>::quiet_NaN(), "0.0", "NaN"},
      {-std::numeric_limits<double>::infinity(), "0.000%", "-Infinity"},
  });
}

// Also fixes that holes may repeat or come in any order, that spaces may follow the argument
// number, and that a string argument ignores its numeric format.
TEST(StringFormat, CompositeFormatsFillTheirHoles) {
  EXPECT_EQ(StringFormat::Format("{0:D2}:{1:D2}", 4, 9), "04:09");
  EXPECT_EQ(StringFormat::Format("{0:D2}:{1:D2}", -4, -9), "-04:-09");
  EXPECT_EQ(StringFormat::Format("{0:00}:{1:00}:{2:00}", 3, 0, 59), "03:00:59");
  EXPECT_EQ(StringFormat::Format("{1} x {0}", 3, std::string("Potion")), "Potion x 3");
  EXPECT_EQ(StringFormat::Format("{0}{1}{0}", "a", std::string_view("b")), "aba");
  EXPECT_EQ(StringFormat::Format("+{0:0.0}%", 0.05f * 100.0f), "+5.0%");
  EXPECT_EQ(StringFormat::Format("{0:0.000%}", 0.5), "50.000%");
  EXPECT_EQ(StringFormat::Format("{0} {1} {2}", std::int64_t{1} << 40, 3000.0f, 0.1), "1099511627776 3000 0.1");
  EXPECT_EQ(StringFormat::Format("{{0}} is {0}", 5), "{0} is 5");
  EXPECT_EQ(StringFormat::Format("{0 }", 5), "5");
  EXPECT_EQ(StringFormat::Format("{0:0.0}", "text"), "text");
  EXPECT_EQ(StringFormat::Format("no holes"), "no holes");
  EXPECT_EQ(StringFormat::Format("{0}", short{-3}), "-3");
}

// Two arguments are passed, so "{3}" and "{2}" are out of range. In "{0:D2}x{2}" the first hole is
// valid, yet none of its output may show.
TEST(StringFormat, MalformedFormatsComeBackUnchangedWithALogLine) {
  const std::string_view formats[] = {
      "{0",     "{0}}",   "}{0}", "{a}",    "{}",      "{3}",   "{0:0.0", "{0:{1}}",
      "{0:F2}", "{0:N0}", "{0,5}", "{0:X2}", "{0:D2}x{2}",
  };
  for (std::string_view format : formats) {
    // A new capture for each format keeps the expected count at one.
    engine::testing::LogCapture log;
    EXPECT_EQ(StringFormat::Format(format, 1, 2), format);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[StringFormat]"), 1) << format;
  }
  engine::testing::LogCapture log;
  // "D" is for integers only, so the float makes an otherwise valid format fail.
  EXPECT_EQ(StringFormat::Format("{0:D2}", 1.5f), "{0:D2}");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[StringFormat]"), 1);
}

// Unlike a composite format, the single-value call returns readable text and not the format. Each
// of the two calls logs once.
TEST(StringFormat, UnsupportedFormatOnASingleValueGivesItsDefaultText) {
  engine::testing::LogCapture log;
  EXPECT_EQ(StringFormat::ToString(2.5f, "F2"), "2.5");
  EXPECT_EQ(StringFormat::ToString(2.5, "D2"), "2.5");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[StringFormat]"), 2);
}

}  // namespace

namespace {

TEST(StringFormat, TimeSpansShowTwoDigitPartsAndTheDaysOnlyFromOneDayOn) {
  // Hides the outer `Case`, as these rows have no format column.
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // 86399 and 86400 stand on either side of the first full day. The minimum 64-bit value checks
  // that the magnitude is taken without signed overflow.
  for (const Case& c : {Case{0, "00:00:00"}, Case{5400, "01:30:00"}, Case{2700, "00:45:00"},
                        Case{86399, "23:59:59"}, Case{86400, "1.00:00:00"}, Case{90000, "1.01:00:00"},
                        Case{12 * 86400 + 61, "12.00:01:01"}, Case{-5, "-00:00:05"},
                        Case{std::numeric_limits<std::int64_t>::min(), "-106751991167300.15:30:08"}})
    EXPECT_EQ(StringFormat::TimeSpan(c.seconds), c.text) << c.seconds;
}

}  // namespace
