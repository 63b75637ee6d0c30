#pragma once

#include <boost/describe.hpp>

#include <string>

// One lightmap entry of a scene: its name, index and scale and offset.
struct LightmapInfo {
  std::string name;
  int idx = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  // "name,idx,x,y,z,w", numbers in their shortest plain form ("0.5", "1").
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(LightmapInfo, (), (name, idx, x, y, z, w))
