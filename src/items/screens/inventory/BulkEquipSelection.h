#pragma once

#include "engine/ui/Selectable.h"
#include "items/model/ItemData.h"

#include <initializer_list>
#include <vector>

// What the bulk sale and break panels share: the pieces they may offer and
// their toggles.
namespace bulk_equip {

// Unlocked equipment with equipment data fitted to no hero, from the
// signed-in account.
std::vector<ItemData> SourceItems();

inline bool IsOn(const engine::Ref<engine::Toggle>& inToggle) { return inToggle && inToggle->isOn(); }

inline void SwitchOff(std::initializer_list<engine::Toggle*> inToggles) {
  for (engine::Toggle* toggle : inToggles)
    if (toggle) toggle->SetIsOnWithoutNotify(false);
}

}  // namespace bulk_equip
