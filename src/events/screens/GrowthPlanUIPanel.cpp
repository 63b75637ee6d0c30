/*
 * Fills the growth plan list from the static design table and opens it at the first row still to
 * be claimed. The window keeps no record of its own: each step reads the manager's cached one, and
 * without it the list stays as it was. SetData sets the row count and then has OnToTarget refill
 * the list, which calls back into DisplayItem for its cells.
 */
#include "events/screens/GrowthPlanUIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/GrowthPlanManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/GrowthPlanItem.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"

const ::GrowthPlanRecord* GrowthPlanUIPanel::GrowthPlanRecord() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root && root->GrowthPlanManager ? root->GrowthPlanManager->GrowthPlanRecord.get() : nullptr;
}

void GrowthPlanUIPanel::Awake() { SetFillCell(); }

// Called from Awake and again from SetData, so the callback is in place before a refill whichever
// runs first; one already set is kept.
void GrowthPlanUIPanel::SetFillCell() {
  if (LoopScrollRect && !LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
}

void GrowthPlanUIPanel::SetData() {
  SetFillCell();
  // Comes before the record check, so the plan counts as seen even when no rows can be listed.
  BusinessActivityRules::SetSeen(BusinessActivityRules::GrowthPlanCheckKey);
  if (!GrowthPlanRecord() || !LoopScrollRect) return;
  LoopScrollRect->totalCount = static_cast<int>(GrowthPlanStaticData::s_GrowthPlanStaticDataList.size());
  OnToTarget();
}

void GrowthPlanUIPanel::OnToTarget() {
  const ::GrowthPlanRecord* record = GrowthPlanRecord();
  if (!record || !LoopScrollRect) return;
  LoopScrollRect->RefillCells(
      static_cast<int>(record->FirstUnclaimedIndex(GrowthPlanStaticData::s_GrowthPlanStaticDataList)));
}

void GrowthPlanUIPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  const auto& rows = GrowthPlanStaticData::s_GrowthPlanStaticDataList;
  if (!inCell || inIndex < 0 || static_cast<std::size_t>(inIndex) >= rows.size()) return;
  if (GrowthPlanItem* row = inCell->gameObject()->GetComponent<GrowthPlanItem>())
    row->SetData(rows[static_cast<std::size_t>(inIndex)].ID);
}

void GrowthPlanUIPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_GrowthPlan();
}
