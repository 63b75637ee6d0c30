#include "online/rooms/OnlineRooms.h"

#include "app/AppServices.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"

#include <utility>

namespace {

template <class Hook, class Answer>
void Fill(Hook& hook, Answer&& answer) {
  if (!hook) hook = std::forward<Answer>(answer);
}

}  // namespace

void OnlineRooms::RegisterTypes() {
  engine::ComponentRegistry::Register<RoomNetworkManager>();
  engine::ComponentRegistry::Register<GNET::NetworkControl>();
}

namespace {
[[maybe_unused]] const bool kTypesRegistered = (OnlineRooms::RegisterTypes(), true);
}  // namespace

void OnlineRooms::Install() {
  RegisterTypes();
  Fill(StageControl::Neighbours.RoomOnOverBattleScene, [] { RoomNetworkManager::OnOverBattleScene(); });
  Fill(StageControl::Neighbours.TakeRoomLevelDesign, [] { return RoomNetworkManager::TakeNowLevelDesign(); });
  Fill(AppServices::Current().GameControl.InitJsonKey, [] { GNET::LobbyControl::InitJsonKey(); });
}
