#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class GameNetworkManager;

// A room row of the room screen: the room's name.
class NetRoomInfoItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetRoomInfoItem";
  engine::Ref<engine::Text> NameText;
};
BOOST_DESCRIBE_STRUCT(NetRoomInfoItem, (engine::Behaviour), (NameText))

// The room screen of the older shared-battle path: a name for a new room,
// the room-size choice, the waiting view with the player count, and the way
// back to the lobby. Creating and joining rooms on this path do nothing, and
// no code starts the waiting count or fills the room list.
//
// Main thread only.
class NetRoomUIControl : public UIPanel<NetRoomUIControl> {
 public:
  static constexpr std::string_view kTypeName = "NetRoomUIControl";
  static constexpr std::string_view Name = "UI/Battle/Net/NetRoomUIControl";
  // The texts of the room names end in 1 to kRoomNameCount.
  static constexpr int kRoomNameCount = 10;
  static constexpr std::string_view RoomNameKey = "UI_Room_Name_";
  static constexpr std::string_view NetworkingIdKey = "CloudNetworkingId";
  static constexpr float kWaitStep = 0.2f;

  // The manager that opened the screen.
  engine::Ref<::GameNetworkManager> GameNetworkManager;
  engine::Ref<engine::InputField> CreateName;
  // The room-size choice.
  std::vector<engine::Ref<engine::Toggle>> Options;
  engine::Ref<engine::GameObject> WaitingPanel;
  engine::Ref<engine::Text> WaitingInfo;
  engine::Ref<NetRoomInfoItem> NetRoomInfoItemPrefab;
  std::vector<engine::Ref<NetRoomInfoItem>> NetRoomInfoItemList;

  // Players this client knows: networked companions that are not monsters.
  int GetNowPlayersCount() const;
  // The place, from 1, of the first switched-on size; 2 when none is on.
  int GetCreateRoomCount() const;
  void ClearRooms();
  // Stops the networking, starts the matchmaker and leaves the waiting view.
  void StopNetwork();
  // Counts the players about once a second while the waiting view shows,
  // and starts the game once the match is full.
  engine::Task ProcessWaiting();
  engine::Task GetRoomList();

  void OnRandomRoomName();
  // Leaves the waiting view, unless a match is under way.
  void OnExitWaiting();
  void OnExit();
  void OnCreate() {}
  void OnJoin(NetRoomInfoItem* /*inItem*/) {}

  static void RegisterTypes();
  // Answers the room manager's screen hooks (unless something else already
  // does).
  static void Install();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(NetRoomUIControl, (UIPanel<NetRoomUIControl>),
                      (CreateName, Options, WaitingPanel, WaitingInfo, NetRoomInfoItemPrefab, NetRoomInfoItemList))
