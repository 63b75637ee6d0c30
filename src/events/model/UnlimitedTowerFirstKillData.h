#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The first player who cleared a tower layer. One list serves both towers.
struct UnlimitedTowerFirstKillData {
  int32_t Layer = 0;
  std::string Name;
};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerFirstKillData, (), (Layer, Name))

// "UnlimitedTowerHandler.QueryFirstKillList".
struct UnlimitedTowerFirstKillDataList {
  std::vector<UnlimitedTowerFirstKillData> List;
};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerFirstKillDataList, (), (List))
