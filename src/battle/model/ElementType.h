#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

// The element codes of skills, statuses and bonus skills. Design tables write
// them as decimal numbers in their TYPE cells, several joined by "-".
//
// Thunder comes before wind here, but after it in AttributeStaticData::Element:
// a code is converted by name, never by number.
enum class ElementType : int32_t {
  None = 0,
  Physical_Buff = 1,
  Light_Buff = 2,
  Dark_Buff = 3,
  Fire_Buff = 4,
  Water_Buff = 5,
  Thunder_Buff = 6,
  Wind_Buff = 7,
  Physical_Debuff = 8,
  Light_Debuff = 9,
  Dark_Debuff = 10,
  Fire_Debuff = 11,
  Water_Debuff = 12,
  Thunder_Debuff = 13,
  Wind_Debuff = 14,
};
BOOST_DESCRIBE_ENUM(ElementType, None, Physical_Buff, Light_Buff, Dark_Buff, Fire_Buff, Water_Buff, Thunder_Buff,
                    Wind_Buff, Physical_Debuff, Light_Debuff, Dark_Debuff, Fire_Debuff, Water_Debuff, Thunder_Debuff,
                    Wind_Debuff)
