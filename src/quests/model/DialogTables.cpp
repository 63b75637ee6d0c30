/*
 * Hands the dialogue table's text to DialogStaticData by registering its parser.
 */
#include "quests/model/DialogTables.h"

#include "quests/model/DialogStaticData.h"
#include "tables/StaticDataControl.h"

void DialogTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Dialog", &DialogStaticData::InitStaticData);
}
