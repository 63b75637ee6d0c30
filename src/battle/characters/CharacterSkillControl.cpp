/*
 * Takes a character's skill from request to end, timing it by the animator's progress. UseSkill
 * runs the checks, then StartProcessSkill ends the previous skill, turns the owner, starts the
 * cooldown and applies statuses. From there a skill goes one of two ways: ProcessSkill follows the
 * cast and fire motions frame by frame, or, for a row with delayed triggers, plain timers launch
 * them. NowSkillStaticData is the shared mark of a running skill: null means idle, and the
 * coroutines read it again after their waits because it may have been cleared or replaced. Update
 * turns the owner towards its target and prods a skill that runs too long.
 */
#include "battle/characters/CharacterSkillControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/RotationMath.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>

namespace {

float Now() { return engine::Time::time(); }

// The layer of the level's floor.
constexpr int kFloorLayer = 18;

}  // namespace

::CharacterControl* CharacterSkillControl::Owner() {
  // Looks the component up on first use and keeps it. The const overload below can't look it up
  // and returns null until this one has run.
  if (!CharacterControl) CharacterControl = GetComponent<::CharacterControl>();
  return CharacterControl.get();
}

const ::CharacterControl* CharacterSkillControl::Owner() const { return CharacterControl.get(); }

void CharacterSkillControl::Start() {
  // Called for its side effect: the const queries, such as GetCooldownTime's neighbours
  // GetSkillPriority and IsMainPlayerControl, read the cached reference alone.
  Owner();
  Init();
}

void CharacterSkillControl::Init() {
  // Stops delayed launches as well, whose handles are in neither task list. The handles can be
  // dropped afterwards because nothing they point to is still running.
  StopAllCoroutines();
  m_ProcessSkillTasks.clear();
  m_PerFrameCheckTasks.clear();
  NowSkillStaticData = nullptr;
  SkillCoolDownList.clear();
}

engine::Animator* CharacterSkillControl::OwnerAnimator() {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  return driver ? driver->Animator() : nullptr;
}

::CharacterAnimatorControl* CharacterSkillControl::AnimatorControl() {
  ::CharacterControl* owner = Owner();
  return owner ? owner->CharacterAnimatorControl() : nullptr;
}

// Does nothing without an animator, so the coroutines can call it without checking for one first.
void CharacterSkillControl::SetTrigger(std::string_view inName) {
  if (engine::Animator* animator = OwnerAnimator()) animator->SetTrigger(inName);
}

void CharacterSkillControl::ResetTrigger(std::string_view inName) {
  if (engine::Animator* animator = OwnerAnimator()) animator->ResetTrigger(inName);
}

float CharacterSkillControl::FireStateTime() {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  // -1 lies below any rate of zero or more, so without a driver a set row counts as in use and
  // never reaches the caching window.
  return driver ? driver->GetNowSkillStateNormalizedTime() : -1.0f;
}

float CharacterSkillControl::UsingTimeRate(const SkillStaticData& inSkill) {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  // The share of the fire clip after which the skill counts as over, on the same scale as
  // FireStateTime. Without a driver the row's USING_TIME is returned unconverted.
  return driver ? driver->GetAnimationUsingTimeRate(inSkill.ANIMATON_FIRE, inSkill.USING_TIME) : inSkill.USING_TIME;
}

bool CharacterSkillControl::IsSkillUsing() {
  if (!NowSkillStaticData) return false;
  // The end is inclusive: with a rate of 0.7 the skill is in use at 0.7 and over at 0.71. A true
  // result also proves NowSkillStaticData is set, which several callers rely on before they
  // dereference it.
  return FireStateTime() <= UsingTimeRate(*NowSkillStaticData);
}

bool CharacterSkillControl::IsSkillStarting() const {
  // StartProcessSkill sets the row at once, while ProcessSkill sets NowUseSkillInfo some frames
  // later; between the two the IDs differ. Casting the same ID again doesn't show here, since the
  // IDs match throughout.
  return NowSkillStaticData && NowUseSkillInfo && NowUseSkillInfo->SkillID != NowSkillStaticData->ID;
}

// Goes by the animator and not by the row, up to the full length of the clip. With a using rate of
// 0.7 and the clip at 0.85, IsSkillUsing is false but this is still true.
bool CharacterSkillControl::IsSkillInMotion() {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  return driver && driver->IsInSkillState() && driver->GetNowSkillStateNormalizedTime() <= 1.0f;
}

bool CharacterSkillControl::IsCanCacheSkill() {
  if (!NowSkillStaticData) return false;
  // The next skill may be queued from the halfway point: with a rate of 0.8 the window opens at
  // 0.4, and CheckCacheSkill closes it after 0.8.
  return FireStateTime() >= 0.5f * UsingTimeRate(*NowSkillStaticData);
}

bool CharacterSkillControl::CheckCacheSkill() {
  if (!IsCanCacheSkill() || !IsSkillUsing()) return false;
  const ::CharacterControl* owner = Owner();
  // A running charge skill takes no queued follow-up. The row is non-null here because
  // IsCanCacheSkill returned true.
  return !(owner && owner->CharacterData && NowSkillStaticData->ID == owner->CharacterData->ChargeSkillID);
}

bool CharacterSkillControl::IsChargeSkill() const { return NowSkillStaticData && NowSkillStaticData->IsChargeSkill(); }

bool CharacterSkillControl::IsInvincibility() {
  return NowSkillStaticData && IsSkillUsing() && NowSkillStaticData->IsInvincibility();
}

bool CharacterSkillControl::CanMove() {
  if (!IsSkillUsing()) return true;
  const SkillStaticData& row = *NowSkillStaticData;
  if (row.CAST_TIME > 0.0f) {
    ::CharacterAnimatorControl* driver = AnimatorControl();
    const bool casting = driver && driver->IsInCastingState();
    // For a row with a cast time and a casting clip, movement is possible only while the animator
    // is in the casting state; before and after it the character stands still, whatever
    // row.CanMove() says. Without a casting clip the row alone decides.
    return (row.ANIMATON_CASTING.empty() || casting) && row.CanMove();
  }
  return row.CanMove();
}

bool CharacterSkillControl::IsMainPlayerControl() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle && battle->MainPlayerControl && battle->MainPlayerControl.get() == Owner();
}

bool CharacterSkillControl::IsHelperControl() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle && battle->HelperControl && battle->HelperControl.get() == Owner();
}

bool CharacterSkillControl::IsUseSkill(std::string_view inSkillID) {
  return IsSkillUsing() && NowSkillStaticData->ID == inSkillID;
}

// Judged by the clip playing on layer 0, not by NowSkillStaticData.
bool CharacterSkillControl::IsInCharge() {
  const ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData) return false;
  const SkillStaticData* charge = SkillStaticData::GetStaticData(owner->CharacterData->ChargeSkillID);
  engine::Animator* animator = OwnerAnimator();
  // An empty clip name would be found in every clip.
  if (!charge || charge->ANIMATON_FIRE.empty() || !animator) return false;
  const auto playing = animator->GetCurrentAnimatorClipInfo(0);
  // A part of the name is enough: a fire name "Charge" matches a clip called "Hero_Charge".
  return !playing.empty() && playing.front().clip &&
         playing.front().clip->name.find(charge->ANIMATON_FIRE) != std::string::npos;
}

float CharacterSkillControl::GetSkillAttackSpeed() const {
  const ::CharacterControl* owner = Owner();
  if (NowSkillStaticData && owner && owner->CharacterData) return owner->CharacterData->Attr.ATK_SPEED();
  return 1.0f;
}

engine::Vector3 CharacterSkillControl::GetMissilePos(int32_t inTriggerIndex) const {
  auto it = MissilePosMap.find(inTriggerIndex);
  // An index with no entry gives the zero vector, which a caller can't tell from a stored zero.
  return it == MissilePosMap.end() ? engine::Vector3::zero() : it->second;
}

engine::Vector3 CharacterSkillControl::CheckPositionGrounded(engine::Vector3 inNoRandomVector,
                                                             engine::Vector3 inPosition) const {
  // Collects every hit within 10 units below, along the owner's own down axis, so a collider lying
  // above the floor doesn't hide it. The result is inPosition itself, not the point hit; with no
  // floor found it is the fallback position.
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(inPosition, -transform()->up(), 10.0f, engine::Physics::AllLayers))
    if (hit.collider && hit.collider->gameObject()->layer() == kFloorLayer) return inPosition;
  return inNoRandomVector;
}

// Entries hold the moment a cooldown ends, not its length. An end time of 12.0 gives 1.5 at time
// 10.5 and 0 at time 13.0. A finished entry stays in the list, and an unknown ID counts as ready.
float CharacterSkillControl::GetCooldownTime(CooldownTimeType inType, std::string_view inSkillID) const {
  for (const CooldownTimeData& entry : SkillCoolDownList)
    if (entry.ID == inSkillID && entry.Type == inType) return std::max(0.0f, entry.Time - Now());
  return 0.0f;
}

bool CharacterSkillControl::CheckSkillNotInCooldownTime(std::string_view inSkillID) const {
  return GetCooldownTime(CooldownTimeType::Skill, inSkillID) <= 0.0f;
}

// Stores the end time on the Now() clock. If no base time or row is found it returns early and
// leaves an earlier entry as it was.
void CharacterSkillControl::SetSkillCDTime(CooldownTimeType inType, const std::string& inSkillID) {
  float time = 0.0f;
  switch (inType) {
    case CooldownTimeType::PetSkill: {
      const auto& lookup = CombatantServices::Current().PetSkillCD;
      const std::optional<float> base = lookup ? lookup(inSkillID) : std::nullopt;
      if (!base) return;
      const ::CharacterControl* owner = Owner();
      const AttributeData* attributes = owner && owner->CharacterData ? &owner->CharacterData->Attr : nullptr;
      const float value = attributes ? static_cast<float>(attributes->CDTIME_Value()) : 0.0f;
      const float change = attributes ? attributes->CDTIME_CHANGE() : 0.0f;
      // The flat value comes off before the rate is applied. A base of 20, a value of 2 and a
      // change of -0.1 give 18 * 0.9 = 16.2 seconds from now.
      time = (*base - value) * (1.0f + change) + Now();
      break;
    }
    case CooldownTimeType::BonusSkill: {
      const BonusSkillStaticData* row = BonusSkillStaticData::GetStaticData(inSkillID);
      if (!row) return;
      time = Now() + row->TriggerCDTime;
      break;
    }
    // Reads NowSkillStaticData, so the row being cast has to be set before this call, as
    // StartProcessSkill does. Even for a combo step the entry is filed under the ID passed in.
    case CooldownTimeType::Skill: {
      // A combo step cools down by the row of its group and step.
      const SkillStaticData* row =
          NowSkillStaticData && NowSkillStaticData->COMBO_GROUP >= 1
              ? SkillStaticData::GetSkillDataByComboGroup(NowSkillStaticData->COMBO_GROUP, NowSkillStaticData->COMBO_STEP)
              : SkillStaticData::GetStaticData(inSkillID);
      if (!row) return;
      time = Now() + row->CD_TIME;
      break;
    }
  }
  // Keeps one entry for each pair of type and ID. GetCooldownTime stops at the first match, so an
  // old entry left in front would hide the new time.
  auto it = std::find_if(SkillCoolDownList.begin(), SkillCoolDownList.end(),
                         [&](const CooldownTimeData& entry) { return entry.ID == inSkillID && entry.Type == inType; });
  if (it != SkillCoolDownList.end()) SkillCoolDownList.erase(it);
  SkillCoolDownList.push_back({inType, inSkillID, time});
}

// The power-up skill ranks 4 and the charge skill 3, whatever their rows say; other skills rank by
// PROPERTY, and no skill ranks 0.
int32_t CharacterSkillControl::GetSkillPriority(const SkillStaticData* inSkill) const {
  if (!inSkill) return 0;
  const ::CharacterControl* owner = Owner();
  const ::CharacterData* data = owner ? owner->CharacterData.get() : nullptr;
  const CharacterStaticData* row = data ? data->CharacterStaticData() : nullptr;
  if (row && !row->PowerUpSkill.empty() && inSkill->ID == row->PowerUpSkill) return 4;
  if (data && !data->ChargeSkillID.empty() && inSkill->ID == data->ChargeSkillID) return 3;
  return inSkill->PROPERTY;
}

bool CharacterSkillControl::CheckUseSkillPriority(const SkillStaticData* inNowSkillID,
                                                  const SkillStaticData* inUseSkill) const {
  // Strictly greater wins: a running skill of PROPERTY 2 gives way to the charge skill at 3, but
  // not to another skill at 2.
  return GetSkillPriority(inNowSkillID) < GetSkillPriority(inUseSkill);
}

bool CharacterSkillControl::CheckUseSkill(const SkillStaticData* inSkill) {
  ::CharacterControl* owner = Owner();
  if (!inSkill || !owner || GetCooldownTime(CooldownTimeType::Skill, inSkill->ID) > 0.0f || owner->IsDead())
    return false;
  // AlwaysCanUseSkill lifts the block by statuses alone; cooldown, death, hit reactions and
  // priority still count.
  if (!owner->AlwaysCanUseSkill && owner->CharacterStatusControl && !owner->CharacterStatusControl->CanUseSkill)
    return false;
  // Thrown or locked by a hit reaction, only the switch-in skill starts.
  if (::CharacterAnimatorControl* driver = AnimatorControl(); driver && driver->MotionMoveLimit()) {
    const bool isChange = owner->CharacterData && inSkill->ID == owner->CharacterData->ChangeSkillID;
    if (!isChange) return false;
  }
  // Once the using window is over, a row that is still set no longer blocks, so neither the same
  // skill nor a lower priority is refused.
  if (IsSkillUsing()) {
    if (inSkill->ID == NowSkillStaticData->ID) return false;
    if (!CheckUseSkillPriority(NowSkillStaticData, inSkill)) return false;
  }
  // A skill needs a fire motion to time it or a delayed trigger to launch, matching the two ways
  // StartProcessSkill can run it.
  if (!inSkill->ANIMATON_FIRE.empty()) return true;
  for (const SkillTriggerStaticData* trigger : inSkill->GetTriggerStaticDataList())
    if (trigger->DELAY_MSTIME > 0.0f) return true;
  engine::Log::Error(inSkill->ID + " 沒有動作不進入技能流程");
  return false;
}

// With isIgnoreCheck both checks are skipped, including the one for a missing row, which
// StartProcessSkill then catches. True means the request got past the checks; an inactive object
// or a missing row still starts nothing.
bool CharacterSkillControl::UseSkill(const UseSkillInfo& inUseSkillInfo, bool ResetPosition, bool isIgnoreCheck) {
  ::CharacterControl* owner = Owner();
  if (!owner) return false;
  if (!isIgnoreCheck && (!CheckUseSkill(inUseSkillInfo.SkillStaticData()) || !owner->CanUseSkill())) return false;
  if (owner->CharacterStatusControl) owner->CharacterStatusControl->OnSkill();
  if (ResetPosition) owner->DirectChangePosition(engine::Vector3::zero());
  StartProcessSkill(inUseSkillInfo);
  // The network part is told here and not in StartProcessSkill, so a direct call to
  // StartProcessSkill plays the skill without announcing it.
  if (owner->GNetCharacter && owner->GNetCharacter->NetSkillCharacter)
    owner->GNetCharacter->NetSkillCharacter->OnUseSkill(inUseSkillInfo);
  if (IsMainPlayerControl()) {
    BattleStageControl* battle = BattleStageControl::Instance();
    if (::BattleHUDControl* hud = battle->BattleHUDControl.get(); hud && hud->WarriorsButtonStyle)
      hud->WarriorsButtonStyle->OnUseSkill(inUseSkillInfo);
    if (::UserControl* input = battle->UserControl.get()) input->OnUseSkill(inUseSkillInfo);
  }
  return true;
}

void CharacterSkillControl::StartProcessSkill(const UseSkillInfo& inUseSkillInfo) {
  ::CharacterControl* owner = Owner();
  if (!owner || !gameObject()->activeInHierarchy()) return;
  // Must come before the new row is set, since it clears NowSkillStaticData and stops the old
  // skill's coroutines. It also sets CastingStop, which ProcessSkill resets so that the new cast
  // isn't cut short by it.
  StopUsingSkill();
  const SkillStaticData* row = inUseSkillInfo.SkillStaticData();
  NowSkillStaticData = row;
  NextSkillStaticData = nullptr;
  if (!row) {
    engine::Log::Errorf("[CharacterSkillControl] no SKILL row \"{}\": nothing starts", inUseSkillInfo.SkillID);
    return;
  }
  owner->set_IsBodyEnable(true);
  if (::CharacterAnimatorControl* driver = AnimatorControl()) driver->ResetTurn();
  // A shared copy, because the coroutines use the request in later frames, when the caller's
  // object may be gone. The direction is flattened so that the owner turns but doesn't tilt; a
  // zero direction keeps the present facing.
  auto request = std::make_shared<UseSkillInfo>(inUseSkillInfo);
  request->Direction.y = 0;
  if (request->Direction.x != 0.0f || request->Direction.z != 0.0f)
    owner->Rotation(engine::Quaternion::LookRotation(request->Direction), true);
  CreateMissileWarnningTips(*request);
  // The cooldown runs from the cast, not from the end of the skill.
  SetSkillCDTime(CooldownTimeType::Skill, row->ID);
  // Both calls read NowSkillStaticData, so they need the row set above.
  ProcessSkillStatus(*request);
  ProcessBonusSkill();
  std::vector<const SkillTriggerStaticData*> delayed;
  for (const SkillTriggerStaticData* trigger : row->GetTriggerStaticDataList())
    if (trigger->DELAY_MSTIME > 0.0f) delayed.push_back(trigger);
  if (delayed.empty()) {
    std::erase_if(m_ProcessSkillTasks, [](const auto& task) { return task.expired(); });
    m_ProcessSkillTasks.push_back(StartCoroutine(ProcessSkill(request)));
    return;
  }
  // A skill of delayed triggers plays no motion; its launches read this
  // cast's request, as the animated path's do.
  NowUseSkillInfo = request;
  // These handles aren't kept, so StopUsingSkill doesn't cancel the launches; Init does, through
  // StopAllCoroutines.
  for (const SkillTriggerStaticData* trigger : delayed)
    StartCoroutine(ProcessDelayMissile(trigger->SKILL_ID, trigger->INDEX, trigger->DELAY_MSTIME));
  StartCoroutine(DelayMissileTimeStopUsingSkill());
}

void CharacterSkillControl::ProcessSkillStatus(const UseSkillInfo& inUseSkillInfo) {
  ::CharacterControl* owner = Owner();
  ::CharacterStatusControl* status = owner ? owner->CharacterStatusControl.get() : nullptr;
  // Statuses go onto the caster itself, tagged with the skill's ID. IDs without a status row are
  // passed over.
  if (!status || !NowSkillStaticData) return;
  for (const std::string& id : NowSkillStaticData->StatusList())
    if (StatusStaticData::GetStaticData(id))
      status->AddStatusNoNetSync(
          std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), id, inUseSkillInfo.SkillID));
  // The removal goes by the row's stack type, not its ID.
  for (const std::string& id : NowSkillStaticData->RemoveStatusList())
    if (const StatusStaticData* row = StatusStaticData::GetStaticData(id)) status->RemoveStatus(row->STACK_TYPE);
}

void CharacterSkillControl::ProcessBonusSkill() {
  ::CharacterControl* owner = Owner();
  // Owners with a network part get no roll here.
  if (!owner || owner->GNetCharacter || !owner->CharacterData || !NowSkillStaticData) return;
  const auto& roll = CombatantServices::Current().RandomBonusSkill;
  if (!roll) return;
  static const BonusSkillInfo::TriggerTypeSet kOnSkill{std::string(BonusSkillStaticData::Condition_OnSkill)};
  BonusSkillInfo info = BonusSkillInfo::CreateBySkill(*owner->CharacterData, *NowSkillStaticData, kOnSkill);
  // The roll gets two callbacks: one tells whether a bonus is off cooldown, the other starts its
  // cooldown. The statuses won are read from info afterwards.
  roll(
      info, [this](const std::string& inID) { return GetCooldownTime(CooldownTimeType::BonusSkill, inID) <= 0.0f; },
      [this](const std::string& inID) { SetSkillCDTime(CooldownTimeType::BonusSkill, inID); });
  ::CharacterStatusControl* status = owner->CharacterStatusControl.get();
  if (!status) return;
  for (const StatusStaticData* row : info.ResultStatusList)
    if (row)
      status->AddStatusNoNetSync(
          std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), row->ID, NowSkillStaticData->ID));
}

// The ID is taken by value because the coroutine reads it after the wait. DELAY_MSTIME goes into
// the wait unscaled, so 0.5 means half a second.
engine::Task CharacterSkillControl::ProcessDelayMissile(std::string inSkillID, int32_t inIndex, float inDelay) {
  co_yield engine::WaitForSeconds{inDelay};
  // Fires even when the skill has ended meanwhile.
  if (const SkillTriggerStaticData* trigger = SkillTriggerStaticData::GetStaticData(inSkillID, inIndex))
    OnSkillTrigger(*trigger);
}

engine::Task CharacterSkillControl::DelayMissileTimeStopUsingSkill() {
  if (!NowSkillStaticData) co_return;
  // Copied before the wait, as the row may change meanwhile; if a skill with another ID is running
  // by then, it is left alone. For a skill without motion CAST_TIME serves as its whole length.
  const std::string id = NowSkillStaticData->ID;
  co_yield engine::WaitForSeconds{NowSkillStaticData->CAST_TIME};
  co_yield engine::WaitForEndOfFrame{};
  if (!NowSkillStaticData || NowSkillStaticData->ID == id) StopUsingSkill();
}

engine::Task CharacterSkillControl::ProcessSkill(std::shared_ptr<UseSkillInfo> inUseSkillInfo) {
  const SkillStaticData* row = inUseSkillInfo->SkillStaticData();
  if (!row) co_return;
  ResetTrigger("CastingStop");
  auto start = [this] {
    ::CharacterAnimatorControl* driver = AnimatorControl();
    return !driver || driver->SkillAnimation();
  };
  // The motion may be refused in the first frame, so it is tried once more a frame later. After a
  // second refusal the coroutine logs and goes on.
  bool started = start();
  co_yield engine::WaitForEndOfFrame{};
  if (!started && !start()) engine::Log::Error("不可思議呀!!!!!!");
  co_yield engine::WaitForEndOfFrame{};

  // Published only now, once the motion has had its frames to start; until then IsSkillStarting
  // can report the new cast.
  NowUseSkillInfo = inUseSkillInfo;
  std::erase_if(m_PerFrameCheckTasks, [](const auto& task) { return task.expired(); });
  m_PerFrameCheckTasks.push_back(StartCoroutine(PerFrameCheckSkill()));
  if (!NowSkillStaticData) co_return;
  if (!row->ANIMATON_START.empty()) {
    // Has no time limit of its own: it waits until the casting state is reached or StopUsingSkill
    // stops this task.
    while (true) {
      ::CharacterAnimatorControl* driver = AnimatorControl();
      if (driver && driver->IsInCastingState()) break;
      co_yield engine::WaitForEndOfFrame{};
    }
  }

  if (!NowSkillStaticData) {
    SetTrigger("CastingStop");
    co_return;
  }
  ResetTrigger("CastingStop");
  if (row->CAST_TIME > 0.0f) {
    co_yield engine::WaitForSeconds{row->CAST_TIME};
    co_yield engine::WaitForEndOfFrame{};
    // The cast wait may have outlasted the skill, and a Fire set now would act on whatever runs
    // instead.
    if (!NowSkillStaticData || NowSkillStaticData->ID != inUseSkillInfo->SkillID) co_return;
    SetTrigger("Fire");
    co_yield engine::WaitForEndOfFrame{};
    co_yield engine::WaitForEndOfFrame{};
  } else {
    co_yield engine::WaitForEndOfFrame{};
  }

  if (!NowSkillStaticData) co_return;
  // Waits first to just short of the end, for example 0.784 for a rate of 0.8; the loop on
  // IsSkillUsing then covers the rest, working out the rate afresh each frame.
  const float waitingRate = UsingTimeRate(*row) * 0.98f;
  while (NowSkillStaticData && FireStateTime() <= waitingRate) co_yield engine::WaitForEndOfFrame{};
  while (IsSkillUsing()) co_yield engine::WaitForEndOfFrame{};

  // A Fire the animator hasn't consumed would otherwise stay set and could release the next
  // skill's cast early.
  ResetTrigger("Fire");
  ::CharacterControl* owner = Owner();
  if (NextSkillStaticData && owner && owner->CanUseSkill()) {
    const SkillStaticData* next = NextSkillStaticData;
    // Has to be the last step: UseSkill reaches StopUsingSkill, which stops the tasks in
    // m_ProcessSkillTasks, this one among them. The checks run as usual, but the finished skill's
    // priority no longer counts.
    UseSkill(UseSkillInfo(next->ID, owner->AttackDirection(next),
                          engine::Ref<engine::Component>(GameCameraControl::GetNowSelect())),
             false, false);
  }
}

// Ends the skill when the animator leaves the skill state, for instance through a motion that
// interrupts it.
engine::Task CharacterSkillControl::PerFrameCheckSkill() {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  if (!Owner() || !driver || !driver->Animator() || !NowSkillStaticData) co_return;
  const auto fireClip = driver->GetClip(NowSkillStaticData->ANIMATON_FIRE, false);
  const std::string id = NowSkillStaticData->ID;
  // The row's seconds, not its share of the clip.
  co_yield engine::WaitForSeconds{0.8f * NowSkillStaticData->USING_TIME};
  // With a USING_TIME of 1.5 this is reached after 1.2 seconds. Without a fire clip there is no
  // state to watch, so the skill ends here.
  if (!fireClip) {
    StopUsingSkill();
    co_return;
  }
  while (true) {
    // A cleared row or another ID means this watch is out of date, and stopping now would end
    // someone else's skill.
    if (!NowSkillStaticData || NowSkillStaticData->ID != id) co_return;
    driver = AnimatorControl();
    if (!driver || !driver->IsInSkillState()) {
      StopUsingSkill();
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}

void CharacterSkillControl::StopTasks(std::vector<std::weak_ptr<engine::TaskState>>& tasks) {
  // The list is emptied before anything is stopped, so the loop runs over its own copy of the
  // handles whatever happens to the member meanwhile.
  const auto stopping = std::move(tasks);
  tasks.clear();
  for (const auto& task : stopping) StopCoroutine(task);
}

// Clears the row but keeps NowUseSkillInfo, which delayed launches still to come read. Calling it
// while idle is allowed; it then just sets CastingStop.
void CharacterSkillControl::StopUsingSkill() {
  NowSkillStaticData = nullptr;
  StopTasks(m_ProcessSkillTasks);
  StopTasks(m_PerFrameCheckTasks);
  if (Owner()) SetTrigger("CastingStop");
}

bool CharacterSkillControl::StartPowerUpSkill() {
  ::CharacterControl* owner = Owner();
  const CharacterStaticData* row = owner && owner->CharacterData ? owner->CharacterData->CharacterStaticData() : nullptr;
  if (!row || row->PowerUpSkill.empty()) return false;
  const SkillStaticData* skill = SkillStaticData::GetStaticData(row->PowerUpSkill);
  if (!UseSkill(UseSkillInfo(row->PowerUpSkill, owner->AttackDirection(skill)), false, false)) return false;
  // Spent only after the skill was accepted, so a refused attempt costs nothing. With 80 held, the
  // amount added is -80.
  owner->CharacterData->AddPowerSkillValue(-owner->CharacterData->NowPowerSkillValue());
  return true;
}

bool CharacterSkillControl::StartChangeSkill() {
  ::CharacterControl* owner = Owner();
  if (!owner || !owner->CharacterData || owner->CharacterData->ChangeSkillID.empty()) return false;
  const std::string id = owner->CharacterData->ChangeSkillID;
  // Goes through the normal checks: the switch-in skill is let past a hit reaction, but not past
  // its cooldown or a running skill of equal or higher priority.
  return UseSkill(UseSkillInfo(id, owner->AttackDirection(SkillStaticData::GetStaticData(id))), false, false);
}

void CharacterSkillControl::StartHitPause(float inHitPauseTime) {
  ::CharacterAnimatorControl* driver = AnimatorControl();
  // A pause already running is neither extended nor shortened by further hits. The time stored is
  // an end time: a pause of 0.1 at time 10 ends at 10.1.
  if (!driver || driver->IsAnimationPause()) return;
  driver->AnimationPauseTime = Now() + inHitPauseTime;
}

void CharacterSkillControl::OnUseHPItem() {
  ::CharacterControl* owner = Owner();
  if (!owner) return;
  // With a network part the item use is only sent on, and HP isn't touched here.
  if (owner->GNetCharacter) {
    if (owner->GNetCharacter->NetSkillCharacter) owner->GNetCharacter->NetSkillCharacter->CmdUseHPItem();
    return;
  }
  ProcessUseHPItem();
}

void CharacterSkillControl::ProcessUseHPItem() {
  ::CharacterControl* owner = Owner();
  if (!owner) return;
  owner->ResetHP();
  // The build names the effect by its template; the effect goes by the
  // template's name.
  std::string folder, name;
  FileSystem::GetPath(FileSystem::NormalizePath(MiscSetting::Instance().OnBloodObjectEffect), folder, name);
  if (!name.empty()) EffectControl::ProcessEffect(name, owner->gameObject(), true, nullptr);
}

void CharacterSkillControl::Update() {
  SkillFaceToTarget();
  CheckNoStopSkill();
}

void CharacterSkillControl::SkillFaceToTarget() {
  if (!IsSkillUsing() || !NowSkillStaticData->FollowTarget || !NowUseSkillInfo) return;
  ::CharacterControl* owner = Owner();
  // A missing target, or one that isn't a character, gives null and the owner keeps its facing.
  auto* target = dynamic_cast<::CharacterControl*>(NowUseSkillInfo->TargetCharacterControl.get());
  if (!owner || !target || target->IsDead()) return;
  if (owner->CharacterStatusControl && !owner->CharacterStatusControl->CanMove) return;
  engine::Vector3 toTarget = target->transform()->position() - owner->transform()->position();
  toTarget.y = 0;
  // Standing on the same spot, seen from above, leaves no direction to look in.
  if (toTarget == engine::Vector3::zero()) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(toTarget);
  // The step grows with the frame time, so turning doesn't depend on the frame rate much: 0.02
  // seconds at a speed of 10 passes 0.2.
  owner->Rotation(LerpRotation(owner->transform()->rotation(), look,
                               engine::Time::deltaTime() * NowSkillStaticData->SkillRotationSpeed),
                  true);
}

void CharacterSkillControl::CheckNoStopSkill() {
  if (!NowSkillStaticData) {
    LastCheckNoStopSkillTime = 0;
    LastCheckSkillStaticData = nullptr;
    return;
  }
  // The same row cast again with no idle frame between keeps its deadline.
  if (NowSkillStaticData != LastCheckSkillStaticData) {
    // The deadline is set once, when the row is first seen. At time 10 with a CAST_TIME of 2 it is
    // 12 plus kStuckSkillSeconds.
    LastCheckNoStopSkillTime = Now() + NowSkillStaticData->CAST_TIME + kStuckSkillSeconds;
    LastCheckSkillStaticData = NowSkillStaticData;
    return;
  }
  // Repeats each frame past the deadline while the row stays set. It only asks the animator to
  // leave; the row is cleared by PerFrameCheckSkill once the skill state is gone.
  if (Now() > LastCheckNoStopSkillTime) SetTrigger("CastingStop");
}
