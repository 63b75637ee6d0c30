/*
 * Runs scene changes from request to finished load and keeps the description of the current scene.
 * Requests to change scene, such as back to the lobby, reload or next stage, go through
 * LoadLevelAsync, which drops those it cannot serve, checks the entry limits and hands over to a
 * coroutine that covers the screen, frees resources and loads the scene. _IsBusy spans the whole
 * sequence, while IsLoadLevelAsync marks only its loading part. The rest answers questions about
 * the current stage and stores the player's last choices in the preferences, keyed by account.
 */
#include "battle/stage/StageControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/PathGuard.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Null while the game is not initialised; callers in this file test for it before using the game.
GameControl* CurrentGame() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance(); }

// Puts the account id in front, so players sharing a device keep separate choices: account "a1"
// stores "a1LastSceneID". Without an account the bare name is the key.
std::string AccountKey(std::string_view inText) {
  const GameControl* game = CurrentGame();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return (account ? account->ID() : std::string()) + std::string(inText);
}

std::string GetText(std::string_view inText) { return engine::PlayerPrefs::GetString(AccountKey(inText)); }
void SetText(std::string_view inText, const std::string& inValue) {
  engine::PlayerPrefs::SetString(AccountKey(inText), inValue);
}
int GetNumber(std::string_view inText) { return engine::PlayerPrefs::GetInt(AccountKey(inText)); }
void SetNumber(std::string_view inText, int inValue) { engine::PlayerPrefs::SetInt(AccountKey(inText), inValue); }

// The game clock's date as a short text; written and compared on the same
// device only.
std::string TodayText() {
  // Month and day are not padded, so the text is good for an equality test but not for ordering.
  const DateTime now = TimeHelper::NowTime();
  return fmt::format("{}/{}/{}", now.Year(), now.Month(), now.Day());
}

// Either argument may be missing: without a game the work runs untimed, and without work an empty
// span is recorded. The work has to finish within the call, so steps that yield to later frames
// call OnStartTime and OnEndTime themselves.
void Timed(GameControl* inGame, std::string_view inLabel, const std::function<void()>& inWork) {
  if (inGame) inGame->OnStartTime(inLabel);
  if (inWork) inWork();
  if (inGame) inGame->OnEndTime(inLabel);
}

// The title is a text key, while the content is already translated. inClosed runs in both cases,
// at once when no message box is installed, so a caller that continues from it never gets stuck.
void ShowNotice(const std::string& inTitleKey, const std::string& inContent, std::function<void()> inClosed) {
  auto& show = AppServices::Current().MessageBoxControl.ShowMessage;
  if (!show) {
    engine::Log::Warningf("[StageControl] {}: {} (no message box)", inTitleKey, inContent);
    if (inClosed) inClosed();
    return;
  }
  // The answer is ignored: whichever way the box closes, the same follow-up runs.
  show(TextSource::Get(inTitleKey), inContent, [inClosed](MessageBoxResult) {
    if (inClosed) inClosed();
  }, false, false);
}

// Accepts the row's fixed design or one of its random candidates.
bool IsLevelDesignOfRow(const SceneStaticData& inRow, const std::string& inName) {
  if (inName == inRow.LevelDesign) return true;
  const std::vector<std::string> designs = inRow.GetRandomLevelDesigns();
  return std::find(designs.begin(), designs.end(), inName) != designs.end();
}

}  // namespace

StageControl* StageControl::Current() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->StageControl.get();
}

// Requests are dropped with a log line, not queued, so a caller must not assume that a load has
// begun when this returns. The checks run from the cheapest to the entry limits, which may answer
// later.
void StageControl::LoadLevelAsync(std::shared_ptr<LoadLevelInfo> inNextSceneInfo,
                                  NewLoadingPanel::LoadingType inLoadingType, bool, bool IsRestart) {
  if (!inNextSceneInfo) {
    engine::Log::Error("[StageControl] LoadLevelAsync without a description");
    return;
  }
  engine::Log::Infof("LoadLevel!!! ID:{}, Name:{}", inNextSceneInfo->SceneStaticID, inNextSceneInfo->LevelName);
  const GameControl* game = CurrentGame();
  if (!game || !game->GameReady) {
    engine::Log::Warningf("[StageControl] '{}' dropped: the game is not ready", inNextSceneInfo->LevelName);
    return;
  }
  // This is how a stage id without a row ends, since its description got no scene name.
  if (inNextSceneInfo->LevelName.empty()) {
    engine::Log::Errorf("[StageControl] stage '{}' names no scene: nothing to load", inNextSceneInfo->SceneStaticID);
    return;
  }
  // Two flags are tested because IsLoadLevelAsync rises only late in the sequence; _IsBusy covers
  // the limit check and the fades before it.
  if (IsLoadLevelAsync || _IsBusy) {
    engine::Log::Warningf("[StageControl] '{}' dropped: another scene load is running", inNextSceneInfo->LevelName);
    return;
  }
  // Claimed before the limit check, so a second request made while that check is waiting for its
  // answer is dropped.
  _IsBusy = true;
  if (inNextSceneInfo->IsEnterSceneByGM) {
    StartLoadLevelAsync(std::move(inNextSceneInfo), inLoadingType, IsRestart);
    return;
  }
  // The answer may come after this object is gone. The reference is tested in the callback, and
  // the shared description is kept alive by the capture.
  engine::Ref<StageControl> self(this);
  std::shared_ptr<LoadLevelInfo> info = inNextSceneInfo;
  CheckLimit(info->StaticData(), [self, info, inLoadingType, IsRestart](bool ok) {
    if (!self) return;
    if (!ok) {
      // A refusal must release the claim, or every later scene change would be dropped.
      self->_IsBusy = false;
      return;
    }
    self->StartLoadLevelAsync(info, inLoadingType, IsRestart);
  }, info->OpenUIFunction, 1);
}

// The point where the new description replaces the current one. From here on StaticData,
// OpenUIFunction and the other queries answer for the coming scene, although the old one is still
// on screen.
void StageControl::StartLoadLevelAsync(std::shared_ptr<LoadLevelInfo> inNextSceneInfo,
                                       NewLoadingPanel::LoadingType inLoadingType, bool IsRestart) {
  _IsBusy = true;
  // Applies only when no battle stage exists, that is, when the scene being left is not a battle.
  if (!BattleStageControl::Instance() && Neighbours.HideLobbyCharacter) Neighbours.HideLobbyCharacter();
  GameControl::ResumeGame();
  // Must precede the coroutine, which reads the scene name from CurrentLevelInfo.
  CurrentLevelInfo = std::move(inNextSceneInfo);
  // The day is noted when the load starts, not when the scene is ready.
  if (const SceneStaticData* row = CurrentLevelInfo->StaticData(); row && row->ActivityStaticData())
    SetEnterAcitivityToday(row->Activity);
  StartCoroutine(CoLoadLevelAsync(inLoadingType, IsRestart));
}

// Spreads the change over many frames. The order matters: owners release the old scene first,
// resources go only once the blocker hides the screen, and the blocker leaves only once the
// loading screen is up.
engine::Task StageControl::CoLoadLevelAsync(NewLoadingPanel::LoadingType inLoadingType, bool IsRestart) {
  GameControl* game = CurrentGame();
  // A copy, so every later step uses the same name even if CurrentLevelInfo is replaced between
  // two frames.
  const std::string levelName = CurrentLevelInfo ? CurrentLevelInfo->LevelName : std::string();

  // 1. The scene's owners let go of it.
  Timed(game, "RoomNetworkManager.OnOverBattleScene", Neighbours.RoomOnOverBattleScene);
  // The neighbour hooks may be unset; Timed then records the label without doing any work.
  Timed(game, "BattleStageControl.OnChangeScene", Neighbours.BattleOnChangeScene);
  Timed(game, "CanvasControl.OnChangeScene", [] { CanvasControl::OnChangeScene(); });
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForEndOfFrame{};

  // 2, 3. The blocker covers the screen.
  // Shared with the callbacks, which may outlive this task.
  auto wait = std::make_shared<bool>(true);
  co_yield engine::WaitForEndOfFrame{};
  engine::Log::Info("Block Fadein");
  // The callback lowers the flag that the loop below polls once per frame.
  BlockUI::Fadein(10, [wait] { *wait = false; });
  while (*wait) co_yield engine::WaitForEndOfFrame{};

  // 4. Unless restarting, every bundle and cached resource goes.
  if (!IsRestart) {
    // A restart loads the same scene again, so its bundles and cached files are kept.
    engine::Log::Info("Unload All AssetBundle");
    if (game) game->OnStartTime("UnloadAllAssetBundle");
    FileSystem::Instance().ClearCacheMap();
    AssetBundleControl::Instance().UnloadAllAssetBundle(true);
    co_yield engine::WaitForEndOfFrame{};
    if (game) game->OnEndTime("UnloadAllAssetBundle");
  }

  // 5. The engine keeps no unused assets of its own to collect; the step
  // stays timed so the loading log reads the same.
  Timed(game, "GC.Collect", nullptr);

  // 6. The loading screen.
  engine::Log::Info("Loading Show");
  *wait = true;
  // The flag is raised before Show and not after it: a callback that fires at once would otherwise
  // be overwritten, and the loop below would wait for ever.
  if (game) game->OnStartTime("NewLoadingPanel.Show");
  NewLoadingPanel::Show(inLoadingType, false, [wait] { *wait = false; });
  if (game) game->OnEndTime("NewLoadingPanel.Show");
  while (*wait) co_yield engine::WaitForEndOfFrame{};

  // 7. The blocker goes; the loading screen now covers.
  engine::Log::Info("Block Fadeout");
  *wait = true;
  // Same order as above: flag first, then the call whose callback lowers it.
  BlockUI::Fadeout(10, [wait] { *wait = false; });
  while (*wait) co_yield engine::WaitForEndOfFrame{};

  // 8.
  LoadProgress = 0;
  // Only now does the load count as running for those who watch LoadProgress; the two frames that
  // follow let them see 0 first.
  IsLoadLevelAsync = true;
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForEndOfFrame{};

  // 9. The scene's bundle.
  if (AssetBundleControl::Instance().IsRuning()) {
    const std::string label = "LoadLevelAssetBundle_" + levelName;
    if (game) game->OnStartTime(label);
    co_yield AssetBundleControl::Instance().LoadLevel(levelName);
    if (game) game->OnEndTime(label);
  }

  // 10, 11. The scene, polled.
  const std::string sceneLabel = "LoadSceneAsync_" + levelName;
  if (game) game->OnStartTime(sceneLabel);
  // Kept in a member rather than a local. A null result ends the loop below at once and is treated
  // as a failure.
  async = engine::SceneManager::LoadSceneAsync(levelName);
  while (async && !async->isDone()) {
    // Progress is refreshed only once per poll, so it moves in steps and reaches 1 only after the
    // loop.
    LoadProgress = async->progress();
    co_yield engine::WaitForSeconds{kPollSeconds};
  }

  // 12.
  if (game) game->OnEndTime("LoginEnterGame");
  if (game) game->OnEndTime(sceneLabel);
  // Read before the flags change, as it decides between the normal end and the fallback.
  const bool failed = !async || async->failed;
  IsLoadLevelAsync = false;
  LoadProgress = 1;
  // Both flags must be down before OnLoadFailed, because the fallback is itself a LoadLevelAsync
  // request and would be dropped as a second load.
  _IsBusy = false;
  if (failed) {
    OnLoadFailed(levelName);
    co_return;
  }
  engine::Log::Infof("Load Scene Finish! {}", levelName);
}

// Falls back one step at a time: a failed stage leads to the lobby, a failed lobby to the login,
// and a failed login ends the chain. Each step is a full load of its own, so a further failure
// comes back here with the new name.
void StageControl::OnLoadFailed(const std::string& inLevelName) {
  // The new scene would have hidden the loading screen; with none coming,
  // the player would wait behind it for ever.
  engine::Log::Errorf("[StageControl] scene '{}' failed to load", inLevelName);
  NewLoadingPanel::Hide([] {});
  // Nothing is left to fall back to, and requesting the login again could loop without end.
  if (inLevelName == "login") return;
  if (inLevelName == "lobby") {
    engine::Log::Warning("[StageControl] the lobby failed to load: back to the login");
    BackToLogin();
    return;
  }
  engine::Log::Warningf("[StageControl] '{}' failed to load: back to the lobby", inLevelName);
  BackLobbyScene();
}

// Reuses the current description, with its heroes, helpers and buffs, and asks for a restart,
// which keeps the loaded bundles. The request passes the entry checks again unless it came from
// the GM tool.
void StageControl::ReloadNowScene(const std::string&) {
  if (!CurrentLevelInfo) return;
  LoadLevelAsync(CurrentLevelInfo, NewLoadingPanel::LoadingType::None, false, true);
}

void StageControl::BackLobbyScene(const std::string& inUIFunction, bool CheckPatch) {
  // The true marks "lobby" as a scene name, so the description has no stage row and the limit
  // check receives null.
  auto info = std::make_shared<LoadLevelInfo>("lobby", true);
  info->OpenUIFunction = inUIFunction;
  LoadLevelAsync(std::move(info), NewLoadingPanel::LoadingType::Random, CheckPatch, false);
}

void StageControl::BackToLogin() {
  LoadLevelAsync(std::make_shared<LoadLevelInfo>("login", true), NewLoadingPanel::LoadingType::Random, false, false);
}

// Enters the first of the current stage's follow-ups with the team remembered in the preferences.
// Where no follow-up can be entered because none exists or heroes are restricted, a notice leads
// to the lobby when closed.
void StageControl::LoadNextScene(const std::string& inUIFunction) {
  const SceneStaticData* row = CurrentLevelInfo ? CurrentLevelInfo->StaticData() : nullptr;
  const std::vector<std::string> nextIDs = row ? row->NextIDs() : std::vector<std::string>{};
  // An id that is not in the table counts the same as no next stage.
  const SceneStaticData* next = nextIDs.empty() ? nullptr : SceneStaticData::GetStaticData(nextIDs.front());
  // The notice may stay open for long, so its follow-up holds a reference it can test instead of a
  // bare this.
  engine::Ref<StageControl> self(this);
  const auto back = [self, inUIFunction] {
    if (self) self->BackLobbyScene(inUIFunction);
  };
  if (!next) {
    ShowNotice("UI_MsgBox_Msg", TextSource::Get("UI_MsgBox_NoNextScene"), back);
    return;
  }
  const GameControl* game = CurrentGame();
  const ::VersionControlManager* versions = game ? game->VersionControlManager() : nullptr;
  if (versions && !versions->IsVersionActive(next->VersionList())) return;
  // The remembered team is not compared with the list: a single entry in it is enough to send the
  // player back to the lobby.
  if (!next->DisableRoleIDs().empty()) {
    ShowNotice("UI_MsgBox_Confirm", TextSource::GetFormat("T_Dialog_Dialog_E000_51_23"), back);
    return;
  }
  // Stored before the load is requested, so it stays even if that request is dropped.
  SetLastSceneID(next->ID);
  auto info = std::make_shared<LoadLevelInfo>(next->ID);
  info->TeamSet = LastTeamSet();
  // Empty choices add no entry and later ones move up: with no first hero, the second becomes
  // Roles[0].
  info->AddRole(LastP1Genre(), LastP1PetID());
  info->AddRole(LastP2Genre(), LastP2PetID());
  info->AddHelper(LastH1Genre(), LastH1PetID());
  info->AddHelper(LastH2Genre(), LastH2PetID());
  info->OpenUIFunction = inUIFunction;
  LoadLevelAsync(std::move(info), NewLoadingPanel::LoadingType::Random, false, false);
}

// A design given by the room takes precedence over the stage's own pick, and an empty result means
// that there is none to use.
std::string StageControl::NowLevelDesign() const {
  const StageControl* stage = Current();
  const LoadLevelInfo* info = stage ? stage->CurrentLevelInfo.get() : nullptr;
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  if (!row) return std::string();
  std::string name;
  if (Neighbours.TakeRoomLevelDesign) {
    std::string room = Neighbours.TakeRoomLevelDesign();
    if (!room.empty()) {
      // The room's name is accepted only if the stage lists it. Otherwise name stays empty, and
      // the row's own pick below takes over.
      if (IsLevelDesignOfRow(*row, room))
        name = std::move(room);
      else
        engine::Log::Warningf("[StageControl] the room's level design '{}' is not one of stage '{}': the stage's pick",
                              room, row->ID);
    }
  }
  if (name.empty()) name = row->RandomLevelDesign();
  // Applies to both sources, table and room, so a name with a path in it never leaves this method.
  if (!name.empty() && !PathGuard::IsPlainFileName(name)) {
    engine::Log::Errorf("[StageControl] level design '{}' of stage '{}' is not a plain name", name, row->ID);
    return std::string();
  }
  return name;
}

// True when helpers may not be swapped: with fewer than two heroes in the stage, in an AI PVP
// stage, or where the row forbids it and the account owns fewer than three heroes. With the row's
// flag set, an account of two heroes gives true and one of three gives false.
bool StageControl::IsNoChangeHelper() const {
  if (!CurrentLevelInfo || CurrentLevelInfo->Roles.size() < 2) return true;
  const SceneStaticData* row = CurrentLevelInfo->StaticData();
  if (row && row->IsAIPVP()) return true;
  const ::AccountData* account = AccountData();
  const size_t owned = account ? account->RoleMap.size() : 0;
  return row && row->IsNoChangeHelper() && owned < 3;
}

// The row decides if there is one. Without it, pausing is allowed except in the first scene, which
// is then recognised by the active scene's name.
bool StageControl::CanBattlePause() const {
  const SceneStaticData* row = CurrentLevelInfo ? CurrentLevelInfo->StaticData() : nullptr;
  return row ? row->CanBattlePause() : !IsFristScene();
}

bool StageControl::IsFristScene() const {
  const SceneStaticData* row = CurrentLevelInfo ? CurrentLevelInfo->StaticData() : nullptr;
  if (row) return row->IsFristScene();
  // Reached without a stage row, for example when the scene was loaded by name, so the engine's
  // active scene is the only clue.
  return engine::SceneManager::GetActiveScene().name() == "S1_0";
}

std::string StageControl::OpenUIFunction() const {
  return CurrentLevelInfo ? CurrentLevelInfo->OpenUIFunction : std::string();
}

// Without a current description the value is dropped, and OpenUIFunction goes on returning an
// empty string.
void StageControl::SetOpenUIFunction(const std::string& inValue) {
  if (CurrentLevelInfo) CurrentLevelInfo->OpenUIFunction = inValue;
}

// A missing buff means no extra value, so 0 comes back instead of an error.
float StageControl::GetChangeCDTime() const {
  if (!CurrentLevelInfo || !CurrentLevelInfo->BattleBuff) return 0;
  return static_cast<float>(CurrentLevelInfo->BattleBuff->ChangeRoleCD);
}

std::string StageControl::UseItems() const {
  if (!CurrentLevelInfo || !CurrentLevelInfo->BattleBuff) return std::string();
  return CurrentLevelInfo->BattleBuff->GetUseItemsString();
}

::AccountData* StageControl::AccountData() const {
  const GameControl* game = CurrentGame();
  return game ? game->AccountData() : nullptr;
}

// Null can mean no game, no account or no record for the stage; a caller cannot tell these apart.
const SceneData* StageControl::GetSceneData(const std::string& inSceneID) {
  const GameControl* game = CurrentGame();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account ? account->GetSceneData(inSceneID) : nullptr;
}

// Players first, then helpers, with blanks left out, so a position is not a slot number: without a
// second player hero, the first helper sits at index 1.
std::vector<std::string> StageControl::GetCharacterGenres() {
  std::vector<std::string> genres;
  for (std::string genre : {LastP1Genre(), LastP2Genre(), LastH1Genre(), LastH2Genre()})
    if (!genre.empty()) genres.push_back(std::move(genre));
  return genres;
}

// Compares the stored day with today's text, so yesterday's entry lapses by itself and nothing has
// to be cleared at midnight.
bool StageControl::IsEnterActivityToday(const std::string& inActivityID) {
  const std::string key = std::string(AcitivityEnterKey) + inActivityID;
  return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetString(key) == TodayText();
}

void StageControl::SetEnterAcitivityToday(const std::string& inActivityID) {
  // Overwrites the previous day under the same key, leaving at most one value per activity.
  engine::PlayerPrefs::SetString(std::string(AcitivityEnterKey) + inActivityID, TodayText());
}

// Each pair below reads and writes one preference of the current account. The names are stored on
// the player's device, so renaming one loses the saved choice, and getter and setter must change
// together.
std::string StageControl::LastSceneID() { return GetText("LastSceneID"); }
void StageControl::SetLastSceneID(const std::string& v) { SetText("LastSceneID", v); }
// The stored name says Index while the methods say Set; the name in the string is what finds
// existing values.
int StageControl::LastTeamSet() { return GetNumber("LastTeamIndex"); }
void StageControl::SetLastTeamSet(int v) { SetNumber("LastTeamIndex", v); }
// PVP has its own team number, so choosing one there leaves the stage team as it was.
int StageControl::LastPVPTeamSet() { return GetNumber("LastPVPTeamIndex"); }
void StageControl::SetLastPVPTeamSet(int v) { SetNumber("LastPVPTeamIndex", v); }
// P1 and P2 are the player's heroes and H1 and H2 the helpers, as LoadNextScene passes them on.
std::string StageControl::LastP1Genre() { return GetText("LastP1Genre"); }
void StageControl::SetLastP1Genre(const std::string& v) { SetText("LastP1Genre", v); }
std::string StageControl::LastP2Genre() { return GetText("LastP2Genre"); }
void StageControl::SetLastP2Genre(const std::string& v) { SetText("LastP2Genre", v); }
std::string StageControl::LastH1Genre() { return GetText("LastH1Genre"); }
void StageControl::SetLastH1Genre(const std::string& v) { SetText("LastH1Genre", v); }
std::string StageControl::LastH2Genre() { return GetText("LastH2Genre"); }
void StageControl::SetLastH2Genre(const std::string& v) { SetText("LastH2Genre", v); }
// Pets are stored apart from their heroes, so changing a hero here leaves the slot's pet in place
// until it is set too.
std::string StageControl::LastP1PetID() { return GetText("LastP1PetID"); }
void StageControl::SetLastP1PetID(const std::string& v) { SetText("LastP1PetID", v); }
std::string StageControl::LastP2PetID() { return GetText("LastP2PetID"); }
void StageControl::SetLastP2PetID(const std::string& v) { SetText("LastP2PetID", v); }
std::string StageControl::LastH1PetID() { return GetText("LastH1PetID"); }
void StageControl::SetLastH1PetID(const std::string& v) { SetText("LastH1PetID", v); }
std::string StageControl::LastH2PetID() { return GetText("LastH2PetID"); }
void StageControl::SetLastH2PetID(const std::string& v) { SetText("LastH2PetID", v); }
// The PVP hero and pet use separate names as well, and GetCharacterGenres does not include them.
std::string StageControl::LastPVPP1Genre() { return GetText("LastPVPP1Genre"); }
void StageControl::SetLastPVPP1Genre(const std::string& v) { SetText("LastPVPP1Genre", v); }
std::string StageControl::LastPVPP1PetID() { return GetText("LastPVPP1PetID"); }
void StageControl::SetLastPVPP1PetID(const std::string& v) { SetText("LastPVPP1PetID", v); }
