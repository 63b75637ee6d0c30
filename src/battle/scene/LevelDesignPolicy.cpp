/*
 * Turns the end of a stage into what the player sees next. The level design calls its policy on
 * time-up, death, failure or completion; normal stages split these into defeat and victory, while
 * story and world boss stages send them all through `OnWaveCompleted`. Panels, friend names and
 * tutorials are reached through the shared static `Services` hooks, which may be unset, and the
 * stage, account and managers are looked up anew at each use. Work that outlasts the call, in
 * coroutines and callbacks, carries its own copies and leaves the policy's fields alone.
 */
#include "battle/scene/LevelDesignPolicy.h"

#include "app/GameControl.h"
#include "battle/model/SceneResultData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "net/WWWError.h"
#include "quests/TeachingControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <set>

namespace {

// The pointer is borrowed from the current stage, so fetch it when needed rather than keep it
// across a wait.
LoadLevelInfo* CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo.get() : nullptr;
}

// Null without an account manager too, so callers need only one test before reporting a result.
StageManager* Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->StageManager() : nullptr;
}

AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Runs the screen when it is there; an absent one is logged and passed over.
template <typename F, typename... Args>
void Show(const F& inHook, std::string_view inName, Args&&... inArgs) {
  // Calling an empty `std::function` throws, hence the test before the call.
  if (inHook)
    inHook(std::forward<Args>(inArgs)...);
  else
    engine::Log::Warningf("[LevelDesignPolicy] no {} to show", inName);
}

void BackLobby(const std::string& inUIFunction) {
  if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene(inUIFunction, false);
}

// What a story ending leads to, kept apart from the policy so that an answer
// arriving after the scene has gone still knows where to go.
struct StoryEnding {
  SceneStaticData::eType type = SceneStaticData::eType::None;
  std::string UIFunction;
  bool IsNoNext = false;
};

// Opens the panel that asks whether to go on. Going on loads the next scene for a battle story and
// reloads the present one for other types; stopping leads to the lobby. All three pass on the same
// `UIFunction`.
void OpenStoryEnd(const StoryEnding& inEnding) {
  const bool isBattleStory = inEnding.type == SceneStaticData::eType::Story;
  if (!LevelDesignPolicy::Services.StoryEndShowPanel) {
    engine::Log::Warning("[LevelDesignPolicy] no story end panel; back to the lobby");
    BackLobby(inEnding.UIFunction);
    return;
  }
  // The ending is captured by value because `inEnding` is a reference that may be gone when the
  // player answers.
  LevelDesignPolicy::Services.StoryEndShowPanel(isBattleStory, inEnding.IsNoNext, [inEnding, isBattleStory](bool inGoOn) {
    StageControl* stage = StageControl::Current();
    if (!stage) return;
    if (!inGoOn)
      stage->BackLobbyScene(inEnding.UIFunction, false);
    else if (isBattleStory)
      stage->LoadNextScene(inEnding.UIFunction);
    else
      stage->ReloadNowScene(inEnding.UIFunction);
  });
}

}  // namespace

LevelDesignPolicy::LevelDesignPolicy(::LevelDesignControl* inLevelDesignControl)
    : LevelDesignControl(inLevelDesignControl) {}

// ---- normal stages

void NormalLevelDesignPolicy::OnTimeUp() {
  // A timer running out after the final wave is over must not turn the win into a defeat.
  if (LevelDesignControl && LevelDesignControl->IsFinalWaveOver) return;
  OnWaveFail(MissionComplateType::Fail_Timeout);
}

void NormalLevelDesignPolicy::OnPlayerDead() { OnWaveFail(MissionComplateType::Fail_Dead); }

void NormalLevelDesignPolicy::OnWaveFail(MissionComplateType inFailType) {
  ::LevelDesignControl* level = LevelDesignControl.get();
  if (!level) return;
  // The game is ended first, so this happens even when the report or the panel below is skipped.
  level->SetEndGame();
  const LoadLevelInfo* info = CurrentLevelInfo();
  // The report needs both the manager and the stage's ID. Its answer is ignored through an empty
  // callback.
  if (StageManager* manager = Manager(); manager && info)
    manager->FailGameLog(info->SceneStaticID, inFailType, [] {});
  else
    engine::Log::Warning("[LevelDesignPolicy] no stage or account to report the failure to");
  // The defeat panel does not wait for the server.
  if (level->gameObject()->activeInHierarchy()) level->StartCoroutine(CoShowFail());
}

// Static, so the coroutine holds no pointer to the policy that started it.
engine::Task NormalLevelDesignPolicy::CoShowFail() {
  co_yield engine::WaitForEndOfFrame{};
  Show(Services.EndGameFailShowPanel, "defeat panel");
}

void NormalLevelDesignPolicy::OnWaveCompleted() {
  ::LevelDesignControl* level = LevelDesignControl.get();
  if (!level) return;
  level->SetEndGame();
  // With the level inactive the game still ends, but no victory sequence, reward panel or helper
  // clean-up follows.
  if (level->gameObject()->activeInHierarchy()) level->StartCoroutine(CoVictory(level));
}

engine::Task NormalLevelDesignPolicy::CoVictory(engine::Ref<::LevelDesignControl> inLevel) {
  // The task runs on the level, so the level is there at every step; the
  // policy may not be.
  ::LevelDesignControl* level = inLevel.get();
  // Started as a coroutine of its own, so it runs beside the victory animation; only the animation
  // is waited for below.
  level->StartCoroutine(level->ProcessFinishShadow());
  if (::LevelDesignControl::Services.HelpersOnLevelOver) ::LevelDesignControl::Services.HelpersOnLevelOver();
  co_yield level->PlayVictorAnimation();
  if (Services.SetPanelPlaneDistance) Services.SetPanelPlaneDistance(0.2f);
  const LoadLevelInfo* info = CurrentLevelInfo();
  // Only the first star is asked about. A missing stage, a missing hook and an empty description
  // all give an empty string, which selects the reward panel.
  const std::string firstStar =
      info && Services.StarConditionString ? Services.StarConditionString(info->SceneStaticID, 1) : std::string();
  if (firstStar.empty())
    Show(Services.EndGameRewardShowPanel, "reward panel");
  else
    Show(Services.EndGameStarShowPanel, "star panel");
  ProcessFriendFight();
}

void NormalLevelDesignPolicy::ProcessFriendFight() {
  const AccountData* account = Account();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl) {
    // Without account data the own name is empty, and the loop then skips only helpers without a
    // name.
    const std::string ownName = account && account->Info ? account->Info->Name : std::string();
    const std::vector<std::string> friends = Services.FriendNames ? Services.FriendNames() : std::vector<std::string>();
    // At most one card is shown, with `AI1` tried first. If `AI1` is a friend and `AI2` a
    // stranger, `AI2`'s card opens; if both are strangers, only `AI1`'s does.
    for (const auto* helper : {&battle->StageMissionControl->AI1, &battle->StageMissionControl->AI2}) {
      if (!*helper || (*helper)->Name == ownName) continue;
      // Without the `FriendNames` hook the list is empty, so any helper not bearing the own name
      // counts as a stranger.
      if (std::find(friends.begin(), friends.end(), (*helper)->Name) != friends.end()) continue;
      Show(Services.PlayerCardShowPanel, "player card", (*helper)->Name);
      break;
    }
  }
  // A continued or repeated battle reuses the stage description: it starts
  // without the borrowed helpers.
  LoadLevelInfo* info = CurrentLevelInfo();
  // Without an account the own set would be empty and the filter below would remove every helper,
  // so the list is left as it is.
  if (!info || !account) return;
  std::set<std::string, std::less<>> own;
  for (const auto& [key, role] : account->RoleMap) own.insert(role._id);
  // With own roles a and b, a helper list of a and x is cut to a.
  std::erase_if(info->Helpers, [&own](const RoleDataAndPetData& inHelper) { return !own.contains(inHelper.RoleData._id); });
}

// ---- story stages

StoryLevelDesignPolicy::StoryLevelDesignPolicy(::LevelDesignControl* inLevelDesignControl)
    : LevelDesignPolicy(inLevelDesignControl) {
  if (inLevelDesignControl) {
    inLevelDesignControl->IsShowStartGame = false;
    inLevelDesignControl->LimitTime = 0;
  }
}

// Works out the destination first, then picks one of two routes: a stage already passed goes
// straight on, while a first completion is reported to the server and moves on only from the
// answer's callbacks.
void StoryLevelDesignPolicy::OnWaveCompleted() {
  if (LevelDesignControl) LevelDesignControl->SetEndGame();
  const LoadLevelInfo* info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  // Without a stage row there is nothing to report: the panel opens with no items, and closing it
  // leads to the lobby with an empty function.
  if (!row) {
    ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_MsgBox_FirstStory"), {}, [] { BackLobby(""); }, true);
    return;
  }
  // For a row that is no story the level is ended and nothing opens.
  if (!row->IsStory()) return;

  StaticData = row;
  IsNoNext = false;
  const std::string& id = row->ID;
  if (row->Type() != SceneStaticData::eType::Story) {
    UIFunction = "PetStory-" + id;
  } else if (row->NextID.empty()) {
    // With no successor the function names the stage just played, and `IsNoNext` asks the end
    // panel for a single button.
    UIFunction = "NextStage-" + id;
    IsNoNext = true;
  } else {
    const std::vector<std::string> next = row->NextIDs();
    const GameControl* game = GameControl::Existing();
    const VersionControlManager* versions = game && game->AccountManager ? game->VersionControlManager() : nullptr;
    // Only the first successor counts, and it must have a row for the present versions. For stage
    // s1 followed by s2 and s3 this gives "NextStage-s2"; if s2 has no row, the result is
    // "NextStage-s1" with `IsNoNext` set.
    if (!next.empty() && SceneStaticData::GetStaticData(next.front(), versions)) {
      UIFunction = "NextStage-" + next.front();
    } else {
      UIFunction = "NextStage-" + id;
      IsNoNext = true;
    }
  }
  // The callbacks below copy this value instead of capturing `this`, since the server may answer
  // after the policy is gone.
  const StoryEnding ending{row->Type(), UIFunction, IsNoNext};

  const AccountData* account = Account();
  const SceneData* record = account ? account->GetSceneData(id) : nullptr;
  // One star marks the story as already passed, so it is neither reported nor rewarded again. A
  // pet story also skips the end panel.
  if (record && record->Star() >= 1) {
    if (ending.type == SceneStaticData::eType::PetStory)
      BackLobby(ending.UIFunction);
    else
      OpenStoryEnd(ending);
    return;
  }
  StageManager* manager = Manager();
  if (!manager) {
    engine::Log::Warning("[LevelDesignPolicy] no account to report the story's end to; back to the lobby");
    BackLobby(ending.UIFunction);
    return;
  }
  const BattleStageControl* battle = BattleStageControl::Instance();
  // The skip flag is false when there is no battle stage to ask.
  manager->EndStory(id, battle && battle->IsSkipDrama,
                    [ending](const WWWError* inError, const SceneResultData* inResult) {
                      // An error and a missing result are treated alike: whatever the message box
                      // returns, the player goes to the lobby and no reward is shown.
                      if (inError || !inResult) {
                        MessageBoxControl::ShowMessage(
                            TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_NetError"),
                            [ending](MessageBoxResult) { BackLobby(ending.UIFunction); }, true, false);
                        return;
                      }
                      ExtraRewardUIControl::ShowPanel(
                          TextSource::Get("UI_MsgBox_FirstStory"), inResult->FirstPassItemList,
                          [ending] {
                            // A pet story leaves here, before any tutorial starts.
                            if (ending.type == SceneStaticData::eType::PetStory) {
                              BackLobby(ending.UIFunction);
                              return;
                            }
                            // Tutorials are started before the end panel opens, in the order the
                            // hook lists them.
                            if (Services.BattleEndTeachingIDs)
                              for (const std::string& teach : Services.BattleEndTeachingIDs())
                                TeachingControl::StartTeach(teach);
                            OpenStoryEnd(ending);
                          },
                          true);
                    });
}

// ---- world boss

void WorldBossLevelDesignPolicy::OnWaveCompleted() {
  // Time-up, death and failure are forwarded here as well, so this is the whole reaction to any
  // ending; nothing is reported and no panel opens.
  if (LevelDesignControl) LevelDesignControl->SetEndGame();
}
