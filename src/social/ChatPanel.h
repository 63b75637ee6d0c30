#pragma once

#include "foundation/ui/UIPanel.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <string_view>

// The chat panel. Its channels and lines come with the chat screens; the
// lobby's back key finds the live panel, and the chat service reads the
// language it shows.
class ChatPanel : public UIPanel<ChatPanel> {
 public:
  static constexpr std::string_view kTypeName = "ChatPanel";
  static constexpr std::string_view Name = "UI/Chat/ChatPanel";

  // The chat panel of this scene; null when none was opened.
  static ChatPanel* Instance();

  // The language of the public lines shown; COMPLEX shows every language.
  Languages NowLanguage = Languages::COMPLEX;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(ChatPanel, (UIPanel<ChatPanel>), ())
