/*
 * Steers a co-op room battle on one peer, from set-up to the result screen. Character events write
 * HP scores into KingFightScoreData and redraw the score panel, while room commands set the stage
 * time, start the waves or deliver the result. StartResult accepts one result and hands it to the
 * ProcessLevelOver coroutine. Coroutines and panel callbacks can outlast the policy, so they hold
 * a weak reference to life_ and test it before they touch the policy again.
 */
#include "online/rooms/policies/PVEBattlePolicy.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/model/ActivityEndGameSetting.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/StageTimeControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "net/GameNetworkHelper.h"
#include "net/WWWManager.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/NetAISetting.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace json = boost::json;

namespace {

// The answer holds only until the next wait, so it has to be asked again after each co_yield that
// comes before a use of the policy.
bool IsGone(const std::weak_ptr<int>& inAlive) { return inAlive.expired(); }

// The HP score: HP in ten-thousandths of the maximum, 0 for a character
// without HP to measure against.
int32_t HPScore(const CharacterControl* inCharacter) {
  if (!inCharacter || !inCharacter->CharacterData) return 0;
  const int64_t maxHP = inCharacter->CharacterData->Attr.MAX_HP();
  const int64_t nowHP = std::max<int64_t>(inCharacter->CharacterData->NowHP(), 0);
  if (maxHP <= 0) return 0;
  // Multiplying before dividing keeps the fraction that integer division would drop: 1900 of 2000
  // HP gives 1900 * 10000 / 2000 = 9500, whereas 1900 / 2000 alone would be 0. HP above the
  // maximum is capped, so the score stays within 0 to 10000.
  return static_cast<int32_t>(std::min(nowHP, maxHP) * KingBattlePanel::HPRateBase / maxHP);
}

// The kind's result screen leads back to the lobby; without one the player
// goes there at once rather than stay in the ended battle.
void ShowOrSay(const std::function<void(const PVEResult&, std::function<void()>)>& inHook, std::string_view inWhat,
               const PVEResult& inResult) {
  if (inHook) {
    inHook(inResult, [] { RoomBattlePolicyHelper::BackLobby(); });
    return;
  }
  engine::Log::Warningf("[PVEBattlePolicy] no {} result screen; back to the lobby", inWhat);
  RoomBattlePolicyHelper::BackLobby();
}

}  // namespace

PVEBattlePolicy::PVEBattlePolicy(::RoomControl& inRoomControl)
    : RoomControl(&inRoomControl), helper_(inRoomControl, *this, this, LevelLoadedKey) {
  if (RoomNetworkManager* manager = RoomNetworkManager::Instance())
    manager->StartCoroutine(CoMasterSnapshot(life_));
  NewLoadingPanel::Hide(nullptr);
  RoomControl->StartProcessNetMainPlayer();
  ::RoomControl* room = RoomControl;
  // The callback captures the room and not the policy, so it does not depend on the policy still
  // being there when it runs.
  RoomControl->PrcoessAIPlayers([room] {
    for (const engine::Ref<GNetCharacter>& player : room->AIPlayers) {
      if (!player || !player->CharacterControl) continue;
      NetAISetting::Instance().SetNewAI(*player->CharacterControl);
      player->RestartAI();
    }
  });
  if (RoomControl->NetPlayerInfoMap)
    AutoMatchControl::LastNetPlayerIndex =
        RoomBattlePolicyHelper::SortedPlayerIndex(*RoomControl->NetPlayerInfoMap, RoomBattlePolicyHelper::OwnAccountID());
}

void PVEBattlePolicy::DisplayScore() {
  const std::weak_ptr<int> alive = life_;
  // The panel comes through a callback, which may find no panel or a policy that has gone. An
  // abyss scene shows the HP of the characters themselves, other scenes the stored scores.
  KingBattlePanel::ShowKingBattlePanel([this, alive](KingBattlePanel* inPanel) {
    if (!inPanel || IsGone(alive)) return;
    const ::SceneStaticData* scene = RoomControl->RoomInfo.SceneStaticData();
    if (scene && scene->IsAbyss())
      inPanel->ShowAllPlayerCharactersHP();
    else
      inPanel->ShowPVEScoreData(KingFightScoreData);
  });
}

void PVEBattlePolicy::SetHPValue(GNetCharacter& inCharacter) {
  if (inCharacter.Info.IsMonster || inCharacter.Info.ScoreID.empty()) return;
  KingFightScoreData.SetScore(inCharacter.Info.ScoreID, HPScore(inCharacter.CharacterControl.get()));
}

void PVEBattlePolicy::OnNewNetCharacter(GNetCharacter& inCharacter) {
  helper_.OnNewNetCharacter(inCharacter, [this, &inCharacter] {
    // A newcomer whose ChangeCharacterVisible is off writes no score here; a later damage or
    // visibility event does.
    if (inCharacter.Info.ChangeCharacterVisible) SetHPValue(inCharacter);
  });
}

void PVEBattlePolicy::OnDamaged(GNetCharacter& inCharacter, DamageInfo& /*inDamage*/) {
  SetHPValue(inCharacter);
  DisplayScore();
}

void PVEBattlePolicy::OnChangeVisible(GNetCharacter& inCharacter) {
  SetHPValue(inCharacter);
  DisplayScore();
}

void PVEBattlePolicy::OnCommand(GNetCharacter& /*inCharacter*/, const json::object& inCommand) {
  if (inCommand.contains(DeadEventKey)) DisplayScore();
}

// Returns true for players and false for monsters. The death is announced only where the character
// is no remote copy, so that the peers merely showing it do not announce it too.
bool PVEBattlePolicy::CheckReviveProcess(GNetCharacter& inCharacter) {
  if (inCharacter.Info.IsMonster) return false;
  if (inCharacter.NetCharacterType() != ENetCharacterType::RemotePlayer) {
    CmdOnPlayerDead(inCharacter);
    DisplayScore();
  }
  return true;
}

void PVEBattlePolicy::CmdOnPlayerDead(GNetCharacter& inCharacter) {
  if (!RoomNetworkManager::Instance() || !RoomNetworkManager::Instance()->Connection()) return;
  helper_.SendOwn({{DeadEventKey, inCharacter.NetID()}});
}

void PVEBattlePolicy::OnSetRoomMaster(bool IsMaster) {
  std::vector<engine::Ref<GNET::NetworkControl>> objects;
  // The references are copied first because SetToBeServerMonster runs inside the loop, and a
  // change to NetworkControlMap during a walk over the map itself could invalidate the iterator.
  for (const auto& [id, object] : RoomControl->NetworkControlMap) objects.push_back(object);
  for (const engine::Ref<GNET::NetworkControl>& object : objects) {
    GNetCharacter* character = object ? object->GetComponent<GNetCharacter>() : nullptr;
    if (!character || !character->Info.IsMonster) continue;
    const ::CharacterControl* battleCharacter = character->CharacterControl.get();
    if (!battleCharacter || !battleCharacter->gameObject()->activeInHierarchy()) continue;
    character->SetToBeServerMonster(IsMaster);
  }
}

// A player without a battle character does not count as living, so a room with no players at all
// also gives true.
bool PVEBattlePolicy::IsAllPlayerDead() const {
  for (GNetCharacter* character : RoomControl->GetAllCharacters()) {
    if (character->Info.IsMonster) continue;
    const ::CharacterControl* battleCharacter = character->CharacterControl.get();
    if (battleCharacter && !battleCharacter->IsDead()) return false;
  }
  return true;
}

void PVEBattlePolicy::OnPVEStart() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (LevelDesignControl* level = RoomBattlePolicyHelper::Level()) level->StartFirstWave();
  HelpersControl* helpers = battle ? battle->HelpersControl.get() : nullptr;
  if (!helpers) return;
  const std::vector<engine::Ref<::CharacterControl>> allies = helpers->Helpers;
  for (const engine::Ref<::CharacterControl>& ally : allies)
    // A helper that was there at the start is networked already.
    if (ally && !ally->GNetCharacter) RoomControl->InitPlayerCharacter(ally.get());
  // The AI starts in a second pass, after the first has gone through all the helpers, so none acts
  // while another still waits to be networked.
  for (const engine::Ref<::CharacterControl>& ally : allies) {
    FSMAIControl* ai = ally ? ally->GetComponent<FSMAIControl>() : nullptr;
    if (!ai) continue;
    ai->set_enabled(true);
    ai->StartAI();
  }
}

void PVEBattlePolicy::OnCommand(const json::object& inCommand) {
  // The co-op board shows HP; the master's score snapshot is not applied.
  if (inCommand.contains(ScoreSyncDataKey)) engine::Log::Info("[PVEBattlePolicy] score snapshot received");
  // The keys are tested independently, so one message may carry several; the stage time is then
  // applied before a result or a start.
  if (inCommand.contains(StageTimeKey)) RoomBattlePolicyHelper::ApplyStageTime(inCommand);
  if (const json::value* result = inCommand.if_contains(GameOverKey)) StartResult(*result);
  if (inCommand.contains(PVEStartKey)) OnPVEStart();
}

void PVEBattlePolicy::StartResult(const json::value& inResult) {
  RoomNetworkManager* manager = RoomNetworkManager::Instance();
  // Leaving before _IsGameOver is set means that a later result can still be accepted.
  if (!manager) return;
  if (_IsGameOver) {
    engine::Log::Warning("[PVEBattlePolicy] a second result is dropped");
    return;
  }
  // Set before the result is read, so even an unreadable one ends the battle and blocks any that
  // follow.
  _IsGameOver = true;
  PVEResult result;
  const json::object* object = inResult.if_object();
  JsonResult<PVEResult> read =
      object ? PVEResult::Read(*object) : JsonResult<PVEResult>(JsonError{"", "the result is no object"});
  if (read)
    result = std::move(*read);
  else
    // The battle still ends: without a result the defeat screen leads out.
    engine::Log::Errorf("[PVEBattlePolicy] the room's result cannot be read: {}", read.error().ToString());
  engine::Log::Infof("[PVEBattlePolicy] GameOver: win {}", result.Win);
  manager->StartCoroutine(ProcessLevelOver(life_, this, std::move(result)));
}

engine::Task PVEBattlePolicy::CoMasterSnapshot(std::weak_ptr<int> inAlive) {
  while (!IsGone(inAlive)) {
    co_yield engine::WaitForSeconds{kSnapshotSeconds};
    // The policy may have gone during the wait, and the lines below use its members, so the loop
    // condition alone would come too late.
    if (IsGone(inAlive)) co_return;
    // A peer that is not the master keeps looping, so it can begin to send if it becomes master.
    // The wait at the top of the loop keeps this from spinning.
    if (!RoomControl->IsRoomMaster || IsMonsterHitSync) continue;
    json::object message{
        {ScoreSyncDataKey, JsonSerializer::s_JsonSerializer.SerializeToJson(KingFightScoreData.CreateKingScoreSyncData())}};
    const LevelDesignControl* level = RoomBattlePolicyHelper::Level();
    const StageTimeControl* timer = level ? level->StageTimeControl.get() : nullptr;
    // Sent as text with one decimal: 83.26 becomes "83.3", and a missing timer gives "0.0".
    message[StageTimeKey] = fmt::format("{:.1f}", timer ? timer->GetFinishTime() : 0.0f);
    helper_.SendOwn(std::move(message));
    IsMonsterHitSync = true;
  }
}

engine::Task PVEBattlePolicy::ProcessLevelOver(std::weak_ptr<int> inAlive, PVEBattlePolicy* inPolicy,
                                               PVEResult inResult) {
  if (IsGone(inAlive)) co_return;
  // What the branches need is read now: the policy may go with its room
  // while the result screens wait.
  const ::SceneStaticData* scene = inPolicy->RoomControl->RoomInfo.SceneStaticData();
  const bool isGuildBoss = inPolicy->RoomControl->RoomInfo.IsGuildBoss();
  const bool isWorldBoss = scene && scene->IsWorldBoss();
  const bool isAbyss = scene && scene->IsAbyss();
  ActivityEndGameSetting setting;
  setting.IsGetReward = IsNeedGetReward;
  setting.SceneResultData = inResult.Result;
  // Points into inResult, which the coroutine holds by value, so it stays valid across the waits.
  // It is null when the room sent no stage result.
  const SceneResultData* stageResult = inResult.Result ? &*inResult.Result : nullptr;

  engine::Ref<LevelDesignControl> level = RoomBattlePolicyHelper::Level();
  if (level) level->SetEndGame();
  // A session error ends here, after the level has been closed but before any delay, stage result
  // or result screen.
  if (inResult.Error == WWWManager::SessionError) {
    GameNetworkHelper::OnSessionError();
    co_return;
  }
  co_yield engine::WaitForSeconds{kResultDelaySeconds};
  if (IsGone(inAlive)) co_return;
  // Scores are copied after the delay, so changes that arrive during it still count. This is the
  // last use of inPolicy; what follows works on local values.
  for (const auto& [id, row] : inPolicy->KingFightScoreData.ScoreMap) setting.KingFightScoresData[id] = row.ScoreData.Score;

  const bool hasLevel = StageControl::Current() && StageControl::Current()->CurrentLevelInfo;
  // A room that is both kinds counts as a guild boss. The stage result is applied before the
  // screen opens, and OnGameOver follows at once even when no level is loaded and no screen is
  // shown.
  if (isGuildBoss || isWorldBoss) {
    RoomBattlePolicyHelper::ApplyStageResult(stageResult);
    if (hasLevel) ShowOrSay(isGuildBoss ? Neighbours.GuildBossLevelOver : Neighbours.WorldBossLevelOver,
                            isGuildBoss ? "guild boss" : "world boss", inResult);
    RoomNetworkManager::OnGameOver();
    co_return;
  }
  if (isAbyss) {
    RoomBattlePolicyHelper::ApplyStageResult(stageResult);
    ShowOrSay(Neighbours.AbyssLevelOver, "abyss", inResult);
    RoomNetworkManager::OnGameOver();
    co_return;
  }

  // Shared ownership lets a panel that arrives after this coroutine has ended still write to valid
  // memory. The separate flag is needed because the panel itself may be null, and the wait must
  // end then too.
  auto reward = std::make_shared<engine::Ref<EndGameRewardUIControl>>();
  auto arrived = std::make_shared<bool>(false);
  if (CanvasControl* canvas = CanvasControl::Instance()) {
    canvas->GetPanelAsync<EndGameRewardUIControl>(std::string(EndGameRewardUIControl::Name),
                                                  [reward, arrived](EndGameRewardUIControl* inPanel) {
                                                    EngineHelper::SetActivity(inPanel, false);
                                                    *reward = inPanel;
                                                    *arrived = true;
                                                  });
  } else {
    *arrived = true;
  }
  while (!*arrived) co_yield engine::NextFrame{};
  if (IsGone(inAlive)) co_return;

  if (inResult.Win) {
    // The panel was hidden on arrival, so the victory animation plays out before the reward screen
    // covers it.
    if (level) co_yield level->PlayVictorAnimation();
    if (EndGameRewardUIControl* panel = reward->get())
      panel->Show(std::move(setting), [] { RoomNetworkManager::OnGameOver(); });
    else
      engine::Log::Warning("[PVEBattlePolicy] no reward screen to show");
  } else {
    EndGameFailUIControl::ShowPanel([] { RoomNetworkManager::OnGameOver(); });
  }
  // Reached after a win and after a defeat alike, once the screen has been asked to show; the
  // reward screen works from the copy in setting.
  RoomBattlePolicyHelper::ApplyStageResult(stageResult);
}
