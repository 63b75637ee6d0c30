#pragma once

#include "battle/model/EFunctionType.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// One star condition of a stage, a row of "StaticData/StarCondition": the
// test FunctionKey names (an EFunctionType member, any case), its threshold
// Value and its argument StrValue (often ids joined by "-").
//
// Filled when the design tables load, read on the main thread.
struct StarConditionStaticData {
  using EFunctionType = ::EFunctionType;
  using StarMap = ::StaticDataMap<int32_t, StarConditionStaticData>;

  std::string SceneID;
  // The condition's number within the stage; screens number rows from 1.
  int32_t Star = 0;
  std::string DescKey;
  std::string FunctionKey;
  float Value = 0.0f;
  std::string StrValue;

  // Stage id to star number to row, both in the order first seen in the
  // table.
  static inline ::StaticDataMap<std::string, StarMap> s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens (true).
  // Otherwise the table is emptied and refilled; a repeated stage and star
  // replaces the earlier row in its place. False (logged, the table left
  // empty) on a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The stage's rows; an empty map for a stage without any.
  static StarMap GetStaticData(std::string_view inSceneID);
  // The row, or null.
  static const StarConditionStaticData* GetStaticData(std::string_view inSceneID, int32_t inStar);
  // The row's description, or empty without a row.
  static std::string GetConditionString(std::string_view inSceneID, int32_t inStar);

  // The localized description.
  std::string Desc() const;
};
BOOST_DESCRIBE_STRUCT(StarConditionStaticData, (), (SceneID, Star, DescKey, FunctionKey, Value, StrValue))
