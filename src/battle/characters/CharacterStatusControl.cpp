#include "battle/characters/CharacterStatusControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

#include <vector>

void CharacterStatusControl::Awake() {
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
}

::CharacterControl* CharacterStatusControl::Owner() {
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
  return CharacterControl.get();
}

void CharacterStatusControl::Init() {
  StopAllCoroutines();
  CanMove = true;
  CanUseSkill = true;
}

bool CharacterStatusControl::AddStatusNoNetSync(std::shared_ptr<StatusData> inStatusData) {
  if (!inStatusData) return false;
  const StatusStaticData* row = inStatusData->StatusStaticData();
  if (!row) {
    engine::Log::Error("not exist  Status ID :" + inStatusData->StatusStaticID);
    return false;
  }
  ::CharacterControl* owner = Owner();
  if (!owner) return false;
  if (owner->IsInvincibility() && !row->IsBuff) return false;
  // The damage formula's status test (resistances, stack levels, the
  // element rate of the duration) joins here; until then a status lasts its
  // row's period.
  inStatusData->EndTime = engine::Time::time() + row->PERIOD;
  if (BattleStageControl* battle = BattleStageControl::Instance())
    if (const ::CharacterControl* main = battle->MainPlayerControl.get(); main && battle->StageMissionControl)
      battle->StageMissionControl->OnDebuff(row->ID, owner->Camp != main->Camp);
  DirectAddStatus(std::move(inStatusData));
  return true;
}

void CharacterStatusControl::DirectAddStatus(std::shared_ptr<StatusData> inStatusData) {
  ::CharacterControl* owner = Owner();
  if (!BattleStageControl::Instance() || !owner || !owner->CharacterData || !inStatusData) return;
  owner->CharacterData->AddStatus(inStatusData);
  ResetCharacter();
}

void CharacterStatusControl::RemoveStatus(std::string_view inID) {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  for (const auto& [type, status] : owner->CharacterData->StatusMap) {
    const StatusStaticData* row = status->StatusStaticData();
    if (row && row->ID == inID) {
      const std::shared_ptr<StatusData> held = status;
      RemoveStatus(*held);
      return;
    }
  }
}

void CharacterStatusControl::RemoveStatus(const StatusData& theStatusData) {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  owner->CharacterData->RemoveStatus(theStatusData, nullptr);
  ResetCharacter();
}

void CharacterStatusControl::OnSkill() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  std::vector<std::shared_ptr<StatusData>> ending;
  for (const auto& [type, status] : owner->CharacterData->StatusMap)
    if (const StatusStaticData* row = status->StatusStaticData(); row && row->IsRemoveOnSkill) ending.push_back(status);
  for (const auto& status : ending) RemoveStatus(*status);
}

void CharacterStatusControl::ResetCharacter() {
  CanMove = true;
  CanUseSkill = true;
  IsPauseAnimator = false;
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return;
  for (const auto& [type, status] : owner->CharacterData->StatusMap) {
    const StatusStaticData* row = status->StatusStaticData();
    if (!row) continue;
    if (!row->CanMove()) CanMove = false;
    if (!row->CanUseSkill() && !owner->AlwaysCanUseSkill) CanUseSkill = false;
    if (row->IsPauseAnimation()) IsPauseAnimator = true;
  }
  owner->ResetSpeed();
  owner->SetBodyScale(owner->CharacterData->Attr.Scale());
}
