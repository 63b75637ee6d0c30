#include "events/model/ActivityStaticData.h"

#include "engine/core/Log.h"

void ActivityStaticData::MergeServerActivity(const ActivityStaticDataList& inList) {
  engine::Log::Infof("[ActivityStaticData] MergeServerActivity: {} definitions", inList.Datas.size());
}
