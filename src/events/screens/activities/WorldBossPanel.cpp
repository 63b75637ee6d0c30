/*
 * Shows the world boss window: the boss card, the account's own standing, the damage ranking and
 * the way into the fight. Start, showing the window and its toggle go through QueryServerData,
 * which asks the server or, soon after the last query, redraws what WorldBossManager holds;
 * FixedUpdate asks again when the boss returns. Each answer runs DisplayWorldBossInfo and then
 * DisplayRanking, and that order matters, because the first sets the boss data and MyRank that the
 * second reads. Entering goes through the stage picker to a match, and a null boss draws
 * placeholders.
 */
#include "events/screens/activities/WorldBossPanel.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/UIEvent.h"
#include "events/ActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/activities/SoloRoomMatch.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/WorldBossData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/RewardUIItem.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "online/screens/pvp/KingRewardInfoPanel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPWindowFlow.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <chrono>
#include <string>
#include <utility>

namespace {

::AccountManager* Root() {
  // Each lookup here starts again from the game and gives null when a link is missing, so callers
  // test the result.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

::WorldBossManager* Bosses() {
  ::AccountManager* root = Root();
  return root ? root->WorldBossManager.get() : nullptr;
}

const ::AccountData* Account() {
  ::AccountManager* root = Root();
  return root ? root->AccountData.get() : nullptr;
}

std::string AccountID() {
  const ::AccountData* account = Account();
  return account && account->Info ? account->Info->_id : std::string();
}

const engine::Color kOwnNameColor{0.6f, 0.4f, 0.0f, 1.0f};

}  // namespace

// ---- boss card

void WorldBossInfoUI::SetWorldBossData(std::shared_ptr<::WorldBossData> inData) {
  // Null data leaves the card as last drawn and, being stored, also stops Update from touching it.
  m_WorldBossData = std::move(inData);
  if (!m_WorldBossData) return;
  const WorldBossInfo& info = m_WorldBossData->Info;
  const ::SceneStaticData* stage = info.SceneStaticData();
  EngineHelper::SetTextValue(Name.get(), stage ? stage->SceneName() : std::string());
  if (LevelValue) {
    const int level = stage ? stage->MinLevel : 0;
    EngineHelper::SetActivity(LevelValue.get(), level != 0);
    if (level != 0) EngineHelper::SetTextValue(LevelValue.get(), TextSource::Get("UI_GuildBossFightValue") + std::to_string(level));
  }
  if (MonsterIcon && stage)
    if (GameControl* game = GameControl::Existing())
      game->StartCoroutine(DayActivitySceneUI::LoadMonsterImage(MonsterIcon, stage->BossPicture));
  EngineHelper::SetActivity(ValueBarRoot.get(), !info.IsDead);
  // Put back to the living look first, as an earlier dead boss may have hidden this text or shown
  // the kill mark.
  EngineHelper::SetActivity(Damage.get(), true);
  EngineHelper::SetActivity(KillGameObject.get(), false);
  if (!info.IsDead) {
    // Despite its name the value fills the bar, and the same number goes into the damage text.
    const float left = info.NowLeaveTime();
    if (ValueBar) ValueBar->fillAmount = left;
    EngineHelper::SetTextValue(Damage.get(), TextSource::GetFormat("UI_WorldBossDamageTitle", left));
    return;
  }
  EngineHelper::SetActivity(KillGameObject.get(), true);
  EngineHelper::SetActivity(ValueBarRoot.get(), false);
  // A dead boss announces the reward until EndTime; from that moment on the text is hidden.
  if (TimeHelper::NowTime() < info.EndTime)
    EngineHelper::SetTextValue(Damage.get(), TextSource::Get("UI_GuildBossRewardTitle"));
  else
    EngineHelper::SetActivity(Damage.get(), false);
}

void WorldBossInfoUI::Update() {
  if (m_WorldBossData) EngineHelper::SetActivity(TimeOutGameObject.get(), false);
}

// ---- window

void WorldBossPanel::ShowPanel(std::function<void(WorldBossPanel*)> inCallback) {
  pvp_window::ShowOverToolBar<WorldBossPanel>(std::move(inCallback));
}

void WorldBossPanel::SetNextQueryTime() { NextQueryTime = engine::Time::time() + kQueryInterval; }

void WorldBossPanel::Start() {
  // Until this is set OnEnable and OnToggle ask for nothing, so the first query is made below,
  // once the row callback is in place and the dashes are drawn.
  IsStart = true;
  if (RankingScrollView) {
    engine::Ref<WorldBossPanel> self = this;
    RankingScrollView->fillCell = [self](engine::Transform* inRow, int inIndex) {
      if (WorldBossPanel* panel = self.get()) panel->DisplayRankingItem(inRow, inIndex);
    };
  }
  SetWorldBossData(nullptr);
  QueryServerData();
}

void WorldBossPanel::OnEnable() {
  if (IsStart) QueryServerData();
}

void WorldBossPanel::QueryServerData() {
  // Within kQueryInterval of the last query nothing is sent: reopening the window redraws from the
  // data at hand.
  if (engine::Time::time() < NextQueryTime) {
    DisplayWorldBossInfo();
    DisplayRanking();
    return;
  }
  SetNextQueryTime();
  OnQueryServerData();
}

void WorldBossPanel::OnQueryServerData() {
  ::WorldBossManager* bosses = Bosses();
  if (!bosses) return;
  engine::Ref<WorldBossPanel> self = this;
  // Neither the error nor the data passed in is used. The redraw reads the manager, so after a
  // failed query the window shows whatever the manager still holds.
  bosses->QueryWorldBossDatas([self](const WWWError*, const std::shared_ptr<::WorldBossData>&) {
    WorldBossPanel* panel = self.get();
    if (!panel) return;
    panel->DisplayWorldBossInfo();
    panel->DisplayRanking();
  });
}

void WorldBossPanel::DisplayWorldBossInfo() {
  ::WorldBossManager* bosses = Bosses();
  SetWorldBossData(bosses ? bosses->WorldBossData() : nullptr);
}

void WorldBossPanel::FixedUpdate() {
  if (!m_WorldBossData || !BossReBornCheck) return;
  const ::WorldBossManager* bosses = Bosses();
  if (!bosses || !bosses->WorldBossData()) return;
  const DateTime now = TimeHelper::NowTime();
  const DateTime next = bosses->GetNextReBornTime(now);
  // With a return at 12:00 this holds from 12:00 until just before kReBornWatchMinutes later, so a
  // window opened long afterwards doesn't ask a second time.
  if (now >= next && next > now - std::chrono::minutes(kReBornWatchMinutes)) {
    // Cleared before the query, so the following steps don't send it again while the answer is
    // under way. This query passes over the interval and leaves NextQueryTime as it was.
    BossReBornCheck = false;
    OnQueryServerData();
  }
}

// Writes the account's score level into the row's guild field. It has to follow any
// MyKingPlayerInfoUI->SetData, which is given a whole ranking entry, or the level could be
// overwritten.
void WorldBossPanel::ShowOwnBand() {
  if (!MyKingPlayerInfoUI || !m_WorldBossData) return;
  EngineHelper::SetTextValue(MyKingPlayerInfoUI->Guild.get(),
                             TextSource::Get("UI_Activity_ScoreLevel") + ":" +
                                 std::to_string(m_WorldBossData->GetPlayerWorldBossLevel(AccountID())));
}

void WorldBossPanel::SetWorldBossData(std::shared_ptr<::WorldBossData> inData) {
  m_WorldBossData = std::move(inData);
  if (!m_WorldBossData) {
    for (engine::Text* text : {RankText.get(), DamageTotalText.get(), DamageMaxText.get(), JoinCountText.get()})
      EngineHelper::SetTextValue(text, "-");
    EngineHelper::SetTextValue(StatusTipText.get(), "");
    if (MyKingPlayerInfoUI) {
      // SetData takes a number for the rank, so the dashes are written over it afterwards; the
      // other way round the number could show.
      KingRankData placeholder;
      placeholder.Rank = 9999;
      MyKingPlayerInfoUI->SetData(placeholder);
      EngineHelper::SetTextValue(MyKingPlayerInfoUI->Score.get(), "-");
      EngineHelper::SetTextValue(MyKingPlayerInfoUI->Rank.get(), "-");
      EngineHelper::SetTextValue(MyKingPlayerInfoUI->Guild.get(), "");
    }
    return;
  }
  const ::WorldBossData& data = *m_WorldBossData;
  const std::string aid = AccountID();
  if (MyKingPlayerInfoUI) EngineHelper::SetTextValue(MyKingPlayerInfoUI->Name.get(), TextSource::Get("UI_Activity_PVPMyRank"));
  ShowOwnBand();
  const ::SceneStaticData* stage = data.Info.SceneStaticData();
  const ::ActivityStaticData* activity = stage ? ::ActivityStaticData::GetStaticData(stage->Activity) : nullptr;
  ::AccountManager* root = Root();
  const int left = root && root->ActivityManager && stage ? root->ActivityManager->GetNowCanJoinCount(stage->Activity) : 0;
  EngineHelper::SetTextValue(JoinCountText.get(),
                             std::to_string(left) + " / " + std::to_string(activity ? activity->Count : 0));
  // MyRank is taken here for the ranking drawn later. An account with no damage yet keeps the
  // texts as they are, such as the dashes from Start.
  if (const PlayerWorldBossDamage* own = data.GetPlayerWorldBossDamage(aid)) {
    MyRank = own->Rank;
    EngineHelper::SetTextValue(RankText.get(), std::to_string(own->Rank));
    EngineHelper::SetTextValue(DamageTotalText.get(), std::to_string(own->Damage));
    EngineHelper::SetTextValue(DamageMaxText.get(), std::to_string(own->MaxDamage));
  }
  const ::AccountData* account = Account();
  const int energy = account && stage ? account->GetSceneEnergy(*stage) : 0;
  if (Reward)
    if (const KingPVPRewardStaticData* row =
            KingPVPRewardStaticData::GetSingleWorldBossStaticData(account && account->Info ? account->Info->FightValue : 0))
      Reward->SetData(row->DropID);
  if (energy > 0) {
    EngineHelper::SetActivity(EnergyGameObject.get(), true);
    if (NeedEnergyText && NeedEnergyText->transform()->parent())
      EngineHelper::SetActivity(NeedEnergyText->transform()->parent()->gameObject(), true);
    EngineHelper::SetTextValue(NeedEnergyText.get(), std::to_string(energy));
  } else {
    EngineHelper::SetActivity(EnergyGameObject.get(), false);
  }
  // With 0 tries left the button is blocked for a living and a dead boss alike; the branch below
  // lifts the block for a living boss with at least 1.
  if (left < 1) {
    if (StartButton) StartButton->interactable = false;
    EngineHelper::SetActivity(BlockStartButton.get(), true);
    EngineHelper::SetTextValue(NeedEnergyText2.get(), std::to_string(energy));
  }
  EngineHelper::SetActivity(StatusTipText.get(), true);
  if (data.Info.IsDead) {
    EngineHelper::SetTextValue(StartText.get(), TextSource::Get("UI_WorldBossClose"));
    EngineHelper::SetTextValue(StatusTipText.get(), TextSource::Get("UI_Activity_TimeRebirth"));
  } else {
    if (left > 0) {
      if (StartButton) StartButton->interactable = true;
      EngineHelper::SetActivity(BlockStartButton.get(), false);
    }
    EngineHelper::SetTextValue(StartText.get(), TextSource::Get("UI_WorldBossEnterScene"));
    EngineHelper::SetTextValue(StatusTipText.get(), TextSource::Get("UI_Activity_TimeEnd"));
  }
  if (WorldBossInfoUI) WorldBossInfoUI->SetWorldBossData(m_WorldBossData);
}

void WorldBossPanel::SetRankDataList(std::vector<KingRankData> inList) {
  // The rows must be replaced before the refill, because fillCell reads them by index.
  m_RankDataList = std::move(inList);
  if (!RankingScrollView) return;
  RankingScrollView->totalCount = static_cast<int>(m_RankDataList.size());
  RankingScrollView->RefillCells(0);
}

void WorldBossPanel::DisplayRanking() {
  if (!m_WorldBossData) return;
  // Emptied first, so the refill that follows starts from no rows instead of from those of the
  // earlier ranking.
  SetRankDataList({});
  SetRankDataList(m_WorldBossData->GetRankDatas());
  ProcessKingPlayerInfoUI();
}

void WorldBossPanel::DisplayRankingItem(engine::Transform* inRow, int inIndex) {
  KingPlayerInfoUI* row = inRow ? inRow->gameObject()->GetComponent<KingPlayerInfoUI>() : nullptr;
  if (!row || inIndex < 0 || inIndex >= static_cast<int>(m_RankDataList.size())) return;
  const KingRankData& entry = m_RankDataList[inIndex];
  row->SetData(entry);
  // Rows are reused, so the colour is set in both cases; otherwise another player could keep the
  // colour of the account's own row.
  const engine::Color usual = KingPlayerInfoUIPrefab && KingPlayerInfoUIPrefab->Name ? KingPlayerInfoUIPrefab->Name->color
                                                                                     : engine::Color::white();
  EngineHelper::SetTextColor(row->Name.get(), entry.Rank == MyRank ? kOwnNameColor : usual);
  EngineHelper::SetTextValue(row->Score.get(), ScoreText(static_cast<std::size_t>(inIndex)));
}

// Takes entry i of Damages for ranking row i, so GetRankDatas must keep that order. A damage of
// 5000000000, too large for 32 bits, is printed in full; past the end of Damages the row's own
// score is used.
std::string WorldBossPanel::ScoreText(std::size_t inIndex) const {
  // The row's score holds 32 bits; the damage it stands for may not fit.
  if (m_WorldBossData && inIndex < m_WorldBossData->Damages.size())
    return std::to_string(m_WorldBossData->Damages[inIndex].Damage);
  return inIndex < m_RankDataList.size() ? std::to_string(m_RankDataList[inIndex].Score) : std::string();
}

void WorldBossPanel::ProcessKingPlayerInfoUI() {
  if (m_RankDataList.empty() || !MyKingPlayerInfoUI) return;
  // Starts from the last entry and searches when its rank isn't MyRank. With ranks 1, 2, 3 and
  // MyRank 2 the second entry is taken; with no match the last one stays.
  const KingRankData* shown = &m_RankDataList.back();
  if (shown->Rank != MyRank)
    for (const KingRankData& entry : m_RankDataList)
      if (entry.Rank == MyRank) {
        shown = &entry;
        break;
      }
  MyKingPlayerInfoUI->SetData(*shown);
  // The distance from the start of the list is the entry's index, 1 for the second row, which
  // ScoreText needs.
  EngineHelper::SetTextValue(MyKingPlayerInfoUI->Score.get(),
                             ScoreText(static_cast<std::size_t>(shown - m_RankDataList.data())));
  ShowOwnBand();
}

void WorldBossPanel::OnToggle(bool isOn) {
  if (isOn && IsStart) QueryServerData();
}

void WorldBossPanel::OnEnterScene() {
  if (!m_WorldBossData) return;
  pvp_window::AfterPicker(this, m_WorldBossData->Info.SceneStaticData(),
                          [](WorldBossPanel& panel) { panel.StartCoroutine(panel.ProcessMatch()); });
}

engine::Task WorldBossPanel::ProcessMatch() {
  // No coroutine itself: the stage ID is copied out now and solo_room's task is returned, so a
  // later change of the boss data doesn't alter the match being set up.
  const ::SceneStaticData* stage = m_WorldBossData ? m_WorldBossData->Info.SceneStaticData() : nullptr;
  engine::Ref<WorldBossPanel> self = this;
  return solo_room::ProcessMatch(self, stage ? stage->ID : std::string(), [self] {
    if (WorldBossPanel* panel = self.get()) panel->ProcessDisconnectWhenMatch();
  });
}

void WorldBossPanel::ProcessDisconnectWhenMatch() { solo_room::ProcessDisconnectWhenMatch(this); }

void WorldBossPanel::OnStore() {
  const ::SceneStaticData* stage = m_WorldBossData ? m_WorldBossData->Info.SceneStaticData() : nullptr;
  if (stage) activity_windows::OpenActivityStore(::ActivityStaticData::GetStaticData(stage->Activity));
}

void WorldBossPanel::OnReward() {
  // The shared copy keeps the boss data alive until the reward window arrives, even if the panel
  // has taken newer data by then.
  std::shared_ptr<::WorldBossData> shown = m_WorldBossData;
  KingRewardInfoPanel::ShowPanel(KingRewardInfoPanel::ERewardType::WorldBoss, [shown](KingRewardInfoPanel* panel) {
    if (panel) panel->OnGuildBossReward(shown.get(), false);
  });
}

void WorldBossPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<WorldBossPanel>();
  engine::ComponentRegistry::Register<::WorldBossInfoUI>();
  using engine::UIHandlers;
  UIHandlers::Register<WorldBossPanel>("OnEnterScene", &WorldBossPanel::OnEnterScene);
  UIHandlers::Register<WorldBossPanel>("OnStore", &WorldBossPanel::OnStore);
  UIHandlers::Register<WorldBossPanel>("OnReward", &WorldBossPanel::OnReward);
  UIHandlers::Register<WorldBossPanel>("OnToggle", &WorldBossPanel::OnToggle);
}
