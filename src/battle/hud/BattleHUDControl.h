#pragma once

#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BloodControl.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class CharacterControl;

// The battle head-up display. So far it keeps the overhead bars it shows and
// its two button sets; drawing, the boss bar, hit numbers and hero swaps
// come with the HUD.
class BattleHUDControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHUDControl";

  // The overhead bars shown.
  std::vector<engine::Ref<BloodControl>> BloodList;
  engine::Ref<WarriorsStyleControl> WarriorsButtonStyle;
  engine::Ref<WarriorsStyleControl> KingWarriorsButtonStyle;

  // The combatant's bar leaves the list; the bar itself stays.
  void OnCharacterDestory(CharacterControl* inCharacter);
};
BOOST_DESCRIBE_STRUCT(BattleHUDControl, (engine::Behaviour), (WarriorsButtonStyle, KingWarriorsButtonStyle))
