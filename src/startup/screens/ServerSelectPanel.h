#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "startup/model/DBInfo.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One row of the server list: the server's name, its state as text and as a
// light, and the new-server marker. The row's toggle selects it.
class ServerInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ServerInfoUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Status;
  engine::Ref<engine::Image> GoodLight;
  engine::Ref<engine::Image> BusyLight;
  engine::Ref<engine::Image> UpdateLight;
  engine::Ref<engine::GameObject> LeftNew;
  engine::Ref<engine::Toggle> SelectToggle;

  const ::DBInfo& DBInfo() const { return _DBInfo; }
  // Shows the server; a state outside the four known ones lights nothing.
  void SetDBInfo(const ::DBInfo& inInfo);

 private:
  ::DBInfo _DBInfo;
};
BOOST_DESCRIBE_STRUCT(ServerInfoUI, (engine::Behaviour),
                      (Name, Status, GoodLight, BusyLight, UpdateLight, LeftNew, SelectToggle))

// The game-server picker of the login: asks the server for its list of game
// servers, preselects the one saved from the last run (else the last one of
// the server's order), shows the list sorted by id as text and answers the
// confirmed server's id. A list of one server is answered at once without
// showing anything, except in the Korea edition.
//
// The answer is the empty id when no server can be offered: the list request
// failed, the list is empty, or the picker cannot be shown. The caller then
// decides how to retry; the picker never leaves its caller waiting.
//
// The chosen server is also GameControl::SelectDBInfo. The picker lives
// until the scene changes and is hidden, not destroyed, after answering.
//
// Main thread only.
class ServerSelectPanel : public UIPanel<ServerSelectPanel> {
 public:
  static constexpr std::string_view kTypeName = "ServerSelectPanel";
  static constexpr std::string_view Name = "UI/Login/ServerSelectPanel";

  using Answer = std::function<void(const std::string& inDBID)>;

  // The server list; its cells carry ServerInfoUI.
  engine::Ref<engine::RecyclingScrollList> ScrollList;
  engine::Ref<engine::Text> NowServerName;
  engine::Ref<engine::Toggle> ChannelToggle;
  engine::Ref<engine::Toggle> AllToggle;
  // The list part, opened and closed inside the picker.
  engine::Ref<engine::GameObject> Panel;

  std::string InitID;
  // Kept for the publisher channels; the picker neither fills nor reads it.
  std::string PlayerChannel;
  Answer Callback;
  DBInfoContainer DBInfos;
  std::vector<::DBInfo> AllDBs;
  // The server preselected when the list arrived.
  ::DBInfo NowDBInfo;

  // Opens the picker on the main canvas during the login, else on the top
  // canvas, and asks for the list. inChannel is not used.
  static void ShowPanel(std::string inIniID, std::string inChannel, Answer inCallback);
  void Show();
  // Opens the list at the preselected server and selects it again.
  void ShowPanel();
  // The index of the server in AllDBs, or the last index when it is not there.
  int GetSelectIndex(const ::DBInfo& inInfo) const;
  void SetNowSelectDBInfo(const ::DBInfo& inDBInfo);
  // Fills a row; its toggle is on exactly when it shows the selected server.
  void DisplayItem(ServerInfoUI& inRow, int inIndex);
  void OnSelect(ServerInfoUI& inUI);
  void OnToggle();
  // Answers the selected server's id and hides the picker.
  void OnConfirm();

  // The list: the number of rows, and the rows shown from a first index on.
  void SetRowCount(int inCount);
  void RefillCells(int inStartIndex);
  std::vector<ServerInfoUI*> ShownRows() const;
  // Where the list was last opened.
  int FirstShownIndex = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Finish(const std::string& inDBID);
};
BOOST_DESCRIBE_STRUCT(ServerSelectPanel, (UIPanel<ServerSelectPanel>),
                      (ScrollList, NowServerName, ChannelToggle, AllToggle, Panel))
