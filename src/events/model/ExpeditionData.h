#pragma once

#include "events/model/ExpeditionInfo.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <vector>

namespace Expedition {

// The day's opponents: one account copy per level, index = level.
struct ExpeditionEnemyData {
  std::vector<AccountData> Enemys;
};
BOOST_DESCRIBE_STRUCT(ExpeditionEnemyData, (), (Enemys))

// "ExpeditionHandler.QueryData": the day's progress and opponents.
struct ExpeditionData {
  ExpeditionInfo Info;
  ExpeditionEnemyData Enemys;

  // The opponent of that level; null past the list's end.
  AccountData* GetEnemy(int inIndex);
  const AccountData* GetEnemy(int inIndex) const;
  // The current level has no opponent yet.
  bool NeedQueryEnemy() const;
};
BOOST_DESCRIBE_STRUCT(ExpeditionData, (), (Info, Enemys))

}  // namespace Expedition
