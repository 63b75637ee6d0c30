/*
 * Shows one store product and carries out its purchase. SetStoreStaticData joins the table row
 * with the account's record for it and redraws name, limits, timer, prices and buttons; OnEnable
 * and a finished purchase come back to it. Update redraws the timer alone. OnBuyClick decides
 * between a free claim, a ticket and a paid purchase, then hands summons to StoreControl and the
 * rest to BuyDirect. Server replies may arrive after the control is gone, so callbacks hold an
 * engine ref and test it.
 */
#include "store/screens/StoreProductItemControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/ExtraDropStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreControl.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/NewStoreSummonOfferData.h"
#include "store/screens/BuySummonTicketPopupUIControl.h"
#include "store/screens/NewStoreUIControl.h"
#include "tables/LocalizationText.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;

// Returns the game only when the account manager and account data both exist, so a non-null result
// lets callers dereference AccountData().
GameControl* SignedIn() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->AccountData() ? game : nullptr;
}

// Also false when nobody is signed in; SetStoreStaticData relies on this when it dereferences
// SignedIn() after the test.
bool SwitchesOn(const NewStoreStaticData& inRow) {
  GameControl* game = SignedIn();
  return game && game->VersionControlManager()->IsVersionActive(inRow.VersionControlList());
}

// Gives 0 when signed out, for an empty id and for an item the player does not hold.
int HeldCount(const std::string& inItemID) {
  GameControl* game = SignedIn();
  const ItemData* held = game && !inItemID.empty() ? game->ItemManager()->GetItemByID(inItemID) : nullptr;
  return held ? held->Count : 0;
}

// True for a diamond summon while the setting forbids them. The buy button is then hidden, the
// ticket button stays visible even at 0 tickets, and a click without a ticket or free claim offers
// the ticket popup.
bool DiamondSummonBarred(const NewStoreStaticData& inRow) {
  return inRow.IsDiamondSummonType() && !MiscSetting::Instance().CanUseDiamondSummon;
}

}  // namespace

// Members left out of this list, such as the bound row, its record and onBuyEnd, start at their
// defaults, so a copy of the template is unbound. A new template field has to be added here or
// copies will lack it.
StoreProductItemControl::StoreProductItemControl(const StoreProductItemControl& other)
    : Behaviour(other),
      NameText(other.NameText),
      SubObj(other.SubObj),
      SubText(other.SubText),
      DKPIcon(other.DKPIcon),
      DKPCount(other.DKPCount),
      ItemIconParent(other.ItemIconParent),
      ItemIconPrefab(other.ItemIconPrefab),
      ItemIcon(other.ItemIcon),
      DescButton(other.DescButton),
      FreeObj(other.FreeObj),
      FreeBar(other.FreeBar),
      FreeTime(other.FreeTime),
      FreeButton(other.FreeButton),
      FreeButtonText(other.FreeButtonText),
      FreeHide(other.FreeHide),
      BuyButton(other.BuyButton),
      PriceItemIcon(other.PriceItemIcon),
      PriceText(other.PriceText),
      SpObj(other.SpObj),
      SpText(other.SpText),
      DiscountObj(other.DiscountObj),
      DiscountText(other.DiscountText),
      DiscountPriceText(other.DiscountPriceText),
      FreeExchangeButton(other.FreeExchangeButton),
      FreeExchangeIcon(other.FreeExchangeIcon),
      FreeExchangeCountText(other.FreeExchangeCountText),
      SoldOut(other.SoldOut),
      SoldOutText(other.SoldOutText),
      StoreID(other.StoreID),
      ShowItemIcon(other.ShowItemIcon) {}

// Can be called again at any time to redraw the row from current data. A null or switched-off row
// hides the control, as does a drop product without a record. Both leave StoreID as it was.
void StoreProductItemControl::SetStoreStaticData(const NewStoreStaticData* inRow) {
  _StoreStaticData = inRow;
  _StoreProduct = nullptr;
  if (!inRow || !SwitchesOn(*inRow)) {
    gameObject()->SetActive(false);
    return;
  }
  const NewStoreStaticData& row = *inRow;
  GameControl* game = SignedIn();
  ::AccountData& account = *game->AccountData();
  const NewStoreProduct* record = account.GetStoreProduct(row.ID);
  _StoreProduct = record;
  // The item of a drop product is stored in the account's record, so without one there is nothing
  // to show.
  if (row.NeedDrop() && !record) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);

  // The icon is built once: placeholder children are cleared, and later calls find ItemIcon set
  // and reuse it.
  if (ShowItemIcon && !ItemIcon && ItemIconParent) {
    EngineHelper::DestroyAllChild(ItemIconParent.get());
    if (ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconPrefab.get())) {
      icon->transform()->SetParent(ItemIconParent->transform(), false);
      icon->gameObject()->SetActive(true);
      ItemIcon = icon;
    }
  }

  const ItemStaticData* shownRow = nullptr;
  int32_t count = 0;
  // A drop product takes item and count from the record; any other takes them from the table row.
  if (row.NeedDrop()) {
    shownRow = record->ItemStaticData();
    count = record->ItemCount;
    if (!shownRow) {
      engine::Log::Error("Store Product: ItemData not found! StoreID: " + row.ID);
      return;
    }
  } else {
    shownRow = row.FirstItem();
    count = row.Count;
  }
  ItemData item(shownRow);
  if (shownRow) item._StaticID = shownRow->ID;
  item.Count = count;

  if (ShowItemIcon) {
    // The icon gets equipment as an ItemData with EquipData filled in, built from the item row's
    // Value.
    if (shownRow && shownRow->IsEquipType()) item.EquipData = EquipStaticData::CreateEquipData(shownRow->Value, shownRow->ID);
    if (ItemIconControl* icon = ItemIcon.get()) icon->SetItemData(item);
  }
  EngineHelper::SetActivity(ItemIconParent.get(), ShowItemIcon);
  // Set only after the early returns above; OnEnable uses it to find the row again.
  StoreID = row.ID;

  const std::string itemName = shownRow ? shownRow->ItemName() : std::string();
  // Currency and energy carry their amount in the name, so a count of 50 reads "50 " followed by
  // the item name.
  if (item.IsMoneyOrGold() || item.IsEnergyItem())
    EngineHelper::SetTextValue(NameText.get(), std::to_string(count) + " " + itemName);
  else
    EngineHelper::SetTextValue(NameText.get(), itemName);

  EngineHelper::SetActivity(SubObj.get(), row.FreeCumulative > 1 || row.BuyLimit >= 1);
  // The stock of free claims takes this line over the purchase limit when a product has both.
  if (row.FreeCumulative > 1) {
    EngineHelper::SetTextValue(SubText.get(), LocalizationText::GetFormat("UI_Store_Cumulative",
                                                                          record ? record->FreeCumulative() : 0,
                                                                          row.FreeCumulative));
  } else {
    const int32_t bought = record ? record->BuyCount : 0;
    std::string line;
    // The interval picks the wording: 0 gives a plain count, 1 a count for today, and a larger
    // value such as 7 is passed to the text along with the count and limit.
    if (row.ResetInterval == 0)
      line = LocalizationText::GetFormat("UI_Store_BuyCount", bought, row.BuyLimit);
    else if (row.ResetInterval == 1)
      line = LocalizationText::GetFormat("UI_Store_ToDayBuyCount", bought, row.BuyLimit);
    else
      line = LocalizationText::GetFormat("UI_Store_XDayBuyCount", row.ResetInterval, bought, row.BuyLimit);
    EngineHelper::SetTextValue(SubText.get(), line);
  }

  const ExtraDropStaticData* badge = nullptr;
  if (shownRow) {
    // Takes the first extra drop that is a DKP item and whose version switch is active; later
    // matches are ignored.
    for (const ExtraDropStaticData& extra : ExtraDropStaticData::GetExtraDrop(shownRow->DropID())) {
      const ItemStaticData* extraItem = extra.ItemStaticData();
      if (!extraItem || !extraItem->IsDKP()) continue;
      if (!VersionControlManager::IsVersionActive(account.VersionControlInfo, extra.VersionControl)) continue;
      badge = &extra;
      break;
    }
  }
  if (badge && DKPIcon && DKPCount) {
    EngineHelper::SetActivity(DKPIcon.get(), true);
    EngineHelper::SetActivity(DKPCount.get(), true);
    ItemIconControl::GetItemIcon(badge->ItemStaticData(), DKPIcon.get());
    EngineHelper::SetTextValue(DKPCount.get(), "x" + std::to_string(badge->MaxCount));
  } else {
    EngineHelper::SetActivity(DKPIcon.get(), false);
    EngineHelper::SetActivity(DKPCount.get(), false);
  }

  if (const DropManagerStaticData* drop = DropManagerStaticData::GetStaticData(row.DropID))
    EngineHelper::SetActivity(DescButton.get(), !drop->DescKey.empty());

  RefreshFreeTimer();

  // Asks for the special of the coming purchase: an SpCount of 2 looks up number 3, and no record
  // looks up number 1. The discount below is found the same way from DisCount.
  const NewStoreSummonSpecialData* sp =
      account.GetStoreSummonSpecialData(row.ID, record ? record->SpCount + 1 : 1);
  const std::string tip = sp ? sp->TipList.GetValue(LocalizationText::CurrentLanguage) : std::string();
  EngineHelper::SetActivity(SpObj.get(), sp && !tip.empty());
  if (sp && !tip.empty()) EngineHelper::SetTextValue(SpText.get(), tip);

  // No step below shows the badge, so a row the price step skips keeps it
  // hidden.
  EngineHelper::SetActivity(DiscountObj.get(), false);
  const NewStoreSummonSpecialData* offer =
      account.GetStoreSummonSpecialData(row.ID, record ? record->DisCount + 1 : 1);
  const int price = account.GetStorePrice(row);
  if (row.PriceItem() && !DiamondSummonBarred(row)) {
    EngineHelper::SetActivity(BuyButton.get(), true);
    ItemIconControl::GetItemIcon(row.PriceItem(), PriceItemIcon.get());
    // On a discount PriceText keeps the table price and DiscountPriceText gets the price to pay;
    // otherwise PriceText alone shows the price to pay.
    if (offer && offer->Discount < 1) {
      EngineHelper::SetActivity(DiscountObj.get(), true);
      EngineHelper::SetTextValue(PriceText.get(), std::to_string(row.Price));
      EngineHelper::SetTextValue(DiscountPriceText.get(), std::to_string(price));
      // Discount is the share still paid: 0.75 leaves 0.25, shown as "25%" off. Fractions of a
      // percent are dropped.
      const int off = static_cast<int>(std::floor((1.0f - offer->Discount) * 100.0f));
      EngineHelper::SetTextValue(DiscountText.get(), std::to_string(off) + "%\noff");
    } else {
      EngineHelper::SetTextValue(PriceText.get(), std::to_string(price));
    }
  } else {
    EngineHelper::SetActivity(BuyButton.get(), false);
  }

  if (row.IsFreeProduct()) {
    EngineHelper::SetTextValue(FreeButtonText.get(), TextSource::Get("UI_Store_FreeGet"));
    // No free claim is ready. A product that also has a price hides the free button and leaves the
    // buying to the price button; one without a price keeps the button visible under FreeHide.
    if (!record || record->FreeCumulative() < 1 || record->IsFreeFull()) {
      if (row.PriceItem()) {
        EngineHelper::SetActivity(FreeButton.get(), false);
      } else {
        EngineHelper::SetActivity(FreeButton.get(), true);
        EngineHelper::SetActivity(FreeHide.get(), true);
        EngineHelper::SetActivity(DiscountObj.get(), false);
      }
    } else {
      EngineHelper::SetActivity(FreeButton.get(), true);
      // OnBuyClick ignores a free product while FreeHide is active, so a ready claim has to clear
      // it.
      EngineHelper::SetActivity(FreeHide.get(), false);
      EngineHelper::SetActivity(DiscountObj.get(), false);
      // Shows the claims left: with a limit of 3 and 1 taken, the text ends in "2/3".
      if (row.FreeBuyLimit > 0)
        EngineHelper::SetTextValue(FreeButtonText.get(), TextSource::Get("UI_Free") + " " +
                                                             std::to_string(row.FreeBuyLimit - record->FreeCount) +
                                                             "/" + std::to_string(row.FreeBuyLimit));
    }
  } else {
    EngineHelper::SetActivity(FreeButton.get(), false);
  }

  if (const ItemStaticData* ticket = row.FreeExchangeItem()) {
    const int held = HeldCount(ticket->ID);
    ItemIconControl::GetItemIcon(ticket, FreeExchangeIcon.get());
    EngineHelper::SetTextValue(FreeExchangeCountText.get(), LocalizationText::GetFormat("UI_Store_FreeExchangeItem", held));
    // A barred diamond summon has no buy button, so the ticket button is shown even at 0 to leave
    // something to press.
    const bool shown = held > 0 || DiamondSummonBarred(row);
    EngineHelper::SetActivity(FreeExchangeButton.get(), shown);
    if (shown) EngineHelper::SetActivity(DiscountObj.get(), false);
  } else {
    EngineHelper::SetActivity(FreeExchangeButton.get(), false);
  }

  if (record && record->IsSoldOut()) {
    EngineHelper::SetActivity(SoldOut.get(), true);
    // An interval below 1 gets the plain sold-out text; otherwise the text includes the days until
    // the reset.
    EngineHelper::SetTextValue(SoldOutText.get(),
                               row.ResetInterval < 1
                                   ? TextSource::Get("UI_Store_SoldOut")
                                   : LocalizationText::GetFormat("UI_Store_SoldOutCanReset", record->ResetRemainDay()));
  } else {
    EngineHelper::SetActivity(SoldOut.get(), false);
  }
}

// Shows the countdown to the next free claim while the stock is below its cap and the free limit
// is not reached, and hides it otherwise. Works from the bound row and record, so both must be set
// before the call.
void StoreProductItemControl::RefreshFreeTimer() {
  const NewStoreStaticData* row = _StoreStaticData;
  const NewStoreProduct* record = _StoreProduct;
  if (row && record && record->FreeCumulative() < row->FreeCumulative && !record->IsFreeFull()) {
    EngineHelper::SetActivity(FreeObj.get(), true);
    EngineHelper::SetTextValue(FreeTime.get(),
                               record->FreeRemainTimeString() + " " + TextSource::Get("UI_Store_FreeGet"));
    if (engine::Image* bar = FreeBar.get()) {
      const double minutes = std::chrono::duration<double, std::ratio<60>>(record->FreeRemainTime()).count();
      // The bar fills as the wait runs down: with an interval of 60 minutes and 15 left it stands
      // at 1 - 15/60 = 0.75. An interval of 0 is replaced by 1 to avoid dividing by zero.
      bar->fillAmount = static_cast<float>(1.0 - minutes / (row->FreeInterval == 0 ? 1 : row->FreeInterval));
    }
  } else {
    EngineHelper::SetActivity(FreeObj.get(), false);
  }
}

// Redraws the product each time the control becomes active. One that accepts an exchange item
// queries that item first and binds in the reply, so the held count is read after the query.
void StoreProductItemControl::OnEnable() {
  if (StoreID.empty()) return;
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(StoreID);
  if (!row || row->FreeExchangeItemID.empty()) {
    SetStoreStaticData(row);
    return;
  }
  GameControl* game = SignedIn();
  if (!game) {
    // SwitchesOn fails while signed out, so this call hides the control.
    SetStoreStaticData(row);
    return;
  }
  game->ItemManager()->QueryItemByID(row->FreeExchangeItemID,
                                     [self = engine::Ref<StoreProductItemControl>(this)](const ItemData*) {
                                       StoreProductItemControl* control = self.get();
                                       if (!control) return;
                                       // Reads StoreID when the reply arrives, so a control bound
                                       // to another product meanwhile redraws that one.
                                       control->SetStoreStaticData(NewStoreStaticData::GetStaticData(control->StoreID));
                                     });
}

// Runs every frame, but goes on to the redraw only for a free product with a record and a visible
// timer.
void StoreProductItemControl::Update() {
  const NewStoreStaticData* row = _StoreStaticData;
  const NewStoreProduct* record = _StoreProduct;
  if (!row || !row->IsFreeProduct() || !record || !FreeObj || !FreeObj->activeSelf()) return;
  if (record->FreeCumulative() < row->FreeCumulative) RefreshFreeTimer();
}

// The tests run from cheapest outcome to purchase: sold out and covered free buttons stop the
// click, a free claim or a ticket skips the price checks, and anything else must pass them.
void StoreProductItemControl::OnBuyClick() {
  const NewStoreStaticData* row = _StoreStaticData;
  GameControl* game = SignedIn();
  if (!row || !game) return;
  // Read again at the click, so the decisions below rest on the account's present record and not
  // on the one from the last binding.
  const NewStoreProduct* record = game->AccountData()->GetStoreProduct(row->ID);
  _StoreProduct = record;
  if (record && record->IsSoldOut()) return;
  // The reverse of the test that covers or hides the free button in SetStoreStaticData; keep the
  // two in step.
  const bool free = record && record->FreeCumulative() > 0 && !record->IsFreeFull();
  if (row->IsFreeProduct() && FreeHide && FreeHide->activeSelf()) return;
  const bool ticket = !row->FreeExchangeItemID.empty() && game->ItemManager()->GetItemByID(row->FreeExchangeItemID);
  if (!free && !ticket) {
    if (DiamondSummonBarred(*row)) {
      StoreControl::Confirm("UI_MsgBox_SummonTicketNotEnoughConfirmBuy", [] { BuySummonTicketPopupUIControl::ShowPanel(); });
      return;
    }
    // Friend summons are checked apart from other prices because a shortage here offers the way to
    // the friend screen. Holding exactly the price is enough.
    if (row->EType() == NewStoreStaticData::EStoreType::FriendSummon &&
        game->ItemManager()->GetItemCount(row->PriceItemID) < game->AccountData()->GetStorePrice(*row)) {
      StoreControl::Confirm(
          "UI_Friend_FriendPointNotEnough",
          [] {
            if (LobbyMainUIControl* home = LobbyMainUIControl::Instance()) home->OnFriend();
          },
          true);
      return;
    }
    // The condition is tested only once the cost check has passed.
    if (!StoreControl::CheckBuyCost(row->ID) || !StoreControl::CheckBuyCondition(row->ID)) return;
  }
  if (row->IsSummonType()) {
    if (game->StoreControl) game->StoreControl->BuyBoxItem(row->ID, true);
    return;
  }
  BuyDirect();
}

// Sends the purchase under the connection veil. The id is copied into the callback because the
// control may be destroyed or bound to another product before the reply.
void StoreProductItemControl::BuyDirect() {
  GameControl* game = SignedIn();
  if (!game || !_StoreStaticData) return;
  const std::string storeID = _StoreStaticData->ID;
  ConnectionUI::Show("");
  game->StoreManager()->BuyItem(
      storeID, [self = engine::Ref<StoreProductItemControl>(this), storeID](
                   bool inSuccess, const std::vector<ItemData>* inItems, const std::vector<ItemData>*) {
        // Comes before the result test, so a failed purchase lifts the veil as well.
        ConnectionUI::Hide("");
        if (!inSuccess || !inItems || inItems->empty()) return;
        // Shown before the control is tested, so the player sees the items even if this row has
        // gone.
        ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_MsgBox_GetItem"), *inItems, nullptr, true);
        StoreProductItemControl* control = self.get();
        if (!control) return;
        control->SetStoreStaticData(NewStoreStaticData::GetStaticData(storeID));
        // Called after the redraw, so the listener finds the control already up to date.
        if (control->onBuyEnd) control->onBuyEnd();
        // Other products on an open store screen are refreshed too, not just the one bought.
        if (NewStoreUIControl::IsShow())
          NewStoreUIControl::GetPanel([](NewStoreUIControl* store) {
            if (store) store->RefreshStoreProductItem();
          });
      });
}
