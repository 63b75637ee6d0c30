#pragma once

#include "items/model/DropGroupStaticData.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

// Drop groups by drop id as a server could send them. Nothing in the client
// fills or reads it yet.
struct ServerDropData {
  std::map<std::string, std::vector<DropGroupStaticData>, std::less<>> DropDatas;
};
BOOST_DESCRIBE_STRUCT(ServerDropData, (), (DropDatas))
