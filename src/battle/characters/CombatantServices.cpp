/*
 * Holds the one hook set; Reset empties it in place.
 */
#include "battle/characters/CombatantServices.h"

CombatantServices& CombatantServices::Current() {
  static CombatantServices services;
  return services;
}

void CombatantServices::Reset() { Current() = CombatantServices{}; }
