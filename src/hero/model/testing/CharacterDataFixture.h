/*
 * Extends the hero test fixture with the battle, item, rune and pet tables and with builders for
 * the objects a test needs. The builders set fields directly in memory and load no table, so a
 * test that needs table rows fills them itself. Pet, Rune and Equip start from Item and then
 * attach the part that belongs to their kind.
 */
#pragma once

#include "battle/model/StatusData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "hero/model/CharacterData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/model/ItemData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <memory>
#include <string>

namespace chardata_testing {

// The hero, battle, item, rune and pet tables the battle numbers read start
// and end each test empty.
class CharacterDataTest : public hero_testing::HeroModelTest {
 protected:
  void SetUp() override {
    // The base class resets first here and last in TearDown, so the extra tables are cleared
    // inside the lifetime of the base set-up.
    HeroModelTest::SetUp();
    ResetMore();
  }
  void TearDown() override {
    ResetMore();
    HeroModelTest::TearDown();
  }

  // A further table that these tests fill has to be cleared here as well, or its rows would carry
  // over into the next test in the same process.
  static void ResetMore() {
    battle_testing::BattleModelTest::ResetAll();
    RuneBasicStaticData::ClearStaticData();
    RuneSetStaticData::ClearStaticData();
    PetLevelRefrenceStaticData::ClearStaticData();
    PetClassRefrenceStaticData::ClearStaticData();
    PetFateStaticData::ClearStaticData();
    PublicVariableStaticData::s_StaticDataMap.clear();
  }

  // An item of the table id, fitted to the hero (empty: in the bag).
  static ItemData Item(const std::string& uid, const std::string& tableID, const std::string& hero = "") {
    ItemData item;
    item._id = uid;
    item.ChangeStaticID(tableID);
    item.EquipRoleID = hero;
    return item;
  }
  static ItemData Pet(const std::string& uid, const std::string& petID, const std::string& hero, int32_t petClass = 0,
                      bool awakened = false) {
    // The table id is always "pet"; the kind of pet is told by PetID. Each call makes its own
    // PetData, so changing one built pet does not alter another.
    ItemData item = Item(uid, "pet", hero);
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = petID;
    item.PetData->Class = petClass;
    item.PetData->Awakened = awakened;
    return item;
  }
  static ItemData Rune(const std::string& uid, const std::string& runeID, const std::string& hero) {
    // As with pets, the table id is fixed, here to "rune", and RuneID tells the runes apart.
    ItemData item = Item(uid, "rune", hero);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = runeID;
    return item;
  }
  static ItemData Equip(const std::string& uid, const std::string& tableID, const std::string& equipID,
                        const std::string& hero) {
    ItemData item = Item(uid, tableID, hero);
    item.EquipData = std::make_shared<EquipData>();
    // The table id is written both to the item and to its EquipData, so the two agree, while
    // EquipID is a separate key.
    item.EquipData->ItemID = tableID;
    item.EquipData->EquipID = equipID;
    return item;
  }

  // A new status of the row, as the status calculation hands it over.
  static std::shared_ptr<StatusData> Status(const std::string& id, float endTime = 0.0f) {
    auto status = std::make_shared<StatusData>(std::string(), id, std::string());
    status->EndTime = endTime;
    return status;
  }
};

}  // namespace chardata_testing
