/*
 * Fills a shop panel with the products of one store type, shows how many of the price item the
 * player holds, and runs a countdown to midnight. SetData picks the store type from an activity's
 * first row, and Show depends on that type to build ShopItems, so SetData has to come first. The
 * scroll list then calls DisplayItem by index into ShopItems. A purchase updates only the held
 * count, while a confirmed reset runs Show again and rebuilds everything.
 */
#include "guild/screens/GuildShopPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/ShopResetStaticData.h"
#include "store/screens/ShopResetConfirm.h"
#include "store/screens/StoreProductItemControl.h"

#include <chrono>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;

::AccountManager* Root() {
  // Yields null when there is no game instance, so each caller checks the result before reaching a
  // manager.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

NewStoreStaticData::EStoreType TypeOf(int32_t inType) { return static_cast<NewStoreStaticData::EStoreType>(inType); }

}  // namespace

// A ratio below WideScreenRatio gives 3 columns, and one equal to it or above gives 4. A zero or
// negative height avoids the division and takes the threshold itself, so it also ends up with 4.
int GuildShopPanel::ColumnsFor(int inWidth, int inHeight) {
  const float ratio = inHeight > 0 ? static_cast<float>(inWidth) / static_cast<float>(inHeight) : WideScreenRatio;
  return ratio < WideScreenRatio ? 3 : 4;
}

void GuildShopPanel::OnEnable() {
  if (engine::GridLayoutGroup* grid = GridLayoutGroup.get()) {
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = ColumnsFor(engine::Screen::width(), engine::Screen::height());
  }
}

void GuildShopPanel::ShowHeldCount(const NewStoreStaticData& inRow) {
  ::AccountManager* root = Root();
  // With no manager or no such item in the inventory, held is null and the label reads "X0".
  const ItemData* held = root && root->ItemManager ? root->ItemManager->GetItemByID(inRow.PriceItemID) : nullptr;
  EngineHelper::SetTextValue(DKPCount.get(), "X" + std::to_string(held ? held->Count : 0));
}

void GuildShopPanel::SetData(const ActivityStaticData* inActivity) {
  ActivityID = inActivity ? inActivity->ID : std::string();
  const NewStoreStaticData* first = inActivity ? NewStoreStaticData::GetActivityFirstStaticData(inActivity->ID) : nullptr;
  if (!first) {
    engine::Log::Error("ShopType is null");
    return;
  }
  // Show, the reset button and the reset dialog all read this type later.
  ShopDropType = first->Type;
  if (engine::Image* icon = DKPItemIcon.get()) ItemIconControl::GetItemIcon(first->PriceItem(), icon);
  ShowHeldCount(*first);
}

void GuildShopPanel::Show() {
  gameObject()->SetActive(true);
  // Show also runs after a reset, so old rows must go or they would be listed twice.
  ShopItems.clear();
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (const std::vector<const NewStoreStaticData*>* rows = NewStoreStaticData::GetStaticDataList(ShopDropType)) {
    for (const NewStoreStaticData* row : *rows) {
      if (!row) continue;
      // Without an account manager or version manager this is false, which leaves the list empty.
      const bool switchesOn = root && root->VersionControlManager &&
                              root->VersionControlManager->IsVersionActive(row->VersionControlList());
      if (!switchesOn) continue;
      // A product rolled by the server shows only once the account holds it.
      if ((row->NeedDrop() || !row->FirstItem()) && !(account && account->GetStoreProduct(row->ID))) continue;
      ShopItems.push_back(row);
    }
  }
  if (engine::RecyclingScrollList* list = LoopScroll.get()) {
    // The callback and totalCount are set before RefillCells so that the refill works with the new
    // rows.
    list->fillCell = [self = engine::Ref<GuildShopPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
    list->totalCount = static_cast<int>(ShopItems.size());
    list->RefillCells(0);
  }
  RefreshResetButton();
  // The countdown loop has no end of its own, so the earlier one is stopped before another starts;
  // otherwise repeated calls would stack timers.
  StopCoroutine(_ResetTimeTask);
  _ResetTimeTask = StartCoroutine(ProcessResetTime());
}

void GuildShopPanel::RefreshResetButton() {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  const NewStoreReset* record = account ? account->GetStoreResetData(TypeOf(ShopDropType)) : nullptr;
  if (!record) {
    EngineHelper::SetActivity(ResetButton.get(), false);
    return;
  }
  // The button stays while resets remain: with a limit of 3, a ResetCount of 2 shows it and 3
  // hides it. The price is looked up for the next reset, so a count of 2 asks for the cost of
  // number 3.
  EngineHelper::SetActivity(ResetButton.get(), record->ResetCount < ShopResetStaticData::GetResetCount(TypeOf(ShopDropType)));
  EngineHelper::SetTextValue(ResetCostText.get(),
                             std::to_string(ShopResetStaticData::GetResetCost(TypeOf(ShopDropType), record->ResetCount + 1)));
}

void GuildShopPanel::Hide() {
  StopCoroutine(_ResetTimeTask);
  gameObject()->SetActive(false);
}

void GuildShopPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // Rejects indexes outside the current ShopItems, which Show may have made shorter.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(ShopItems.size())) return;
  auto* product = inCell->gameObject()->GetComponent<StoreProductItemControl>();
  if (!product) return;
  product->onBuyEnd = [self = engine::Ref<GuildShopPanel>(this)] {
    if (self) self->OnBuyEnd();
  };
  product->SetStoreStaticData(ShopItems[static_cast<std::size_t>(inIndex)]);
}

void GuildShopPanel::OnBuyEnd() {
  // The first listed row supplies the price item, as in SetData; an empty list leaves the label as
  // it was.
  if (!ShopItems.empty() && ShopItems.front()) ShowHeldCount(*ShopItems.front());
}

engine::Task GuildShopPanel::ProcessResetTime() {
  while (true) {
    const DateTime now = TimeHelper::NowTime();
    // Today's 00:00 plus one day is the coming midnight, so at 22:30:00 the remaining time is 1
    // hour 30 minutes. Both times are read afresh on each pass, which lets the countdown roll over
    // to the next day.
    const DateTime midnight = TimeHelper::NowTime0000() + std::chrono::days(1);
    EngineHelper::SetTextValue(ResetTimeText.get(),
                               TextSource::Get("UI_Quest_ResetTime") + TimeHelper::ToHourMinSecString(midnight - now));
    co_yield engine::WaitForSeconds{1.0f};
  }
}

void GuildShopPanel::OnResetShop() {
  shop_reset::ConfirmReset(TypeOf(ShopDropType), [self = engine::Ref<GuildShopPanel>(this)] {
    if (self) self->Show();
  });
}
