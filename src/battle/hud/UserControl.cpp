#include "battle/hud/UserControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"

engine::Vector3 UserControl::GetNowMoveDirection() const {
  return engine::Vector3{NowMoveVector.x, 0, NowMoveVector.z}.normalized();
}

void UserControl::OnUseSkill(const UseSkillInfo& inUseSkillInfo) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl) battle->StageMissionControl->OnUseSkill(inUseSkillInfo.SkillID);
}
