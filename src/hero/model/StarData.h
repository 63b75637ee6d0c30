#pragma once

#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// A node of the star chart, one row of "StaticData/Star". Empty and "0"
// cells keep the defaults, so a node without a star-point price can never
// be paid for.
struct StarData {
  // The node's ID within its role type, an integer in text form: also its
  // bit in the role type's bit string.
  std::string StarID;
  // The role type; empty for the chart's screen.
  std::string RoleID;
  std::string Page;
  // The account level needed.
  int32_t Level = 0;
  // 99 marks the page's closing node, 32 the page's last ordinary place.
  int32_t StarPosition = 0;
  // The parent node's StarID; "-1" for a root.
  std::string Junction;
  std::string NeedDKP;
  // Star points needed.
  int32_t NeedCount = 9999999;
  // The node's attribute group.
  std::string AttributeID;
  int32_t Frame = 0;
  int32_t Base = 0;
  // The page's feature switch, read on its first row; 0: always shown.
  int32_t VERSION_SWITCH = 0;

  // The closing node of its page, which opens by itself.
  bool IsLastStar() const;
  // The node's attribute group as one vector.
  ::AttributeStaticData GetAttributeStaticData() const;
};
BOOST_DESCRIBE_STRUCT(StarData, (),
                      (StarID, RoleID, Page, Level, StarPosition, Junction, NeedDKP, NeedCount, AttributeID, Frame,
                       Base, VERSION_SWITCH))
