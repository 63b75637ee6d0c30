#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CalculatorControl.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/drops/RewardUIItem.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SceneStaticData;

// The stage block of the room lobby: today's co-op stages ("NetPVE"
// activities open today) by the fight value they ask, one shown with its
// requirement, attempts left, boss picture and rewards, and paging while
// CanOperator allows it. The list is rebuilt each time the block is
// enabled; the shown stage survives the rebuild. Main thread only.
class NetSceneInfoPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetSceneInfoPanel";
  static constexpr std::string_view MonsterImagePath = "UI/MonsterImage/";

  engine::Ref<engine::Text> SceneName;
  engine::Ref<engine::Text> FightText;
  engine::Ref<engine::Text> CountText;
  engine::Ref<engine::GameObject> PreSceneButton;
  engine::Ref<engine::GameObject> NextSceneButton;
  engine::Ref<engine::RawImage> MonsterImage;
  engine::Ref<::RewardUIItem> Reward;

  std::vector<const SceneStaticData*> SceneStaticDataList;
  const SceneStaticData* NowSceneStaticData = nullptr;
  bool CanOperator = true;

  void InitSceneInfos();
  // An id without a stage row changes nothing.
  void SetDisplayScene(const std::string& inSceneID);
  void SetFirstScene();
  void SetCanOperator(bool inCanOperator);
  void ResetOperatorButtons();
  // Attempts left today of the shown stage's activity; negative for an
  // activity without a limit.
  int GetNowActivityCount() const;
  // Hides the image, loads the picture of that name from the boss pictures'
  // folder and shows the image with it (none when it is missing). Run on the
  // application object, so it ends even when the panel closes.
  static engine::Task LoadMonsterImage(engine::Ref<engine::RawImage> inImage, std::string inPicture);

  void OnPreScene();
  void OnNextScene();
  void OnReward();
  void OnItemBack();

 protected:
  void OnEnable() override;

 private:
  int PlaceOfNow() const;
};
BOOST_DESCRIBE_STRUCT(NetSceneInfoPanel, (engine::Behaviour),
                      (SceneName, FightText, CountText, PreSceneButton, NextSceneButton, MonsterImage, Reward))

// The keypad dialog asking for a room number. The callback hears the typed
// digits (never more than the keypad takes), or null on Cancel; the dialog
// is then hidden, and lives until the scene changes. Main thread only.
class NetInputNumberPanel : public UIPanel<NetInputNumberPanel> {
 public:
  static constexpr std::string_view kTypeName = "NetInputNumberPanel";
  static constexpr std::string_view Name = "UI/Activity/NetInputNumberPanel";
  static constexpr bool IsPopup = true;

  using InputCallback = std::function<void(const std::string*)>;

  engine::Ref<engine::Text> Title;
  engine::Ref<::CalculatorControl> CalculatorControl;
  InputCallback Callback;

  static void ShowPanel(const std::string& inTitle, InputCallback inCallback);
  void OnConfirm();
  void OnCancel();
};
BOOST_DESCRIBE_STRUCT(NetInputNumberPanel, (UIPanel<NetInputNumberPanel>), (Title, CalculatorControl))

// The lobby's way into co-op rooms on the room-server path: a stage from
// the stage block, then create a room for it, join one by number, or be
// matched into one. Each way asks matchmaking for a room server, makes the
// room connection object, connects it with a co-op lobby context, and sends
// the create or join once the connection's lobby control is there. An
// attempt that fails (matchmaking refuses, no room connection object, no
// lobby control within kConnectSeconds, or a room server that does not
// open the room within RoomAttemptWatch::AnswerSeconds) ends with a box
// saying so, the player still on the view it began from; a failed
// connection has its own box. While the player sits in a room the panel
// shows its waiting view.
//
// One per scene, opened through the lobby tool bar. Its tasks end when it is
// hidden. Main thread only.
class NetLobbyPanel : public UIPanel<NetLobbyPanel> {
 public:
  static constexpr std::string_view kTypeName = "NetLobbyPanel";
  static constexpr std::string_view Name = "UI/GNet/NetLobbyPanel";
  static constexpr float kConnectSeconds = 15.0f;

  engine::Ref<engine::GameObject> BasePanel;
  engine::Ref<engine::GameObject> JoinPanel;
  engine::Ref<engine::GameObject> WaittingPanel;
  engine::Ref<NetSceneInfoPanel> SceneInfoPanel;
  engine::Ref<engine::Text> RoomIDField;
  // The room the last quick match joined; sent with the next one.
  std::string LastRoomID;

  static void ShowPanel();
  // A room connection object with a lobby control that holds a player.
  static bool IsInLobby();

  void ShowBasePanel();
  void ShowJoinPanel();
  void ShowWaitingPanel();
  void OnShowJoinPanel() { ShowJoinPanel(); }
  void OnShowBasePanel() { ShowBasePanel(); }
  void OnCreate();
  void OnJoin();
  void OnMatchRoom();

  // The shown stage's fight value is reached; otherwise says so in a box.
  bool CheckSceneInfo();
  // Runs inThen when an attempt is left, or when the player takes the offer
  // that stands in for one.
  void CheckActivityCount(std::function<void()> inThen);

  engine::Task ProcessCreateRoom();
  engine::Task ProcessJoinRoom();
  engine::Task ProcessMatchRoom();

  static void RegisterTypes();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  enum class Entry { Create, Join, Match };
  engine::Task ProcessRoom(Entry inEntry);
  bool IsWaitingShown() const;
};
BOOST_DESCRIBE_STRUCT(NetLobbyPanel, (UIPanel<NetLobbyPanel>),
                      (BasePanel, JoinPanel, WaittingPanel, SceneInfoPanel, RoomIDField))
