/*
 * Runs the chat screen: it polls the chat service, lists the current channel in a recycled scroll
 * and sends what the player types. Awake binds the cell filler, OnEnable starts the polling and
 * OnDisable stops it. Query answers lead to RefershMsg, which drops blacklisted senders, sets the
 * row count and redraws through DisplayItem. _NowChannel decides both what is listed and where a
 * message goes, so the tabs set it before they refresh. Install lets ChatManager ask about the
 * live panel through hooks.
 */
#include "social/screens/ChatPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "social/ChatManager.h"
#include "social/screens/ChatItem.h"
#include "social/screens/ChatItemGroup.h"
#include "social/screens/MarqueeUIBottom.h"
#include "tables/FilterStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>

namespace {
engine::Ref<ChatPanel>& Stored() {
  static engine::Ref<ChatPanel> instance;
  return instance;
}
}  // namespace

ChatPanel* ChatPanel::Instance() { return Stored().get(); }

// Hooks already set are kept, so a repeated call changes nothing. They look the panel up each time
// they run and can therefore be installed before one exists; without a panel the language is
// COMPLEX and the chat counts as not shown.
void ChatPanel::Install() {
  ChatManager::Hooks& screen = ChatManager::Screen;
  if (!screen.ShownLanguage) {
    screen.ShownLanguage = [] {
      const ChatPanel* panel = Instance();
      return panel ? panel->_NowLanguage : Languages::COMPLEX;
    };
  }
  if (!screen.IsShown) {
    screen.IsShown = [] {
      const ChatPanel* panel = Instance();
      return panel && panel->gameObject()->activeInHierarchy();
    };
  }
}

::ChatManager* ChatPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ChatManager.get() : nullptr;
}

// The chat service reads the shown language through Instance as soon as
// the panel exists, and a caller may list lines before the first run.
void ChatPanel::Awake() {
  Stored() = this;
  if (LineScroll) {
    LineScroll->fillCell = [self = engine::Ref<ChatPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
}

void ChatPanel::OnEnable() {
  HighLightButtonByChannel();
  // Reopening the panel on the guild tab counts as reading it, just as choosing the tab does.
  if (_NowChannel == ChatManager::Channel::Guild) MarkGuildSeen();
  poll_ = StartCoroutine(UpdateMsg());
}

void ChatPanel::Start() {
  // This first answer scrolls to the newest line; the polling answers pass false and leave a
  // reader's place alone.
  if (::ChatManager* chat = Manager())
    chat->QueryMsg([self = engine::Ref<ChatPanel>(this)] {
      if (self) self->RefershMsg(true);
    });
}

void ChatPanel::Update() {
  if (LineScroll) EngineHelper::SetActivity(ToButtom.get(), !LineScroll->IsAtEnd());
}

void ChatPanel::OnDisable() { StopCoroutine(poll_); }

void ChatPanel::OnDestroy() {
  // Clears the slot only if it still names this panel, so a newer one that has registered itself
  // stays reachable.
  if (Stored().get() == this) Stored().reset();
}

engine::Task ChatPanel::UpdateMsg() {
  while (true) {
    const float now = engine::Time::realtimeSinceStartup();
    // The loop wakes about once a second, but queries only when the interval has passed.
    // _RefreshTime belongs to the panel, not the coroutine, so closing and reopening it does not
    // bring the next query forward. It is set before the query, so a slow answer does not cause
    // another one each second.
    if (now >= _RefreshTime + static_cast<float>(ChatManager::RefreshTime_Fast)) {
      _RefreshTime = now;
      if (::ChatManager* chat = Manager())
        chat->QueryMsg([self = engine::Ref<ChatPanel>(this)] {
          if (self) self->RefershMsg(false);
        });
    }
    co_yield engine::WaitForSecondsRealtime{1.0f};
  }
}

// Remembers a copy of the newest guild line, or nothing when there is none, and turns off the
// toolbar's chat reminder.
void ChatPanel::MarkGuildSeen() {
  if (::ChatManager* chat = Manager()) {
    const ChatData* last = chat->GetLastGuildChatData();
    chat->LastGuildMsg = last ? std::optional<ChatData>(*last) : std::nullopt;
  }
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) EngineHelper::SetActivity(bar->Remind_Chat.get(), false);
}

void ChatPanel::HighLightButtonByChannel() {
  highLighted_ = _NowChannel;
  EngineHelper::SetActivity(Select_Complex.get(), _NowChannel == ChatManager::Channel::Complex);
  EngineHelper::SetActivity(Select_Guild.get(), _NowChannel == ChatManager::Channel::Guild);
  EngineHelper::SetActivity(Select_System.get(), _NowChannel == ChatManager::Channel::System);
  EngineHelper::SetActivity(Select_Room.get(), _NowChannel == ChatManager::Channel::Room);
}

// Points at the manager's own vector, not a copy, so what RefershMsg erases is gone from the
// service's list as well. Null without a manager or for a channel with no list here.
std::vector<ChatData>* ChatPanel::StoredList() {
  ::ChatManager* chat = Manager();
  if (!chat) return nullptr;
  switch (_NowChannel) {
    case ChatManager::Channel::Complex: return &chat->NormalChatDatas;
    case ChatManager::Channel::Guild: return &chat->GuildChatDatas;
    case ChatManager::Channel::System: return &chat->SystemDatas;
    case ChatManager::Channel::Room: return &chat->RoomChatDatas;
    default: return nullptr;
  }
}

// With isToButtom set, the list jumps to its end; otherwise it does so only if the reader was
// already there.
void ChatPanel::RefershMsg(bool isToButtom) {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->ProcessMarqueeMessage();
  listed_ = _NowChannel;
  // Done before the lines are counted, so the scroll's total does not include what was just
  // removed. Only the current channel is pruned; another one gets its turn when its tab refreshes.
  if (std::vector<ChatData>* stored = StoredList())
    for (const std::string& name : ChatManager::Blacklist)
      std::erase_if(*stored, [&name](const ChatData& line) { return line.ChatMsg && line.ChatMsg->SenderName == name; });

  ::ChatManager* chat = Manager();
  const int count = chat ? static_cast<int>(chat->ChatDatas(_NowChannel).size()) : 0;
  if (LineScroll) LineScroll->totalCount = count;
  // The refill with a total of 0 clears rows left over from another channel.
  if (count == 0) {
    if (LineScroll) LineScroll->RefillCells(0);
    atBottom_ = true;
    return;
  }
  if (isToButtom || IsAtBottom())
    OnToButtom();
  else if (LineScroll)
    LineScroll->RefreshCells();
}

void ChatPanel::OnToButtom() {
  ::ChatManager* chat = Manager();
  const int count = chat ? static_cast<int>(chat->ChatDatas(_NowChannel).size()) : 0;
  // Starts at the third line from the end: 20 lines start at index 17, while 2 lines would give -1
  // and are held at 0.
  if (LineScroll) LineScroll->RefillCells(std::max(0, count - 3));
  atBottom_ = true;
}

void ChatPanel::OnTab_Complex() {
  // Set first, because both the highlight and the refresh read it.
  _NowChannel = ChatManager::Channel::Complex;
  HighLightButtonByChannel();
  RefershMsg(true);
}

void ChatPanel::OnTab_System() {
  _NowChannel = ChatManager::Channel::System;
  HighLightButtonByChannel();
  RefershMsg(true);
}

void ChatPanel::OnTab_Room() {
  _NowChannel = ChatManager::Channel::Room;
  HighLightButtonByChannel();
  RefershMsg(true);
}

void ChatPanel::OnTab_Guild() {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  // Refused before _NowChannel changes, so a player without a guild stays on the tab they were on.
  if (!account || !account->Info || account->Info->Guild.empty()) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_MsgBox_NoGuild"));
    return;
  }
  MarkGuildSeen();
  _NowChannel = ChatManager::Channel::Guild;
  HighLightButtonByChannel();
  RefershMsg(true);
}

void ChatPanel::OnSend() {
  // These two channels are for reading only.
  if (_NowChannel == ChatManager::Channel::System || _NowChannel == ChatManager::Channel::Room) return;
  if (!Input || Input->text().empty()) return;
  // The filtered text is put back in the field, so the player sees exactly what will be sent, even
  // if the time limit below holds it back.
  Input->SetText(FilterStaticData::FilterChange(Input->text()));
  const float now = engine::Time::realtimeSinceStartup();
  // _SendTime moves only after a successful send, so a refused message does not start a new wait.
  if (now < _SendTime + static_cast<float>(ChatManager::SendMsgLimitTime)) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                   LocalizationText::Get("UI_MsgBox_ChatSendLimit"));
    return;
  }
  ::ChatManager* chat = Manager();
  if (!chat) return;
  // COMPLEX stands for all languages and cannot label a single message, so the interface language
  // is used for it.
  const Languages language = _NowLanguage == Languages::COMPLEX ? LocalizationText::CurrentLanguage : _NowLanguage;
  chat->SendMsg(Input->text(), _NowChannel, language, [self = engine::Ref<ChatPanel>(this)](const WWWError* error) {
    if (error && error->ID == ChatManager::Error_SendTimeCDTime) {
      FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ChatMsg_ErrCDTime"), true, 0);
      return;
    }
    // Any other refusal (a banned sender) says why and keeps the line, which
    // was not sent.
    if (error) {
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get(error->ID));
      return;
    }
    // The notices above need no panel and appear even if it is gone; everything from here on
    // touches it.
    if (!self) return;
    self->RefershMsg(false);
    self->_SendTime = engine::Time::realtimeSinceStartup();
    if (self->Input) self->Input->SetText("");
    // The refresh above may keep a reader's place further up, so this makes sure the sent line
    // comes into view.
    self->OnToButtom();
  });
}

void ChatPanel::OnChangeLanguage() { EngineHelper::SetActivity(ChangeLanguage.get(), true); }

void ChatPanel::DisplayItem(engine::Transform* inTransform, int inIndex) {
  ::ChatManager* chat = Manager();
  if (!inTransform || !chat || inIndex < 0) return;
  const std::vector<ChatData>& lines = chat->ChatDatas(_NowChannel);
  // Checked against the list as it is now, which may be shorter than when the scroll was given its
  // total.
  if (inIndex >= static_cast<int>(lines.size())) return;
  auto* group = inTransform->gameObject()->GetComponent<ChatItemGroup>();
  if (!group) return;
  ChatItem* item = group->SetData(&lines[static_cast<std::size_t>(inIndex)], _NowChannel);
  if (!item) return;
  const engine::Ref<ChatPanel> self(this);
  // Items are reused for other lines and keep their handlers, so each is bound only once.
  if (!item->onBanAccount)
    item->onBanAccount = [self](const std::string& name) {
      if (self) self->OnBanAccount(name);
    };
  if (!item->onHeadClick)
    item->onHeadClick = [self](const ChatData& data) {
      if (self) self->OnChatItemClick(data);
    };
}

// The scroll's own transform serves when it has no separate content; null only without a scroll.
engine::Transform* ChatPanel::Content() const {
  if (!LineScroll) return nullptr;
  return LineScroll->content ? LineScroll->content->transform() : LineScroll->transform();
}

// Closes every line's menu so that at most one is open. ChatItem::OnHeadClick calls this before it
// shows its own, having first noted whether that was open.
void ChatPanel::OnChatItemClick(const ChatData& /*inData*/) {
  engine::Transform* content = Content();
  if (!content) return;
  for (ChatItem* item : content->gameObject()->GetComponentsInChildren<ChatItem>(true))
    EngineHelper::SetActivity(item->FunctionsObject.get(), false);
}

void ChatPanel::OnCancelFunctions() {
  engine::Transform* content = Content();
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i)
    for (ChatItem* item : content->GetChild(i)->gameObject()->GetComponentsInChildren<ChatItem>(true))
      EngineHelper::SetActivity(item->FunctionsObject.get(), false);
}

// The marquee is cleared even for a name already listed, as it may still be showing that sender.
void ChatPanel::OnBanAccount(const std::string& inName) {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance(); lobby && lobby->MarqueeUIBottom)
    lobby->MarqueeUIBottom->ClearMessage();
  // Keeps each name in the blacklist once; a repeat ends here without a redraw.
  if (std::find(ChatManager::Blacklist.begin(), ChatManager::Blacklist.end(), inName) != ChatManager::Blacklist.end())
    return;
  // Added before the refresh, which reads the blacklist to remove this sender's lines.
  ChatManager::Blacklist.push_back(inName);
  RefershMsg(true);
}
