#pragma once

#include "battle/model/EasyCharacterInfo.h"
#include "battle/model/TimeCondition.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/StaticDataTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterData;
struct StarConditionStaticData;

// The battle statistics of one play of a stage: damage dealt and taken,
// kills, deaths, revives, statuses given, skill and pet use, traps and broken
// objects. The battle scene root owns one; the star conditions and the
// end-of-stage report read it. Counters are 32 bits and add with saturation,
// so a huge hit late in the game tops out instead of wrapping negative.
//
// Main thread only.
class StageMissionControl {
 public:
  // Counts by id, in the order the ids were first counted.
  using CountMap = ::StaticDataMap<std::string, int32_t>;

  static constexpr std::string_view ConditionFinishKey = "UI_Stage_ConditionFinish";
  static constexpr std::string_view ConditionNoFinishKey = "UI_Stage_ConditionNoFinish";

  // What the star conditions read of the battle scene: its main and second
  // hero. The scene installs the view; none while there is no battle scene
  // root or the root keeps no statistics.
  struct BattleView {
    const ::CharacterData* MainPlayer = nullptr;
    const ::CharacterData* Helper = nullptr;
  };
  static inline std::function<std::optional<BattleView>()> Battle;
  // Whether each event writes its "[StageMission] " trace line; off unless
  // the debug switches ask for it.
  static inline std::function<bool()> ShowStageMissionLog;

  int32_t AccountLevel = 0;
  // The team; a slot the battle start does not fill stays empty.
  std::optional<EasyCharacterInfo> P1;
  std::optional<EasyCharacterInfo> P2;
  std::optional<EasyCharacterInfo> AI1;
  std::optional<EasyCharacterInfo> AI2;
  // While false the clock of the statistics stands still (the stage
  // countdown is stopped).
  bool UpdateTime = true;
  // Whole seconds since the battle started.
  int32_t FinishTime = 0;
  // Deaths of the player's heroes and of the helpers.
  int32_t Dead = 0;
  int32_t AIDead = 0;
  bool IsAutoFight = false;
  // Paid revives used in this play.
  int32_t Revive = 0;
  // The best combo reached.
  int32_t Hit = 0;
  // Cleared when the stage's quest object is removed.
  bool NotFound = true;
  // Damage dealt to other camps, the hits and the largest single hit.
  int32_t Hurt = 0;
  int32_t AttackTimes = 0;
  int32_t MaxHurt = 0;
  // Damage taken by the main hero (status damage left out) and the hits.
  int32_t BeHurt = 0;
  int32_t BeAttackTimes = 0;
  int32_t PetHurt = 0;
  // Pet skill uses by the skill's status id.
  CountMap PetSkillTimesMap;
  int32_t PetNormalAttackTimes = 0;
  int32_t PetKillEnemyCount = 0;
  // Traps that hit the main hero and objects broken, each once, first first.
  std::vector<std::string> TrapList;
  std::vector<std::string> BreakList;
  // Statuses applied to the main hero's camp and to other camps.
  CountMap DebuffMap;
  CountMap DebuffOnEnemyMap;
  // Skills the player cast.
  CountMap UseSkillMap;
  std::string LastKillSkillID;
  // Kills by source skill and by the killed character's id.
  CountMap SkillKillMap;
  CountMap KillEnemyMap;
  int32_t KillEnemyCount = 0;
  // The windows of the timed conditions; only for stages that have them.
  std::shared_ptr<TimeCondition> TimeKill;
  std::shared_ptr<TimeCondition> TimeHurt;

  void OnDead(std::string_view inCharacterStaticID);
  void OnHIT(int32_t inHit);
  // Ignored below 0; larger than 32 bits counts as the 32-bit maximum.
  void OnDamge(int64_t inDamage);
  // Adds whatever the sign.
  void OnBeDamge(int64_t inDamage);
  // Ignored below 0.
  void OnPetDamge(int64_t inDamage);
  void OnPetUseSkill(std::string_view inID);
  void OnPetNormalAttack();
  void OnPetKillEnemy();
  void OnTrap(std::string_view inTrapName);
  void OnBreakObject(std::string_view inBreakName);
  void OnDebuff(std::string_view inBuffID, bool OnEnemy);
  void OnUseSkill(std::string_view inSkillID);
  void OnKillEnemy(std::string_view inSkillID, std::string_view inCharacterStaticID);
  void Update(int32_t inTime);
  // Opens the windows of the stage's TimeKill and TimeHurt rows whose
  // StrValue is a whole number (the target) over Value seconds. A window
  // already open is kept.
  void InitTimeConditions(std::string_view inSceneID);

  // "key:count" joined by "-" in first-counted order; lists joined by "-".
  std::string PetUseSkillMapString() const;
  std::string DebuffMapString() const;
  std::string DebuffOnEnemyMapString() const;
  std::string UseSkillMapString() const;
  std::string SkillKillMapString() const;
  std::string KillEnemyMapString() const;
  std::string TrapListString() const;
  std::string BreakListString() const;
  int32_t PetSkillTimes() const;

  // The number of the stage's conditions met and the star string, one "1" or
  // "0" per condition in table order; -1 and "000" without a battle scene or
  // without conditions.
  int GetStarCount(std::string_view inSceneID, std::string& outStarString, bool IsEndGame) const;
  // The star string alone.
  std::string GetStarString(std::string_view inSceneID, bool IsEndGame) const;
  // Whether one condition is met, with its progress text.
  bool CheckCondition(const StarConditionStaticData& inStaticData, bool IsEndGame,
                      std::string& outProgressString) const;
  // The progress text of the stage's condition numbered inStar, as shown
  // during the battle; empty without such a condition.
  std::string GetConditionProgressString(std::string_view inSceneID, int32_t inStar) const;

 private:
  void Trace(std::string_view inEvent, std::string_view inValue) const;
};
GAME_HOOKS(StageMissionControl, Battle);
GAME_HOOKS(StageMissionControl, ShowStageMissionLog);
