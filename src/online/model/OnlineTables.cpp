/*
 * Hands two table parsers to the static-data registry, each under the path of the table it parses.
 */
#include "online/model/OnlineTables.h"

#include "online/model/KingPVPRewardStaticData.h"
#include "tables/StaticDataControl.h"

void OnlineTables::Register() {
  StaticDataControl::RegisterParser("StaticData/KingPVPReward", &KingPVPRewardStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/KingScore", &KingScoreStaticData::InitStaticData);
}
