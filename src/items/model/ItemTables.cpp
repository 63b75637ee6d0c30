#include "items/model/ItemTables.h"

#include "items/model/ItemStaticData.h"
#include "tables/StaticDataControl.h"

void ItemTables::Register() { StaticDataControl::RegisterParser("StaticData/ITEM", &ItemStaticData::InitStaticData); }
