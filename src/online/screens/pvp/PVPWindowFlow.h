#pragma once

// The steps the room-matched mode windows share: opening over the lobby's
// tool bar, and a match started only once the stage's entry checks and the
// team picker have passed.

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Object.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"

#include <functional>
#include <string>

namespace pvp_window {

// Shows the window over the tool bar and leaves a re-opener, so coming back
// from the mode's battle opens it again.
template <class Panel>
void ShowOverToolBar(std::function<void(Panel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<Panel>(std::string(Panel::Name), [inCallback = std::move(inCallback)](Panel* panel) {
    if (!panel) return;
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    if (inCallback) inCallback(panel);
    LobbyToolBar::SaveLoadActions().push_back([](std::function<void()> inFinish) {
      ShowOverToolBar<Panel>([inFinish](Panel*) {
        if (inFinish) inFinish();
      });
    });
  });
}

// The stage's entry checks, then the team picker; once both pass the tool
// bar steps back and the window starts its match. A window gone by then
// starts nothing.
template <class Panel, class Start>
void AfterPicker(Panel* inPanel, const ::SceneStaticData* inScene, Start inStart) {
  StageControl* stages = StageControl::Current();
  if (!inScene || !stages) return;
  engine::Ref<Panel> self = inPanel;
  stages->CheckLimit(
      inScene,
      [self, inScene, inStart](bool isPass) {
        if (!isPass || !self) return;
        EnterSceneUIControl::ShowSelectUIByPreFight(inScene, [self, inStart](bool isOK) {
          if (!isOK) return;
          if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
          if (Panel* panel = self.get()) inStart(*panel);
        });
      },
      "", 1);
}

// The same, for a window whose matcher starts a new match.
template <class Panel>
void MatchAfterPicker(Panel* inPanel, const ::SceneStaticData* inScene) {
  AfterPicker(inPanel, inScene, [](Panel& panel) { panel.Matcher.Start(false); });
}

}  // namespace pvp_window
