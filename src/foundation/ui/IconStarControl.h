#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// A row of star slots: shows the first inMaxStar of them, the first
// inNowStar lit, and hides the rest. A maximum beyond the row shows the
// whole row; a star sprite the build lacks leaves the slot's picture as it
// was.
class IconStarControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "IconStarControl";

  std::vector<engine::Ref<engine::Image>> DisableStarList;

  void SetData(int inNowStar, int inMaxStar);
};
BOOST_DESCRIBE_STRUCT(IconStarControl, (engine::Behaviour), (DisableStarList))
