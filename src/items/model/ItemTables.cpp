/*
 * Connects table paths to the static load functions of the item area's table classes by handing
 * each pair to the table registry. The path text is the key, so it has to match the name a table
 * is loaded under, letter for letter. A further table of this area needs its header included here
 * and an entry in Register.
 */
#include "items/model/ItemTables.h"

#include "items/model/DropGroupStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipMainAttrRefrenceStaticData.h"
#include "items/model/EquipMajorAttrGroupStaticData.h"
#include "items/model/EquipShowStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/ExtraDropStaticData.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "tables/StaticDataControl.h"

void ItemTables::Register() {
  // The key is written in capitals, unlike its neighbours; keep it so, as the path is plain text
  // that the compiler cannot check.
  StaticDataControl::RegisterParser("StaticData/ITEM", &ItemStaticData::InitStaticData);
  // Five tables exist under two folders. Both paths of a table lead to the same function, so
  // "StaticData/DropMain" and "StaticData_Global/DropMain" fill the same class and its readers
  // need not know which variant was loaded.
  for (const char* folder : {"StaticData/", "StaticData_Global/"}) {
    // A std::string is needed because two character pointers cannot be joined with +.
    const std::string prefix(folder);
    StaticDataControl::RegisterParser(prefix + "DropMain", &DropMainStaticData::InitStaticData);
    StaticDataControl::RegisterParser(prefix + "DropManager", &DropManagerStaticData::InitStaticData);
    StaticDataControl::RegisterParser(prefix + "DropGroup", &DropGroupStaticData::InitStaticData);
    StaticDataControl::RegisterParser(prefix + "ExtraDrop", &ExtraDropStaticData::InitStaticData);
    StaticDataControl::RegisterParser(prefix + "EquipLevelGroup", &EquipLevelGroupStaticData::InitStaticData);
  }
  // From here on a table has one path only, without a global variant. If one gains a second
  // folder, its entry belongs in the loop above.
  StaticDataControl::RegisterParser("StaticData/Equipment", &EquipStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/EquipClass", &EquipClassStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/EquipMajorAttrGroup", &EquipMajorAttrGroupStaticData::InitStaticData);
  // The spelling Refrence is part of the key as well as of the class name, so renaming the class
  // must leave this text alone.
  StaticDataControl::RegisterParser("StaticData/EquipMainAttrRefrence",
                                    &EquipMainAttrRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/EquipSubAttrGroup", &EquipSubAttrGroupStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Equipset", &EquipsetStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/EquipShow", &EquipShowStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Gem", &GemStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GemMergeEvent", &GemMergeEventStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/ItemExchange", &ItemExchangeStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RuneBasic", &RuneBasicStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RuneLevelGroup", &RuneLevelGroupStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RuneMajorAttrGroup", &RuneMajorAttrGroupStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RuneSubAttrGroup", &RuneSubAttrGroupStaticData::InitStaticData);
  // As with the equipment table of the same kind, the key keeps the spelling Refrence.
  StaticDataControl::RegisterParser("StaticData/RuneMainAttrRefrence",
                                    &RuneMainAttrRefrenceStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/RuneSet", &RuneSetStaticData::InitStaticData);
}
