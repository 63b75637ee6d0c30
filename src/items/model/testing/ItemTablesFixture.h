/*
 * Gives item tests a common starting point: static tables emptied, and no scripted random values
 * waiting. A test class derives from ItemModelTest, whose SetUp and TearDown both run
 * ResetItemTables, and then loads the tables it needs with Fill. The tables are static and shared
 * by all tests in the process, so a table that tests fill but the reset does not list would carry
 * its rows into later tests. IDs turns a list of row pointers into strings that are easy to
 * compare.
 */
#pragma once

#include "foundation/core/MathHelper.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "items/model/DropGroupStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipMainAttrRefrenceStaticData.h"
#include "items/model/EquipMajorAttrGroupStaticData.h"
#include "items/model/EquipShowStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/ExtraDropStaticData.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/ItemReferenceStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace item_testing {

// The item area's tables, the ones they read and the scripted draws, all
// back to empty.
inline void ResetItemTables() {
  ItemStaticData::ClearStaticData();
  ItemReferenceStaticData::ClearStaticData();
  DropMainStaticData::ClearStaticData();
  DropManagerStaticData::ClearStaticData();
  DropGroupStaticData::ClearStaticData();
  ExtraDropStaticData::ClearStaticData();
  EquipStaticData::ClearStaticData();
  EquipClassStaticData::ClearStaticData();
  EquipLevelGroupStaticData::ClearStaticData();
  EquipMajorAttrGroupStaticData::ClearStaticData();
  EquipMainAttrRefrenceStaticData::ClearStaticData();
  EquipSubAttrGroupStaticData::ClearStaticData();
  EquipsetStaticData::ClearStaticData();
  // The default equip set has a reset of its own, called in addition to clearing the table's rows.
  EquipsetStaticData::ResetDefaultEquipsetData();
  EquipShowStaticData::ClearStaticData();
  GemStaticData::ClearStaticData();
  GemMergeEventStaticData::ClearStaticData();
  ItemExchangeStaticData::ClearStaticData();
  RuneBasicStaticData::ClearStaticData();
  RuneLevelGroupStaticData::ClearStaticData();
  RuneMajorAttrGroupStaticData::ClearStaticData();
  RuneSubAttrGroupStaticData::ClearStaticData();
  RuneMainAttrRefrenceStaticData::ClearStaticData();
  RuneSetStaticData::ClearStaticData();
  PetStaticData::ClearStaticData();
  PetClassRefrenceStaticData::ClearStaticData();
  AttributeStaticData::ClearStaticData();
  AttributeGroupStaticData::ClearStaticData();
  FashionStaticData::ClearStaticData();
  LevelEventStaticData::ClearStaticData();
  // This table is emptied through its static map directly, unlike the ones above.
  PublicVariableStaticData::s_StaticDataMap.clear();
  // Scripted values left unused by one test would otherwise be taken by the first rolls of the
  // next.
  MathHelper::ClearScript();
}

// A table filled from its header and rows; the test fails when it does not load.
template <class Table>
void Fill(const std::string& inHeaderAndRows) {
  // A failed ASSERT returns from Fill alone: the test is marked as failed, but its body goes on
  // after the call. The table text is printed to show which load went wrong.
  ASSERT_TRUE(Table::InitStaticData(inHeaderAndRows, true)) << inHeaderAndRows;
}

// The ids of rows, in order.
template <class Row>
std::vector<std::string> IDs(const std::vector<const Row*>& rows) {
  std::vector<std::string> ids;
  // A null row becomes "<null>" and keeps its position, so a comparison reports it in place of a
  // crash.
  for (const Row* row : rows) ids.push_back(row ? row->ID : std::string("<null>"));
  return ids;
}

// Every test starts from empty item tables and no script, and leaves them so.
class ItemModelTest : public ::testing::Test {
 protected:
  // Resetting before the test as well covers rows left by tests that don't use this fixture. A
  // derived class that overrides SetUp or TearDown must call this version too.
  void SetUp() override { ResetItemTables(); }
  void TearDown() override { ResetItemTables(); }
};

}  // namespace item_testing
