/*
 * Runs the top-up ranking window: reward bands from the table, the player's amount from the record
 * and the place from the ranking. SetData chains the three queries in that order, and DisplayItem
 * draws the bands from the manager's cached table. The window and the leaderboard button both
 * fetch the ranking through QueryRank, which shares one time guard between them. RefreshRank and
 * ShowAmount only write what is cached, so they can run at any time, also when the window is
 * enabled again.
 */
#include "events/screens/rewards/AddGoldRankPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "events/AddGoldRankManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/rewards/CountdownParts.h"
#include "events/screens/rewards/ActivityRankBoardPanel.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CustomColor.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <utility>

AddGoldRankManager* AddGoldRankPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AddGoldRankManager.get() : nullptr;
}

void AddGoldRankItem::SetData(const AddGoldRankInfo& inInfo, int inIndex, int inCount) {
  EngineHelper::SetTextValue(RankText.get(), LocalizationText::GetFormat("UI_AddGoldRank_RankInfo", inInfo.PlaceText()));
  EngineHelper::SetTextValue(TargetGoldText.get(),
                             LocalizationText::GetFormat("UI_AddGoldRank_GoldInfo", inInfo.TargetGold));
  EngineHelper::SetActivity(RankText.get(), inIndex != inCount - 1);
  // With three colours last is 2, so band 1 takes colour 1 and band 5 takes min(5, 2) = 2. A
  // missing or empty colour list is skipped, as there would be no valid index.
  if (const ::CustomColor* colours = CustomColor.get(); colours && !colours->ColorList.empty()) {
    const int last = static_cast<int>(colours->ColorList.size()) - 1;
    EngineHelper::SetTextColor(RankText.get(), colours->ColorList[static_cast<std::size_t>(std::min(inIndex, last))]);
  }
  if (::ItemListUIControl* list = ItemListUIControl.get()) {
    std::vector<ItemData> items = inInfo.RewardItemList();
    list->SetItems(items);
  }
}

void AddGoldRankPanel::QueryRank(std::function<void(std::shared_ptr<AddGoldRankingData>)> inCallback) {
  AddGoldRankManager* manager = Manager();
  if (!manager) {
    // The callback is still called, with null, so a caller waiting for the ranking can carry on
    // with its own handling.
    if (inCallback) inCallback(nullptr);
    return;
  }
  // If a forced query was answered at 25 s, the guard stands at 35 s: a call at 30 s is not
  // forced, one at 35.1 s is.
  const bool fresh = engine::Time::unscaledTime() > _NextUpdateTime;
  manager->QueryRank(fresh, [self = engine::Ref<AddGoldRankPanel>(this), fresh,
                             inCallback](std::shared_ptr<AddGoldRankingData> inRanking) {
    // The guard moves only after a forced query that brought data, and counts from the reply. A
    // failed query leaves it alone, so the next call is forced again.
    if (self && fresh && inRanking) self->_NextUpdateTime = engine::Time::unscaledTime() + kRankQueryInterval;
    if (inCallback) inCallback(std::move(inRanking));
  });
}

void AddGoldRankPanel::ShowAmount() {
  AddGoldRankManager* manager = Manager();
  if (!manager || !manager->Record()) return;
  EngineHelper::SetTextValue(AddGoldText.get(),
                             LocalizationText::GetFormat("UI_AddGoldGold", manager->Record()->AccumulateGold));
}

void AddGoldRankPanel::SetData() {
  const engine::Ref<AddGoldRankPanel> self(this);
  if (engine::RecyclingScrollList* list = LoopScrollRect.get(); list && !list->fillCell)
    list->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  AddGoldRankManager* manager = Manager();
  if (!manager) return;
  manager->QueryTable([self](std::shared_ptr<AddGoldRankTable> inTable) {
    if (!self) return;
    if (!inTable || !inTable->CheckTime()) {
      self->gameObject()->SetActive(false);
      return;
    }
    BusinessActivityRules::SetSeen(VersionControlManager::AddGoldRank, inTable->EndTime);
    AddGoldRankManager* records = Manager();
    if (!records) return;
    records->QueryRecord(false, [self, inTable](std::shared_ptr<AddGoldRankRecord> inRecord) {
      if (!self) return;
      // Without a record only the amount is skipped; the bands need nothing but the table, so they
      // are filled all the same.
      if (inRecord) self->ShowAmount();
      if (engine::RecyclingScrollList* list = self->LoopScrollRect.get()) {
        list->totalCount = static_cast<int>(inTable->SettingList.size());
        list->RefillCells(0);
      }
      // The ranking handed over is ignored because RefreshRank reads the manager's cache, which
      // also serves when this query fails.
      self->QueryRank([self](std::shared_ptr<AddGoldRankingData>) {
        if (self) self->RefreshRank();
      });
    });
  });
}

void AddGoldRankPanel::RefreshRank() {
  AddGoldRankManager* manager = Manager();
  // With no ranking cached the place text stays as it was, instead of claiming that the player has
  // no place.
  if (!manager || !manager->RankData()) return;
  const std::shared_ptr<AddGoldRankRecord>& record = manager->Record();
  const int32_t place = manager->RankData()->SelfRank;
  // A place is shown only with a record, a nonzero amount and a place within the limit; a place
  // equal to QueryRankLimit still counts as ranked.
  if (!record || record->AccumulateGold == 0 || place > AddGoldRankManager::QueryRankLimit)
    EngineHelper::SetTextValue(MyRankText.get(), LocalizationText::Get("UI_AddGOldRank_NoRank"));
  else
    EngineHelper::SetTextValue(MyRankText.get(), LocalizationText::GetFormat("UI_AddGoldRank_RankInfo", place));
}

void AddGoldRankPanel::OnRank() {
  const engine::Ref<AddGoldRankPanel> self(this);
  ActivityRankBoardPanel::ShowPanel([self](ActivityRankBoardPanel* inBoard) {
    if (!self || !inBoard) return;
    // The board is opened first and filled when the ranking comes. Window and board are tested
    // separately in the reply, since either can be gone by then: the board can be filled without
    // the window, and the window's place refreshed without the board.
    self->QueryRank([self, board = engine::Ref<ActivityRankBoardPanel>(inBoard)](
                        std::shared_ptr<AddGoldRankingData>) {
      AddGoldRankManager* manager = Manager();
      // What is cached serves when the query failed.
      if (board) board->SetData(ActivityRankInfo::FromRanking(manager ? manager->RankData().get() : nullptr));
      if (self) self->RefreshRank();
    });
  });
}

void AddGoldRankPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  AddGoldRankManager* manager = Manager();
  // Held by shared pointer for the whole call, so the band passed by reference stays valid. The
  // index is checked against this table, which may not be the one that set the list's count.
  const std::shared_ptr<AddGoldRankTable> table = manager ? manager->Table() : nullptr;
  if (!table || !inCell || inIndex < 0 || inIndex >= static_cast<int>(table->SettingList.size())) return;
  if (auto* item = inCell->gameObject()->GetComponent<AddGoldRankItem>())
    item->SetData(table->SettingList[static_cast<std::size_t>(inIndex)], inIndex,
                  static_cast<int>(table->SettingList.size()));
}

// Shows the cached amount and place at once when the window comes back; neither call sends a
// query.
void AddGoldRankPanel::OnEnable() {
  ShowAmount();
  RefreshRank();
}

void AddGoldRankPanel::Update() {
  AddGoldRankManager* manager = Manager();
  // The time texts stay untouched until a table is cached, because the end time comes from it.
  if (!manager || !manager->Table()) return;
  CountdownParts::Of(manager->Table()->EndTime - TimeHelper::NowTime())
      .Write(EndTime_Day.get(), EndTime_Hour.get(), EndTime_Min.get(), EndTime_Sec.get());
}

void AddGoldRankPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_AddGoldRank();
}
