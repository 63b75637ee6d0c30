#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/NetPlayerInfo.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class AutoMatchControl;
namespace GNET {
class PVELobbyControlContext;
class LobbyControl;
}  // namespace GNET

// One player's row in the co-op waiting box (and in the AI battles' order
// panel). Setting NetPlayerInfo fills it.
class NetPlayerItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetPlayerItem";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> WaitingMessage;
  engine::Ref<engine::GameObject> RoomMaster;
  engine::Ref<engine::GameObject> IsReady;
  engine::Ref<engine::GameObject> IsAI;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Image> RoleImage;
  // Set in the row template only: the status text asks for the start answer.
  bool IsAskMode = false;

  const GNET::NetPlayerInfo& NetPlayerInfo() const { return netPlayerInfo_; }
  void SetNetPlayerInfo(const GNET::NetPlayerInfo& inInfo);

 private:
  GNET::NetPlayerInfo netPlayerInfo_;
};
BOOST_DESCRIBE_STRUCT(NetPlayerItem, (engine::Behaviour),
                      (Name, Lv, WaitingMessage, RoomMaster, IsReady, IsAI, Icon, HeadFrame, RoleImage, IsAskMode))

// Takes the presses on its object and does nothing with them: it keeps
// what lies beneath from being pressed while a co-op room waits.
class BackgroundPVEButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BackgroundPVEButton";
  // A room connection object holds a room of an online co-op stage.
  static bool IsPVEWaiting();
};
BOOST_DESCRIBE_STRUCT(BackgroundPVEButton, (engine::Behaviour), ())

// The co-op room's waiting box: the room's players, its id, the stage and
// its energy, a count-down, and the lobby protocol's buttons. The co-op
// lobby context opens and refreshes it; the automatic matcher presses its
// buttons. Every message goes through the context's lobby control; the box
// keeps no room state beyond its rows and clocks.
//
// One per scene, made by the top canvas's registry and reused. The context
// and the box point at each other; whichever goes first clears the other's
// link. Main thread only.
class PVENetMessageBox : public UIPanel<PVENetMessageBox> {
 public:
  static constexpr std::string_view kTypeName = "PVENetMessageBox";
  static constexpr std::string_view Name = "UI/Activity/PVENetMessageBox";
  static constexpr bool IsPopup = true;
  // Seconds of the waiting count-down.
  static constexpr int WaitingTime = 120;

  engine::Ref<engine::GameObject> StartGameButton;
  engine::Ref<engine::GameObject> TeamSettingButton;
  engine::Ref<engine::GameObject> ReadyButton;
  engine::Ref<engine::GameObject> ConfirmButton;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Ref<engine::GameObject> AIButton;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Message;
  engine::Ref<NetPlayerItem> NetPlayerItemPrefab;
  engine::Ref<engine::Text> RoomID;
  engine::Ref<engine::Toggle> AutoMatchToggle;
  engine::Ref<engine::Text> Energe;
  engine::Ref<engine::Text> CountDown;

  GNET::PVELobbyControlContext* PVELobbyControlContext = nullptr;
  engine::Ref<::AutoMatchControl> BindAutoMatchControl;
  // Device clock.
  engine::SysMillis StartTime{};
  engine::SysMillis LastSendTime{};
  std::vector<engine::Ref<NetPlayerItem>> NetPlayerItems;
  // Unscaled seconds.
  float NextUdpateTime = 0;

  // Opens the box for the context: shown, its count-down started, then
  // handed to the callback (null when it cannot be had).
  static void ShowBox(GNET::PVELobbyControlContext* inContext, std::function<void(PVENetMessageBox*)> inCallback);
  // Shows the box (beneath the tutorial panel when that is up), links it and
  // the context, and fills it.
  static void GetBox(GNET::PVELobbyControlContext* inContext, std::function<void(PVENetMessageBox*)> inCallback);
  // Cancels the box as its Cancel button does.
  static void CancelPanel();

  void RefreshData();
  void RefreshButtons();
  // Whole seconds left of the wait, never below 0.
  int GetWaitCountDown() const;
  void OnConfirm();
  // Stops the bound matcher's tasks and hides the connecting overlay.
  void StopAutoMatch();

  void OnCancel();
  void OnReady();
  void OnStartGame();
  void OnTeamSetting();
  void OnAutoMatchToggle();
  void OnCallAI();
  void OnChatUI();
  void OnSendMsg();

  // Registers the box, its row and the background button with the template
  // reader and their handlers.
  static void RegisterTypes();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GNET::LobbyControl* Lobby() const;
  int PlayerCount() const;
};
BOOST_DESCRIBE_STRUCT(PVENetMessageBox, (UIPanel<PVENetMessageBox>),
                      (StartGameButton, TeamSettingButton, ReadyButton, ConfirmButton, CancelButton, AIButton, Title,
                       Message, NetPlayerItemPrefab, RoomID, AutoMatchToggle, Energe, CountDown))
