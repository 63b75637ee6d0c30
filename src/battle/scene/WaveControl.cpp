/*
 * Runs one wave of a battle level as a coroutine: it turns spawn points into monsters, plays the
 * opening, births the monsters one by one, polls until they are dead, then opens doors, starts
 * other waves and reports the outcome to the level. WaveEnable is the shared switch: the polling
 * loops and the birth loops look at it, so StopWave only has to clear it for the running task to
 * move on. Monsters are prepared twice, once hidden when they are collected and once more at
 * birth, and revivals go through the same birth path. Story mode takes a shorter route with a show
 * and no monsters.
 */
#include "battle/scene/WaveControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraTargetControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/MonsterBornControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/ExceptionHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "quests/TeachingControl.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <memory>
#include <numeric>

namespace {

// Deaths and absences alike: a monster not yet born or held back by the born
// limit has its object inactive.
bool IsDeadOrAbsent(const CharacterControl& inMonster) {
  return inMonster.IsDead() || !inMonster.gameObject()->activeInHierarchy();
}

// Draws from the generator behind Random(), so seeding that one fixes these distances and delays
// too.
float Uniform(float inMin, float inMax) {
  std::uniform_real_distribution<float> draw(inMin, inMax);
  return draw(WaveControl::Random());
}

// The scene lookup by name or path, inactive objects included: a show list
// exists to bring back what is hidden.
engine::GameObject* FindSceneObject(std::string_view inNameOrPath) {
  // An active object wins over a hidden one of the same name; the slower walk over everything runs
  // only when no active one is found.
  if (engine::GameObject* active = engine::GameObject::Find(inNameOrPath)) return active;
  const bool isPath = inNameOrPath.find('/') != std::string_view::npos;
  for (engine::GameObject* go : engine::GameObject::AllObjects(true)) {
    if (!isPath) {
      if (go->name() == inNameOrPath) return go;
      continue;
    }
    // The path is built from the object up to its root, so here only a full path matches: Door
    // under Gate under Level gives "Level/Gate/Door", and "Gate/Door" would not be equal to it.
    std::string path = go->name();
    for (engine::Transform* up = go->transform()->parent(); up; up = up->parent()) path = up->gameObject()->name() + "/" + path;
    if (path == inNameOrPath) return go;
  }
  return nullptr;
}

}  // namespace

// Seeded from the random device on the first call only. The reference lets a caller reseed the one
// generator that all draws of this file share.
std::mt19937& WaveControl::Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void WaveControl::StartWave() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!LevelDesign || !battle || battle->LevelDesignControl.get() != LevelDesign.get()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Log::Info("StartWave[" + gameObject()->name() + "]");
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Ends an earlier run together with the revive tasks started on this object, so a restarted wave
  // is not driven by two tasks at once.
  StopAllCoroutines();
  StartCoroutine(LevelDesignControl::IsStoryMode() ? RunStory() : RunWave());
}

engine::Task WaveControl::RunWave() {
  WaveEnable = true;
  co_yield ProcessPrefabLink();

  engine::Ref<engine::GameObject> openingCamera;
  if (StartCameraAnimatorControlPrefab) {
    engine::Log::Info("StartCameraAnimatorControlPrefab[" + StartCameraAnimatorControlPrefab->name() + "]");
    openingCamera = FileSystem::InstantiateObject(StartCameraAnimatorControlPrefab.get());
    const bool canCancel =
        Services.CameraCanByCancel && Services.CameraCanByCancel(StartCameraAnimatorControlPrefab.get());
    // Read before the mark is written below, so the first viewing on an account cannot be skipped.
    // From the second run on, the skip button shows if the hook also allows cancelling this
    // camera.
    const bool seenBefore = IsCameraCanCancel();
    auto& setSkip = LevelDesignControl::Services.SetCameraSkipButtonVisible;
    if (seenBefore && canCancel) {
      if (setSkip) setSkip(true);
    } else {
      if (setSkip) setSkip(false);
      set_IsCameraCanCancel(true);
    }
  }

  // Can only be asked after ProcessPrefabLink, which fills MonsterList from the scene.
  const bool isBossWave = std::any_of(MonsterList.begin(), MonsterList.end(),
                                      [](const engine::Ref<CharacterControl>& m) { return m && m->IsBoss; });

  engine::Log::Info("BeginWaitTime[" + std::to_string(BeginWaitTime) + "]");
  co_yield engine::WaitForSeconds{BeginWaitTime};
  engine::Task opening = ProcessDialog(BeginShowID);
  co_yield std::move(opening);

  if (Services.HasTeachingUI && Services.HasTeachingUI() && Services.TeachingOnWaveStart)
    Services.TeachingOnWaveStart(WaveName);
  ProcessObjectShowHideOnWaveStart();
  PlayWaveBG();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle) battle->SetWaveInitCameraSetting(CameraSetting);

  if (isBossWave && LevelDesign && LevelDesign->IsShowBossWarning)
    co_yield engine::WaitForSeconds{kBossWarningSeconds};
  // Fetched again because the warning wait may have spanned many frames, in which the battle root
  // may have changed or gone.
  battle = BattleStageControl::Instance();
  if (DirectAutoFight && battle) battle->DirectStartAutoFight();
  if (!BeginTeachID.empty()) {
    int32_t teachID = 0;
    const char* end = BeginTeachID.data() + BeginTeachID.size();
    // The whole text must be a number: "12" starts step 12, "12a" and " 12" start nothing.
    // Converting back normalises the ID, so "007" is passed on as "7".
    auto [ptr, ec] = std::from_chars(BeginTeachID.data(), end, teachID);
    if (ec == std::errc() && ptr == end) TeachingControl::StartTeach(std::to_string(teachID));
  }

  if (!MonsterList.empty()) {
    co_yield CoInitAllMonster();
    if (LevelDesign) LevelDesign->ProcessRealShadows();
    battle = BattleStageControl::Instance();
    GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
    ::CustomSetting* setting = GameControl::Instance() ? GameControl::Instance()->CustomSetting.get() : nullptr;
    // Picks a first target only if the player has auto-targeting on and the camera holds no target
    // yet. A visible, active boss is preferred over the camera's own choice.
    if (LevelDesign && LevelDesign->IsAutoLock && camera && !camera->FocusTarget() && setting &&
        setting->IsAutoTarget()) {
      CharacterControl* boss = LevelDesign->Boss.get();
      if (boss && boss->Visible() && boss->gameObject()->activeInHierarchy())
        camera->CameraTargetControl.DirectSetSelect(boss);
      else
        camera->CameraTargetControl.SelectNewTarget();
    }
    while (openingCamera) co_yield engine::WaitForEndOfFrame{};
    if (IsFinalWave && Services.HelpersInitAtFinalWave) Services.HelpersInitAtFinalWave();

    // With unlimited revive this loop has no exit of its own: the wave lasts until WaveEnable is
    // cleared, as StopWave does. With StartReviveDeadCount 3, two dead monsters mean another look
    // after 0.3 s; the third starts the ReviveWaitTime pause and then a revive pass.
    while (IsUnlimitedRevive && WaveEnable) {
      if (GetDeadCount() < StartReviveDeadCount) {
        co_yield engine::WaitForSeconds{0.3f};
      } else {
        co_yield engine::WaitForSeconds{ReviveWaitTime};
        if (WaveEnable) PrcoessReviveMonster();
      }
    }
    while (MiddleDeadMonsterCount > 0 && WaveEnable) {
      co_yield engine::WaitForSeconds{1.0f};
      // Inactive monsters count here as well. With five monsters and a BornLimit of 3, the two
      // held back already make a dead count of 2, so a MiddleDeadMonsterCount of 2 is met without
      // a kill.
      if (GetDeadCount() >= MiddleDeadMonsterCount) {
        for (const engine::Ref<WaveControl>& middle : MiddleWaveList)
          if (middle && !middle->WaveEnable) middle->StartWave();
        break;
      }
    }
    while (WaveEnable && !IsAllMonsterDead()) co_yield engine::WaitForSeconds{1.0f};
  }

  // Set while WaveEnable is still true, so CheckWaveGate keeps holding back what waits for this
  // wave until the end delay and the closing dialogue are over.
  WaveFinish = true;
  if (Services.HasTeachingUI && Services.HasTeachingUI() && Services.TeachingOnWaveEnd)
    Services.TeachingOnWaveEnd(WaveName);
  co_yield engine::WaitForSeconds{EndWaveTriggerTime};
  engine::Task ending = ProcessDialog(EndShowID);
  co_yield std::move(ending);

  // Off first: the gates of what follows test this wave's state.
  WaveEnable = false;
  for (const engine::Ref<TriggerEventControl>& trigger : TriggerList)
    if (trigger) trigger->TriggerActive();
  for (const engine::Ref<TransferPointControl>& point : TransferPointList)
    if (point) point->Active();
  for (const engine::Ref<DoorControl>& door : DoorList)
    if (door) door->Change(false);
  // Closing comes before starting, so a wave named in both lists is stopped first and then starts
  // afresh.
  for (const engine::Ref<WaveControl>& wave : CloseWaveList)
    if (wave) wave->StopWave();
  for (const engine::Ref<WaveControl>& wave : NextWaveList)
    if (wave) wave->StartWave();
  // Each object is flipped, not set to a fixed state: what was visible is hidden and the reverse.
  // An object listed twice ends as it began.
  for (const engine::Ref<engine::GameObject>& object : ObjectList)
    if (object) object->SetActive(!object->activeSelf());
  if ((IsFinalWave || IsFailWave) && Services.HasTeachingUI && Services.HasTeachingUI() &&
      Services.SetTeachingUIVisible)
    Services.SetTeachingUIVisible(false);

  co_yield engine::WaitForSeconds{EndWaitTime};
  // The final flag takes precedence: a wave marked both final and fail completes the level.
  if (IsFinalWave)
    ProcessFinal();
  else if (IsFailWave)
    ProcessFail();

  co_yield engine::WaitForSeconds{kChildrenClearSeconds};
  // The children are gathered first, so that the loop which destroys them does not index into a
  // hierarchy it is changing.
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < gameObject()->transform()->childCount(); ++i)
    children.push_back(gameObject()->transform()->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) {
    if (IsDestoryWave)
      engine::Destroy(child);
    else
      child->SetActive(false);
  }
}

// The story route skips monsters, waits on kills and the end lists. When the show is not available
// it goes straight on to ProcessFinal after the opening wait.
engine::Task WaveControl::RunStory() {
  WaveEnable = true;
  co_yield engine::WaitForSeconds{BeginWaitTime};
  if (!BeginShowID.empty() && Services.HasShow && Services.BeginShow && Services.HasShow(BeginShowID)) {
    // The flag is shared with the callback, so it stays valid even if this task is stopped before
    // the show reports its end.
    auto ended = std::make_shared<bool>(false);
    Services.BeginShow(BeginShowID, [ended] { *ended = true; });
    while (!*ended) co_yield engine::WaitForSeconds{0.5f};
  }
  WaveEnable = false;
  ProcessFinal();
}

void WaveControl::StopWave() {
  if (gameObject()->activeInHierarchy() && WaveEnable) {
    for (const engine::Ref<CharacterControl>& monster : MonsterList) {
      if (!monster || monster->IsDead() || !monster->CharacterData || !monster->CharacterDamageControl) continue;
      auto hit = std::make_shared<DamageInfo>();
      // The hit is sized from the monster's maximum, not its current HP: a maximum of 1000 gives
      // 2000 damage.
      hit->Damage = 2 * monster->CharacterData->Attr.MAX_HP();
      monster->CharacterDamageControl->DirectDamage(hit, false);
    }
    WaveEnable = false;
  }
  // Reached for a wave that was not running too. Closing a wave before it ever started therefore
  // marks it finished, and gates that ask for finished waves let it pass.
  WaveFinish = true;
  if (Services.HasTeachingUI && Services.HasTeachingUI() && Services.TeachingOnWaveEnd)
    Services.TeachingOnWaveEnd(WaveName);
  ProcessObjectShowHideOnWaveEnd();
}

// The ID is taken by value because the coroutine outlives the call that creates it; a reference
// could dangle across the waits. Without a matching show, or when the story is to be skipped, the
// task ends at once and the wave goes on.
engine::Task WaveControl::ProcessDialog(std::string inDialogID) {
  if (inDialogID.empty() || !Services.HasShow || !Services.BeginShow || !Services.HasShow(inDialogID) ||
      !IsShowBattleStory())
    co_return;
  engine::Log::Info("ProcessDialog[" + inDialogID + "]");
  const bool hasTeachingUI = Services.HasTeachingUI && Services.HasTeachingUI() && Services.SetTeachingUIVisible;
  if (hasTeachingUI) Services.SetTeachingUIVisible(false);
  auto finished = std::make_shared<bool>(false);
  // The callback brings the tutorial HUD back itself and does not leave that to the loop below, so
  // the HUD returns even if the task was stopped in the meantime.
  Services.BeginShow(inDialogID, [finished, hasTeachingUI] {
    if (hasTeachingUI && Services.SetTeachingUIVisible) Services.SetTeachingUIVisible(true);
    *finished = true;
  });
  while (!*finished) co_yield engine::WaitForSeconds{1.0f};
}

void WaveControl::ProcessFinal() {
  BattleStageControl* battle = BattleStageControl::Instance();
  LevelDesignControl* level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (!EndShowID.empty() && LevelDesignControl::IsStoryMode() && Services.HasShow && Services.BeginShow &&
      Services.HasShow(EndShowID)) {
    // In story mode completion is put off until the closing show has ended. The callback looks the
    // level up again and does not capture the pointer above, since the battle may be gone by then.
    Services.BeginShow(EndShowID, [] {
      BattleStageControl* root = BattleStageControl::Instance();
      if (root && root->LevelDesignControl) root->LevelDesignControl->OnWaveCompleted();
    });
    return;
  }
  if (level) level->OnWaveCompleted();
}

void WaveControl::ProcessFail() {
  BattleStageControl* battle = BattleStageControl::Instance();
  // Failure is reported only while the battle is running and undecided, so a fail wave that ends
  // after the battle is over changes nothing.
  if (battle && battle->IsGameStart && !battle->IsEndGame && IsFailWave && battle->LevelDesignControl)
    battle->LevelDesignControl->OnWaveFail(MissionComplateType::Fail_NpcDead);
}

bool WaveControl::IsAllMonsterDead() {
  // Dropping the gone entries first is what lets the test below dereference each one unchecked. It
  // also means that a mere query can shrink MonsterList, so no index into the list may be kept
  // across a call or a wait.
  std::erase_if(MonsterList, [](const engine::Ref<CharacterControl>& monster) { return !monster; });
  // Asks for death alone: unlike in GetDeadCount, a living monster that is merely inactive makes
  // this false.
  return std::all_of(MonsterList.begin(), MonsterList.end(),
                     [](const engine::Ref<CharacterControl>& monster) { return monster->IsDead(); });
}

int32_t WaveControl::GetDeadCount() const {
  return static_cast<int32_t>(std::count_if(MonsterList.begin(), MonsterList.end(), [](const engine::Ref<CharacterControl>& m) {
    return m && IsDeadOrAbsent(*m);
  }));
}

int32_t WaveControl::GetLiveCount() const { return static_cast<int32_t>(MonsterList.size()) - GetDeadCount(); }

void WaveControl::OnCharacterDead(CharacterControl* /*inCharacter*/) {
  if (IsFinalWave && LevelDesign && IsAllMonsterDead()) {
    // From here on InitMonster returns early, so a birth or revival still under way cannot bring a
    // monster into the won level.
    LevelDesign->IsFinalWaveOver = true;
    StartCoroutine(ProcessSlowMotion());
  }
}

engine::Task WaveControl::ProcessSlowMotion() {
  // Saved before the override so that the task can put back whatever step was in use; the time
  // scale itself is left to ResumeGame.
  const float fixedStep = engine::Time::fixedDeltaTime();
  engine::Time::SetTimeScale(kSlowMotionScale);
  engine::Time::SetFixedDeltaTime(kSlowMotionFixedStep);
  co_yield engine::WaitForSeconds{kSlowMotionSeconds};
  GameControl::ResumeGame();
  engine::Time::SetFixedDeltaTime(fixedStep);
}

void WaveControl::PlayWaveBG() {
  if (BGM.empty() || GameControl::IsPauseGame()) return;
  SoundControl::Instance()->PlayBGM(BGM);
  engine::Log::Info("PlayWaveBG[" + BGM + "]");
}

bool WaveControl::CheckWaveGate(const std::vector<engine::Ref<WaveControl>>& inWaves, bool inIsCheckWaveStarted) {
  return std::all_of(inWaves.begin(), inWaves.end(), [inIsCheckWaveStarted](const engine::Ref<WaveControl>& wave) {
    // A wave that is neither enabled nor finished passes when only running waves matter, but holds
    // the gate when inIsCheckWaveStarted is set. A null entry never blocks.
    return !wave || (!wave->WaveEnable && (!inIsCheckWaveStarted || wave->WaveFinish));
  });
}

bool WaveControl::IsShowBattleStory() const {
  StageControl* stage = StageControl::Current();
  const LoadLevelInfo* info = stage ? stage->CurrentLevelInfo.get() : nullptr;
  if (!info) return true;
  const ::AccountData* account = GameControl::Instance() ? GameControl::Instance()->AccountData() : nullptr;
  const SceneData* record = account ? account->GetSceneData(info->SceneStaticID) : nullptr;
  // The story is hidden only when both conditions hold: a record with 2 stars and IsSkipStory set
  // gives false, while no record, 0 stars or a level without IsSkipStory gives true.
  return !(record && record->Star() > 0 && info->IsSkipStory);
}

std::string WaveControl::CanShowCameraAniSkipKey() const {
  const ::AccountData* account = GameControl::Instance() ? GameControl::Instance()->AccountData() : nullptr;
  const std::string accountID = account && account->Info ? account->Info->ID() : std::string();
  engine::Transform* parent = gameObject()->transform()->parent();
  const std::string parentName = parent ? parent->gameObject()->name() : std::string();
  // Account 42 and wave Wave3 under Level1 give "42_Level1=Wave3ShowAniKey". The mark is thus kept
  // per account and per scene name; renaming the wave or its parent makes the camera count as
  // unseen again.
  return accountID + "_" + parentName + "=" + gameObject()->name() + "ShowAniKey";
}

// The presence of the key is the mark; the value stored with it is not read here.
bool WaveControl::IsCameraCanCancel() const { return engine::PlayerPrefs::HasKey(CanShowCameraAniSkipKey()); }

void WaveControl::set_IsCameraCanCancel(bool /*value*/) { engine::PlayerPrefs::SetInt(CanShowCameraAniSkipKey(), 1); }

// Monster set-up.

void WaveControl::SetChildrenActive(bool inActive) {
  engine::Transform* self = gameObject()->transform();
  for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(inActive);
}

engine::Task WaveControl::ProcessPrefabLink() {
  // A restarted wave comes through here again, so the list is rebuilt from the scene and not
  // appended to.
  MonsterList.clear();
  // The two collections below pass over inactive objects, so whatever was hidden under the wave
  // has to be shown first.
  SetChildrenActive(true);
  // Each spawn point becomes its characters, one point after the other;
  // characters placed under the wave are collected as they are.
  for (MonsterBornControl* found : gameObject()->GetComponentsInChildren<MonsterBornControl>(false)) {
    engine::Ref<MonsterBornControl> point = found;
    std::vector<engine::Ref<engine::GameObject>> made;
    co_yield point->CreateCharacterByLinkSetting(MonsterIsDropItem, [&made](std::vector<engine::GameObject*> inObjects) {
      made.assign(inObjects.begin(), inObjects.end());
    });
    // Creation may take several frames, and the point can be destroyed in that time; the handle is
    // tested before it is used again.
    if (!point) continue;
    if (!made.empty() && made.front()) {
      // Moved under the wave so that the collection of characters below finds it there.
      made.front()->transform()->SetParent(transform(), false);
      engine::Destroy(point->gameObject());
      // Gone at the end of the frame; the collection below must not take
      // what is still under it.
      point->gameObject()->SetActive(false);
    } else {
      engine::Log::Error("'" + point->LoadName(true, "") + "' create character failed!");
    }
  }
  for (CharacterControl* character : gameObject()->GetComponentsInChildren<CharacterControl>(false)) {
    MonsterList.emplace_back(character);
    // Prepared without AI and without the birth callback: the monster only gets its data and pose
    // here, is hidden again below, and is set up once more at its real birth.
    InitMonster(character, false);
    character->set_Visible(true);
  }
  SetChildrenActive(false);
  // The links are authored on the wave, but the gates work from their own TriggerWaveList, so the
  // wave enters itself there. The search keeps a restarted wave from being listed twice; doors and
  // transfer points are treated the same way.
  for (const engine::Ref<TriggerEventControl>& trigger : TriggerList)
    if (trigger && std::find(trigger->TriggerWaveList.begin(), trigger->TriggerWaveList.end(), this) ==
                       trigger->TriggerWaveList.end())
      trigger->TriggerWaveList.emplace_back(this);
  for (const engine::Ref<DoorControl>& door : DoorList)
    if (door && std::find(door->TriggerWaveList.begin(), door->TriggerWaveList.end(), this) == door->TriggerWaveList.end())
      door->TriggerWaveList.emplace_back(this);
  for (const engine::Ref<TransferPointControl>& point : TransferPointList)
    if (point && std::find(point->TriggerWaveList.begin(), point->TriggerWaveList.end(), this) ==
                     point->TriggerWaveList.end())
      point->TriggerWaveList.emplace_back(this);
  co_return;
}

engine::Task WaveControl::CoBornOne(engine::Ref<CharacterControl> inMonster, engine::Quaternion inRotation,
                                    float inMinDistance, float inMaxDistance) {
  if (!inMonster) co_return;
  // With neither InSituBorn nor a reference object, BornPosition keeps the value it already had.
  if (InSituBorn) {
    inMonster->BornPosition = inMonster->transform()->position();
  } else if (BornPositionReference) {
    engine::Transform* reference = BornPositionReference->transform();
    inMonster->BornPosition =
        reference->position() + (inRotation * reference->forward()) * Uniform(inMinDistance, inMaxDistance);
  }
  ::CustomSetting* setting = GameControl::Instance() ? GameControl::Instance()->CustomSetting.get() : nullptr;
  // Sound and wait belong to the effect: with effects switched off, or none assigned, the monster
  // appears silently and at once.
  if (inMonster->BornEffect && setting && setting->IsShowEffect()) {
    engine::GameObject* effect = FileSystem::InstantiateObject(inMonster->BornEffect->gameObject());
    if (effect) {
      if (!inMonster->BornSoundName.empty()) SoundControl::Instance()->PlaySound(inMonster->BornSoundName, nullptr, false);
      effect->transform()->SetPosition(inMonster->BornPosition + inMonster->BornEffectOffset);
      co_yield engine::WaitForSeconds{inMonster->BornEffectTime};
    }
  }
}

engine::Task WaveControl::CoInitAllMonster() {
  // The children are shown but each monster is switched off, so that holders in between are active
  // and the monsters can appear one at a time.
  SetChildrenActive(true);
  for (const engine::Ref<CharacterControl>& monster : MonsterList)
    if (monster) monster->gameObject()->SetActive(false);
  const int32_t count = static_cast<int32_t>(MonsterList.size());
  if (count == 0) co_return;

  std::vector<int32_t> left(static_cast<size_t>(count));
  std::iota(left.begin(), left.end(), 0);
  std::vector<int32_t> order;
  // Builds a random order by drawing without putting back. From 0, 1, 2 a first pick at index 1
  // gives order 1 and leaves 0, 2, so no monster is born twice.
  while (!left.empty()) {
    std::uniform_int_distribution<size_t> pick(0, left.size() - 1);
    const size_t index = pick(Random());
    order.push_back(left[index]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // The list may shrink under the task (gone entries are dropped by the
  // all-dead test): the order is taken over the monsters as they were.
  const std::vector<engine::Ref<CharacterControl>> monsters = MonsterList;
  // Any negative limit means all. With five monsters and a limit of 2, two randomly chosen ones
  // are born and three stay inactive; 0 births none.
  const int32_t limit = BornLimit < 0 ? count : BornLimit;
  engine::Quaternion rotation;
  for (int32_t i = 0; i < count && i < limit; ++i) {
    // The turn accumulates, so successive monsters are placed 60 degrees apart around the
    // reference point, and the seventh lies in the direction of the first again.
    rotation = engine::Quaternion::AngleAxis(60.0f, engine::Vector3::up()) * rotation;
    engine::Ref<CharacterControl> monster = monsters[static_cast<size_t>(order[static_cast<size_t>(i)])];
    engine::Task born = CoBornOne(monster, rotation, 1.0f, 3.0f);
    co_yield std::move(born);
    if (monster) InitMonster(monster.get(), true);
    // The random part keeps births from falling into a steady beat: an interval of 1 gives pauses
    // between 1.1 and 1.5 s. An interval of 0 leaves out the random part as well.
    if (BornInterval > 0) co_yield engine::WaitForSeconds{BornInterval + Uniform(0.1f, 0.5f)};
    if (!WaveEnable) {
      StopWave();
      co_return;
    }
  }
}

void WaveControl::InitMonster(CharacterControl* inCharacterControl, bool IsStartAI) {
  if (!inCharacterControl || (LevelDesign && LevelDesign->IsFinalWaveOver)) return;
  // A failure in one monster's set-up is logged and swallowed here, so the calling task carries on
  // with the next monster.
  try {
    if (!CharacterStaticData::GetStaticData(inCharacterControl->CharacterStaticID)) return;
    inCharacterControl->gameObject()->SetActive(true);
    // New data on every call: a revived monster does not carry on with the data object of its
    // earlier life.
    auto data = std::make_shared<::CharacterData>();
    data->Init(inCharacterControl->CharacterStaticID);
    inCharacterControl->Init(data, Camp, true);
    inCharacterControl->WaveControl = this;
    inCharacterControl->IsDropItem = MonsterIsDropItem;
    if (inCharacterControl->ShadowsEffect) inCharacterControl->ShadowsEffect->SetActive(true);
    inCharacterControl->ResetModel();
    inCharacterControl->FSMAIUseOnceFlag.clear();
    inCharacterControl->Rotation(inCharacterControl->m_Rotation, true);
    inCharacterControl->ResetHP();
    inCharacterControl->ResetSpeed();
    inCharacterControl->transform()->SetPosition(inCharacterControl->BornPosition);
    inCharacterControl->ResetSubCharacter();
    if (inCharacterControl->IsBoss) {
      // The HUD keeps the boss on the level and shows its element; without
      // a HUD the level still learns its boss.
      if (LevelDesign && !LevelDesign->Boss) {
        // Only the first boss claims the slot; a later one leaves the level's boss as it is.
        BattleStageControl* root = BattleStageControl::Instance();
        if (BattleHUDControl* hud = root ? root->BattleHUDControl.get() : nullptr)
          hud->set_Boss(inCharacterControl);
        else
          LevelDesign->Boss = inCharacterControl;
      }
      StageControl* stage = StageControl::Current();
      const LoadLevelInfo* info = stage ? stage->CurrentLevelInfo.get() : nullptr;
      if (info && Services.GetWorldBossHP) {
        if (std::optional<WorldBossHP> boss = Services.GetWorldBossHP(info->SceneStaticID)) {
          inCharacterControl->CharacterData->DirectSetDynamicMaxHP(boss->BossMaxHP);
          // NowHP is damage already dealt, not HP left: a maximum of 1000000 with 250000 dealt
          // starts the boss at 750000.
          inCharacterControl->CharacterData->DirectSetHP(boss->BossMaxHP - boss->NowHP);
        }
      }
    }
    if (inCharacterControl->IsSetEnterState && inCharacterControl->CharacterAnimatorControl())
      inCharacterControl->CharacterAnimatorControl()->Enter();
    if (IsStartAI) {
      BattleStageControl* battle = BattleStageControl::Instance();
      if (battle && battle->MonsterBornCallback) battle->MonsterBornCallback(inCharacterControl);
      for (FSMAIControl* ai : inCharacterControl->gameObject()->GetComponentsInChildren<FSMAIControl>(false)) {
        // A revived monster may still have AI tasks from before; they are stopped so that StartAI
        // does not add a second set.
        ai->StopAllCoroutines();
        if (ai->CoroutineManager) ai->CoroutineManager->StopAllCoroutine();
        ai->StartAI();
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Errorf("[WaveControl] {} (on {})", ExceptionHelper::GetNestExceptionStack(e),
                        inCharacterControl->gameObject()->name());
  }
}

void WaveControl::PrcoessReviveMonster() {
  std::vector<engine::Ref<CharacterControl>> revive;
  for (const engine::Ref<CharacterControl>& monster : MonsterList)
    if (monster && IsDeadOrAbsent(*monster)) revive.push_back(monster);
  // The threshold is tested again on the list just gathered, as the method may be called from
  // outside the wave's loop. Without unlimited revive, whatever is dead or absent is brought back,
  // however few.
  if (IsUnlimitedRevive && static_cast<int32_t>(revive.size()) < StartReviveDeadCount) return;
  StartCoroutine(CoReviveMonster(std::move(revive)));
}

// Works on its own copy of the list, so changes to MonsterList during the waits do not matter.
// Unlike the first births, it goes in list order, places monsters 0 to 2 from the reference and
// adds no interval. BornLimit applies to each pass: with five dead and a limit of 2, three wait
// for a later pass.
engine::Task WaveControl::CoReviveMonster(std::vector<engine::Ref<CharacterControl>> inCharacterList) {
  const int32_t count = static_cast<int32_t>(inCharacterList.size());
  const int32_t limit = BornLimit < 0 ? count : BornLimit;
  engine::Quaternion rotation;
  for (int32_t i = 0; i < limit && i < count; ++i) {
    rotation = engine::Quaternion::AngleAxis(60.0f, engine::Vector3::up()) * rotation;
    engine::Ref<CharacterControl> monster = inCharacterList[static_cast<size_t>(i)];
    engine::Task born = CoBornOne(monster, rotation, 0.0f, 2.0f);
    co_yield std::move(born);
    if (monster) InitMonster(monster.get(), true);
    if (!WaveEnable) {
      StopWave();
      co_return;
    }
  }
}

void WaveControl::ShowHide(const std::vector<std::string>& inNames, bool inActive) {
  for (const std::string& name : inNames) {
    if (name.empty()) continue;
    // A name that matches nothing is logged and the remaining names are still handled.
    if (engine::GameObject* object = FindSceneObject(name))
      object->SetActive(inActive);
    else
      engine::Log::Error("找不到元件 : " + name);
  }
}

void WaveControl::ProcessObjectShowHideOnWaveStart() {
  // Showing comes before hiding, so an object named in both lists ends up hidden; the end lists
  // follow the same order.
  ShowHide(ShowObjectList_OnStart, true);
  ShowHide(HideObjectList_OnStart, false);
}

void WaveControl::ProcessObjectShowHideOnWaveEnd() {
  ShowHide(ShowObjectList_OnEnd, true);
  ShowHide(HideObjectList_OnEnd, false);
  // FloatUpMessage_OnEnd is a text key, not the text itself: it is looked up in the localization
  // table before it is shown.
  if (!FloatUpMessage_OnEnd.empty()) FloatingUpMessage::ShowMessage(LocalizationText::Get(FloatUpMessage_OnEnd), true, 0);
}
