#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "quests/TeachingControl.h"
#include "quests/model/TeachingStaticData.h"
#include "quests/screens/TeachingUIPanel.h"

using headless_player::IsShown;

namespace {

// Taps on one step that did not pass it before the player takes the skip.
constexpr int kTapsBeforeSkip = 2;

bool TutorialRunning() {
  const TeachingControl* driver = TeachingControl::Instance();
  return driver && driver->IsInTeaching();
}

}  // namespace

bool HeadlessPlayer::TutorialDone() const { return !TutorialRunning() && !tutorialInLobby_; }

bool HeadlessPlayer::Tutorial(int frame) {
  TeachingUIPanel* panel = TeachingUIPanel::Instance();
  if (!TutorialRunning() || !IsShown(panel)) {
    tutorialRow_ = nullptr;
    return !TutorialRunning() && LeaveTutorial(frame);
  }
  if (engine::SceneManager::GetActiveScene().name() == "lobby") tutorialInLobby_ = true;
  const TeachingStaticData* row = panel->NowTeachingStaticData();
  if (!row) return true;
  if (row != tutorialRow_) {
    tutorialRow_ = row;
    tutorialTaps_ = 0;
  }
  engine::GameObject* target = panel->FocusObject();
  // A step that taps do not pass (a toggle already on) is skipped once its
  // skip control shows, as a player stuck on it would.
  if (tutorialTaps_ >= kTapsBeforeSkip) {
    if (target && panel->SkipButton && panel->SkipButton->activeInHierarchy())
      Visit(panel->SkipButton->transform(), frame, [&] {
        Tap(panel, "OnSkip", "skips the tutorial's step on '" + target->name() + "'");
      });
    return true;
  }
  switch (row->ShowType) {
    case TeachingStaticData::eType::Directions:
      // The narration box itself passes the step, over the dim layer.
      if (engine::GameObject* box = panel->DirectionObject.get(); box && box->activeInHierarchy())
        Visit(box->transform(), frame, [&] {
          engine::Log::Info("[Player] taps on through the tutorial's narration");
          ++tutorialTaps_;
          Press(*box);
        });
      break;
    case TeachingStaticData::eType::Operating:
      // Until the panel has found the target, the step is still searching.
      if (target)
        Visit(target->transform(), frame, [&] {
          engine::Log::Infof("[Player] taps the tutorial's target '{}'", target->name());
          ++tutorialTaps_;
          Press(*target);
        });
      break;
    case TeachingStaticData::eType::Prefab:
      Visit(panel, frame, [&] {
        if (Tap(panel, "OnNext", "taps on through the tutorial's picture")) ++tutorialTaps_;
      });
      break;
    case TeachingStaticData::eType::Ignore:
      break;
  }
  return true;
}

bool HeadlessPlayer::LeaveTutorial(int frame) {
  if (!tutorialInLobby_) return false;
  // A lobby tutorial ends on the screen its last step led to; the player
  // goes home from there before anything else.
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  LobbyToolBar* bar = LobbyToolBar::Instance();
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || !lobby || IsShown(lobby) || !IsShown(bar)) {
    tutorialInLobby_ = false;
    return false;
  }
  Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home after the tutorial"); });
  return true;
}
