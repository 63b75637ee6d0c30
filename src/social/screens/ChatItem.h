#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/ChatManager.h"
#include "social/model/ChatData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SceneStaticData;

// One chat line as the chat list draws it: head, sender, text and time, and
// the menu opened from the head (report, add friend, black list, player
// card, join the sender's guild). The server's own lines are rewritten from
// their '-'-separated arguments into localized sentences; a line the rules
// cannot read shows its raw content. A room invitation shows the room, the
// stage and whether the player may join.
//
// Everything that came from players or the server is drawn as plain text:
// it is escaped before any colour tag goes around it.
//
// A row's item is reused for other lines as the list moves: every Refresh
// redraws all it shows and puts the menu back, hidden. Main thread only.
class ChatItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChatItem";
  // The head pictures of the server's lines, under the head-picture folder.
  static constexpr std::string_view SystemHead = "Head/C_000";
  static constexpr std::string_view HeraldHead = "Head/C_999";
  static constexpr engine::Color NameColor{0.0f, 0.5f, 0.29f};
  static constexpr engine::Color RedColor{1.0f, 0.0f, 0.0f};

  // Added to the text's height for the line's height.
  float _FixChatItemHeight = 60.0f;
  // The raised menu's height, as a share of the screen's height.
  float FunctionMoveUP = 0.1f;
  float FunctionYPos = 0.0f;
  bool PosSaved = false;
  // The line's height follows its text (ordinary lines).
  bool IsDynamicSize = false;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Text> SenderName;
  engine::Ref<engine::Text> MessageText;
  engine::Ref<engine::Text> RoomLevelText;
  engine::Ref<engine::Text> TimeText;
  // Shown on an invitation the player's level is too low for (or whose
  // stage is unknown).
  engine::Ref<engine::GameObject> DontJoinButton;
  engine::Ref<engine::GameObject> FunctionsObject;
  // The row's rectangle, whose height the line gives.
  engine::Ref<engine::RectTransform> LayoutElement;

  std::function<void(const std::string& inName)> onBanAccount;
  std::function<void(const ChatData& inData)> onHeadClick;

  const ChatData* Data() const { return _ChatData ? &*_ChatData : nullptr; }
  ChatManager::Channel Channel() const { return _NowChannel; }

  void SetData(const ChatData& inChatData, ChatManager::Channel inChannel);
  void Refresh();

  // The head's button: the tap's screen point is the touch's, else the
  // mouse's last one.
  void OnHeadClick();
  void OnHeadClick(engine::Vector2 inScreenPoint);
  void OnReport();
  void OnAddFriend();
  void OnAddBlackList();
  void OnPlayerCard();
  void OnJoinGuild();
  void OnJoinRoom();
  void OnCancelFunctions();

  // The text of an ordinary line, as Refresh draws it: the sender shown
  // (nothing to change it when empty) and the message.
  struct Texts {
    std::optional<std::string> sender;
    std::string message;
  };
  static Texts LineTexts(const ChatData& inData);

 protected:
  void Update() override;

 private:
  const ChatMsg* Msg() const { return _ChatData && _ChatData->ChatMsg ? &*_ChatData->ChatMsg : nullptr; }
  const SceneStaticData* InvitedScene() const;
  static int PlayerLevel();
  void HideFunctions();

  std::optional<ChatData> _ChatData;
  ChatManager::Channel _NowChannel = ChatManager::Channel::Complex;
};
BOOST_DESCRIBE_STRUCT(ChatItem, (engine::Behaviour),
                      (_FixChatItemHeight, FunctionMoveUP, HeadPic, HeadFrame, SenderName, MessageText, RoomLevelText,
                       TimeText, DontJoinButton, FunctionsObject, LayoutElement))
