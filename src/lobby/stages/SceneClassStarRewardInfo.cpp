/*
 * Fills and runs the reward panel for one step of a star ladder. ShowPanel has the canvas open the
 * panel, looks the ladder row up again and hands it to Show, which sets the texts and buttons and
 * passes the step's preview ids to ProcessItemList. The scroll list then fills its cells from
 * ItemDataList through DisplayItem. OnClick reads the state Show left in the objects and passes an
 * allowed claim to the stored callback.
 */
#include "lobby/stages/SceneClassStarRewardInfo.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/stages/AdventureStars.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <string>

namespace {

// The empty string is static because the function returns a reference, which must outlive the
// call.
const std::string& PreviewIDs(const SceneClassStarRewardStaticData& inRow, int inStep) {
  static const std::string none;
  switch (inStep) {
    case 1:
      return inRow.Step1_ShowDropIDs;
    case 2:
      return inRow.Step2_ShowDropIDs;
    case 3:
      return inRow.Step3_ShowDropIDs;
    default:
      return none;
  }
}

// An unset reference counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

}  // namespace

void SceneClassStarRewardInfo::ShowPanel(const std::string& inTitle, const SceneClassStarRewardStaticData& inRow,
                                         int inStep, std::function<void(SceneClassStarRewardInfo*)> inCallback) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    engine::Log::Warning("[SceneClassStarRewardInfo] no canvas to open the reward panel on");
    return;
  }
  // The callback may run after inRow is gone, so it captures the row's key and looks the row up
  // again.
  const std::string classID = inRow.ClassID;
  const auto type = inRow.EType();
  canvas->ShowPanelAsync<SceneClassStarRewardInfo>(
      std::string(Name), [inTitle, classID, type, inStep, callback = std::move(inCallback)](SceneClassStarRewardInfo* panel) {
        const SceneClassStarRewardStaticData* row = SceneClassStarRewardStaticData::GetStaticData(classID, type);
        if (!panel || !row) return;
        // The handler and the contents are set before the panel is activated, so a reused panel
        // never appears with the previous step's data.
        panel->onClick = callback;
        panel->Show(inTitle, *row, inStep);
        EngineHelper::SetActivity(panel->gameObject(), true);
      });
}

const SceneClassStarRewardStaticData* SceneClassStarRewardInfo::StaticData() const {
  // Null until the first Show has stored a key.
  if (!_Ladder) return nullptr;
  return SceneClassStarRewardStaticData::GetStaticData(_Ladder->first,
                                                        static_cast<SceneStaticData::eType>(_Ladder->second));
}

void SceneClassStarRewardInfo::Show(const std::string& inTitle, const SceneClassStarRewardStaticData& inRow,
                                    int inStep) {
  _Ladder = std::make_pair(inRow.ClassID, inRow.Type);
  _Step = inStep;
  EngineHelper::SetTextValue(NameText.get(), inTitle);
  ProcessItemList(PreviewIDs(inRow, inStep));

  AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  // Without an account the step counts as unclaimed with 0 stars, so a need of 3 reads "0/3" and
  // is covered.
  const bool claimed = account && AdventureStars::IsClaimed(*account, inRow, inStep);
  EngineHelper::SetActivity(GetedObj.get(), claimed);
  EngineHelper::SetActivity(GetButton.get(), !claimed);
  const int need = AdventureStars::StepStar(inRow, inStep);
  const int earned = account ? AdventureStars::Earned(*account, inRow.ClassID, inRow.EType()) : 0;
  // Holding exactly the need uncovers the button: 6 stars show "6/6" uncovered for a need of 6,
  // and "6/9" covered for a need of 9.
  EngineHelper::SetActivity(HideButton.get(), earned < need);
  EngineHelper::SetTextValue(StarCountText.get(), std::to_string(std::min(earned, need)) + "/" + std::to_string(need));
}

void SceneClassStarRewardInfo::SortPreview(std::vector<ItemData>& inItems) {
  std::vector<ItemData> first;
  std::vector<ItemData> rest;
  // Moving leaves the items in inItems hollow; the assignment below replaces them all.
  for (ItemData& item : inItems) (item.IsMoneyOrGold() ? first : rest).push_back(std::move(item));
  std::sort(first.begin(), first.end(),
            [](const ItemData& a, const ItemData& b) { return a.GetQuality() > b.GetQuality(); });
  std::sort(rest.begin(), rest.end(), [](const ItemData& a, const ItemData& b) {
    if (a.GetQuality() != b.GetQuality()) return a.GetQuality() < b.GetQuality();
    // Ids compare as text, so "10" comes before "9".
    return a.StaticID() < b.StaticID();
  });
  inItems = std::move(first);
  inItems.insert(inItems.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
}

void SceneClassStarRewardInfo::ProcessItemList(const std::string& inDropIDs) {
  engine::RecyclingScrollList* list = RewardList.get();
  // The panel is reused, so the cell handler is installed once; it reads whatever ItemDataList
  // holds at the time.
  if (list && !list->fillCell) {
    const engine::Ref<SceneClassStarRewardInfo> self(this);
    list->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  ItemDataList.clear();
  const AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const std::string versionInfo = account ? account->VersionControlInfo : std::string();
  for (const auto& [itemID, count] : DropManagerStaticData::GetShowItemDrops(inDropIDs, versionInfo)) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(itemID);
    // Ids with no item row are left out, so the list can be shorter than the drops.
    if (!row) continue;
    ItemData item(row);
    item.Count = count;
    ItemDataList.push_back(std::move(item));
  }
  SortPreview(ItemDataList);
  if (list) {
    // The count and the sorted list must be ready before the refill, which asks for cells by
    // index.
    list->totalCount = static_cast<int>(ItemDataList.size());
    list->RefillCells(0);
  }
}

void SceneClassStarRewardInfo::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(ItemDataList.size())) return;
  if (ItemIconControl* icon = inCell->gameObject()->GetComponent<ItemIconControl>())
    icon->SetItemData(ItemDataList[static_cast<size_t>(inIndex)]);
}

void SceneClassStarRewardInfo::OnClick() {
  // Checked here as well as on screen, so a direct call cannot claim a claimed or covered step.
  if (!StaticData() || Shown(GetedObj) || Shown(HideButton)) return;
  if (onClick) onClick(this);
}

void SceneClassStarRewardInfo::OnHide() { HidePanel(); }

void SceneClassStarRewardInfo::HidePanel() { EngineHelper::SetActivity(gameObject(), false); }
