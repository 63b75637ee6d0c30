#pragma once

#include "battle/stage/LoadLevelInfo.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

// The application object's stage controller: it knows the stage being
// played. The scene loading, the entry checks and the stage requests come
// with the stage entry.
class StageControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageControl";

  // The stage being played, or none.
  std::shared_ptr<LoadLevelInfo> CurrentLevelInfo;

  // The application object's stage controller; none while there is no
  // application object or it has none.
  static StageControl* Current();
};
BOOST_DESCRIBE_STRUCT(StageControl, (engine::Behaviour), ())
