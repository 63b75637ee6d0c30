#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The chat panel. Channels and messages come with the chat; the lobby's back
// key only needs to find the live panel.
class ChatPanel : public UIPanel<ChatPanel> {
 public:
  static constexpr std::string_view kTypeName = "ChatPanel";
  static constexpr std::string_view Name = "UI/Chat/ChatPanel";

  // The chat panel of this scene; null when none was opened.
  static ChatPanel* Instance();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(ChatPanel, (UIPanel<ChatPanel>), ())
