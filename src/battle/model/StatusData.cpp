/*
 * Holds one status on a character and uses up its shield. The constructors copy the starting
 * shield values from the design row, ShellDamage lowers these copies, and the row itself keeps the
 * full values that the rate is measured against.
 */
#include "battle/model/StatusData.h"

#include "battle/model/StatusStaticData.h"

#include <algorithm>
#include <utility>

StatusData::StatusData(std::string inSourceCharacterObjectID, std::string inStatusStaticID, std::string inSkillStaticID)
    : StatusStaticID(std::move(inStatusStaticID)),
      SkillStaticID(std::move(inSkillStaticID)),
      NetSourceObjID(std::move(inSourceCharacterObjectID)) {
  // Without a row the trigger time and shields keep their defaults.
  if (const ::StatusStaticData* row = StatusStaticData()) {
    if (row->DelayTrigger > 0.0f) NowTriggerTime = row->DelayTrigger;
    HPShell = row->HPShell;
    HitCountShell = row->HitCountShell;
  }
}

StatusData::StatusData(engine::Ref<engine::Component> inSourceCharacter, std::string inStatusStaticID,
                       std::string inSkillStaticID)
    : StatusData(std::string(), std::move(inStatusStaticID), std::move(inSkillStaticID)) {
  SourceCharacter = std::move(inSourceCharacter);
  // Without a living source or an installed hook the source id stays empty.
  if (const engine::Component* source = SourceCharacter.get(); source && SourceNetObjectID) {
    NetSourceObjID = SourceNetObjectID(*source);
  }
}

const ::StatusStaticData* StatusData::StatusStaticData() const {
  // Keeping the ID rather than the row: a table reload frees the rows.
  if (_StatusStaticData) return ::StatusStaticData::GetStaticData(*_StatusStaticData);
  const ::StatusStaticData* row = ::StatusStaticData::GetStaticData(StatusStaticID);
  // Only a successful lookup is remembered, so a missing row is searched for again next time.
  if (row) _StatusStaticData = StatusStaticID;
  return row;
}

bool StatusData::IsBUFF() const {
  const ::StatusStaticData* row = StatusStaticData();
  return row && row->IsBuff;
}

bool StatusData::IsMaxHPChange() const {
  const ::StatusStaticData* row = StatusStaticData();
  if (!row) return false;
  const AttributeStaticData& bonus = row->AttributeStaticData();
  return bonus.MAX_HP > 0 || bonus.HP_RATE > 0.0f;
}

bool StatusData::IsShell() const {
  const ::StatusStaticData* row = StatusStaticData();
  return row && (row->HPShell > 0 || row->HitCountShell > 0);
}

bool StatusData::CanShell() const { return IsShell() && (HPShell > 0 || HitCountShell > 0); }

int32_t StatusData::ShellValue() const { return HitCountShell >= 1 ? HitCountShell : HPShell; }

float StatusData::ShellValueRate() const {
  const ::StatusStaticData* row = StatusStaticData();
  if (!row) return 0.0f;
  // Hits take priority over health: 2 of 5 hits left gives 0.4.
  if (row->HitCountShell > 0) return static_cast<float>(HitCountShell) / static_cast<float>(row->HitCountShell);
  if (row->HPShell >= 1) return static_cast<float>(HPShell) / static_cast<float>(row->HPShell);
  return 0.0f;
}

int64_t StatusData::ShellDamage(int64_t inDamage) {
  if (inDamage < 0) return inDamage;
  // One hit charge swallows the whole blow, whatever its size.
  if (HitCountShell >= 1) {
    --HitCountShell;
    return 0;
  }
  if (inDamage > HPShell) {
    // A shield below 0 (only a room's record can hold one) absorbs nothing
    // rather than adding to the loss.
    const int64_t absorbed = std::max<int64_t>(HPShell, 0);
    HPShell = 0;
    // With a shield of 30, a blow of 50 passes on 20.
    return inDamage - absorbed;
  }
  // The cast cannot overflow, since the damage is at most HPShell here.
  HPShell -= static_cast<int32_t>(inDamage);
  return 0;
}

int64_t StatusData::ShellDamage(int64_t inDamage, int32_t inElement) {
  const ::StatusStaticData* row = StatusStaticData();
  // An element that cannot hit the shield does no damage and uses up none of it.
  if (row && !row->CheckCanHitShellElement(inElement)) return 0;
  return ShellDamage(inDamage);
}
