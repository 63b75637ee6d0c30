/*
 * Times one attempt to enter a room and ends it when the server is too slow. Watch places the
 * component on the room connection object, Update checks it each frame, and GiveUp tears the
 * connection down and tells the player.
 */
#include "online/rooms/RoomAttemptWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"

bool RoomAttemptWatch::Watch() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  if (!room) return false;
  RoomAttemptWatch* watch = room->gameObject()->GetComponent<RoomAttemptWatch>();
  // An existing watch is reused and its deadline moved: a call at 100 s sets 115, and another at
  // 110 s sets 125.
  if (!watch) watch = room->gameObject()->AddComponent<RoomAttemptWatch>();
  watch->Deadline = engine::Time::unscaledTime() + AnswerSeconds;
  return true;
}

void RoomAttemptWatch::GiveUp() {
  if (RoomNetworkManager* room = RoomNetworkManager::Instance()) {
    // The box below says why; the context would add a lost connection.
    if (room->LobbyControl) room->LobbyControl->DetachContext();
    RoomNetworkManager::DestoryInstance();
  }
  ConnectionUI::Hide();
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(NoAnswerTextKey));
}

void RoomAttemptWatch::Update() {
  const RoomNetworkManager* room = gameObject()->GetComponent<RoomNetworkManager>();
  if (room && room->LobbyControl && room->LobbyControl->IsInRoom()) {
    engine::Destroy(this);
    return;
  }
  if (engine::Time::unscaledTime() < Deadline) return;
  engine::Log::Warningf("[RoomAttemptWatch] the room server did not open the room within {} s; the attempt ends",
                        AnswerSeconds);
  engine::Destroy(this);
  // Gives up only if this object is still the current one, so a late watch cannot end a newer
  // attempt.
  if (room && RoomNetworkManager::Instance() == room) GiveUp();
}
