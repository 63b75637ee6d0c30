#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// A row of the gem table "StaticData/Gem", keyed by GemID (the Value of the
// gem's item row). A gem fits a hole of its Color; that hole colour has
// nothing to do with the quality colour of the gem's item row.
//
// With IsFouce false a second load keeps the rows of the first. Rows are
// read-only once loaded; InitStaticData runs on the table-parse thread.
struct GemStaticData : StaticDataTable<GemStaticData, std::string> {
  std::string GemID;
  // The hole colour the gem fits.
  int32_t Color = 0;
  // Resource path of the picture drawn inside a hole.
  std::string Icon;
  std::string AttributeGroup;
  // Never offered for socketing.
  bool IsGeneric = false;
  // Money of a paid removal from a hole.
  int32_t RemoveCost = 0;
  // Only tested for being set: a gem without it shows no merge cost.
  std::string UpgradeItemID;
  // Money of one merge.
  int32_t MoneyCost = 0;

  static constexpr auto KeyField = &GemStaticData::GemID;

  // The vector of AttributeGroup; empty without a group or for one not in
  // the table. A new vector on every call.
  ::AttributeStaticData AttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(GemStaticData, (),
                      (GemID, Color, Icon, AttributeGroup, IsGeneric, RemoveCost, UpgradeItemID, MoneyCost))
