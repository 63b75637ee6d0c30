/*
 * Pins down the account JSON helpers at their edges: which references stay good, what a number or
 * a request count reads as, what a client's copy leaves out, and how bit strings survive Base64.
 * Each test builds its own small object or byte list and shares no state with the others. The
 * lookup test alone needs a prepared object, a completely full one from the helper below.
 */
#include "rules/AccountJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// An object whose table is full, so the next insertion must move its values.
boost::json::object FullObject() {
  boost::json::object full{{"k0", boost::json::object{{"Gold", 5}}}, {"k1", boost::json::array{1, 2}}};
  // Adds numbers from "k2" on until no spare slot is left. The floor of 4 guarantees that "k2" and
  // "k3" exist whatever capacity the first two entries got.
  for (int i = 2; full.size() < 4 || full.size() < full.capacity(); ++i) full.emplace("k" + std::to_string(i), i);
  return full;
}

TEST(AccountJson, FindingAKeyThatIsThereMovesNoOtherValue) {
  boost::json::object full = FullObject();
  // With a spare slot, a lookup that first reserves room would move nothing, and the pointer
  // checks below would pass without proving anything.
  ASSERT_EQ(full.size(), full.capacity());
  const boost::json::value* before = full.if_contains("k1");
  boost::json::object& found = ObjectAt(full, "k0");
  boost::json::array& list = ArrayAt(full, "k1");
  ValueAt(full, "k2");
  EXPECT_EQ(full.if_contains("k1"), before);
  EXPECT_EQ(&list, &before->as_array());
  EXPECT_EQ(Number(found, "Gold"), 5);
  EXPECT_EQ(list.size(), 2u);

  // "k3" holds the number 3 from FullObject, so the lookup has to replace it. The second lookup
  // must then find that same object, not make a fresh one.
  ObjectAt(full, "k3").emplace("made", 1);
  EXPECT_EQ(Number(ObjectAt(full, "k3"), "made"), 1) << "a value of another type is made an object";
}

TEST(AccountJson, ANumberReadsWholeAndOneOutsideSixtyFourBitsReadsAsNone) {
  const boost::json::object request{{"whole", 7},      {"cut", 7.9},    {"negative", -3.5},
                                    {"huge", 1e300},   {"low", -1e19},  {"text", "7"}};
  EXPECT_EQ(Number(request, "whole"), 7);
  EXPECT_EQ(Number(request, "cut"), 7);
  // The cut goes toward zero: -3.5 gives -3, where rounding down would give -4.
  EXPECT_EQ(Number(request, "negative"), -3);
  EXPECT_EQ(Number(request, "huge"), 0);
  EXPECT_EQ(Number(request, "low"), 0);
  EXPECT_EQ(Number(request, "text"), 0);
  EXPECT_EQ(Number(request, "missing"), 0);
}

TEST(AccountJson, ACountIsAWholeNumberOfAtLeastOneThatFitsTheClientsInt) {
  // The edges sit next to each other: 2147483647 passes and 2147483648 does not. UINT64_MAX is
  // stored as an unsigned number, and converting it blindly to a signed one would give -1.
  const boost::json::object request{
      {"one", 1},          {"whole", 3.0},       {"most", 2147483647}, {"zero", 0},        {"negative", -100},
      {"lowest", INT64_MIN}, {"fraction", 1.5},  {"past", 2147483648}, {"huge", 1e300},    {"text", "5"},
      {"flag", true},      {"unsigned", UINT64_MAX}, {"none", nullptr}};
  const std::pair<const char*, std::optional<std::int64_t>> kCases[] = {
      {"one", 1},         {"whole", 3},        {"most", 2147483647},  {"zero", std::nullopt},
      {"negative", std::nullopt}, {"lowest", std::nullopt}, {"fraction", std::nullopt}, {"past", std::nullopt},
      {"huge", std::nullopt},     {"text", std::nullopt},   {"flag", std::nullopt},     {"unsigned", std::nullopt},
      {"none", std::nullopt},     {"missing", std::nullopt}};
  for (const auto& [key, count] : kCases) EXPECT_EQ(RequestCountAt(request, key), count) << key;

  const boost::json::value units = boost::json::parse(R"({"a": 2, "b": 1})");
  ASSERT_TRUE(RequestCounts(&units).has_value());
  EXPECT_EQ(*RequestCounts(&units), (std::vector<std::pair<std::string, std::int64_t>>{{"a", 2}, {"b", 1}}));
  // One bad count refuses the whole map, so the good "a" is not handed out alone.
  const boost::json::value oneBad = boost::json::parse(R"({"a": 2, "b": 0.5})");
  const boost::json::value notAMap = boost::json::parse("[2]");
  EXPECT_FALSE(RequestCounts(&oneBad).has_value());
  EXPECT_FALSE(RequestCounts(&notAMap).has_value());
  EXPECT_FALSE(RequestCounts(nullptr).has_value());
}

TEST(AccountJson, TheServersOwnMemberStaysOutOfTheClientsCopy) {
  boost::json::object account{{"Info", {{"_id", "a1"}}}};
  ServerOnlyOf(account)["Kept"] = 1;
  const boost::json::object copy = ClientCopy(account);
  EXPECT_FALSE(copy.contains(kServerOnlyKey));
  EXPECT_EQ(copy.at("Info"), account.at("Info"));
  EXPECT_TRUE(account.contains(kServerOnlyKey)) << "the record itself keeps it";
}

TEST(AccountJson, Base64RoundTripsAndAMangledTextReadsAsNoBytes) {
  // Lengths 0 to 4 cover every padding: 1 and 4 bytes end in two signs, 2 bytes in one, 0 and 3 in
  // none.
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, {0x01}, {0x01, 0x80}, {0xFF, 0x00, 0x10}, {1, 2, 3, 4}}) {
    const std::string text = Base64(bytes);
    EXPECT_EQ(text.size() % 4, 0u) << text;
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
  // 0x06 is 00000110: its first six bits make 1, "B", and the last two, filled up with zeros, make
  // 32, "g".
  EXPECT_EQ(Base64({0x06}), "Bg==");
  EXPECT_TRUE(DecodeBase64("B*==").empty());
}

}  // namespace
}  // namespace devserver
