#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "social/ChatManager.h"
#include "social/model/ChatData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

class ChatItem;

// A row of the chat list: an ordinary line or a room invitation, one of its
// two templates shown. Main thread only.
class ChatItemGroup : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChatItemGroup";
  // The height of an invitation's row.
  static constexpr float RoomItemHeight = 150.0f;

  engine::Ref<engine::GameObject> ChatItem_Other;
  engine::Ref<engine::GameObject> ChatItem_Net;

  // Shows the line in the template of its kind and returns that template's
  // item (null for no line, or a template without one).
  ::ChatItem* SetData(const ChatData* inChatData, ChatManager::Channel inChannel);

 private:
  std::optional<ChatData> _ChatData;
  ChatManager::Channel _NowChannel = ChatManager::Channel::Complex;
};
BOOST_DESCRIBE_STRUCT(ChatItemGroup, (engine::Behaviour), (ChatItem_Other, ChatItem_Net))
