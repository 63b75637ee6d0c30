#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// A button's cooldown: a length and an end time on the play clock, drawn as
// a radial mask filled by the share left and the whole seconds left. The
// state is the clock alone: the button cools down while now is before
// NextTime, whether or not the display is shown. Owners set CDTime (and
// NextTime where they keep their own end time, as the pet button does).
class CDTimeControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CDTimeControl";

  float CDTime = 0;
  float NextTime = 0;
  engine::Ref<engine::Image> CDMask;
  engine::Ref<engine::Text> CDText;

  bool InCoolDown() const { return engine::Time::time() < NextTime; }
  // A running cooldown is left as it is.
  void OnStartCoolDown() {
    if (!InCoolDown()) NextTime = engine::Time::time() + CDTime;
  }

 protected:
  void Update() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(CDTimeControl, (engine::Behaviour), (CDTime, CDMask, CDText))
