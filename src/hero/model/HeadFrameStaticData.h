#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// One frame around a portrait, a row of "StaticData/HeadFrame" keyed by its
// id. The account's HeadFrame names a row; a later row of an id replaces the
// earlier one.
//
// Rows are shared and read-only; InitStaticData runs on the table-parse
// thread.
struct HeadFrameStaticData : StaticDataTable<HeadFrameStaticData, std::string> {
  std::string ID;
  // The picture's name under "Icon/HeadFrame/".
  std::string Icon;

  static constexpr auto KeyField = &HeadFrameStaticData::ID;

  std::string IconFullName() const { return "Icon/HeadFrame/" + Icon; }
};
BOOST_DESCRIBE_STRUCT(HeadFrameStaticData, (), (ID, Icon))
