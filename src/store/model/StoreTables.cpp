/*
 * Ties four table paths to the InitStaticData functions of their row types. Only function pointers
 * are handed over here, so registering parses no text and fills no table; that happens when a
 * parser is called.
 */
#include "store/model/StoreTables.h"

#include "store/model/NewStoreFirstBuyStaticData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/model/StorePriceRefrenceStaticData.h"
#include "tables/StaticDataControl.h"

void StoreTables::Register() {
  StaticDataControl::RegisterParser("StaticData/NewStore", &NewStoreStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/NewStoreFirstBuy", &NewStoreFirstBuyStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/StorePriceRefrence", &StorePriceRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/ShopReset", &ShopResetStaticData::InitStaticData);
}
