#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The splash scene's controller, the first thing every start runs:
//   1. in the Taskel edition, the publisher SDK's initialisation and a 2 s
//      wait;
//   2. the pre-login step (texts and permissions, PreLoginControl);
//   3. the splash pages, each for its own time; any key or touch skips the
//      rest;
//   4. the load of nextSceneName (the login scene).
//
// The page lists are parallel and set in the scene: a page is shown for
// splashTimeList[i] seconds of game time (a time of 0 or less gives it one
// frame) unless splashDisabledList[i] is non-zero. Entries missing from the
// two shorter lists read as a page that is enabled and shown for one frame.
// The time of the page on show is counted down in place.
//
// PageIndex is -1 before the first page and after the end. The next scene is
// loaded once, however many of Skip, Next, SetIndex and a key ask for it.
//
// Lives as long as the splash scene. Main thread only.
class SplashSceneManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SplashSceneManager";
  static constexpr float kSDKInitWaitSeconds = 2.0f;

  std::vector<engine::Ref<engine::GameObject>> splashList;
  std::vector<float> splashTimeList;
  std::vector<int> splashDisabledList;
  bool isInactiveLastSplash = false;
  std::string nextSceneName;

  int PageIndex = -1;
  // Set once the pre-login step has finished; pages step only after that.
  bool SDKInit = false;

  void Skip();
  // On to the next enabled page, or the end of the splash.
  void Next();
  // A negative index ends the splash; an index past the pages is refused.
  void SetIndex(int inIndex);

  engine::Task CoSDKInit();
  engine::Task CoInit();

  // The next scene's load has been asked for.
  bool IsLoadingNextScene() const { return nextSceneRequested_; }

  static void RegisterTypes();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsDisabled(std::size_t index) const;
  float& TimeOf(std::size_t index);
  void ShowOnly(int index);
  void SetPageActive(int index, bool active);
  void LoadNextScene();

  bool sdkWaiting_ = false;
  bool preLoginFinished_ = false;
  bool nextSceneRequested_ = false;
  float missingTime_ = 0;
  int firstPageFrame_ = -1;
};
BOOST_DESCRIBE_STRUCT(SplashSceneManager, (engine::Behaviour),
                      (splashList, splashTimeList, splashDisabledList, isInactiveLastSplash, nextSceneName))
