/*
 * Switches the showroom between its two floor objects, which Awake looks up among the children
 * when the scene left them unset.
 */
#include "lobby/showroom/LobbyFloorControl.h"

#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"

namespace Game {

void LobbyFloorControl::Awake() {
  if (!Floor_Transparent)
    if (engine::Transform* child = transform()->Find("Floor_Transparent")) Floor_Transparent = child->gameObject();
  if (!Floor_Grid)
    if (engine::Transform* child = transform()->Find("Floor_Grid")) Floor_Grid = child->gameObject();
}

// Both floors are set on each call, so at most one stays on, and None turns both off.
void LobbyFloorControl::SetFloorType(FloorType inType) {
  EngineHelper::SetActivity(Floor_Transparent.get(), inType == FloorType::Transparent);
  EngineHelper::SetActivity(Floor_Grid.get(), inType == FloorType::Grid);
}

}  // namespace Game
