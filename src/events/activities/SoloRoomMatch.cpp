/*
 * Runs the match as one coroutine that leaves the old room, asks for a room server, connects,
 * creates the room and starts it, waiting a frame at a time for the lobby and then for the seat.
 * The waits do not end by themselves on failure, so the failure callback has to stop the task, as
 * ProcessDisconnectWhenMatch does through StopAllCoroutines.
 */
#include "events/activities/SoloRoomMatch.h"

#include "app/GameControl.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/pvp/PVPRoomLayer.h"
#include "startup/AccountManager.h"

#include <memory>
#include <utility>

namespace solo_room {

engine::Task ProcessMatch(engine::Ref<engine::Behaviour> inOwner, std::string inSceneID,
                          std::function<void()> inFailure) {
  PVPRoomLayer::Current().DestroyRoom();
  co_yield engine::WaitForEndOfFrame{};
  ConnectionUI::Show();
  GameControl* game = GameControl::Existing();
  ::MatchRoomManager* match = game && game->AccountManager ? game->AccountManager->MatchRoomManager.get() : nullptr;
  // Captured by value, since the network callbacks can run after this coroutine is gone; the owner
  // is tested when the call comes.
  auto fail = [inOwner, inFailure] {
    if (inOwner && inFailure) inFailure();
  };
  if (!match || inSceneID.empty()) {
    fail();
    co_return;
  }
  // The room's notifications are of no use here; the context only keeps
  // the lobby control for the room connection.
  auto context = std::make_shared<PVPLobbyContext>(nullptr);
  match->GetServerIP([fail, context](const WWWError* inError, const GNET::MatchRoom::EndPointData* inReply) {
    if (inError || !inReply) {
      fail();
      return;
    }
    const bool made = PVPRoomLayer::Current().Connect(*inReply, context, [fail](bool isConnected) {
      if (!isConnected) fail();
    });
    if (!made) fail();
  });
  while (!PVPRoomLayer::Current().HasLobby()) co_yield engine::WaitForEndOfFrame{};
  // Set before the room is created, so a connection lost while waiting for the seat also reaches
  // fail.
  PVPRoomLayer::Current().SetDisconnectCallback(fail);
  PVPRoomLayer::Current().CreateRoom(inSceneID);
  while (!PVPRoomLayer::Current().IsInLobbyRoom()) co_yield engine::WaitForEndOfFrame{};
  PVPRoomLayer::Current().StartRoom();
}

void ProcessDisconnectWhenMatch(engine::Behaviour* inOwner) {
  ConnectionUI::Hide();
  if (inOwner) inOwner->StopAllCoroutines();
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Room_Disconnect"), {});
  // Without this, the same connection closing later would report the failure a second time.
  if (PVPRoomLayer::Current().HasLobby()) PVPRoomLayer::Current().SetDisconnectCallback({});
}

}  // namespace solo_room
