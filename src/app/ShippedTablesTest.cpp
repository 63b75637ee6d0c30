// The game's own install over the shipped content: which design tables it
// loads, which still wait for their row class, and a battle that reads a
// shipped row through the hook the install plugged in.

#include "app/GameServices.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "engine/assets/Resources.h"
#include "foundation/core/HookRegistry.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/StaticDataControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// The registered tables whose row class has not come yet, each with the
// subsystem it waits for. A table whose row class arrives leaves this list;
// a table missing from it has a row class nothing registered.
const std::map<std::string, std::string>& PendingTables() {
  static const std::map<std::string, std::string> tables = [] {
    std::map<std::string, std::string> m;
    auto waits = [&m](std::string_view subsystem, std::initializer_list<const char*> paths) {
      for (const char* path : paths) m.emplace(path, subsystem);
    };
    waits("guilds", {"StaticData/Guild", "StaticData/GuildCheckinReward", "StaticData/GuildSkillIcon",
                     "StaticData/GuildQuest", "StaticData/GuildBossReward", "StaticData/GuildActivityQuest",
                     "StaticData/GuildActivityQuestReward", "StaticData/GuildActivityQuestSkillLevel"});
    waits("reward events", {"StaticData/ExtraDropRate", "StaticData/GrowthPlan", "StaticData/CarnivalQuest",
                            "StaticData/CarnivalReward"});
    waits("lucky draws", {"StaticData/LittleMaryDrop"});
    waits("story show panel", {"StaticData/Dialog"});
    waits("tutorial", {"StaticData/Teaching"});
    waits("quests", {"StaticData/Quest"});
    waits("friend invitations", {"StaticData/FBInviteReward", "StaticData/GameFriendInviteReward"});
    waits("player-against-player modes", {"StaticData/KingPVPReward", "StaticData/KingScore"});
    waits("runes", {"StaticData/RuneMajorAttrGroup", "StaticData/RuneSubAttrGroup", "StaticData/RuneMainAttrRefrence"});
    waits("pet screens and pet quests",
          {"StaticData/PetAttack", "StaticData/PetFavorite", "StaticData/PetFateSkill", "StaticData/PetQuest",
           "StaticData/PetQuestAbility", "StaticData/PetQuestCondition", "StaticData/PetQuestRateRefrence"});
    waits("developer tools' test equipment", {"StaticData/TESTITEM"});
    return m;
  }();
  return tables;
}

class ShippedTables : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    HookRegistry::ResetAll();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    GameServices::Install();
    StaticDataControl::InitAllStaticData(true);
    // The texts are parsed on the worker's own thread: frames go on until it
    // is through, within a bound of real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!StaticDataControl::IsFinish() && std::chrono::steady_clock::now() < until) {
      rt().Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(StaticDataControl::IsFinish());
  }
  void TearDown() override {
    HookRegistry::ResetAll();
    CombatantTest::TearDown();
  }
};

TEST_F(ShippedTables, OnlyTheTablesOfSubsystemsNotBuiltYetArePending) {
  std::vector<std::string> unregistered;
  std::vector<std::string> pending;
  for (const StaticDataControl::PendingTable& table : StaticDataControl::PendingTables()) {
    pending.push_back(table.Path);
    if (!PendingTables().contains(table.Path)) unregistered.push_back(table.Path + " (" + table.RowClass + ")");
  }
  EXPECT_THAT(unregistered, ::testing::IsEmpty()) << "tables whose row class exists but nothing registers";
  std::vector<std::string> arrived;
  for (const auto& [path, subsystem] : PendingTables())
    if (std::find(pending.begin(), pending.end(), path) == pending.end())
      arrived.push_back(path + " (" + subsystem + ")");
  EXPECT_THAT(arrived, ::testing::IsEmpty()) << "parsed now: take them off the pending list";

  // A shipped text is read by its row class, never dropped.
  for (const auto& file : std::filesystem::directory_iterator(engine::testing::ShippedContentFolder() / "StaticData")) {
    if (file.path().extension() != ".txt") continue;
    const std::string path = "StaticData/" + file.path().stem().string();
    EXPECT_EQ(std::find(pending.begin(), pending.end(), path), pending.end()) << path << " ships but is dropped";
  }
  EXPECT_NE(PetLevelRefrenceStaticData::GetPetStaticData("P6001", 1), nullptr);
}

// The shipped pet's battle skill starts its cooldown from its level row,
// read through the hook the install plugged in.
TEST_F(ShippedTables, TheShippedPetSkillCoolsDownByItsLevelRow) {
  const PetLevelRefrenceStaticData* row = PetLevelRefrenceStaticData::GetPetStaticData("P6001", 1);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(CombatantServices::Current().PetSkillCD);
  EXPECT_EQ(CombatantServices::Current().PetSkillCD(row->SkillStatus), row->SkillCD);

  std::string heroID;
  for (const auto& [id, character] : CharacterStaticData::s_StaticDataMap)
    if (character.IsPlayer()) {
      heroID = id;
      break;
    }
  ASSERT_FALSE(heroID.empty());
  MakeBattle();
  MakeGround();
  CharacterControl* hero = SetUpCombatant("Hero", heroID);
  Frames(2);
  auto& skills = hero->CharacterSkillControl;
  ASSERT_TRUE(skills);
  skills->SetSkillCDTime(CooldownTimeType::PetSkill, row->SkillStatus);
  const AttributeData& attributes = hero->CharacterData->Attr;
  const float expected =
      (row->SkillCD - static_cast<float>(attributes.CDTIME_Value())) * (1.0f + attributes.CDTIME_CHANGE());
  EXPECT_GT(expected, 0.0f);
  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::PetSkill, row->SkillStatus), expected);
}

}  // namespace
