#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The PVP matchmaking wait under the main canvas: a 60-second countdown
// from each show, the way out of the room, and, for the room master, the
// wait that calls AI players to the seats still empty and starts the room
// once it is full. The lobby's back key closes it (leaving the room).
// Main thread only.
class PVPWaitPanel : public UIPanel<PVPWaitPanel> {
 public:
  static constexpr std::string_view kTypeName = "PVPWaitPanel";
  static constexpr std::string_view Name = "UI/PVP/PVPWaitPanel";
  static constexpr int kCountdownSeconds = 60;
  static constexpr int kMinMasterWait = 8;
  static constexpr int kMaxMasterWait = 15;

  engine::Ref<engine::Text> CountDownText;
  DateTime StartTime;
  // AI players the room still needs.
  int NeedAICount = 0;

  // What HidePanel runs: the room is left and the panel hidden.
  void ClosePanel() { OnExitRoom(); }
  void OnExitRoom();
  void OnStartRoom();
  // Shows the panel on top of the main canvas and starts the master's wait.
  void StartRoomMasterWaiting();
  engine::Task ProcessMasterWaiting();

 protected:
  void OnEnable() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(PVPWaitPanel, (UIPanel<PVPWaitPanel>), (CountDownText))
