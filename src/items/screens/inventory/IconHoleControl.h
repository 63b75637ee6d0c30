#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/ui/IconAsyncControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The strip of gem holes under an equipment icon: one image per hole the
// equipment can have, set in the template.
//
// Main thread only.
class IconHoleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "IconHoleControl";

  std::vector<engine::Ref<engine::Image>> GemIcons;

  // With no list every hole hides. Otherwise hole i shows while i is within
  // the list: the open-hole sprite (entry 0 of the build's hole sprites) for
  // an empty id, else the sprite of the gem's colour; a gem id without an
  // item or gem row shows as an open hole. Holes past the list hide.
  void SetData(const std::vector<std::string>* inGemItemIDList);

 private:
  IconAsyncControl _Async;
};
BOOST_DESCRIBE_STRUCT(IconHoleControl, (engine::Behaviour), (GemIcons))
