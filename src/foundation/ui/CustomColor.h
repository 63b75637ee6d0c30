#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// A designer-set list of colours on a UI element; screens take a colour by
// index (such as 0 for a rise and 1 for a fall).
class CustomColor : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CustomColor";

  std::vector<engine::Color> ColorList;
};
BOOST_DESCRIBE_STRUCT(CustomColor, (engine::Component), (ColorList))
