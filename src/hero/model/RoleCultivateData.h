#pragma once

#include <boost/describe/class.hpp>

// Attribute points split over the three primary attributes.
struct RoleCultivateData {
  float Strength = 0.0f;
  float Agility = 0.0f;
  float Stamina = 0.0f;

  void Clear() {
    Strength = 0.0f;
    Agility = 0.0f;
    Stamina = 0.0f;
  }
};
BOOST_DESCRIBE_STRUCT(RoleCultivateData, (), (Strength, Agility, Stamina))
