/*
 * Hands the table registry one parse function per table path, so each row type fills its own table
 * when that path is loaded.
 */
#include "startup/model/AccountTables.h"

#include "startup/model/CNChannelStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/StaticDataControl.h"

void AccountTables::Register() {
  StaticDataControl::RegisterParser("StaticData/LevelEvent", &LevelEventStaticData::InitStaticData);
  // Both edition paths share one parser, since their rows have the same type and land in one
  // table.
  StaticDataControl::RegisterParser("StaticData_Global/LevelEvent", &LevelEventStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/VersionControl", &VersionControlStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/VersionItemLv", &VersionItemLvStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/CNChannel", &CNChannelStaticData::InitStaticData);
}
