/*
 * Takes the game from its first frame to the next scene. Start launches a chain of coroutines, the
 * optional SDK wait and then the pre-login step, and CoInit at its end selects the first page and
 * sets SDKInit, which lets Update begin its work. From then on Update counts the current page down
 * and steps through Next. Running out of pages, skipping and pressing a key all end in
 * LoadNextScene, whose latch lets a single request through.
 */
#include "startup/SplashSceneManager.h"

#include "app/MiscSetting.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "sdk/TaskelSDKControl.h"
#include "startup/PreLoginControl.h"

#include <algorithm>

namespace {

bool AnyKeyOrTouchDown() {
  if (engine::Input::anyKeyDown()) return true;
  // Only a touch that began this frame counts, so a finger resting on the screen since before the
  // pages does not skip them.
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

}  // namespace

void SplashSceneManager::RegisterTypes() { engine::ComponentRegistry::Register<SplashSceneManager>(); }

void SplashSceneManager::Awake() {
  if (splashTimeList.size() < splashList.size() || splashDisabledList.size() < splashList.size())
    engine::Log::Errorf("[SplashSceneManager] {} pages but {} times and {} disabled flags; a page without them shows "
                        "for one frame",
                        splashList.size(), splashTimeList.size(), splashDisabledList.size());
  // Pages may be active in the scene; hiding them here keeps them off the screen during the SDK
  // and pre-login waits.
  for (std::size_t i = 0; i < splashList.size(); ++i) SetPageActive(static_cast<int>(i), false);
}

void SplashSceneManager::Start() {
  if (MiscSetting::Instance().CanTaskelLogin())
    StartCoroutine(CoSDKInit());
  else
    StartCoroutine(CoInit());
}

engine::Task SplashSceneManager::CoSDKInit() {
  // Must be set before OnInit, whose callback may run inside the call and clear it; the wait below
  // is then left out.
  sdkWaiting_ = true;
  TaskelSDKControl::OnInit([self = engine::Ref<SplashSceneManager>(this)](bool success) {
    // A failed start of the SDK does not stop the game here; its login
    // reports its own failure later.
    if (!success) engine::Log::Warning("[SplashSceneManager] the publisher SDK failed to initialise");
    if (self) self->sdkWaiting_ = false;
  });
  if (sdkWaiting_) co_yield engine::WaitWhile{[this] { return sdkWaiting_; }};
  co_yield engine::WaitForSeconds{kSDKInitWaitSeconds};
  StartCoroutine(CoInit());
}

engine::Task SplashSceneManager::CoInit() {
  preLoginFinished_ = false;
  engine::Task preLogin = PreLoginControl::ProcessPreLogin(this, [this] {
    engine::Log::Info("Init PreLogin Finish.... Start change to Login Scene....");
    preLoginFinished_ = true;
  });
  co_yield std::move(preLogin);
  if (!preLoginFinished_) co_yield engine::WaitUntil{[this] { return preLoginFinished_; }};

  SDKInit = true;
  // The pre-login may end inside this frame's Start, before its Update; the
  // first page still stays up for a whole frame.
  firstPageFrame_ = engine::Time::frameCount();
  // Next sets PageIndex, which ShowOnly then uses. With no enabled page it is -1: every page is
  // hidden and the next scene has already been asked for.
  Next();
  ShowOnly(PageIndex);
}

void SplashSceneManager::Update() {
  if (!SDKInit || PageIndex < 0 || engine::Time::frameCount() == firstPageFrame_) return;
  if (AnyKeyOrTouchDown()) {
    PageIndex = -1;
    LoadNextScene();
    return;
  }
  const auto index = static_cast<std::size_t>(PageIndex);
  // A reference into the list, so the countdown is kept between frames. At 0.1 s a frame, a page
  // of 0.25 s goes to 0.15, 0.05 and then 0, and gives way on the third Update.
  float& left = TimeOf(index);
  left = std::max(0.0f, left - engine::Time::deltaTime());
  if (left > 0) return;

  // Next overwrites PageIndex, so the page to hide is remembered first. If no page follows, it
  // stays up while the next scene loads unless isInactiveLastSplash is set.
  const int shown = PageIndex;
  Next();
  if (PageIndex >= 0) {
    SetPageActive(shown, false);
    SetPageActive(PageIndex, true);
  } else if (isInactiveLastSplash) {
    SetPageActive(shown, false);
  }
}

void SplashSceneManager::Skip() {
  PageIndex = -1;
  LoadNextScene();
}

void SplashSceneManager::Next() {
  // The search starts behind the current page, or at 0 when PageIndex is -1. With page 1 of three
  // disabled, it goes from 0 straight to 2.
  for (std::size_t i = static_cast<std::size_t>(std::max(PageIndex + 1, 0)); i < splashList.size(); ++i) {
    if (IsDisabled(i)) continue;
    PageIndex = static_cast<int>(i);
    return;
  }
  PageIndex = -1;
  LoadNextScene();
}

void SplashSceneManager::SetIndex(int inIndex) {
  if (inIndex >= static_cast<int>(splashList.size())) {
    engine::Log::Errorf("[SplashSceneManager] SetIndex({}): there are only {} pages", inIndex, splashList.size());
    return;
  }
  PageIndex = inIndex;
  if (inIndex < 0) LoadNextScene();
}

bool SplashSceneManager::IsDisabled(std::size_t index) const {
  return index < splashDisabledList.size() && splashDisabledList[index] != 0;
}

float& SplashSceneManager::TimeOf(std::size_t index) {
  if (index < splashTimeList.size()) return splashTimeList[index];
  missingTime_ = 0;
  return missingTime_;
}

void SplashSceneManager::ShowOnly(int index) {
  for (std::size_t i = 0; i < splashList.size(); ++i) SetPageActive(static_cast<int>(i), static_cast<int>(i) == index);
}

void SplashSceneManager::SetPageActive(int index, bool active) {
  // Callers may pass -1 for no page, which is ignored here.
  if (index < 0 || index >= static_cast<int>(splashList.size())) return;
  if (engine::GameObject* page = splashList[static_cast<std::size_t>(index)].get()) page->SetActive(active);
}

void SplashSceneManager::LoadNextScene() {
  if (nextSceneRequested_) return;
  // Set before the name is checked, so a missing scene name is also reported just once.
  nextSceneRequested_ = true;
  if (nextSceneName.empty()) {
    engine::Log::Error("[SplashSceneManager] no next scene is set; the splash stays");
    return;
  }
  engine::Log::Info("[SplashSceneManager] load " + nextSceneName);
  engine::SceneManager::LoadSceneAsync(nextSceneName);
}
