/*
 * Redraws the whole cost display each time a stage is assigned: the counts are blanked and the
 * reset price hidden first, then only the parts that apply to the new stage are written. Energy
 * and item come from the cost row chosen with the account's record of the stage, while entries and
 * reset price come from the Services hook.
 */
#include "battle/screens/stage/SceneCostUIControl.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

namespace {

// Null when there is no game, account or record; GetCost is still asked with that null, as for a
// stage never played.
const SceneData* AccountRecord(const std::string& inSceneID) {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account ? account->GetSceneData(inSceneID) : nullptr;
}

void SetText(engine::Text* inText, std::string inValue) {
  if (inText) inText->text = std::move(inValue);
}

}  // namespace

void SceneCostUIControl::Start() {
  // A stage assigned before Start may already show its price, so the text is hidden here only
  // while no stage is set.
  if (!_SceneStaticData && ResetGoldText) ResetGoldText->gameObject()->SetActive(false);
}

void SceneCostUIControl::set_SceneStaticData(::SceneStaticData* value) {
  _SceneStaticData = value;
  SetText(EnergyCountText.get(), "");
  SetText(ItemCountText.get(), "");
  SetText(ActivityCountText.get(), "");
  if (ResetGoldText) ResetGoldText->gameObject()->SetActive(false);
  if (!value) return;

  if (const EnergyCostStaticData* cost = value->GetCost(AccountRecord(value->ID))) {
    if (cost->Cost > 0) {
      SetText(EnergyCountText.get(), std::to_string(cost->Cost));
      if (EnergyImage) ItemIconControl::GetItemIcon(ItemStaticData::EnergyItemStaticData, EnergyImage.get());
    }
    const ItemStaticData* item = cost->ItemID.empty() ? nullptr : ItemStaticData::GetStaticData(cost->ItemID);
    if (item && cost->ItemCount > 0) {
      SetText(ItemCountText.get(), std::to_string(cost->ItemCount));
      if (ItemImage) ItemIconControl::GetItemIcon(item, ItemImage.get());
      SetText(ItemNameText.get(), item->ItemName());
    }
  }

  if (!ActivityCountText || !Services.GetActivityCount) return;
  const std::optional<ActivityCount> activity = Services.GetActivityCount(*value);
  if (!activity) return;
  // Returning here leaves the reset price hidden, even if CanReset is true.
  if (activity->Count < 0) {
    ActivityCountText->text = LocalizationText::Get(kUnlimitedKey);
    return;
  }
  ActivityCountText->text = std::to_string(activity->NowCanJoinCount) + "/" + std::to_string(activity->Count);
  if (!ResetGoldText) return;
  // With 0 of 3 entries left, a record and CanReset, the text is "0/3" and the price shows; with 2
  // left it stays hidden.
  const bool offerReset = activity->HasRecord && activity->NowCanJoinCount <= 0 && activity->CanReset;
  ResetGoldText->gameObject()->SetActive(offerReset);
  if (offerReset) ResetGoldText->text = std::to_string(activity->ResetCost);
}
