#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The hit flash and colour changes of a body's renderers. The combatant asks
// it to forget its flash state and to put the renderers back to their saved
// look; the flashing itself comes with the renderer looks.
class FlashControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FlashControl";

  virtual void ResetFlashControl() {}
  virtual void ResetRenderer() {}
};
BOOST_DESCRIBE_STRUCT(FlashControl, (engine::Behaviour), ())
