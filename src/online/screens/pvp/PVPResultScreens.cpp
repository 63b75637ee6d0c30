/*
 * Shows the intro and the results of PVP fights and leads the player out again. Panels arrive
 * through callbacks, so each is filled inside its callback from values captured there, and the
 * battle policy is reached through a token that tells whether it still exists. A King result can
 * arrive before the panel's Start, so a flag rather than the call order decides when the exit
 * opens. Both result windows can offer another fight; accepting sets the mode's static flag and
 * then leaves through OnExit.
 */
#include "online/screens/pvp/PVPResultScreens.h"

#include "app/GameControl.h"
#include "battle/hud/results/ContinueFightPanel.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "net/GameNetworkHelper.h"
#include "net/WWWManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/policies/PVPBattlePolicy.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPEntryItems.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <utility>

namespace {

const ::AccountData* Account() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData(); }

// The next fight is offered when the stage was entered for continuous
// fighting and a ticket is left; yes marks the mode's window to match again
// when the lobby reopens it, and runs the exit.
void OfferFightOn(std::string_view inTicket, bool& outContinueFight, std::function<void()> inExit) {
  StageControl* stages = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->StageControl.get();
  if (!stages || !stages->CurrentLevelInfo || !stages->CurrentLevelInfo->IsContinuousFight) return;
  if (pvp_entry::HeldCount(inTicket) < 1) return;
  // The address is used after this call has returned, so the flag must be static; both callers
  // pass a static member of the mode's window.
  bool* flag = &outContinueFight;
  ContinueFightPanel::ShowPanel([flag, inExit = std::move(inExit)](bool isGoOn) {
    // A no leaves the result window as it is. On yes the flag is set before the exit runs, since
    // the exit leads towards the window that reads it.
    if (!isGoOn) return;
    *flag = true;
    if (inExit) inExit();
  });
}

}  // namespace

// ---- King result

void KingResultPanel::ShowPanel(::PVPBattlePolicy* inPolicy, std::function<void()> inCallback) {
  // The policy can be destroyed while the panel loads, and the raw pointer alone would not show
  // it. The token taken here tells the callback whether to pass on the policy or null.
  std::weak_ptr<int> alive = inPolicy ? inPolicy->Alive() : std::weak_ptr<int>();
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    engine::Log::Warning("[KingResultPanel] no canvas to show it on");
    return;
  }
  canvas->ShowPanelAsync<KingResultPanel>(
      std::string(Name), [inPolicy, alive, inCallback = std::move(inCallback)](KingResultPanel* panel) {
        if (!panel) return;
        // Must come before RefleshData, which reads the scores through the stored policy and lists
        // nothing without one.
        panel->SetPolicy(alive.expired() ? nullptr : inPolicy);
        panel->RefleshData();
        panel->Callback = inCallback;
        engine::Log::Info("[KingResultPanel] shown");
      });
}

void KingResultPanel::OnScoreUpdate() {
  CanvasControl* canvas = Canvas();
  // A score change before the panel exists needs no handling, as the panel reads the current
  // scores when it is shown.
  if (!canvas || !canvas->ContainPanel(Name)) return;
  canvas->GetPanelAsync<KingResultPanel>(std::string(Name), [](KingResultPanel* panel) {
    if (panel) panel->RefleshData();
  });
}

void KingResultPanel::ProcessKingResult(const KingResult& inResult) {
  if (inResult.Error == WWWManager::SessionError) {
    GameNetworkHelper::OnSessionError();
    return;
  }
  GameControl* game = GameControl::Existing();
  StageManager* stage = game && game->AccountManager ? game->StageManager() : nullptr;
  // Done before the panel is looked for, so the result data is processed even when there is no
  // canvas to show it on.
  if (stage && inResult.ResultData) stage->ProcessEndSceneResult(&*inResult.ResultData, {}, true);
  engine::Log::Infof("[KingResultPanel] gained score {}", inResult.GotScore());
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<KingResultPanel>(std::string(Name), [inResult](KingResultPanel* panel) {
    if (!panel) return;
    if (panel->AddScoreText) {
      panel->AddScoreText->gameObject()->SetActive(true);
      panel->AddScoreText->text = TextSource::GetFormat("UI_Activity_GotScore", inResult.GotScore());
    }
    if (panel->ItemListUIControl)
      panel->ItemListUIControl->Items(inResult.ResultData ? inResult.ResultData->ItemList : std::vector<ItemData>{});
    // Set last, and also when ResultData is absent: ProcessExit waits for it, so a result without
    // data gives an empty item list but still lets the player leave.
    panel->IsGotResult = true;
  });
}

void KingResultPanel::SetPolicy(::PVPBattlePolicy* inPolicy) {
  policy_ = inPolicy;
  policyAlive_ = inPolicy ? inPolicy->Alive() : std::weak_ptr<int>();
}

void KingResultPanel::Start() {
  if (KingPlayerInfoUIPrefab) KingPlayerInfoUIPrefab->gameObject()->SetActive(false);
  RefleshData();
  // A result that came before the window was made is kept.
  if (ItemListUIControl && !IsGotResult) ItemListUIControl->Items({});
  StartCoroutine(ProcessExit());
}

void KingResultPanel::RefleshData() {
  // The rows are rebuilt from scratch at each refresh. The template is not in this list and so
  // survives for the next round.
  for (const engine::Ref<::KingPlayerInfoUI>& row : KingPlayerInfoUIList)
    if (row) engine::Destroy(row->gameObject());
  KingPlayerInfoUIList.clear();
  const ::PVPBattlePolicy* policy = Policy();
  if (!policy || !KingPlayerInfoUIPrefab) return;
  std::vector<const GNET::BattlePolicy::KingScoreRecord*> records;
  for (const auto& [id, record] : policy->KingFightScoreData.ScoreMap) records.push_back(&record);
  // Scores of 30, 50 and 30 get places 2, 1 and 3: highest first, with equal scores keeping the
  // order of ScoreMap, so that ties do not swap places between refreshes.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto* a, const auto* b) { return a->ScoreData.Score > b->ScoreData.Score; });
  const ::AccountData* account = Account();
  const std::string own = account && account->Info ? account->Info->_id : std::string();
  engine::Transform* parent = KingPlayerInfoUIPrefab->transform()->parent();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A copy, because the place is worked out for this list and must not be written into the
    // policy's record.
    KingRankData data = records[i]->ScoreData;
    data.Rank = static_cast<int>(i) + 1;
    ::KingPlayerInfoUI* row = FileSystem::InstantiateObject(KingPlayerInfoUIPrefab.get());
    if (!row) continue;
    row->gameObject()->SetActive(true);
    row->transform()->SetParent(parent, false);
    row->SetData(data);
    // Has to follow SetData, which writes the uncoloured name. Only the colour tag is meant as
    // markup; the name itself stays plain.
    if (!own.empty() && records[i]->ScoreID == own && row->Name)
      row->Name->text = "<color=#F9B4AC>" + MarkupText::Plain(data.Name) + "</color>";
    KingPlayerInfoUIList.push_back(row);
  }
  AssetBundleControl::ResetFont(gameObject());
}

// Both the delay and the result hold the exit back. A result that comes within the delay shows the
// button when the delay ends; a later one shows it once the per-frame check sees the flag. The
// offer to fight on follows both.
engine::Task KingResultPanel::ProcessExit() {
  EngineHelper::SetActivity(ExitButton.get(), false);
  // Real time: the battle's end may have stopped the game clock.
  co_yield engine::WaitForSecondsRealtime{kExitDelaySeconds};
  while (!IsGotResult) co_yield engine::NextFrame{};
  EngineHelper::SetActivity(ExitButton.get(), true);
  engine::Ref<KingResultPanel> self = this;
  OfferFightOn(::MatchRoomManager::KingEnterItemID, PVPKingPanel::IsContinueFight, [self] {
    if (KingResultPanel* panel = self.get()) panel->OnExit();
  });
}

void KingResultPanel::OnExit() {
  // The callback is moved into a local first, so it stays alive if running it destroys this panel.
  if (std::function<void()> callback = std::move(Callback)) callback();
}

// ---- one-against-one intro

void PVP1V1StartPanel::ShowPanel(std::function<void(PVP1V1StartPanel*)> inCallback) {
  UIPanel<PVP1V1StartPanel>::ShowPanel(
      [inCallback = std::move(inCallback)](PVP1V1StartPanel* panel) {
        // As the last sibling it is drawn over the other panels under the same parent.
        if (panel) panel->transform()->SetAsLastSibling();
        if (inCallback) inCallback(panel);
      },
      false);
}

void PVP1V1StartPanel::HidePanel() {
  CanvasControl* canvas = Canvas();
  if (!canvas || !canvas->IsPanelShow(Name)) return;
  canvas->GetPanelAsync<PVP1V1StartPanel>(std::string(Name), [](PVP1V1StartPanel* panel) {
    if (!panel) return;
    panel->Close();
    panel->ClosePanel();
  });
}

void PVP1V1StartPanel::Close() {
  if (AniControl) AniControl->SetTrigger(CloseTrigger);
}

void PVP1V1StartPanel::Start() {
  const ::AccountData* account = Account();
  const std::string own = account && account->Info ? account->Info->_id : std::string();
  EngineHelper::SetTextValue(MyName.get(), account && account->Info ? MarkupText::Plain(account->Info->Name) : "");
  std::vector<std::string> enemyRoles;
  const ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  if (room && room->NetPlayerInfoMap) {
    for (const auto& [id, player] : *room->NetPlayerInfoMap) {
      // The opponent is whoever does not carry the own account id. Were there several, the last
      // one in the map would be shown.
      if (player.ID() == own) continue;
      EngineHelper::SetTextValue(EnemyName.get(), MarkupText::Plain(player.Name));
      enemyRoles = player.RoleIDs;
    }
  }
  ShowRoles(EnemyRoles, enemyRoles);
  std::vector<std::string> myRoles;
  StageControl* stages = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->StageControl.get();
  if (stages && stages->CurrentLevelInfo) {
    // Helpers are appended after the own roles, so with two roles and one helper the helper takes
    // the third picture.
    for (const RoleDataAndPetData& role : stages->CurrentLevelInfo->Roles) myRoles.push_back(role.RoleData.StaticID);
    for (const RoleDataAndPetData& role : stages->CurrentLevelInfo->Helpers) myRoles.push_back(role.RoleData.StaticID);
  }
  ShowRoles(MyRoles, myRoles);
}

void PVP1V1StartPanel::ShowRoles(const std::vector<engine::Ref<engine::Image>>& inImages,
                                 const std::vector<std::string>& inRoleIDs) {
  // Driven by the pictures, not the ids: with three pictures and two ids the third picture is
  // hidden, and ids beyond the pictures are ignored. An id without a table row hides its picture
  // too.
  for (std::size_t k = 0; k < inImages.size(); ++k) {
    engine::Ref<engine::Image> image = inImages[k];
    if (!image) continue;
    const CharacterStaticData* row = k < inRoleIDs.size() ? CharacterStaticData::GetStaticData(inRoleIDs[k]) : nullptr;
    image->gameObject()->SetActive(row != nullptr);
    if (!row) continue;
    FileSystem::Instance().LoadSpriteAsync(row->Image, [image](std::shared_ptr<engine::Sprite> sprite) {
      if (!image) return;
      if (sprite)
        image->sprite = sprite;
      else
        image->gameObject()->SetActive(false);
    });
  }
}

// ---- one-against-one result

void PVP1V1ResultPanel::ShowPanel(const ::PVP1V1Result& inResult, std::function<void()> inCallback) {
  engine::Log::Infof("[PVP1V1ResultPanel] shown: win {}, draw {}, score {} (+{})", inResult.IsWin, inResult.IsDraw,
                     inResult.NowScore, inResult.AddScore);
  UIPanel<PVP1V1ResultPanel>::ShowPanel([inResult, inCallback = std::move(inCallback)](PVP1V1ResultPanel* panel) {
    if (!panel) {
      // Nothing to leave: go on as if the player had.
      if (inCallback) inCallback();
      return;
    }
    panel->transform()->SetAsLastSibling();
    panel->Callback = inCallback;
    panel->SetResult(inResult);
  });
}

void PVP1V1ResultPanel::SetResult(const ::PVP1V1Result& inResult) {
  // The filtering below works on this copy, so the caller's result keeps its zero-count items.
  PVP1V1Result = inResult;
  // Items the room gave none of are not listed.
  if (PVP1V1Result.ResultData)
    std::erase_if(PVP1V1Result.ResultData->ItemList, [](const ItemData& inItem) { return inItem.Count == 0; });
  if (ItemListUIControl)
    ItemListUIControl->Items(PVP1V1Result.ResultData ? PVP1V1Result.ResultData->ItemList : std::vector<ItemData>{});
  // A win outranks a draw, so just one of the three outcomes is shown: IsWin together with IsDraw
  // shows the win, and neither shows the loss.
  const bool draw = PVP1V1Result.IsDraw && !PVP1V1Result.IsWin;
  EngineHelper::SetActivity(WinObject.get(), PVP1V1Result.IsWin);
  EngineHelper::SetActivity(LostObject.get(), !PVP1V1Result.IsWin && !draw);
  EngineHelper::SetActivity(DrawObject.get(), draw);
  EngineHelper::SetTextValue(NowScore.get(), std::to_string(PVP1V1Result.NowScore));
  EngineHelper::SetTextValue(AddScore.get(), std::to_string(PVP1V1Result.AddScore));
}

// The result is already known when this window is asked for, so the offer needs no waiting
// coroutine as in the King window.
void PVP1V1ResultPanel::Start() {
  engine::Ref<PVP1V1ResultPanel> self = this;
  OfferFightOn(::PVP1V1Manager::EnterItemID, PVP1V1Panel::IsContinueFight, [self] {
    if (PVP1V1ResultPanel* panel = self.get()) panel->OnExit();
  });
}

void PVP1V1ResultPanel::OnExit() {
  if (std::function<void()> callback = std::move(Callback)) callback();
}
