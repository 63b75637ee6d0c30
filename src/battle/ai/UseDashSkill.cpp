#include "battle/ai/UseDashSkill.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

void UseDashSkill::StartAction(FSMAIControl& inAI) { inAI.CoroutineManager->StartCoroutine(Process(inAI)); }

CoroutineTask UseDashSkill::Process(FSMAIControl& inAI) {
  CharacterControl* character = inAI.OperateCharacter.get();
  const BattleStageControl* battle = BattleStageControl::Instance();
  const bool isMainPlayer = battle && battle->MainPlayerControl.get() == character;
  if (character && !character->IsDead() && !isMainPlayer && character->CharacterData &&
      character->CharacterSkillControl) {
    const CharacterStaticData* row = character->CharacterData->CharacterStaticData();
    if (const SkillStaticData* dash = row ? row->GetChargeSkill() : nullptr)
      character->CharacterSkillControl->UseSkill(UseSkillInfo(dash->ID, engine::Vector3::zero()), false, false);
  }
  inAI.EndAction();
  co_return;
}
