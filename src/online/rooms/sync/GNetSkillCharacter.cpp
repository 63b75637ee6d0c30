#include "online/rooms/sync/GNetSkillCharacter.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "online/rooms/sync/RoomControl.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace json = boost::json;

::CharacterControl* GNetSkillCharacter::Character() const {
  const ::GNetCharacter* net = NetCharacter.get();
  return net ? net->CharacterControl.get() : nullptr;
}

void GNetSkillCharacter::CmdChangeRole(::CharacterControl* inOld) {
  ::GNetCharacter* old = inOld ? inOld->GNetCharacter.get() : nullptr;
  SentChangeRoles.push_back(old ? old->NetObjectID() : std::string());
}

void GNetSkillCharacter::InitControlState(::CharacterControl* /*inCharacter*/) {
  if (!IsServer()) return;
  ::GNetCharacter* net = NetCharacter.get();
  if (net && net->NetMoveCharacter) net->NetMoveCharacter->SyncMoveToServer(false);
}

void GNetSkillCharacter::RpcHP(int32_t inHP) {
  ::CharacterControl* character = Character();
  if (!character || !character->CharacterData) return;
  if (inHP <= 0) {
    if (character->IsDead()) return;
    auto damage = std::make_shared<DamageInfo>();
    damage->Damage = ToHP32(character->CharacterData->NowHP());
    damage->PreHP = 0;
    RpcOnDamage(damage);
    return;
  }
  if (character->IsDead()) {
    if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Revive();
    if (character->CharacterStatusControl) character->CharacterStatusControl->RemoveAllBadStatus();
    if (BloodControl* bar = character->BloodUI.get()) bar->gameObject()->SetActive(true);
    if (RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy(); policy && NetCharacter)
      policy->OnRevive(*NetCharacter, json::object());
  }
  character->CharacterData->DirectSetHP(inHP);
}

int32_t GNetSkillCharacter::ToHP32(int64_t inHP) {
  if (inHP > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (inHP < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(inHP);
}

void GNetSkillCharacter::RpcOnDamage(std::shared_ptr<DamageInfo> inDamage) {
  ::CharacterControl* character = Character();
  if (!character || !inDamage || !character->CharacterData) return;
  DamageInfo& damage = *inDamage;
  if (damage.ProxyID) {
    for (CharacterControlProxy* part : character->gameObject()->GetComponentsInChildren<CharacterControlProxy>(true))
      if (part->gameObject()->name() == *damage.ProxyID) damage.SourceCharacterControlProxy = part;
  }
  ::CharacterControl* source = nullptr;
  if (damage.SourceNetID) {
    ::GNetCharacter* sourceNet = RoomControl::GetCharacterByObjectID(*damage.SourceNetID);
    source = sourceNet ? sourceNet->CharacterControl.get() : nullptr;
    if (source) {
      damage.SetSourceCharacter(engine::Ref<engine::Component>(source));
      const BattleStageControl* battle = BattleStageControl::Instance();
      const ::CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
      if (main && ((source == main && character->IsMonster) || (character == main && source->IsMonster)))
        damage.IsDoubleHit = true;
    }
  }
  if (character->IsDead()) return;
  if (character->CharacterDamageControl) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    const ::CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
    character->CharacterDamageControl->ProcessDamage(inDamage, main && (source == main || character == main));
  }
  character->CharacterData->DirectSetHP(damage.PreHP);
  character->CharacterData->DirectSetShellValue(damage.SHP);
  RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy();
  if (policy && NetCharacter) policy->OnDamaged(*NetCharacter, damage);
  if (!character->IsDead()) return;
  if (character->CharacterDamageControl) character->CharacterDamageControl->OnDeadAfterDamage();
  policy = ::GNetCharacter::BattlePolicy();
  if (policy && NetCharacter) policy->OnCharacterDead(*NetCharacter);
}

void GNetSkillCharacter::OnCommand(const json::object& inCommand) {
  const json::value* hp = inCommand.if_contains(HPKey);
  if (!hp) return;
  if (hp->is_int64()) {
    RpcHP(ToHP32(hp->get_int64()));
  } else if (hp->is_uint64()) {
    RpcHP(std::numeric_limits<int32_t>::max());
  } else if (hp->is_double() && std::isfinite(hp->get_double())) {
    const double value = hp->get_double();
    RpcHP(value >= 2147483647.0 ? std::numeric_limits<int32_t>::max()
          : value <= -2147483648.0 ? std::numeric_limits<int32_t>::min()
                                  : static_cast<int32_t>(value));
  }
}
