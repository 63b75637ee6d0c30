/*
 * Gives each kind of quest a fixed number and a readable name. The Type column of the quest table
 * holds the number as a plain integer, and code casts it to the enum to choose a rule, so a number
 * must not be reused or shifted once rows refer to it. QuestTypeName maps a member back to its
 * name and doubles as the test for whether a number is in use. A new member needs a line in the
 * enum and a case in the switch, or its name comes out as "?".
 */
#pragma once

#include <string_view>

// What a quest counts, by its number in the quest table. There is no 49, 53,
// 72 or 92: those numbers were retired with their quests and stay unused so
// that the table's numbers keep their meaning.
enum class QuestType {
  // Also the type of a row whose Type was left at its default of 0.
  AutoComplate = 0,
  GetMoney = 1,
  CostMoney = 2,
  GetGold = 3,
  CostGold = 4,
  GetSoul = 5,
  CostSoul = 6,
  PVE_Boss_Kill = 7,
  // Counts owned pets that have both pet data and an item row.
  GetPet = 8,
  GetRealGold = 9,
  MonthCard_Normal = 10,
  StageCount_Easy = 11,
  StageCount_Normal = 12,
  StageCount_Hard = 13,
  StageAdditionItemCount = 14,
  CostEnergy = 15,
  LoginDays = 16,
  // The best hero's fight value; evaluating it also raises the value kept in the account header
  // when a hero exceeds it.
  MaxFightValue = 17,
  // Adds up the stars of stages with scene type 1: star strings "110" and "111" give 5.
  StageStar_Easy = 18,
  StageStar_Normal = 19,
  StageStar_Hard = 20,
  PetTouchHead = 21,
  PetGiftTimes = 22,
  // A pet without pet data still counts here with its item level, unlike in GetPet.
  PetMaxLevel = 23,
  PetDrama = 24,
  // Adds up over the heroes: two skills on one and one on another give 3.
  SkillCount_Total = 25,
  EquipLevel_Max = 26,
  EquipQualityCount = 27,
  WeaponQualityCount = 28,
  EquipAddClass = 29,
  FashionEquipCount = 30,
  // Value holds the stage's ID. The quest's own value turns 1 once the stage has a star, and the
  // quest is complete at exactly 1.
  StageProgress = 31,
  // Can be keyed: with Value 1201 and Value2 5, five reports of key 1201 complete the quest.
  Stage_Count = 32,
  Activity_Count = 33,
  StageCount_All = 34,
  PVP_Count = 35,
  PVE_Count = 36,
  BuyItemOnStore = 37,
  GuildSignIn = 38,
  // Counts friends gifted today by whole date, year included. It is saved by the server, yet its
  // reports are not added up.
  SendEnergy = 39,
  PVP_Rank = 40,
  PVP_Cup = 41,
  // Easy, normal and hard stars together; stages of other scene types add nothing.
  StageStar_All = 42,
  EquipLevel_Total = 43,
  SkillLevel_Total = 44,
  SkillLevel_Max = 45,
  // Stays out of pre-task inheritance even when the pre-task has the same type.
  PVE_DmgRate = 46,
  MonthCard_AllLife = 47,
  PVE_Boss_Kill_ByCharacterID = 48,
  StageCount_Trial = 50,
  BossKillCount_Trial = 51,
  PetFeelLevel = 52,
  GuildBossKill_Count = 54,
  GuildBossKill_OnTime = 55,
  // A rank, so lower is better and rows use "<=". A value of 0 means no rank and does not complete
  // the quest.
  GuildBoss_Rank = 56,
  RunePurpleCount = 57,
  RuneMaxLevel = 58,
  // The key is the lowest level that counts: key 3 with levels 1, 2, 3, 5 and 8 gives 3.
  RuneLevelCount = 59,
  RuneUpgradeLevel = 60,
  WorldBossKill_Count = 61,
  WorldBoss_Rank = 62,
  AIPvP_Rank = 63,
  // Complete above 5 whatever the row's condition says. It is not saved by the server, and
  // evaluating it from the account leaves the value as it was.
  EquipSet = 64,
  SkillUpgradeCount = 65,
  SkillUpgradeCount_Role = 66,
  PetQuestCount = 67,
  RuneEquipCount = 68,
  // 1 while the account has a guild name and 0 when the name is empty.
  GuildActive = 69,
  EquipAddExpCount = 70,
  // The key is an equip part. Gives the highest level on that part, not the sum, and 0 when no
  // piece with equipment data fits.
  EquipLevel_Part = 71,
  WorldBoss_KillCount = 73,
  GuildQuest_Count = 74,
  // Needs a row for the account's level in the level table; without one the held value stays.
  Level = 75,
  // The key is a colour, and the result is the highest level among equipment of that colour: two
  // pieces at level 10 give 10.
  EquipLevel_Color = 76,
  EquipColorCount = 77,
  RuneColorLevel = 78,
  EquipSetColorCount = 79,
  PetTotalLevel = 80,
  // A set counts once slots 1 to 4 are all covered in the key's colour; a second rune in slot 3
  // does not stand in for slot 4.
  RuneSetColorCount = 81,
  PetColorCount = 82,
  RuneAddExpItemCount = 83,
  // The key is a level: with heroes at 30 and 10, key 20 gives 1.
  HeroLevelCount = 84,
  PetLevelCount = 85,
  HeroDrink = 86,
  PetEat = 87,
  GuildWarJoin = 88,
  EquipAddExpItemCount = 89,
  PVP1V1Join = 90,
  PVP1V1Cup = 91,
  WBossCup = 93,
  // Compares each hero's Class with the key: classes 3 and 1 give 2 for key 1, and 1 for key 2.
  HeroStarCount = 94,
  WorldBoss_JoinCount = 95,
  // Counts exclusive equipment only while its own hero wears it; the same piece on another hero
  // adds nothing.
  ExclusiveEquipCount = 96,
  EveryDayQuestCount = 97,
  MonthCard_IAP_Lv1 = 98,
  MonthCard_IAP_Lv2 = 99,
  StoreSummonTimes = 100,
  GemUpgradeTimes = 101,
  // value: what was made (0 any make, 1 a gem, 2 an equipment material, 3 a
  // skill material, 4 an equipment piece); value2: how many.
  ItemExchange = 102,
};

// The member's name ("GetMoney"), as the progress log writes it; "?" for a
// number that names no member.
constexpr std::string_view QuestTypeName(QuestType inType) {
  // The switch has no default, so a compiler that warns about unhandled enum members can point out
  // one without a name. The cases return literals, so the view stays valid for the whole run.
  switch (inType) {
    case QuestType::AutoComplate:
      return "AutoComplate";
    case QuestType::GetMoney:
      return "GetMoney";
    case QuestType::CostMoney:
      return "CostMoney";
    case QuestType::GetGold:
      return "GetGold";
    case QuestType::CostGold:
      return "CostGold";
    case QuestType::GetSoul:
      return "GetSoul";
    case QuestType::CostSoul:
      return "CostSoul";
    case QuestType::PVE_Boss_Kill:
      return "PVE_Boss_Kill";
    case QuestType::GetPet:
      return "GetPet";
    case QuestType::GetRealGold:
      return "GetRealGold";
    case QuestType::MonthCard_Normal:
      return "MonthCard_Normal";
    case QuestType::StageCount_Easy:
      return "StageCount_Easy";
    case QuestType::StageCount_Normal:
      return "StageCount_Normal";
    case QuestType::StageCount_Hard:
      return "StageCount_Hard";
    case QuestType::StageAdditionItemCount:
      return "StageAdditionItemCount";
    case QuestType::CostEnergy:
      return "CostEnergy";
    case QuestType::LoginDays:
      return "LoginDays";
    case QuestType::MaxFightValue:
      return "MaxFightValue";
    case QuestType::StageStar_Easy:
      return "StageStar_Easy";
    case QuestType::StageStar_Normal:
      return "StageStar_Normal";
    case QuestType::StageStar_Hard:
      return "StageStar_Hard";
    case QuestType::PetTouchHead:
      return "PetTouchHead";
    case QuestType::PetGiftTimes:
      return "PetGiftTimes";
    case QuestType::PetMaxLevel:
      return "PetMaxLevel";
    case QuestType::PetDrama:
      return "PetDrama";
    case QuestType::SkillCount_Total:
      return "SkillCount_Total";
    case QuestType::EquipLevel_Max:
      return "EquipLevel_Max";
    case QuestType::EquipQualityCount:
      return "EquipQualityCount";
    case QuestType::WeaponQualityCount:
      return "WeaponQualityCount";
    case QuestType::EquipAddClass:
      return "EquipAddClass";
    case QuestType::FashionEquipCount:
      return "FashionEquipCount";
    case QuestType::StageProgress:
      return "StageProgress";
    case QuestType::Stage_Count:
      return "Stage_Count";
    case QuestType::Activity_Count:
      return "Activity_Count";
    case QuestType::StageCount_All:
      return "StageCount_All";
    case QuestType::PVP_Count:
      return "PVP_Count";
    case QuestType::PVE_Count:
      return "PVE_Count";
    case QuestType::BuyItemOnStore:
      return "BuyItemOnStore";
    case QuestType::GuildSignIn:
      return "GuildSignIn";
    case QuestType::SendEnergy:
      return "SendEnergy";
    case QuestType::PVP_Rank:
      return "PVP_Rank";
    case QuestType::PVP_Cup:
      return "PVP_Cup";
    case QuestType::StageStar_All:
      return "StageStar_All";
    case QuestType::EquipLevel_Total:
      return "EquipLevel_Total";
    case QuestType::SkillLevel_Total:
      return "SkillLevel_Total";
    case QuestType::SkillLevel_Max:
      return "SkillLevel_Max";
    case QuestType::PVE_DmgRate:
      return "PVE_DmgRate";
    case QuestType::MonthCard_AllLife:
      return "MonthCard_AllLife";
    case QuestType::PVE_Boss_Kill_ByCharacterID:
      return "PVE_Boss_Kill_ByCharacterID";
    case QuestType::StageCount_Trial:
      return "StageCount_Trial";
    case QuestType::BossKillCount_Trial:
      return "BossKillCount_Trial";
    case QuestType::PetFeelLevel:
      return "PetFeelLevel";
    case QuestType::GuildBossKill_Count:
      return "GuildBossKill_Count";
    case QuestType::GuildBossKill_OnTime:
      return "GuildBossKill_OnTime";
    case QuestType::GuildBoss_Rank:
      return "GuildBoss_Rank";
    case QuestType::RunePurpleCount:
      return "RunePurpleCount";
    case QuestType::RuneMaxLevel:
      return "RuneMaxLevel";
    case QuestType::RuneLevelCount:
      return "RuneLevelCount";
    case QuestType::RuneUpgradeLevel:
      return "RuneUpgradeLevel";
    case QuestType::WorldBossKill_Count:
      return "WorldBossKill_Count";
    case QuestType::WorldBoss_Rank:
      return "WorldBoss_Rank";
    case QuestType::AIPvP_Rank:
      return "AIPvP_Rank";
    case QuestType::EquipSet:
      return "EquipSet";
    case QuestType::SkillUpgradeCount:
      return "SkillUpgradeCount";
    case QuestType::SkillUpgradeCount_Role:
      return "SkillUpgradeCount_Role";
    case QuestType::PetQuestCount:
      return "PetQuestCount";
    case QuestType::RuneEquipCount:
      return "RuneEquipCount";
    case QuestType::GuildActive:
      return "GuildActive";
    case QuestType::EquipAddExpCount:
      return "EquipAddExpCount";
    case QuestType::EquipLevel_Part:
      return "EquipLevel_Part";
    case QuestType::WorldBoss_KillCount:
      return "WorldBoss_KillCount";
    case QuestType::GuildQuest_Count:
      return "GuildQuest_Count";
    case QuestType::Level:
      return "Level";
    case QuestType::EquipLevel_Color:
      return "EquipLevel_Color";
    case QuestType::EquipColorCount:
      return "EquipColorCount";
    case QuestType::RuneColorLevel:
      return "RuneColorLevel";
    case QuestType::EquipSetColorCount:
      return "EquipSetColorCount";
    case QuestType::PetTotalLevel:
      return "PetTotalLevel";
    case QuestType::RuneSetColorCount:
      return "RuneSetColorCount";
    case QuestType::PetColorCount:
      return "PetColorCount";
    case QuestType::RuneAddExpItemCount:
      return "RuneAddExpItemCount";
    case QuestType::HeroLevelCount:
      return "HeroLevelCount";
    case QuestType::PetLevelCount:
      return "PetLevelCount";
    case QuestType::HeroDrink:
      return "HeroDrink";
    case QuestType::PetEat:
      return "PetEat";
    case QuestType::GuildWarJoin:
      return "GuildWarJoin";
    case QuestType::EquipAddExpItemCount:
      return "EquipAddExpItemCount";
    case QuestType::PVP1V1Join:
      return "PVP1V1Join";
    case QuestType::PVP1V1Cup:
      return "PVP1V1Cup";
    case QuestType::WBossCup:
      return "WBossCup";
    case QuestType::HeroStarCount:
      return "HeroStarCount";
    case QuestType::WorldBoss_JoinCount:
      return "WorldBoss_JoinCount";
    case QuestType::ExclusiveEquipCount:
      return "ExclusiveEquipCount";
    case QuestType::EveryDayQuestCount:
      return "EveryDayQuestCount";
    case QuestType::MonthCard_IAP_Lv1:
      return "MonthCard_IAP_Lv1";
    case QuestType::MonthCard_IAP_Lv2:
      return "MonthCard_IAP_Lv2";
    case QuestType::StoreSummonTimes:
      return "StoreSummonTimes";
    case QuestType::GemUpgradeTimes:
      return "GemUpgradeTimes";
    case QuestType::ItemExchange:
      return "ItemExchange";
  }
  // Reached by a retired number such as 49 or one outside the range. Casting such a number is
  // allowed, since the enum's underlying type is int.
  return "?";
}
