/*
 * Keeps the live chat panel reachable through one stored reference and records which channel is
 * marked, which is listed and whether the list stands at its bottom.
 */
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
  // A panel destroyed after another has awoken leaves that newer reference in place.
  if (Stored().get() == this) Stored().reset();
}

void ChatPanel::HighLightButtonByChannel() { highLighted_ = _NowChannel; }

void ChatPanel::RefershMsg(bool inScrollToBottom) {
  // Another channel's list starts at its top unless asked otherwise.
  if (listed_ != _NowChannel) atBottom_ = false;
  listed_ = _NowChannel;
  atBottom_ = atBottom_ || inScrollToBottom;
}
