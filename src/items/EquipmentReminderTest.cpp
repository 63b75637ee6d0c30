/*
 * Checks IsAnyItemCanEquipOrUpgrade kind by kind, each with a fixture that fills just the static
 * tables its helper reads. The tests start from an account where nothing can be done, then change
 * one condition at a time, so that a flip of the answer has a single cause. For runes and
 * equipment they also read the recorded requests, because those two checks send duplicates back on
 * the way.
 */
#include "items/EquipmentManager.h"

#include "foundation/core/BaseBitData.h"
#include "hero/model/SkillData.h"
#include "items/model/RuneData.h"
#include "items/testing/EquipRequestsFixture.h"
#include "pets/model/PetData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

class EquipmentReminderTest : public item_testing::EquipRequestsTest {
 protected:
  Game::EquipmentManager& Manager() { return *root->SetManager; }
  bool Any(const char* inType, bool isCheckSummon = false) {
    return Manager().IsAnyItemCanEquipOrUpgrade(inType, isCheckSummon);
  }
  // Replaces the account's switches instead of adding to them, so an empty list turns them all
  // off.
  void SetSwitches(std::initializer_list<int> bits) {
    BaseBitData data;
    for (int bit : bits) data.SetIndex(bit);
    Account().VersionControlInfo = data.GetBitString();
  }
  std::vector<std::string> Sent(std::string_view route) {
    std::vector<std::string> uids;
    for (const auto& sent : http->Routes(route)) uids.emplace_back(sent.body.at("ItemUID").as_string());
    return uids;
  }
};

TEST_F(EquipmentReminderTest, AnUnknownKindOrNoAccountCopyHasNothingToDo) {
  // The account copy is still there, so this covers the fall-through for a name that matches no
  // kind.
  EXPECT_FALSE(Any("Gem"));
  root->AccountData.reset();
  for (const char* kind : {"Skill", "Rune", "Equip", "Role", "Pet"}) EXPECT_FALSE(Any(kind, true)) << kind;
}

TEST_F(EquipmentReminderTest, ASkillCountsOnceItsUpgradeIsAffordable) {
  Fill<SkillUpgradeStaticData>("Genre,SkillLevel,RoleLevel,CostMoney\nsk,1,1,0\nsk,2,1,1500\n");
  Account().Skills.SkillMap.Set("7", {SkillData{"sk", 1}});
  // The first upgrade row asks for no money, so hero 9 would make the answer true if heroes the
  // account does not own were counted.
  Account().Skills.SkillMap.Set("9", {SkillData{"sk", 0}});
  EXPECT_FALSE(Any("Skill")) << "too little money; hero 9 is not owned";
  // Exactly the price of the row for level 2, the next one for hero 7's level 1 skill.
  Info().Money = 1500;
  EXPECT_TRUE(Any("Skill"));
}

// Runes of parts 3 and 4.
class RuneReminderTest : public EquipmentReminderTest {
 protected:
  void SetUp() override {
    EquipmentReminderTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,EQUIP_PART,STACK_LIMIT\nrune3,10,3,1\nrune4,10,4,1\n");
  }
  ItemData& OwnRune(const std::string& uid, const std::string& id, const std::string& hero = "") {
    ItemData& rune = Own(uid, id, 1, hero);
    // A rune without RuneData is left out by the reminder test, so it has to be made here.
    rune.RuneData = std::make_shared<RuneData>();
    return rune;
  }
};

TEST_F(RuneReminderTest, ASecondRuneOfAPartIsSentBackAndAFreePartWithABagRuneCounts) {
  // The order of adding matters: r1 comes first and keeps part 3, and r2 is the duplicate.
  OwnRune("r1", "rune3", "7");
  OwnRune("r2", "rune3", "7");
  OwnRune("bag3", "rune3");
  EXPECT_FALSE(Any("Rune")) << "hero 7 wears part 3 already";
  EXPECT_EQ(Sent("RuneHandler.RemoveRune"), (std::vector<std::string>{"r2"})) << "only the second, in inventory order";

  http->sent.clear();
  // Hero 8 wears part 4, so the rune bag4 has no place there, but it fits hero 7, who wears
  // nothing on that part.
  Account().RoleMap.Set("8", Hero("8"));
  OwnRune("r8", "rune4", "8");
  OwnRune("bag4", "rune4");
  EXPECT_TRUE(Any("Rune")) << "hero 7 has part 4 free";
}

// Pieces of parts 3 and 6; piece p classes up with one stone.
class EquipReminderTest : public EquipmentReminderTest {
 protected:
  void SetUp() override {
    EquipmentReminderTest::SetUp();
    // The bow and p share part 6, so a worn p leaves no free part for a bow. Only p and p2 have
    // class-up rows, and p asks for one stone and no money.
    Fill<ItemStaticData>(
        "ID,TYPE,EQUIP_PART,STACK_LIMIT,Value\ncoat,2,3,1,Ec\nbow,2,6,1,Eb\np,2,6,1,Ep\np2,2,6,1,Ep2\nS,16,0,999,\n");
    Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup,CostMoney,material_1,cost_1\np,p2,G,0,S,1\np2,,G,0,,\n");
  }
};

TEST_F(EquipReminderTest, AFreePartABagPieceCouldFillOrAWornPieceThatCanClassUpCounts) {
  OwnPiece("c1", "coat", "7");
  OwnPiece("c2", "coat", "7");
  OwnPiece("b1", "bow", "7");
  // The only spare coat is worn at the start of the call, so there is no bag piece to fill a part,
  // and neither coat nor bow can class up.
  EXPECT_FALSE(Any("Equip"));
  EXPECT_EQ(Sent("ItemHandler.SetItemEquipRole"), (std::vector<std::string>{"c2"})) << "the duplicate coat";

  // Starts again from an empty inventory, so the earlier duplicate cannot affect the next answer.
  Account().Items.clear();
  OwnPiece("c1", "coat", "7");
  OwnPiece("bag", "bow");
  EXPECT_TRUE(Any("Equip")) << "the bow fits hero 7's free weapon part";

  Account().Items.clear();
  OwnPiece("c1", "coat", "7");
  OwnPiece("w", "p", "7");
  // Piece p lacks its stone here; adding one below is the only change before the answer turns
  // true.
  EXPECT_FALSE(Any("Equip"));
  Own("s", "S", 1);
  EXPECT_TRUE(Any("Equip")) << "the worn piece can class up now";
}

// Heroes 7 (owned, class 1 of 2, level group G up to 10) and 5 (not
// owned, five fragments F5 summon it); the account level lets heroes reach
// level 8.
class RoleReminderTest : public EquipmentReminderTest {
 protected:
  void SetUp() override {
    EquipmentReminderTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT\nxp,3,999\nF7,18,999\nF5,18,999\n");
    Fill<CharacterStaticData>("ID,TYPE,FragmentID,FragmentCount,VersionControl\n7,3,F7,10,\n5,3,F5,5,\n");
    Fill<CharacterClassRefrenceStaticData>(
        "ID,Class,LevelGroup,CostMoney,FragmentID,FragmentCount\n7,1,G,500,F7,20\n7,2,G,0,,\n");
    // The level group runs to 10 while the account's level row stops heroes at 8, so 8 is the cap
    // that applies.
    Fill<CharacterLevelRefrenceStaticData>("Group,Level,Exp\nG,1,10\nG,10,0\n");
    Fill<LevelEventStaticData>("Level,RoleLvRestric,EuipLvRestrict,PetLvRestrict\n4,8,4,4\n");
    RoleData hero = Hero("7", 1);
    hero.Class = 1;
    Account().RoleMap.Set("7", hero);
  }
};

TEST_F(RoleReminderTest, AHeroBelowItsCapCountsOnlyWithAHeroExperienceItem) {
  // No F7 fragments are owned, so a class-up is ruled out and only the level path can answer in
  // this test.
  EXPECT_FALSE(Any("Role"));
  Own("x", "xp", 3);
  EXPECT_TRUE(Any("Role"));
  // Level 8 equals the cap, so even three experience items no longer help.
  Account().RoleMap.Find("7")->Level = 8;
  EXPECT_FALSE(Any("Role")) << "at the account's cap";
}

TEST_F(RoleReminderTest, FragmentsClassUpAnOwnedHeroOrWithTheSummonCheckSummonANewOne) {
  // An owned hero pays the 20 of the class row; the 10 in the character row is the price of
  // summoning. No experience item is owned, so the class-up alone decides.
  Own("f7", "F7", 20);
  // One coin short of the class row's 500.
  Info().Money = 499;
  EXPECT_FALSE(Any("Role")) << "money";
  Info().Money = 500;
  EXPECT_TRUE(Any("Role"));

  // With hero 7's fragments spent, the answers below rest on hero 5 alone.
  Items().CostItem("f7", 20);
  Own("f5", "F5", 5);
  EXPECT_FALSE(Any("Role")) << "an unowned hero only counts with the summon check";
  EXPECT_TRUE(Any("Role", true));
  // Puts hero 5 behind switch 40, so that the five fragments no longer suffice by themselves.
  Fill<CharacterStaticData>("ID,TYPE,FragmentID,FragmentCount,VersionControl\n7,3,F7,10,\n5,3,F5,5,40\n");
  EXPECT_FALSE(Any("Role", true)) << "hero 5's switch is off";
  SetSwitches({40});
  EXPECT_TRUE(Any("Role", true));
}

// Pets: item pet1 (P1, owned at class 0 of 2, love-level cap 5) and item
// pet2 (P2, not owned, three fragments PF2 summon it).
class PetReminderTest : public EquipmentReminderTest {
 protected:
  void SetUp() override {
    EquipmentReminderTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,Value\npet1,4,1,P1\npet2,4,1,P2\npxp,21,999,\nPF1,15,999,\nPF2,15,999,\n");
    Fill<PetStaticData>("ID,FragmentID,FragmentCount\nP1,PF1,5\nP2,PF2,3\n");
    // Class 1 sits behind switch 30: with it off, class 0 is already the top. The love-level cap
    // of 5 comes from the class row and is tighter than the account's 20.
    Fill<PetClassRefrenceStaticData>(
        "ID,Class,MaxLv,FragmentID,FragmentCount,CostMoney,VersionControl\nP1,0,5,PF1,4,200,\nP1,1,9,,0,0,30\n");
    Fill<LevelEventStaticData>("Level,RoleLvRestric,EuipLvRestrict,PetLvRestrict\n4,8,4,20\n");
    ItemData& pet = Own("p1", "pet1");
    // An owned pet without PetData is skipped by the reminder test.
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = "P1";
    pet.PetData->FeelLevel = 5;
    SetSwitches({30});
  }
};

TEST_F(PetReminderTest, AnOwnedPetCountsByItsClassUpAndItsLevelCap) {
  EXPECT_FALSE(Any("Pet")) << "at its love-level cap, no fragments";
  // Four fragments are what the class row asks for, so the pet counts although its love level is
  // at the cap.
  Own("f1", "PF1", 4);
  EXPECT_TRUE(Any("Pet"));
  SetSwitches({});
  EXPECT_FALSE(Any("Pet")) << "the next class is switched off";
  // Pet p1 was added first, in SetUp, so it is the front entry. One level below the cap opens the
  // level path, which still needs an experience item.
  Account().Items.front().PetData->FeelLevel = 4;
  EXPECT_FALSE(Any("Pet")) << "below the cap but no experience item";
  Own("x", "pxp", 1);
  EXPECT_TRUE(Any("Pet"));
}

TEST_F(PetReminderTest, AnUnownedPetCountsOnlyWithTheSummonCheckAndTheFragmentsOfItsPetRow) {
  // Pet p1 is at its cap and has no fragments of its own, so only the unowned pet2 can change the
  // answer.
  Own("f2", "PF2", 3);
  EXPECT_FALSE(Any("Pet"));
  EXPECT_TRUE(Any("Pet", true));
  // Leaves two fragments, one fewer than the three in P2's row.
  Items().CostItem("f2", 1);
  EXPECT_FALSE(Any("Pet", true));
}

}  // namespace
