#pragma once

#include "items/model/testing/ItemTablesFixture.h"
#include "pets/model/PetAttackStaticData.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetFavoriteStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"

#include <gtest/gtest.h>

namespace pet_testing {

// The pet, fate and dispatch tables back to empty, with the item area's.
inline void ResetPetTables() {
  item_testing::ResetItemTables();
  PetShowStaticData::ClearStaticData();
  PetLevelRefrenceStaticData::ClearStaticData();
  PetLoveLevelStaticData::ClearStaticData();
  PetBehaviorStaticData::ClearStaticData();
  PetFavoriteStaticData::ClearStaticData();
  PetAttackStaticData::ClearStaticData();
  PetFateStaticData::ClearStaticData();
  PetFateSkillStaticData::ClearStaticData();
  PetQuestStaticData::ClearStaticData();
  PetQuestAbilityStaticData::ClearStaticData();
  PetQuestConditionStaticData::ClearStaticData();
  PetQuestRateRefrenceStaticData::ClearStaticData();
}

// Every test starts from empty tables and no script, and leaves them so.
class PetModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPetTables(); }
  void TearDown() override { ResetPetTables(); }
};

}  // namespace pet_testing
