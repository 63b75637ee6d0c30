/*
 * Drives a battle pet frame by frame in two steps: movement, which trails the master and turns the
 * pet, then the attack timer. SetMaster has to come before Start, because Start finds the master's
 * CharacterControl on MasterObject and hooks the camera's focus changes for the main player's pet.
 * OnFocusChange sets _MotionState and _FocusTarget together, and both steps read them. Two tasks
 * run beside the frame loop: one redraws the wandering offset LocalRandPos, the other delays a
 * missile after its attack. The pet skill has its own path, where OnPetSkill checks the cooldown
 * and either asks the room or calls ProcessPetSkill.
 */
#include "battle/characters/PetFollowControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/PetCutInUIControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <memory>

namespace {

BattleStageControl* Battle() { return BattleStageControl::Instance(); }

bool IsMainPlayer(const CharacterControl* inCharacter) {
  const BattleStageControl* battle = Battle();
  return inCharacter && battle && battle->MainPlayerControl.get() == inCharacter;
}

const PetData* EquippedPet(const CharacterControl* inMaster) {
  if (!inMaster || !inMaster->CharacterData || !inMaster->CharacterData->EquipingPet) return nullptr;
  return inMaster->CharacterData->EquipingPet->PetData.get();
}

// The pet's skill status, or none when the pet has no skill.
const std::string* PetSkillStatus(const PetData* inPet) {
  // An empty SkillStatus counts as no skill, so callers test one pointer. A non-null result also
  // proves that the master behind EquippedPet exists, which is why OnPetSkill and ProcessPetSkill
  // use master without a check of its own.
  const PetLevelRefrenceStaticData* level = inPet ? inPet->PetLevelRefrenceStaticData() : nullptr;
  return level && !level->SkillStatus.empty() ? &level->SkillStatus : nullptr;
}

// Null means the master is not played through a room; OnPetSkill then applies the skill locally
// and PetNormalAttack sends nothing.
GNetSkillCharacter* RoomSkills(const CharacterControl* inMaster) {
  const GNetCharacter* net = inMaster ? inMaster->GNetCharacter.get() : nullptr;
  return net ? net->NetSkillCharacter.get() : nullptr;
}

// Pushed 0.5 away from zero, so the pet never sits on its master's axis.
float AwayFromZero(float inValue) { return inValue >= 0 ? inValue + 0.5f : inValue - 0.5f; }

}  // namespace

// The focus starts on the master, but the state stays Idle, so AttackStep does not fire at it.
void PetFollowControl::SetMaster(engine::GameObject* inMaster) {
  MasterObject = inMaster;
  _FollowTarget = inMaster;
  _FocusTarget = inMaster;
}

void PetFollowControl::Start() {
  StartCoroutine(CoRandomPosition());
  engine::GameObject* master = MasterObject.get();
  CharacterControl = master ? master->GetComponent<::CharacterControl>() : nullptr;
  Animator = GetComponent<engine::Animator>();
  BattleStageControl* battle = Battle();
  ::GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  // Checked once, here: MainPlayerControl must already name the master when Start runs, or camera
  // focus changes do not reach this pet. The callback goes through a Ref and does nothing once the
  // pet is gone.
  if (camera && IsMainPlayer(CharacterControl.get())) {
    engine::Ref<PetFollowControl> self(this);
    camera->onFocusChange = [self](::CharacterControl* inFocus) {
      if (PetFollowControl* pet = self.get()) pet->OnFocusChange(inFocus);
    };
  }
}

// Looks the master up through MasterObject because the CharacterControl field is filled only in
// Start. Without a master the pet stays as it is until it is enabled again.
void PetFollowControl::OnEnable() {
  engine::GameObject* master = MasterObject.get();
  const ::CharacterControl* owner = master ? master->GetComponent<::CharacterControl>() : nullptr;
  const BattleStageControl* battle = Battle();
  const HelpersControl* helpers = battle ? battle->HelpersControl.get() : nullptr;
  if (!owner || owner->NetCharacter || !helpers) return;
  const auto& list = helpers->Helpers;
  // Helpers fight without a visible pet.
  if (std::any_of(list.begin(), list.end(), [owner](const auto& helper) { return helper.get() == owner; }))
    gameObject()->SetActive(false);
}

// State and target change together. Losing the focus leaves fAttackUpdateTime alone, so time
// gathered on one target counts towards the first attack on the next.
void PetFollowControl::OnFocusChange(::CharacterControl* inFocus) {
  if (inFocus) {
    _MotionState = MotionState::Attacking;
    _FocusTarget = inFocus->gameObject();
  } else {
    _MotionState = MotionState::Idle;
    _FocusTarget = nullptr;
  }
}

void PetFollowControl::Update() {
  const float dt = engine::Time::deltaTime();
  MovementStep(dt);
  AttackStep(dt);
}

void PetFollowControl::MovementStep(float inDeltaTime) {
  engine::GameObject* follow = _FollowTarget.get();
  if (!follow) return;
  engine::GameObject* master = MasterObject.get();
  // The pet goes inactive with its master; nothing in this class turns it on again.
  if (master && !master->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Transform* self = transform();
  fModeUpdateTime += inDeltaTime;
  // Up to kFacingInterval the pet only glides, covering inDeltaTime * FollowSpeed of the remaining
  // way: at 0.02 s and speed 3 that is 6 % a frame. Later frames turn it and sample the follow
  // point instead. With frames of 0.125 s the fourth reaches 0.5 and still glides, the fifth
  // refreshes.
  if (fModeUpdateTime <= kFacingInterval) {
    self->SetPosition(engine::Vector3::Lerp(self->position(), _NextPos + LocalRandPos, inDeltaTime * FollowSpeed));
    return;
  }
  fModeUpdateTime = 0;
  if (!Battle()) return;
  engine::GameObject* focus = _FocusTarget.get();
  // Facing has an order of precedence: the target while attacking, then the master when the pet is
  // more than 2 units from its follow target, then the master's own heading while idle. In the
  // remaining cases the pet keeps its rotation.
  if (_MotionState == MotionState::Attacking && focus) {
    self->LookAt(focus->transform()->position());
  } else if (master && engine::Vector3::Distance(self->position(), follow->transform()->position()) > 2.0f) {
    self->LookAt(master->transform()->position());
  } else if (master && _MotionState == MotionState::Idle) {
    self->SetRotation(master->transform()->rotation());
  }
  _NextPos = follow->transform()->position();
}

void PetFollowControl::AttackStep(float inDeltaTime) {
  const BattleStageControl* battle = Battle();
  // Only the local main player's pet times its own attacks; for another player's pet the room
  // calls ProcessPetNormalAttack.
  if (!battle || battle->IsEndGame || !IsMainPlayer(CharacterControl.get())) return;
  engine::GameObject* focus = _FocusTarget.get();
  if (_MotionState != MotionState::Attacking || !focus) return;
  fAttackUpdateTime += inDeltaTime;
  if (fAttackUpdateTime < static_cast<float>(PublicVariableStaticData::PetAttackTime())) return;
  PetNormalAttack(focus->GetComponent<::CharacterControl>());
  // Restarts from 0 even when PetNormalAttack turned the attack down, so a pet below the fighting
  // class is asked again only after a full interval.
  fAttackUpdateTime = 0;
}

void PetFollowControl::PetNormalAttack(::CharacterControl* inTarget) {
  ::CharacterControl* master = CharacterControl.get();
  const PetData* pet = EquippedPet(master);
  // The class must reach the opening level: with a level of 2, class 1 stops here, before the
  // animation, the mission count and the room message.
  if (!pet || pet->Class < PublicVariableStaticData::OpenLevel_PetFight()) return;
  const std::string skillID = master->CharacterData->PetNormalAttackSkillID();
  const SkillStaticData* skill = SkillStaticData::GetStaticData(skillID);
  const SkillTriggerStaticData* trigger = skill ? skill->GetTriggerStaticData(0) : nullptr;
  if (!trigger) return;
  ProcessPetNormalAttack(*trigger, inTarget);
  if (BattleStageControl* battle = Battle(); battle && battle->StageMissionControl)
    battle->StageMissionControl->OnPetNormalAttack();
  if (GNetSkillCharacter* room = RoomSkills(master))
    room->OnUseSkill(UseSkillInfo(skillID, engine::Vector3{}, engine::Ref<engine::Component>(inTarget)));
}

void PetFollowControl::ProcessPetNormalAttack(const SkillTriggerStaticData& inTrigger,
                                              ::CharacterControl* inTargetCharacter) {
  // Playing an attack also turns the pet to its target, so a remote pet faces it without a camera
  // hook. A null target puts the pet back to Idle.
  OnFocusChange(inTargetCharacter);
  if (engine::Animator* animator = Animator.get()) animator->SetTrigger("Attack");
  // The trigger travels as a pointer through the delay and the prefab callback, so inTrigger must
  // be a row that outlives both, not a local copy.
  StartCoroutine(CoFireMissile(&inTrigger, engine::Ref<::CharacterControl>(inTargetCharacter)));
}

engine::Task PetFollowControl::CoFireMissile(const SkillTriggerStaticData* inTrigger,
                                             engine::Ref<::CharacterControl> inTarget) {
  co_yield engine::WaitForSeconds{kMissileDelay};
  PrefabCacheControl* cache = PrefabCacheControl::Instance();
  const std::string name = inTrigger->MISSILE_NAME;
  if (!cache || name.empty()) {
    engine::Log::Error("Missile not found! " + name);
    co_return;
  }
  engine::Ref<PetFollowControl> self(this);
  // The prefab arrives through a callback, so pet, target and master are looked up again there: a
  // target that died during the delay gets no missile. Position and facing are also taken then,
  // from where the pet has drifted to.
  cache->GetMissilePrefab("Missile", name, [self, inTrigger, inTarget, name](IMissileControl* inPrefab) {
    PetFollowControl* pet = self.get();
    auto* prefab = dynamic_cast<MissileControl*>(inPrefab);
    if (!pet) return;
    if (!prefab) {
      engine::Log::Error("Missile not found! " + name);
      return;
    }
    ::CharacterControl* target = inTarget.get();
    ::CharacterControl* master = pet->CharacterControl.get();
    if (!target || target->IsDead() || !master || !master->CharacterSkillControl) return;
    engine::Transform* at = pet->transform();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(target->transform()->position() - at->position());
    master->CharacterSkillControl->CreateMissile(*inTrigger, prefab, facing, at);
  });
}

bool PetFollowControl::OnPetSkill() {
  ::CharacterControl* master = CharacterControl.get();
  const std::string* status = PetSkillStatus(EquippedPet(master));
  if (!status || !master->CharacterSkillControl) return false;
  ::CharacterSkillControl& skills = *master->CharacterSkillControl;
  if (skills.GetCooldownTime(CooldownTimeType::PetSkill, *status) > 0) return false;
  const std::string id = *status;
  if (GNetSkillCharacter* room = RoomSkills(master))
    room->CmdPetSkill();
  else
    ProcessPetSkill();
  // Set as soon as the skill is asked for, also when the room has yet to answer, so a second press
  // in between is refused by the check above.
  skills.SetSkillCDTime(CooldownTimeType::PetSkill, id);
  if (engine::Animator* animator = Animator.get()) animator->SetTrigger("Skill");
  if (master->Camp == CampEnum::PLAYER_CAMP)
    if (BattleStageControl* battle = Battle(); battle && battle->StageMissionControl)
      battle->StageMissionControl->OnPetUseSkill(id);
  return true;
}

void PetFollowControl::ProcessPetSkill() {
  ::CharacterControl* master = CharacterControl.get();
  const PetData* pet = EquippedPet(master);
  const std::string* status = PetSkillStatus(pet);
  BattleStageControl* battle = Battle();
  if (!status || !battle || !master->CharacterStatusControl) return;
  engine::Ref<engine::Component> source(battle->MainPlayerControl.get());
  // The pet's own status goes first, then those its fates add: ST_PET with one fate ST_FATE gives
  // two statuses on the master.
  std::vector<std::string> ids{*status};
  if (master->CharacterData->PetFateData) {
    std::vector<std::string> fates = master->CharacterData->PetFateData->PetSkillStatus(pet->PetID);
    ids.insert(ids.end(), fates.begin(), fates.end());
  }
  for (const std::string& id : ids)
    master->CharacterStatusControl->AddStatusNoNetSync(std::make_shared<StatusData>(source, id, std::string()));
  if (IsMainPlayer(master)) PetCutInUIControl::ShowPanel(pet->PetID);
}

engine::Task PetFollowControl::CoRandomPosition() {
  for (;;) {
    if (engine::Animator* animator = Animator.get()) animator->SetBool("Move", false);
    // The wait stands at the head of the loop, so the first offset comes after one
    // PosRandomPeriod, and the loop still pauses when there is no Animator.
    co_yield engine::WaitForSeconds{PosRandomPeriod};
    // A draw from -1.5 to 1.5 ends up 0.5 to 2 units from the axis: 0 gives 0.5, -1 gives -1.5.
    // The draws are made in the order x, z, y.
    const float x = AwayFromZero(MathHelper::RandomFloat(-PosRandomRange, PosRandomRange));
    const float z = AwayFromZero(MathHelper::RandomFloat(-PosRandomRange, PosRandomRange));
    const float y = MathHelper::RandomFloat(0.3f, 1.2f);
    LocalRandPos = {x, y, z};
    const BattleStageControl* battle = Battle();
    const ::GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
    const engine::GameObject* master = MasterObject.get();
    // An offset that would bring the pet nearer to the camera than its master is mirrored in x and
    // z, with the height kept. With the master at the origin and the camera at z = -10, (0.5, 1,
    // -1) lies about 9.1 away and becomes (-0.5, 1, 1).
    if (camera && camera->MainCamera && master) {
      const engine::Vector3 eye = camera->MainCamera->transform()->position();
      const engine::Vector3 at = master->transform()->position();
      // Kept between the camera and its master, never hidden behind it.
      if (engine::Vector3::Distance(at, eye) > engine::Vector3::Distance(at + LocalRandPos, eye))
        LocalRandPos = {-x, y, -z};
    }
    if (engine::Animator* animator = Animator.get()) {
      animator->SetBool("Move", true);
      co_yield engine::WaitForSeconds{1.0f};
    }
  }
}
