#pragma once

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CampEnum.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterBattleCalculate.h"
#include "battle/characters/CharacterControlProxy.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterSoundControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/CameraSetting.h"
#include "battle/scene/WaveControl.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Task.h"
#include "foundation/audio/ICharacterSound.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/ICharacterControl.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "online/rooms/legacy/NetCharacter.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// What the template authors and the spawners give a combatant before Init:
// its reach, its spawn placement and effects, its looks and sizes, and the
// switches of its model. Kept apart from the combatant's running state only
// because one field description holds a limited number of fields.
struct CharacterControlSettings {
  // Character table id of a spawned monster; the wave builds the battle
  // numbers from it.
  std::string CharacterStaticID;
  // Attack reach of auto fight and of the AI's tracking.
  float AIAttackLenght = 2;
  // How far auto fight closes in before attacking.
  float AIAttackMoveRate = 1;
  // Bar layers of the big boss HP bar.
  int32_t HPBerLayerCount = 1;
  // Skills are allowed even when statuses forbid them.
  bool AlwaysCanUseSkill = false;
  // Seconds added to the stage countdown when this combatant dies.
  int32_t AddTime = 0;
  // Resource path of the combatant's own AI graph.
  std::string AIStateContainer;
  // A hidden combatant is never a target.
  bool IsHidden = false;
  // The wave plays the entry animation after setting it up.
  bool IsSetEnterState = false;
  // Turn animations play on large turns.
  bool IsRotationMotion = false;
  // Localisation key of the display name.
  std::string CharacterNameID;
  bool IsMonster = false;
  // For a part of a linked monster: the main body it is bound to.
  engine::Ref<CharacterControl> HostCharacter;
  // An extra shadow object shown with the body.
  engine::Ref<engine::GameObject> ShadowsEffect;
  // Init does nothing at all.
  bool PlayerMonsterInitSOK = false;
  engine::Ref<EffectControl> DeadEffect;
  engine::Vector3 BornPosition;
  engine::Quaternion BornRotation;
  engine::Ref<EffectControl> BornEffect;
  float BornEffectTime = 0.5f;
  engine::Vector3 BornEffectOffset;
  std::string BornSoundName;
  // STATUS id Init adds when it names a row.
  std::string BornStatusID;
  // Effects attached to the body at start.
  std::vector<engine::Ref<EffectControl>> ModelEffects;
  // Camera distances when a transformation turns the main player into this
  // model.
  ::CameraSetting CameraSetting;
  // The model is a mount that carries a rider.
  bool IsMounts = false;
  // Own knock-back friction, added to the attributes' friction.
  float _RepulseFriction = 0;
  // Where this combatant is hit.
  engine::Ref<EffectControl> HitEffect;
  bool IsBoss = false;
  // Hits never interrupt this combatant with a hit reaction.
  bool IsHitAnimByAI = false;
  // The dead body does not fade.
  bool DeadBodyVisiable = false;
  // Keep the template's collider height.
  bool IsCustomColliderSize = false;
  // Played when this hero becomes the controlled hero.
  std::shared_ptr<engine::AudioClip> ChangeSound;
  // The layer child objects keep while the combatant lives; below 1: none.
  int32_t CustomLayer = -1;
  // Turn rate; 0 takes the build's rate in Init.
  float RotationSpeed = 0;
  // Seconds between death and the after-death step.
  float DeadTime = 3;
  // Height of the overhead HP bar above the feet.
  float BloodUIHeight = 2;
  float EffectScale = 1;
  // Scale of the hit, missile and status effects.
  float ModelScale = 1;
  // Height of the damage numbers.
  float HitUIHeight = 1;
  // The visibility ResetHP brings back.
  bool InitVisible = true;
};
BOOST_DESCRIBE_STRUCT(CharacterControlSettings, (),
                      (CharacterStaticID, AIAttackLenght, AIAttackMoveRate, HPBerLayerCount, AlwaysCanUseSkill, AddTime,
                       AIStateContainer, IsHidden, IsSetEnterState, IsRotationMotion, CharacterNameID, IsMonster,
                       HostCharacter, ShadowsEffect, PlayerMonsterInitSOK, DeadEffect, BornPosition, BornRotation,
                       BornEffect, BornEffectTime, BornEffectOffset, BornSoundName, BornStatusID, ModelEffects,
                       CameraSetting, IsMounts, _RepulseFriction, HitEffect, IsBoss, IsHitAnimByAI, DeadBodyVisiable,
                       IsCustomColliderSize, ChangeSound, CustomLayer, RotationSpeed, DeadTime, BloodUIHeight,
                       EffectScale, ModelScale, HitUIHeight, InitVisible))

// A renderer with the materials it had when the model was first recorded.
struct SourceMaterials {
  engine::Ref<engine::Renderer> Renderer;
  std::vector<std::shared_ptr<engine::Material>> Materials;
};

// The root component of every combatant in a battle scene: the hero the
// player steers, the partner on stand-by, helpers, monsters and bosses, the
// parts of a linked monster and the characters of other players. The battle
// numbers are its CharacterData; the work is shared with the companions on
// the same scene object: the animation driver, the skill runner, the status
// and damage components and the capsule mover.
//
// Its creator instantiates the template, copies its settings in and calls
// Init, which may be called again on a live combatant (a revive does).
// Dead means battle numbers with HP at or below 0; without battle numbers a
// combatant counts as alive.
//
// Main thread only. The operations are split by aspect: set-up, queries and
// the frame here, movement and facing in CharacterControl_Movement.cpp, the
// scene look in CharacterControl_Look.cpp, the way back from death in
// CharacterControl_Dead.cpp.
class CharacterControl : public engine::Behaviour,
                         public CharacterControlSettings,
                         public ICharacterControl,
                         public ICharacterSound {
 public:
  static constexpr std::string_view kTypeName = "CharacterControl";
  // Physics and render layer of dead or hidden bodies.
  static constexpr int DeadBodyLayer = 14;
  // The fallback pet model, and the pet of the teaching stage's hero.
  static constexpr std::string_view DefaultPetModel = "E000_000";
  static constexpr std::string_view TeachingPetModel = "E000_001";
  static constexpr std::string_view PetFolder = "Pet/";

  ::CharacterSoundControl CharacterSoundControl;
  CampEnum Camp = CampEnum::PLAYER_CAMP;
  EWalkType NowWalkType = EWalkType::WalkType_None;
  std::shared_ptr<::CharacterData> CharacterData;
  engine::Ref<::CharacterSkillControl> CharacterSkillControl;
  engine::Ref<::CharacterStatusControl> CharacterStatusControl;
  engine::Ref<::CharacterDamageControl> CharacterDamageControl;
  engine::Ref<::FSMAIControl> FSMAIControl;
  // The AI's once-only conditions already used.
  std::vector<std::string> FSMAIUseOnceFlag;
  engine::Ref<PetFollowControl> PetControlObject;
  engine::Ref<engine::CharacterController> CharacterController;
  std::shared_ptr<::CharacterBattleCalculate> _CharacterBattleCalculate;
  engine::Ref<::NetCharacter> NetCharacter;
  engine::Ref<::GNetCharacter> GNetCharacter;
  // Horizontal move direction, unit length or zero.
  engine::Vector3 m_MoveDirection;
  // The facing the body turns towards.
  engine::Quaternion m_Rotation;
  engine::Ref<::CharacterAnimatorControl> m_CharacterAnimatorControl;
  // The hit part the last missile struck; none for the body.
  engine::Ref<CharacterControlProxy> m_HitCharacterControlProxy;
  engine::Ref<::ArrowDirection> ArrowDirection;
  engine::Ref<engine::GameObject> FalseShadow;
  engine::Ref<BloodControl> BloodUI;
  // Move speed in units per second.
  float CharacterSpeed = 5;
  // Extra speed while riding a moving missile.
  float MissileBindSpeed = 0;
  bool IsVisible = true;
  bool IsColliderVisible = true;
  bool IsHit = false;
  bool IsHitFlyOrDown = false;
  // A kill of this combatant gives rewards.
  bool IsDropItem = true;
  engine::Ref<::WaveControl> WaveControl;
  std::vector<engine::Ref<engine::Renderer>> Renderers;
  std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinnedMeshRenderers;
  std::vector<engine::Ref<engine::Collider>> Colliders;
  std::vector<engine::Ref<engine::ParticleSystem>> Particles;
  // Effects under the body that follow its visibility.
  std::vector<engine::Ref<EffectControl>> EffectControlList;
  // The instances of ModelEffects.
  std::vector<engine::Ref<EffectControl>> _ModelEffects;
  // The material snapshot; none until ResetModel first records it.
  std::optional<std::vector<SourceMaterials>> SourceMaterialMap;
  engine::Vector3 InitScale = engine::Vector3::one();
  engine::Vector3 TargetScale = engine::Vector3::one();
  // Share of the remaining scale change applied each frame.
  float _ScaleSpeed = 0.1f;
  engine::Vector3 FallAcceleration{0, -9.8f, 0};
  float m_RecoverTime = 1;
  float m_RecoverHP = 0;
  float m_RecoverCD = 0;
  // The engine's real shadows are on, so the blob shadow is hidden.
  bool IsRealShadow = false;

  // Set-up.
  void Init(std::shared_ptr<::CharacterData> inCharacterData, CampEnum inCamp, bool IsResetHP);
  void ProcessDefaultStatus();
  // The equipped pet's model, "Pet/" + name, "Pet/E000_000" when it is
  // missing.
  void CoCreatePet();
  void CoCreatePet(const std::string& inModelName);
  void CoCreatePet(const engine::GameObject* inPetPrefab);
  void InitEquipment();
  void RecoverHP();
  ::CharacterAnimatorControl* CharacterAnimatorControl();
  ::CharacterBattleCalculate& CharacterBattleCalculate();
  void InitAnimation() {}
  void ProcessHealEffect() {}
  void UpdateBloodUI() {}

  // Queries.
  bool IsDead() const;
  bool IsMainPlayer() const;
  bool IsPlayerControlCharacter() const;
  bool IsRemotePlayer() const;
  bool IsNetNoBeHit() const;
  bool CanMove();
  bool CanUseSkill();
  bool CanBeAttackTarget(CampEnum inSourceCamp) const;
  bool CanSelect() const;
  bool IsInvincibility();
  ::CharacterType CharacterType() const;
  std::string CharacterName() const;
  std::string RoleName() const;
  int32_t GetElement() const;
  std::string GetWaveName() const;
  float ParticleScale() const { return EffectScale; }

  // Movement and facing.
  void Move(engine::Vector3 inMoveDeltaVector);
  void ResetSpeed();
  void SetWalkType(EWalkType inWalkType);
  void SetNowSpeed(float inSpeed);
  void SetMissileBindSpeed(float inSpeed);
  float NowSpeed() const { return CharacterSpeed + MissileBindSpeed; }
  float GetNowSpeed();
  void ProcessAnimationSpeed();
  void Rotation(engine::Quaternion inRotation, bool Forced);
  void FaceTo(engine::Vector3 inDirection);
  void FaceToImmediately(engine::Vector3 inDirection);
  bool IsSmoothRotationDone() const;
  engine::Quaternion GetAttackFaceTo() const { return m_Rotation; }
  engine::Vector3 AttackDirection(const SkillStaticData* inSkillStaticData) const;
  engine::Vector3 GetNearTargetVector() const;
  void Charge();
  void ProcessCharge();
  void DirectChangePosition(engine::Vector3 inPosition);
  void ResetSubCharacter();
  void MoveBody(engine::Vector3 inMotion);
  float RepulseFriction() const;
  void set_RepulseFriction(float value) { _RepulseFriction = value; }

  // Death and revival.
  //
  // Starts the death of a combatant whose HP the damage side has set to 0:
  // the stage countdown gains AddTime at once, and an active combatant runs
  // the death task.
  void StartDeadProcess();
  // The death task: statuses off, the room, the wave, the death animation
  // and effect, the AI stopped; after DeadTime a revive path, the level, or
  // the body's fade.
  engine::Task ProcessDead();
  // Whether a revive path takes over: the partner, the room, or the paid
  // revive panel.
  bool CheckReviveProcess();
  // Fades a dead body unless it is kept.
  void ProcessDeadBody();
  void ResetHP();
  void ReviveFromDead();

  // Look.
  bool Visible() const { return IsVisible; }
  void set_Visible(bool value);
  void SetRenderVisible(bool inVisible);
  void SetChangeCharacterVisible(bool inVisible);
  bool ColliderVisible() const { return IsColliderVisible; }
  void set_ColliderVisible(bool value);
  void SetColliderVisible(bool inVisible);
  bool IsBodyEnable();
  void set_IsBodyEnable(bool value);
  float Radius();
  void AvatarPartFinish();
  bool IsInCameraView() const;
  void SetCamp(CampEnum inCamp);
  void ProcessLayer();
  void SetAllLayer(engine::Transform* theParent, int inLayer);
  void RealShadow(bool IsOpen);
  void InitRender();
  void SetBodyScale(float inScale);
  void ResetModelEffect();
  void ResetModel();
  void ResetRender();
  void ChangeMaterialsBySetting();
  void CreateArrowDirection();

  // The character motion controller, looked up on first use.
  engine::CharacterController* MotionController();

  // As the effects see it.
  EffectControl* GetHitEffect() const override { return HitEffect.get(); }
  float GetModelScale() const override { return ModelScale; }
  float GetParticleScale() const override { return ParticleScale(); }
  float GetBloodUIHeight() const override { return BloodUIHeight; }
  ICharacterDamageControl* GetCharacterDamageControl() const override { return CharacterDamageControl.get(); }
  // As the sound control sees it.
  engine::Component* CharacterComponent() override { return this; }
  void PlayCharacterSound(engine::AudioSource* inTemplate) override { CharacterSoundControl.Play(inTemplate); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // The row of the battle numbers, or none.
  const CharacterStaticData* OwnRow() const;
  // The camp layer with the boss rule: 9 becomes 15.
  int CampLayer() const;
  bool IsSubCharacter() const;
  // The blob shadow shown exactly while it should be.
  void ProcessFalseShadow();
  void ProcessScale();
  void ProcessBodyMotion();
  void DestroyPet();
  // The loaded pet template arrives; a stale answer (the combatant set up
  // again since) is dropped.
  void OnPetLoaded(const engine::GameObject* inPetPrefab, bool isFallback, std::uint64_t inRequest);
  void LoadPet(const std::string& inPath, bool isFallback);

  // Counts pet requests, so an answer for an earlier Init is not taken.
  std::uint64_t m_PetRequest = 0;
  // MeshRenderers and SkinnedMeshRenderers have been collected (a model may
  // have none of either).
  bool m_MeshRenderersCollected = false;
};
BOOST_DESCRIBE_STRUCT(CharacterControl, (engine::Behaviour, CharacterControlSettings),
                      (Camp, NowWalkType, CharacterSkillControl, CharacterStatusControl, CharacterDamageControl,
                       FSMAIControl, FSMAIUseOnceFlag, PetControlObject, CharacterController, NetCharacter,
                       GNetCharacter, m_MoveDirection, m_Rotation, m_CharacterAnimatorControl,
                       m_HitCharacterControlProxy, ArrowDirection, FalseShadow, BloodUI, CharacterSpeed,
                       MissileBindSpeed, IsVisible, IsColliderVisible, IsHit, IsHitFlyOrDown, IsDropItem, WaveControl,
                       Renderers, MeshRenderers, SkinnedMeshRenderers, Colliders, Particles, EffectControlList,
                       _ModelEffects, InitScale, TargetScale, _ScaleSpeed, FallAcceleration, m_RecoverTime,
                       m_RecoverHP, m_RecoverCD, IsRealShadow))
