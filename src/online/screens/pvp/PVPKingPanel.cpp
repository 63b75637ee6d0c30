/*
 * Runs the King window: its leaderboard, ticket area, countdowns and matching. Awake gives the
 * matcher its callbacks, and Start sets the cell filler before asking for the leaderboard. A list,
 * held or newly fetched, goes through ShowList, which copies it into the window before the cells
 * read it by index. Update rewrites the countdowns, while RefreshItem works out the ticket area on
 * enabling and after a rank reply. Callbacks that can outlive the window test their reference to
 * it before use.
 */
#include "online/screens/pvp/PVPKingPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/PathGuard.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/screens/PlayerCardPanel.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/Matchmaking.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPEntryItems.h"
#include "online/screens/pvp/PVPWindowFlow.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>
#include <utility>

// ---- row

void KingPlayerInfoUI::SetData(const KingRankData& inData) {
  // The whole record is kept because OnClick needs the role list, which none of the texts hold.
  KingScore = inData;
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(inData.Name));
  EngineHelper::SetTextValue(Rank.get(), std::to_string(inData.Rank));
  EngineHelper::SetTextValue(Score.get(), std::to_string(inData.Score));
  EngineHelper::SetTextValue(Kill.get(), std::to_string(inData.BossKill));
  EngineHelper::SetTextValue(Dead.get(), std::to_string(inData.Dead));
  EngineHelper::SetTextValue(Guild.get(), MarkupText::Plain(inData.Guild));
  AccountSubInfoUI::SetHeadIcon(inData.HeadPic, inData.HeadFrame, HeadPic.get(), HeadFrame.get());
  if (!Crown) return;
  // With three sprites, places 1 to 3 show sprites 0 to 2, while place 0 or 4 hides the crown.
  // Hiding matters because list rows are reused and could still show the crown of an earlier
  // entry.
  const bool crowned = inData.Rank >= 1 && inData.Rank <= static_cast<int>(CrownSprites.size());
  Crown->gameObject()->SetActive(crowned);
  if (crowned) ItemIconControl::GetIconSrpite(CrownSprites[inData.Rank - 1], Crown.get(), &IconAsyncControl);
}

void KingPlayerInfoUI::OnClick() {
  const std::vector<std::string> roles = KingScore.RoleIDs;
  PlayerCardPanel::ShowPanel(KingScore.Name, &roles, [](PlayerCardPanel*) {});
}

// ---- window

namespace {

::AccountManager* Root() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountManager.get();
}

}  // namespace

void PVPKingPanel::ShowPanel(std::function<void(PVPKingPanel*)> inCallback) {
  pvp_window::ShowOverToolBar<PVPKingPanel>(std::move(inCallback));
}

void PVPKingPanel::Awake() {
  Matcher.Owner = this;
  Matcher.SendMatch = [](PVPMatcher::MatchReply inReply) {
    ::MatchRoomManager* matchmaking = online_rooms::Matchmaking();
    if (!matchmaking) {
      // The matcher gets an error reply at once rather than none. The error object lives only for
      // this call, so the reply must not keep its address.
      const WWWError none("NoAccount", "no account to match with");
      inReply(&none, nullptr);
      return;
    }
    matchmaking->MatchPVPRoom(std::move(inReply));
  };
  Matcher.SceneID = SceneStaticData::PVPSceneStaticData ? SceneStaticData::PVPSceneStaticData->ID : std::string();
  Matcher.CanMatch = [] { return pvp_entry::HeldCount(::MatchRoomManager::KingEnterItemID) >= 1; };
  engine::Ref<PVPKingPanel> self = this;
  Matcher.InRoom = [self] {
    PVPKingPanel* panel = self.get();
    return panel ? panel->ProcessAIQuery() : engine::Task{};
  };
  Matcher.OnRefreshList = [self] {
    if (PVPKingPanel* panel = self.get()) panel->OnNetRefreshList();
  };
}

void PVPKingPanel::Start() {
  m_Started = true;
  // Set before the query below, because showing a list refills the cells through this function.
  if (LoopScrollRect) {
    engine::Ref<PVPKingPanel> self = this;
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (PVPKingPanel* panel = self.get()) panel->ShowRow(inCell, inIndex);
    };
  }
  QueryRank(WroldRankNextQueryTime);
  if (IsContinueFight) {
    // Cleared before matching starts, so that opening the window again later does not start
    // another match by itself.
    IsContinueFight = false;
    Matcher.Start(true);
  }
}

void PVPKingPanel::OnEnable() { RefreshItem(); }

void PVPKingPanel::OnDisable() {
  if (GNET::LobbyControl* lobby = Matcher.Context ? Matcher.Context->GetLobbyControl() : nullptr)
    lobby->OnContextDisable();
}

void PVPKingPanel::Update() {
  const float now = engine::Time::time();
  // LastUpdateTime holds the next due time, not the last one: an update at 12.3 sets 13.3, and
  // frames before that return here. Its start value of 0 lets the first frame write the texts.
  if (now < LastUpdateTime) return;
  LastUpdateTime = now + 1;
  EngineHelper::SetTextValue(TimeDescription.get(),
                             TextSource::GetFormat("UI_PVP_TimeDescription", TimeHelper::GetTimeStringToNextPVPEnterItemHour()));
  EngineHelper::SetTextValue(WeekResetTime.get(), TimeHelper::GetTimeStringToNextWeek());
}

void PVPKingPanel::RefreshItem() {
  EngineHelper::SetActivity(KingPlayerInfoUIPrefab.get(), false);
  if (!ItemCount) return;
  const int held = pvp_entry::HeldCount(::MatchRoomManager::KingEnterItemID);
  const int limit = pvp_entry::StackLimit(::MatchRoomManager::KingEnterItemID);
  EngineHelper::SetActivity(StartButton.get(), held > 0);
  EngineHelper::SetActivity(BlockStartButton.get(), held < 1);
  EngineHelper::SetTextValue(ItemCount.get(), " " + std::to_string(held) + "/" + std::to_string(limit));
  // At 3/5 the refill line shows; at 5/5 it is hidden together with whatever else sits under its
  // parent.
  if (TimeDescription && TimeDescription->transform()->parent())
    TimeDescription->transform()->parent()->gameObject()->SetActive(held != limit);
}

void PVPKingPanel::OnQueryWorldRank(bool isOn) {
  if (isOn) QueryRank(WroldRankNextQueryTime);
}

void PVPKingPanel::OnQueryPlayerRank(bool isOn) {
  if (isOn) QueryRank(PlayerRankNextQueryTime);
}

// The caller's timer is passed by reference and decides between a new request and the list already
// held. A request at 100 s sets it to 160, so a call with the same timer at 130 shows the held
// list without asking the server.
void PVPKingPanel::QueryRank(float& ioNextQueryTime) {
  ::MatchRoomManager* matchmaking = online_rooms::Matchmaking();
  if (!matchmaking) return;
  const float now = engine::Time::time();
  if (now < ioNextQueryTime) {
    ShowList(matchmaking->WorldKingRankDatas);
    return;
  }
  // Moved on before the reply arrives, so toggling the tab within the minute cannot send a second
  // request while the first is under way.
  ioNextQueryTime = now + kRankQuerySeconds;
  ConnectionUI::Show();
  engine::Ref<PVPKingPanel> self = this;
  matchmaking->QueryWorldKingRankDatas([self](const WWWError*, const ::KingRankDataList*) {
    // Comes first, so the waiting display goes away even when the window has closed meanwhile.
    ConnectionUI::Hide();
    PVPKingPanel* panel = self.get();
    ::MatchRoomManager* current = online_rooms::Matchmaking();
    if (!panel || !current) return;
    panel->ShowList(current->WorldKingRankDatas);
    panel->RefreshItem();
  });
}

void PVPKingPanel::ShowList(const ::KingRankDataList& inList) {
  // The copy must precede RefillCells, because ShowRow reads this member by index and the cell
  // count is taken from it.
  KingRankDataList = inList;
  if (PlayerInfoUI) {
    // SetData writes the guild name into the own row, and the score level then replaces it, so the
    // order matters.
    PlayerInfoUI->SetData(KingRankDataList.MyData);
    EngineHelper::SetTextValue(PlayerInfoUI->Guild.get(), TextSource::Get("UI_Activity_ScoreLevel") + ":" +
                                                              std::to_string(KingRankDataList.MyData.ScoreLevel()));
  }
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const int fight = account && account->Info ? account->Info->FightValue : 0;
  const KingPVPRewardStaticData* reward = KingPVPRewardStaticData::GetSingleStaticData(1, fight);
  if (reward && !reward->DropID.empty() && Reward) Reward->SetData(reward->DropID);
  if (LoopScrollRect) {
    LoopScrollRect->totalCount = static_cast<int>(KingRankDataList.RankList.size());
    LoopScrollRect->RefillCells();
  }
  const KingBuffSetting buff = KingRankDataList.Settings.NowBuffSetting();
  if (KingImage) {
    // The server names the picture; only a plain name under the boss
    // pictures' folder is loaded, and a failed load keeps the template's.
    std::string_view icon = buff.Icon;
    const std::string_view folder = activity_windows::MonsterImageFolder();
    // The folder is cut off when present and put back for the load, so a bare name and a name with
    // the folder lead to the same path. Only the remainder is checked, since the folder part would
    // keep it from being a plain file name.
    if (icon.substr(0, folder.size()) == folder) icon.remove_prefix(folder.size());
    if (PathGuard::IsPlainFileName(icon)) {
      engine::Ref<engine::Image> image = KingImage;
      FileSystem::Instance().LoadSpriteAsync(std::string(folder) + std::string(icon),
                                             [image](std::shared_ptr<engine::Sprite> inSprite) {
                                               if (image && inSprite) image->sprite = std::move(inSprite);
                                             });
    } else {
      engine::Log::Warningf("[PVPKingPanel] the king buff picture {} is not a picture name", buff.Icon);
    }
  }
  EngineHelper::SetTextValue(KingDescription.get(), buff.DescriptionText());
}

void PVPKingPanel::ShowRow(engine::Transform* inRow, int inIndex) {
  if (!inRow || inIndex < 0 || inIndex >= static_cast<int>(KingRankDataList.RankList.size())) return;
  KingPlayerInfoUI* row = inRow->gameObject()->GetComponent<KingPlayerInfoUI>();
  if (!row) return;
  const KingRankData& entry = KingRankDataList.RankList[inIndex];
  row->SetData(entry);
  if (!row->Name) return;
  const KingRankData& own = KingRankDataList.MyData;
  // No account id is compared: name, place and score must all agree, so an own entry whose score
  // differs between MyData and the list keeps the ordinary colour.
  const bool isOwn = entry.Name == own.Name && entry.Rank == own.Rank && entry.Score == own.Score;
  // Both branches set the colour, because a reused row would otherwise keep the own-row colour
  // after scrolling.
  if (isOwn && PlayerInfoUI && PlayerInfoUI->Name)
    row->Name->color = PlayerInfoUI->Name->color;
  else
    row->Name->color = engine::Color{0.2f, 0.2f, 0.2f, 1};
}

void PVPKingPanel::OnShowReward() {
  if (!KingRewardInfoPanel::IsPanelShow()) KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::King);
}

void PVPKingPanel::OnStore() { activity_windows::OpenActivityStore(ActivityStaticData::PVPActivityStaticData.get()); }

bool PVPKingPanel::IsOpenToStart() {
  ::AccountManager* root = Root();
  const ActivityStaticData* activity = ActivityStaticData::PVPActivityStaticData.get();
  const bool isOpen = activity && activity->CheckOpenTime(TimeHelper::NowTime());
  // The GM switch opens matching outside the activity's hours; without an activity row it is the
  // only way in.
  const bool isGM = root && root->VersionControlManager &&
                    root->VersionControlManager->IsVersionActive(VersionControlManager::GMVerID);
  return isOpen || isGM;
}

void PVPKingPanel::OnStartMatch() {
  if (!IsOpenToStart()) return;
  pvp_window::MatchAfterPicker(this, SceneStaticData::PVPSceneStaticData.get());
}

engine::Task PVPKingPanel::ProcessAIQuery() {
  engine::WaitForSeconds wait{MathHelper::RandomFloat(kMinWaitSeconds, kMaxWaitSeconds)};
  co_yield wait;
  // A first wait of 12 s puts the checks at about 12, 27, 42 and 57 s, and the task ends at about
  // 72 s, one gap after the last check.
  for (int check = 0; check < kAIChecks; ++check) {
    PVPRoomLayer& room = PVPRoomLayer::Current();
    // Asked anew at each check, as players come and go. Limiting it to the master keeps the
    // clients of one room from each asking for AI players.
    if (room.HasLobby() && room.IsRoomMaster() && room.PlayerCount() < ::MatchRoomManager::PVPCount) {
      engine::Log::Info("開始query ai");
      room.StartQueryAI();
    }
    engine::WaitForSeconds gap{kAICheckSeconds};
    co_yield gap;
  }
}

void PVPKingPanel::OnNetRefreshList() {
  engine::Log::Infof("King NetRefresh Count:{}", PVPRoomLayer::Current().PlayerCount());
  PVPMatcher::StartWhenFull();
}
