/*
 * Keeps running hit and damage totals per combatant and derives a damage rate from them.
 * ProcessBattleCalculate counts the struck side first, so a hit whose source is not a
 * CharacterControl still counts as received.
 */
#include "battle/characters/CharacterBattleCalculate.h"

#include "battle/characters/CharacterControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/runtime/Time.h"

#include <algorithm>

CharacterBattleCalculate::CharacterBattleCalculate() : CountStartTime(engine::Time::time()) {}

void CharacterBattleCalculate::Clear() { *this = CharacterBattleCalculate(); }

float CharacterBattleCalculate::CountElapsedTime() const { return engine::Time::time() - CountStartTime; }

float CharacterBattleCalculate::DPS() const {
  // The floor of one second avoids a division by zero right after Clear.
  return static_cast<float>(DamageSum) / std::max(CountElapsedTime(), 1.0f);
}

void CharacterBattleCalculate::ProcessBattleCalculate(CharacterControl& inTarget, const DamageInfo& inInfo) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->IsBattleCalculate) return;
  CharacterBattleCalculate& struck = inTarget.CharacterBattleCalculate();
  struck.HitByCount += 1;
  if (inInfo.IsCriticalHit) struck.CriticalByCount += 1;
  auto* attacker = dynamic_cast<CharacterControl*>(inInfo.GetSourceCharacter().get());
  if (!attacker) return;
  CharacterBattleCalculate& own = attacker->CharacterBattleCalculate();
  own.HitCount += 1;
  if (inInfo.IsCriticalHit) {
    const float count = static_cast<float>(own.CriticalCount);
    // Needs the count from before this hit: a mean of 100 over 1 critical plus a hit of 300 gives
    // (100 * 1 + 300) / 2 = 200.
    own.CriticalDmgAvg = (own.CriticalDmgAvg * count + static_cast<float>(inInfo.Damage)) / (count + 1);
    own.CriticalCount += 1;
  }
  own.DamageSum += inInfo.Damage;
}
