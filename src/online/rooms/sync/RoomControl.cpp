#include "online/rooms/sync/RoomControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/ExceptionHelper.h"
#include "net/ConnectionUI.h"
#include "online/rooms/RoomNetworkManager.h"

#include <exception>
#include <vector>

RoomControl::RoomControl(GNET::LobbyControl& inLobbyControl)
    : RoomInfo(inLobbyControl.RoomInfo.value_or(GNET::RoomInfo{})),
      NetPlayerInfoMap(inLobbyControl.NetPlayerInfoMap),
      AIAccountDataMap(inLobbyControl.AIAccountDataMap),
      Connection(inLobbyControl.Connection) {
  s_Instance = this;
  if (Connection) Connection->SetContext(this);
}

RoomControl::~RoomControl() {
  if (s_Instance == this) s_Instance = nullptr;
  if (Connection && Connection->Context() == this) Connection->SetContext(nullptr);
}

std::string RoomControl::NetID() {
  const RoomNetworkManager* manager = RoomNetworkManager::Instance();
  return manager ? manager->NetID : std::string();
}

void RoomControl::Send(boost::json::object inData) {
  if (Connection) Connection->Send(inData);
}

void RoomControl::SetRoomMaster(bool isMaster) {
  engine::Log::Info("SetRoomMaster");
  IsRoomMaster = isMaster;
  if (BattlePolicy) BattlePolicy->OnSetRoomMaster(isMaster);
}

void RoomControl::OnGameOver() { Send({{GameOverKey, 1}}); }

void RoomControl::SendBattleMessage(int inIndex) {
  // Net ids are account ids in the room protocol.
  Send({{BattleMessageKey, inIndex}, {BattleMessageNetIDKey, NetID()}});
}

void RoomControl::RemoveNetIDObjects(const std::optional<std::string>& inNetID) {
  std::vector<std::string> gone;
  for (auto& [id, object] : NetworkControlMap) {
    if (!object) {
      gone.push_back(id);
      continue;
    }
    if (!object->IsDestroyByServer || (inNetID && object->NetID != *inNetID)) continue;
    engine::Destroy(object->gameObject());
    gone.push_back(id);
  }
  for (const std::string& id : gone) NetworkControlMap.erase(id);
}

void RoomControl::OnDestroy() {
  RemoveNetIDObjects(std::nullopt);
  if (s_Instance == this) s_Instance = nullptr;
}

void RoomControl::OnDataReceive(IConnection* /*inConnection*/, const boost::json::object& inData) {
  // Until the battle scene has set up its level there is no policy, and
  // nothing of the room can be placed yet.
  if (!BattlePolicy) return;
  try {
    if (const boost::json::value* master = inData.if_contains(RoomMasterKey)) {
      const boost::json::string* id = master->if_string();
      SetRoomMaster(id && !NetID().empty() && *id == NetID());
    } else {
      BattlePolicy->OnCommand(inData);
    }
  } catch (const std::exception& ex) {
    engine::Log::Errorf("[RoomControl] {}", ExceptionHelper::GetNestExceptionStack(ex));
  }
}

void RoomControl::OnConnectionClosed(IConnection* /*inConnection*/) {
  ConnectionUI::Hide();
  if (BattlePolicy) BattlePolicy->OnConnectionClosed();
  if (RoomNetworkManager* manager = RoomNetworkManager::Instance()) manager->OnDisconnection();
}

void RoomControl::OnConnectionError(IConnection* /*inConnection*/, const std::string& inError) {
  engine::Log::Error(inError);
}
