/*
 * Sets a battle level up, starts its waves and helpers, and routes its end to a policy. Init
 * launches CoInitLevelData, which picks the policy, registers waves, doors, triggers and breakable
 * objects, and then goes on in one of three ways: after a tap, through an online room, or once the
 * loading screen has gone. Time-outs, deaths and wave results pass IsBattleRunning before they
 * reach the policy, and SetEndGame closes that gate. Monster templates are loaded on demand and
 * cached by name; the victory pose and the shadow fade run as coroutines. Several features hang on
 * Services hooks that may be empty.
 */
#include "battle/scene/LevelDesignControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/PathGuard.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>

namespace {

const SceneStaticData* CurrentStageRow() {
  const StageControl* stage = StageControl::Current();
  if (!stage || !stage->CurrentLevelInfo) return nullptr;
  return stage->CurrentLevelInfo->StaticData();
}

// The hook itself is tested first, because calling an empty std::function throws.
bool HasOpenRoom() { return LevelDesignControl::Services.HasOpenRoom && LevelDesignControl::Services.HasOpenRoom(); }

// The first free key of the object's name, then the object takes it.
template <typename Map>
std::string UniqueName(const Map& inMap, engine::GameObject* inObject) {
  // Two objects named Gate become Gate and Gate1, a third Gate2. Writing the name back keeps
  // object name and map key equal. The caller has to store the key before asking again, or the
  // next object of that name gets the same one.
  const std::string base = inObject->name();
  std::string key = base;
  for (int i = 1; inMap.contains(key); ++i) key = base + std::to_string(i);
  inObject->set_name(key);
  return key;
}

template <typename T>
void AddOnce(std::vector<engine::Ref<T>>& ioList, T* inItem) {
  if (std::find(ioList.begin(), ioList.end(), inItem) == ioList.end()) ioList.emplace_back(inItem);
}

// The layer-relative path of the state ("Victor.Victor" of "Base
// Layer.Victor.Victor").
bool IsState(std::string_view inFullPath, std::string_view inLayerName, std::string_view inState) {
  if (inFullPath == inState) return true;
  // The layer may stand in front of the state: "Base Layer" (10) plus a dot (1) plus
  // "Victor.Victor" (13) makes 24, the length of "Base Layer.Victor.Victor". The length is tested
  // first, so the index of the dot is in range.
  return inFullPath.size() == inLayerName.size() + 1 + inState.size() && inFullPath.starts_with(inLayerName) &&
         inFullPath[inLayerName.size()] == '.' && inFullPath.ends_with(inState);
}

bool HasState(const engine::Animator& inAnimator, std::string_view inState) {
  const auto& runtime = inAnimator.runtimeAnimatorController();
  const std::shared_ptr<const engine::AnimatorController> graph = runtime ? runtime->graph() : nullptr;
  if (!graph) return false;
  for (const engine::AnimatorControllerLayer& layer : graph->layers)
    for (const engine::AnimatorState& state : layer.states)
      if (IsState(state.fullPath, layer.name, inState)) return true;
  return false;
}

bool IsInState(const engine::Animator& inAnimator, std::string_view inState) {
  const engine::AnimatorStateInfo info = inAnimator.GetCurrentAnimatorStateInfo(0);
  if (info.name.empty()) return false;
  // The layer's name is taken from the text before the first dot. A name without a dot leaves the
  // layer empty and can then match only by being equal to the state.
  const auto dot = info.name.find('.');
  const std::string_view layer = dot == std::string::npos ? std::string_view() : std::string_view(info.name).substr(0, dot);
  return IsState(info.name, layer, inState);
}

}  // namespace

// Copies the settings but no run-time state: waves, maps, policy and timer start out empty, so the
// copy's Init registers its own objects and does not meet the names or the timer of the source.
LevelDesignControl::LevelDesignControl(const LevelDesignControl& other)
    : engine::Behaviour(other),
      BGM(other.BGM),
      PlayerBornPosition(other.PlayerBornPosition),
      RandomPlayerBornPositions(other.RandomPlayerBornPositions),
      IsShowStartGame(other.IsShowStartGame),
      IsShowBossWarning(other.IsShowBossWarning),
      IsReloadMusicAfterDialog(other.IsReloadMusicAfterDialog),
      IsShowPauseUI(other.IsShowPauseUI),
      LimitTime(other.LimitTime),
      IsAutoLock(other.IsAutoLock),
      BattlePauseToExit(other.BattlePauseToExit),
      IsChangeViewByTarget(other.IsChangeViewByTarget) {}

bool LevelDesignControl::IsStoryMode() {
  const SceneStaticData* row = CurrentStageRow();
  return row && row->IsStory();
}

bool LevelDesignControl::IsAIPVP() {
  const SceneStaticData* row = CurrentStageRow();
  return row && row->IsAIPVP();
}

bool LevelDesignControl::IsExpedition() {
  const SceneStaticData* row = CurrentStageRow();
  return row && row->Type() == SceneStaticData::eType::Expedition;
}

bool LevelDesignControl::IsTimeUpFail() {
  const SceneStaticData* row = CurrentStageRow();
  return !row || row->IsTimeUpFail();
}

void LevelDesignControl::Init() {
  if (RandomPlayerBornPositions.empty()) RandomPlayerBornPositions.push_back(PlayerBornPosition);
  IsFinalWaveOver = false;
  // The object is activated first, since a coroutine needs an active object to run on.
  gameObject()->SetActive(true);
  StartCoroutine(CoInitLevelData(IsShowPauseUI));
}

engine::Task LevelDesignControl::CoInitLevelData(bool inIsShowPauseUI) {
  CreatePolicy();
  if (!BGM.empty() && SoundControl::Instance()->PlayBGM(BGM)) co_yield engine::WaitForEndOfFrame{};
  co_yield InitWaveMap();
  InitDoorAndTrigger();
  InitBreakObjectMap();
  InitDirectionFlagMap();

  if (inIsShowPauseUI) {
    const engine::Ref<LevelDesignControl> self(this);
    // The panel may outlive the level, so the tap callback holds a Ref and does nothing once the
    // level is gone.
    NewLoadingPanel::ShowTapPause([self] {
      if (LevelDesignControl* level = self.get()) level->OnTapToStart();
    });
    co_return;
  }
  // In a room the waves are not started here: the helpers are asked for at once and the room is
  // told that the level is set up.
  if (HasOpenRoom()) {
    StartHelper();
    if (Services.RoomOnLevelInit)
      Services.RoomOnLevelInit();
    else
      engine::Log::Warning("[LevelDesignControl] no room to tell the level is ready");
    co_return;
  }
  // With no loading screen up there is nothing to wait for.
  if (NewLoadingPanel::IsShow()) {
    // Either sign ends the wait: the callback has run, or the panel no longer shows. The flag is
    // shared because the callback may come after this coroutine has ended.
    auto hidden = std::make_shared<bool>(false);
    NewLoadingPanel::Hide([hidden] { *hidden = true; });
    engine::WaitUntil gone{[hidden] { return *hidden || !NewLoadingPanel::IsShow(); }};
    co_yield std::move(gone);
  }
  StartFirstWave();
  co_yield engine::WaitForSeconds{kHelperDelaySeconds};
  StartHelper();
}

void LevelDesignControl::OnTapToStart() {
  StartFirstWave();
  // The helpers join after the tap as on the other paths.
  if (gameObject()->activeInHierarchy()) StartCoroutine(CoStartHelperLater());
}

engine::Task LevelDesignControl::CoStartHelperLater() {
  co_yield engine::WaitForSeconds{kHelperDelaySeconds};
  StartHelper();
}

// The order of the tests decides: a story stage goes before an open room, and a room before an
// expedition. An absent factory, or one that returns nothing, leaves the pointer null and falls
// through to the normal policy, so LevelDesignPolicy is set on return.
void LevelDesignControl::CreatePolicy() {
  LevelDesignPolicy.reset();
  if (const SceneStaticData* row = CurrentStageRow()) {
    if (row->IsStory()) {
      LevelDesignPolicy = std::make_shared<StoryLevelDesignPolicy>(this);
    } else if (HasOpenRoom()) {
      if (Services.CreateRoomPolicy) LevelDesignPolicy = Services.CreateRoomPolicy(*this);
      if (!LevelDesignPolicy) engine::Log::Warning("[LevelDesignControl] no room policy; the normal one ends the level");
    } else if (row->Type() == SceneStaticData::eType::Expedition) {
      if (Services.CreateExpeditionPolicy) LevelDesignPolicy = Services.CreateExpeditionPolicy(*this);
      if (!LevelDesignPolicy)
        engine::Log::Warning("[LevelDesignControl] no expedition policy; the normal one ends the level");
    }
  }
  if (!LevelDesignPolicy) LevelDesignPolicy = std::make_shared<NormalLevelDesignPolicy>(this);
}

engine::Task LevelDesignControl::InitWaveMap() {
  const std::vector<WaveControl*> waves = gameObject()->GetComponentsInChildren<WaveControl>(true);
  for (WaveControl* wave : waves) {
    wave->LevelDesign = this;
    const std::string key = GetNewWaveName(wave);
    // GetNewWaveName renames the object by what the map holds, so the entry is stored before the
    // next wave asks. WaveOrder keeps the order of finding, in which CoStartFirstWave starts the
    // waves.
    WaveMap[key] = wave;
    WaveOrder.emplace_back(wave);
  }
  if (waves.empty()) co_yield engine::WaitForEndOfFrame{};
}

// Doors, triggers and transfer points name the waves they belong to; this turns the link round, so
// a wave has them in its own lists. Empty references are skipped, and a wave named twice gets the
// object once.
void LevelDesignControl::InitDoorAndTrigger() {
  for (DoorControl* door : gameObject()->GetComponentsInChildren<DoorControl>(true))
    for (const engine::Ref<WaveControl>& wave : door->TriggerWaveList)
      if (wave) AddOnce(wave->DoorList, door);
  for (TriggerEventControl* trigger : gameObject()->GetComponentsInChildren<TriggerEventControl>(true))
    for (const engine::Ref<WaveControl>& wave : trigger->TriggerWaveList)
      if (wave) AddOnce(wave->TriggerList, trigger);
  for (TransferPointControl* point : gameObject()->GetComponentsInChildren<TransferPointControl>(true)) {
    for (const engine::Ref<WaveControl>& wave : point->TriggerWaveList)
      if (wave) AddOnce(wave->TransferPointList, point);
    AddOnce(TransferPointControls, point);
  }
}

void LevelDesignControl::InitBreakObjectMap() {
  for (BreakObjectControl* object : gameObject()->GetComponentsInChildren<BreakObjectControl>(true))
    BreakObjectMap[GetNewBreakName(object)] = object;
}

void LevelDesignControl::InitDirectionFlagMap() {
  for (TriggerEventControl* trigger : gameObject()->GetComponentsInChildren<TriggerEventControl>(true))
    TriggerEventControlMap[GetDirectionFlagName(trigger)] = trigger;
}

std::string LevelDesignControl::GetNewWaveName(WaveControl* inWave) const {
  return UniqueName(WaveMap, inWave->gameObject());
}

std::string LevelDesignControl::GetNewBreakName(BreakObjectControl* inBreak) const {
  return UniqueName(BreakObjectMap, inBreak->gameObject());
}

std::string LevelDesignControl::GetDirectionFlagName(TriggerEventControl* inTrigger) const {
  return UniqueName(TriggerEventControlMap, inTrigger->gameObject());
}

void LevelDesignControl::StartFirstWave() {
  // A limit of zero or below makes no timer, and StartLimitTime and StopLimitTime then do nothing.
  // An AI battle can get the timer, but no waves are started for it here.
  if (LimitTime > 0 && !StageTimeControl) StageTimeControl = gameObject()->AddComponent<::StageTimeControl>();
  if (!IsAIPVP()) StartCoroutine(CoStartFirstWave());
}

engine::Task LevelDesignControl::CoStartFirstWave() {
  if (BattleStageControl* battle = BattleStageControl::Instance()) {
    // Set before the waves start, because IsBattleRunning drops endings reported while this is
    // false, including one that comes from inside StartWave.
    battle->IsGameStart = true;
    battle->GameStartTime = engine::Time::time();
  }
  bool opens = false;
  // A started wave may start others; the list is the one of the set-up.
  const std::vector<engine::Ref<WaveControl>> waves = WaveOrder;
  for (const engine::Ref<WaveControl>& ref : waves) {
    WaveControl* wave = ref.get();
    if (!wave || !wave->WaveEnable) continue;
    // Becomes true when an enabled wave has an opening of its own, a show or a camera; the message
    // with the stage's name is then left out.
    opens = opens || !wave->BeginShowID.empty() || wave->StartCameraAnimatorControlPrefab;
    wave->StartWave();
  }
  if (!opens && !HasOpenRoom())
    if (const SceneStaticData* row = CurrentStageRow()) FloatingUpMessage::ShowMessage(row->SceneName(), true, 0);
  co_return;
}

void LevelDesignControl::StartHelper() {
  const SceneStaticData* row = CurrentStageRow();
  if (!row || row->IsStory()) return;
  if (Services.HelpersInitAtLevelStart)
    Services.HelpersInitAtLevelStart();
  else
    engine::Log::Info("[LevelDesignControl] no AI helpers to start");
}

engine::Task LevelDesignControl::GetMonsterPrefab(std::string inMonsterName,
                                                  std::function<void(const engine::GameObject*)> inCallback) {
  if (auto it = MonsterPrefabMap.find(inMonsterName); it != MonsterPrefabMap.end()) {
    if (inCallback) inCallback(it->second.get());
    co_return;
  }
  auto prefab = std::make_shared<engine::Ref<engine::GameObject>>();
  // The loads run on the level, so a spawn point that goes away leaves the
  // template cached for the next.
  const std::weak_ptr<engine::TaskState> load = StartCoroutine(CoLoadMonsterPrefab(inMonsterName, prefab));
  // The weak pointer expires when the load task has ended and been released, so success and
  // failure both end the wait.
  engine::WaitUntil loaded{[load] { return load.expired(); }};
  co_yield std::move(loaded);
  if (inCallback) inCallback(prefab->get());
}

engine::Task LevelDesignControl::CoLoadMonsterPrefab(std::string inMonsterName,
                                                     std::shared_ptr<engine::Ref<engine::GameObject>> outPrefab) {
  // The name comes from the character table: a resource name below the
  // folders, nothing that climbs out of them.
  const std::optional<PathGuard::Relative> name = PathGuard::Normalize(inMonsterName);
  if (!name || name->isDirectory) {
    engine::Log::Errorf("[LevelDesignControl] refused monster model name \"{}\"", inMonsterName);
  } else {
    for (const char* folder : {"Monster/", "Player/"}) {
      engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(
          folder + name->path, [outPrefab](engine::GameObject* inPrefab) { *outPrefab = inPrefab; }, false, false);
      co_yield std::move(load);
      if (*outPrefab) break;
    }
  }
  // Stored under the name as asked for, which is the key GetMonsterPrefab looks up. A refused or
  // failed load is stored empty, so later requests answer null at once without another try, and
  // callbacks have to accept null.
  MonsterPrefabMap[inMonsterName] = *outPrefab;
}

void LevelDesignControl::StartLimitTime() {
  if (StageTimeControl) StageTimeControl->StartLimitTime();
}

void LevelDesignControl::StopLimitTime() {
  if (StageTimeControl) StageTimeControl->StopLimitTime();
}

// Raising IsEndGame makes IsBattleRunning false, so once a policy has called this, later endings
// no longer reach it.
void LevelDesignControl::SetEndGame() {
  StopLimitTime();
  if (BattleStageControl* battle = BattleStageControl::Instance()) battle->IsEndGame = true;
}

bool LevelDesignControl::IsBattleRunning() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle && battle->IsGameStart && !battle->IsEndGame;
}

void LevelDesignControl::OnTimeUp() {
  if (!IsBattleRunning()) return;
  engine::Log::Info("Timeout Wave Failed...");
  if (LevelDesignPolicy) LevelDesignPolicy->OnTimeUp();
}

void LevelDesignControl::OnPlayerDead() {
  if (!IsBattleRunning()) return;
  // An AI battle replays a script in which the player's heroes may fall;
  // its director ends the stage through the result window.
  if (IsAIPVP()) return;
  engine::Log::Error("Player Dead Wave Failed...");
  if (LevelDesignPolicy) LevelDesignPolicy->OnPlayerDead();
}

void LevelDesignControl::OnWaveFail(MissionComplateType inFailType) {
  if (!IsBattleRunning()) return;
  if (LevelDesignPolicy) LevelDesignPolicy->OnWaveFail(inFailType);
}

void LevelDesignControl::OnWaveCompleted() {
  if (!IsBattleRunning()) return;
  if (LevelDesignPolicy) LevelDesignPolicy->OnWaveCompleted();
}

// Halves the shadow, holds for a second, then fades it. From 1.0 it drops to 0.5, and about 30
// steps of 0.015, one per 0.03 s, bring it to 0.05, so the fade takes roughly 0.9 s or more. The
// loop tests the Ref again because the light may be destroyed during a wait.
engine::Task LevelDesignControl::ProcessFinishShadow() {
  const engine::Ref<engine::Light> light = PlayerLight;
  if (!light) co_return;
  light->shadowStrength *= 0.5f;
  co_yield engine::WaitForSeconds{1.0f};
  while (light && light->shadowStrength > 0.05f) {
    light->shadowStrength -= 0.015f;
    co_yield engine::WaitForSeconds{0.03f};
  }
}

engine::Task LevelDesignControl::PlayVictorAnimation() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const engine::Ref<CharacterControl> player = battle ? battle->NowPlayerControl() : nullptr;
  if (Services.SetHUDVisible) Services.SetHUDVisible(false);
  if (!player) co_return;

  if (Services.GetBattleWinPrefab) {
    struct Answer {
      bool done = false;
      engine::Ref<engine::GameObject> prefab;
    };
    // Shared with the callback, which may answer at once or in a later frame; a plain local would
    // be gone if this coroutine ended first.
    auto answer = std::make_shared<Answer>();
    Services.GetBattleWinPrefab(*player, [answer](const engine::GameObject* inPrefab) {
      answer->prefab = const_cast<engine::GameObject*>(inPrefab);
      answer->done = true;
    });
    engine::WaitUntil answered{[answer] { return answer->done; }};
    co_yield std::move(answered);
    if (answer->prefab && player) {
      engine::GameObject* camera = FileSystem::InstantiateObject(answer->prefab.get());
      camera->transform()->SetParent(player->transform(), false);
      if (Services.SetCameraSkipButtonVisible) Services.SetCameraSkipButtonVisible(false);
    }
  }
  if (!player || player->IsDead()) co_return;

  ::CharacterAnimatorControl* animator = player->CharacterAnimatorControl();
  engine::Animator* body = animator ? animator->Animator() : nullptr;
  // Looking for the state in the graph up front saves waiting out kVictorWaitSeconds for a pose
  // the animator does not have.
  if (!body || !HasState(*body, kVictorState)) {
    engine::Log::Warningf("[LevelDesignControl] {} has no {} state; no victory pose", player->name(), kVictorState);
    co_return;
  }
  animator->Victor();
  co_yield engine::WaitForEndOfFrame{};
  const float start = engine::Time::time();
  // A round that finds neither the state reached nor the time used up asks for the pose again and
  // waits a frame. Player and animator are fetched anew, since either may go between frames.
  // Arrival and time-out both call ResetVictor, so that no request is left over to start the pose
  // again.
  while (true) {
    if (!player) co_return;
    animator = player->CharacterAnimatorControl();
    body = animator ? animator->Animator() : nullptr;
    if (!body) co_return;
    if (IsInState(*body, kVictorState)) {
      animator->ResetVictor();
      const float length = body->GetCurrentAnimatorStateInfo(0).length;
      // A pose of 2 s holds the sequence for 1.4 s, so what follows begins before the pose has
      // played out.
      co_yield engine::WaitForSeconds{0.7f * length};
      co_return;
    }
    if (engine::Time::time() - start >= kVictorWaitSeconds) {
      // The pose never came: the victory goes on without it.
      engine::Log::Warningf("[LevelDesignControl] {} did not reach {}; the victory goes on", player->name(),
                            kVictorState);
      animator->ResetVictor();
      co_return;
    }
    animator->Victor();
    co_yield engine::WaitForEndOfFrame{};
  }
}

void LevelDesignControl::Close() { gameObject()->SetActive(false); }

// Finds the tagged light and keeps it; a kept light that was switched off is switched on again. In
// both cases the shadow settings are applied anew, hard shadows included, so ProcessRealShadows
// has to set the player's choice after this call.
bool LevelDesignControl::GetPlayerLight() {
  if (!PlayerLight) {
    for (engine::Light* light : engine::GameObject::FindObjectsOfType<engine::Light>(false))
      if (light->gameObject()->CompareTag(kPlayerLightTag)) {
        PlayerLight = light;
        break;
      }
    if (!PlayerLight) return false;
  } else if (!PlayerLight->gameObject()->activeSelf()) {
    PlayerLight->gameObject()->SetActive(true);
  }
  engine::Light* light = PlayerLight.get();
  light->shadows = engine::LightShadows::Hard;
  light->shadowBias = 0.2f;
  light->shadowNormalBias = 0.2f;
  // Adds the bit of the dead-body layer and leaves the others as they are, so characters on that
  // layer are lit too.
  light->cullingMask |= 1 << CharacterControl::DeadBodyLayer;
  return true;
}

void LevelDesignControl::ProcessRealShadows() {
  if (!GetPlayerLight()) return;
  const GameControl* game = GameControl::Existing();
  const bool on = game && game->CustomSetting ? game->CustomSetting->IsRealShadow() : CustomSetting().IsRealShadow();
  PlayerLight->shadows = on ? engine::LightShadows::Hard : engine::LightShadows::None;
  if (const BattleStageControl* battle = BattleStageControl::Instance())
    for (const auto& [name, character] : battle->CharacterMap)
      if (character) character->RealShadow(on);
}

void LevelDesignControl::OnDestroy() {
  for (auto& [name, wave] : WaveMap)
    if (wave) engine::Destroy(wave.get());
  WaveMap.clear();
  // Holds the same waves as WaveMap, whose loop has just destroyed them, so dropping the
  // references is enough.
  WaveOrder.clear();
  for (auto& [name, object] : BreakObjectMap)
    if (object) engine::Destroy(object.get());
  BreakObjectMap.clear();
  for (auto& [name, trigger] : TriggerEventControlMap)
    if (trigger) engine::Destroy(trigger.get());
  TriggerEventControlMap.clear();
  if (StageTimeControl) engine::Destroy(StageTimeControl.get());
}
