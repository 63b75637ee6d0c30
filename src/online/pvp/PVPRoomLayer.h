#pragma once

#include "online/model/EndPointData.h"
#include "online/rooms/ILobbyControlContext.h"

#include <functional>
#include <memory>
#include <string>

// The room connection as the PVP mode windows drive it while they match:
// connect to the room server matchmaking named, create or join the room,
// watch it fill, ask for AI players and start it. The game's layer works on
// the current room connection object (RoomNetworkManager) and its lobby
// control; tests install their own.
//
// Main thread only.
class PVPRoomLayer {
 public:
  virtual ~PVPRoomLayer() = default;

  // The layer in use: the installed one, else the room connection object's.
  static PVPRoomLayer& Current();
  // Null puts the room connection object's layer back.
  static void Install(std::shared_ptr<PVPRoomLayer> inLayer);

  // Ends any room connection object.
  virtual void DestroyRoom();
  // A new room connection object holding the context, connected to the
  // endpoint's server; the callback gets whether it opened. False (nothing
  // made, no callback) when the object cannot be made.
  virtual bool Connect(const GNET::MatchRoom::EndPointData& inEndPoint,
                       std::shared_ptr<GNET::ILobbyControlContext> inContext, std::function<void(bool)> inConnected);
  // A room connection object with a lobby control exists.
  virtual bool HasLobby() const;
  // Run once when the room connection closes; empty clears it.
  virtual void SetDisconnectCallback(std::function<void()> inCallback);
  virtual void CreateRoom(const std::string& inSceneID);
  virtual void Join(const std::string& inRoomID);
  virtual bool IsInLobbyRoom() const;
  virtual bool IsRoomMaster() const;
  // Players in the room, this client included.
  virtual int PlayerCount() const;
  // The players the room's stage is played by; 0 without a room.
  virtual int RoomStagePlayerCount() const;
  virtual void StartQueryAI();
  virtual void StartRoom();
  virtual void LeaveRoom();
};

// The lobby context a PVP window hands the room connection: it keeps the
// lobby control and passes the player-list changes on. Every other lobby
// notification is of no use to the windows. Held by the room connection
// object, so a window that goes first leaves nothing dangling.
class PVPLobbyContext : public GNET::ILobbyControlContext {
 public:
  explicit PVPLobbyContext(std::function<void()> inOnRefreshList) : onRefreshList_(std::move(inOnRefreshList)) {}

  GNET::LobbyControl* GetLobbyControl() const override { return lobbyControl_; }
  void SetLobbyControl(GNET::LobbyControl* inLobbyControl) override { lobbyControl_ = inLobbyControl; }
  void OnNetConnect() override {}
  void OnNetRefreshList() override {
    if (onRefreshList_) onRefreshList_();
  }
  void OnNetCreateRoom() override {}
  void OnNetJoinRoom() override {}
  void OnNetLeaveRoom() override {}
  void OnDisconnect() override {}
  void OnNetJoinError(std::string_view) override {}
  void OnNetStartRoom() override {}
  void OnSetRoomMaster() override {}
  void OnStartEnterRoomScene() override {}
  void OnAskStartRoom() override {}
  void OnNetResponseRoomStart(bool) override {}

 private:
  std::function<void()> onRefreshList_;
  GNET::LobbyControl* lobbyControl_ = nullptr;
};
