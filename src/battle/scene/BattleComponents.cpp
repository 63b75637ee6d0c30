/*
 * Makes the battle's component types known to the engine's registries, so that templates and
 * scenes can create them by type name. One function does it in a fixed sequence: the engine's own
 * groups, the effects, the combatant, the scene and stage, then the HUD. Components go to
 * ComponentRegistry and animator state behaviours to StateMachineBehaviourRegistry, while several
 * types also install handlers through static calls of their own. Nothing is returned or kept here;
 * what the calls leave behind lives in those registries.
 */
#include "battle/scene/BattleComponents.h"

#include "battle/ai/ChangeColorAndScale.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/AnimationEventUtility.h"
#include "battle/characters/AnimationStateBehaviours.h"
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/characters/CharacterSkillDuplicateControl.h"
#include "battle/characters/CharacterTransparentControl.h"
#include "battle/characters/DamageControl.h"
#include "battle/characters/DeadDestoryControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleCameraSettingUI.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BattleSkillPointUI.h"
#include "battle/hud/BossWarningUIControl.h"
#include "battle/hud/CDTimeControl.h"
#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/hud/CharacterSkillButton.h"
#include "battle/hud/GameStartUIControl.h"
#include "battle/hud/HPBarControl.h"
#include "battle/hud/JoystickControl.h"
#include "battle/hud/PetCutInUIControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/BloodObjectControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/CameraControl.h"
#include "battle/scene/CameraShakeControl.h"
#include "battle/scene/DelayEnable.h"
#include "battle/scene/Destroy.h"
#include "battle/scene/DragCameraControl.h"
#include "battle/scene/FollowCameraControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/MonsterBornControl.h"
#include "battle/scene/SpikeTrapControl.h"
#include "battle/scene/TimeFunctionControl.h"
#include "battle/scene/TimeTrapControl.h"
#include "battle/scene/TrapControl.h"
#include "battle/scene/WaitMonsterDead.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/screens/stage/SceneCostUIControl.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageLinkObject.h"
#include "battle/stage/StageObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIEvent.h"
#include "foundation/effects/EffectControl.h"

// A battle component that a template names needs its line here, because templates refer to
// components by type: the test template L_Named, for instance, lists one with the type
// LevelDesignControl. The type's header must be included too; some types, such as ArrowDirection,
// come in through another header of the list.
void BattleComponents::RegisterTypes() {
  using engine::ComponentRegistry;
  // Physics, rendering and effects each register a group of types behind one call, whereas
  // Animator is registered by itself.
  engine::Physics::RegisterComponents();
  engine::render::RegisterComponents();
  ComponentRegistry::Register<engine::Animator>();
  EffectControl::RegisterComponents();

  // One registration names one type, so the parts of a combatant are listed one by one beside
  // CharacterControl.
  ComponentRegistry::Register<CharacterControl>();
  ComponentRegistry::Register<CharacterAnimatorControl>();
  ComponentRegistry::Register<CharacterSkillControl>();
  ComponentRegistry::Register<CharacterStatusControl>();
  ComponentRegistry::Register<CharacterDamageControl>();
  ComponentRegistry::Register<DamageControl>();
  ComponentRegistry::Register<CharacterTransparentControl>();
  ComponentRegistry::Register<CharacterMaterialsControl>();
  ComponentRegistry::Register<CharacterControlProxy>();
  ComponentRegistry::Register<CharacterSkillDuplicateControl>();
  ComponentRegistry::Register<MissileControl>();
  ComponentRegistry::Register<FlashControl>();
  ComponentRegistry::Register<PetFollowControl>();
  ComponentRegistry::Register<AvatarPartControl>();
  ComponentRegistry::Register<PaperDollControl>();
  ComponentRegistry::Register<CharacterToolSetting>();
  ComponentRegistry::Register<GNetCharacter>();
  ComponentRegistry::Register<NetCharacter>();
  ComponentRegistry::Register<WarriorsStyleControl>();
  ComponentRegistry::Register<FSMAIControl>();
  ComponentRegistry::Register<DeadDestoryControl>();
  ComponentRegistry::Register<ChangeColorAndScale>();
  // These two are state machine behaviours, which belong to animator states and not to scene
  // objects, so they go to the other registry. WaitMonsterDead further down is another of the
  // kind.
  engine::StateMachineBehaviourRegistry::Register<DestroySelf>();
  engine::StateMachineBehaviourRegistry::Register<DisableCollider>();
  ComponentRegistry::Register<AnimationEventUtility>();
  // Registering a type covers its creation; its handlers are a separate step, and a type that has
  // both needs both calls.
  AnimationEventUtility::RegisterHandlers();
  // The class registers a list of its own, so its types do not appear in this function by name.
  AnimationStateBehaviours::RegisterTypes();

  ComponentRegistry::Register<BattleStageControl>();
  ComponentRegistry::Register<GameCameraControl>();
  ComponentRegistry::Register<CameraControl>();
  ComponentRegistry::Register<FollowCameraControl>();
  ComponentRegistry::Register<DragCameraControl>();
  ComponentRegistry::Register<DelayEnable>();
  ComponentRegistry::Register<Destroy>();
  ComponentRegistry::Register<WaveControl>();
  ComponentRegistry::Register<BreakObjectControl>();
  // Handlers of the scene types follow their type directly, while those of the HUD, the skill
  // button and WarriorsStyleControl wait until the end of the function.
  BreakObjectControl::RegisterHandlers();
  ComponentRegistry::Register<BloodObjectControl>();
  ComponentRegistry::Register<TrapControl>();
  ComponentRegistry::Register<TimeTrapControl>();
  ComponentRegistry::Register<SpikeTrapControl>();
  ComponentRegistry::Register<LevelDesignControl>();
  ComponentRegistry::Register<StageTimeControl>();
  ComponentRegistry::Register<DoorControl>();
  ComponentRegistry::Register<TriggerEventControl>();
  ComponentRegistry::Register<TransferPointControl>();
  ComponentRegistry::Register<MonsterBornControl>();
  ComponentRegistry::Register<HelpersControl>();
  ComponentRegistry::Register<ArrowDirection>();
  ComponentRegistry::Register<TimeFunctionControl>();
  // Stands among the components because it belongs to the scene's work, but as a state machine
  // behaviour it still goes to the other registry.
  engine::StateMachineBehaviourRegistry::Register<WaitMonsterDead>();
  ComponentRegistry::Register<CameraAnimatorControl>();
  CameraAnimatorControl::RegisterHandlers();
  ComponentRegistry::Register<CameraShakeControl>();
  CameraShakeControl::RegisterHandlers();
  ComponentRegistry::Register<StageControl>();
  ComponentRegistry::Register<SceneCostUIControl>();
  ComponentRegistry::Register<StageObject>();
  StageObject::RegisterHandlers();
  ComponentRegistry::Register<StageLinkObject>();
  StageLinkObject::RegisterHandlers();
  ComponentRegistry::Register<BattleHUDControl>();
  ComponentRegistry::Register<UserControl>();
  ComponentRegistry::Register<AutoFightControl>();
  ComponentRegistry::Register<BloodControl>();
  ComponentRegistry::Register<CDTimeControl>();
  ComponentRegistry::Register<JoystickControl>();
  ComponentRegistry::Register<HPBarControl>();
  ComponentRegistry::Register<BattleHPBarCanvas>();
  ComponentRegistry::Register<CharacterSkillButton>();
  ComponentRegistry::Register<BattleSkillPointUI>();
  ComponentRegistry::Register<CameraControlSkipPanel>();
  ComponentRegistry::Register<PetCutInUIControl>();
  ComponentRegistry::Register<BossWarningUIControl>();
  ComponentRegistry::Register<GameStartUIControl>();
  ComponentRegistry::Register<BattleCameraSettingUI>();
  // Binds a UI event to the method by a string. Renaming the method does not change the string,
  // which has to stay equal to the name the UI data uses.
  engine::UIHandlers::Register("OnSetting", &BattleCameraSettingUI::OnSetting);
  // The canvas component itself is registered above; this call adds what the class registers on
  // its own account.
  BattleHPBarCanvas::RegisterTypes();
  BattleHUDControl::RegisterHandlers();
  CharacterSkillButton::RegisterHandlers();
  // The type was registered with the combatant's parts far above; its handlers are bound here.
  WarriorsStyleControl::RegisterHandlers();
  // There is no ComponentRegistry line for this class in the function; its own call does the
  // registering.
  EnterSceneUIControl::RegisterTypes();
}
