#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The China publisher's channels, one row of "StaticData/CNChannel" each:
// a channel's name and its code, keyed by the name (a later row of a name
// replaces the earlier one, keeping its place).
//
// Rows are shared and read-only; InitStaticData runs on the table-parse
// thread.
struct CNChannelStaticData : StaticDataTable<CNChannelStaticData, std::string> {
  std::string Name;
  std::string Code;

  static constexpr auto KeyField = &CNChannelStaticData::Name;
  static constexpr bool AllowsEmptyKey = true;

  // "" for an empty code; else the first name in table order with that
  // code, or the code itself when none has it.
  static std::string GetName(std::string_view inCode);
  // "" for an empty name; else the name's code, or the name itself when
  // the table does not have it.
  static std::string GetCode(std::string_view inName);
  // The names with a code, in table order.
  static std::vector<std::string> GetChannelList();
};
BOOST_DESCRIBE_STRUCT(CNChannelStaticData, (), (Name, Code))
