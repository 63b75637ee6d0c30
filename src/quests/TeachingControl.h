#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The lobby and battle tutorial's controller. Tutorials come with their own
// work; until then no tutorial is due, so a start asked for runs nothing.
class TeachingControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TeachingControl";

  // Starts the tutorial when its activation check passes; otherwise nothing.
  static void StartTeach(std::string_view inTeachingID);
  // Forgets the running tutorial id, so that a new tutorial may start.
  static void ResetNowTeachingID();
};
BOOST_DESCRIBE_STRUCT(TeachingControl, (engine::Behaviour), ())
