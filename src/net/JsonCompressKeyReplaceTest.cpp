/*
 * Checks the key renaming on whole documents by comparing serialized text, which tests the member
 * order along with the names. Each map is loaded through ReadMatchString from lines that give the
 * full name and then the short key. Those maps are static, so the fixture clears them before and
 * after each test to keep one test's keys out of the next.
 */
#include "net/JsonCompressKeyReplace.h"

#include "engine/testing/LogCapture.h"
#include "foundation/core/JsonSerializer.h"

#include <gtest/gtest.h>

namespace {

class JsonCompressKeyReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override { JsonSerializer::ResetKeysForTests(); }
  void TearDown() override { JsonSerializer::ResetKeysForTests(); }

  // The parsed object needs a name because KeyToName edits it in place. The returned reference
  // points to that local, so the text is made before it goes away.
  static std::string Expanded(std::string_view text) {
    boost::json::object reply = boost::json::parse(text).as_object();
    return boost::json::serialize(JsonCompressKeyReplace::Instance().KeyToName(reply));
  }
};

TEST_F(JsonCompressKeyReplaceTest, WithoutAKeyMapARepliesPassesUnchanged) {
  EXPECT_EQ(Expanded(R"({"b":1,"a":[{"c":2}],"d":"b"})"), R"({"b":1,"a":[{"c":2}],"d":"b"})");
}

TEST_F(JsonCompressKeyReplaceTest, RenamesShortKeysAtEveryDepthAndOnlyNames) {
  JsonSerializer::ReadMatchString("Items,i\nCount,c\nRole,r\nLevel,l\n");
  struct Case {
    const char* reply;
    const char* expanded;
  };
  // In the first case "Utc" is not in the map and moves ahead of the renamed "Items". The same
  // happens one level down, where "Other" comes before "Count" although "c" was written first.
  const Case cases[] = {
      // Renamed members follow the ones that keep their names.
      {R"({"i":[{"c":3,"Other":{"l":2}}],"Utc":5})", R"({"Utc":5,"Items":[{"Other":{"Level":2},"Count":3}]})"},
      // An unknown member keeps its name and its value is still walked.
      {R"({"Box":{"Inner":[[{"r":{"l":1}}]]}})", R"({"Box":{"Inner":[[{"Role":{"Level":1}}]]}})"},
      // Texts that equal a short key stay texts.
      {R"({"Name":"i","List":["c","l"]})", R"({"Name":"i","List":["c","l"]})"},
      // Array elements keep their places, plain ones included.
      {R"({"i":[1,{"c":1},null,{"c":2}]})", R"({"Items":[1,{"Count":1},null,{"Count":2}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expanded(c.reply), c.expanded) << c.reply;
}

TEST_F(JsonCompressKeyReplaceTest, ChangesTheParsedObjectInPlace) {
  JsonSerializer::ReadMatchString("Count,c\n");
  boost::json::object reply = boost::json::parse(R"({"c":1})").as_object();
  boost::json::object& result = JsonCompressKeyReplace::Instance().KeyToName(reply);
  // Compares addresses: the result must be the caller's own object, not an equal copy.
  EXPECT_EQ(&result, &reply);
  EXPECT_TRUE(reply.contains("Count"));
}

TEST_F(JsonCompressKeyReplaceTest, AReplyHoldingAShortKeyAndItsFullNameKeepsTheFullName) {
  JsonSerializer::ReadMatchString("Count,c\nItems,i\n");
  engine::testing::LogCapture log;
  // The clash occurs twice, in the outer object and in the array element. Both times the short
  // key's value (1 and 4) is dropped and the full name's value (2 and 3) stays, which accounts for
  // the two warnings.
  EXPECT_EQ(Expanded(R"({"c":1,"Count":2,"i":[{"Count":3,"c":4}]})"), R"({"Count":2,"Items":[{"Count":3}]})");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "holds both 'c' and 'Count'"), 2);
}

TEST_F(JsonCompressKeyReplaceTest, ANameThatIsAlsoAShortKeyIsRenamedOnce) {
  // "a" stands for "b", and "b" for "c".
  JsonSerializer::ReadMatchString("b,a\nc,b\n");
  // The member "a" becomes "b" while the old "b" becomes "c". A second lookup would turn the 1
  // into "c" as well, and treating the old "b" as a clash would lose it.
  EXPECT_EQ(Expanded(R"({"a":1,"b":2})"), R"({"b":1,"c":2})");
}

TEST_F(JsonCompressKeyReplaceTest, TheInverseWalkWritesShortKeysAndPlainValuesAreLeftAlone) {
  JsonSerializer::ReadMatchString("Items,i\nCount,c\n");
  // The root is an array that also holds the bare text "Count", which must survive both directions
  // because it is a value and not a member name.
  boost::json::value doc = boost::json::parse(R"([{"Items":[{"Count":1}]},"Count"])");
  JsonCompressKeyReplace::Instance().NameToKeyObj(doc);
  EXPECT_EQ(boost::json::serialize(doc), R"([{"i":[{"c":1}]},"Count"])");
  JsonCompressKeyReplace::Instance().KeyToNameObj(doc);
  EXPECT_EQ(boost::json::serialize(doc), R"([{"Items":[{"Count":1}]},"Count"])");

  // A lone string is neither object nor array, so it stays "c" even though the map knows that key.
  boost::json::value plain = "c";
  JsonCompressKeyReplace::Instance().KeyToNameObj(plain);
  EXPECT_EQ(plain, boost::json::value("c"));
}

}  // namespace
