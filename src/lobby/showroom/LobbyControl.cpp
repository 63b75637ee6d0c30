#include "lobby/showroom/LobbyControl.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Game {

namespace {
engine::Ref<LobbyControl>& Stored() {
  static engine::Ref<LobbyControl> instance;
  return instance;
}
}  // namespace

LobbyControl* LobbyControl::Instance() { return Stored().get(); }

void LobbyControl::Init() { engine::Log::Info("[LobbyControl] Init"); }

void LobbyControl::Awake() { Stored() = this; }

void LobbyControl::OnDestroy() {
  if (Stored().get() == this) Stored().reset();
}

}  // namespace Game
