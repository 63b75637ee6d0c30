/*
 * Runs the top-up window in which rewards are grouped by tier. SetData asks the manager for the
 * table, then for the record, picks a tier and refills two recycling lists, one of tier toggles
 * and one of the chosen tier's rows. Switching a toggle on leads through its onClick to the
 * panel's OnToogle, which swaps the rows. A claim goes from the row to the manager, and its reply
 * redraws the row and the focused toggle's dot. Panel, toggles and rows share the table and record
 * cached by the manager.
 */
#include "events/screens/rewards/AddGoldContinuePanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Selectable.h"
#include "events/AddGoldContinueManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/rewards/CountdownParts.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <utility>

namespace {

// Today's amount of the cached record; 0 without one or without an entry.
int32_t TodayGold() {
  AddGoldContinueManager* manager = AddGoldContinuePanel::Manager();
  return manager && manager->Record() ? manager->Record()->GoldOfDay(AddGoldContinuePanel::TodayKey()) : 0;
}

// An empty result from RewardCheck means the row can be claimed; without a cached table or record
// the answer is false. The tier's dot and the row's mark both use this test, so they follow the
// same rule.
bool CanReceive(const AddGoldContinueData& inRow) {
  AddGoldContinueManager* manager = AddGoldContinuePanel::Manager();
  return manager && manager->Table() && manager->Record() &&
         AddGoldContinueManager::RewardCheck(inRow.ID, *manager->Table(), *manager->Record()).empty();
}

}  // namespace

// Null while the game control, the account manager or the event manager is absent. Callers ask
// again inside callbacks instead of keeping the pointer across a query.
AddGoldContinueManager* AddGoldContinuePanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AddGoldContinueManager.get() : nullptr;
}

int AddGoldContinuePanel::TodayKey() { return DateTime::FromSysTime(engine::WallClock::LocalNow()).DayOfYear(); }

// Hooks the toggle once per cell object. The listener reads onClick only when the toggle changes,
// so the panel can assign it later and again on each refill.
void AddGoldContinueToogle::Awake() {
  if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
    toggle->onValueChanged.AddListener([self = engine::Ref<AddGoldContinueToogle>(this)](bool isOn) {
      if (self) self->OnToogle(isOn);
    });
}

void AddGoldContinueToogle::SetData(std::string inAddGold) {
  AddGold = std::move(inAddGold);
  EngineHelper::SetTextValue(Name.get(), LocalizationText::GetFormat("UI_AddGoldContinue_ToogleName", AddGold));
  RefreshRemind();
}

void AddGoldContinueToogle::OnToogle(bool isOn) {
  // Switching off is ignored, so moving from one tier to another chooses once, through the toggle
  // that went on.
  if (isOn && onClick) onClick(this);
}

void AddGoldContinueToogle::RefreshRemind() {
  AddGoldContinueManager* manager = AddGoldContinuePanel::Manager();
  if (!manager || !manager->Table() || !manager->Record()) return;
  const std::vector<AddGoldContinueData> rows = manager->Table()->RowsOfTier(AddGold);
  // One claimable row is enough to light the dot. A tier without rows gives false, as any_of does
  // on an empty range, and turns it off.
  EngineHelper::SetActivity(Remind.get(), std::any_of(rows.begin(), rows.end(), CanReceive));
}

void AddGoldContinueItem::SetData(const AddGoldContinueData& inData) {
  // Stored before the early return below, because OnReceive claims by this copy's ID and redraws
  // from it.
  _AddGoldContinueData = inData;
  EngineHelper::SetTextValue(Day.get(), LocalizationText::GetFormat("UI_AddGoldContinue_Day", inData.Day));
  AddGoldContinueManager* manager = AddGoldContinuePanel::Manager();
  if (!manager || !manager->Table() || !manager->Record()) return;
  if (::ItemListUIControl* list = ItemListUIControl.get()) {
    std::vector<ItemData> items = inData.RewardItemDataList();
    list->SetItems(items);
  }
  EngineHelper::SetActivity(Rewarded.get(), manager->Record()->IsRewarded(inData.ID));
  EngineHelper::SetActivity(CanRewarded.get(), CanReceive(inData));
}

void AddGoldContinueItem::OnReceive() {
  AddGoldContinueManager* manager = AddGoldContinuePanel::Manager();
  if (!manager) return;
  manager->Receive(_AddGoldContinueData.ID,
                   [self = engine::Ref<AddGoldContinueItem>(this)](const std::vector<ItemData>* inItems) {
                     // A null list ends here: the row is not redrawn and no reward popup opens.
                     if (!inItems) return;
                     // Redraws whatever row the cell holds now, which can differ from the claimed
                     // one if the list reused the cell meanwhile. The popup that follows does not
                     // need the cell to exist any more.
                     if (self) self->SetData(self->_AddGoldContinueData);
                     ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, {}, true);
                     AddGoldContinuePanel::ShowPanel([](AddGoldContinuePanel* inPanel) {
                       if (inPanel) inPanel->RefreshToogle();
                     });
                   });
}

// Each callback is set only while it is empty, so SetData and OnEnable can both call this in
// either order.
void AddGoldContinuePanel::InstallLists() {
  const engine::Ref<AddGoldContinuePanel> self(this);
  if (engine::RecyclingScrollList* tiers = ToogleLoopScrollRect.get(); tiers && !tiers->fillCell)
    tiers->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem_Toogle(inCell, inIndex);
    };
  if (engine::RecyclingScrollList* rows = DataLoopScrollRect.get(); rows && !rows->fillCell)
    rows->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem_Data(inCell, inIndex);
    };
}

void AddGoldContinuePanel::SetData() {
  InstallLists();
  // Emptied before the query, so until a table arrives DisplayItem_Toogle rejects every index and
  // leaves the cells as they are.
  _GoldOfDays.clear();
  AddGoldContinueManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<AddGoldContinuePanel> self(this);
  manager->QueryTable([self](std::shared_ptr<AddGoldContinueTable> inTable) {
    if (!self) return;
    if (!inTable || !inTable->CheckTime()) {
      self->gameObject()->SetActive(false);
      return;
    }
    BusinessActivityRules::SetSeen(VersionControlManager::AddGoldContinue, inTable->EndTime);
    self->_GoldOfDays = inTable->TierKeys();
    // The tier the player chose stays chosen when the window fills again:
    // the marks and the listed rows follow one tier.
    const AddGoldContinueToogle* focus = self->_NowFocusAddGoldContinueToogle.get();
    // With tiers "6" and "30" and the toggle of "30" in focus, "30" stays selected; if the new
    // table lists only "6", the front tier "6" is taken. A table without tiers leaves the earlier
    // selection unchanged.
    const bool focusListed =
        focus && std::find(self->_GoldOfDays.begin(), self->_GoldOfDays.end(), focus->AddGold) != self->_GoldOfDays.end();
    if (focusListed)
      self->_NowSelectGoldOfDay = focus->AddGold;
    else if (!self->_GoldOfDays.empty())
      self->_NowSelectGoldOfDay = self->_GoldOfDays.front();
    // Asked for again because this runs in a reply, when the manager seen at the start may be
    // gone.
    AddGoldContinueManager* records = Manager();
    if (!records) return;
    // The callback holds the table by shared pointer, so the rows below come from the same table
    // as the tier keys even if the manager has replaced its own.
    records->QueryRecord(false, [self, inTable](std::shared_ptr<AddGoldContinueRecord> inRecord) {
      if (!self || !inRecord) return;
      EngineHelper::SetTextValue(self->TodayAddGold.get(),
                                 LocalizationText::GetFormat("UI_AddGoldContinue_TodayGold",
                                                             inRecord->GoldOfDay(TodayKey())));
      // The rows and tier keys must be in place before the refills, since the cell callbacks index
      // these two vectors.
      self->_AddGoldContinueDataList = inTable->RowsOfTier(self->_NowSelectGoldOfDay);
      if (engine::RecyclingScrollList* tiers = self->ToogleLoopScrollRect.get()) {
        tiers->totalCount = static_cast<int>(self->_GoldOfDays.size());
        tiers->RefillCells(0);
      }
      if (engine::RecyclingScrollList* rows = self->DataLoopScrollRect.get()) {
        rows->totalCount = static_cast<int>(self->_AddGoldContinueDataList.size());
        rows->RefillCells(0);
      }
    });
  });
}

void AddGoldContinuePanel::OnToogle(AddGoldContinueToogle* inToogle) {
  if (!inToogle) return;
  // Remembered for two later uses: RefreshToogle tests this toggle's dot after a claim, and
  // SetData keeps its tier when the window fills again.
  _NowFocusAddGoldContinueToogle = inToogle;
  EngineHelper::SetActivity(inToogle->Select.get(), true);
  _NowSelectGoldOfDay = inToogle->AddGold;
  AddGoldContinueManager* manager = Manager();
  // Taken from the cached table without a query; with no table the rows become an empty list and
  // the count below drops to 0.
  _AddGoldContinueDataList = manager && manager->Table() ? manager->Table()->RowsOfTier(_NowSelectGoldOfDay)
                                                         : std::vector<AddGoldContinueData>{};
  if (engine::RecyclingScrollList* rows = DataLoopScrollRect.get()) {
    rows->totalCount = static_cast<int>(_AddGoldContinueDataList.size());
    rows->RefillCells(0);
  }
}

void AddGoldContinuePanel::DisplayItem_Toogle(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_GoldOfDays.size())) return;
  auto* toogle = inCell->gameObject()->GetComponent<AddGoldContinueToogle>();
  if (!toogle) return;
  // Comes first because it writes the AddGold key that the selection test below compares.
  toogle->SetData(_GoldOfDays[static_cast<std::size_t>(inIndex)]);
  toogle->onClick = [self = engine::Ref<AddGoldContinuePanel>(this)](AddGoldContinueToogle* inToogle) {
    if (self) self->OnToogle(inToogle);
  };
  const bool selected = toogle->AddGold == _NowSelectGoldOfDay;
  EngineHelper::SetActivity(toogle->Select.get(), selected);
  // Without notice: a refill marks the tier, it does not choose it again.
  if (auto* toggle = inCell->gameObject()->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(selected);
}

void AddGoldContinuePanel::DisplayItem_Data(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_AddGoldContinueDataList.size())) return;
  if (auto* item = inCell->gameObject()->GetComponent<AddGoldContinueItem>())
    item->SetData(_AddGoldContinueDataList[static_cast<std::size_t>(inIndex)]);
}

void AddGoldContinuePanel::RefreshToogle() {
  if (AddGoldContinueToogle* focus = _NowFocusAddGoldContinueToogle.get()) focus->RefreshRemind();
}

// Does nothing until a record is cached, so the first filling is left to SetData. After that it
// redraws the cells with their present counts, which brings the marks in line with the cache
// without a new query.
void AddGoldContinuePanel::OnEnable() {
  AddGoldContinueManager* manager = Manager();
  if (!manager || !manager->Record()) return;
  InstallLists();
  if (engine::RecyclingScrollList* tiers = ToogleLoopScrollRect.get()) tiers->RefreshCells();
  if (engine::RecyclingScrollList* rows = DataLoopScrollRect.get()) rows->RefreshCells();
  EngineHelper::SetTextValue(TodayAddGold.get(), LocalizationText::GetFormat("UI_AddGoldGold", TodayGold()));
}

void AddGoldContinuePanel::Update() {
  AddGoldContinueManager* manager = Manager();
  if (!manager || !manager->Table()) return;
  // Worked out from the end time on each frame rather than counted down, so skipped frames or a
  // time spent hidden cause no drift.
  CountdownParts::Of(manager->Table()->EndTime - TimeHelper::NowTime())
      .Write(EndTime_Day.get(), EndTime_Hour.get(), EndTime_Min.get(), EndTime_Sec.get());
}

void AddGoldContinuePanel::OnDisable() {
  // Claims made here can change the lobby's reminder, so it is tested again as the window goes
  // away.
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_AddGoldContinue();
}
