#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class CharacterControl;

// The overhead HP bar of one combatant, made by whoever shows the combatant
// and kept in its BloodUI. Its drawing comes with the HUD; the combatant
// only shows, hides and resets it.
class BloodControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BloodControl";

  // The name text over the bar.
  std::string Name;
  // The combatant it follows; set by its maker.
  engine::Ref<CharacterControl> TargetCharacter;
  float Height = 0;
  // Shown all the time, not only after hits.
  bool IsAlwaysShow = false;

  // Hits taken; showing the bar for a while after each comes with the HUD.
  int32_t HitCount = 0;

  // An always-shown bar is shown again; any other is left as it is.
  void OnReset();
  void OnHit() { ++HitCount; }
};
BOOST_DESCRIBE_STRUCT(BloodControl, (engine::Behaviour), (Name, Height, IsAlwaysShow))
