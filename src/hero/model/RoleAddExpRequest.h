#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// The whole body of "RoleHandler.AddExp": the hero and the materials fed to
// it, by item unique id and count. Written by the JSON mapper, so each field
// travels under its short key where the key map has one.
struct RoleAddExpRequest {
  std::string RoleID;
  InsertionOrderedMap<int32_t> MaterialMap;
};
BOOST_DESCRIBE_STRUCT(RoleAddExpRequest, (), (RoleID, MaterialMap))
