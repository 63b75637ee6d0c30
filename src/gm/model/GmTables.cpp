/*
 * Hooks the test equipment parser to its table path in the loader.
 */
#include "gm/model/GmTables.h"

#include "gm/model/TestEquipStaticData.h"
#include "tables/StaticDataControl.h"

void GmTables::Register() {
  StaticDataControl::RegisterParser("StaticData/TESTITEM", &Game::TestEquipStaticData::InitStaticData);
}
