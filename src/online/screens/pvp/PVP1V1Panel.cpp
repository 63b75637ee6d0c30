/*
 * Runs the entry window for one against one battles: entry items, own rank, rank board, timers and
 * matching. Awake wires the callbacks of Matcher and has to come before Start, which may begin a
 * match at once when IsContinueFight is set. In a room, ProcessAIQuery asks for an AI after a wait
 * if the player is still alone, and OnNetRefreshList starts the room once it is full; both act
 * only for the room master. RefreshItem decides from the number of entry items held whether the
 * start button can be pressed.
 */
#include "online/screens/pvp/PVP1V1Panel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "online/PVP1V1Manager.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPEntryItems.h"
#include "online/screens/pvp/PVPWindowFlow.h"
#include "online/screens/rankings/RankItemUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>
#include <utility>

namespace {

::PVP1V1Manager* Duels() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  return root ? root->PVP1V1Manager.get() : nullptr;
}

}  // namespace

void PVP1V1Panel::ShowPanel(std::function<void(PVP1V1Panel*)> inCallback) {
  pvp_window::ShowOverToolBar<PVP1V1Panel>(std::move(inCallback));
}

void PVP1V1Panel::Awake() {
  Matcher.Owner = this;
  // The manager is looked up for each request, not kept. Without one the matcher still gets a
  // reply, an error, instead of waiting for an answer that never comes.
  Matcher.SendMatch = [](PVPMatcher::MatchReply inReply) {
    ::PVP1V1Manager* duels = Duels();
    if (!duels) {
      // Lives on the stack, so the reply may use the pointer only during the call.
      const WWWError none("NoAccount", "no account to match with");
      inReply(&none, nullptr);
      return;
    }
    duels->MatchPVP1V1Room(std::move(inReply));
  };
  Matcher.SceneID = SceneStaticData::PVP1V1SceneStaticData ? SceneStaticData::PVP1V1SceneStaticData->ID : std::string();
  engine::Ref<PVP1V1Panel> self = this;
  Matcher.InRoom = [self] {
    PVP1V1Panel* panel = self.get();
    // The matcher expects a task in either case, so a panel that is gone gives an empty one.
    return panel ? panel->ProcessAIQuery() : engine::Task{};
  };
  Matcher.OnRefreshList = [self] {
    if (PVP1V1Panel* panel = self.get()) panel->OnNetRefreshList();
  };
}

void PVP1V1Panel::Start() {
  if (LoopScrollRect) {
    engine::Ref<PVP1V1Panel> self = this;
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (PVP1V1Panel* panel = self.get()) panel->ShowRow(inCell, inIndex);
    };
    // The list stays empty until the rank query below brings a board.
    LoopScrollRect->totalCount = 0;
    LoopScrollRect->RefillCells();
  }
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const int fight = account && account->Info ? account->Info->FightValue : 0;
  const KingPVPRewardStaticData* reward = KingPVPRewardStaticData::GetSingle1V1StaticData(fight);
  // Without a matching reward row or a drop ID, the reward item is left as it was.
  if (reward && !reward->DropID.empty() && Reward) Reward->SetData(reward->DropID);
  if (::PVP1V1Manager* duels = Duels()) {
    engine::Ref<PVP1V1Panel> self = this;
    duels->QueryPVP1V1RankRankDatas([self](const WWWError*, const ::RankDataList* inBoard) {
      PVP1V1Panel* panel = self.get();
      // The answer may arrive after the window is gone. The error is not read: without a board the
      // list simply keeps its zero rows.
      if (!panel || !inBoard) return;
      if (panel->PlayerRankUI) {
        panel->PlayerRankUI->SetRankData(inBoard->PlayerData);
        EngineHelper::SetTextValue(panel->PlayerRankUI->SecondValue.get(),
                                   TextSource::Get("UI_Activity_ScoreLevel") + ":" +
                                       std::to_string(PVP1V1Score::GetScoreLevel(inBoard->PlayerData.Value)));
      }
      if (panel->LoopScrollRect) {
        panel->LoopScrollRect->totalCount = static_cast<int>(inBoard->Ranks.size());
        panel->LoopScrollRect->RefillCells();
      }
      panel->RefreshItem();
    });
  }
  // The button's state carries the result of RefreshItem, so matching resumes only with an entry
  // item in hand. Otherwise the flag stays set.
  if (IsContinueFight && StartButton && StartButton->interactable) {
    IsContinueFight = false;
    Matcher.Start(true);
  }
}

void PVP1V1Panel::OnEnable() { RefreshItem(); }

void PVP1V1Panel::Update() {
  const float now = engine::Time::time();
  // LastUpdateTime holds the time the next update is due, not the last one: after an update at
  // 10.0 the texts are next written at 11.0 or later.
  if (now < LastUpdateTime) return;
  LastUpdateTime = now + 1;
  EngineHelper::SetTextValue(TimeTip.get(),
                             TextSource::GetFormat("UI_PVP_TimeDescription", TimeHelper::GetTimeStringToNextPVPEnterItemHour()));
  EngineHelper::SetTextValue(WeekResetTime.get(), TimeHelper::GetTimeStringToNextWeek());
}

void PVP1V1Panel::RefreshItem() {
  const int held = pvp_entry::HeldCount(::PVP1V1Manager::EnterItemID);
  const int limit = pvp_entry::StackLimit(::PVP1V1Manager::EnterItemID);
  // With a limit of 5, three held items read " 3/5" and none read " 0 /5".
  EngineHelper::SetTextValue(ItemCount.get(), held > 0 ? " " + std::to_string(held) + "/" + std::to_string(limit)
                                                       : " 0 /" + std::to_string(limit));
  // Hides the tip's whole parent, label included, when the count equals the limit.
  if (TimeTip && TimeTip->transform()->parent())
    TimeTip->transform()->parent()->gameObject()->SetActive(held != limit);
  // The same threshold as in OnMatch; the button and its replacement object are switched in
  // opposite directions.
  if (StartButton) StartButton->interactable = held >= 1;
  EngineHelper::SetActivity(HideStartButton.get(), held < 1);
}

void PVP1V1Panel::ShowRow(engine::Transform* inRow, int inIndex) {
  ::PVP1V1Manager* duels = Duels();
  // Reads the manager's own board at the time of the call, so without a manager the cell keeps its
  // content.
  if (duels) RankItemUI::ShowEntry(inRow, duels->RankDataList, inIndex);
}

void PVP1V1Panel::OnReward() {
  // A second press while the table is open does nothing.
  if (!KingRewardInfoPanel::IsPanelShow()) KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::PVP1V1);
}

void PVP1V1Panel::OnStore() { activity_windows::OpenActivityStore(ActivityStaticData::PVP1V1ActivityStaticData.get()); }

void PVP1V1Panel::OnMatch() {
  // Counted again at the press, since the button shows only the state of the last RefreshItem.
  if (pvp_entry::HeldCount(::PVP1V1Manager::EnterItemID) < 1) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_ItemNotEnough"), {});
    return;
  }
  pvp_window::MatchAfterPicker(this, SceneStaticData::PVP1V1SceneStaticData.get());
}

engine::Task PVP1V1Panel::ProcessAIQuery() {
  engine::WaitForSeconds wait{MathHelper::RandomFloat(kMinWaitSeconds, kMaxWaitSeconds)};
  co_yield wait;
  // Fetched after the wait, because the room may have filled, closed or changed its master
  // meanwhile. A count of 1 means that nobody else has joined.
  PVPRoomLayer& room = PVPRoomLayer::Current();
  if (room.HasLobby() && room.IsRoomMaster() && room.PlayerCount() == 1) {
    engine::Log::Info("開始query ai");
    room.StartQueryAI();
  }
}

void PVP1V1Panel::OnNetRefreshList() {
  PVPRoomLayer& room = PVPRoomLayer::Current();
  const int needed = room.RoomStagePlayerCount();
  // A needed count of 0 or less would pass the comparison with the player count, so it is ruled
  // out first. With 2 needed, one player returns here and two go on, but only on the master's
  // side, so the room is not started from both.
  if (needed <= 0 || room.PlayerCount() < needed || !room.IsRoomMaster()) return;
  engine::Log::Info("Start room!!!!!!!!!!!!!!!!!!!!!!!!!!!");
  room.StartRoom();
}
