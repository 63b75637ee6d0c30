#pragma once

#include <boost/describe/enum.hpp>

#include <string_view>

class AccountManager;
struct QuestProgress;

// What a quest counts, by its number in the quest table.
enum class QuestType {
  GetMoney = 1,
  CostMoney = 2,
  GetGold = 3,
  CostGold = 4,
  StageCount_Easy = 11,
  StageCount_Normal = 12,
  StageCount_Hard = 13,
  StageAdditionItemCount = 14,
  CostEnergy = 15,
  PetTouchHead = 21,
  EquipAddClass = 29,
  SkillUpgradeCount = 65,
  SkillUpgradeCount_Role = 66,
  EquipAddExpCount = 70,
  Stage_Count = 32,
  StageCount_All = 34,
  RuneUpgradeLevel = 60,
  PetQuestCount = 67,
  RuneAddExpItemCount = 83,
  HeroDrink = 86,
  PetEat = 87,
  EquipAddExpItemCount = 89,
  StoreSummonTimes = 100,
  GemUpgradeTimes = 101,
  // value: what was made (0 any make, 1 a gem, 2 an equipment material, 3 a
  // skill material, 4 an equipment piece); value2: how many.
  ItemExchange = 102,
};
BOOST_DESCRIBE_ENUM(QuestType, GetMoney, CostMoney, GetGold, CostGold, StageCount_Easy, StageCount_Normal,
                    StageCount_Hard, StageAdditionItemCount, CostEnergy, PetTouchHead, EquipAddClass, Stage_Count,
                    StageCount_All, RuneUpgradeLevel, SkillUpgradeCount, SkillUpgradeCount_Role, PetQuestCount,
                    EquipAddExpCount, RuneAddExpItemCount, HeroDrink, PetEat, EquipAddExpItemCount,
                    StoreSummonTimes, GemUpgradeTimes, ItemExchange)

// The quests and achievements of one login; every feature reports its
// progress here.
// Owned by the account root it is made with. Main thread only.
class QuestManager {
 public:
  explicit QuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Advances the account's quests of that type. The quests arrive with the
  // quest table; until then this only notes the report.
  void ProcessQuestProgress(QuestType inType, int inValue, int inValue2);

  // The finished achievements that the feature switches turn on. The
  // achievements are rows of the quest table, which arrives with the
  // quests; until then none is known.
  static int ComplateAchievementCount(const QuestProgress& /*inQuestProgress*/, std::string_view /*inVersionInfo*/) {
    return 0;
  }
};
