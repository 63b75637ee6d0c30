#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The automatic fight, added to the battle scene root object and enabled
// when it is switched on. So far only its presence and enabled state count
// (BattleStageControl::IsAutoPlaying), with the player's last choice; the
// fighting, and keeping the choice across runs, come with the auto fight.
class AutoFightControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AutoFightControl";

  // The player's choice for later battles.
  static bool InitAutoFight() { return s_InitAutoFight; }
  static void InitAutoFight(bool value) { s_InitAutoFight = value; }
  static void ResetForTests() { s_InitAutoFight = false; }

 private:
  static inline bool s_InitAutoFight = false;
};
BOOST_DESCRIBE_STRUCT(AutoFightControl, (engine::Behaviour), ())
