#pragma once

#include "foundation/core/HookRegistry.h"
#include "net/WWWError.h"
#include "social/model/ChatData.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;

// The chat of one login. The server keeps the chat and the client polls it:
// one query brings the recent lines of every channel and the marquee
// announcements, and each answer replaces all lists. Sends, room
// invitations and reports are requests of their own.
//
// Lines go out as given and are kept as received; the screens that draw
// them escape their markup, and the server checks words and length.
//
// Owned by the account root it is made with; answers that arrive after the
// root has gone are dropped. Main thread only. Overlapping queries (the
// panel's and the tool bar's) each replace the lists, the later answer last.
class ChatManager {
 public:
  // Sent on the wire by member name.
  enum class Channel { Complex = 0, Guild = 1, System = 2, Room = 3, GuildRoom = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(Channel, Complex, Guild, System, Room, GuildRoom)

  // The sender ids of the server's own lines, in whatever channel.
  static constexpr std::string_view SystemSender = "System Msg";
  static constexpr std::string_view GetItemSender = ChatData::GetItemSender;
  static constexpr std::string_view RuneMaxSender = "RuneMax Msg";
  static constexpr std::string_view LuckyCatSender = "LuckyCat Msg";
  // The kinds of a guild activity quest notice (its second argument).
  static constexpr std::string_view GuildQuestGet = "GuildQuestGet";
  static constexpr std::string_view GuildQuestGiveUp = "GuildQuestGiveUp";
  static constexpr std::string_view GuildQuestResolve = "GuildQuestResolve";
  static constexpr std::string_view GuildQuestReset = "GuildQuestReset";

  // Seconds between two sends of the player (the chat panel and the room
  // lobby apply it), and between queries while the chat panel is shown and
  // from the lobby tool bar.
  static constexpr int SendMsgLimitTime = 3;
  static constexpr int RefreshTime_Fast = 20;
  static constexpr int RefreshTime_Slow = 60;

  // The send's refusals: inside the server's cool-down (in the error's ID),
  // and a banned sender.
  static constexpr std::string_view Error_SendTimeCDTime = "Error Send Time in CD.";
  static constexpr std::string_view Error_InBanList = "Error in ban list.";

  // The server's limits and keys. The client neither reads nor applies them:
  // it does not cut or check a line it sends.
  static constexpr int LimitMsgWords = 100;
  static constexpr int LimitGuildMsgCount = 20;
  static constexpr int LimitNormalMsgCount = 30;
  static constexpr int LimitOtherMsgCount = 50;
  static constexpr int ReQueryBlockTime = 300;
  static constexpr std::string_view BlockTimeKey = "BlockTime";
  static constexpr std::string_view BlockTimesKey = "BlockTimes";
  static constexpr std::string_view GuildKey = "ChatMsg.Guild";
  static constexpr std::string_view TimeKey = "CreateTime";
  static constexpr std::string_view ChatMsgAccountKey = "ChatMsg.SenderAccountID";
  static constexpr std::string_view ChatMsgAccountNameKey = "ChatMsg.SenderName";
  static constexpr std::string_view ChatMsgTypeKey = "ChatMsg.MsgType";
  static constexpr std::string_view ChatLanguageTypeKey = "ChatMsg.LanguageType";
  // The key "ChatHandler.Report" names the reported player under.
  static constexpr std::string_view ReportTargetKey = "TargetAID";

  // The player names whose lines the chat hides: the friend black list's
  // names and those a line's report and black-list buttons add. It belongs
  // to the process and outlives every login.
  static inline std::vector<std::string> Blacklist;

  explicit ChatManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // The lines of the last answer in answer order, and the channel lists cut
  // from them: guild and guild-room lines, public lines, system lines, room
  // lines.
  std::vector<ChatData> _ChatDatas;
  std::vector<ChatData> GuildChatDatas;
  std::vector<ChatData> NormalChatDatas;
  std::vector<ChatData> SystemDatas;
  std::vector<ChatData> RoomChatDatas;
  // The announcements of the last answer that are due now.
  std::vector<MarqueeData> MarqueeMessageList;
  // The last guild line the player has seen; the chat panel sets it.
  std::optional<ChatData> LastGuildMsg;

  // "ChatHandler.QueryMsg". The callback runs after a failure as well, with
  // every list as it was; an answer whose lists do not read is a failure.
  void QueryMsg(std::function<void()> inCallback);
  // "ChatHandler.SendMsg" of a public (Complex, in inLanguage) or guild
  // line. A sent line is followed by a query, and the callback gets null
  // once that has answered; a refusal goes to the callback with no query.
  void SendMsg(const std::string& inMsg, Channel inChannel, Languages inLanguage,
               std::function<void(const WWWError*)> inCallback);
  // "ChatHandler.SendMsg" of an invitation to room roomID on stage roomName,
  // to the public (Room) or the guild (GuildRoom). Any other channel sends
  // nothing and never calls back.
  void SendRoomMsg(const std::string& roomID, const std::string& roomName, Channel inChannel,
                   std::function<void(const WWWError*)> inCallback);
  // "ChatHandler.Report" of the player named; the callback runs either way.
  void Report(const std::string& inName, std::function<void()> inCallback);

  // The channel's lines. Guild, System and Room give the stored lists
  // themselves. Complex gives the stored list while the chat panel shows
  // every language (or there is no panel), else the public lines of the
  // panel's language; GuildRoom and any other value give no lines. Those
  // two are a scratch list that the next call replaces.
  std::vector<ChatData>& ChatDatas(Channel inChannel);
  // The last line of the last answer that names a guild; null for none.
  const ChatData* GetLastGuildChatData() const;
  // The lobby's chat dot: a guild line the player has not seen, while the
  // chat panel is not open.
  bool IsRemindChat() const;
  // The item names of the ids with a row in the item table, each in its
  // colour's tag and followed by a blank; the others are skipped.
  static std::string ItemGetChar(const std::vector<std::string>& inItemIDs);
  // Drops every announcement that is not due now (game clock); one whose
  // daily window does not read is logged and dropped.
  void CheckMarqueeMessages();

  // What the chat screen shows, asked by the lists and the reminder; the
  // screen fills them at install. Empty, every language shows and the
  // screen counts as closed.
  struct Hooks {
    std::function<Languages()> ShownLanguage;
    std::function<bool()> IsShown;
  };
  static inline Hooks Screen;

 private:
  void SplitChannels();
  void PostLine(const ChatMsg& inLine, std::function<void(const WWWError*)> inCallback);
  ChatMsg SenderLine() const;

  std::vector<ChatData> m_Scratch;
};
BOOST_DESCRIBE_STRUCT(ChatManager::Hooks, (), (ShownLanguage, IsShown))
GAME_HOOKS(ChatManager, Screen);
