#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Time.h"

#include <boost/describe.hpp>

#include <string_view>

// A button's cooldown: a length and an end time on the play clock. So far it
// keeps the two and starts a cooldown; the text, the fill and hiding itself
// come with the skill buttons.
class CDTimeControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CDTimeControl";

  float CDTime = 0;
  float NextTime = 0;

  bool IsCoolDown() const { return NextTime > engine::Time::time(); }
  // A running cooldown is left as it is.
  void OnStartCoolDown() {
    if (!IsCoolDown()) NextTime = engine::Time::time() + CDTime;
  }
};
BOOST_DESCRIBE_STRUCT(CDTimeControl, (engine::Behaviour), (CDTime))
