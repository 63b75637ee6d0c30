/*
 * Sets a combatant up, answers what it may do or suffer, and runs its frame. Init binds the battle
 * numbers and the companion components, then adds statuses and asks for a pet, which arrives later
 * through a callback. Update does nothing until the numbers, the skill runner and the status
 * component are present. The battle root is looked up afresh on each use and may be absent, as in
 * the showroom, so the code that needs it tests for it first. m_PetRequest ties a late pet load to
 * the set-up that asked for it.
 */
#include "battle/characters/CharacterControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/CharacterTransparentControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/RoundingRules.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/stage/StageControl.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/resources/FileSystem.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

namespace {

BattleStageControl* Battle() { return BattleStageControl::Instance(); }

}  // namespace

// Can run again on a live combatant: components are looked up before one is added, and the old pet
// is destroyed before a new one is requested.
void CharacterControl::Init(std::shared_ptr<::CharacterData> inCharacterData, CampEnum inCamp, bool IsResetHP) {
  if (PlayerMonsterInitSOK) return;
  CharacterSoundControl.Character = this;
  CharacterData = inCharacterData;
  if (!CharacterSkillControl) CharacterSkillControl = GetComponent<::CharacterSkillControl>();
  InitRender();
  SetCamp(inCamp);
  if (IsResetHP) ResetHP();
  ResetSpeed();
  if (BattleStageControl* battle = Battle()) battle->AddCharacter(this);
  if (RotationSpeed == 0) RotationSpeed = MiscSetting::Instance().RotationSpeed;
  CharacterDamageControl = GetComponent<::CharacterDamageControl>();
  // The damage component is created when the template lacks one, so its Init below needs no null
  // test. The skill and status components stay optional.
  if (!CharacterDamageControl) CharacterDamageControl = gameObject()->AddComponent<::CharacterDamageControl>();
  ReviveFromDead();
  InitEquipment();
  if (CharacterSkillControl) CharacterSkillControl->Init();
  CharacterStatusControl = GetComponent<::CharacterStatusControl>();
  if (CharacterStatusControl) {
    // The owner is set before Init runs, so the status component already knows its combatant
    // there.
    CharacterStatusControl->CharacterControl = this;
    CharacterStatusControl->Init();
  }
  CharacterDamageControl->Init();
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) animator->InitAnimationEvent();
  // The component test keeps a repeated Init from adding a second CharacterTransparentControl.
  if (MiscSetting::Instance().TransparentPlayer && Camp == CampEnum::PLAYER_CAMP &&
      !GetComponent<CharacterTransparentControl>())
    gameObject()->AddComponent<CharacterTransparentControl>();
  // Stands above the battle test, so the born status is added in the showroom too. An id without a
  // table row is skipped.
  if (CharacterStatusControl && StatusStaticData::GetStaticData(BornStatusID))
    CharacterStatusControl->AddStatusNoNetSync(
        std::make_shared<StatusData>(engine::Ref<engine::Component>(this), BornStatusID, std::string()));
  // The showroom has no battle: no statuses of the gear and no pet.
  if (!Battle()) return;
  ProcessDefaultStatus();
  DestroyPet();
  const StageControl* stage = StageControl::Current();
  const bool teaching = stage && stage->CurrentLevelInfo && stage->CurrentLevelInfo->IsTeachingStage();
  // The fixed model does not depend on the equipped pet, so this hero gets one even when
  // CoCreatePet() would return for lack of a pet.
  if (teaching && inCharacterData && inCharacterData->StaticID == MiscSetting::Instance().S1_0_CharacterID)
    CoCreatePet(std::string(TeachingPetModel));
  else
    CoCreatePet();
}

// Hands over the set effects, the rune set buffs and the start statuses in that order, each with
// the combatant itself as source. Ids are not compared, so one found in two lists is passed on
// twice.
void CharacterControl::ProcessDefaultStatus() {
  if (!CharacterData || !CharacterStatusControl) return;
  auto add = [this](const std::string& inID) {
    CharacterStatusControl->AddStatusNoNetSync(
        std::make_shared<StatusData>(engine::Ref<engine::Component>(this), inID, std::string()));
  };
  for (const std::string& id : CharacterData->EquipSetEffectList()) add(id);
  for (const std::string& id : CharacterData->RuneSetBuffIDs()) add(id);
  for (const std::string& id : CharacterData->StatusOnStart) add(id);
}

void CharacterControl::CoCreatePet() {
  if (!CharacterData || !CharacterData->EquipingPet || !CharacterData->EquipingPet->PetData) return;
  const PetData& pet = *CharacterData->EquipingPet->PetData;
  std::optional<PetModelNames> names;
  if (const auto& lookup = CombatantServices::Current().PetShowModelNames) names = lookup(pet.PetID);
  std::string model;
  // The threshold itself counts as awake: with an open level of 5, class 4 takes ModelNames and
  // class 5 takes ModelNames_Awake.
  if (names) model = pet.Class < PublicVariableStaticData::OpenLevel_Pet3D() ? names->ModelNames : names->ModelNames_Awake;
  CoCreatePet(model);
}

void CharacterControl::CoCreatePet(const std::string& inModelName) {
  LoadPet(std::string(PetFolder) + inModelName, false);
}

void CharacterControl::LoadPet(const std::string& inPath, bool isFallback) {
  // Each load takes a new number and thereby outdates earlier ones. From 0, Init's DestroyPet
  // makes it 1 and the load takes 2; a second Init moves on to 3 and 4, so an answer carrying 2 is
  // dropped.
  const std::uint64_t request = ++m_PetRequest;
  // The callback holds a reference to test, not a bare this, because the combatant may be gone
  // when the load ends.
  engine::Ref<CharacterControl> self(this);
  // The path is built from table data: it goes only through the resource
  // loader, which finds nothing outside the content root.
  FileSystem::Instance().LoadGameObjectAsync(inPath, [self, request, isFallback](engine::GameObject* inPrefab) {
    if (CharacterControl* character = self.get()) character->OnPetLoaded(inPrefab, isFallback, request);
  });
}

void CharacterControl::OnPetLoaded(const engine::GameObject* inPetPrefab, bool isFallback, std::uint64_t inRequest) {
  // Set up again, disabled or destroyed since it asked: this pet is no
  // longer wanted.
  if (inRequest != m_PetRequest || IsDestroying()) return;
  if (!inPetPrefab) {
    // The default model is tried once: its own request carries isFallback, so a missing default
    // ends the search instead of looping.
    if (!isFallback) LoadPet(std::string(PetFolder) + std::string(DefaultPetModel), true);
    return;
  }
  CoCreatePet(inPetPrefab);
}

void CharacterControl::CoCreatePet(const engine::GameObject* inPetPrefab) {
  engine::GameObject* pet = FileSystem::InstantiateObject(inPetPrefab);
  if (!pet) return;
  PetFollowControl* follow = pet->GetComponent<PetFollowControl>();
  if (!follow) follow = pet->AddComponent<PetFollowControl>();
  follow->SetMaster(gameObject());
  // The pet becomes a sibling of the combatant, not a child. Disabling or destroying the combatant
  // therefore does not take the pet along, and OnDisable and OnDestroy have to remove it
  // themselves.
  pet->transform()->SetParent(transform()->parent(), false);
  PetControlObject = follow;
  // Uses the visibility at arrival, which may have changed while the model was loading.
  pet->SetActive(IsVisible);
}

void CharacterControl::DestroyPet() {
  // Advances even when no pet exists, which cancels a load still under way; otherwise that pet
  // would appear after the combatant was disabled.
  ++m_PetRequest;
  if (PetFollowControl* pet = PetControlObject.get()) engine::Destroy(pet->gameObject());
  PetControlObject.reset();
}

void CharacterControl::InitEquipment() {
  AvatarPartControl* avatar = GetComponent<AvatarPartControl>();
  if (!avatar || !avatar->enabled() || avatar->PartList.empty()) return;
  avatar->NowPartList.clear();
  avatar->ResetPart(CharacterData.get());
  if (FlashControl* flash = GetComponent<FlashControl>()) flash->ResetFlashControl();
}

// Heals in steps of m_RecoverTime seconds rather than every frame. The timer stands still before
// the game starts, after it ends and while the combatant is dead.
void CharacterControl::RecoverHP() {
  const BattleStageControl* battle = Battle();
  if (!battle || !battle->IsGameStart || battle->IsEndGame) return;
  if (!CharacterData || IsDead()) return;
  m_RecoverCD += engine::Time::deltaTime();
  if (m_RecoverCD < m_RecoverTime) return;
  // The regeneration is scaled by the interval: 5 HP per second over 2 seconds gives 10. The
  // stand-by share below is added whole at each step, so a changed interval alters its rate per
  // second.
  m_RecoverHP = m_RecoverTime * static_cast<float>(CharacterData->Attr.HP_RECOVER());
  if (battle->HelperControl.get() == this)
    m_RecoverHP += static_cast<float>(CharacterData->Attr.MAX_HP()) * PublicVariableStaticData::RecoverStandBy();
  // Rounded to 64 bits: a heal worked from a large MAX_HP does not fit 32.
  if (m_RecoverHP > 0) CharacterData->AddHP(RoundingRules::RoundToInt64(m_RecoverHP), 0);
  m_RecoverCD = 0;
}

::CharacterAnimatorControl* CharacterControl::CharacterAnimatorControl() {
  // A failed lookup is not remembered, so an animator added later is still found.
  if (!m_CharacterAnimatorControl) {
    if (auto* found = GetComponent<::CharacterAnimatorControl>()) {
      found->CharacterControl = this;
      m_CharacterAnimatorControl = found;
    }
  }
  return m_CharacterAnimatorControl.get();
}

::CharacterBattleCalculate& CharacterControl::CharacterBattleCalculate() {
  // The statistics clock starts at the first request, not at spawn, so the damage rate covers the
  // time since then.
  if (!_CharacterBattleCalculate) _CharacterBattleCalculate = std::make_shared<::CharacterBattleCalculate>();
  return *_CharacterBattleCalculate;
}

bool CharacterControl::IsDead() const { return CharacterData && CharacterData->NowHP() <= 0; }

bool CharacterControl::IsMainPlayer() const {
  const BattleStageControl* battle = Battle();
  return battle && battle->MainPlayerControl.get() == this;
}

bool CharacterControl::IsPlayerControlCharacter() const {
  const BattleStageControl* battle = Battle();
  return battle && (battle->MainPlayerControl.get() == this || battle->HelperControl.get() == this);
}

bool CharacterControl::IsRemotePlayer() const {
  return GNetCharacter && GNetCharacter->NetCharacterType() == ENetCharacterType::RemotePlayer;
}

// Without a battle policy the answer is false, so a remote player can be hit unless a policy
// forbids it.
bool CharacterControl::IsNetNoBeHit() const {
  if (!IsRemotePlayer()) return false;
  const RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy();
  return policy && !policy->IsRemotePlayerCanBeHit();
}

bool CharacterControl::CanMove() {
  if (IsDead()) return false;
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) {
    if (animator->MotionMoveLimit()) return false;
    // The end time is inclusive: movement returns on the first frame whose time is past
    // BindMissileTime.
    if (engine::Time::time() <= animator->BindMissileTime) return false;
  }
  if (CharacterSkillControl && !CharacterSkillControl->CanMove()) return false;
  if (CharacterStatusControl && !CharacterStatusControl->CanMove) return false;
  return true;
}

bool CharacterControl::CanUseSkill() {
  if (IsDead()) return false;
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl(); animator && animator->MotionMoveLimit())
    return false;
  // AlwaysCanUseSkill overrides only the statuses; death and a motion limit have already refused
  // above.
  return AlwaysCanUseSkill || !CharacterStatusControl || CharacterStatusControl->CanUseSkill;
}

bool CharacterControl::CanBeAttackTarget(CampEnum inSourceCamp) const {
  return gameObject() && gameObject()->activeInHierarchy() && !IsHidden && !IsDead() && IsVisible &&
         Camp != inSourceCamp;
}

// Judges the target from the main player's camp, so nothing can be selected while there is no main
// player.
bool CharacterControl::CanSelect() const {
  const BattleStageControl* battle = Battle();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  return main && CanBeAttackTarget(main->Camp);
}

bool CharacterControl::IsInvincibility() {
  if (CharacterSkillControl && CharacterSkillControl->IsInvincibility()) return true;
  ::CharacterAnimatorControl* animator = CharacterAnimatorControl();
  return animator && engine::Time::time() <= animator->InvincibilityTime;
}

const CharacterStaticData* CharacterControl::OwnRow() const {
  return CharacterData ? CharacterData->CharacterStaticData() : nullptr;
}

::CharacterType CharacterControl::CharacterType() const {
  const CharacterStaticData* row = OwnRow();
  return row ? row->CharacterType() : ::CharacterType::None;
}

std::string CharacterControl::CharacterName() const {
  // A networked monster falls through to its role name; other networked characters show their
  // network name.
  if (GNetCharacter && !GNetCharacter->Info.IsMonster) return GNetCharacter->Name();
  return RoleName();
}

std::string CharacterControl::RoleName() const {
  if (!CharacterNameID.empty()) return LocalizationText::Get(CharacterNameID);
  if (const CharacterStaticData* row = OwnRow()) return row->CHAR_NAME();
  return {};
}

int32_t CharacterControl::GetElement() const {
  // A row set by the status component replaces the combatant's own element for as long as it is
  // set.
  if (CharacterStatusControl && CharacterStatusControl->ChangeCharacterStaticData)
    return CharacterStatusControl->ChangeCharacterStaticData->Element;
  const CharacterStaticData* row = OwnRow();
  return row ? row->Element : 0;
}

std::string CharacterControl::GetWaveName() const {
  const ::WaveControl* wave = WaveControl.get();
  return wave && wave->gameObject() ? wave->gameObject()->name() : std::string();
}

void CharacterControl::Start() {
  CharacterSoundControl.Character = this;
  // Called for its side effect: it looks up and keeps the motion controller.
  MotionController();
  InitRender();
  ResetModelEffect();
}

void CharacterControl::OnEnable() {
  if (BloodControl* bar = BloodUI.get()) bar->OnReset();
}

void CharacterControl::OnDisable() {
  if (BloodControl* bar = BloodUI.get(); bar && bar->gameObject()) bar->gameObject()->SetActive(false);
  DestroyPet();
}

void CharacterControl::OnDestroy() {
  BattleStageControl* battle = Battle();
  if (!battle) return;
  // The entry is erased only if it still points to this combatant, since another one of the same
  // name may have taken the key.
  if (auto it = battle->CharacterMap.find(gameObject()->name());
      it != battle->CharacterMap.end() && it->second.get() == this)
    battle->CharacterMap.erase(it);
  if (::BattleHUDControl* hud = battle->BattleHUDControl.get()) hud->OnCharacterDestory(this);
  DestroyPet();
}

void CharacterControl::Update() {
  BattleStageControl* battle = Battle();
  if (!battle || !CharacterData || !CharacterSkillControl || !CharacterStatusControl) return;
  // Layer and shadow come before the death test, so a dead body still gets them, while scaling,
  // motion, turning and healing stop.
  ProcessLayer();
  ProcessFalseShadow();
  if (IsDead()) return;
  // A linked part sits on its host's bone.
  if (HostCharacter) transform()->SetLocalPosition(engine::Vector3::zero());
  ProcessScale();
  ProcessBodyMotion();
  // Turns towards m_Rotation a step per frame, not forced; a combatant that cannot move keeps its
  // present facing.
  if (CanMove()) Rotation(m_Rotation, false);
  RecoverHP();
  // The partner on stand-by stays out of sight, whoever showed it.
  if (battle->HelperControl.get() == this) {
    // Runs after RecoverHP, so the hidden partner still heals. The renderers are touched only when
    // something has made it visible again.
    if (IsVisible) SetRenderVisible(false);
    IsVisible = false;
  }
}

