#include "lobby/showroom/LobbyFloorControl.h"

#include "foundation/core/EngineHelper.h"

namespace Game {

void LobbyFloorControl::SetFloorType(FloorType inType) {
  EngineHelper::SetActivity(Floor_Transparent.get(), inType == FloorType::Transparent);
  EngineHelper::SetActivity(Floor_Grid.get(), inType == FloorType::Grid);
}

}  // namespace Game
