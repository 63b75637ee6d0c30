#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The screen of the patch download and unpacking at start, on the top
// canvas. Before the first download it makes sure the player agrees to a
// download over a mobile network (refusing quits the game); while the patch
// controller (GamePatchControl::Current) downloads or unpacks, it shows the
// archive's name, the status line and a bar that eases toward the
// controller's percent. A new step whose percent is lower than the bar (the
// unpacking after a finished download) drops the bar at once.
//
// While shown it pins the game's time scale to 1 and lets the main camera
// draw only the UI layer. Hide only deactivates it; the next ShowPanel shows
// the same panel again.
//
// Main thread only.
class GamePatchPanel : public UIPanel<GamePatchPanel> {
 public:
  static constexpr std::string_view kTypeName = "GamePatchPanel";
  static constexpr std::string_view Name = "UI/GamePatch/GamePatchPanel";
  static constexpr bool IsPopup = true;

  // The music played when the panel shows; none when empty.
  std::string BGM;
  engine::Ref<engine::GameObject> Progress;
  engine::Ref<engine::GameObject> TapPlay;
  engine::Ref<engine::Text> FileName;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Image> ProgressBar;
  std::function<void()> ClickCallback;
  float NowProgress = 0.01f;

  // Opens the panel with its progress part, then runs the Wi-Fi check;
  // inCallback runs once the player may download. Without a panel (no
  // canvas, no template) the check still runs.
  static void ShowPanel(std::function<void()> inCallback);
  // On Wi-Fi calls back at once; otherwise asks whether to download over the
  // mobile network: Yes calls back, any other answer quits the game.
  static void CheckWiFi(std::function<void()> inCallback);
  static void Hide();
  // Switches the panel to its tap-to-play part, whose button runs inCallback.
  static void ShowTapPlay(std::function<void()> inCallback);
  void OnTapPaly();

  static void RegisterTypes();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GamePatchPanel, (UIPanel<GamePatchPanel>),
                      (BGM, Progress, TapPlay, FileName, ProgressText, ProgressBar, NowProgress))
