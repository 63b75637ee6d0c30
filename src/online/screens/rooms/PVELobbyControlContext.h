#pragma once

#include "engine/core/Object.h"
#include "online/rooms/ILobbyControlContext.h"

#include <functional>
#include <memory>

class PVENetMessageBox;

namespace GNET {

// The screen side of a co-op room while its players gather: it opens the
// waiting box when the room is entered, refreshes it on every change,
// advertises an auto-matched room in the room chat channel, and reports a
// lost connection and a refused join in message boxes (unless made
// without them, as the automatic matcher makes it).
//
// Held by the room connection object of its attempt (and by the matcher
// that made it), so it lives as long as the connection it was made for.
// Main thread only.
class PVELobbyControlContext : public ILobbyControlContext {
 public:
  PVELobbyControlContext() = default;
  // Unlinks the waiting box, which outlives a room.
  ~PVELobbyControlContext() override;
  PVELobbyControlContext(const PVELobbyControlContext&) = delete;
  PVELobbyControlContext& operator=(const PVELobbyControlContext&) = delete;
  // A context that shows no message boxes; it still hides the overlay and
  // the waiting box.
  static std::shared_ptr<PVELobbyControlContext> CreateNoMessageContext();

  // Set by the waiting box when it opens for this context; reads null once
  // the box is gone.
  engine::Ref<::PVENetMessageBox> PVENetMessageBox;
  GNET::LobbyControl* _LobbyControl = nullptr;
  bool isNeedErrorMessageBox = true;
  // The room server's reason for refusing the last create or join; kept
  // with or without boxes, for the search that asked.
  std::string JoinRefusal;

  void OnEnterRoom();
  void CloseUI();
  // This client is the master and every player of the room, the master
  // included, is ready.
  bool IsCanStart() const;
  // Posts the room into the room chat channel; the action runs when the
  // chat answers. A room of the guild-boss activity posts nothing and never
  // runs the action.
  void ProcessSentChat(std::function<void()> inAction);
  // Whether a battle scene is on its way in: false while the lobby's tool
  // bar is there, else true unless a battle scene has started its game.
  static bool CheckIsLoadingScene();

  GNET::LobbyControl* GetLobbyControl() const override { return _LobbyControl; }
  void SetLobbyControl(GNET::LobbyControl* inLobbyControl) override { _LobbyControl = inLobbyControl; }
  void OnNetConnect() override {}
  void OnNetRefreshList() override;
  void OnNetCreateRoom() override;
  void OnNetJoinRoom() override { OnEnterRoom(); }
  void OnNetLeaveRoom() override {}
  void OnDisconnect() override;
  void OnNetJoinError(std::string_view inReason) override;
  void OnNetStartRoom() override {}
  void OnSetRoomMaster() override;
  void OnStartEnterRoomScene() override;
  void OnAskStartRoom() override;
  void OnNetResponseRoomStart(bool) override {}
};

}  // namespace GNET
