#include "store/StoreControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"

#include <string>

bool StoreControl::CheckBuyCost(std::string_view inStoreID) {
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(inStoreID);
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  if (!row || !account || !account->Info) {
    engine::Log::Warningf("[StoreControl] CheckBuyCost '{}': no such store row or no account", inStoreID);
    return false;
  }
  const int price = account->GetStorePrice(*row);
  std::string shortage;
  if (row->PriceItemID == ItemStaticData::MoneyItemID) {
    if (account->Info->Money >= price) return true;
    shortage = "UI_MsgBox_MoneyNotEnough";
  } else if (row->PriceItemID.empty() || row->PriceItemID == ItemStaticData::GoldItemID) {
    if (account->Info->Gold() >= price) return true;
    shortage = "UI_MsgBox_GoldNotEnough";
  } else {
    long long held = 0;
    for (const ItemData& item : account->Items)
      if (item.StaticID() == row->PriceItemID) held += item.Count;
    if (held >= price) return true;
    shortage = "UI_MsgBox_ItemNotEnough";
  }
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(shortage));
  return false;
}
