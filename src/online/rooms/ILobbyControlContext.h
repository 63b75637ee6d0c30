#pragma once

#include <string_view>

namespace GNET {

class LobbyControl;

// The screen that drives a room through the lobby protocol: it is told of
// every step of the gathering. Its operations in slot order.
//
// A context that goes away before its lobby control leaves no dangling
// pointer: the base destructor detaches it from the lobby control it is
// bound to, and a lobby control that goes first clears the context's slot.
class ILobbyControlContext {
 public:
  virtual ~ILobbyControlContext();

  virtual LobbyControl* GetLobbyControl() const = 0;
  // Called by the lobby control's constructor with itself.
  virtual void SetLobbyControl(LobbyControl* inLobbyControl) = 0;
  // The room server gave this client its net id.
  virtual void OnNetConnect() = 0;
  // The player list or a player's team changed.
  virtual void OnNetRefreshList() = 0;
  // This client created the room; its own record is in the list.
  virtual void OnNetCreateRoom() = 0;
  // This client joined a room; its own record is in the list.
  virtual void OnNetJoinRoom() = 0;
  // This client was removed from the room.
  virtual void OnNetLeaveRoom() = 0;
  // The connection failed to open or closed, or the lobby control went
  // while connected.
  virtual void OnDisconnect() = 0;
  // The room server refused the create or the join, for the reason it gives
  // (the stage's entry rule that refused the account, or its own; empty
  // when it gives none).
  virtual void OnNetJoinError(std::string_view inReason) = 0;
  // Declared for the screens; the lobby control never calls it.
  virtual void OnNetStartRoom() = 0;
  // This client became the room master.
  virtual void OnSetRoomMaster() = 0;
  // The room is starting: the screen closes its room interface before the
  // scene changes.
  virtual void OnStartEnterRoomScene() = 0;
  // The room server asks this player to confirm the start.
  virtual void OnAskStartRoom() = 0;
  // An answer to the start question arrived.
  virtual void OnNetResponseRoomStart(bool isStart) = 0;

 private:
  friend class LobbyControl;
  LobbyControl* boundLobbyControl_ = nullptr;
};

}  // namespace GNET
