#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// The body of a chat line, the wire form of the chat routes. Every field is
// a text and starts empty, so a written line carries every key. Lines go
// out as the player typed them and are kept as the server sent them: the
// screens that draw a line escape its markup, and the server checks words
// and length.
struct ChatMsg {
  // The channel, by the name of a ChatManager::Channel member.
  std::string MsgType;
  // Public lines: the name of a Languages member ("ENG"); empty otherwise.
  std::string LanguageType;
  // The sender's account id, or one of the server's sender ids.
  std::string SenderAccountID;
  std::string SenderName;
  std::string SenderHeadPic;
  std::string SenderHeadFrame;
  // The sender's guild (guild lines and room invitations) or the guild a
  // server notice is about; empty otherwise.
  std::string Guild;
  // The text; for server lines their arguments, '-'-separated.
  std::string Content;
  // Room invitations: the room and its stage id.
  std::string RoomID;
  std::string RoomLevel;
};
BOOST_DESCRIBE_STRUCT(ChatMsg, (),
                      (MsgType, LanguageType, SenderAccountID, SenderName, SenderHeadPic, SenderHeadFrame, Guild,
                       Content, RoomID, RoomLevel))

// One chat line as the server keeps it.
struct ChatData {
  // The sender id of the server's item notices.
  static constexpr std::string_view GetItemSender = "GetItem Msg";

  std::string _id;
  DateTime CreateTime = Now();
  std::optional<::ChatMsg> ChatMsg;

  // An item notice's item ids: its content's '-'-separated parts from the
  // third on. None for a shorter content or any other sender.
  std::vector<std::string> GetItemIDs() const;

  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(ChatData, (), (_id, CreateTime, ChatMsg))

// One marquee announcement of the server.
struct MarqueeData {
  std::string _id;
  std::string MarqueeMsg;
  // Seconds before the same text may scroll again (the lobby's marquee bar).
  int Interval = 60;
  DateTime StartDay;
  DateTime EndDay;
  // The daily window, "hour:minute" on the 24-hour clock, both ends in.
  std::string StartTime;
  std::string EndTime;
  // Shows every LoopDay-th day from StartDay on; below 1 counts as 1.
  int LoopDay = 0;
  // Carried; every announcement shows whatever its language.
  std::string Lang;

  // Whether the announcement shows at inNow (game clock): within StartDay
  // and EndDay, on a day of its loop, and within its daily window by hour
  // and minute (a window that crosses midnight never shows). None when
  // StartTime or EndTime is not a whole hour, ':' and a whole minute.
  std::optional<bool> IsDue(DateTime inNow) const;
};
BOOST_DESCRIBE_STRUCT(MarqueeData, (),
                      (_id, MarqueeMsg, Interval, StartDay, EndDay, StartTime, EndTime, LoopDay, Lang))

// The answer of "ChatHandler.QueryMsg": the recent lines of every channel
// the server gives the player, oldest first, and the announcements.
struct ChatDataList {
  std::vector<ChatData> ChatDatas;
  std::vector<MarqueeData> MarqueeMessages;
};
BOOST_DESCRIBE_STRUCT(ChatDataList, (), (ChatDatas, MarqueeMessages))
