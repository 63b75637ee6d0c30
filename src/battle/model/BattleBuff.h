#pragma once

#include <boost/describe.hpp>

// The pre-battle buffs of the stage being played, as the stage description
// and the room messages carry them. The battle numbers of a hero turn them
// into an attribute bonus at every recomputation. So far it holds what that
// bonus reads; the stage entry adds the rest of the stage's buffs.
struct BattleBuff {
  // Added critical rate and defense rate.
  double CRT = 0.0;
  double DEF = 0.0;
  // The stamina and the attack buff items are used.
  bool UseSTAItem = false;
  bool UseATKItem = false;
};
BOOST_DESCRIBE_STRUCT(BattleBuff, (), (CRT, DEF, UseSTAItem, UseATKItem))
