/*
 * Loads small tables from inline text and checks what the chat and name filters star, reject or
 * let through. The fixture's helpers feed one table each, with the header line put in front of the
 * rows. The last two tests cover the load itself: a failing file, and the parsers that the
 * registry hands out for each edition.
 */
#include "tables/FilterStaticData.h"

#include "engine/testing/LogCapture.h"
#include "tables/StaticDataControl.h"

#include <gtest/gtest.h>

namespace {

class FilterStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // The word lists are static and outlive a test, so both tables are emptied before and after each
  // one; otherwise words loaded by one test would change the answers of the next.
  static void Clear() {
    FilterStaticData::ClearStaticData();
    NameFilterStaticData::ClearStaticData();
  }
  static void Chat(const std::string& rows) { ASSERT_TRUE(FilterStaticData::InitStaticData("ID,Word\n" + rows, true)); }
  static void Names(const std::string& rows) {
    ASSERT_TRUE(NameFilterStaticData::InitStaticData("ID,Word\n" + rows, true));
  }
};

TEST_F(FilterStaticDataTest, ChatLinesAreStarredExactlyWordByWordInTableOrder) {
  // The fourth row has no word. It stays in the list as an empty entry, and starring has to skip
  // it.
  Chat("1,darn\n2,ar\n3,Heck\n4,\n5,火焰\n");
  EXPECT_EQ(FilterStaticData::FilterStringList, (std::vector<std::string>{"darn", "ar", "Heck", "", "火焰"}));
  struct Case {
    std::string line;
    std::string starred;
  };
  // In "a bar" the word "darn" is not found, so "ar" stars the last two letters. In "darned" the
  // first word leaves "****ed", which no longer holds "ar".
  const Case cases[] = {
      {"darn darn darn", "**** **** ****"},
      {"DARN it", "DARN it"},           // case matters when starring
      {"a bar", "a b**"},               // "ar" still hits where "darn" was not
      {"darned", "****ed"},             // "ar" no longer finds the starred word
      {"Heck, heck", "****, heck"},
      {"火焰之剑", "**之剑"},            // stars per 16-bit unit
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterStaticData::FilterChange(c.line), c.starred) << c.line;
}

TEST_F(FilterStaticDataTest, ChatCheckRejectsListedWordsIgnoringCase) {
  // Two words are listed with capitals and searched for in another case, so the list and the text
  // must both be lowered, beyond the ASCII letters too.
  Chat("1,darn\n2,\n3,ДУРАК\n4,Été\n");
  EXPECT_FALSE(FilterStaticData::FilterCheck("darn"));
  EXPECT_FALSE(FilterStaticData::FilterCheck("oh DARN it"));
  EXPECT_FALSE(FilterStaticData::FilterCheck("ты дурак"));
  EXPECT_FALSE(FilterStaticData::FilterCheck("un ÉTÉ chaud"));
  EXPECT_TRUE(FilterStaticData::FilterCheck("a fine day"));
  EXPECT_TRUE(FilterStaticData::FilterCheck("")) << "the row without a word matches nothing";
}

TEST_F(FilterStaticDataTest, NamesAreCheckedAgainstTheNameListThenTheChatList) {
  Chat("1,darn\n");
  // "GM" is found inside "xXgmXx" because the name is lowered to "xxgmxx" and the word to "gm".
  Names("1,admin\n2,GM\n");
  struct Case {
    std::string name;
    bool allowed;
  };
  const Case cases[] = {
      {"Hero", true},
      {"admin", false},
      {"ADMIN", false},      // the name list ignores case
      {"xXgmXx", false},
      {"Darnell", false},    // passes the name list, caught by the chat list
      {"Sir Hero", false},   // a blank
      {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFilterStaticData::FilterCheck(c.name), c.allowed) << c.name;
}

TEST_F(FilterStaticDataTest, EmptyListsPassEverythingButNamesWithBlanks) {
  EXPECT_EQ(FilterStaticData::FilterChange("darn"), "darn");
  EXPECT_TRUE(FilterStaticData::FilterCheck("darn"));
  EXPECT_TRUE(NameFilterStaticData::FilterCheck("admin"));
  // With no words loaded, the blank alone is enough to reject this name.
  EXPECT_FALSE(NameFilterStaticData::FilterCheck("two words"));
}

TEST_F(FilterStaticDataTest, ARowWithoutAnIdFailsTheFileAndLeavesNoWords) {
  Chat("1,darn\n");
  // Capturing starts after the good load, so the error counted below comes from the failing one.
  engine::testing::LogCapture log;
  EXPECT_FALSE(FilterStaticData::InitStaticData("ID,Word\n2,heck\n,orphan\n", true));
  // Both the word of the earlier load and "heck", whose own row is well formed, must be gone.
  EXPECT_TRUE(FilterStaticData::FilterStringList.empty());
  EXPECT_TRUE(FilterStaticData::FilterCheck("heck"));
  EXPECT_GE(log.Count(engine::LogLevel::Error, "FilterStaticData"), 1);
}

TEST_F(FilterStaticDataTest, TheRegistryLoadsTheEditionsFilterFiles) {
  struct Case {
    GameArea area;
    std::string chat;
    std::string names;
  };
  const Case cases[] = {
      {GameArea::Taskel, "StaticData/Filter", "StaticData/NameFilter"},
      {GameArea::Global, "StaticData/Filter", "StaticData/NameFilter"},
      {GameArea::SouthAsia, "StaticData/Filter_SouthAsia", "StaticData/NameFilter_SouthAsia"},
      {GameArea::Korea, "StaticData/Filter_Korea", "StaticData/NameFilter_Korea"},
  };
  for (const Case& c : cases) {
    const StaticDataInfoList tables = StaticDataControl::FilterTables(c.area);
    const StaticDataInfo* chat = tables.Find(c.chat);
    const StaticDataInfo* names = tables.Find(c.names);
    // A missing table ends the test here, before either pointer is used.
    ASSERT_TRUE(chat && names) << c.chat;
    ASSERT_TRUE(chat->Parser("ID,Word\n1,darn\n", true));
    ASSERT_TRUE(names->Parser("ID,Word\n1,admin\n", true));
    EXPECT_FALSE(FilterStaticData::FilterCheck("darn"));
    // "admin" is only in the name table, so this rejection shows that the second parser filled the
    // name list and not the chat list.
    EXPECT_FALSE(NameFilterStaticData::FilterCheck("admin"));
    // Without this, words left from one edition could satisfy the checks of the next.
    Clear();
  }
}

}  // namespace
