#include "store/model/NewStoreProducts.h"

#include "items/model/ItemStaticData.h"
#include "store/model/NewStoreStaticData.h"

const ItemStaticData* NewStoreProduct::ItemStaticData() const {
  if (!ItemID.empty())
    if (const ::ItemStaticData* rolled = ::ItemStaticData::GetStaticData(ItemID)) return rolled;
  const NewStoreStaticData* row = NewStoreStaticData::GetStaticData(StoreID);
  return row ? row->FirstItem() : nullptr;
}
