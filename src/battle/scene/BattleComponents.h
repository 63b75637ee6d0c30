#pragma once

// The battle's component types that templates and scenes name: the combatant
// and its companions, the battle root, its camera, HUD and input, the stage
// controller and the AI. Safe to call more than once.
struct BattleComponents {
  static void RegisterTypes();
};
