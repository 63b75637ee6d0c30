// The pet tables and the dispatch tables: loading, defaults, indexes and
// lookups.

#include "foundation/core/MathHelper.h"
#include "pets/model/testing/PetTablesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Adds nothing of its own; the reset before and after a test comes from the base fixture.
class PetTablesTest : public pet_testing::PetModelTest {};

// Reduces rows to their IDs so that order and repeats can be compared as plain strings. Each
// pointer is dereferenced, so the rows must not be null.
template <class Row>
std::vector<std::string> QuestIDs(const std::vector<const Row*>& rows) {
  std::vector<std::string> ids;
  for (const Row* row : rows) ids.push_back(row->ID);
  return ids;
}

// An unforced load onto a filled table returns true although it takes none of the new text, so the
// result alone does not tell whether the rows changed.
TEST_F(PetTablesTest, ALoadWithoutForceKeepsTheRowsAndAForcedOneHoldsOnlyTheNew) {
  Fill<PetStaticData>("ID,InitialClass\n12,1\n13,0\n");
  ASSERT_TRUE(PetStaticData::InitStaticData("ID\n99\n", false));
  EXPECT_EQ(PetStaticData::GetIDList(), (std::vector<std::string>{"12", "13"}));
  // Forced, the same text replaces the whole table: 12 and 13 go, rather than 99 joining them.
  ASSERT_TRUE(PetStaticData::InitStaticData("ID\n99\n", true));
  EXPECT_EQ(PetStaticData::GetIDList(), (std::vector<std::string>{"99"}));

  // The same rule on a table that holds a list of class rows per pet: the list of 12 outlives the
  // unforced load and is gone after the forced one.
  Fill<PetClassRefrenceStaticData>("ID,Class\n12,0\n");
  ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class\n77,0\n", false));
  EXPECT_NE(PetClassRefrenceStaticData::GetPetStaticDataListByID("12"), nullptr);
  ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class\n77,0\n", true));
  EXPECT_EQ(PetClassRefrenceStaticData::GetPetStaticDataListByID("12"), nullptr);

  // Quests are reached by ID and by group, so a reload has to renew both ways in: Q1 and its group
  // G go, Q2 and H come.
  Fill<PetQuestStaticData>("ID,Group\nQ1,G\n");
  ASSERT_TRUE(PetQuestStaticData::InitStaticData("ID,Group\nQ2,H\n", false));
  EXPECT_NE(PetQuestStaticData::GetPetQuestStaticData("Q1"), nullptr);
  ASSERT_TRUE(PetQuestStaticData::InitStaticData("ID,Group\nQ2,H\n", true));
  EXPECT_EQ(PetQuestStaticData::GetPetQuestStaticData("Q1"), nullptr);
  EXPECT_TRUE(PetQuestStaticData::GetPetQuestStaticDataList("G").empty()) << "the group index empties too";
  EXPECT_EQ(QuestIDs(PetQuestStaticData::GetPetQuestStaticDataList("H")), (std::vector<std::string>{"Q2"}));
}

TEST_F(PetTablesTest, ARepeatedPetOrAwakeningItemIsReplacedInPlaceAndDoesNotStopTheLoad) {
  // The first row of 12 has one usable pair, since pair 2 lacks an item and pair 3 has count 0.
  // The last row repeats both the pet and, within itself, the item food.
  Fill<PetStaticData>(
      "ID,InitialClass,AwakeningMaterial_1,AwakeningMaterialCount_1,AwakeningMaterial_2,AwakeningMaterialCount_2,"
      "AwakeningMaterial_3,AwakeningMaterialCount_3\n"
      "12,1,food,3,,5,gem,0\n"
      "13,0,,,,,,\n"
      "12,2,food,3,stone,2,food,7\n");
  // With 13 between the two rows of 12, the order shows that the later row took the earlier one's
  // place instead of moving to the end.
  EXPECT_EQ(PetStaticData::GetIDList(), (std::vector<std::string>{"12", "13"}));
  const PetStaticData* pet = PetStaticData::GetPetStaticData("12");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->InitialClass, 2) << "the later row stands";
  EXPECT_EQ(pet->AwakeningMaterialMap, (InsertionOrderedMap<int32_t>{{"food", 7}, {"stone", 2}}));
  // A pet without awakening items gets an empty map, not an entry under an empty name.
  EXPECT_TRUE(PetStaticData::GetPetStaticData("13")->AwakeningMaterialMap.empty());
  EXPECT_EQ(PetStaticData::GetPetStaticData(""), nullptr);

  Fill<PetShowStaticData>("ID,Names\n12,first\n12,second\n");
  EXPECT_EQ(PetShowStaticData::GetPetStaticData("12")->Names, "second");
}

TEST_F(PetTablesTest, AZeroCellKeepsTheDefaultsOfOne) {
  // The row written with level 0 is found as level 1, because Level falls back to its default too.
  // The row with 0.5 shows that other values are taken as written.
  Fill<PetLevelRefrenceStaticData>("ID,Level,NormalSkillRate\n12,0,0\n12,2,0.5\n");
  const PetLevelRefrenceStaticData* first = PetLevelRefrenceStaticData::GetPetStaticData("12", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NormalSkillRate, 1.0f);
  EXPECT_EQ(PetLevelRefrenceStaticData::GetPetStaticData("12", 2)->NormalSkillRate, 0.5f);
  EXPECT_EQ(PetLevelRefrenceStaticData::GetPetStaticData("12", 3), nullptr);

  Fill<AttributeStaticData>("ID,ATTACK\nA10,10\n");
  // A rate of 0 taken literally would wipe out the attribute. With the default of 1, class 0 gives
  // 10 x 1 = 10, while the written rate of class 1 gives 10 x 3 = 30.
  Fill<PetClassRefrenceStaticData>(
      "ID,Class,UnAwakeAttribute,UnAwakeAttrRate,AwakeAttribute,AwakeAttrRate\n12,0,A10,0,A10,0\n12,1,A10,3,A10,\n");
  const PetClassRefrenceStaticData* zero = PetClassRefrenceStaticData::GetPetStaticData("12", 0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->UnAwakeAttrRate, 1.0f);
  EXPECT_EQ(zero->AwakeAttrRate, 1.0f);
  EXPECT_EQ(zero->UnAwakeAttributeStaticData().ATTACK, 10);
  EXPECT_EQ(PetClassRefrenceStaticData::GetPetStaticData("12", 1)->UnAwakeAttributeStaticData().ATTACK, 30);
  // This row is built by hand and is not in the table. Its unawakened vector is looked up by pet
  // and class, and there is no class 5, so ATTACK is 0; the awakened one uses the row's own
  // fields, 10 x 2 = 20.
  PetClassRefrenceStaticData loose{.ID = "12", .Class = 5, .AwakeAttribute = "A10", .AwakeAttrRate = 2};
  EXPECT_EQ(loose.UnAwakeAttributeStaticData().ATTACK, 0) << "no class row of that class";
  EXPECT_EQ(loose.AwakeAttributeStaticData().ATTACK, 20) << "the awakened vector is the row's own";

  // The fallback differs by column: a 0 in Limit_High becomes 999, not 1.
  Fill<PetQuestStaticData>("ID,Weight,NeedPetCount,Limit_High\nQ,0,0,0\n");
  const PetQuestStaticData* quest = PetQuestStaticData::GetPetQuestStaticData("Q");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->Weight, 1.0f);
  EXPECT_EQ(quest->NeedPetCount, 1);
  EXPECT_EQ(quest->Limit_High, 999);
}

TEST_F(PetTablesTest, TheLastReachableClassFollowsTheNextClassSwitch) {
  // Class 2 opens with feature 8: "gAE=" has bits 7 and 8, "gA==" bit 7 only.
  Fill<PetClassRefrenceStaticData>("ID,Class,VersionControl\n12,0,\n12,1,\n12,2,8\n");
  const PetClassRefrenceStaticData* one = PetClassRefrenceStaticData::GetPetStaticData("12", 1);
  ASSERT_NE(one, nullptr);
  // The answer for class 1 rests on the switch of class 2. With bit 8 clear, class 2 is closed and
  // class 1 is the last; with it set, class 1 has a successor.
  EXPECT_TRUE(one->IsMaxClass("gA=="));
  EXPECT_FALSE(one->IsMaxClass("gAE="));
  EXPECT_TRUE(one->IsMaxClass("")) << "no bits: every switch is off";
  // Class 1 names no switch, so class 0 can move on even with bits that keep class 2 closed.
  EXPECT_FALSE(PetClassRefrenceStaticData::GetPetStaticData("12", 0)->IsMaxClass("gA==")) << "an empty switch is on";
  EXPECT_TRUE(PetClassRefrenceStaticData::GetPetStaticData("12", 2)->IsMaxClass("gAE=")) << "the last row";

  // No list exists for this pet, and the check has to answer true instead of reading a null list.
  const PetClassRefrenceStaticData stray{.ID = "none", .Class = 0};
  EXPECT_EQ(PetClassRefrenceStaticData::GetPetStaticDataListByID("none"), nullptr);
  EXPECT_TRUE(stray.IsMaxClass("gAE=")) << "a pet without class rows";
}

TEST_F(PetTablesTest, BehavioursAreKeptPerPetAndTypeAndDrawnOnTheSharedGenerator) {
  Fill<PetBehaviorStaticData>(
      "TribeID,EventID,BehaviorFile,Dialog\n"
      "12,28,head_a,UI_Pet_Head\n"
      "12,33,happy,\n"
      "12,28,head_b,\n"
      "13,28,only,\n");
  // The two rows for 12 and 28 keep their table order, head_a then head_b, although a row of
  // another event stands between them.
  const std::vector<PetBehaviorStaticData>* head = PetBehaviorStaticData::GetStaticDataList("12", 28);
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(head->size(), 2u);
  EXPECT_EQ((*head)[1].BehaviorFile, "head_b");
  // A known pet without the event and an unknown pet both give null, not an empty list, so callers
  // test the pointer.
  EXPECT_EQ(PetBehaviorStaticData::GetStaticDataList("12", 29), nullptr);
  EXPECT_EQ(PetBehaviorStaticData::GetStaticDataList("none", 28), nullptr);
  EXPECT_EQ(PetBehaviorStaticData::GetRandomStaticData("none", 28), nullptr);
  EXPECT_EQ((*head)[0].DialogText(), "UI_Pet_Head") << "a key without a text shows itself";

  // The draw of 1 picks index 1 of two rows. The draw of 0 is used up by a list with a single row,
  // as the empty script shows; skipping that draw would shift every later scripted result.
  MathHelper::ScriptRandomInt({1, 0});
  EXPECT_EQ(PetBehaviorStaticData::GetRandomStaticData("12", 28)->BehaviorFile, "head_b");
  EXPECT_EQ(PetBehaviorStaticData::GetRandomStaticData("13", 28)->BehaviorFile, "only");
  EXPECT_EQ(MathHelper::ScriptedLeft(), 0u);

  Fill<PetShowStaticData>("ID,VoiceUI1,VoiceUI2,VoiceUI3\n12,v1,,v3\n");
  // The row is fetched once and each call to Voice draws anew. An empty column is returned as it
  // is, not skipped in favour of a filled one.
  MathHelper::ScriptRandomInt({0, 1, 2});
  const PetShowStaticData* show = PetShowStaticData::GetPetStaticData("12");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->Voice(), "v1");
  EXPECT_EQ(show->Voice(), "") << "an empty voice column";
  EXPECT_EQ(show->Voice(), "v3");
}

TEST_F(PetTablesTest, LevelFavouriteAndLoveRowsAreFoundByTheirKeys) {
  Fill<AttributeStaticData>("ID,ATTACK\nA10,10\n");
  Fill<PetLevelRefrenceStaticData>(
      "ID,Level,SkillStatus,FightAttribute,FightAttributeRate\n12,1,,A10,1.5\n12,2,ST_A,,\n13,1,ST_A,,\n");
  // The rate scales the attribute row: 10 x 1.5 = 15.
  EXPECT_EQ(PetLevelRefrenceStaticData::GetPetStaticData("12", 1)->FightAttributeStaticData().ATTACK, 15);
  // Both 12 at level 2 and 13 at level 1 carry ST_A; the row that comes first in the table is
  // returned.
  const PetLevelRefrenceStaticData* bySkill = PetLevelRefrenceStaticData::GetPetStaticDataBySkillID("ST_A");
  ASSERT_NE(bySkill, nullptr);
  EXPECT_EQ(bySkill->ID, "12");
  EXPECT_EQ(bySkill->Level, 2);

  Fill<ItemStaticData>("ID,TYPE\nfood,21\n");
  // Only food has an item row. The favourite for fish is still found, but its item is null, so the
  // two need separate checks.
  Fill<PetFavoriteStaticData>("PetID,ItemID,FavoriteRate\n12,food,1.5\n12,fish,2\n");
  const PetFavoriteStaticData* food = PetFavoriteStaticData::GetStaticData("12", "food");
  ASSERT_NE(food, nullptr);
  ASSERT_NE(food->ItemStaticData(), nullptr);
  EXPECT_EQ(PetFavoriteStaticData::GetStaticData("12", "fish")->ItemStaticData(), nullptr);
  EXPECT_EQ(PetFavoriteStaticData::GetStaticData("12", "none"), nullptr);
  // With the pet alone the lookup gives the pet's whole list, or null when it has no rows.
  EXPECT_EQ(PetFavoriteStaticData::GetStaticData("13"), nullptr);
  // The pet row is loaded after its favourites and still finds both, since the list is looked up
  // by ID on each call.
  Fill<PetStaticData>("ID\n12\n");
  EXPECT_EQ(PetStaticData::GetPetStaticData("12")->PetFavoriteDataList()->size(), 2u);

  // The item of love level 1 resolves through the item table filled above; level 3 lies past the
  // last row and gives null.
  Fill<PetLoveLevelStaticData>("LoveLevel,LoveValue,ItemID\n1,100,food\n2,300,\n");
  ASSERT_NE(PetLoveLevelStaticData::GetStaticData(1), nullptr);
  EXPECT_NE(PetLoveLevelStaticData::GetStaticData(1)->ItemStaticData(), nullptr);
  EXPECT_EQ(PetLoveLevelStaticData::GetStaticData(2)->LoveValue, 300);
  EXPECT_EQ(PetLoveLevelStaticData::GetStaticData(3), nullptr);

  Fill<PetAttackStaticData>("Level,AtkRate\n1,0.5\n");
  EXPECT_EQ(PetAttackStaticData::GetStaticData(1)->AtkRate, 0.5f);
}

TEST_F(PetTablesTest, TheDispatchGroupsLeaveOutActivityQuestsAndFollowTheNamedOrder) {
  // EV has group A but type 2, which keeps it out of the group and puts it in the activity list.
  // LOOSE has no group at all.
  Fill<PetQuestStaticData>(
      "ID,Type,Group,Conditions\n"
      "A1,0,A,C1-C2\n"
      "B1,1,B,\n"
      "EV,2,A,\n"
      "A2,0,A,C1--C3\n"
      "LOOSE,0,,\n");
  // The text is split at "-" and followed part by part: B gives B1, the empty part gives nothing,
  // not even LOOSE, A gives A1 and A2 in table order, none gives nothing, and the second B gives
  // B1 again.
  EXPECT_EQ(QuestIDs(PetQuestStaticData::GetPetQuestStaticDataList("B--A-none-B")),
            (std::vector<std::string>{"B1", "A1", "A2", "B1"}));
  EXPECT_EQ(QuestIDs(PetQuestStaticData::GetAllActivityQuest()), (std::vector<std::string>{"EV"}));
  // Empty parts are kept here, unlike in the group order, so "C1--C3" has three entries and an
  // empty cell has one empty entry. Code that walks the list has to expect a condition lookup that
  // returns null.
  EXPECT_EQ(PetQuestStaticData::GetPetQuestStaticData("A2")->ConditionList(),
            (std::vector<std::string>{"C1", "", "C3"}));
  EXPECT_EQ(PetQuestStaticData::GetPetQuestStaticData("B1")->ConditionList(), (std::vector<std::string>{""}));
  // Without an icon name only the folder prefix is left, so the result is not empty.
  EXPECT_EQ(PetQuestStaticData::GetPetQuestStaticData("A1")->IconFullName(), "Icon/");

  Fill<PetQuestAbilityStaticData>("PetID,Ability,QuestGroup,ComplateRateRefrence\n12,C1-C2,A,R\n");
  EXPECT_EQ(PetQuestAbilityStaticData::GetStaticData("12")->AbilityList(), (std::vector<std::string>{"C1", "C2"}));
  Fill<PetQuestConditionStaticData>("ConditionID,ComplateRate,Type,Value\nC1,0.1,10,12\n");
  EXPECT_EQ(PetQuestConditionStaticData::GetStaticData("C1")->Type,
            static_cast<int32_t>(PetQuestConditionStaticData::ePetQuestConditionType::PetUnique));
  EXPECT_EQ(PetQuestConditionStaticData::GetStaticData(""), nullptr);

  // Rows are found by ID and level together: a known ID with an unlisted level gives null, as an
  // unknown ID does.
  Fill<PetQuestRateRefrenceStaticData>("ID,Level,ComplateRate\nR,1,0.2\nR,2,0.3\n");
  EXPECT_EQ(PetQuestRateRefrenceStaticData::GetStaticData("R", 2)->ComplateRate, 0.3f);
  EXPECT_EQ(PetQuestRateRefrenceStaticData::GetStaticData("R", 3), nullptr);
  EXPECT_EQ(PetQuestRateRefrenceStaticData::GetStaticData("S", 1), nullptr);
}

}  // namespace
