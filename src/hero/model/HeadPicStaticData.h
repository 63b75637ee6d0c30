#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>

// One portrait a player can wear, a row of "StaticData/HeadPic" keyed by its
// id. The account's HeadPic names a row; a later row of an id replaces the
// earlier one.
//
// Rows are shared and read-only; InitStaticData runs on the table-parse
// thread.
struct HeadPicStaticData : StaticDataTable<HeadPicStaticData, std::string> {
  std::string ID;
  // The picture's name under "Icon/".
  std::string Icon;

  static constexpr auto KeyField = &HeadPicStaticData::ID;

  std::string IconFullName() const { return "Icon/" + Icon; }
};
BOOST_DESCRIBE_STRUCT(HeadPicStaticData, (), (ID, Icon))
