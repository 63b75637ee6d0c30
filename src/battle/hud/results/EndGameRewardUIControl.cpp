/*
 * Carries a won stage from the clear report to the button that leaves the battle. Show clears the
 * state of the previous showing, then either gives up for want of data, takes the result handed in
 * with a setting, or sends the report and waits for OnReport. The last two meet in ShowResult,
 * which makes the panel visible and starts the coroutine that fills it from SceneDropData. The
 * buttons, the back key and the error box all leave through OnClickButton, and four flags
 * (m_Showing, m_ResultShown, m_ReportNotSent, m_Leaving) decide which of them may act at a given
 * moment.
 */
#include "battle/hud/results/EndGameRewardUIControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"
#include "items/ItemManager.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "quests/TeachingControl.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/SocialControl.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace {

// Null when there is no GameControl; callers test the account before reading it.
AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Hands out a share, so a caller such as the report's callback can keep the level info alive after
// the stage has moved on.
std::shared_ptr<LoadLevelInfo> CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo : nullptr;
}

// The local share of the level info ends on return, so the pointer is good only because the row
// belongs to the stage table and not to the info.
const SceneStaticData* CurrentRow() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  return info ? info->StaticData() : nullptr;
}

// The reward screen the registry holds, or none; never loads it.
EndGameRewardUIControl* Registered() {
  CanvasControl* canvas = EndGameRewardUIControl::Canvas();
  if (!canvas || !canvas->ContainPanel(EndGameRewardUIControl::Name)) return nullptr;
  EndGameRewardUIControl* found = nullptr;
  // The lambda writes to a local by reference and the result is read straight after, so this
  // relies on the callback running before the call returns for a panel the registry already holds.
  canvas->GetPanelAsync<EndGameRewardUIControl>(std::string(EndGameRewardUIControl::Name), false,
                                               [&found](EndGameRewardUIControl* panel) { found = panel; });
  return found;
}

// Looks at the first of the row's next stages alone, and that stage must have a table row. Stage
// "1" never counts as having an open next stage, even when its NextID is filled. Without a version
// manager a next stage is open only if its version list is empty.
bool IsNextStageOpen(const SceneStaticData& inRow) {
  if (inRow.NextID.empty() || inRow.ID == "1") return false;
  const std::vector<std::string> next = inRow.NextIDs();
  const SceneStaticData* nextRow = next.empty() ? nullptr : SceneStaticData::GetStaticData(next.front());
  if (!nextRow) return false;
  const GameControl* game = GameControl::Existing();
  const VersionControlManager* versions = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  return versions ? versions->IsVersionActive(nextRow->VersionList()) : nextRow->VersionList().empty();
}

// Accepts null, so callers can pass an absent helper. The pet is an object of its own and has to
// be switched off separately.
void HideCharacter(CharacterControl* inCharacter) {
  if (!inCharacter) return;
  inCharacter->SetChangeCharacterVisible(false);
  if (inCharacter->PetControlObject) EngineHelper::SetActivity(inCharacter->PetControlObject->gameObject(), false);
}

void HideLevel() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->LevelDesignControl) battle->LevelDesignControl->Close();
}

}  // namespace

// Passes no setting, which sends Show down the report path. The win event does not wait for the
// panel to arrive, and carries an empty id when there is no current stage.
void EndGameRewardUIControl::ShowPanel() {
  UIPanel::ShowPanel([](EndGameRewardUIControl* panel) {
    if (panel) panel->Show(std::nullopt, nullptr);
  });
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  AnalysisEventManager::GameWinEvent(info ? info->SceneStaticID : std::string());
}

bool EndGameRewardUIControl::IsShow() {
  const CanvasControl* canvas = Canvas();
  return canvas && canvas->ContainPanel(Name);
}

bool EndGameRewardUIControl::IsShowing() {
  const EndGameRewardUIControl* panel = Registered();
  // The panel is inactive while the report is under way, so m_Showing covers that wait and
  // activeSelf covers the rest.
  return panel && (panel->gameObject()->activeSelf() || panel->m_Showing);
}

// Does nothing for a panel that is registered but not in a showing, for example after a button has
// closed it.
void EndGameRewardUIControl::OnBackKey() {
  EndGameRewardUIControl* panel = Registered();
  if (!panel || !panel->m_Showing) return;
  // Until the row is up the result is still coming; leaving then would cut
  // the report's reply off from its screen.
  const bool buttonsUp = panel->ButtonObj ? panel->ButtonObj->activeInHierarchy() : panel->m_ResultShown;
  if (buttonsUp || panel->m_ReportNotSent) panel->OnClickLobby();
}

void EndGameRewardUIControl::Start() {
  SetUpItemList();
  if (auto& apply = UIServices::Current().SetRenderSetting) apply();
}

void EndGameRewardUIControl::SetUpItemList() {
  // Called from Start and again from CoShowResult, so fillCell is in place before the list is
  // refilled whichever runs first. The flag makes the second call do nothing; without a scroll
  // list it stays false.
  if (m_ItemListReady || !ItemScrollRect) return;
  m_ItemListReady = true;
  ItemScrollRect->fillCell = [this](engine::Transform* cell, int index) { DisplayItem(cell, index); };
}

void EndGameRewardUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  // An index outside the current result leaves the cell as it was. The sign is tested before the
  // cast, since a negative int turns into a huge size_t.
  if (!inCell || !SceneDropData || inIndex < 0 || static_cast<std::size_t>(inIndex) >= SceneDropData->ItemList.size())
    return;
  if (ItemIconControl* icon = inCell->gameObject()->GetComponentInChildren<ItemIconControl>(true))
    icon->SetItemData(SceneDropData->ItemList[static_cast<std::size_t>(inIndex)]);
}

void EndGameRewardUIControl::Show(std::optional<::ActivityEndGameSetting> inSetting,
                                  std::function<void()> inCloseCallback) {
  if (SoundControl* sound = SoundControl::Instance()) sound->PlayBGM(WinSound);
  m_Showing = true;
  m_Leaving = false;
  m_ResultShown = false;
  m_ReportNotSent = false;
  // ShowResult tells a room without a result by this being empty, so a result left from an earlier
  // showing would be displayed as the new one.
  SceneDropData.reset();
  // Keeps the panel hidden until ShowResult activates it.
  ClosePanel();
  for (const auto& object : {DamageObj, OpenSystemObj, ButtonObj}) EngineHelper::SetActivity(object.get(), false);

  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  const AccountData* account = Account();
  const SceneData* record = account && info ? account->GetSceneData(info->SceneStaticID) : nullptr;
  if (row) {
    EngineHelper::SetActivity(NextButton.get(), IsNextStageOpen(*row));
    EngineHelper::SetActivity(ReStartButton.get(), row->CanReStart);
    // A missing record counts as zero times: no record gives 2, a record with ToDayTimes 3 gives
    // 5.
    const int times = record ? record->ToDayTimes + 2 : 2;
    EngineHelper::SetTextValue(ReStartEnergyText.get(), std::to_string(SceneStaticData::GetEnergy(row->Energy, times, 1)));
  }
  // Read before the report goes out, because the reply brings a record that already counts this
  // clear. A record with no stars is still a first clear. FirstPassScene keeps the answer for
  // FunctionKey, which needs it once the result is up.
  const bool firstClear = !record || record->Star() == 0;
  EngineHelper::SetActivity(OpenSystemObj.get(), firstClear && row && !row->EndGameUIText.empty());
  if (firstClear && row && !row->EndGameUIText.empty())
    EngineHelper::SetTextValue(OpenSystemText.get(), TextSource::Get(row->EndGameUIText));
  FirstPassScene = firstClear;

  ActivityEndGameSetting = std::move(inSetting);
  CloseCallback = std::move(inCloseCallback);
  // Puts every row on its placeholder. On the paths that never reach ShowTeam the rows stay that
  // way instead of showing an earlier team.
  for (const auto* list : {&RoleExpList, &PetExpList})
    for (const auto& entry : *list)
      if (entry) entry->NoRoleAndPet();

  BattleStageControl* battle = BattleStageControl::Instance();
  const std::shared_ptr<StageMissionControl> statistics = battle ? battle->StageMissionControl : nullptr;
  if (!row || !statistics) {
    // Nothing to report; the back key still leaves.
    engine::Log::Warning("[EndGameRewardUIControl] no stage or battle statistics: no clear report");
    // m_Showing stays true here, which together with this flag is what lets OnBackKey leave
    // although no button row ever comes up.
    m_ReportNotSent = true;
    return;
  }
  // The value GetStarCount starts from; it can rewrite the string in place, for example to "101".
  std::string stars = "000";
  statistics->GetStarCount(info->SceneStaticID, stars, battle->IsEndGame);
  // Written into the shared statistics because EndGame is handed that object below, so it has to
  // happen before the call. Without the button IsAutoFight keeps the value it had.
  if (battle->BattleHUDControl && battle->BattleHUDControl->AIButton)
    statistics->IsAutoFight = battle->BattleHUDControl->AIButton->IsOn();
  SceneData scene;
  scene.SceneID = info->SceneStaticID;
  scene.StarString = stars;

  // An engaged setting means no report is sent, even when it holds no result; ShowResult then
  // finds SceneDropData empty.
  if (ActivityEndGameSetting) {
    if (ActivityEndGameSetting->SceneResultData) SceneDropData = ActivityEndGameSetting->SceneResultData;
    ShowResult();
    return;
  }
  GameControl* game = GameControl::Existing();
  StageManager* manager = game && game->AccountManager ? game->StageManager() : nullptr;
  if (!manager) {
    engine::Log::Warning("[EndGameRewardUIControl] no account to report the clear to");
    m_ReportNotSent = true;
    return;
  }
  const StageControl* stage = StageControl::Current();
  engine::Log::Infof("[EndGameRewardUIControl] clear report: stage {}, stars {}", scene.SceneID, scene.StarString);
  // The reply can come long after this call. The two Refs turn false once the panel or the battle
  // object is destroyed, while info is held as a share, so the callback can write to it in any
  // case.
  manager->EndGame(scene, stage ? stage->UseItems() : std::string(), 1, StageControl::GetCharacterGenres(),
                   info->HelpFriendName, *statistics,
                   [self = engine::Ref<EndGameRewardUIControl>(this), root = engine::Ref<BattleStageControl>(battle),
                    info](const WWWError* error, const SceneResultData* result) {
                     // The borrowed friend is spent whatever the answer.
                     info->HelpFriendName.clear();
                     // Tested after the friend's name is cleared, so that a dropped reply still
                     // spends the friend.
                     if (!self || !root) {
                       engine::Log::Info("[EndGameRewardUIControl] clear report answered after the battle scene went");
                       return;
                     }
                     self->OnReport(error, result);
                   });
}

void EndGameRewardUIControl::OnReport(const WWWError* inError, const SceneResultData* inResult) {
  if (inError || !inResult) {
    // A reply with neither error nor result also counts as failed; its message is empty and it
    // gets the network text. Only a message equal to ErrorDamage gets the damage text.
    const std::string message = inError ? inError->Message : std::string();
    engine::Log::Warningf("[EndGameRewardUIControl] clear report failed: {}", message);
    const std::string text = message == StageManager::ErrorDamage ? "UI_Stage_DamageError" : "UI_MsgBox_NetError";
    // The answer given in the box is ignored: closing it goes to the lobby either way. The box can
    // outlive the panel, hence the Ref. If the back key has left first, m_Leaving turns the later
    // call into nothing.
    MessageBoxControl::ShowMessage(
        TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get(text),
        [self = engine::Ref<EndGameRewardUIControl>(this)](MessageBoxResult) {
          if (self) self->OnClickLobby();
        },
        true, false);
    m_ReportNotSent = true;
    return;
  }
  // Copied into the panel, since DisplayItem goes on reading the items after this call has
  // returned.
  SceneDropData = *inResult;
  ShowResult();
}

void EndGameRewardUIControl::ShowResult() {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  GameControl* game = GameControl::Existing();
  // Runs for a room battle as well as a reported one, and also when the room gave no result.
  if (game && game->SocialControl && info) game->SocialControl->SceneFinishAchievement(info->SceneStaticID);
  // Activated ahead of the test below, so the panel is visible on both paths and before the
  // coroutine starts.
  gameObject()->SetActive(true);
  engine::Log::Info("[EndGameRewardUIControl] reward screen shown");
  if (!SceneDropData) {
    // A room that ended without a result: the fixed parts and the way out.
    EngineHelper::SetActivity(ButtonObj.get(), true);
    m_ResultShown = true;
    return;
  }
  StartCoroutine(CoShowResult());
}

// Nothing in the body awaits, so once it runs the screen is filled in one go. SceneDropData is
// read here and in ShowAccount without a test; ShowResult starts this coroutine only when it is
// set.
engine::Task EndGameRewardUIControl::CoShowResult() {
  BattleStageControl* battle = BattleStageControl::Instance();
  HideLevel();
  if (battle) {
    HideCharacter(battle->MainPlayerControl.get());
    HideCharacter(battle->HelperControl.get());
    if (battle->HelpersControl)
      for (const auto& helper : battle->HelpersControl->Helpers) HideCharacter(helper.get());
  }
  ShowAccount();
  ShowTeam();
  SetUpItemList();
  if (ItemScrollRect) {
    // The count goes in first, as RefillCells lays out the cells from it.
    ItemScrollRect->totalCount = static_cast<int>(SceneDropData->ItemList.size());
    ItemScrollRect->RefillCells(0);
  }
  // Comes after the account, team and items are filled; from here on OnBackKey may leave.
  EngineHelper::SetActivity(ButtonObj.get(), true);
  m_ResultShown = true;
  if (LevelDesignPolicy::Services.BattleEndTeachingIDs)
    for (const std::string& teach : LevelDesignPolicy::Services.BattleEndTeachingIDs()) TeachingControl::StartTeach(teach);

  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  // The two ways of fighting on exclude each other: a row with IsPVE never gets the prompt, even
  // when IsContinuousFight is set.
  if (row && row->IsPVE()) {
    if (Services.ProcessNetContinueAutoMatch)
      Services.ProcessNetContinueAutoMatch();
    else
      BattleSceneServices::Absent("AutoMatchControl.ProcessNetContinueAutoMatch");
  } else if (info && info->IsContinuousFight) {
    // A yes goes through OnClickButton like a press, so it does nothing when another button has
    // already begun to leave. The prompt can answer after the panel is gone, hence the Ref.
    if (Services.ContinueFightShowPanel)
      Services.ContinueFightShowPanel([self = engine::Ref<EndGameRewardUIControl>(this)](bool inGoOn) {
        if (self && inGoOn) self->OnClickButton(EButtonType::ReStart);
      });
    else
      BattleSceneServices::Absent("ContinueFightPanel.ShowPanel");
  }
  co_return;
}

void EndGameRewardUIControl::ShowAccount() {
  const AccountData* account = Account();
  const SceneStaticData* row = CurrentRow();
  if (row) EngineHelper::SetTextValue(TitleText.get(), row->SceneName());
  const AccountInfo* header = account && account->Info ? &*account->Info : nullptr;
  if (header) EngineHelper::SetTextValue(AccountLevelText.get(), std::to_string(header->Level));
  const LevelEventStaticData* next = account ? account->NextLevel(account->VersionControlInfo) : nullptr;
  // A next row that asks for nothing counts as reached, as the last row does.
  const float fill = header && next && next->NeedExp > 0
                         ? static_cast<float>(header->Exp) / static_cast<float>(next->NeedExp)
                         : 1.0f;
  // Only the bar is clamped; the text below uses the share as it is. With 150 of a needed 300 the
  // share is 0.5 and the text "50%".
  if (AccountExpBar) AccountExpBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  EngineHelper::SetTextValue(AccountExpText.get(), StringFormat::ToString(fill * 100.0f, "0.##") + "%");
  // Emptied first, so a gain below 1 leaves no label at all and not "+0". A larger gain is then
  // counted up by the animation.
  if (AccountAddExpText) AccountAddExpText->text.clear();
  const int gained = SceneDropData->Exp();
  if (gained >= 1 && AccountAddExpText)
    StartCoroutine(EngineHelper::NumberAnimation(AccountAddExpText.get(), gained, 0.05f, "+"));
}

void EndGameRewardUIControl::ShowTeam() {
  AccountData* account = Account();
  const BattleStageControl* battle = BattleStageControl::Instance();
  const StageMissionControl* statistics = battle ? battle->StageMissionControl.get() : nullptr;
  const SceneStaticData* row = CurrentRow();
  const GameControl* game = GameControl::Existing();
  const ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const std::string ownName = account && account->Info ? account->Info->Name : std::string();
  // The order sets the pairing: P1 goes with the first hero row and first pet row, AI1 with the
  // second, AI2 with the third. A pointer is null without statistics, and an optional is empty
  // when nobody held that place.
  const std::optional<EasyCharacterInfo>* entries[] = {statistics ? &statistics->P1 : nullptr,
                                                       statistics ? &statistics->AI1 : nullptr,
                                                       statistics ? &statistics->AI2 : nullptr};
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    // A list with fewer than three rows yields null for the rest, which the code below passes
    // over.
    EndGameRewardRoleExpObject* hero = i < RoleExpList.size() ? RoleExpList[i].get() : nullptr;
    EndGameRewardRoleExpObject* pet = i < PetExpList.size() ? PetExpList[i].get() : nullptr;
    const EasyCharacterInfo* entry = entries[i] && *entries[i] ? &**entries[i] : nullptr;
    // The name has to be compared because the lookups below search the player's own account: a
    // friend's hero with the same ID would otherwise show the player's record for it.
    if (!entry || !account || entry->Name != ownName) {
      if (hero) hero->NoRoleAndPet();
      if (pet) pet->NoRoleAndPet();
      continue;
    }
    if (hero) hero->SetData(row, account->GetRoleDataByID(entry->ID));
    if (pet) {
      // No PetID, no such item or an item without PetData all end as null, for which the row shows
      // its placeholder.
      const ItemData* owned = items && !entry->PetID.empty() ? items->GetPetByID(entry->PetID) : nullptr;
      pet->SetData(row, owned && owned->PetData ? owned->PetData.get() : static_cast<const PetData*>(nullptr));
    }
  }
}

// For stage N1 with NextID "12-13", Next gives "NextStage-12"; BackLobby gives the same after a
// first clear and "NextStage-N1" after a repeat. A stage without a next one names itself. ReStart
// always names the stage just played.
std::string EndGameRewardUIControl::FunctionKey(EButtonType inType) const {
  const std::shared_ptr<LoadLevelInfo> info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  if (!row || !row->IsNormalBattle()) return {};
  const std::string& id = info->SceneStaticID;
  const std::vector<std::string> next = row->NextIDs();
  // Both tests guard the next.front() calls below.
  const bool hasNext = !row->NextID.empty() && !next.empty();
  // An activity's stages are opened from the activity, not the stage list.
  const bool activity = !row->Activity.empty();
  switch (inType) {
    case EButtonType::Next:
      return activity ? std::string() : std::string(NextStageKey) + (hasNext ? next.front() : id);
    case EButtonType::BackLobby:
      return activity ? std::string() : std::string(NextStageKey) + (FirstPassScene && hasNext ? next.front() : id);
    case EButtonType::ReStart:
      return std::string(NextStageKey) + id;
  }
  return {};
}

void EndGameRewardUIControl::OnClickButton(EButtonType inType) {
  // Lets one exit through per showing; further presses, the back key and the error box are ignored
  // until Show clears the flag.
  if (m_Leaving) return;
  m_Leaving = true;
  HideLevel();
  // Has to run before the stage control is told to change scene, so the callback still finds the
  // battle in place.
  if (CloseCallback) CloseCallback();
  const std::string key = FunctionKey(inType);
  engine::Log::Infof("[EndGameRewardUIControl] button {}: key '{}'", static_cast<int>(inType), key);
  // Without a current stage nothing is loaded, but the game still resumes and the panel still
  // closes.
  if (StageControl* stage = StageControl::Current()) {
    switch (inType) {
      case EButtonType::Next:
        stage->LoadNextScene(key);
        break;
      case EButtonType::BackLobby:
        stage->BackLobbyScene(key, false);
        TeachingControl::ResetNowTeachingID();
        break;
      case EButtonType::ReStart:
        stage->ReloadNowScene(key);
        break;
    }
  }
  GameControl::ResumeGame();
  // From here IsShowing no longer counts the panel as under way and OnBackKey ignores it.
  m_Showing = false;
  ClosePanel();
}
