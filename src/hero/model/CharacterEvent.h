#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/RoleCultivateData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A row of "StaticData/CharacterEvent", one per character type: how added
// attribute points split over Strength, Agility and Stamina, and the king
// mode's fallback status. Keyed by Type (a type number as text); a later row
// replaces an earlier one.
struct CharacterEvent : StaticDataTable<CharacterEvent, std::string> {
  struct AttrCultivate {
    AttrCultivate(std::string inName, int32_t inCount) : Name(std::move(inName)), Count(inCount) {}

    std::string Name;
    int32_t Max = 0;
    int32_t Count = 0;
  };

  std::string Type;
  float StrRate = 0.0f;
  float AgiRate = 0.0f;
  float StaRate = 0.0f;
  std::string KingStatus;

  static constexpr auto KeyField = &CharacterEvent::Type;

  // Each share of inPoints; all 0 for a type without a row.
  static RoleCultivateData GetCurrentPointDistribution(std::string_view inType, float inPoints);
  // Integer points are not distributed: all 0.
  static RoleCultivateData GetCurrentPointDistribution(std::string_view inType, int32_t inOwnedPoints,
                                                       int32_t inAddPoints);
};
BOOST_DESCRIBE_STRUCT(CharacterEvent, (), (Type, StrRate, AgiRate, StaRate, KingStatus))
