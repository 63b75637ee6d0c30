#include "battle/hud/PetCutInUIControl.h"

// The pictures themselves come with the pet show rows; until then a pet
// skill plays without one.
void PetCutInUIControl::ShowPanel(const std::string&) {}

void PetCutInUIControl::PreloadPrefab(const std::string&) {}
