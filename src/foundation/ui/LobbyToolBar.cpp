/*
 * Keeps one shared reference to the bar that awoke last, read through Instance().
 */
#include "foundation/ui/LobbyToolBar.h"

#include "engine/core/Object.h"

namespace {

engine::Ref<LobbyToolBar>& Stored() {
  static engine::Ref<LobbyToolBar> instance;
  return instance;
}

}  // namespace

LobbyToolBar* LobbyToolBar::Instance() { return Stored().get(); }

void LobbyToolBar::Awake() { Stored() = this; }

void LobbyToolBar::OnDestroy() {
  // An old bar destroyed after a new one awoke must not clear the new one.
  if (Stored().get() == this) Stored().reset();
}
