/*
 * Holds a reply's hero list and describes its member for Boost.Describe reflection.
 */
#pragma once

#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <vector>

// The reply of "RoleHandler.QueryAllRole".
struct AllRoleResult {
  std::vector<RoleData> Roles;
};
BOOST_DESCRIBE_STRUCT(AllRoleResult, (), (Roles))
