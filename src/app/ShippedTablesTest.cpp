// The game's own install over the shipped content: which design tables it
// loads, which still wait for their row class, and a battle that reads a
// shipped row through the hook the install plugged in.

#include "app/GameServices.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "engine/assets/Resources.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/core/HookRegistry.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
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
  // Every registered table has its row class now.
  static const std::map<std::string, std::string> tables;
  // While this map is empty, a table the registry reports as pending has no excuse here: it lands
  // in the test's unregistered list.
  return tables;
}

// Stacks the game's real install on the combat fixture, so a test can read shipped rows and also
// run a battle on them. The whole load is repeated for each test, since SetUp runs anew.
class ShippedTables : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // Installers such as StaticDataServices keep a hook that is already set, so earlier hooks have
    // to go before Install, or the test would read through them instead of the game's own.
    HookRegistry::ResetAll();
    // The root has to point at the shipped folder before the load below starts looking for its
    // texts.
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    GameServices::Install();
    StaticDataControl::InitAllStaticData(true);
    // The texts are parsed on the worker's own thread: frames go on until it
    // is through, within a bound of real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each turn steps the game by a fixed 1/30 s but sleeps 5 ms of real time, so the worker gets
    // time to parse. The limit is on the real clock: 30 s allows at most about 6000 steps.
    while (!StaticDataControl::IsFinish() && std::chrono::steady_clock::now() < until) {
      rt().Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop also ends on a timeout, and this tells the two apart. A fatal failure in SetUp
    // skips the test body, so no test reads half-loaded tables.
    ASSERT_TRUE(StaticDataControl::IsFinish());
  }
  // Undoes SetUp in reverse: the game's hooks go first, then the combat fixture takes down what it
  // built.
  void TearDown() override {
    HookRegistry::ResetAll();
    CombatantTest::TearDown();
  }
};

// Compares the registry's pending tables with the expected list in both directions, then checks
// that no text in the shipped folder belongs to a pending table.
TEST_F(ShippedTables, OnlyTheTablesOfSubsystemsNotBuiltYetArePending) {
  std::vector<std::string> unregistered;
  std::vector<std::string> pending;
  for (const StaticDataControl::PendingTable& table : StaticDataControl::PendingTables()) {
    pending.push_back(table.Path);
    // Keeps the row class next to the path, so a failure names the class that still has to be
    // registered.
    if (!PendingTables().contains(table.Path)) unregistered.push_back(table.Path + " (" + table.RowClass + ")");
  }
  EXPECT_THAT(unregistered, ::testing::IsEmpty()) << "tables whose row class exists but nothing registers";
  std::vector<std::string> arrived;
  // The other direction: a path on the expected list that the registry no longer reports is an
  // outdated entry. With an empty list this loop has nothing to do.
  for (const auto& [path, subsystem] : PendingTables())
    if (std::find(pending.begin(), pending.end(), path) == pending.end())
      arrived.push_back(path + " (" + subsystem + ")");
  EXPECT_THAT(arrived, ::testing::IsEmpty()) << "parsed now: take them off the pending list";

  // A shipped text is read by its row class, never dropped.
  for (const auto& file : std::filesystem::directory_iterator(engine::testing::ShippedContentFolder() / "StaticData")) {
    // The iterator does not descend, so a language text such as Text/ENG.txt is not visited, and
    // the Text folder itself is skipped for lacking the extension.
    if (file.path().extension() != ".txt") continue;
    // Registry paths carry no extension, so a file X.txt becomes "StaticData/X" before it is
    // compared.
    const std::string path = "StaticData/" + file.path().stem().string();
    EXPECT_EQ(std::find(pending.begin(), pending.end(), path), pending.end()) << path << " ships but is dropped";
  }
  // Being registered does not prove that rows were parsed, so one known row is looked up as well.
  EXPECT_NE(PetLevelRefrenceStaticData::GetPetStaticData("P6001", 1), nullptr);
}

// The shipped pet's battle skill starts its cooldown from its level row,
// read through the hook the install plugged in.
TEST_F(ShippedTables, TheShippedPetSkillCoolsDownByItsLevelRow) {
  const PetLevelRefrenceStaticData* row = PetLevelRefrenceStaticData::GetPetStaticData("P6001", 1);
  ASSERT_NE(row, nullptr);
  // Fatal, because the next line calls the hook.
  ASSERT_TRUE(CombatantServices::Current().PetSkillCD);
  EXPECT_EQ(CombatantServices::Current().PetSkillCD(row->SkillStatus), row->SkillCD);

  std::string heroID;
  // Takes the first player character in map order, so the test does not depend on a particular
  // hero ID.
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
  // Passes the skill status but no duration, so the cooldown length has to be found by the skill
  // control itself, which is what ties this check to the hook.
  skills->SetSkillCDTime(CooldownTimeType::PetSkill, row->SkillStatus);
  const AttributeData& attributes = hero->CharacterData->Attr;
  // The flat reduction comes off first and the rate scales what is left. With a row of 20 s, a
  // flat 2 and a rate of -0.1 that is (20 - 2) * 0.9 = 16.2 s.
  const float expected =
      (row->SkillCD - static_cast<float>(attributes.CDTIME_Value())) * (1.0f + attributes.CDTIME_CHANGE());
  // An expected value of zero would also match a cooldown that never started, so it has to be
  // positive for the comparison to mean anything.
  EXPECT_GT(expected, 0.0f);
  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::PetSkill, row->SkillStatus), expected);
}

// Folds a vector into one number, so that a sum above zero shows that at least one of the three
// attributes was filled.
int64_t Strength(const AttributeStaticData& inVector) { return inVector.ATTACK + inVector.DEFENSE + inVector.MAX_HP; }

// Every shipped rune names its set and groups, each of its levels has its
// main attribute, and a rolled rune gives a vector.
TEST_F(ShippedTables, TheShippedRunesReferToTheirSetsGroupsAndLevels) {
  // The distinct set IDs of the wearable runes, collected in the loop and counted after it.
  std::vector<std::string> sets;
  for (const ItemStaticData* item : ItemStaticData::GettAllRuneItem()) {
    // The item's Value is the key of its rune row, and the other lookups start from that row. A
    // missing row ends the test, as it is dereferenced next.
    const RuneBasicStaticData* rune = RuneBasicStaticData::GetStaticData(item->Value);
    ASSERT_NE(rune, nullptr) << item->ID;
    EXPECT_NE(RuneSetStaticData::GetStaticData(rune->SetID), nullptr) << rune->ID;
    EXPECT_FALSE(RuneSubAttrGroupStaticData::GetStaticDataList(rune->SubAttrGroup).empty()) << rune->ID;
    const std::vector<RuneLevelGroupStaticData>& levels = RuneLevelGroupStaticData::GetStaticDataList(rune->LevelGroup);
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(levels.empty()) << rune->ID;
    EXPECT_EQ(levels.front().MaxLevel(), 15) << rune->ID;
    const std::vector<RuneMajorAttrGroupStaticData>& mains =
        RuneMajorAttrGroupStaticData::GetStaticDataList(rune->MajorAttrGroup);
    ASSERT_FALSE(mains.empty()) << rune->ID;
    // Checks every pairing: a group of 2 main attributes over 15 levels makes 30 lookups.
    for (const RuneMajorAttrGroupStaticData& main : mains)
      for (const RuneLevelGroupStaticData& level : levels)
        EXPECT_NE(RuneMainAttrRefrenceStaticData::GetStaticData(main.MainAttrRefrence, level.Level), nullptr)
            << main.ID << " at " << level.Level;
    // Runes outside parts 1 to 6 still have their references checked above, but are neither rolled
    // nor counted among the sets.
    if (item->EQUIP_PART >= 1 && item->EQUIP_PART <= 6) {
      if (std::find(sets.begin(), sets.end(), rune->SetID) == sets.end()) sets.push_back(rune->SetID);
      std::shared_ptr<RuneData> rolled = RuneBasicStaticData::CreateRuneData(rune->ID);
      ASSERT_NE(rolled, nullptr);
      EXPECT_GT(Strength(rolled->AttributeData()), 0) << rune->ID;
    }
  }
  EXPECT_EQ(sets.size(), 2u) << "two sets over the six parts";
  const std::string english = engine::testing::ShippedText("StaticData/Text/ENG.txt");
  // The newline and the "@" pin the whole key: a search for "Set_1" alone would also be satisfied
  // by "Set_10" or "My_Set_1".
  for (const std::string& set : RuneSetStaticData::GetAllSetIDs())
    for (const std::string& key : {RuneSetStaticData::GetStaticData(set)->Info, RuneSetStaticData::GetStaticData(set)->description})
      EXPECT_NE(english.find("\n" + key + "@"), std::string::npos) << set << " has no text for " << key;
}

// Every shipped pet item names a pet with its show, class, level and love
// rows; the fates and dispatch quests name shipped pets, rows and groups.
TEST_F(ShippedTables, TheShippedPetsFatesAndDispatchQuestsReferToEachOther) {
  int pets = 0;
  for (const ItemStaticData* item : ItemStaticData::GetAllPetStaticData("")) {
    const PetStaticData* pet = PetStaticData::GetPetStaticData(item->Value);
    ASSERT_NE(pet, nullptr) << item->ID;
    // The link has to hold both ways: the item leads to the pet by its Value, and the pet leads
    // back to the same item.
    EXPECT_EQ(pet->SummonItem, item->ID);
    EXPECT_NE(PetShowStaticData::GetPetStaticData(pet->ID), nullptr) << pet->ID;
    // Built from the ID alone, so the class, level and love rows it finds are those of a pet
    // nobody has raised yet.
    const PetData fresh(pet->ID);
    ASSERT_NE(fresh.PetClassRefrenceStaticData(), nullptr) << pet->ID;
    ASSERT_NE(fresh.PetLevelRefrenceStaticData(), nullptr) << pet->ID;
    EXPECT_NE(fresh.FeelLevelStaticData(), nullptr) << pet->ID;
    EXPECT_GT(Strength(fresh.AttributeStaticData()), 0) << pet->ID;
    // An empty fragment ID means the pet has none; a filled one must name an item.
    if (!pet->FragmentID.empty()) {
      EXPECT_NE(ItemStaticData::GetStaticData(pet->FragmentID), nullptr) << pet->ID;
    }
    // A pet with another number of class rows does not fail here. It is left out of the count, and
    // the total after the loop shows it.
    if (PetClassRefrenceStaticData::GetPetStaticDataListByID(pet->ID)->size() == 4) ++pets;
  }
  EXPECT_EQ(pets, 3) << "three pets with classes 0 to 3";
  EXPECT_NE(PetBehaviorStaticData::GetRandomStaticData("12", 26), nullptr) << "the lobby pet greets";

  int fates = 0;
  for (const std::string& id : PetStaticData::GetIDList()) {
    const std::vector<PetFateStaticData>* rows = PetFateStaticData::GetPetFateStaticDataListByPetID(id);
    // Null stands for a pet without fates, which is allowed.
    if (!rows) continue;
    for (const PetFateStaticData& fate : *rows) {
      // Counts a row once for each pet it is listed under, so a fate listed under two pets would
      // count twice.
      ++fates;
      EXPECT_NE(PetFateSkillStaticData::GetPetFateSkillData(fate.FateSkill), nullptr) << fate.FateID;
      for (const std::string& partner : fate.PartnerIDs())
        EXPECT_NE(PetStaticData::GetPetStaticData(partner), nullptr) << fate.FateID << " names " << partner;
    }
  }
  EXPECT_EQ(fates, 2);

  // Starts with the activity quests; the loop adds those reached through a pet's quest group. Rows
  // are compared by address, so a group shared by two pets adds its quests once.
  std::vector<const PetQuestStaticData*> quests = PetQuestStaticData::GetAllActivityQuest();
  for (const std::string& id : PetStaticData::GetIDList()) {
    const PetQuestAbilityStaticData* ability = PetQuestAbilityStaticData::GetStaticData(id);
    if (!ability) continue;
    EXPECT_NE(PetQuestRateRefrenceStaticData::GetStaticData(ability->ComplateRateRefrence, 1), nullptr) << id;
    for (const std::string& condition : ability->AbilityList())
      EXPECT_NE(PetQuestConditionStaticData::GetStaticData(condition), nullptr) << id;
    for (const PetQuestStaticData* quest : PetQuestStaticData::GetPetQuestStaticDataList(ability->QuestGroup))
      if (std::find(quests.begin(), quests.end(), quest) == quests.end()) quests.push_back(quest);
  }
  EXPECT_EQ(quests.size(), 4u) << "four dispatch quests reach the board";
  // Blank entries in a quest's condition list are passed over; the others must name a condition
  // row.
  for (const PetQuestStaticData* quest : quests)
    for (const std::string& condition : quest->ConditionList())
      if (!condition.empty()) {
        EXPECT_NE(PetQuestConditionStaticData::GetStaticData(condition), nullptr) << quest->ID;
      }
}

}  // namespace
