#include "events/model/EventTables.h"

#include "events/model/ActivityStaticData.h"
#include "tables/StaticDataControl.h"

void EventTables::Register() {
  StaticDataControl::RegisterParser("StaticData/Activity", &ActivityStaticData::InitStaticData);
}
