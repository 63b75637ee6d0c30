/*
 * Picks which of a row's two templates shows a chat line, hides the other and passes the line to
 * the ChatItem in the chosen one.
 */
#include "social/screens/ChatItemGroup.h"

#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "social/screens/ChatItem.h"

namespace {
// Must accept the same types as ChatItem::Refresh, or a line would be laid out one way inside the
// template of the other kind.
bool IsInvitation(const ChatData& inData) {
  return inData.ChatMsg && (inData.ChatMsg->MsgType == "Room" || inData.ChatMsg->MsgType == "GuildRoom");
}
}  // namespace

ChatItem* ChatItemGroup::SetData(const ChatData* inChatData, ChatManager::Channel inChannel) {
  if (!inChatData) return nullptr;
  _ChatData = *inChatData;
  _NowChannel = inChannel;
  const bool invitation = IsInvitation(*inChatData);
  EngineHelper::SetActivity(ChatItem_Other.get(), !invitation);
  EngineHelper::SetActivity(ChatItem_Net.get(), invitation);
  // Ordinary rows are sized by ChatItem::Update instead.
  if (invitation)
    if (auto* rect = GetComponent<engine::RectTransform>())
      rect->sizeDelta = {rect->sizeDelta.x, RoomItemHeight};
  engine::GameObject* shown = invitation ? ChatItem_Net.get() : ChatItem_Other.get();
  ChatItem* item = shown ? shown->GetComponent<ChatItem>() : nullptr;
  if (item) item->SetData(*inChatData, inChannel);
  return item;
}
