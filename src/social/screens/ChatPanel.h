#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIPanel.h"
#include "social/ChatManager.h"
#include "social/model/ChatData.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

// The chat screen: four channel tabs, the list of the shown channel's
// lines, the input with its send button, the jump to the newest lines and
// the public channel's language picker. It polls the chat every 20 s of
// real time while shown, hides the lines of the names on the chat's ban
// list, and sends with the word filter and the 3 s cool-down.
//
// Lives, once loaded, until the scene changes and keeps its channel,
// language and list position between showings; the lobby's back key finds
// it through Instance. Main thread only.
class ChatPanel : public UIPanel<ChatPanel> {
 public:
  static constexpr std::string_view kTypeName = "ChatPanel";
  static constexpr std::string_view Name = "UI/Chat/ChatPanel";

  // The chat panel of this scene; null when none was opened.
  static ChatPanel* Instance();
  // Answers the chat service's questions about the screen (unless something
  // else already does).
  static void Install();

  engine::Ref<engine::InputField> Input;
  engine::Ref<engine::Button> Send;
  engine::Ref<engine::Button> Tab_Complex;
  engine::Ref<engine::Button> Tab_Guild;
  engine::Ref<engine::Button> Tab_System;
  engine::Ref<engine::Button> Tab_Room;
  engine::Ref<engine::GameObject> Select_Complex;
  engine::Ref<engine::GameObject> Select_Guild;
  engine::Ref<engine::GameObject> Select_System;
  engine::Ref<engine::GameObject> Select_Room;
  // Shown only while the list is not at its end.
  engine::Ref<engine::Button> ToButtom;
  // The language picker inside the panel.
  engine::Ref<engine::GameObject> ChangeLanguage;
  engine::Ref<engine::Button> ChangeLanguageBtn;
  engine::Ref<engine::RecyclingScrollList> LineScroll;

  // Real time of the last completed send, and of the last poll.
  float _SendTime = 0.0f;
  float _RefreshTime = 0.0f;
  ChatManager::Channel _NowChannel = ChatManager::Channel::Complex;
  // The public lines' language; COMPLEX shows every language. Only the
  // picker's OK changes it.
  Languages _NowLanguage = Languages::COMPLEX;

  // The chat service of the current login; null without one.
  static ::ChatManager* Manager();

  // Marks the tab of the channel shown.
  void HighLightButtonByChannel();
  // Lists the channel shown again (without the banned names' lines), at its
  // newest lines when asked or when the list stood there already.
  void RefershMsg(bool isToButtom);
  void OnTab_Complex();
  void OnTab_Guild();
  void OnTab_System();
  void OnTab_Room();
  void OnSend();
  void OnChangeLanguage();
  // The list from three lines before the end.
  void OnToButtom();
  void DisplayItem(engine::Transform* inTransform, int inIndex);
  // Every line's menu hidden, before the tapped line opens its own.
  void OnChatItemClick(const ChatData& inData);
  void OnCancelFunctions();
  // Hides the name's lines from now on.
  void OnBanAccount(const std::string& inName);

  // The channel whose tab is marked and the one last listed; none before
  // the first time.
  std::optional<ChatManager::Channel> HighLightedChannel() const { return highLighted_; }
  std::optional<ChatManager::Channel> ListedChannel() const { return listed_; }
  // The list stands at its newest lines (without a list: the last refresh
  // went there).
  bool IsAtBottom() const { return LineScroll ? LineScroll->IsAtEnd() : atBottom_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task UpdateMsg();
  void MarkGuildSeen();
  std::vector<ChatData>* StoredList();
  engine::Transform* Content() const;

  std::weak_ptr<engine::TaskState> poll_;
  std::optional<ChatManager::Channel> highLighted_;
  std::optional<ChatManager::Channel> listed_;
  bool atBottom_ = false;
};
BOOST_DESCRIBE_STRUCT(ChatPanel, (UIPanel<ChatPanel>),
                      (Input, Send, Tab_Complex, Tab_Guild, Tab_System, Tab_Room, Select_Complex, Select_Guild,
                       Select_System, Select_Room, ToButtom, ChangeLanguage, ChangeLanguageBtn, LineScroll))
