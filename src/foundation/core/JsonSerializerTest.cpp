/*
 * Checks JsonSerializer in both directions: records are written to boost::json values, and JSON is
 * read back as either a record or an error carrying the path of the field that failed. The sample
 * types at the top stand for the kinds of field the mapper tells apart, and Hero gathers most of
 * them. Many tests run a table of JSON texts through ReadHeroField, which puts one value under one
 * key and leaves the other members as constructed. The mapper is a single global object with
 * static key tables, so the fixture resets that state around each test.
 */
#include "foundation/core/JsonSerializer.h"

#include "foundation/core/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>

namespace {

enum class Element { Fire, Water, Wind };
BOOST_DESCRIBE_ENUM(Element, Fire, Water, Wind)

enum class Tiny : std::int8_t { Low = -1, High = 100 };
BOOST_DESCRIBE_ENUM(Tiny, Low, High)

struct Gem {
  int Id = 0;
  float Power = 0;
  // Compares the float exactly, so tests that round-trip a Gem demand the same bits back, not a
  // near value.
  bool operator==(const Gem&) const = default;
};
BOOST_DESCRIBE_STRUCT(Gem, (), (Id, Power))

struct OwnedThing {
  std::int64_t UID = 0;
  std::string Owner;
  bool operator==(const OwnedThing&) const = default;
};
BOOST_DESCRIBE_STRUCT(OwnedThing, (), (UID, Owner))

struct Hero : OwnedThing {
  // Starts at 1, not 0, so that tests can tell a missing key (stays 1) from a JSON null (becomes
  // 0).
  int Level = 1;
  std::string Name;
  bool IsLock = false;
  Element Elem = Element::Fire;
  double Score = 0;
  std::vector<Gem> Gems;
  std::vector<int> Ids;
  std::vector<std::string> Words;
  std::map<std::string, int> Counters;
  std::set<int> Tags;
  engine::Vector3 Pos;
  DateTime GetTime;
  std::optional<std::string> Title;
  Gem Main;
  // std::vector<bool> hands out proxies instead of bool references, so generic list code can trip
  // over it where other vectors work.
  std::vector<bool> Flags;
  std::unordered_map<std::string, Gem> Sockets;
  // Absent from the describe list below, so an incoming "Cached" counts as an unknown key and the
  // 7 survives.
  int Cached = 7;  // derived on the client, never sent
  // Covers the OwnedThing part and Cached as well, so one comparison checks the whole record.
  bool operator==(const Hero&) const = default;
};
// The order given here is the order of the written keys, with the members of OwnedThing after
// them. A member that is not listed is neither written nor read.
BOOST_DESCRIBE_STRUCT(Hero, (OwnedThing),
                      (Level, Name, IsLock, Elem, Score, Gems, Ids, Words, Counters, Tags, Pos, GetTime, Title, Main,
                       Flags, Sockets))

struct Oddities {
  // Unsigned is not among the number types the wire knows, so 5 goes out as the text "5".
  unsigned Count = 5;
  std::array<int, 2> Pair{3, 4};
  std::map<int, int> ByNumber;
  Tiny Small = Tiny::Low;
};
BOOST_DESCRIBE_STRUCT(Oddities, (), (Count, Pair, ByNumber, Small))

// Copies of a holder share their part, as item records share their
// equipment with a shallow copy.
struct PartHolder {
  std::string Name;
  // Null means the key is not written at all; a JSON null read into it leaves it null.
  std::shared_ptr<Gem> Part;
  std::list<Gem> Parts;
};
BOOST_DESCRIBE_STRUCT(PartHolder, (), (Name, Part, Parts))

class Sealed {
 public:
  int Visible = 1;
  int GetHidden() const { return hidden_; }

 protected:
  int Shared = 2;

 private:
  int hidden_ = 3;
  // Placed inside the class body because it has to name protected and private members. The lists
  // are bases, public, protected, private.
  BOOST_DESCRIBE_CLASS(Sealed, (), (Visible), (Shared), (hidden_))
};

class Opened : public Sealed {
 public:
  int Own = 4;

 private:
  int mine_ = 5;
  BOOST_DESCRIBE_CLASS(Opened, (Sealed), (Own), (), (mine_))
};

// A value-like record with no empty constructor.
struct Fixed {
  explicit Fixed(int seed) : Seed(seed) {}
  int Seed;
  int Extra = 0;
};
BOOST_DESCRIBE_STRUCT(Fixed, (), (Seed, Extra))

struct Holder {
  // Fixed has no default constructor, so this initializer is what lets a Holder be made with no
  // data. Its 9 is also the seed a read keeps when the JSON gives none.
  Fixed Inner{9};
  int Other = 0;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (Inner, Other))

boost::json::value Json(std::string_view text) { return boost::json::parse(text); }

// Returns the keys in the object's own order. Comparing two boost::json objects ignores key order,
// so tests that care about order compare this list instead.
std::vector<std::string> Keys(const boost::json::object& o) {
  std::vector<std::string> keys;
  for (const auto& entry : o) keys.emplace_back(entry.key());
  return keys;
}

// Hands out the global instance by reference: a flag set through it stays set for later tests
// unless it is put back.
JsonSerializer& Mapper() { return JsonSerializer::s_JsonSerializer; }

// Clears the key tables before a test, so that nothing loaded elsewhere leaks in, and again after
// it. IsUseKey is restored in TearDown because that runs even when a failed ASSERT leaves the test
// body early.
class JsonSerializerTest : public ::testing::Test {
 protected:
  void SetUp() override { JsonSerializer::ResetKeysForTests(); }
  void TearDown() override {
    JsonSerializer::ResetKeysForTests();
    Mapper().IsUseKey = true;
  }
};

// Reads one field of Hero from `value` and hands back the record.
JsonResult<Hero> ReadHeroField(std::string_view field, const boost::json::value& value) {
  boost::json::object o;
  o[field] = value;
  return Mapper().Deserialize<Hero>(o);
}

TEST_F(JsonSerializerTest, WritesOwnFieldsThenBaseFieldsAndLeavesOutEmptyOnes) {
  Hero hero;
  // Zero is a value, not emptiness: Level must still be written.
  hero.Level = 0;
  boost::json::object out = Mapper().SerializeToJson(hero);

  // No Gems, Ids, Words, Counters (empty) nor Title (null); Tags is a set,
  // written even when empty; Cached is not described.
  EXPECT_EQ(Keys(out), (std::vector<std::string>{"Level", "Name", "IsLock", "Elem", "Score", "Tags", "Pos",
                                                 "GetTime", "Main", "UID", "Owner"}));
  // Looking up a missing key with operator[] inserts a null into the object, so these lookups come
  // after the check of the key list.
  EXPECT_EQ(out["Level"], boost::json::value(0));
  EXPECT_EQ(out["IsLock"], boost::json::value(0));
  EXPECT_EQ(out["Name"], boost::json::value(""));
  EXPECT_EQ(out["Elem"], boost::json::value("Fire"));
  EXPECT_EQ(out["Tags"], boost::json::array());
  // A default date is the first day of year 1. The year is padded to four digits, the other parts
  // are not.
  EXPECT_EQ(out["GetTime"], boost::json::value("0001/1/1 0:0:0"));
  // The expected Power must be spelled 0.0: boost::json holds 0 and 0.0 as different kinds, which
  // do not compare equal.
  EXPECT_EQ(out["Main"], Json(R"({"Id":0,"Power":0.0})"));
}

TEST_F(JsonSerializerTest, WritesFilledValuesInTheirWireForms) {
  Hero hero;
  hero.IsLock = true;
  hero.Gems = {{1, 0.5f}};
  hero.Counters = {{"gold", 3}};
  hero.Title = "Captain";
  // Given as 2, 1 but expected as [1,2], since std::set iterates in sorted order.
  hero.Tags = {2, 1};
  // The empty string has to survive as an element; being left out applies to a field, not to what
  // a list contains.
  hero.Words = {"a", ""};
  boost::json::object out = Mapper().SerializeToJson(hero);

  EXPECT_EQ(out["IsLock"], boost::json::value(1));
  EXPECT_EQ(out["Gems"], Json(R"([{"Id":1,"Power":0.5}])"));
  EXPECT_EQ(out["Counters"], Json(R"({"gold":3})"));
  EXPECT_EQ(out["Title"], boost::json::value("Captain"));
  EXPECT_EQ(out["Tags"], Json("[1,2]"));
  EXPECT_EQ(out["Words"], Json(R"(["a",""])"));
}

TEST_F(JsonSerializerTest, WritesVectorsRoundedToOneDecimalWithHalvesTowardZero) {
  struct Case {
    float in;
    double out;
  };
  // The quarter values are exact in binary, so they are true ties. 0.75 gives 0.7 where rounding
  // halves to even would give 0.8, and -0.25 gives -0.2, so the tie goes toward zero on both
  // sides. 0.26 is past the tie and goes up to 0.3.
  const Case cases[] = {{1.25f, 1.2}, {0.04f, 0.0}, {-3.46f, -3.5}, {0.25f, 0.2},  {0.75f, 0.7},
                        {-0.25f, -0.2}, {0.26f, 0.3}, {-0.04f, 0.0}, {12345.5f, 12345.5}, {2.0f, 2.0}};
  for (const Case& c : cases) {
    boost::json::value written = Mapper().SerializeToObject(engine::Vector3(c.in, 0, 0));
    const boost::json::array& a = written.as_array();
    ASSERT_EQ(a.size(), 3u);
    // An exact comparison of doubles: the result must be the double 1.2, not the float 1.2f
    // widened, which differs from it.
    EXPECT_EQ(a[0].as_double(), c.out) << c.in;
    // -0.0 equals 0.0 in the check above, so the sign bit is tested separately; -0.04 must come
    // out as plain zero.
    EXPECT_FALSE(std::signbit(a[0].as_double()) && c.out == 0.0) << "negative zero for " << c.in;
  }
}

TEST_F(JsonSerializerTest, ScalarsOfOtherWidthsAreWrittenAsTextAndCannotBeRead) {
  Oddities odd;
  odd.ByNumber = {{7, 1}};
  boost::json::object out = Mapper().SerializeToJson(odd);
  EXPECT_EQ(out["Count"], boost::json::value("5"));
  EXPECT_EQ(out["Pair"], Json("[3,4]"));
  EXPECT_EQ(out["ByNumber"], Json(R"({"7":1})"));
  EXPECT_EQ(out["Small"], boost::json::value("Low"));

  // Small is not in this list because a described enum reads back from its name. The other three
  // are refused even in the very form the mapper wrote.
  for (std::string_view field : {"Count", "Pair", "ByNumber"}) {
    boost::json::object in;
    in[field] = out[field];
    JsonResult<Oddities> read = Mapper().Deserialize<Oddities>(in);
    ASSERT_FALSE(read) << field;
    EXPECT_EQ(read.error().field, field);
  }
}

TEST_F(JsonSerializerTest, DatesUseTheSlashFormAndTheServersMillisecondForm) {
  Hero hero;
  hero.GetTime = DateTime(2018, 3, 5, 7, 4, 9);
  boost::json::object out = Mapper().SerializeToJson(hero);
  EXPECT_EQ(out["GetTime"], boost::json::value("2018/3/5 7:4:9"));

  JsonResult<Hero> back = Mapper().Deserialize<Hero>(out);
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->GetTime, DateTime(2018, 3, 5, 7, 4, 9));
  // The slash form says nothing about a time zone, so the kind stays unspecified; the millisecond
  // form gives Utc, checked at the end.
  EXPECT_EQ(back->GetTime.Kind(), DateTimeKind::Unspecified);

  struct Case {
    const char* json;
    DateTime expected;
  };
  // $date counts milliseconds from 1970, as a number or as decimal text, and may be negative.
  // 1520233449123 is 17595 whole days, which reach 2018/3/5, then 25449 seconds (7:04:09) and 123
  // ms. Slash dates may be zero-padded, but a day missing from the calendar, a two-digit year or a
  // trailing space turns the whole text into the default date without an error.
  const Case cases[] = {
      {R"({"$date":0})", DateTime(1970, 1, 1)},
      {R"({"$date":1520233449123})", DateTime(2018, 3, 5, 7, 4, 9, 123)},
      {R"({"$date":"86400000"})", DateTime(1970, 1, 2)},
      {R"({"$date":-86400000})", DateTime(1969, 12, 31)},
      {R"("2018/12/31 23:59:59")", DateTime(2018, 12, 31, 23, 59, 59)},
      {R"("2018/03/05 07:04:09")", DateTime(2018, 3, 5, 7, 4, 9)},
      // Anything else that is not an object is no date at all.
      {"12345", DateTime()},
      {R"("2018/2/30 1:1:1")", DateTime()},
      {R"("18/3/5 7:4:9")", DateTime()},
      {R"("2018/3/5 7:4:9 ")", DateTime()},
      {R"("2018-03-05T07:04:09Z")", DateTime()},
      {"true", DateTime()},
  };
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField("GetTime", Json(c.json));
    ASSERT_TRUE(read) << c.json << ": " << read.error().ToString();
    EXPECT_EQ(read->GetTime, c.expected) << c.json;
  }
  JsonResult<Hero> fromServer = ReadHeroField("GetTime", Json(R"({"$date":0})"));
  EXPECT_EQ(fromServer->GetTime.Kind(), DateTimeKind::Utc);
}

TEST_F(JsonSerializerTest, BadDateObjectsFailNamingTheField) {
  // Unlike unreadable text, which quietly gives the default date, an object is taken as an attempt
  // at the millisecond form, so a missing $date, a wrong type or a count out of range is an error.
  for (const char* json : {R"({"ms":0})", R"({"$date":"soon"})", R"({"$date":[1]})", R"({"$date":1e300})"}) {
    JsonResult<Hero> read = ReadHeroField("GetTime", Json(json));
    ASSERT_FALSE(read) << json;
    EXPECT_EQ(read.error().field, "GetTime") << json;
  }
}

TEST_F(JsonSerializerTest, BoolReadsTrueOnlyFromOneAndTheTrueTexts) {
  struct Case {
    const char* json;
    bool expected;
  };
  // Numbers are rounded to an integer first, halves to even, and only 1 is true: 0.7 becomes 1,
  // 1.5 becomes 2 and 0.5 becomes 0. Text must match one of the accepted spellings, so "tRUE" is
  // false. Nothing here is an error, not even a list or an object.
  const Case cases[] = {{"1", true},       {"true", true},     {R"("1")", true},     {R"("TRUE")", true},
                        {R"("True")", true}, {R"("true")", true}, {"0.7", true},       {"1.5", false},
                        {"0", false},      {"2", false},       {"false", false},     {R"("false")", false},
                        {R"("yes")", false}, {R"("tRUE")", false}, {"0.5", false},     {"[]", false},
                        {"{}", false},     {"null", false}};
  for (const Case& c : cases) {
    boost::json::object o;
    o["IsLock"] = Json(c.json);
    o["Level"] = 5;
    JsonResult<Hero> read = Mapper().Deserialize<Hero>(o);
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->IsLock, c.expected) << c.json;
  }
}

TEST_F(JsonSerializerTest, IntegersRoundHalvesToEvenAndParseDecimalText) {
  struct Case {
    const char* json;
    int expected;
  };
  // A tie goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. Text may have spaces around
  // it and a leading plus. The last two cases are the exact limits of a 32-bit int.
  const Case cases[] = {{"2.5", 2},       {"3.5", 4},   {"-2.5", -2}, {"2.51", 3},         {R"("12")", 12},
                        {R"(" -12 ")", -12}, {R"("+7")", 7}, {"true", 1}, {"false", 0},        {"null", 0},
                        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}};
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField("Level", Json(c.json));
    ASSERT_TRUE(read) << c.json << ": " << read.error().ToString();
    EXPECT_EQ(read->Level, c.expected) << c.json;
  }
  // This is 2^53 + 1, which a double cannot hold; passing through one would give ...992.
  JsonResult<Hero> big = ReadHeroField("UID", Json("9007199254740993"));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->UID, 9007199254740993LL);
}

TEST_F(JsonSerializerTest, NumbersThatDoNotFitFailNamingTheField) {
  struct Case {
    const char* field;
    const char* json;
  };
  // "12.5" as text fails although the number 2.5 would be rounded. The Level and UID limits are
  // passed by one, and 1e39 is above the largest float (about 3.4e38) though a double could hold
  // it.
  const Case cases[] = {
      {"Level", R"("abc")"},  {"Level", R"("12.5")"}, {"Level", R"("")"},       {"Level", "2147483648"},
      {"Level", "-2147483649"}, {"Level", "[1]"},     {"Level", "{}"},          {"Level", "1e400"},
      {"UID", "9223372036854775808"}, {"UID", "1e19"}, {"UID", R"("99999999999999999999")"},
      {"Score", R"("nan")"}, {"Score", R"("inf")"},   {"Score", "1e400"},       {"Score", R"("1.5x")"},
      {"Main", R"({"Power":1e39})"}, {"Main", R"({"Power":"1e39"})"},
  };
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField(c.field, Json(c.json));
    ASSERT_FALSE(read) << c.field << " " << c.json;
    // Only the start is compared, since a failure inside Main is reported with a longer path such
    // as Main.Power.
    EXPECT_EQ(read.error().field.substr(0, std::string_view(c.field).size()), c.field) << c.json;
    EXPECT_FALSE(read.error().message.empty());
  }
}

TEST_F(JsonSerializerTest, RealsReadNumbersTextsAndBools) {
  struct Case {
    const char* json;
    double expected;
  };
  // The last case is 2^64 - 1, beyond a signed 64-bit integer; as a double it becomes 2^64, and
  // the expected literal rounds the same way.
  const Case cases[] = {{"1.5", 1.5}, {"3", 3.0}, {R"("2.25")", 2.25}, {R"(" -1e3 ")", -1000.0}, {"true", 1.0},
                        {"18446744073709551615", 18446744073709551615.0}};
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField("Score", Json(c.json));
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->Score, c.expected) << c.json;
  }
  JsonResult<Hero> single = ReadHeroField("Main", Json(R"({"Power":"0.1"})"));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->Main.Power, 0.1f);
}

TEST_F(JsonSerializerTest, EnumsReadByNameOrNumber) {
  struct Case {
    const char* json;
    Element expected;
  };
  // A number needs no matching enumerator: 7 is kept as it is. 2.0 passes because it is whole,
  // while 1.5 below fails; names are matched with their case.
  const Case cases[] = {{R"("Water")", Element::Water}, {"2", Element::Wind}, {R"("1")", Element::Water},
                        {"2.0", Element::Wind},          {"7", static_cast<Element>(7)}};
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField("Elem", Json(c.json));
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->Elem, c.expected) << c.json;
  }
  for (const char* json : {R"("Wter")", R"("water")", "1.5", "true", "[]"}) {
    JsonResult<Hero> read = ReadHeroField("Elem", Json(json));
    ASSERT_FALSE(read) << json;
    EXPECT_EQ(read.error().field, "Elem");
    // The message has to name the enum type, which the field path alone does not tell.
    EXPECT_NE(read.error().message.find("Element"), std::string::npos) << read.error().message;
  }
  // The number must fit the enumeration's own width.
  boost::json::object o{{"Small", 300}};
  // Tiny is stored in eight signed bits, so 300 has to be refused, not cut down to fit.
  EXPECT_FALSE(Mapper().Deserialize<Oddities>(o));
}

TEST_F(JsonSerializerTest, TextFieldsTakeTheTextOfAnyValue) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Bools become "True" and "False" with a capital, a whole real loses its fraction (3.0 gives
  // "3"), and objects are written again without spaces.
  const Case cases[] = {{R"("abc")", "abc"}, {"5", "5"},        {"-1.5", "-1.5"},           {"3.0", "3"},
                        {"true", "True"},    {"false", "False"}, {R"({"a": [1, "x"]})", R"({"a":[1,"x"]})"},
                        {"null", ""}};
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField("Name", Json(c.json));
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->Name, c.expected) << c.json;
  }
}

TEST_F(JsonSerializerTest, NullLeavesFieldsEmptyOrZeroAndOptionalsUnset) {
  // A null is not the same as a missing key: it replaces the constructor's value with the empty
  // one for the type.
  JsonResult<Hero> read = Mapper().Deserialize<Hero>(
      Json(R"({"Level":null,"Name":null,"Gems":null,"Pos":null,"Title":null,"Main":null})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Level, 0);  // not the constructor's 1
  EXPECT_EQ(read->Name, "");
  EXPECT_TRUE(read->Gems.empty());
  EXPECT_EQ(read->Pos, engine::Vector3());
  EXPECT_EQ(read->Main, Gem{});
  EXPECT_FALSE(read->Title.has_value());

  JsonResult<Hero> titled = ReadHeroField("Title", Json(R"("Sir")"));
  ASSERT_TRUE(titled);
  EXPECT_EQ(titled->Title, "Sir");
}

TEST_F(JsonSerializerTest, SharedPartsTravelAsTheirValueAndComeBackAsNewParts) {
  PartHolder holder{"h", std::make_shared<Gem>(Gem{3, 1.5f}), {Gem{1, 0}, Gem{2, 0}}};
  const boost::json::object written = Mapper().SerializeToJson(holder);
  EXPECT_EQ(written, Json(R"({"Name":"h","Part":{"Id":3,"Power":1.5},
                               "Parts":[{"Id":1,"Power":0.0},{"Id":2,"Power":0.0}]})"));
  // Neither the null Part nor the empty Parts leaves a key behind.
  EXPECT_EQ(Mapper().SerializeToJson(PartHolder{"bare", nullptr, {}}), Json(R"({"Name":"bare"})"));

  JsonResult<PartHolder> copy = Mapper().Deserialize<PartHolder>(written);
  ASSERT_TRUE(copy);
  ASSERT_NE(copy->Part, nullptr);
  // Compares the pointers, while the next check compares the Gems they point to: equal value,
  // separate object.
  EXPECT_NE(copy->Part, holder.Part) << "a read makes its own part";
  EXPECT_EQ(*copy->Part, *holder.Part);
  EXPECT_EQ(copy->Parts, holder.Parts);

  JsonResult<PartHolder> cleared = Mapper().Deserialize<PartHolder>(Json(R"({"Part":null})"));
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->Part, nullptr);
  JsonResult<PartHolder> bad = Mapper().Deserialize<PartHolder>(Json(R"({"Part":{"Id":"x"}})"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().field, "Part.Id");
}

TEST_F(JsonSerializerTest, ReadsVectorsFromArraysOfAtLeastThreeNumbers) {
  // Elements after the third are ignored, and a component may be numeric text.
  JsonResult<Hero> read = ReadHeroField("Pos", Json(R"([1.5, "2", -3, 99])"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Pos, engine::Vector3(1.5f, 2.0f, -3.0f));

  struct Case {
    const char* json;
    const char* field;
  };
  // A value that is no array, or too short, is reported on the field itself; a bad component adds
  // its zero-based index. A null component is an error, not a zero.
  const Case cases[] = {{"[1,2]", "Pos"}, {"{}", "Pos"}, {"3", "Pos"}, {R"([1,"x",3])", "Pos[1]"}, {"[1,2,null]", "Pos[2]"}};
  for (const Case& c : cases) {
    JsonResult<Hero> bad = ReadHeroField("Pos", Json(c.json));
    ASSERT_FALSE(bad) << c.json;
    EXPECT_EQ(bad.error().field, c.field) << c.json;
  }
}

TEST_F(JsonSerializerTest, ReadsListsMapsSetsAndNestedRecords) {
  // Null elements become an empty Gem and an empty string, since those types have an empty form.
  // The repeated 3 in Tags collapses, and the unknown key inside Main is skipped.
  JsonResult<Hero> read = Mapper().Deserialize<Hero>(Json(R"({
      "Gems": [{"Id": 1, "Power": 2.5}, null, {"Id": 3}],
      "Ids": [5, 6],
      "Words": ["x", null],
      "Counters": {"gold": 3, "gems": "4"},
      "Tags": [3, 1, 3],
      "Main": {"Id": 8, "Unknown": true}})"));
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_EQ(read->Gems, (std::vector<Gem>{{1, 2.5f}, {}, {3, 0}}));
  EXPECT_EQ(read->Ids, (std::vector<int>{5, 6}));
  EXPECT_EQ(read->Words, (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(read->Counters, (std::map<std::string, int>{{"gold", 3}, {"gems", 4}}));
  EXPECT_EQ(read->Tags, (std::set<int>{1, 3}));
  EXPECT_EQ(read->Main, (Gem{8, 0}));

  // An object read as a list gives an empty list.
  JsonResult<Hero> fromObject = ReadHeroField("Ids", Json(R"({"0": 1})"));
  ASSERT_TRUE(fromObject);
  EXPECT_TRUE(fromObject->Ids.empty());
}

struct Guildish {
  // Four zeros. Braces, as in {4, 0}, would make a list of the two elements 4 and 0 instead.
  std::vector<int> Skills = std::vector<int>(4, 0);
  std::vector<int> Members;
  std::map<std::string, int> Ranks{{"leader", 1}};
};
BOOST_DESCRIBE_STRUCT(Guildish, (), (Skills, Members, Ranks))

// Emptied, a collection whose default holds something goes out empty rather
// than being left out, which would read back as the default.
TEST_F(JsonSerializerTest, AnEmptiedCollectionWithAFilledDefaultComesBackEmpty) {
  JsonResult<Guildish> read = Mapper().Deserialize<Guildish>(Json(R"({"Skills": [], "Ranks": {}})").as_object());
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_TRUE(read->Skills.empty());
  // Skills and Ranks must go out as [] and {}: without the keys the next read would restore the
  // four zeros and the leader.
  boost::json::object out = Mapper().SerializeToJson(*read);
  EXPECT_EQ(out, Json(R"({"Skills": [], "Ranks": {}})").as_object()) << "Members, empty by default, stays left out";
  JsonResult<Guildish> again = Mapper().Deserialize<Guildish>(out);
  ASSERT_TRUE(again) << again.error().ToString();
  EXPECT_TRUE(again->Skills.empty());
  EXPECT_TRUE(again->Ranks.empty());
  // A filled collection is written even when it equals its default.
  EXPECT_EQ(Mapper().SerializeToJson(Guildish{}),
            Json(R"({"Skills": [0, 0, 0, 0], "Ranks": {"leader": 1}})").as_object());
}

struct Roster {
  InsertionOrderedMap<int> Heroes;
};
BOOST_DESCRIBE_STRUCT(Roster, (), (Heroes))

// The heroes' order is the reply's, both ways through the mapper.
TEST_F(JsonSerializerTest, AnOrderedMapKeepsTheRepliesKeyOrder) {
  // The keys are chosen so that only arrival order passes: sorted as numbers they would be 2, 9,
  // 10, and sorted as text "10", "2", "9".
  JsonResult<Roster> read = Mapper().Deserialize<Roster>(Json(R"({"Heroes": {"9": 1, "10": 2, "2": 3}})"));
  ASSERT_TRUE(read) << read.error().ToString();
  std::vector<std::string> keys;
  for (const auto& [key, value] : read->Heroes) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"9", "10", "2"}));
  const boost::json::object written = Mapper().SerializeToJson(*read);
  std::vector<std::string> writtenKeys;
  for (const auto& entry : written.at("Heroes").as_object()) writtenKeys.emplace_back(entry.key());
  EXPECT_EQ(writtenKeys, keys);
}

TEST_F(JsonSerializerTest, CollectionAndRecordMismatchesFailWithTheirPath) {
  struct Case {
    const char* field;
    const char* json;
    const char* path;
  };
  // Paths join list indexes and map keys in brackets and member names with a dot, so the second
  // Gem's bad Id is Gems[1].Id. A null number inside a list or map fails, although a null for a
  // whole int field gives 0.
  const Case cases[] = {
      {"Ids", "5", "Ids"},
      {"Ids", "[1, null]", "Ids[1]"},
      {"Ids", R"([1, "x"])", "Ids[1]"},
      {"Tags", R"("1,2")", "Tags"},
      {"Counters", "[1]", "Counters"},
      {"Counters", R"({"gold": "lots"})", "Counters[gold]"},
      {"Counters", R"({"gold": null})", "Counters[gold]"},
      {"Main", "[1]", "Main"},
      {"Main", "7", "Main"},
      {"Gems", R"([{"Id": 1}, {"Id": "two"}])", "Gems[1].Id"},
      {"Gems", R"([1])", "Gems[0]"},
  };
  for (const Case& c : cases) {
    JsonResult<Hero> read = ReadHeroField(c.field, Json(c.json));
    ASSERT_FALSE(read) << c.field << " " << c.json;
    EXPECT_EQ(read.error().field, c.path) << c.json;
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // text begins with the path.
    EXPECT_EQ(read.error().ToString().rfind(c.path, 0), 0u);
  }
}

// Every kind of JSON value into every field: a result or an error naming the
// field, never a crash (the sanitizer build watches for the rest).
TEST_F(JsonSerializerTest, AnyValueInAnyFieldGivesARecordOrAnErrorNamingTheField) {
  const char* samples[] = {"null", "true", "0", "-1", "2.5", "1e300", "18446744073709551615", R"("")", R"("x")",
                           R"("2018/3/5 7:4:9")", "[]", "[1,2,3]", R"([null,{}])", "{}", R"({"$date":"x"})",
                           R"({"Id":{"Id":[]}})"};
  std::vector<std::string> fields;
  // Taking the names from a written Hero picks up new fields without an edit here, except those
  // that are left out when empty or unset. Such fields have to be added to the list below.
  for (const auto& entry : Mapper().SerializeToJson(Hero{})) fields.emplace_back(entry.key());
  for (const char* extra : {"Gems", "Ids", "Words", "Counters", "Title", "Flags", "Sockets"}) {
    fields.emplace_back(extra);
  }
  int failures = 0;
  for (const std::string& field : fields) {
    for (const char* sample : samples) {
      JsonResult<Hero> read = ReadHeroField(field, Json(sample));
      if (!read) {
        ++failures;
        EXPECT_EQ(read.error().field.substr(0, field.size()), field) << sample;
      }
    }
  }
  // Guards the loop itself: if no read failed, the check on the error path would never have run.
  EXPECT_GT(failures, 0);
}

TEST_F(JsonSerializerTest, UnknownKeysAreIgnoredAndMissingFieldsKeepConstructorValues) {
  // Keys match with their case, so "name" does not overwrite Name. Base members such as UID may
  // stand anywhere among the others.
  JsonResult<Hero> read = Mapper().Deserialize<Hero>(
      Json(R"({"Name":"Ann","Cached":99,"UID":5,"Nope":[1],"name":"x","IsLock":1,"Owner":"Bo"})"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Name, "Ann");
  EXPECT_EQ(read->UID, 5);
  EXPECT_TRUE(read->IsLock);
  EXPECT_EQ(read->Owner, "Bo");
  EXPECT_EQ(read->Level, 1);
  EXPECT_EQ(read->Cached, 7);
}

TEST_F(JsonSerializerTest, TopValuesThatAreNotObjectsAreErrors) {
  // Null is accepted for a record inside a record but not as the whole document.
  EXPECT_FALSE(Mapper().Deserialize<Hero>(Json("null")));
  EXPECT_FALSE(Mapper().Deserialize<Hero>(Json("[]")));

  JsonResult<Hero> parsed = Mapper().DeserializeFromString<Hero>(R"({"Level": 3})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Level, 3);
  // Broken JSON and well-formed JSON of the wrong kind end alike, with an empty path because no
  // field was reached.
  for (const char* text : {"", "{", "{\"Level\": 3,}", "[1]", "42", "nul"}) {
    JsonResult<Hero> bad = Mapper().DeserializeFromString<Hero>(text);
    ASSERT_FALSE(bad) << text;
    EXPECT_TRUE(bad.error().field.empty());
  }
}

TEST_F(JsonSerializerTest, DeepCopyThroughTheMapperGivesAnEqualRecord) {
  Hero hero;
  // Needs more than 32 bits, both in the shift and on the wire.
  hero.UID = 1LL << 40;
  hero.Owner = "Bo";
  hero.Level = 12;
  hero.Name = "Ann \"the\" \xE6\x98\x9F";
  hero.IsLock = true;
  hero.Elem = Element::Wind;
  hero.Score = 0.1;
  hero.Gems = {{1, 0.1f}, {2, -3e20f}};
  hero.Ids = {0, -1};
  hero.Words = {"", "w"};
  hero.Counters = {{"a", 1}};
  hero.Tags = {4};
  // One decimal at most, because vectors are rounded when written: 1.25 would come back as 1.2 and
  // fail the comparison.
  hero.Pos = engine::Vector3(1.5f, -2.0f, 0.0f);
  // Whole seconds only, since the slash form has no place for milliseconds.
  hero.GetTime = DateTime(2024, 2, 29, 23, 59, 59);
  // Set but empty: it has to come back as an empty string, not as an unset optional.
  hero.Title = "";
  hero.Main = {5, 1.0f / 3.0f};
  hero.Flags = {true, false};
  hero.Sockets = {{"left", {1, 2.0f}}, {"right", {}}};

  JsonResult<Hero> copy = Mapper().Deserialize<Hero>(Mapper().SerializeToJson(hero));
  ASSERT_TRUE(copy) << copy.error().ToString();
  EXPECT_EQ(*copy, hero);
}

TEST_F(JsonSerializerTest, ShortKeysWriteAndReadOnceLoaded) {
  Gem gem{4, 1.0f};
  EXPECT_EQ(Keys(Mapper().SerializeToJson(gem)), (std::vector<std::string>{"Id", "Power"}));

  // Each line is a name, then its key; a third column is ignored, and both line endings are
  // accepted.
  JsonSerializer::ReadMatchString("Id,i\r\nPower,p,ignored\n");
  EXPECT_EQ(JsonSerializer::GetKey("Id"), "i");
  EXPECT_EQ(JsonSerializer::GetKey("Level"), "Level");
  EXPECT_EQ(Keys(Mapper().SerializeToJson(gem)), (std::vector<std::string>{"i", "p"}));
  EXPECT_EQ(JsonSerializer::s_FieldKeyToNameMap.at("p"), "Power");

  struct Case {
    const char* json;
    int id;
  };
  // With a key loaded, both spellings are read. If both are present the full name wins, whichever
  // comes first.
  const Case cases[] = {{R"({"Id": 1})", 1}, {R"({"i": 2})", 2}, {R"({"i": 2, "Id": 3})", 3}, {R"({"Id": 3, "i": 2})", 3}};
  for (const Case& c : cases) {
    JsonResult<Gem> read = Mapper().Deserialize<Gem>(Json(c.json));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Id, c.id) << c.json;
  }

  // Switching the flag off leaves the tables loaded but unused: full names are written again, and
  // "i" becomes an unknown key, so Id stays 0.
  Mapper().IsUseKey = false;
  EXPECT_EQ(Keys(Mapper().SerializeToJson(gem)), (std::vector<std::string>{"Id", "Power"}));
  EXPECT_EQ(JsonSerializer::GetKey("Id"), "Id");
  EXPECT_EQ(Mapper().Deserialize<Gem>(Json(R"({"i": 2})"))->Id, 0);
}

TEST_F(JsonSerializerTest, KeyLinesThatAreShortEmptyOrRepeatedChangeNothing) {
  // Starts with a UTF-8 byte order mark, which must not become part of the first name. The literal
  // is split after it because the A of AID would otherwise be read as another hex digit. Only AID,
  // Other and Last give entries; the second AID line is dropped.
  JsonSerializer::ReadMatchString("\xEF\xBB\xBF" "AID,a\n\nSolo\n\r\nAID,b\nOther,a\nLast,z");
  EXPECT_EQ(JsonSerializer::s_FieldNameToKeyMap.size(), 3u);
  EXPECT_EQ(JsonSerializer::GetKey("AID"), "a");
  EXPECT_EQ(JsonSerializer::GetKey("Solo"), "Solo");
  EXPECT_EQ(JsonSerializer::GetKey("Last"), "z");
  // Two names on one key: the later one owns the reverse entry.
  EXPECT_EQ(JsonSerializer::s_FieldKeyToNameMap.at("a"), "Other");

  // A later load adds new names but does not replace a key already given.
  JsonSerializer::ReadMatchString("AID,c\nNew,n");
  EXPECT_EQ(JsonSerializer::GetKey("AID"), "a");
  EXPECT_EQ(JsonSerializer::GetKey("New"), "n");
}

TEST_F(JsonSerializerTest, AddClassNumbersTheFieldsThatHaveNoKey) {
  JsonSerializer::ReadMatchString("Power,pw");
  JsonSerializer::AddClass<Gem>();
  EXPECT_EQ(JsonSerializer::GetKey("Id"), "1");
  EXPECT_EQ(JsonSerializer::GetKey("Power"), "pw");
  // Id already has a key, so this changes nothing and uses up no number; Extra then gets 2.
  JsonSerializer::AddField("Id");
  JsonSerializer::AddField("Extra");
  EXPECT_EQ(JsonSerializer::GetKey("Id"), "1");
  EXPECT_EQ(JsonSerializer::GetKey("Extra"), "2");
  EXPECT_EQ(JsonSerializer::s_FieldKeyToNameMap.at("2"), "Extra");
}

TEST_F(JsonSerializerTest, DescribedClassesMapOwnFieldsOfAnyAccessButNotABasesPrivateOnes) {
  boost::json::object out = Mapper().SerializeToJson(Opened{});
  EXPECT_EQ(Keys(out), (std::vector<std::string>{"Own", "mine_", "Visible", "Shared"}));

  // Read as its own type, Sealed has its private member filled; through Opened below the same key
  // is unknown and hidden_ stays 3.
  JsonResult<Sealed> sealed = Mapper().Deserialize<Sealed>(Json(R"({"hidden_": 30})"));
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->GetHidden(), 30);
  JsonResult<Opened> opened = Mapper().Deserialize<Opened>(Json(R"({"hidden_": 30})"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetHidden(), 3);
}

TEST_F(JsonSerializerTest, RecordsWithoutAnEmptyConstructorAreFilledFromTheirFallback) {
  Fixed fallback(1);
  fallback.Extra = 2;
  // The result starts as a copy of the fallback, so Seed stays 1 and only Extra changes, while the
  // fallback itself is untouched.
  JsonResult<Fixed> read = Mapper().Deserialize<Fixed>(Json(R"({"Extra": 5})"), fallback);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Seed, 1);
  EXPECT_EQ(read->Extra, 5);
  EXPECT_EQ(fallback.Extra, 2);

  JsonResult<Holder> holder = Mapper().Deserialize<Holder>(Json(R"({"Inner": {"Extra": 6}})"));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->Inner.Seed, 9);
  EXPECT_EQ(holder->Inner.Extra, 6);
}

TEST_F(JsonSerializerTest, DeserializeToObjectReadsSingleValues) {
  // List elements follow the same rules as int fields: 2.5 rounds to 2 and "3" is parsed.
  JsonResult<std::vector<int>> list = Mapper().DeserializeToObject<std::vector<int>>(Json("[1, 2.5, \"3\"]"));
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<int>{1, 2, 3}));
  JsonResult<Element> bad = Mapper().DeserializeToObject<Element>(Json(R"("Earth")"));
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().field.empty());
  // The cast gives the null pointer a record type, which a bare nullptr lacks.
  EXPECT_EQ(Mapper().SerializeToJson(static_cast<const Gem*>(nullptr)), boost::json::value(nullptr));
}

}  // namespace
