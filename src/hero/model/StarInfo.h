#pragma once

#include "foundation/core/BaseBitData.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct StarData;

// The account's star chart: its star points and, per role type, the bit
// string of the open nodes (node n is bit n of the Base64 bytes; an empty,
// missing or damaged text means no node is open). Bits are only ever set
// here, never cleared.
//
// Main thread only.
struct StarInfo {
  static constexpr std::string_view AIDKey = "_id";
  static constexpr std::string_view DKPKey = "DKP";

  std::string _id;
  int DKP = 0;
  std::map<std::string, std::string, std::less<>> RoleStarMap;

  // A new bit set of the role type's open nodes.
  BaseBitData GetRoleStarBitData(std::string_view inRoleType) const;
  // Opens the node under the role type; false for no node or a node whose
  // StarID is not an integer.
  bool SaveData(std::string_view inRoleType, const StarData* inStarData);
  // The StarID is an integer and its bit is set.
  bool IsEquip(std::string_view inRoleType, std::string_view inStarID) const;

  // Each is false for no node.
  bool IsCanEquip(const StarData* inStarData) const;
  bool IsParentEquip(const StarData* inStarData) const;
  bool IsMeetLevel(const StarData* inStarData, int inLevel) const;
  bool IsMeetDKP(const StarData* inStarData) const;
  // Not open, parent open (or a root), the level and the star points met.
  bool IsCanUpgrade(const StarData* inStarData, int inLevel) const;

  // Every ordinary node of the node's page is open (a page of nothing but
  // its closing node passes).
  bool IsCanOpenLastStar(const StarData* inStarData) const;
  // The last row of the node's page, or null.
  const StarData* GetLastStarData(const StarData* inStarData) const;

  // The open nodes of the role type, pages and rows in table order; every
  // page counts, whatever its switch.
  std::vector<const StarData*> GetEquipStarDatas(std::string_view inRoleType) const;
  // The bonuses of the open nodes' attribute groups by attribute name, in the
  // order first met: numbers added, texts joined with "-".
  AttributeValueMap GetEquipAttributeGroupDatas(std::string_view inRoleType) const;
};
BOOST_DESCRIBE_STRUCT(StarInfo, (), (_id, DKP, RoleStarMap))
