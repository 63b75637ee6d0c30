#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A skin, one row of "StaticData/Fashion": the look a worn skin puts in place
// of the hero's own and the attribute groups an owned skin adds to its hero.
// IDs up to SkinProtectID are the heroes' default skins.
//
// Rows are shared and read-only; the group split is cached on first use, on
// the main thread. InitStaticData runs on the table-parse thread.
struct FashionStaticData {
  enum class eSource : int32_t { None = 0, Store = 1, CustomStore = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(eSource, None, Store, CustomStore)

  static constexpr std::string_view ImagePath = "Icon/character/";
  static constexpr int32_t SkinProtectID = 500;

  // An integer in text form.
  std::string ID;
  // The character ID of the hero the skin belongs to.
  std::string Role;
  std::string Model;
  std::string Image;
  std::string SkinName;
  std::string Info;
  // Attribute group IDs joined by "-".
  std::string AttributeGroup;
  // An eSource.
  int32_t Source = 0;
  // The skin's feature-switch bit; empty: always listed.
  std::string Version;

  // ID to row; rows without an ID are skipped, a later row of an ID replaces
  // the earlier one.
  static inline StaticDataMap<std::string, FashionStaticData> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The row, or an empty row (no look, no attributes, no hero) when there
  // is none; never absent. The empty row is shared and read-only.
  static const FashionStaticData& GetStaticData(std::string_view inID);
  // The hero's skins whose switch bit is set in inVersionInfo (or that name
  // none), in table order; empty for an empty hero ID.
  static std::vector<const FashionStaticData*> GetStaticDataListByRole(std::string_view inRoleID,
                                                                       std::string_view inVersionInfo);

  std::string SkinImageFullName() const;
  // AttributeGroup split on "-", empty parts dropped.
  const std::vector<std::string>& AttributeGroupList() const;
  // A new sum of the groups, each at rate 1.
  ::AttributeData AttributeData() const;
  // An empty ID, or one that is at most SkinProtectID.
  bool IsDefaultID() const;

 private:
  mutable std::optional<std::vector<std::string>> _AttributeGroupList;
};
BOOST_DESCRIBE_STRUCT(FashionStaticData, (), (ID, Role, Model, Image, SkinName, Info, AttributeGroup, Source, Version))
