/*
 * Checks which view ItemControl opens for each kind of item. SetUp fills the item, drop and skill
 * tables and installs hooks that append a line to "opened" instead of showing a screen. The test
 * then taps one item per case and compares that line, with an empty string standing for no view at
 * all.
 */
#include "items/screens/inventory/ItemControl.h"

#include "battle/model/SkillStaticData.h"
#include "hero/model/SkillTableSource.h"
#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Every kind the routing tells apart, and views that write down what opened.
class ItemControlTest : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    // The hooks and the skill rows are static and outlive a single test, so both are cleared
    // before being filled.
    ItemControl::ResetForTests();
    SkillStaticData::ClearStaticData();
    // Points skill lookups at the table filled below, so that "book" can reach its skill row.
    SkillTableSource::Install([](std::string_view id) -> const SkillStaticData* { return SkillStaticData::GetStaticData(id); });
    // "emptybox" and "lostbook" name a drop and a skill that no table holds, and "charm" is
    // equipment with part 0; they cover the branches where the usual view must not open.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Value,EQUIP_PART\n"
        "box,9,Chest,d1,\n"
        "emptybox,9,Hollow,d404,\n"
        "rune,10,,,\n"
        "runeview,14,,,\n"
        "book,8,,sk1,\n"
        "lostbook,8,,sk404,\n"
        "sword,2,,,6\n"
        "charm,2,,,0\n"
        "ore,16,,,\n");
    Fill<DropMainStaticData>("ID,DropType,DropRefrence,Rate,Count,Min,Max\nd1,Item,ore,1,,1,1\n");
    Fill<SkillStaticData>("ID,SKILL_NAME\nsk1,Slash\n");
    ItemControl::InfoViews& views = ItemControl::Views();
    views.ShowTreasureBox = [this](const std::string& drop, const std::string& name) {
      opened.push_back("box " + drop + " " + name);
    };
    views.ShowItemInfo = [this](const ItemData& item) { opened.push_back("item " + item.StaticID()); };
    views.ShowSkillInfo = [this](const SkillStaticData& skill) { opened.push_back("skill " + skill.ID); };
    views.ShowEquipInfo = [this](const ItemData& item) { opened.push_back("equip " + item.StaticID()); };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be removed before it is destroyed.
    ItemControl::ResetForTests();
    SkillTableSource::Install(nullptr);
    SkillStaticData::ClearStaticData();
    ItemModelTest::TearDown();
  }

  // Sets just the static id, which is what the row lookup goes by.
  static ItemData Item(const std::string& id) {
    ItemData item;
    item._StaticID = id;
    return item;
  }

  std::vector<std::string> opened;
};

TEST_F(ItemControlTest, EachKindOpensItsView) {
  struct Case {
    const char* id;
    const char* opens;
  };
  // "ghost" is in no table and covers the item without a row.
  const std::vector<Case> cases = {
      {"box", "box d1 Chest"},      {"emptybox", ""},         {"rune", "item rune"},
      {"runeview", "item runeview"}, {"book", "skill sk1"},   {"lostbook", ""},
      {"sword", "equip sword"},     {"charm", "item charm"},  {"ore", "item ore"},
      {"ghost", ""},
  };
  for (const Case& c : cases) {
    opened.clear();
    ItemControl::ShowItemInfo(Item(c.id));
    const std::string got = opened.empty() ? "" : opened.front();
    EXPECT_EQ(got, c.opens) << c.id;
    // The comparison above looks at the first entry alone; this catches a second view opened by
    // the same tap.
    EXPECT_LE(opened.size(), 1u) << c.id;
  }
}

}  // namespace
