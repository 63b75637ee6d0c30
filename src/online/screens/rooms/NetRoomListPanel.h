#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/EndPointData.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class DayActivitySceneUI;

// One open co-op room of the room list: its stage's name and a seat per
// player place (MatchRoomManager::PVECount), filled from the room's
// players in order, and the join button. Setting the room fills the row.
class RoomDBInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoomDBInfoUI";

  engine::Ref<engine::Text> Name;
  // The first seat; the others are copies of it beside it.
  engine::Ref<::AccountSubInfoUI> AccountSubInfoUIPrefab;
  std::vector<engine::Ref<::AccountSubInfoUI>> AccountSubInfoUIs;

  const std::optional<GNET::MatchRoom::RoomDBInfo>& RoomDBInfo() const { return m_RoomDBInfo; }
  void SetRoomDBInfo(std::optional<GNET::MatchRoom::RoomDBInfo> inRoom);
  // The stage entry checks for the room's stage, then the join.
  void OnJoinRoom();

 protected:
  void Start() override;

 private:
  void Fill();

  std::optional<GNET::MatchRoom::RoomDBInfo> m_RoomDBInfo;
};
BOOST_DESCRIBE_STRUCT(RoomDBInfoUI, (engine::Behaviour), (Name, AccountSubInfoUIPrefab))

// The open co-op rooms, browsed by activity and stage: three columns (the
// running co-op activities after a row for all of them, the chosen
// activity's stages after a row for all of them, the rooms found), with
// create, join by number and refresh. A selection queries the rooms again;
// nothing refreshes by itself.
//
// One per scene, made by the main canvas's registry; the choice survives
// hiding. Every opening adds one re-opener to the lobby's list, so the panel
// comes back after a battle; leaving drops the last one. Main thread only.
class NetRoomListPanel : public UIPanel<NetRoomListPanel> {
 public:
  static constexpr std::string_view kTypeName = "NetRoomListPanel";
  static constexpr std::string_view Name = "UI/Activity/NetRoomListPanel";

  using PanelCallback = std::function<void(NetRoomListPanel*)>;

  engine::Ref<engine::RecyclingScrollList> ActivityLoopScrollRect;
  engine::Ref<engine::RecyclingScrollList> SceneLoopScrollRect;
  engine::Ref<engine::RecyclingScrollList> RoomLoopScrollRect;

  std::vector<const ActivityStaticData*> AllPVEActivitys;
  const ActivityStaticData* NowActivity = nullptr;
  ActivityStaticData EmptyActivity;
  std::vector<const SceneStaticData*> AllScenes;
  const SceneStaticData* NowScene = nullptr;
  SceneStaticData EmptyScene;
  GNET::MatchRoom::RoomDBInfoContainer RoomDBInfoContainer;

  // Opened for the stage: its activity and the stage chosen, the rooms
  // queried.
  static void ShowPanel(const SceneStaticData* inScene, PanelCallback inCallback);
  // Opened with the current choice, without a query.
  static void ShowPanel(PanelCallback inCallback);
  void OnLeave();

  void InitAllData();
  void DisplayScenes();
  void DisplayActivityItem(engine::Transform* inCell, int inIndex);
  void DisplaySceneItem(engine::Transform* inCell, int inIndex);
  void DisplayRoomItem(engine::Transform* inCell, int inIndex);
  void OnActivitySelect(engine::Toggle& inToggle);
  void OnSceneSelect(DayActivitySceneUI& inCard);
  static void ResetAllToggle(engine::Toggle* inToggle);
  void QueryRooms();
  void OnCreateRoom();
  void OnInputRoomID();
  void OnRefreshRooms() { QueryRooms(); }

  static void RegisterTypes();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void BindLists();
  // The place of a row in a column, 0 when it is not there.
  template <class T>
  static int PlaceOf(const std::vector<const T*>& inRows, const T* inRow);

  bool m_IsBound = false;
};
BOOST_DESCRIBE_STRUCT(NetRoomListPanel, (UIPanel<NetRoomListPanel>),
                      (ActivityLoopScrollRect, SceneLoopScrollRect, RoomLoopScrollRect))
