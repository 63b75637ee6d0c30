#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The loading screen over every scene change and scene start: a progress bar
// with a percentage, a tip, a loading picture and a tap-to-start state that
// holds a battle paused until the player taps. One instance exists at a
// time, made on first use under the top canvas; the panel registry's scene
// change leaves it in place.
//
// Show starts the bar (with progress it follows the stage controller's load
// progress from 25 % to 95 %, without it creeps from 1 % to 25 %); Hide lets
// the bar run to the end and hides the screen at 99 %, then calls back. Each
// frame the screen moves above its siblings and brings the login screens
// and the open message box back above itself.
//
// Callbacks run exactly once: a Show whose screen cannot be made still calls
// back, and a Hide with nothing shown calls back at once.
//
// Main thread only.
class NewLoadingPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NewLoadingPanel";
  static constexpr std::string_view Name = "UI/Loading/NewLoadingPanel";
  // The layer the main camera keeps while the screen shows.
  static constexpr int kUILayer = 5;
  static constexpr float kTipSeconds = 5;

  enum class LoadingType { None = 0, Random = 1, TeachingMode = 2 };

  static inline std::optional<Languages> TipLanguage;
  static inline std::vector<std::string> TipsList;
  static inline int LastIndex = 0;
  static inline float ChangeTime = 0;

  std::function<void()> _ShowTapCallback;
  engine::Ref<engine::GameObject> TeachingLoading;
  engine::Ref<engine::GameObject> TapToStartObj;
  engine::Ref<engine::Text> TipsText;
  engine::Ref<engine::GameObject> ProgressBarObj;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Image> ProgressBar;
  std::function<void()> HideCallback;
  bool IsRun = false;
  bool ShowProgress = true;
  bool WaitHide = false;
  float LoadProgress = 0.01f;
  float TargetProgress = 0.2f;
  float Speed = 1;

  // Remembered panels kept above the loading screen.
  engine::Ref<engine::Component> InputBox;
  engine::Ref<engine::Component> MessageBoxControl;
  engine::Ref<engine::Component> AccountSelectPanel;
  engine::Ref<engine::Component> AccountInfoListPanel;
  engine::Ref<engine::Component> LoginBulletinUIControl;
  engine::Ref<engine::Component> FirstQualitySettingPanel;

  // The loading screen, made on first use; null (logged) when its template
  // is missing.
  static NewLoadingPanel* Instance();
  static bool IsShow();
  static void Show(LoadingType type, bool showProgress, std::function<void()> callback);
  // Switches to tap-to-start and pauses the game.
  static void ShowTapPause(std::function<void()> callback);
  static void Hide(std::function<void()> callback);
  // The tap area's handler.
  void OnClick();

  // The loading picture chosen for the scene change in progress: kept on the
  // application object, or here while there is none (tools, tests).
  static engine::Ref<engine::GameObject>& LoadingPrefab();

  static void ResetForTests();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartBar(bool showProgress);
  void ShowPicture(engine::GameObject* picture);
  void ClearPicture();
  void ShowTips();
  void KeepPanelsAbove();
  void FinishShow(bool showProgress, std::function<void()> callback);

  static inline engine::Ref<NewLoadingPanel> _instance;
  engine::Ref<engine::GameObject> picture_;
  int pendingShows_ = 0;
  bool hideAfterShow_ = false;
};
BOOST_DESCRIBE_STRUCT(NewLoadingPanel, (engine::Behaviour),
                      (TeachingLoading, TapToStartObj, TipsText, ProgressBarObj, ProgressText, ProgressBar))
