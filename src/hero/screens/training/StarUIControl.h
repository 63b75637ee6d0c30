#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The star chart screen. Its pages and nodes come with the star chart; the
// hero hub only shows it.
class StarUIControl : public UIPanel<StarUIControl> {
 public:
  static constexpr std::string_view kTypeName = "StarUIControl";
  static constexpr std::string_view Name = "UI/Star/StarSetUIControl";
};
BOOST_DESCRIBE_STRUCT(StarUIControl, (UIPanel<StarUIControl>), ())
