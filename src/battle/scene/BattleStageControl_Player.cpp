/*
 * Puts the player's heroes into a battle, swaps which one is under control and brings them back
 * after a defeat. MainPlayerControl holds the controlled hero and HelperControl the one standing
 * by; nearly every method here reads that pair, and SetMainCharacterControl is where the two are
 * exchanged. Creation loads a model asynchronously and hands the finished hero to a callback
 * without touching the pair, so the caller must assign it. InitLevelInfoSetting, Revive and
 * ChangeControlPlayer all go through SetMainCharacterControl, the first two with IsInit true so
 * that no change skill starts at once.
 */
#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/PathGuard.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <memory>

namespace {

// Null when there is no current stage or it has no level info, so callers test the result. The
// stage's smart pointer keeps ownership; the raw pointer is for use within the calling method.
LoadLevelInfo* CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo.get() : nullptr;
}

// A model name from the character table becomes a resource path only as a
// plain relative name; anything else is refused.
std::string ModelPath(const std::string& inModelName) {
  if (inModelName.empty()) return {};
  // A path that normalizes to a directory is refused like an invalid one. Both give an empty
  // string, which CreateMainCharacterControl treats as a failed creation.
  const std::optional<PathGuard::Relative> guarded = PathGuard::Normalize(inModelName);
  if (!guarded || guarded->isDirectory) return {};
  return guarded->path;
}

// Applied to both heroes of a swap, the one coming in and the one stepping back. A hero without an
// animator is skipped.
void PauseAndWake(CharacterControl& inCharacter) {
  if (::CharacterAnimatorControl* animator = inCharacter.CharacterAnimatorControl()) {
    animator->PauseAnimator(0.1f);
    animator->DazeStop();
  }
}

// The record of a hero the account owns, or none.
std::optional<EasyCharacterInfo> RoleRecord(const CharacterControl* inCharacter, AccountData& inAccount) {
  const CharacterData* data = inCharacter ? inCharacter->CharacterData.get() : nullptr;
  if (!data) return std::nullopt;
  const RoleData* role = inAccount.GetRoleDataByID(data->StaticID);
  if (!role) return std::nullopt;
  EasyCharacterInfo info;
  info.ID = data->StaticID;
  info.Class = role->Class;
  info.Lv = role->Level;
  info.FightValue = data->FightValue();
  // The name is the account's, not the hero's, so two records from one account carry the same
  // name.
  info.Name = inAccount.Info ? inAccount.Info->Name : std::string();
  if (data->EquipingPet) {
    // The pet ID is filled in even when the pet's own data is absent; class and level then keep
    // the defaults of EasyCharacterInfo.
    info.PetID = data->EquipingPet->PetID();
    if (const PetData* pet = data->EquipingPet->PetData.get()) {
      info.PetClass = pet->Class;
      info.PetLv = pet->FeelLevel;
    }
  }
  return info;
}

}  // namespace

// The result arrives through inCallback, possibly after this method has returned. Every failure
// path answers with null, so a caller waiting for the hero is also told when creation fails. An
// empty callback is allowed, because the answer wrapper checks it first.
void BattleStageControl::CreateMainCharacterControl(std::shared_ptr<CharacterData> inCharacterData,
                                                    const std::string& inName, engine::GameObject* inBornPosition,
                                                    CampEnum inCamp,
                                                    std::function<void(CharacterControl*)> inCallback) {
  auto answer = [inCallback](CharacterControl* inCharacter) {
    if (inCallback) inCallback(inCharacter);
  };
  if (!inCharacterData) {
    engine::Log::Errorf("[BattleStageControl] no character data for {}. Create player failed.", inName);
    answer(nullptr);
    return;
  }
  const std::string modelName = inCharacterData->ModelName();
  const std::string path = ModelPath(modelName);
  if (path.empty()) {
    engine::Log::Error(modelName + " not found! Create player failed.");
    answer(nullptr);
    return;
  }
  // The marker is chosen before the load starts, but it is held by a reference that is checked
  // again when the load ends. If it is gone by then, a new object takes its place and supplies the
  // position and rotation.
  engine::Ref<engine::GameObject> born = inBornPosition ? inBornPosition : GetBornPosition();
  engine::Ref<BattleStageControl> self = this;
  FileSystem::Instance().LoadGameObjectAsync(
      path,
      [self, born, modelName, inCharacterData, inName, inCamp, answer](engine::GameObject* inTemplate) {
        if (!inTemplate) {
          engine::Log::Error(modelName + " not found! Create player failed.");
          answer(nullptr);
          return;
        }
        engine::GameObject* marker = born.get();
        if (!marker) marker = engine::GameObject::Create("BornPosition");
        const engine::Vector3 position = marker->transform()->position();
        const engine::Quaternion rotation = marker->transform()->rotation();
        // The model is placed one unit above the marker while BornPosition keeps the marker's own
        // point. A marker at (3, 0, 5) gives a copy at (3, 1, 5) and a BornPosition of (3, 0, 5).
        engine::GameObject* copy =
            FileSystem::InstantiateObject(inTemplate, position + engine::Vector3{0, 1, 0}, rotation);
        // Helpers are made at the main player's own place, which stays.
        const CharacterControl* main = self ? self->MainPlayerControl.get() : nullptr;
        if (!main || marker != main->gameObject()) marker->SetActive(false);
        CharacterControl* character = copy ? copy->GetComponent<CharacterControl>() : nullptr;
        if (!character) {
          engine::Log::Error(modelName + " CharacterControl not found!");
          answer(nullptr);
          return;
        }
        character->BornPosition = position;
        character->m_Rotation = rotation;
        copy->set_name(inName);
        character->Init(inCharacterData, inCamp, true);
        character->ResetHP();
        answer(character);
      },
      inCharacterData->IsPlayer());
}

// Without a level marker each call creates a new object in the scene, so this is not a plain
// getter. CreateMainCharacterControl deactivates the marker once it has been used.
engine::GameObject* BattleStageControl::GetBornPosition() {
  if (LevelDesignControl)
    if (engine::GameObject* marker = LevelDesignControl->PlayerBornPosition.get()) return marker;
  return engine::GameObject::Create("BornPosition");
}

// Also called with the hero who is already main: the swap block is then skipped, but sound, input,
// visibility, facing and the change callback are still refreshed. A null hero changes nothing.
void BattleStageControl::SetMainCharacterControl(CharacterControl* inCharacter, bool IsInit) {
  if (!inCharacter) return;
  std::optional<engine::Vector3> place;
  // Read before MainPlayerControl is reassigned, so the incoming hero takes over the outgoing
  // one's spot. With no main hero yet, place stays empty and the newcomer is not moved.
  if (CharacterControl* current = MainPlayerControl.get()) place = current->transform()->position();

  if (inCharacter != MainPlayerControl.get()) {
    CharacterControl* outgoing = MainPlayerControl.get();
    // The old main overwrites whatever HelperControl held. With A as main and B standing by,
    // passing B leaves B as main and A standing by. With no main beforehand, HelperControl becomes
    // null.
    HelperControl = outgoing;
    MainPlayerControl = inCharacter;
    if (outgoing && outgoing->ArrowDirection) outgoing->ArrowDirection->gameObject()->SetActive(false);
    if (!inCharacter->ArrowDirection) inCharacter->CreateArrowDirection();
    if (::ArrowDirection* arrow = inCharacter->ArrowDirection.get()) {
      arrow->gameObject()->SetActive(true);
      arrow->FindNextArrowDirection();
    }
  }
  CharacterControl* main = MainPlayerControl.get();
  PauseAndWake(*main);
  if (main->ChangeSound)
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(main->ChangeSound, gameObject(), false);
  if (::UserControl* input = GetComponent<::UserControl>()) {
    UserControl = input;
    input->Init(main);
  }
  main->gameObject()->SetActive(true);
  main->SetChangeCharacterVisible(true);
  if (place) main->transform()->SetPosition(*place);
  // Must follow the move above, since the direction is the focus position minus the hero's new
  // one: a hero at (2, 0, 1) and a focus at (5, 0, 1) give (3, 0, 0).
  if (::GameCameraControl* camera = GameCameraControl.get())
    if (const CharacterControl* focus = camera->FocusTarget())
      main->FaceToImmediately(focus->transform()->position() - main->transform()->position());

  // Read after the swap, so this is now the hero who has just stepped back. It is hidden last,
  // after the callback has received both heroes.
  CharacterControl* standBy = HelperControl.get();
  if (standBy && ChangeCharacterCallback) ChangeCharacterCallback(standBy, main);
  if (!IsInit && main->CharacterSkillControl) main->CharacterSkillControl->StartChangeSkill();
  if (standBy) {
    PauseAndWake(*standBy);
    standBy->SetChangeCharacterVisible(false);
  }
}

void BattleStageControl::ChangeControlPlayer() {
  CharacterControl* standBy = HelperControl.get();
  if (!standBy || standBy->IsDead()) return;
  SetMainCharacterControl(standBy, false);
  // HelperControl now names the former main, so the bad statuses are removed from the hero leaving
  // control, not from the one entering. It is null if there was no main before the swap.
  if (CharacterControl* back = HelperControl.get(); back && back->CharacterStatusControl)
    back->CharacterStatusControl->RemoveAllBadStatus();
}

// The order is main, standby, then the other helpers. Empty references are skipped, so an index
// does not identify a role.
std::vector<CharacterControl*> BattleStageControl::GetPlayerCharacterControls() const {
  std::vector<CharacterControl*> list;
  if (CharacterControl* main = MainPlayerControl.get()) list.push_back(main);
  if (CharacterControl* standBy = HelperControl.get()) list.push_back(standBy);
  if (const ::HelpersControl* helpers = HelpersControl.get())
    for (const engine::Ref<CharacterControl>& helper : helpers->Helpers)
      if (CharacterControl* character = helper.get()) list.push_back(character);
  return list;
}

void BattleStageControl::DirectStartAutoFight() {
  // An existing component is looked up before one is added, so repeated calls reuse the same one
  // and just enable it again.
  if (!AutoFightControl) AutoFightControl = GetComponent<::AutoFightControl>();
  if (!AutoFightControl) AutoFightControl = gameObject()->AddComponent<::AutoFightControl>();
  AutoFightControl->set_enabled(true);
}

void BattleStageControl::InitLevelInfoSetting() {
  // Story mode hides both heroes and does not call SetMainCharacterControl here, so input binding
  // and the change callback are not run from this method.
  if (LevelDesignControl && LevelDesignControl->IsStoryMode()) {
    if (CharacterControl* main = MainPlayerControl.get()) main->SetChangeCharacterVisible(false);
    if (CharacterControl* standBy = HelperControl.get()) standBy->SetChangeCharacterVisible(false);
  } else {
    if (GameControl* game = GameControl::Existing()) {
      for (int index : {0, 1}) {
        const std::shared_ptr<CharacterData> data = game->GetCharacterDataBySelectIndex(index);
        PreloadPlayerPrefab(data.get());
      }
    }
    if (const LoadLevelInfo* info = CurrentLevelInfo()) {
      for (const RoleDataAndPetData& role : info->Roles) {
        if (!role.PetData) continue;
        if (auto& preload = BattleSceneServices::Current().PreloadPetCutIn)
          preload(role.PetData->PetID());
        else
          BattleSceneServices::Absent("PetCutInUIControl");
      }
    }
    SetMainCharacterControl(MainPlayerControl.get(), true);
  }

  const LoadLevelInfo* info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  // Everything below needs the scene row. A row can come only from a level info, so info is
  // non-null from here on.
  if (!row) return;

  if (StageMissionControl) StageMissionControl->InitTimeConditions(row->ID);

  if (row->Type() == SceneStaticData::eType::EndlessTower) {
    const GameControl* game = GameControl::Existing();
    const AccountData* account = game ? game->AccountData() : nullptr;
    const SceneData* record = account ? account->GetSceneData(row->ID) : nullptr;
    // The layer is passed on only if the account's record for this scene has a star. A row with
    // layer 12 sends 12 when the record has stars, and 0 when it has none or does not exist.
    const int layer = record && record->Star() != 0 ? row->Layer() : 0;
    if (auto& set = BattleSceneServices::Current().SetSelectTowerLayer)
      set(layer);
    else
      BattleSceneServices::Absent("UnlimitedTowerManager.SelectTowerLayer");
  }

  // A teaching stage shows the panel and skips PreLoadUI, while an ordinary stage with
  // ShowSkillList set does both.
  if (row->ShowSkillList || info->IsTeachingStage()) {
    if (auto& show = BattleSceneServices::Current().ShowTeachingPanel)
      show(row->IsFristScene());
    else
      BattleSceneServices::Absent("TeachingUIControl");
  }
  if (!info->IsTeachingStage()) PreLoadUI();
}

void BattleStageControl::InitPlayerBuffFromLevelInfo() {
  const LoadLevelInfo* info = CurrentLevelInfo();
  if (!info) return;
  CharacterControl* main = MainPlayerControl.get();
  CharacterControl* standBy = HelperControl.get();
  for (CharacterControl* hero : {main, standBy})
    if (hero && hero->CharacterData && info->BattleBuff) hero->CharacterData->BattleBuff = *info->BattleBuff;

  const GameControl* game = GameControl::Existing();
  if (AccountData* account = game ? game->AccountData() : nullptr; account && StageMissionControl) {
    if (const LevelEventStaticData* level = account->NowLevel()) StageMissionControl->AccountLevel = level->Level;
    // These records are taken after the buff is assigned but before the attributes are reset
    // below, so FightValue is read at that point.
    StageMissionControl->P1 = RoleRecord(main, *account);
    StageMissionControl->P2 = RoleRecord(standBy, *account);
  }
  for (CharacterControl* hero : {main, standBy}) {
    if (!hero || !hero->CharacterData) continue;
    hero->CharacterData->ResetAttribute();
    hero->CharacterData->ResetHP();
  }
}

engine::Task BattleStageControl::Revive() {
  // Runs on the application object: the root may go while it waits.
  engine::Ref<BattleStageControl> self = this;
  self->IsEndGame = false;
  if (self->StageMissionControl) ++self->StageMissionControl->Revive;
  self->GameStartTime += kReviveSeconds;
  if (self->LevelDesignControl) self->LevelDesignControl->StartLimitTime();
  if (::BattleHUDControl* hud = self->BattleHUDControl.get()) hud->UpdateConditionUI();

  CharacterControl* main = self->MainPlayerControl.get();
  if (main) {
    main->Init(main->CharacterData, CampEnum::PLAYER_CAMP, true);
    main->ResetModel();
    main->ResetSpeed();
  }
  if (CharacterControl* standBy = self->HelperControl.get()) {
    standBy->Init(standBy->CharacterData, CampEnum::PLAYER_CAMP, true);
    standBy->ResetModel();
    standBy->ResetSpeed();
    if (::CharacterAnimatorControl* animator = standBy->CharacterAnimatorControl())
      if (engine::Animator* controller = animator->Animator()) controller->ResetTrigger("Revive");
  }
  if (::HelpersControl* helpers = self->HelpersControl.get()) helpers->Revive();
  // Main is already the controlled hero, so no swap happens. Passing true holds back the change
  // skill, which the loop below starts once the hero is idle.
  self->SetMainCharacterControl(main, true);

  while (true) {
    co_yield engine::WaitForEndOfFrame{};
    // Looked up again every frame, because the stage may be gone or control may have passed to the
    // other hero during the wait. A hero without an animator counts as idle, so the loop cannot
    // wait on it forever.
    CharacterControl* hero = self ? self->MainPlayerControl.get() : nullptr;
    if (!hero) co_return;
    ::CharacterAnimatorControl* animator = hero->CharacterAnimatorControl();
    if (!animator || animator->IsIdle()) {
      if (hero->CharacterSkillControl) hero->CharacterSkillControl->StartChangeSkill();
      co_return;
    }
  }
}

void BattleStageControl::StartRevive() {
  // Works on the current instance rather than on this object, and does nothing if there is none.
  // The battle object hosts the coroutine only when no GameControl exists.
  BattleStageControl* battle = Instance();
  GameControl* game = GameControl::Existing();
  if (!battle) return;
  if (game)
    game->StartCoroutine(battle->Revive());
  else
    battle->StartCoroutine(battle->Revive());
}
