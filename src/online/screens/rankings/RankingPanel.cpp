/*
 * Runs the tabs of the ranking window. Each tab handler passes OnTab its toggle, board type,
 * picture index, wait and manager members; OnTab then shows the board the manager keeps or sends a
 * query. Both ways end in Show, which copies the list and refills the scroll list. The callback
 * set in Start leads from there to DisplayItem, which reads the copied list, NowRankType and
 * TypeIndex for each cell.
 */
#include "online/screens/rankings/RankingPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/RankingManager.h"
#include "online/screens/rankings/RankItemUI.h"
#include "startup/AccountManager.h"

namespace {

RankingManager* Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->RankingManager.get() : nullptr;
}

}  // namespace

void RankingPanel::OnClose() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance(); bar && bar->NowPanel() == gameObject()) {
    bar->OnBack();
    return;
  }
  ClosePanel();
}

void RankingPanel::Start() {
  if (m_Started) return;
  m_Started = true;
  if (engine::RecyclingScrollList* list = LoopVerticalScrollRect.get()) {
    // The callback holds a Ref and tests it on each call, so a cell filled when the panel is gone
    // is skipped.
    const engine::Ref<RankingPanel> self(this);
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  // The toggle has to be on before OnFightValue, because OnTab ignores one that is off. It is set
  // without notifying, as the direct call below already runs the tab.
  if (engine::Toggle* first = FightValueToggle.get(); first && !first->isOn()) first->SetIsOnWithoutNotify(true);
  OnFightValue();
}

void RankingPanel::OnTab(const engine::Toggle* inToggle, RankType inType, int32_t inTypeIndex, float& ioNextTime,
                         Query inQuery, RankDataList RankingManager::*inKept) {
  if (inToggle && !inToggle->isOn()) return;
  // Both are set before Show, since DisplayItem picks the row's pictures by them while the cells
  // fill.
  NowRankType = inType;
  TypeIndex = inTypeIndex;
  RankingManager* manager = Manager();
  if (!manager) return;
  const float now = engine::Time::time();
  // A query at 10 s moves the next time to 60 s: a click at 59 s shows the kept board, one at 60 s
  // asks again. The starting value 0 lets the first click through.
  if (now < ioNextTime) {
    Show(manager->*inKept);
    return;
  }
  // The wait starts at sending, not at the reply, so a second click while the reply is pending
  // sends nothing.
  ioNextTime = now + QueryInterval;
  const engine::Ref<RankingPanel> self(this);
  (manager->*inQuery)([self](const RankDataList& inList) {
    if (self) self->Show(inList);
  });
}

void RankingPanel::OnFightValue() {
  OnTab(FightValueToggle.get(), RankType::BestFightValue, 0, FightValueTime, &RankingManager::QueryPlayerFightValue,
        &RankingManager::PlayerFightValueRankList);
}

void RankingPanel::OnTotalFightValue() {
  OnTab(TotalFightValueToggle.get(), RankType::TotalFightValue, 0, TotalFightValueTime,
        &RankingManager::QueryPlayerTotalFightValue, &RankingManager::PlayerTotalFightValueRankList);
}

void RankingPanel::OnAchieve() {
  OnTab(AchieveToggle.get(), RankType::AchieveCount, 2, AchieveTime, &RankingManager::QueryAchieveCount,
        &RankingManager::AchieveCountRankList);
}

void RankingPanel::OnGuildFightValue() {
  OnTab(GuildFightValueToggle.get(), RankType::GuildFightValue, 1, GuildFightTime,
        &RankingManager::QueryGuildFightValue, &RankingManager::GuildFightValueRankList);
}

void RankingPanel::OnGuildActive() {
  OnTab(GuildActiveToggle.get(), RankType::GuildActive, 3, GuildActiveTime, &RankingManager::QueryGuildActive,
        &RankingManager::GuildActiveList);
}

void RankingPanel::Show(const RankDataList& inList) {
  NowRankDatas = inList;
  engine::RecyclingScrollList* list = LoopVerticalScrollRect.get();
  if (!list) return;
  list->totalCount = static_cast<int>(NowRankDatas.Ranks.size());
  list->RefillCells(0);
}

void RankingPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  RankItemUI* row = RankItemUI::ShowEntry(inCell, NowRankDatas, inIndex);
  if (!row) return;
  if (engine::Image* type = row->TypeSprite.get(); type && TypeIndex >= 0 &&
                                                    TypeIndex < static_cast<int32_t>(row->TypeSprites.size()))
    type->sprite = row->TypeSprites[static_cast<std::size_t>(TypeIndex)];
  const bool guildBoard = NowRankType == RankType::GuildFightValue || NowRankType == RankType::GuildActive;
  if (guildBoard)
    row->SetGuildIcon();
  else
    row->SetPlayerIcon();
  // Written on both kinds of board, because a reused cell may still carry the value of the other
  // kind.
  row->IsShowPlayerCard = !guildBoard;
}
