// The sample item and drop tables under content/ load and refer to each other.

#include "engine/testing/ShippedContent.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/ItemTables.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "tables/StaticDataControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The path comes without its extension, so one string serves both to find a table in the registry
// and to read its text.
std::string ReadContent(const std::string& path) {
  return engine::testing::ShippedText(path + ".txt");
}

// Each test starts with the item table and the four drop tables read from the sample content,
// loaded by force so that rows left from before do not stay. A load that fails in SetUp keeps the
// test body from running. What a test needs beyond these tables it loads itself.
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

  void TearDown() override {
    // The equipment test fills the character table, so it is emptied here to keep its rows out of
    // the next test.
    CharacterStaticData::ClearStaticData();
    ItemModelTest::TearDown();
  }

  static bool IsItem(const std::string& id) { return ItemStaticData::GetStaticData(id) != nullptr; }
  static bool IsAttribute(const std::string& id) { return AttributeStaticData::s_StaticDataMap.contains(id); }

  // A table through the parser the item area registered for it, as the
  // game's loader runs it.
  static void LoadRegistered(const std::string& path) {
    // Registration has to come before the search, which looks for the path in the plain, the
    // global and the default list in that order and keeps the first entry found.
    ItemTables::Register();
    const StaticDataInfo* entry = nullptr;
    for (const StaticDataInfoList* list :
         {&StaticDataControl::StaticDataInfoMap(), &StaticDataControl::StaticDataInfoMap_Global(),
          &StaticDataControl::StaticDataInfoMap_Default()})
      if (!entry) entry = list->Find(path);
    // A failed ASSERT leaves only this function: the calling test is marked failed but runs on
    // with the table not loaded.
    ASSERT_NE(entry, nullptr) << path;
    // The parser runs without force. A table that keeps its first load must therefore be empty by
    // now, or the text is passed over and the result is still true.
    ASSERT_TRUE(entry->Parser(ReadContent(path), false)) << path;
  }
};

TEST_F(ItemContent, TheItemTableHasEveryKindTheGameNamesAndTheirTexts) {
  // The && stops at an id without a row, so a missing item fails the check before IsDKP is called
  // through a null pointer.
  for (std::string_view id : {ItemStaticData::MoneyItemID, ItemStaticData::GoldItemID, ItemStaticData::EnergyItemID,
                              ItemStaticData::ExpItemID, ItemStaticData::GuildPointItemID,
                              ItemStaticData::StarDKPItemID, ItemStaticData::RuneDust})
    EXPECT_TRUE(IsItem(std::string(id)) && ItemStaticData::GetStaticData(id)->IsDKP()) << id;
  ASSERT_NE(ItemStaticData::EnergyItemStaticData, nullptr);

  // Kinds and roles are gathered over the whole table and compared after the loop, since no single
  // row can show that the content covers them.
  std::set<std::string> kinds;
  std::set<std::string> roles;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    kinds.insert(std::to_string(row.TYPE));
    // A piece without EQUIP_ROLE adds an empty string to the set, which makes the comparison with
    // 3 and 4 below fail.
    if (row.IsEquipType()) roles.insert(row.EQUIP_ROLE.value_or(""));
    if (row.IsTreasureBox()) {
      EXPECT_NE(DropMainStaticData::GetStaticData(row.DropID()), nullptr) << id;
    }
    if (!row.BreakItem.empty()) {
      EXPECT_TRUE(IsItem(row.BreakItem)) << id;
    }
  }
  // Further kinds may exist beside these seven, while the hero types in the next check must be
  // exactly the two named.
  for (const char* kind : {"0", "2", "4", "9", "10", "16", "17"}) EXPECT_TRUE(kinds.contains(kind)) << kind;
  EXPECT_EQ(roles, (std::set<std::string>{"3", "4"})) << "equipment of two hero types";

  const std::string english = ReadContent("StaticData/Text/ENG");
  const std::string chinese = ReadContent("StaticData/Text/CHS");
  // The newline before and the @ after make a key match only as a whole at the start of a line: AB
  // is found neither in XAB@ nor in ABC@. The first line of a text has no newline before it and so
  // does not count.
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    EXPECT_NE(english.find("\n" + row.NAME + "@"), std::string::npos) << row.NAME;
    EXPECT_NE(chinese.find("\n" + row.NAME + "@"), std::string::npos) << row.NAME;
  }
}

TEST_F(ItemContent, DropsNameExistingItemsAndGroupsInBothEditions) {
  // Only the plain tables are loaded in SetUp. As the global texts must equal them, the checks
  // below speak for both editions.
  for (const char* table : {"DropMain", "DropManager", "DropGroup", "ExtraDrop"})
    EXPECT_EQ(ReadContent(std::string("StaticData/") + table), ReadContent(std::string("StaticData_Global/") + table))
        << table;
  for (const auto& [id, rows] : DropMainStaticData::s_StaticDataMap) {
    for (const DropMainStaticData& row : rows) {
      SCOPED_TRACE(id + " " + row.DropType + " " + row.DropRefrence);
      // What DropRefrence has to lead to depends on the type: one existing item, tags that match
      // at least one item, or a list of groups that must each have rows.
      if (row.IsType(DropMainStaticData::eDropType::Item)) {
        EXPECT_TRUE(IsItem(row.DropRefrence));
      } else if (row.IsType(DropMainStaticData::eDropType::Tag)) {
        EXPECT_FALSE(DropMainStaticData::GetTagItems(row.Tags(), "", nullptr).empty());
      } else {
        // A row of some fourth type ends the whole test here, because its reference could not be
        // checked.
        ASSERT_TRUE(row.IsType(DropMainStaticData::eDropType::Drop));
        for (std::string_view group : DataTable::SplitCell(row.DropRefrence))
          EXPECT_FALSE(DropGroupStaticData::GetStaticData(group).empty());
      }
      EXPECT_LE(row.Min, row.Max);
    }
  }
  // A group row may carry "0" in ITEM without there being an item of that id; other values must be
  // real items.
  for (const auto& [group, rows] : DropGroupStaticData::s_StaticDataMap)
    for (const DropGroupStaticData& row : rows)
      EXPECT_TRUE(row.ITEM == "0" || IsItem(row.ITEM)) << group << " " << row.ITEM;
  for (const auto& [id, row] : DropManagerStaticData::s_StaticDataMap)
    EXPECT_NE(DropMainStaticData::GetStaticData(id), nullptr) << id;
  for (const auto& [id, rows] : ExtraDropStaticData::s_StaticDataMap)
    for (const ExtraDropStaticData& row : rows) EXPECT_TRUE(IsItem(row.Item)) << id;

  // These two checks are tied to the numbers in the sample rows, so an edit to those drops has to
  // be carried over here.
  EXPECT_EQ(DropManagerStaticData::GetShowItemDrops("9101-9111", ""),
            (InsertionOrderedMap<int32_t>{{"1", 300}, {"3001", 2}, {"12", 10}}));
  EXPECT_EQ(DropManagerStaticData::GetStaticData("9901")->UIShowDropRateList("").size(), 2u);
}

TEST_F(ItemContent, TheEquipmentTablesLoadThroughTheRegistryAndReferToEachOther) {
  // Attributes, attribute groups and characters are loaded directly, not through the registry; the
  // checks below look up ids in them, so they must be there first.
  ASSERT_TRUE(AttributeStaticData::InitStaticData(ReadContent("StaticData/Attribute"), true));
  ASSERT_TRUE(AttributeGroupStaticData::InitStaticData(ReadContent("StaticData/AttributeGroup"), true));
  ASSERT_TRUE(CharacterStaticData::InitStaticData(ReadContent("StaticData/Character"), true));
  // Both texts go through the registry below. Since they are equal, the level checks hold
  // whichever of them the rows came from.
  EXPECT_EQ(ReadContent("StaticData/EquipLevelGroup"), ReadContent("StaticData_Global/EquipLevelGroup"));
  for (const char* table :
       {"StaticData/Equipment", "StaticData/EquipClass", "StaticData/Equipset", "StaticData/EquipShow",
        "StaticData/Gem", "StaticData_Global/EquipLevelGroup", "StaticData/EquipLevelGroup",
        "StaticData/EquipMajorAttrGroup", "StaticData/EquipMainAttrRefrence", "StaticData/EquipSubAttrGroup"})
    LoadRegistered(table);
  const std::string english = ReadContent("StaticData/Text/ENG");
  auto hasText = [&](const std::string& key) { return english.find("\n" + key + "@") != std::string::npos; };

  std::set<int32_t> holeColours;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    SCOPED_TRACE(id);
    if (row.IsEquipType()) {
      EXPECT_NE(EquipStaticData::GetStaticData(row.Value), nullptr);
      for (const std::string& look : row.EquipShows())
        EXPECT_TRUE(look.empty() || EquipShowStaticData::GetStaticData(look)) << look;
    }
    if (row.IsGem()) {
      const GemStaticData* gem = row.GemStaticData();
      ASSERT_NE(gem, nullptr);
      holeColours.insert(gem->Color);
      // A gem may leave AttributeGroup or UpgradeItemID blank, but a value that is set must lead
      // to a row.
      EXPECT_TRUE(gem->AttributeGroup.empty() || AttributeGroupStaticData::GetAttributeGroupData(gem->AttributeGroup));
      EXPECT_TRUE(gem->UpgradeItemID.empty() || IsItem(gem->UpgradeItemID));
    }
  }
  EXPECT_EQ(holeColours, (std::set<int32_t>{1, 2})) << "gems of two hole colours";

  for (const auto& [id, row] : EquipStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    // Two paths start at a piece: LevelGroup gives its level rows, and MajorAttrGroup gives a
    // reference that, together with a level, finds the main attribute. Both results are
    // dereferenced below, hence the ASSERTs.
    const std::vector<EquipLevelGroupStaticData>* levels = EquipLevelGroupStaticData::GetStaticDataList(row.LevelGroup);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->size(), 5u);
    const EquipMajorAttrGroupStaticData* major =
        EquipMajorAttrGroupStaticData::GetStaticDataByGroupID(row.MajorAttrGroup);
    ASSERT_NE(major, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
      // Position 0 must hold level 1 and position 4 level 5, so the rows have to stand in level
      // order without a gap.
      EXPECT_EQ((*levels)[i].Level, static_cast<int32_t>(i) + 1) << "one row per level from 1";
      const EquipMainAttrRefrenceStaticData* main =
          EquipMainAttrRefrenceStaticData::GetStaticData(major->MainAttrRefrence, (*levels)[i].Level);
      ASSERT_NE(main, nullptr) << "a main attribute at every level";
      EXPECT_TRUE(IsAttribute(main->AttributeID));
    }
    ASSERT_NE(EquipSubAttrGroupStaticData::s_EquipSubAttrDataGroupMap.get(row.SubAttrGroup), nullptr);
    // An empty GemHole is counted as no holes by itself, because splitting an empty cell gives one
    // empty entry and not none. A cell with three entries must give three holes.
    EXPECT_EQ(row.HoleList().size(), row.GemHole.empty() ? 0 : DataTable::SplitCell(row.GemHole).size());
    EXPECT_TRUE(row.SetID.empty() || EquipsetStaticData::GetStaticData(row.SetID));
  }
  // Set by rows anywhere in the table: Absolute of 1 or more sets the first flag, a lower value
  // the second. A table with nothing but 0 there would fail the check after the loop.
  bool guaranteed = false;
  bool weighted = false;
  for (const auto& [id, row] : EquipSubAttrGroupStaticData::s_StaticDataMap) {
    EXPECT_TRUE(IsAttribute(row.AttributeID)) << id;
    EXPECT_LT(row.ValueMin, row.ValueMax) << id;
    (row.Absolute >= 1 ? guaranteed : weighted) = true;
  }
  EXPECT_TRUE(guaranteed && weighted) << "a pool with guaranteed and weighted rows";

  // A class row is keyed by an item id. That item's Value leads to the piece, whose ClassGroup
  // must agree with the one in the row.
  for (const auto& [id, row] : EquipClassStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(IsItem(id));
    const EquipStaticData* piece = EquipStaticData::GetStaticData(ItemStaticData::GetStaticData(id)->Value);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->ClassGroup, row.ClassGroup);
    // A row that names a next item must lead to another class row and ask for materials. A row
    // without one ends its chain and may ask for none.
    if (!row.NextItemID.empty()) {
      EXPECT_NE(EquipClassStaticData::GetStaticData(row.NextItemID), nullptr);
      EXPECT_FALSE(row.EquipClassMaterialMap.empty());
    }
    for (const auto& [material, count] : row.EquipClassMaterialMap) EXPECT_TRUE(IsItem(material)) << material;
    // The exclusive attribute and its text are required only of rows that name a hero.
    if (!row.ExclusiveRole.empty()) {
      EXPECT_NE(CharacterStaticData::GetStaticData(row.ExclusiveRole), nullptr);
      EXPECT_TRUE(IsAttribute(row.ExclusiveAttr));
      EXPECT_TRUE(hasText(row.ExclusiveDescription));
    }
  }
  EXPECT_EQ(EquipClassStaticData::GetExclusiveItems("2", false, -1), (std::vector<std::string>{"5201", "5211"}))
      << "the starting hero's two-step bow";
  EXPECT_FALSE(EquipClassStaticData::GetStaticData("5201")->IsMaxClass(""));

  for (const auto& [id, set] : EquipsetStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    // Unlike the optional columns of gems and pieces, these have no way out for a blank: the three
    // attributes, the five texts and the hero must all be found.
    for (const std::string* attribute : {&set.SetAttrID_2, &set.SetAttrID_4, &set.SetAttrID_6})
      EXPECT_TRUE(IsAttribute(*attribute)) << *attribute;
    for (const std::string* key : {&set.SetName, &set.description, &set.SetInfo_2, &set.SetInfo_4, &set.SetInfo_6})
      EXPECT_TRUE(hasText(*key)) << *key;
    EXPECT_NE(CharacterStaticData::GetStaticData(set.RoleType), nullptr);
    // An empty column splits into one empty entry, so a set without preview items is looked up
    // under the empty id here instead of being passed over.
    for (const std::string& item : set.SetReviewItemIDList()) EXPECT_TRUE(IsItem(item)) << item;
  }
}

TEST_F(ItemContent, TheForgeTablesLoadThroughTheRegistryAndNameExistingItems) {
  LoadRegistered("StaticData/GemMergeEvent");
  LoadRegistered("StaticData/ItemExchange");
  const std::string english = ReadContent("StaticData/Text/ENG");
  auto hasText = [&](const std::string& key) { return english.find("\n" + key + "@") != std::string::npos; };

  std::set<int32_t> kinds;
  for (const auto& [id, row] : ItemExchangeStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    kinds.insert(row.Type);
    EXPECT_TRUE(IsItem(row.SourceItem));
    EXPECT_TRUE(IsItem(row.TargetItem));
    EXPECT_GT(row.SourceCount, 0);
    EXPECT_GT(row.TargetCount, 0);
    // For types 3 to 6 the type is also the part number: a recipe of type 4 must make an item
    // whose EQUIP_PART is 4.
    if (row.Type >= 3 && row.Type <= 6) {
      EXPECT_EQ(ItemStaticData::GetStaticData(row.TargetItem)->EQUIP_PART, row.Type) << "makes a piece of its part";
    }
    if (row.IsType(ItemExchangeStaticData::eType::Role)) {
      EXPECT_TRUE(ItemStaticData::GetStaticData(row.SourceItem)->IsUniversalRoleFragmentItem());
      EXPECT_TRUE(ItemStaticData::GetStaticData(row.TargetItem)->IsFragmentItem());
    }
  }
  // The sets must be equal, so a recipe of type 8 would fail this just as a missing type 7 would.
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7})) << "a recipe of every kind";
  // The empty string has no switch set, so at least one recipe of this kind must be on offer
  // without any.
  EXPECT_FALSE(ItemExchangeStaticData::GetStaticDataList(ItemExchangeStaticData::eType::EquipMaterial, "").empty())
      << "recipes a new account is offered";

  bool empty = false;
  bool withPet = false;
  for (const auto& entry : GemMergeEventStaticData::s_StaticDataMap) {
    const GemMergeEventStaticData& row = entry.second;
    SCOPED_TRACE(entry.first);
    // An event that brings nothing is noted and left at that, as it needs neither text nor pet.
    if (row.IsEmptyEvent()) {
      empty = true;
      continue;
    }
    EXPECT_TRUE(hasText(row.Description));
    if (!row.PetID.empty()) {
      withPet = true;
      // The event's PetID is compared with what PetID() gives for each pet item, not with the
      // item's own id.
      const std::vector<const ItemStaticData*> pets = ItemStaticData::GetAllPetStaticData("");
      EXPECT_TRUE(
          std::any_of(pets.begin(), pets.end(), [&](const ItemStaticData* pet) { return pet->PetID() == row.PetID; }));
    }
  }
  EXPECT_TRUE(empty && withPet) << "an event that brings nothing and one with a pet";
}

}  // namespace
