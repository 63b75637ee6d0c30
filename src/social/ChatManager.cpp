/*
 * Keeps the client's copy of the chat and sends the player's lines. QueryMsg replaces the full
 * list and the announcements, drops those not due and cuts the channel lists that ChatDatas hands
 * to the screens. SendMsg and SendRoomMsg build a line from the account's data and pass it to
 * PostLine, which queries again after a successful send. A failed query touches no list, so
 * readers keep the previous answer.
 */
#include "social/ChatManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "net/HttpManager.h"
#include "social/SocialReplies.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <memory>

namespace {

constexpr std::string_view kService = "ChatManager";
constexpr std::string_view kQueryMsg = "ChatHandler.QueryMsg";
constexpr std::string_view kSendMsg = "ChatHandler.SendMsg";
constexpr std::string_view kReport = "ChatHandler.Report";

// The mapper reads an object where a list belongs as an empty list; for the
// chat that would empty every channel on a broken answer.
bool ListsAreArrays(const boost::json::object* inReply) {
  // No reply at all is not a wrong shape; it passes here and is left to ReplyAs.
  if (!inReply) return true;
  for (std::string_view key : {"ChatDatas", "MarqueeMessages"}) {
    const boost::json::value* list = inReply->if_contains(key);
    // A missing key passes too, but a key that holds anything other than an array fails: {} is
    // accepted, while {"ChatDatas":{}} and {"ChatDatas":null} are refused.
    if (list && !list->is_array()) {
      engine::Log::Errorf("[ChatManager] {}: \"{}\" is not a list; the chat stays as it was", kQueryMsg, key);
      return false;
    }
  }
  return true;
}

// Gives the enumerator's own name, so GuildRoom becomes "GuildRoom". SplitChannels compares
// against the same words, so renaming an enumerator changes what is sent and must be matched
// there. A value outside the enum gives an empty string.
std::string ChannelName(ChatManager::Channel inChannel) {
  const char* name = boost::describe::enum_to_string(inChannel, nullptr);
  return name ? std::string(name) : std::string();
}

// Maps an item's colour number to a text colour with components from 0 to 1. Numbers outside 0 to
// 4, such as 5 or -1, share the default.
engine::Color ItemColor(int32_t inColor) {
  switch (inColor) {
    case 0: return {1, 1, 1};
    case 1: return {0, 1, 0};
    case 2: return {0, 0, 1};
    case 3: return {0.57f, 0.1f, 1};
    case 4: return {1, 0.31f, 0};
    default: return {1, 0, 0.8f};
  }
}

}  // namespace

// The member AccountManager hides the class of the same name inside ChatManager, hence the leading
// :: on the type.
ChatManager::ChatManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* ChatManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void ChatManager::QueryMsg(std::function<void()> inCallback) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  // Before :: the name lookup considers only types and namespaces, so this finds the class and not
  // the member pointer.
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kQueryMsg), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Stays empty when the shape check or the reading fails, and then none of the stored lists
        // is touched.
        std::optional<ChatDataList> list;
        if (ListsAreArrays(inReply))
          list = social_replies::ReplyAs<ChatDataList>(kService, kQueryMsg, inError, inReply);
        if (list) {
          _ChatDatas = std::move(list->ChatDatas);
          MarqueeMessageList = std::move(list->MarqueeMessages);
          // Runs on the new announcements before the log line, whose count is therefore of those
          // still due.
          CheckMarqueeMessages();
          SplitChannels();
          engine::Log::Infof(
              "[ChatManager] {} answered: {} lines (guild {}, public {}, system {}, room {}), {} announcements due",
              kQueryMsg, _ChatDatas.size(), GuildChatDatas.size(), NormalChatDatas.size(), SystemDatas.size(),
              RoomChatDatas.size(), MarqueeMessageList.size());
        }
        // Outside the test above on purpose: PostLine relies on this call to finish a send even
        // when the query fails.
        if (inCallback) inCallback();
      }));
}

// Rebuilds the channel lists as copies, in answer order. A line without a ChatMsg or of an unknown
// type stays in _ChatDatas alone: Guild, GuildRoom, Complex and one unknown type give two guild
// lines, one public line and four in all.
void ChatManager::SplitChannels() {
  GuildChatDatas.clear();
  NormalChatDatas.clear();
  SystemDatas.clear();
  RoomChatDatas.clear();
  for (const ChatData& line : _ChatDatas) {
    const std::string_view type = line.ChatMsg ? std::string_view(line.ChatMsg->MsgType) : std::string_view();
    if (type == "Guild" || type == "GuildRoom")
      GuildChatDatas.push_back(line);
    else if (type == "Complex")
      NormalChatDatas.push_back(line);
    else if (type == "System")
      SystemDatas.push_back(line);
    else if (type == "Room")
      RoomChatDatas.push_back(line);
  }
}

void ChatManager::CheckMarqueeMessages() {
  const DateTime now = TimeHelper::NowTime();
  std::erase_if(MarqueeMessageList, [now](const MarqueeData& inAnnouncement) {
    // Three outcomes: true keeps the announcement, false drops it silently, and no value means the
    // window could not be read, which is logged before the drop.
    const std::optional<bool> due = inAnnouncement.IsDue(now);
    if (!due)
      engine::Log::Warningf(
          "[ChatManager] announcement '{}': its daily window '{}' to '{}' is not hour:minute; dropped",
          inAnnouncement._id, inAnnouncement.StartTime, inAnnouncement.EndTime);
    return !due.value_or(false);
  });
}

ChatMsg ChatManager::SenderLine() const {
  ChatMsg line;
  const ::AccountData* data = AccountData();
  // Without account data the line goes back with its sender fields unset.
  if (!data || !data->Info) return line;
  line.SenderAccountID = data->ID();
  line.SenderName = data->Info->Name;
  line.SenderHeadPic = data->Info->HeadPic;
  line.SenderHeadFrame = data->Info->HeadFrame;
  return line;
}

void ChatManager::SendMsg(const std::string& inMsg, Channel inChannel, Languages inLanguage,
                          std::function<void(const WWWError*)> inCallback) {
  ChatMsg line = SenderLine();
  line.Content = inMsg;
  // A guild line carries the player's guild, a public line the language code that ChatDatas later
  // compares with the language shown.
  if (inChannel == Channel::Guild) {
    line.MsgType = ChannelName(Channel::Guild);
    const ::AccountData* data = AccountData();
    line.Guild = data && data->Info ? data->Info->Guild : std::string();
  } else if (inChannel == Channel::Complex) {
    line.MsgType = ChannelName(Channel::Complex);
    line.LanguageType = std::string(LanguagesCode(inLanguage));
  }
  PostLine(line, std::move(inCallback));
}

void ChatManager::SendRoomMsg(const std::string& roomID, const std::string& roomName, Channel inChannel,
                              std::function<void(const WWWError*)> inCallback) {
  if (inChannel != Channel::Room && inChannel != Channel::GuildRoom) return;
  ChatMsg line = SenderLine();
  const ::AccountData* data = AccountData();
  // The guild is filled in for public invitations as well, not just for GuildRoom.
  line.Guild = data && data->Info ? data->Info->Guild : std::string();
  line.MsgType = ChannelName(inChannel);
  line.RoomID = roomID;
  line.RoomLevel = roomName;
  PostLine(line, std::move(inCallback));
}

void ChatManager::PostLine(const ChatMsg& inLine, std::function<void(const WWWError*)> inCallback) {
  AccountManager->HttpManager->Request(
      std::string(kSendMsg), JsonSerializer::s_JsonSerializer.SerializeToJson(inLine),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (!social_replies::Answer(kService, kSendMsg, inError, inReply)) {
          // The caller tells failure from success by a non-null pointer, so a failure without an
          // error object gets one made here. It is a local, so the pointer holds only during the
          // callback.
          const WWWError failure = inError ? *inError : WWWError(WWWError::WWW_ERROR, "no answer");
          if (inCallback) inCallback(&failure);
          return;
        }
        // The caller sees its own line once the callback runs.
        QueryMsg([inCallback] {
          if (inCallback) inCallback(nullptr);
        });
      }));
}

void ChatManager::Report(const std::string& inName, std::function<void()> inCallback) {
  boost::json::object body;
  body[ReportTargetKey] = inName;
  AccountManager->HttpManager->Request(
      std::string(kReport), std::move(body),
      AccountManager->WhileAlive([inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // The outcome is not passed on, so the caller cannot tell a refused report from an
        // accepted one.
        social_replies::Answer(kService, kReport, inError, inReply);
        if (inCallback) inCallback();
      }));
}

// The reference leads into this object, so its contents change with the next query or, for the
// scratch list, with the next call that uses it. Copy the lines to keep them.
std::vector<ChatData>& ChatManager::ChatDatas(Channel inChannel) {
  switch (inChannel) {
    case Channel::Guild: return GuildChatDatas;
    case Channel::System: return SystemDatas;
    case Channel::Room: return RoomChatDatas;
    case Channel::Complex: {
      // Without the hook the language counts as COMPLEX, which here means no filter.
      const Languages language = Screen.ShownLanguage ? Screen.ShownLanguage() : Languages::COMPLEX;
      if (language == Languages::COMPLEX) return NormalChatDatas;
      const std::string_view code = LanguagesCode(language);
      m_Scratch.clear();
      // Keeps the order of the public list: of five lines with two in the shown language, those
      // two come back. Lines without a ChatMsg are left out.
      for (const ChatData& line : NormalChatDatas)
        if (line.ChatMsg && line.ChatMsg->LanguageType == code) m_Scratch.push_back(line);
      return m_Scratch;
    }
    default:
      m_Scratch.clear();
      return m_Scratch;
  }
}

// Searches from the end of the full list and goes by the guild field, not by the message type. The
// pointer is into _ChatDatas and is lost when the next answer replaces that list.
const ChatData* ChatManager::GetLastGuildChatData() const {
  for (auto it = _ChatDatas.rbegin(); it != _ChatDatas.rend(); ++it)
    if (it->ChatMsg && !it->ChatMsg->Guild.empty()) return &*it;
  return nullptr;
}

bool ChatManager::IsRemindChat() const {
  const ChatData* last = GetLastGuildChatData();
  if (!last) return false;
  if (Screen.IsShown && Screen.IsShown()) return false;
  // Compares ids only: with "a1" seen and "a2" last the dot shows, with "a2" seen it does not. If
  // no line was ever marked as seen, any guild line shows it.
  return !LastGuildMsg || LastGuildMsg->_id != last->_id;
}

std::string ChatManager::ItemGetChar(const std::vector<std::string>& inItemIDs) {
  std::string text;
  for (const std::string& id : inItemIDs) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) continue;
    text += EngineHelper::AddColorTag(row->ItemName(), ItemColor(row->Color));
    // The blank follows every name, the last one included, so two found items give "A B " inside
    // their tags.
    text += ' ';
  }
  return text;
}
