/*
 * Looks up the store row of an offer's StoreID on each call.
 */
#include "store/model/NewStoreSummonOfferData.h"

#include "store/model/NewStoreStaticData.h"

const NewStoreStaticData* NewStoreSummonSpecialData::StoreStaticData() const {
  return NewStoreStaticData::GetStaticData(StoreID);
}
