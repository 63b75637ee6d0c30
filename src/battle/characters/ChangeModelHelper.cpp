/*
 * Replaces a combatant by a new one with another model, for a transformation and for the way back,
 * and builds the rider of a mount. ChangeModel loads the template, creates the new combatant on
 * the same CharacterData, moves over what pointed at the old one (blood bar, HUD, camera, network
 * object, battle map, input, AI) and destroys the old one last. Whether the requested row is the
 * character's own row separates the way back from a transformation, for skills, camera and HUD
 * alike. ProcessMount stores a finished rider in the status control, where SeatRider picks it up
 * during a model change. Install connects the callers.
 */
#include "battle/characters/ChangeModelHelper.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "startup/model/AccountData.h"

#include <string>

namespace {

// The helpers below take null as "no battle" and answer with null or false.
BattleStageControl* Battle() { return BattleStageControl::Instance(); }

bool IsMainPlayer(const CharacterControl* inCharacter) {
  const BattleStageControl* battle = Battle();
  return inCharacter && battle && battle->MainPlayerControl.get() == inCharacter;
}

// This row comes from the shared CharacterData and so stays the original one during a
// transformation. Comparing it by pointer with the requested row tells a transformation from the
// way back.
const CharacterStaticData* OwnRow(const CharacterControl& inCharacter) {
  return inCharacter.CharacterData ? inCharacter.CharacterData->CharacterStaticData() : nullptr;
}

BattleHUDControl* Hud() {
  const BattleStageControl* battle = Battle();
  return battle ? battle->BattleHUDControl.get() : nullptr;
}

GameCameraControl* Camera() {
  const BattleStageControl* battle = Battle();
  return battle ? battle->GameCameraControl.get() : nullptr;
}

// Null when there is no game, no account or no current level; ProcessSkill passes it on as it is.
const LevelEventStaticData* AccountLevel() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const GameControl* game = GameControl::Instance();
  const AccountData* account = game ? game->AccountData() : nullptr;
  return account ? account->NowLevel() : nullptr;
}

// Without a running game or settings the answer is false, so the simple shadow is used.
bool UserRealShadow() {
  if (GameControl::IsNotInit_ForBot()) return false;
  const GameControl* game = GameControl::Instance();
  return game && game->CustomSetting && game->CustomSetting->IsRealShadow();
}

void HandOverBloodUI(CharacterControl& inOld, CharacterControl& inNew) {
  BloodControl* bar = inOld.BloodUI.get();
  if (!bar) return;
  // The bar itself moves, so whoever refers to it keeps a valid one. Its height is taken from the
  // new model, and the old combatant lets go of it before being destroyed.
  inNew.BloodUI = bar;
  bar->TargetCharacter = &inNew;
  bar->Follow3D = inNew.transform();
  bar->gameObject()->SetActive(true);
  bar->Height = inNew.BloodUIHeight;
  inOld.BloodUI = nullptr;
}

void HandOverAI(CharacterControl& inOld, CharacterControl& inNew) {
  const FSMAIControl* old = inOld.GetComponent<FSMAIControl>();
  // An old combatant without AI leaves the new one's AI, if it has any, as its template set it.
  if (!old) return;
  FSMAIControl* ai = inNew.GetComponent<FSMAIControl>();
  if (!ai) ai = inNew.gameObject()->AddComponent<FSMAIControl>();
  ai->AIContainer = old->AIContainer;
  // The new AI takes over the running state too: a switched-off AI must not wake up through a
  // change of model.
  if (old->enabled())
    ai->StartAI();
  else
    ai->set_enabled(false);
}

void SeatRider(CharacterControl& inNew) {
  // The rider was stored by ProcessMount; without one there is nobody to seat.
  engine::GameObject* rider = inNew.CharacterStatusControl ? inNew.CharacterStatusControl->RiderObject.get() : nullptr;
  if (!rider) return;
  // A mount without a seat carries its rider at the top of the scene.
  engine::Transform* sit = EngineHelper::GetChildByName<engine::Transform>(inNew.gameObject(), "sit");
  rider->transform()->SetParent(sit, false);
  // Puts the rider exactly on the seat, whatever position it had before.
  rider->transform()->SetLocalPosition(engine::Vector3{});
  if (auto* animator = rider->GetComponent<engine::Animator>()) animator->SetTrigger("Sit");
}

}  // namespace

void ChangeModelHelper::StartChangeModel(CharacterControl& inCharacter,
                                         const CharacterStaticData* inNewCharacterStaticData) {
  if (!inNewCharacterStaticData) return;
  // The battle runs the task because the change ends by destroying the old combatant, which would
  // otherwise be running it. Outside a battle the combatant itself has to do.
  engine::Behaviour* runner = Battle();
  if (!runner) runner = &inCharacter;
  runner->StartCoroutine(ChangeModel(engine::Ref<CharacterControl>(&inCharacter), inNewCharacterStaticData));
}

// The combatant is passed as a handle, since it can disappear while the template loads.
engine::Task ChangeModelHelper::ChangeModel(engine::Ref<CharacterControl> inCharacter,
                                            const CharacterStaticData* inNewCharacterStaticData) {
  CharacterControl* old = inCharacter.get();
  if (!old || !inNewCharacterStaticData) co_return;
  if (old->CharacterSkillControl) old->CharacterSkillControl->StopUsingSkill();
  // Switched on before loading, so the HUD does not wait for the template. The way back leaves the
  // mode alone until the new model stands.
  if (inNewCharacterStaticData != OwnRow(*old) && IsMainPlayer(old))
    if (BattleHUDControl* hud = Hud()) hud->set_IsMonsterKingMode(true);

  const std::string modelName = inNewCharacterStaticData->FullModelName();
  engine::Ref<engine::GameObject> prefab;
  // The callback writes into this task's own frame, and the task waits for the load before it
  // reads the result.
  co_yield FileSystem::Instance().CoLoadGameObjectAsync(modelName,
                                                        [&prefab](engine::GameObject* inPrefab) { prefab = inPrefab; });

  if (!prefab) {
    engine::Log::Error(modelName + "  不存在");
    co_return;
  }
  // The old combatant may have been destroyed while the template loaded.
  old = inCharacter.get();
  if (!old) co_return;
  // Read after the load, so the new body appears where the old one is now and not where it was
  // when the change was asked for.
  engine::Transform* body = old->transform();
  engine::GameObject* created = FileSystem::InstantiateObject(prefab.get(), body->position(), body->rotation());
  CharacterControl* fresh = created ? created->GetComponent<CharacterControl>() : nullptr;
  // Nothing has been handed over yet, so the old combatant simply stays and the useless copy is
  // removed.
  if (!fresh) {
    engine::Log::Error(modelName + " has no CharacterControl");
    if (created) engine::Destroy(created);
    co_return;
  }
  // Noted before the hand-over, while MainPlayerControl still points at the old combatant.
  const bool wasMain = IsMainPlayer(old);
  // Both combatants share one CharacterData, so what is kept there carries over, and OwnRow of the
  // new one still gives the original row.
  fresh->Init(old->CharacterData, old->Camp, false);
  if (fresh->CharacterStatusControl) fresh->CharacterStatusControl->ChangeCharacterStaticData = inNewCharacterStaticData;
  HandOverBloodUI(*old, *fresh);

  if (BattleHUDControl* hud = Hud()) {
    // Each reference is moved only if it points at the old combatant; a HUD showing someone else
    // stays untouched.
    if (hud->Boss() == old) hud->set_Boss(fresh);
    if (hud->PlayerHPBar && hud->PlayerHPBar->CharacterControl() == old) hud->PlayerHPBar->set_CharacterControl(fresh);
  }
  if (GameCameraControl* camera = Camera(); camera && camera->FocusTarget() == old) camera->set_FocusTarget(fresh);

  fresh->GNetCharacter = old->GNetCharacter;
  if (::GNetCharacter* net = fresh->GNetCharacter.get()) {
    net->CharacterControl = fresh;
    // A network object of its own is moved under the new body; as a child of the old one it would
    // be destroyed with it.
    if (net->gameObject() != old->gameObject()) net->transform()->SetParent(fresh->transform(), false);
  }

  ProcessSkill(*fresh, *inNewCharacterStaticData, AccountLevel());

  if (BattleStageControl* battle = Battle()) {
    // Erased while the copy still has its instantiated name. It then takes the old name, so the
    // map entry under that name now leads to the new combatant.
    battle->CharacterMap.erase(created->name());
    created->set_name(old->gameObject()->name());
    battle->CharacterMap[created->name()] = fresh;
    // Has to come before ProcessCamera and the HUD switch below, which both ask whether the new
    // combatant is the main player.
    if (wasMain) {
      battle->MainPlayerControl = fresh;
      if (::UserControl* input = battle->UserControl.get()) input->Init(fresh);
    }
  } else {
    created->set_name(old->gameObject()->name());
  }

  fresh->RealShadow(UserRealShadow());
  ProcessCamera(*fresh, *inNewCharacterStaticData, old);

  // True for a transformation, false on the way back, when the requested row is the character's
  // own. The main player's HUD mode follows it in both directions.
  const bool isTransform = OwnRow(*fresh) != inNewCharacterStaticData;
  if (isTransform) SeatRider(*fresh);
  if (IsMainPlayer(fresh))
    if (BattleHUDControl* hud = Hud()) hud->set_IsMonsterKingMode(isTransform);

  FlashControl::ResetFlashControl(fresh);
  fresh->SetCamp(old->Camp);
  // Comes after the camp is set, so an AI that starts here already finds its side.
  HandOverAI(*old, *fresh);

  if (!fresh->IsDead()) {
    // Brings a living combatant into a known state: no skill running and the idle animation from
    // its beginning.
    if (fresh->CharacterSkillControl) fresh->CharacterSkillControl->StopUsingSkill();
    if (::CharacterAnimatorControl* animation = fresh->CharacterAnimatorControl())
      if (engine::Animator* animator = animation->Animator()) animator->Play("idle", 0, 0.0f);
  } else if (fresh->gameObject()->activeInHierarchy()) {
    // The new model has not played the death yet, so a dead combatant goes through it again on the
    // new body.
    fresh->StartCoroutine(fresh->ProcessDead());
  }
  // Last, because the steps above still read the old combatant's camp, name, AI and references.
  engine::Destroy(old->gameObject());
}

void ChangeModelHelper::ProcessSkill(CharacterControl& inCharacter, const CharacterStaticData& inCharacterStaticData,
                                     const LevelEventStaticData* inAccountLevel) {
  ::CharacterData* data = inCharacter.CharacterData.get();
  if (!data) return;
  // The change and dash skills come from the requested row in both directions, so the way back
  // restores the character's own.
  data->ChangeSkillID = inCharacterStaticData.ChangeSkill;
  data->ChargeSkillID = inCharacterStaticData.DashSkill;
  // The lists belong to the shared data and still hold the former model's skills, so they are
  // emptied before either branch fills them.
  data->NormalSkillList().clear();
  data->SkillHotKeyList().clear();
  // On the way back the skills are rebuilt from the role and the account's level, not from the
  // monster list.
  if (OwnRow(inCharacter) == &inCharacterStaticData) {
    data->InitSkillByRole(inAccountLevel);
    return;
  }
  const std::vector<const SkillStaticData*> skills = inCharacterStaticData.GetMonsterSkills();
  // Even places go to the normal skills, odd ones to the hot keys. A null entry is skipped but
  // keeps its place: IDs 10, null, 30, 40 give 10 and 30 as normal skills and 40 as a hot key.
  for (size_t i = 0; i < skills.size(); ++i) {
    if (!skills[i]) continue;
    (i % 2 == 0 ? data->NormalSkillList() : data->SkillHotKeyList()).push_back(skills[i]->ID);
  }
}

void ChangeModelHelper::ProcessCamera(CharacterControl& inCharacter, const CharacterStaticData& inCharacterStaticData,
                                      CharacterControl* inOldCharacter) {
  const float height = inCharacter.BloodUIHeight;
  GameCameraControl* camera = Camera();
  if (!camera) return;
  // Done for any combatant in focus, even one that is not the main player; the settings below are
  // for the main player alone.
  if (inOldCharacter && camera->FocusTarget() == inOldCharacter) camera->set_FocusTarget(&inCharacter);
  if (!IsMainPlayer(&inCharacter)) return;
  if (OwnRow(inCharacter) == &inCharacterStaticData) {
    camera->ClearKeyCameraControl();
    return;
  }
  // The key setting holds for the whole transformation; the way back
  // clears it.
  constexpr float kWholeTransformation = 9999;
  ::CameraSetting setting;
  // Starts from the initial setting and not the current one, so that one transformation after
  // another does not add up.
  setting.SetValue(camera->InitCameraSetting);
  const MiscCameraSetup& perHeight = MiscSetting::Instance().ChangeModelCameraSetting;
  // The offsets grow with the model's height: at height 2 and a factor of 0.5, 1 is added to the
  // initial value.
  setting.Height += height * perHeight.Height;
  setting.TargetOffset += height * perHeight.TargetOffset;
  setting.Length += height * perHeight.Length;
  camera->SetKeyCameraControl(kWholeTransformation, setting);
  // A model with a camera setting of its own hands it in after the computed one.
  if (!inCharacter.CameraSetting.IsEmpty()) camera->SetKeyCameraControl(kWholeTransformation, inCharacter.CameraSetting);
}

engine::Task ChangeModelHelper::ProcessMount(engine::Ref<CharacterControl> inCharacter,
                                             engine::Ref<CharacterControl> inNewCharacter) {
  CharacterControl* old = inCharacter.get();
  if (!old) co_return;
  if (old->CharacterStatusControl)
    if (engine::GameObject* rider = old->CharacterStatusControl->RiderObject.get()) {
      // An earlier rider goes first, even if the new model is no mount, so mounting again does not
      // leave two and dismounting leaves none.
      engine::Destroy(rider);
      old->CharacterStatusControl->RiderObject = nullptr;
    }
  CharacterControl* mount = inNewCharacter.get();
  if (!mount || !mount->IsMounts) co_return;
  const AvatarPartControl* avatar = old->GetComponent<AvatarPartControl>();
  if (!avatar) co_return;
  std::string bodyPart;
  // The first arm part serves as the rider's body, onto which the other parts are merged; without
  // one there is no rider.
  for (const std::string& part : avatar->PartList)
    if (part.find(AvatarPartControl::ArmKey) != std::string::npos) {
      bodyPart = part;
      break;
    }
  if (bodyPart.empty()) co_return;
  // The list and the animator controller are taken now, because the old combatant may be gone once
  // the body has loaded.
  const std::vector<std::string> parts = avatar->PartList;
  std::shared_ptr<engine::RuntimeAnimatorController> controller;
  if (::CharacterAnimatorControl* animation = old->CharacterAnimatorControl())
    if (engine::Animator* animator = animation->Animator()) controller = animator->runtimeAnimatorController();

  bool arrived = false;
  engine::Ref<engine::GameObject> prefab;
  FileSystem::Instance().LoadGameObjectAsync(bodyPart, [&arrived, &prefab](engine::GameObject* inPrefab) {
    prefab = inPrefab;
    arrived = true;
  });
  while (!arrived) co_yield engine::NextFrame{};
  // The answer may come after this task's combatants are gone.
  mount = inNewCharacter.get();
  if (!prefab || !mount) co_return;
  engine::GameObject* rider = FileSystem::InstantiateObject(prefab.get());
  if (!rider) co_return;
  // The rider gets the old combatant's controller, so it animates with the same set of states.
  if (auto* animator = rider->GetComponent<engine::Animator>(); animator && controller)
    animator->set_runtimeAnimatorController(controller);
  rider->set_name("Rider");
  AvatarPartControl* riderParts = rider->AddComponent<AvatarPartControl>();
  // Set straight after the component is added, so its first Update finds a list that differs from
  // the empty NowPartList and starts the set-up.
  riderParts->PartList = parts;
  // A handle, because the rider can be destroyed during the waits below; the loop then ends.
  engine::Ref<AvatarPartControl> combiner(riderParts);
  // The combiner begins its set-up when it starts; wait that frame, then
  // for the set-up to end.
  co_yield engine::NextFrame{};
  while (combiner && combiner->IsProcessIniting) co_yield engine::NextFrame{};
  // Fetched again after the waits. If the mount is gone, nobody would own the rider, so it is
  // destroyed here.
  mount = inNewCharacter.get();
  if (!mount || !mount->CharacterStatusControl) {
    engine::Destroy(rider);
    co_return;
  }
  // Stored once the waiting is over, so SeatRider does not pick up a rider whose parts are still
  // being merged.
  mount->CharacterStatusControl->RiderObject = rider;
}

// Has to run before the player's input or a status effect asks for a change, since they reach this
// code through these two hooks. The second hook may pass a null row, which StartChangeModel
// ignores.
void ChangeModelHelper::Install() {
  UserControl::Services.ChangeModel = [](CharacterControl& inCharacter, const CharacterStaticData& inRow) {
    StartChangeModel(inCharacter, &inRow);
  };
  CharacterStatusControl::ChangeModel = [](CharacterControl& inCharacter, const CharacterStaticData* inRow) {
    StartChangeModel(inCharacter, inRow);
  };
}
