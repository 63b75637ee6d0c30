#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/CharacterClassRefrence": one class step of one hero
// (stars, level group, passive attributes, start statuses, class-up costs).
//
// Rows are shared and read-only. InitStaticData runs on the table-parse
// thread; everything else on the main thread once the tables are loaded.
struct CharacterClassRefrenceStaticData {
  std::string ID;
  int32_t Class = 0;
  int32_t NowStars = 0;
  std::string LevelGroup;
  std::string StatusOnStart;
  std::string PassiveAttribute;
  std::string PassiveInfoTitle;
  std::string PassiveInfo;
  int32_t CostMoney = 0;
  std::string FragmentID;
  int32_t FragmentCount = 0;
  float ShowPercent = 0.0f;

  // Class to row, in table order.
  using ClassMap = StaticDataMap<int32_t, CharacterClassRefrenceStaticData>;
  // Hero ID to the hero's class rows.
  static inline StaticDataMap<std::string, ClassMap> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. A second row for one hero and class is a table
  // mistake: logged, the rows before it kept, false returned for the
  // registry to report. False as well for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  static const CharacterClassRefrenceStaticData* GetStaticData(std::string_view inID, int32_t inClass);
  // The hero's class row that came first in the table, whatever its class.
  static const CharacterClassRefrenceStaticData* GetDefaultClassData(std::string_view inID);
  // The hero's rows (the table's own map), or an empty map.
  static const ClassMap& CharacterClassDataMap(std::string_view inID);

  // The hero has no row for the next class.
  bool IsMaxClass() const;
  // The attribute rows of PassiveAttribute that exist, in order.
  std::vector<const ::AttributeStaticData*> PassiveAttributeStaticDatas() const;
  // A new sum of the passive rows of the row stored for this hero and class,
  // each at rate 1.
  ::AttributeStaticData AttributeStaticData() const;
  // StatusOnStart without empty entries.
  std::vector<std::string> StatusOnStartIDs() const;
};
BOOST_DESCRIBE_STRUCT(CharacterClassRefrenceStaticData, (),
                      (ID, Class, NowStars, LevelGroup, StatusOnStart, PassiveAttribute, PassiveInfoTitle, PassiveInfo,
                       CostMoney, FragmentID, FragmentCount, ShowPercent))
