/*
 * Fills a scrolling list with the store rows that are switched on and shows the score, the reset
 * button and the price of the next reset. OnSetData is the full refresh: it collects the rows into
 * ShopItems, and the list then calls DisplayItem to fill its cells from them by index. A purchase
 * refreshes only the score here, while a confirmed and successful reset runs OnSetData again. Both
 * paths end by showing the slot machine window, and their callbacks test their reference to this
 * panel before using it.
 */
#include "events/screens/daily/LittleMaryShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreManager.h"
#include "store/model/ShopResetStaticData.h"
#include "store/screens/StoreProductItemControl.h"
#include "tables/LocalizationText.h"

#include <string>

namespace {

// A missing root, missing account data or a missing reset record all count as 0 resets, so the
// next reset is priced as number 1.
int ResetCountOf(const ::AccountManager* inRoot) {
  const NewStoreReset* reset =
      inRoot && inRoot->AccountData ? inRoot->AccountData->GetStoreResetData(LittleMaryShopPanel::kStoreType) : nullptr;
  return reset ? reset->ResetCount : 0;
}

}  // namespace

// The result holds pointers to the table's own rows and does not own them. It is empty while the
// table, the account root or the version control manager is missing.
std::vector<const NewStoreStaticData*> LittleMaryShopPanel::ActiveRows() {
  std::vector<const NewStoreStaticData*> rows;
  ::AccountManager* root = AddGoldRewardScreens::Root();
  const auto* all = NewStoreStaticData::GetStaticDataList(kStoreType);
  if (!all || !root || !root->VersionControlManager) return rows;
  for (const NewStoreStaticData* row : *all)
    if (row && root->VersionControlManager->IsVersionActive(row->VersionControlList())) rows.push_back(row);
  return rows;
}

void LittleMaryShopPanel::OnSetData() {
  if (LoopScroll)
    LoopScroll->fillCell = [this](engine::Transform* inCell, int inIndex) { DisplayItem(inCell, inIndex); };
  // ShopItems and totalCount must be set before RefillCells, because the fill callback looks up
  // its row in ShopItems by index.
  ShopItems = ActiveRows();
  if (LoopScroll) {
    LoopScroll->totalCount = static_cast<int>(ShopItems.size());
    LoopScroll->RefillCells(0);
  }
  ::AccountManager* root = AddGoldRewardScreens::Root();
  const NewStoreReset* reset = root && root->AccountData ? root->AccountData->GetStoreResetData(kStoreType) : nullptr;
  // Without a reset record the button is hidden. With one it shows while resets remain: at 2 done
  // and 3 allowed, it is visible and the price is that of reset number 3.
  if (!reset) {
    EngineHelper::SetActivity(ResetButton.get(), false);
  } else {
    EngineHelper::SetActivity(ResetButton.get(), reset->ResetCount < ShopResetStaticData::GetResetCount(kStoreType));
    EngineHelper::SetTextValue(ResetCostText.get(),
                               std::to_string(ShopResetStaticData::GetResetCost(kStoreType, reset->ResetCount + 1)));
  }
  // The item table's icon names its whole path.
  ItemIconControl::GetItemIcon(ItemStaticData::GetStaticData(ItemStaticData::LittleMaryScoreItemID), DKPIcon.get());
  RefreshScore();
}

void LittleMaryShopPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // The sign is tested before the cast, since a negative index turned into size_t would become a
  // huge number. A cell without a row is left as it is.
  if (!inCell || inIndex < 0 || static_cast<std::size_t>(inIndex) >= ShopItems.size()) return;
  if (StoreProductItemControl* product = inCell->gameObject()->GetComponentInChildren<StoreProductItemControl>(true)) {
    product->SetStoreStaticData(ShopItems[static_cast<std::size_t>(inIndex)]);
    // The handler holds a reference to the panel and tests it, because the purchase can end after
    // the panel is gone.
    product->onBuyEnd = [self = engine::Ref<LittleMaryShopPanel>(this)] {
      if (self) self->OnBuy();
    };
  }
}

void LittleMaryShopPanel::RefreshScore() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  // Without an account the score is written as 0, so the text never keeps an older value.
  const int score = root && root->ItemManager ? root->ItemManager->GetItemCount(ItemStaticData::LittleMaryScoreItemID) : 0;
  EngineHelper::SetTextValue(Score.get(), LocalizationText::GetFormat("UI_LittleMary_ShopScore", score));
}

void LittleMaryShopPanel::OnBuy() {
  RefreshScore();
  LittleMaryUIPanel::ShowPanel();
}

// Works out the price from the count of resets already done, and stops if none is left or the gold
// falls short; gold equal to the cost is enough. Nothing is requested until the player answers
// Yes.
void LittleMaryShopPanel::OnResetShop() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root || !root->AccountData || !root->AccountData->Info) return;
  const int count = ResetCountOf(root);
  if (count >= ShopResetStaticData::GetResetCount(kStoreType)) return;
  const int cost = ShopResetStaticData::GetResetCost(kStoreType, count + 1);
  const std::string title = LocalizationText::Get("UI_MsgBox_Confirm");
  if (root->AccountData->Info->Gold() < cost) {
    MessageBoxControl::CheckMessage(title, LocalizationText::Get("UI_MsgBox_GoldNotEnoughConfirmBuy"));
    return;
  }
  MessageBoxControl::CheckMessage(
      title, LocalizationText::Get("UI_Store_ShopResetConfrim"),
      [self = engine::Ref<LittleMaryShopPanel>(this)](MessageBoxControl::eMessageBoxResult inAnswer) {
        ::AccountManager* current = AddGoldRewardScreens::Root();
        // The account root is fetched again, because the answer comes later than the press that
        // opened the question.
        if (inAnswer != MessageBoxControl::eMessageBoxResult::Yes || !current || !current->StoreManager) return;
        ConnectionUI::Show();
        current->StoreManager->ResetDropByType(kStoreType, [self](bool inSuccess) {
          // Hidden before the panel is tested, so the connection display goes away even if the
          // panel no longer exists.
          ConnectionUI::Hide();
          if (!self) return;
          // Only the refill depends on success. The window is shown and its top prize icon
          // refreshed after a failed reset too.
          if (inSuccess) self->OnSetData();
          LittleMaryUIPanel::ShowPanel([](LittleMaryUIPanel* inPanel) {
            if (inPanel) inPanel->RefreshBigRewardIcon();
          });
        });
      });
}

// Only deactivates the object; the panel itself is not destroyed here.
void LittleMaryShopPanel::OnClose() { gameObject()->SetActive(false); }
