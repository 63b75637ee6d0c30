#pragma once

#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <vector>

// The reply of "RoleHandler.AddClass": every hero whose record changed (the
// one classed up among them) and the account's money afterwards.
struct RoleAddClassResult {
  std::vector<RoleData> AllRole;
  int NowMoney = 0;
};
BOOST_DESCRIBE_STRUCT(RoleAddClassResult, (), (AllRole, NowMoney))
