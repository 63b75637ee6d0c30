#include "social/ChatPanel.h"

#include "engine/core/Object.h"

namespace {
engine::Ref<ChatPanel>& Stored() {
  static engine::Ref<ChatPanel> instance;
  return instance;
}
}  // namespace

ChatPanel* ChatPanel::Instance() { return Stored().get(); }

void ChatPanel::Awake() { Stored() = this; }

void ChatPanel::OnDestroy() {
  if (Stored().get() == this) Stored().reset();
}
