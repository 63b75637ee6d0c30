#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/WaitingBox.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/pvp/PVPWaitPanel.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "quests/screens/TeachingUIPanel.h"
#include "sdk/screens/WebViewControl.h"
#include "social/screens/ChatPanel.h"
#include "store/screens/OpenBoxUIControl.h"

#include <algorithm>

namespace {

// The topmost child of the canvas that the back key may close: active, not a
// lobby panel of the history (those close through Back), and neither the bar
// nor the main screen, which are the lobby itself. The event system sits on
// the main canvas in this project and is never a pop-up.
engine::GameObject* TopCandidate(const CanvasControl* inCanvas, const LobbyToolBar* inBar) {
  if (!inCanvas || !inCanvas->transform()) return nullptr;
  const engine::GameObject* home = LobbyMainUIControl::Instance() ? LobbyMainUIControl::Instance()->gameObject() : nullptr;
  engine::Transform* root = inCanvas->transform();
  for (int i = root->childCount() - 1; i >= 0; --i) {
    engine::Transform* child = root->GetChild(i);
    engine::GameObject* go = child ? child->gameObject() : nullptr;
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) continue;
    if (inBar && std::any_of(inBar->HistoryPanels.begin(), inBar->HistoryPanels.end(),
                             [go](const auto& panel) { return panel.get() == go; }))
      continue;
    if (inBar && go == inBar->gameObject()) continue;
    if (go == home) continue;
    if (go->GetComponent<engine::EventSystem>()) continue;
    return go;
  }
  return nullptr;
}

}  // namespace

void LobbyToolBar::ProcessOnBackEvent() {
  if (MessageBoxControl::IsShow()) {
    MessageBoxControl::DestroyAllBox();
    return;
  }
  if (PVENetMessageBox::IsShow()) {
    PVENetMessageBox::CancelPanel();
    return;
  }
  if (PVPWaitPanel::IsShow()) {
    PVPWaitPanel::HidePanel();
    return;
  }
  if (WaitingBox::IsShow()) {
    WaitingBox::HidePanel();
    return;
  }
  if (WebViewControl::IsShow()) {
    WebViewControl::HidePanel();
    return;
  }
  if (ChatPanel* chat = ChatPanel::Instance(); chat && chat->isActiveAndEnabled()) {
    chat->gameObject()->SetActive(false);
    return;
  }
  if (!ProcessGeneralBack() && !GameControl::IsNotInit_ForBot()) GameControl::Instance()->ProcessBackQuitGame();
}

bool LobbyToolBar::ProcessGeneralBack() {
  LobbyToolBar* bar = Instance();
  // Without a separate dialog canvas both scans run over the main canvas, so
  // both apply the lobby's exclusions.
  engine::GameObject* candidate = TopCandidate(CanvasControl::TopCanva(), bar);
  if (!candidate && CanvasControl::Instance() != CanvasControl::TopCanva())
    candidate = TopCandidate(CanvasControl::Instance(), bar);
  if (!candidate) {
    if (!bar || bar->HistoryPanels.empty()) return false;
    bar->OnBack();
    return true;
  }
  if (TeachingUIPanel* teaching = TeachingUIPanel::Instance(); teaching && teaching->gameObject() == candidate)
    return true;
  // The reveal found on the canvas is the one to skip or close, registered
  // or not.
  if (OpenBoxUIControl* reveal = candidate->GetComponent<OpenBoxUIControl>()) {
    reveal->ClosePanel();
    return true;
  }
  engine::Log::Infof("[LobbyToolBar] back closes {}", candidate->name());
  candidate->SetActive(false);
  return true;
}
