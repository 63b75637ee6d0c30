#include "items/EquipmentManager.h"
#include "items/model/ItemData.h"

bool EquipmentManager::IsEquiping(const ItemData& inItem) { return !inItem.EquipRoleID.empty(); }
