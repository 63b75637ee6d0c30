#pragma once

#include "foundation/ui/UIPanel.h"
#include "social/ChatManager.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// The chat panel. Its channels and lines come with the chat screens; the
// lobby's back key finds the live panel, the chat service reads the
// language it shows, and a room's invitation turns it to the room's
// channel.
class ChatPanel : public UIPanel<ChatPanel> {
 public:
  static constexpr std::string_view kTypeName = "ChatPanel";
  static constexpr std::string_view Name = "UI/Chat/ChatPanel";

  // The chat panel of this scene; null when none was opened.
  static ChatPanel* Instance();

  // The language of the public lines shown; COMPLEX shows every language.
  Languages NowLanguage = Languages::COMPLEX;
  // The channel shown.
  ChatManager::Channel _NowChannel = ChatManager::Channel::Complex;

  // Marks the tab of the channel shown.
  void HighLightButtonByChannel();
  // Lists the channel shown again, scrolled to the bottom when asked (or
  // when it was there already).
  void RefershMsg(bool inScrollToBottom);

  // The channel whose tab is marked, and the one the list was last filled
  // for, and whether it stands at the bottom; none before the first time.
  std::optional<ChatManager::Channel> HighLightedChannel() const { return highLighted_; }
  std::optional<ChatManager::Channel> ListedChannel() const { return listed_; }
  bool IsAtBottom() const { return atBottom_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<ChatManager::Channel> highLighted_;
  std::optional<ChatManager::Channel> listed_;
  bool atBottom_ = false;
};
BOOST_DESCRIBE_STRUCT(ChatPanel, (UIPanel<ChatPanel>), ())
