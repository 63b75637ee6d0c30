/*
 * Reward entries are checked against two item rows, 7 with an icon and 8 without, while 77 stands
 * for an id missing from the table. The cases cover the fallbacks for pictures and names, the
 * exact text formats, and the mapping of an event table from JSON.
 */
#include "items/model/RewardItem.h"

#include "events/model/RewardItems.h"
#include "foundation/core/JsonSerializer.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Item names read as their text keys: no text table is loaded.
class RewardItemTest : public item_testing::ItemModelTest {
 protected:
  // The base set-up runs first, then the item rows are loaded for the test.
  void SetUp() override {
    ItemModelTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,NAME,ICON\n7,16,Sword,Icon/Item/sword\n8,16,Shield,\n");
  }

  static RewardItem Entry(std::string id, int count, std::string icon = {}) {
    RewardItem entry;
    entry.ID = std::move(id);
    entry.Count = count;
    entry.Icon = std::move(icon);
    return entry;
  }
};

TEST_F(RewardItemTest, AnOwnIconWinsOverTheItemsAndAMissingItemHasNoPicture) {
  EXPECT_EQ(Entry("7", 1, "event_gift").IconFullName(), "Icon/Item/event_gift");
  EXPECT_EQ(Entry("7", 1).IconFullName(), "Icon/Item/sword");
  EXPECT_EQ(Entry("8", 1).IconFullName(), "") << "an item without ICON";
  EXPECT_EQ(Entry("77", 1).IconFullName(), "");
  // The own picture is chosen before the table is read, so an unknown id does not matter.
  EXPECT_EQ(Entry("77", 1, "own").IconFullName(), "Icon/Item/own") << "the own picture needs no item";
}

TEST_F(RewardItemTest, NamesOfAKnownAndAMissingItem) {
  const RewardItem known = Entry("7", 3);
  EXPECT_EQ(known.ItemName(), "Sword");
  EXPECT_EQ(known.SelectItemName(), "7: Sword");
  EXPECT_EQ(known.Name_ID_Count(), "Sword(7) X 3");

  const RewardItem missing = Entry("77", 2);
  EXPECT_EQ(missing.ItemStaticData(), nullptr);
  EXPECT_EQ(missing.ItemName(), "");
  EXPECT_EQ(missing.SelectItemName(), "");
  // Only the name is missing; the id and count are still printed, so the text starts at the
  // bracket.
  EXPECT_EQ(missing.Name_ID_Count(), "(77) X 2");
}

TEST_F(RewardItemTest, TheShownNameFallsBackThroughTheLanguagesToTheItemName) {
  struct Case {
    const char* what;
    std::vector<LanguageString> names;
    std::string shown;
  };
  // The language asked for is JPN throughout. The last case has a JPN entry with empty text, which
  // must count as no name and not be shown as a blank.
  const std::vector<Case> cases = {
      {"the current language", {{"ENG", "Gift"}, {"JPN", "Okurimono"}}, "Okurimono"},
      {"English when the language is missing", {{"CHT", "Li"}, {"ENG", "Gift"}}, "Gift"},
      {"the first entry without either", {{"CHT", "Li"}, {"KOR", "Seonmul"}}, "Li"},
      {"the item's name without entries", {}, "Sword"},
      {"the item's name for an empty text", {{"JPN", ""}}, "Sword"},
  };
  for (const Case& c : cases) {
    RewardItem entry = Entry("7", 1);
    entry.Name_Lang.ValueList = c.names;
    EXPECT_EQ(entry.ShowName(Languages::JPN), c.shown) << c.what;
  }
}

TEST_F(RewardItemTest, TheSimpleEntryReadsAsNameIdAndCount) {
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces. The format differs from Name_ID_Count: a space before the bracket and a small x.
  EXPECT_EQ((RewardItemSimple{"7", 4}).ToString(), "Sword (7) x 4");
  EXPECT_EQ((RewardItemSimple{"77", 4}).ToString(), "77 x 4");
}

TEST_F(RewardItemTest, AnEventTableOfEntriesMapsFromTheServersJson) {
  const boost::json::object reply = boost::json::parse(R"({
    "Version": "3", "_id": "ev1",
    "AllRewardItems": [
      {"IndexID": 2, "ID": "7", "Count": 5, "Icon": "ev_icon",
       "Name_Lang": {"ValueList": [{"Lang": "ENG", "Value": "Blade"}]}},
      {"IndexID": 3, "ID": "8", "Count": 1}]})")
                                          .as_object();
  // The second entry omits Icon and Name_Lang, so this also checks that absent members keep their
  // defaults and do not fail the mapping.
  JsonResult<RewardItems> table = JsonSerializer::s_JsonSerializer.Deserialize<RewardItems>(reply);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Version, "3");
  EXPECT_EQ(table->_id, "ev1");
  ASSERT_EQ(table->AllRewardItems.size(), 2u);
  const RewardItem& first = table->AllRewardItems[0];
  EXPECT_EQ(first.IndexID, 2);
  EXPECT_EQ(first.Count, 5);
  EXPECT_EQ(first.IconFullName(), "Icon/Item/ev_icon");
  // KOR is not among the names, so the English one is shown; the second entry has no names and
  // falls back to its item.
  EXPECT_EQ(first.ShowName(Languages::KOR), "Blade");
  EXPECT_EQ(table->AllRewardItems[1].ShowName(Languages::KOR), "Shield");
}

}  // namespace
