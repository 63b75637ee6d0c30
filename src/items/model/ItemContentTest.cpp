// The sample item and drop tables under content/ load and refer to each other.

#include "engine/testing/ShippedContent.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string ReadContent(const std::string& path) {
  return engine::testing::ShippedText(path + ".txt");
}

class ItemContent : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData(ReadContent("StaticData/ITEM"), true));
    ASSERT_TRUE(DropMainStaticData::InitStaticData(ReadContent("StaticData/DropMain"), true));
    ASSERT_TRUE(DropManagerStaticData::InitStaticData(ReadContent("StaticData/DropManager"), true));
    ASSERT_TRUE(DropGroupStaticData::InitStaticData(ReadContent("StaticData/DropGroup"), true));
    ASSERT_TRUE(ExtraDropStaticData::InitStaticData(ReadContent("StaticData/ExtraDrop"), true));
  }

  static bool IsItem(const std::string& id) { return ItemStaticData::GetStaticData(id) != nullptr; }
};

TEST_F(ItemContent, TheItemTableHasEveryKindTheGameNamesAndTheirTexts) {
  for (std::string_view id : {ItemStaticData::MoneyItemID, ItemStaticData::GoldItemID, ItemStaticData::EnergyItemID,
                              ItemStaticData::ExpItemID, ItemStaticData::GuildPointItemID,
                              ItemStaticData::StarDKPItemID, ItemStaticData::RuneDust})
    EXPECT_TRUE(IsItem(std::string(id)) && ItemStaticData::GetStaticData(id)->IsDKP()) << id;
  ASSERT_NE(ItemStaticData::EnergyItemStaticData, nullptr);

  std::set<std::string> kinds;
  std::set<std::string> roles;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    kinds.insert(std::to_string(row.TYPE));
    if (row.IsEquipType()) roles.insert(row.EQUIP_ROLE.value_or(""));
    if (row.IsTreasureBox()) {
      EXPECT_NE(DropMainStaticData::GetStaticData(row.DropID()), nullptr) << id;
    }
    if (!row.BreakItem.empty()) {
      EXPECT_TRUE(IsItem(row.BreakItem)) << id;
    }
  }
  for (const char* kind : {"0", "2", "4", "9", "10", "16", "17"}) EXPECT_TRUE(kinds.contains(kind)) << kind;
  EXPECT_EQ(roles, (std::set<std::string>{"3", "4"})) << "equipment of two hero types";

  const std::string english = ReadContent("StaticData/Text/ENG");
  const std::string chinese = ReadContent("StaticData/Text/CHS");
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    EXPECT_NE(english.find("\n" + row.NAME + "@"), std::string::npos) << row.NAME;
    EXPECT_NE(chinese.find("\n" + row.NAME + "@"), std::string::npos) << row.NAME;
  }
}

TEST_F(ItemContent, DropsNameExistingItemsAndGroupsInBothEditions) {
  for (const char* table : {"DropMain", "DropManager", "DropGroup", "ExtraDrop"})
    EXPECT_EQ(ReadContent(std::string("StaticData/") + table), ReadContent(std::string("StaticData_Global/") + table))
        << table;
  for (const auto& [id, rows] : DropMainStaticData::s_StaticDataMap) {
    for (const DropMainStaticData& row : rows) {
      SCOPED_TRACE(id + " " + row.DropType + " " + row.DropRefrence);
      if (row.IsType(DropMainStaticData::eDropType::Item)) {
        EXPECT_TRUE(IsItem(row.DropRefrence));
      } else if (row.IsType(DropMainStaticData::eDropType::Tag)) {
        EXPECT_FALSE(DropMainStaticData::GetTagItems(row.Tags(), "", nullptr).empty());
      } else {
        ASSERT_TRUE(row.IsType(DropMainStaticData::eDropType::Drop));
        for (std::string_view group : DataTable::SplitCell(row.DropRefrence))
          EXPECT_FALSE(DropGroupStaticData::GetStaticData(group).empty());
      }
      EXPECT_LE(row.Min, row.Max);
    }
  }
  for (const auto& [group, rows] : DropGroupStaticData::s_StaticDataMap)
    for (const DropGroupStaticData& row : rows)
      EXPECT_TRUE(row.ITEM == "0" || IsItem(row.ITEM)) << group << " " << row.ITEM;
  for (const auto& [id, row] : DropManagerStaticData::s_StaticDataMap)
    EXPECT_NE(DropMainStaticData::GetStaticData(id), nullptr) << id;
  for (const auto& [id, rows] : ExtraDropStaticData::s_StaticDataMap)
    for (const ExtraDropStaticData& row : rows) EXPECT_TRUE(IsItem(row.Item)) << id;

  EXPECT_EQ(DropManagerStaticData::GetShowItemDrops("9101-9111", ""),
            (InsertionOrderedMap<int32_t>{{"1", 300}, {"3001", 2}, {"12", 10}}));
  EXPECT_EQ(DropManagerStaticData::GetStaticData("9901")->UIShowDropRateList("").size(), 2u);
}

}  // namespace
