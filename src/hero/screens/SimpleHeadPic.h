#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// A small portrait widget. The portrait and frame pictures come with the
// hero screens; until then the account's own portrait is only asked for.
class SimpleHeadPic : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SimpleHeadPic";

  // Shows the account's own portrait.
  void RefreshSelfIcon();
};
BOOST_DESCRIBE_STRUCT(SimpleHeadPic, (engine::Behaviour), ())
