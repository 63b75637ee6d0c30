/*
 * Checks the account's reset count and Gold before asking, so a used-up shop ends silently and a
 * short balance gets a message instead of the question. A Yes answer leads to the store manager's
 * request, and the connection veil covers the wait until its reply.
 */
#include "store/screens/ShopResetConfirm.h"

#include "app/GameControl.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/ShopResetStaticData.h"

#include <utility>

namespace {

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

}  // namespace

namespace shop_reset {

void ConfirmReset(NewStoreStaticData::EStoreType inType, std::function<void()> inOnReset) {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->Info) return;
  const NewStoreReset* record = account->GetStoreResetData(inType);
  const int32_t used = record ? record->ResetCount : 0;
  if (used >= ShopResetStaticData::GetResetCount(inType)) return;
  // Priced for the coming reset: with 2 already used, the cost of number 3 is looked up. A missing
  // record counts as 0 used, giving number 1.
  const int32_t cost = ShopResetStaticData::GetResetCost(inType, used + 1);
  if (account->Info->Gold() < cost) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"),
                                    TextSource::Get("UI_MsgBox_GoldNotEnoughConfirmBuy"));
    return;
  }
  MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Store_ShopResetConfrim"),
      [inType, onReset = std::move(inOnReset)](MessageBoxResult inResult) {
        if (inResult != MessageBoxResult::Yes) return;
        ::AccountManager* now = Root();
        // The answer comes later than the checks above, so the managers are looked up again.
        if (!now || !now->StoreManager) return;
        ConnectionUI::Show();
        now->StoreManager->ResetDropByType(inType, [onReset](bool inSuccess) {
          // Runs before the success test, so a failed reset lifts the veil too.
          ConnectionUI::Hide();
          if (inSuccess && onReset) onReset();
        });
      });
}

}  // namespace shop_reset
