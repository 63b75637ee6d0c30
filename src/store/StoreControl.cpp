/*
 * Puts dialogs in front of the store's checks and runs the box purchase from button to reveal. The
 * checks ask the StoreManager for an error id, and ShowMsgBox turns that id into a dialog.
 * BuyBoxItem chains them: it decides how the purchase is paid, runs the checks, sends the request
 * under the busy overlay and opens the reveal from the answer. Managers are looked up at each use,
 * since they exist only while an account manager does.
 */
#include "store/StoreControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreManager.h"
#include "store/model/CustomStoreProduct.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/OpenBoxUIControl.h"

#include <algorithm>
#include <vector>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;

::StoreManager* Store() {
  // Null before the game object exists or while it has no account manager; callers test for it.
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->StoreManager() : nullptr;
}

void Message(std::string_view inText) { MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), inText); }

// The check's answer: true for the empty text, else its dialog and false.
bool Passes(const std::string& inError) {
  if (inError.empty()) return true;
  StoreControl::ShowMsgBox(inError, "");
  return false;
}

// Here the missing optional means allowed, unlike the cost check, where the empty text does.
// Without a store the answer is false and no dialog appears.
bool Allowed(const std::vector<std::string>& inItemIDs) {
  ::StoreManager* store = Store();
  if (!store) return false;
  const std::optional<std::string> refusal = store->CheckBuyCondition(inItemIDs);
  if (!refusal) return true;
  StoreControl::ShowMsgBox(*refusal, "");
  return false;
}

}  // namespace

bool StoreControl::CheckBuyCost(std::string_view inStoreID) {
  ::StoreManager* store = Store();
  // A missing store counts as a data error, so the player sees a dialog instead of a button that
  // does nothing.
  return Passes(store ? store->CheckBuyCost(inStoreID) : std::string(StoreManager::ErrorData));
}

bool StoreControl::CheckBuyCost(const CustomStoreProduct& inProduct) {
  ::StoreManager* store = Store();
  // Gold is the code's word for diamonds and money its word for coins. A price type other than
  // Diamond is checked against coins.
  const std::string_view currency = inProduct.PriceType() == CustomStoreProduct::EPriceType::Diamond
                                        ? ItemStaticData::GoldItemID
                                        : ItemStaticData::MoneyItemID;
  return Passes(store ? store->CheckBuyCost(currency, inProduct.Price) : std::string(StoreManager::ErrorData));
}

bool StoreControl::CheckBuyCondition(const CustomStoreProduct& inProduct) {
  std::vector<std::string> items;
  // An offer without a gift pack is checked as an empty item list.
  if (inProduct.GiftData)
    for (const CustomDropData& line : inProduct.GiftData->DropList) items.push_back(line.ITEM);
  return Allowed(items);
}

bool StoreControl::CheckBuyCondition(std::string_view inStoreID) {
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(inStoreID);
  if (!row) return false;
  return Allowed(row->ItemIDList());
}

void StoreControl::Confirm(std::string_view inTextKey, std::function<void()> inOnYes, bool inOnTop) {
  MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get(inTextKey),
      [onYes = std::move(inOnYes)](MessageBoxResult inResult) {
        // Closing with another answer does nothing, and a null inOnYes makes the dialog a plain
        // notice.
        if (inResult == MessageBoxResult::Yes && onYes) onYes();
      },
      inOnTop);
}

void StoreControl::ShowMsgBox(std::string_view inErrorID, std::string_view inItemName) {
  if (inErrorID == StoreManager::ErrorStaticData || inErrorID == StoreManager::ErrorData) {
    Message(TextSource::Get("UI_MsgBox_DataError"));
  } else if (inErrorID == StoreManager::ErrorPointsNotEnough) {
    Message(TextSource::Get("UI_MsgBox_PointsNotEnough"));
  } else if (inErrorID == StoreManager::ErrorGoldNotEnough) {
    // Yes has no action here, while the coin shortage below leads to the purchase of coins.
    StoreControl::Confirm("UI_MsgBox_GoldNotEnoughConfirmBuy", nullptr);
  } else if (inErrorID == StoreManager::ErrorMoneyNotEnough) {
    StoreControl::Confirm("UI_MsgBox_MoneyNotEnoughConfirmBuy", [] {
      // The toolbar is looked up at the click, not when the dialog opens, as it may be gone by
      // then.
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBuyMoney();
    });
  } else if (inErrorID == StoreManager::ErrorSoulNotEnough) {
    Message(TextSource::Get("UI_MsgBox_SoulNotEnough"));
  } else if (inErrorID == StoreManager::ErrorItemNotEnough) {
    Message(std::string(inItemName) + TextSource::Get("UI_MsgBox_ItemNotEnough"));
  } else if (inErrorID == StoreManager::ErrorMaxManualRefresh) {
    Message(TextSource::Get("UI_Store_NotRefresh"));
  } else if (inErrorID == StoreManager::ErrorBuyConditionNoRole) {
    Message(TextSource::Get("UI_Store_BuyConditionNoRole"));
  } else if (inErrorID == StoreManager::ErrorBuyConditionExist) {
    Message(TextSource::Get("UI_Store_ErrorBuyConditionExist"));
  }
}

void StoreControl::BuyBoxItem(std::string_view inStoreID, bool inIsCallByStore) {
  const NewStoreStaticData* row = inStoreID.empty() ? nullptr : NewStoreStaticData::GetStaticData(inStoreID);
  GameControl* game = GameControl::Existing();
  ::StoreManager* store = Store();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // A missing row, store or account ends the purchase silently, before the overlay is shown.
  if (!row || !store || !account) return;
  const NewStoreProduct* record = account->GetStoreProduct(row->ID);
  // The period's free limit is the purchase request's to test.
  const bool isFree = record && record->FreeCumulative() > 0;
  // A ticket held at count 0 is found but does not pay, so the cost check below still runs.
  const ItemData* ticket =
      row->FreeExchangeItemID.empty() ? nullptr : game->ItemManager()->GetItemByID(row->FreeExchangeItemID);
  const bool isFreeExchange = ticket && ticket->Count > 0;
  // A free use or a ticket skips only the cost check; the item conditions hold for them too. The
  // early return keeps a purchase that fails both checks to one dialog.
  if (!isFree && !isFreeExchange && !CheckBuyCost(row->ID)) return;
  if (!CheckBuyCondition(row->ID)) return;

  // The callback needs its own copy, since the caller's view may be gone when the answer arrives.
  const std::string storeID = row->ID;
  // Shown before the request, because an answer that arrives during the call would otherwise hide
  // the overlay first and leave it up.
  ConnectionUI::Show(BuyItemFlag);
  store->BuyItem(
      storeID, [storeID, isFree, isFreeExchange, inIsCallByStore](bool inSuccess, const std::vector<ItemData>* inItems,
                                                                  const std::vector<ItemData>* inRoles) {
        // Hidden before the result is tested, so a refused purchase frees the screen as well.
        ConnectionUI::Hide(BuyItemFlag);
        if (!inSuccess || !inItems) return;
        // Looked up again, since the account may have changed or gone while the request was out.
        GameControl* now = GameControl::Existing();
        ::StoreManager* manager = Store();
        const bool rating =
            now && now->AccountManager && now->VersionControlManager()->IsVersionActive(VersionControlManager::Comment);
        // Only heroes above one star count: a purchase of a one-star and a three-star hero asks,
        // one of a single one-star hero does not.
        const bool starHero = std::any_of(inItems->begin(), inItems->end(),
                                          [](const ItemData& item) { return item.IsRoleType() && item.NowStar() > 1; });
        // One query for the whole purchase, however many heroes it brought.
        if (rating && starHero && manager)
          manager->ShowComment(true, [](bool inShow) {
            if (inShow) OpenBoxUIControl::ShowComment = true;
          });
        // The item lists are copied into the panel's arguments, and a missing list of owned roles
        // becomes an empty one.
        OpenBoxUIControl::ShowPanel(TextSource::Get("UI_BuyItemResult"), isFree, isFreeExchange, storeID, *inItems,
                                    inRoles ? *inRoles : std::vector<ItemData>(), inIsCallByStore, nullptr);
      });
}
