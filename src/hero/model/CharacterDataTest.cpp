/*
 * Checks how a CharacterData is built, summed up and sent as text, on small tables that the
 * fixture fills before each test. Two ways of building are compared: Init with an ID, which starts
 * from the static row, and RoleData::CreateCharacterData, which also takes what the account has
 * fitted to the hero. Several tests change something that feeds the attribute sum and then call
 * ResetAttribute, because such a change reaches Attr only through a new sum. The expected numbers
 * can be worked out from the rows in SetUp.
 */
#include "hero/model/CharacterData.h"

#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/RoleData.h"
#include "hero/model/testing/CharacterDataFixture.h"
#include "startup/model/AccountData.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chardata_testing::CharacterDataTest;
using engine::testing::LogCapture;
using hero_testing::Fill;
using hero_testing::NonDefaultFields;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hero 7 with a class, skills, a skin and a pet table; monsters of three
// levels; one status that stacks its bonus and one that does not.
class CharacterBuild : public CharacterDataTest {
 protected:
  void SetUp() override {
    CharacterDataTest::SetUp();
    // BASE is the hero's vector, MON the monsters', BUFF what the two statuses add and PETVEC what
    // the cat gives. Empty cells add nothing, so a monster has no defence and the buff moves only
    // attack.
    Fill<AttributeStaticData>(
        "ID,ATTACK,DEFENSE,MAX_HP\n"
        "BASE,100,10,1000\n"
        "MON,50,,2000\n"
        "BUFF,100,,\n"
        "PETVEC,,40,\n");
    // Hero 9 names a dash skill, 'gone', that gets no row in the skill table below; the test of
    // missing skills rests on that. The monster levels 15, 9 and 1 are odd, so halving them shows
    // the rounding.
    Fill<CharacterStaticData>(
        "ID,TYPE,LEVEL,ATTRIBUTE_ID,MODEL_NAME,NormalSkills,Skills,DashSkill,ChangeSkill,InitialClass\n"
        "7,3,30,BASE,P_Hero,N1-N2-N3,S1-S2,D1,C1,1\n"
        "9,3,1,BASE,P_Hero,N1,,gone,C1,1\n"
        "m15,2,15,MON,Orc,,,,,\n"
        "m9,2,9,MON,Orc,,,,,\n"
        "m1,2,1,MON,Orc,,,,,\n");
    Fill<CharacterClassRefrenceStaticData>("ID,Class,LevelGroup,StatusOnStart\n7,1,G,ST1--ST2\n");
    Fill<CharacterLevelRefrenceStaticData>("Group,Level,Exp\nG,1,100\nG,5,500\n");
    ASSERT_TRUE(SkillStaticData::InitStaticData("ID,LevelGroup\nN1,\nN2,\nN3,\nS1,\nS2,\nD1,\nC1,\n", true));
    // Both statuses share one vector and a STACK_COUNT of 5, so a different attack from the same
    // stacks comes from the AttributeStack column.
    ASSERT_TRUE(StatusStaticData::InitStaticData(
        "ID,STACK_TYPE,STACK_COUNT,AttributeStack,ATTRIBUTE_ID\n"
        "STACKED,A,5,1,BUFF\n"
        "FLAT,B,5,0,BUFF\n",
        true));
    Fill<ItemStaticData>("ID,TYPE,Color\nsword,2,4\npet,4,0\nrune,10,0\n");
    Fill<FashionStaticData>("ID,Role,Model\n601,7,P_Skin\n");
    Fill<SkillUpgradeStaticData>("Genre,SkillLevel,SkillValue\nS1,2,30\n");
    ASSERT_TRUE(PetLevelRefrenceStaticData::InitStaticData(
        "ID,Level,SkillStatus,NormalSkillID,FightAttributeRate\ncat,1,PS,PN,0.5\n", true));
    ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData("ID,Class,UnAwakeAttribute\ncat,0,PETVEC\n", true));
    // F1 and F2 name the same pair but ask for a partner of class 1 and class 2. F3 names no
    // partner, so owning the dog is enough.
    ASSERT_TRUE(PetFateStaticData::InitStaticData(
        "FateID,PetID,PartnerID,Class\nF1,cat,dog,1\nF2,cat,dog,2\nF3,dog,,\n", true));

    role = RoleData(*CharacterStaticData::GetStaticData("7"));
    role.Level = 5;
    role.SkinID = "601";
    // N2 and N3 have no learned level here, yet they must still show up in the hero's normal
    // attacks. S1 stands at level 2 to match the one SkillUpgrade row, worth 30.
    account.Skills.SkillMap.Set("7", {{"N1", 1}, {"S1", 2}, {"S2", 1}});
  }

  RoleData role;
  AccountData account;
};

TEST_F(CharacterBuild, AMonsterFightsAtHalfItsTableLevelAndAnUnknownIDStaysBare) {
  // Whole-number division: 15 gives 7, 9 gives 4 and 1 gives 0, so a monster of level 0 is an
  // expected result.
  for (const auto& [id, level] : std::vector<std::pair<std::string, int32_t>>{{"m15", 7}, {"m9", 4}, {"m1", 0}}) {
    CharacterData monster;
    monster.Init(id);
    EXPECT_EQ(monster.LV, level) << id;
    EXPECT_FALSE(monster.IsPlayer()) << id;
    EXPECT_EQ(monster.Attr.MAX_HP(), 2000) << id << ": the row's vector is summed at once";
  }
  CharacterData hero;
  // Set before Init, so an Init that took the row's level 30 would be noticed.
  hero.LV = 3;
  hero.Init("7");
  EXPECT_EQ(hero.LV, 3) << "a hero row keeps the level it was given";
  EXPECT_TRUE(hero.IsPlayer());
  EXPECT_EQ(hero.ChargeSkillID, "D1");

  CharacterData unknown;
  unknown.Init("404");
  EXPECT_EQ(unknown.StaticID, "404");
  EXPECT_EQ(unknown.CharacterStaticData(), nullptr);
  EXPECT_FALSE(unknown.IsPlayer());
  EXPECT_EQ(unknown.ModelName(), "");
  EXPECT_EQ(unknown.ChargeSkillID, "");
}

TEST_F(CharacterBuild, OnlyACapitalPAtTheStartMakesAPlayerModel) {
  // Case and position both count: 'aP' holds a capital P, but not in front. The empty name has no
  // first letter to look at and goes to the monster folder.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Pa", "Player/Pa"}, {"pa", "Monster/pa"}, {"aP", "Monster/aP"}, {"", "Monster/"}};
  for (const auto& [name, path] : cases) {
    CharacterData character;
    character.Init("m1");
    EXPECT_EQ(character.ModelName(), "Monster/Orc") << "the row's model until one is set";
    character.SetModelName(name);
    EXPECT_EQ(character.ModelName(), path) << name;
  }
}

TEST_F(CharacterBuild, AHeroTakesWhatIsFittedToItTheLaterPetAndTheAccountsFates) {
  // Decoys are mixed in: e2 and r2 are fitted to hero 8 and the bag item to nobody. Both pets are
  // fitted to hero 7, and the dog's class 1 is what F1 asks of the cat's partner.
  account.Items = {Equip("e1", "sword", "E", "7"),  Equip("e2", "sword", "E", "8"), Item("bag", "sword"),
                   Pet("p1", "dog", "7", 1),        Rune("r1", "R1", "7"),          Rune("r2", "R1", "8"),
                   Pet("p2", "cat", "7")};
  const std::shared_ptr<CharacterData> hero = role.CreateCharacterData(account);

  EXPECT_EQ(hero->StaticID, "7");
  EXPECT_EQ(hero->LV, 5);
  EXPECT_EQ(hero->ModelName(), "Player/P_Skin") << "the worn skin's model";
  ASSERT_EQ(hero->EquipItems.size(), 1u);
  EXPECT_EQ(hero->EquipItems[0]._id, "e1");
  ASSERT_EQ(hero->EquipingRuneItems.size(), 1u) << "a fitted rune is a rune, never equipment";
  EXPECT_EQ(hero->EquipingRuneItems[0]._id, "r1");
  ASSERT_TRUE(hero->EquipingPet);
  EXPECT_EQ(hero->EquipingPet->_id, "p2") << "of two pets fitted to the hero the later one";
  ASSERT_TRUE(hero->PetFateData);
  EXPECT_EQ(hero->PetFateData->PetFateMap,
            (InsertionOrderedMap<std::vector<std::string>>{{"dog", {"F3"}}, {"cat", {"F1"}}}))
      << "pets in the order first met; F2 asks for a partner of class 2";

  ASSERT_TRUE(hero->RAttr);
  // RAttr carries the role's own vector, while Attr is the full sum. Defence shows the gap: 10
  // from BASE plus 40 * 0.5 from the cat makes 30.
  EXPECT_EQ(NonDefaultFields(hero->RAttr->AttributeStaticData()), NonDefaultFields(role.Attr.AttributeStaticData()));
  EXPECT_EQ(hero->Attr.AttributeStaticData().ATTACK, 100);
  EXPECT_EQ(hero->Attr.AttributeStaticData().DEFENSE, 30) << "the cat's class vector at its level's rate 0.5";

  EXPECT_THAT(hero->NormalSkillList(), ElementsAre("N1", "N2", "N3"));
  EXPECT_THAT(hero->SkillHotKeyList(), ElementsAre("S1", "S2")) << "used skills that are no normal attack";
  EXPECT_EQ(hero->ChargeSkillID, "D1");
  EXPECT_EQ(hero->ChangeSkillID, "C1");
  EXPECT_THAT(hero->StatusOnStart, ElementsAre("ST1", "ST2"));
  // N1 and S2 have no upgrade row, so S1 alone adds to the value of the attributes.
  EXPECT_EQ(hero->FightValue(), hero->Attr.FightValue() + 30) << "S1 at level 2";
  EXPECT_EQ(hero->PetNormalAttackSkillID(), "PN");
  EXPECT_EQ(hero->PetSkillStatusID(), "PS");
}

TEST_F(CharacterBuild, ADashOrChangeSkillWithoutASkillRowLeavesThatIDEmpty) {
  CharacterData hero;
  hero.Init("9");
  LogCapture log;
  // A null role is allowed; the skill IDs are then still those of the static row.
  hero.InitSkillByRole(nullptr);
  EXPECT_EQ(hero.ChargeSkillID, "");
  EXPECT_EQ(hero.ChangeSkillID, "C1");
  EXPECT_THAT(hero.NormalSkillList(), ElementsAre("N1"));
  EXPECT_TRUE(log.Contains("lacks its dash skill 'gone'"));
}

TEST_F(CharacterBuild, DynamicMaxHPHoldsForMonstersAndIDBuiltRecordsOnly) {
  const std::shared_ptr<CharacterData> hero = role.CreateCharacterData(account);
  CharacterData monster;
  monster.Init("m15");
  CharacterData scripted;
  scripted.Init("7");
  // hero and scripted share row 7, so what decides whether the new max outlives the next sum is
  // how they were built: from a role or from a bare ID.
  for (CharacterData* character : {hero.get(), &monster, &scripted}) {
    character->DirectSetDynamicMaxHP(5000);
    EXPECT_EQ(character->Attr.MAX_HP(), 5000) << character->StaticID << ": set at once";
  }
  // A new sum replaces what was written straight into Attr, so 5000 can only come back from the
  // remembered DynamicMaxHP.
  for (CharacterData* character : {hero.get(), &monster, &scripted}) character->ResetAttribute();
  EXPECT_EQ(hero->Attr.MAX_HP(), 1000) << "a hero keeps its own";
  EXPECT_EQ(monster.Attr.MAX_HP(), 5000);
  EXPECT_EQ(scripted.Attr.MAX_HP(), 5000);
}

TEST_F(CharacterBuild, TheBattleBuffBecomesTheExtraVectorAndAddsNothingWhenUnset) {
  CharacterData monster;
  monster.Init("m1");
  ASSERT_TRUE(monster.ExBuff);
  EXPECT_EQ(NonDefaultFields(*monster.ExBuff), "");
  EXPECT_EQ(NonDefaultFields(monster.Attr.AttributeStaticData()), "MAX_HP=2000 ATTACK=50");

  // Each item flag is worth a rate of 0.1, while DEF and CRT are passed on unchanged. The sums
  // become 2000 * 1.1 = 2200 HP and 50 * 1.1 = 55 attack.
  monster.BattleBuff = BattleBuff{.UseSTAItem = true, .UseATKItem = true, .DEF = 0.5, .CRT = 0.25};
  monster.ResetAttribute();
  EXPECT_EQ(NonDefaultFields(*monster.ExBuff), "HP_RATE=0.1 ATK_RATE=0.1 DEF_RATE=0.5 CRT_RATE=0.25");
  EXPECT_EQ(monster.Attr.MAX_HP(), 2200);
  EXPECT_EQ(monster.Attr.ATTACK(), 55);
}

TEST_F(CharacterBuild, AStatusAddsItsVectorAtItsRateTimesItsStacksWhenItStacksAttributes) {
  struct Case {
    std::string Status;
    int32_t Attack;
  };
  for (const Case& c : {Case{"STACKED", 200}, Case{"FLAT", 100}}) {
    CharacterData monster;
    monster.Init("m1");
    std::shared_ptr<StatusData> status = Status(c.Status);
    // No status of this stack type is held yet, so AddStatus keeps this very object and the two
    // changes below reach the character at the next sum. STACKED then gives 50 + 100 * 0.5 * 3 =
    // 200 and FLAT 50 + 100 * 0.5 = 100.
    monster.AddStatus(status);
    status->StackCount = 3;
    status->DamageRate = 0.5f;
    monster.ResetAttribute();
    EXPECT_EQ(monster.Attr.AttributeStaticData().ATTACK, c.Attack) << c.Status << ": 50 of its own";
  }
}

TEST_F(CharacterBuild, TheSyncTextCarriesTheRecordButNeverItsSum) {
  account.Items = {Equip("e1", "sword", "E", "7"), Pet("p1", "dog", "8", 1), Pet("p2", "cat", "7"),
                   Rune("r1", "R1", "7")};
  std::shared_ptr<CharacterData> sent = role.CreateCharacterData(account);
  sent->BattleBuff = BattleBuff{.UseSTAItem = true, .DEF = 0.0, .CRT = 0.25};
  // The buff was set after the hero was built; without a new sum here, the reader's fresh one
  // would differ from the sender's.
  sent->ResetAttribute();
  // Below the max, so a reader that simply refilled HP would be caught.
  sent->DirectSetHP(700);
  const std::string text = sent->ToSyncJson();

  std::optional<CharacterData> read = CharacterData::FromSyncJson(text);
  ASSERT_TRUE(read) << text;
  EXPECT_EQ(NonDefaultFields(read->Attr.AttributeStaticData()), NonDefaultFields(sent->Attr.AttributeStaticData()));
  EXPECT_EQ(read->FightValue(), sent->FightValue());
  EXPECT_EQ(read->NowHP(), 700);
  EXPECT_EQ(read->NormalSkillList(), sent->NormalSkillList());
  EXPECT_EQ(read->SkillHotKeyList(), sent->SkillHotKeyList());
  ASSERT_TRUE(read->EquipingPet);
  EXPECT_EQ(read->EquipingPet->_id, "p2");
  EXPECT_EQ(read->RoleRuneData.RuneDataMap.size(), 6u);
  ASSERT_TRUE(read->PetFateData);
  // The fates depend on pets the account owns, and the dog is fitted to hero 8, so the reader
  // can't work them out from what this hero wears; they must travel in the text.
  EXPECT_EQ(read->PetFateData->PetFateMap, sent->PetFateData->PetFateMap);

  // A peer that sends a sum of its own changes nothing.
  boost::json::object forged = boost::json::parse(text).as_object();
  forged["Attr"] = {{"_AttributeStaticData", {{"ATTACK", 999999}}}};
  std::optional<CharacterData> cheat = CharacterData::FromSyncJson(boost::json::serialize(forged));
  ASSERT_TRUE(cheat);
  EXPECT_EQ(cheat->Attr.AttributeStaticData().ATTACK, sent->Attr.AttributeStaticData().ATTACK);

  LogCapture log;
  // One text has the wrong type in a field and the other is no JSON at all. Each gives an empty
  // result and one log line, not an exception.
  EXPECT_FALSE(CharacterData::FromSyncJson(R"({"LV":"high"})"));
  EXPECT_FALSE(CharacterData::FromSyncJson("not json"));
  EXPECT_EQ(log.Count("a character from the room is dropped"), 2);
}

TEST_F(CharacterBuild, CompressingRenumbersTheWornItemsAndLeavesTheAccountsAlone) {
  account.Items = {Equip("a", "sword", "E", "7"), Equip("b", "sword", "E", "7"), Equip("c", "sword", "E", "7"),
                   Pet("p", "cat", "7")};
  const std::shared_ptr<CharacterData> hero = role.CreateCharacterData(account);
  hero->CompressCharacterData();
  std::vector<std::string> ids;
  for (const ItemData& item : hero->EquipItems) ids.push_back(item._id);
  EXPECT_THAT(ids, ElementsAre("1", "2", "3"));
  EXPECT_EQ(hero->EquipingPet->_id, "f");
  // The hero wears copies, so the new IDs must not show up in the account's list.
  std::vector<std::string> owned;
  for (const ItemData& item : account.Items) owned.push_back(item._id);
  EXPECT_THAT(owned, ElementsAre("a", "b", "c", "p"));
  EXPECT_THAT(CharacterData::CompressItemDatas({}), IsEmpty());
}

}  // namespace
