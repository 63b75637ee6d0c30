/*
 * Shows the steps of one online-time run as rows of a recycling list. SetData stores the table and
 * its type, writes the title and calls Refresh, which makes the list ask DisplayItems for each
 * visible cell. The rows work out their own state, so calling Refresh again after a claim is
 * enough to move them on.
 */
#include "events/screens/daily/OnlineRewardUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "events/screens/daily/OnlineRewardItem.h"
#include "foundation/core/EngineHelper.h"
#include "tables/LocalizationText.h"

void OnlineRewardUI::SetData(std::shared_ptr<::OnlineRewardTable> inTable, OnlineRewardManager::eLoginRewardType inType) {
  eType = inType;
  // Bound once and kept across later SetData calls; the callback reads the current table and type,
  // so it needs no rebinding.
  if (LoopScrollRect && !LoopScrollRect->fillCell)
    LoopScrollRect->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItems(inCell, inIndex); };
  OnlineRewardTable = std::move(inTable);
  if (OnlineRewardTable)
    EngineHelper::SetTextValue(ActivityName.get(),
                               OnlineRewardTable->ActivityName_Lang.GetValue(LocalizationText::CurrentLanguage));
  Refresh();
}

void OnlineRewardUI::Refresh() {
  if (!LoopScrollRect || !OnlineRewardTable) return;
  LoopScrollRect->totalCount = static_cast<int>(OnlineRewardTable->LoginRewards.size());
  LoopScrollRect->RefillCells(0);
}

// Cells outside the table are left untouched, and a cell without a row component is skipped.
void OnlineRewardUI::DisplayItems(engine::Transform* inCell, int inIndex) {
  if (!inCell || !OnlineRewardTable || inIndex < 0 ||
      static_cast<std::size_t>(inIndex) >= OnlineRewardTable->LoginRewards.size())
    return;
  if (OnlineRewardItem* row = inCell->gameObject()->GetComponent<OnlineRewardItem>())
    row->SetData(eType, OnlineRewardTable->LoginRewards[static_cast<std::size_t>(inIndex)]);
}
