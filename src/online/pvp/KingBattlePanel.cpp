#include "online/pvp/KingBattlePanel.h"

#include "foundation/ui/CanvasControl.h"

#include <utility>

void KingBattlePanel::GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback) {
  auto answer = [inCallback = std::move(inCallback)](KingBattlePanel* inPanel) {
    if (inCallback) inCallback(inPanel);
  };
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    answer(nullptr);
    return;
  }
  canvas->ShowPanelAsync<KingBattlePanel>(std::string(Name), false, std::move(answer));
}
