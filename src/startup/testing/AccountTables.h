/*
 * Fills the static design tables from short texts and builds feature switch texts for tests. Each
 * filler puts the header line in front of the caller's rows, so a test writes only values,
 * separated by commas in that column order. The tables are shared by the whole process, so Clear
 * has to run between tests or rows carry over.
 */
#pragma once

#include "foundation/core/BaseBitData.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace account_testing {

// The design tables the account copy reads, filled from short texts and
// emptied again after each test.
struct AccountTables {
  // A failed ASSERT_TRUE leaves only this function, not the calling test, which goes on with
  // whatever the table then holds.
  static void Levels(const std::string& rows) {
    ASSERT_TRUE(LevelEventStaticData::InitStaticData(
        "Level,NeedExp,EuipLvRestrict,PetLvRestrict,PetMissionCount,EnergyLimit,EnergyGive,VersionControl\n" + rows,
        true));
  }
  static void PublicVariables(const std::string& rows) {
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\n" + rows, true));
  }
  static void Items(const std::string& rows) {
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT,IsCountBag\n" + rows, true));
  }
  static void Scenes(const std::string& rows) {
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,ClassID,SceneType,VERSION_SWITCH\n" + rows, true));
  }
  static void Characters(const std::string& rows) {
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,TYPE,LEVEL,NormalSkills,Skills,DashSkill,ChangeSkill\n" + rows,
                                                    true));
  }
  static void Clear() {
    LevelEventStaticData::ClearStaticData();
    PublicVariableStaticData::s_StaticDataMap.clear();
    ItemStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    CharacterStaticData::ClearStaticData();
  }
};

// A switch text with the given feature ids on.
inline std::string Switches(std::initializer_list<int> on) {
  // The 80 zero bytes make room for 640 switches, all off; an empty list therefore gives a text
  // with nothing on.
  BaseBitData bits;
  bits.Bytes.assign(80, 0);
  for (int id : on) bits.SetIndex(id);
  return bits.GetBitString();
}

}  // namespace account_testing
