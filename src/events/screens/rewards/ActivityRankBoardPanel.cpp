/*
 * Draws the leaderboard from a list the panel keeps: the scroll list asks for a cell by index, and
 * the cell's item component writes that entry's texts and portrait.
 */
#include "events/screens/rewards/ActivityRankBoardPanel.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/StringFormat.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <string>
#include <utility>

void ActivityRankBoardItem::SetData(const ActivityRankInfo& inInfo) {
  EngineHelper::SetTextValue(RankText.get(), std::to_string(inInfo.Rank));
  AccountSubInfoUI::SetHeadIcon(inInfo.HeadPic, inInfo.HeadFrame, HeadPic.get(), HeadFrame.get());
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(inInfo.Name));
  EngineHelper::SetTextValue(GName.get(), MarkupText::Plain(inInfo.GName));
  EngineHelper::SetTextValue(GoldNumText.get(), StringFormat::ToString(inInfo.Value));
}

// Installs the cell callback once and stores the leaders before RefillCells, because the callback
// reads _InfoList. Without a scroll list the data is still kept.
void ActivityRankBoardPanel::SetData(std::vector<ActivityRankInfo> inInfoList) {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  if (list && !list->fillCell)
    list->fillCell = [self = engine::Ref<ActivityRankBoardPanel>(this)](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  _InfoList = std::move(inInfoList);
  if (!list) return;
  list->totalCount = static_cast<int>(_InfoList.size());
  list->RefillCells(0);
}

void ActivityRankBoardPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // An index beyond the current list leaves the cell untouched, which covers a callback that comes
  // after a shorter list was set.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_InfoList.size())) return;
  if (auto* item = inCell->gameObject()->GetComponent<ActivityRankBoardItem>())
    item->SetData(_InfoList[static_cast<std::size_t>(inIndex)]);
}
