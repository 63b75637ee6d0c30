#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "social/ChatManager.h"
#include "social/FriendManager.h"
#include "social/MailManager.h"
#include "social/screens/ChatPanel.h"
#include "social/screens/FriendUIControl.h"
#include "social/screens/GameFriendCheckBox.h"
#include "social/screens/GameFriendObject.h"
#include "social/screens/GameFriendUIControl.h"
#include "social/screens/MailInfoPanel.h"
#include "social/screens/MailItem.h"
#include "social/screens/MailPanel.h"
#include "startup/AccountManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;

namespace {

// Frames a window may take to load and a request to answer.
constexpr int kAnswerFrames = 600;
// The chat log is asked again this often while the player waits for its
// own line to come back.
constexpr int kRequeryFrames = 90;

std::string Text(const engine::Text* inText) { return inText ? inText->text : std::string(); }

::AccountManager* Root() {
  GameControl* game = GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

std::string OwnName() {
  const ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Info ? root->AccountData->Info->Name : std::string();
}

bool FriendDataAnswered() {
  const ::AccountManager* root = Root();
  return root && root->FriendManager && root->FriendManager->GameFriendData;
}

// The shown player rows of the view's list, in list order.
std::vector<GameFriendObject*> ShownRows(const GameFriendUIControl& inView) {
  std::vector<GameFriendObject*> rows;
  if (!inView.FriendList || !IsShown(inView.FriendList.get())) return rows;
  for (engine::Transform* cell : inView.FriendList->ShownCells())
    if (auto* row = cell->gameObject()->GetComponent<GameFriendObject>(); IsShown(row) && row->FriendData())
      rows.push_back(row);
  return rows;
}

std::string RowNames(const std::vector<GameFriendObject*>& inRows) {
  std::string names;
  for (const GameFriendObject* row : inRows) names += (names.empty() ? "" : ", ") + Text(row->Name.get());
  return names.empty() ? std::string("none") : names;
}

GameFriendObject* RowNamed(const std::vector<GameFriendObject*>& inRows, const std::string& inName) {
  for (GameFriendObject* row : inRows)
    if (Text(row->Name.get()) == inName) return row;
  return nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeInHierarchy(); }

std::string ChatLine(const ChatData& inLine) {
  if (!inLine.ChatMsg) return std::string();
  return inLine.ChatMsg->SenderName + ": " + inLine.ChatMsg->Content;
}

}  // namespace

std::string headless_player::FriendRowNames(const GameFriendUIControl& inView) { return RowNames(ShownRows(inView)); }

bool HeadlessPlayer::SocialReady() const {
  return LobbyStepsDone() && StoreDone() && ExpeditionDone() && !GameControl::IsNotInit_ForBot();
}

void HeadlessPlayer::Social(int frame) {
  if (social_ == SocialRound::None || SocialDone() || SocialFailed() || !SocialReady()) return;
  switch (social_) {
    case SocialRound::FriendAsk:
    case SocialRound::FriendAnswer:
      return FriendRequests(frame);
    case SocialRound::Chat:
      return ChatRound(frame);
    case SocialRound::MailRead:
      return MailRead(frame);
    case SocialRound::None:
      return;
  }
}

void HeadlessPlayer::SocialFail(const std::string& inWhy) {
  engine::Log::Error("[Player] " + inWhy);
  socialStep_ = SocialStep::Failed;
}

void HeadlessPlayer::SocialNext(SocialStep inStep, int frame) {
  socialSince_ = frame;
  socialStep_ = inStep;
}

// Back to the lobby's main screen by the tool bar's Back, as the windows
// of these rounds sit on its history.
void HeadlessPlayer::SocialHome(int frame, bool inWindowGone) {
  if (inWindowGone && ShownLobby()) return SocialNext(SocialStep::Done, frame);
  if (frame - socialSince_ > kAnswerFrames) return SocialFail("cannot get back to the lobby");
  LobbyToolBar* bar = LobbyToolBar::Instance();
  if (IsShown(bar) && !MessageBoxControl::IsShow())
    Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
}

bool HeadlessPlayer::PressTab(engine::Toggle* inTab, const std::string& inWhat) {
  if (!inTab || !inTab->gameObject()->activeInHierarchy() || !inTab->IsInteractable()) return false;
  engine::Log::Info("[Player] " + inWhat);
  Press(*inTab->gameObject());
  return true;
}

// The asker finds the other player by the friend code it was given and
// asks; the answerer refuses every request but the named player's, which
// it accepts, and sends that new friend the day's gift. Both look at the
// find page's recommendations and the social tab on the way.
void HeadlessPlayer::FriendRequests(int frame) {
  const bool asker = social_ == SocialRound::FriendAsk;
  const bool late = frame - socialSince_ > kAnswerFrames;
  FriendUIControl* panel = FirstShown<FriendUIControl>();
  GameFriendUIControl* view = panel ? panel->GameFriendUIControl.get() : nullptr;
  if (view && !IsShown(view)) view = nullptr;
  switch (socialStep_) {
    case SocialStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnFriend", "opens the friends window with the lobby's friend button"))
          return SocialFail("finds no friend button on the lobby");
        SocialNext(SocialStep::Window, frame);
      });
      return;
    }
    case SocialStep::Window:
      if (!view || !FriendDataAnswered()) {
        if (late) SocialFail("sees no friends window with its friend data");
        return;
      }
      Visit(view, frame, [&] {
        const bool pressed = asker ? PressTab(view->FindFriendToggle.get(), "turns to the find page")
                                   : PressTab(view->AskToggle.get(), "turns to the friend requests");
        if (!pressed) return SocialFail(asker ? "finds no find tab" : "finds no request tab");
        SocialNext(asker ? SocialStep::FindPage : SocialStep::Requests, frame);
      });
      return;
    case SocialStep::FindPage: {
      // The recommendations come under a busy overlay; the page is read
      // once it has gone.
      if (!view || view->UIType != GameFriendUIControl::EUIType::FindFriend || !Shown(view->FindFriendObject) ||
          MessageBoxControl::IsShow()) {
        if (late) SocialFail("sees no find page");
        return;
      }
      Visit(view, frame, [&] {
        engine::Log::Infof("[Game] find page shown: {} recommended ({})", view->RecommendFriends.size(),
                           RowNames(ShownRows(*view)));
        if (!asker) {
          SocialNext(SocialStep::SocialTab, frame);
          return;
        }
        if (!view->FindFriendInput) return SocialFail("finds no search field on the find page");
        view->FindFriendInput->SetText(socialOther_);
        if (!Tap(view, "OnFindFriendClick", "searches the friend code " + socialOther_))
          return SocialFail("finds no search button on the find page");
        SocialNext(SocialStep::Card, frame);
      });
      return;
    }
    case SocialStep::Card: {
      GameFriendCheckBox* card = view ? view->GameFriendCheckBox.get() : nullptr;
      if (!IsShown(card) || !card->FriendData()) {
        if (MessageBoxControl::IsShow()) return SocialFail("the search found no player");
        if (late) SocialFail("sees no search card");
        return;
      }
      Visit(card, frame, [&] {
        socialFriend_ = Text(card->Name.get());
        engine::Log::Infof("[Game] search card shown: '{}', guild '{}', {}", socialFriend_,
                           Text(card->GuildName.get()), Text(card->FightValue.get()));
        if (!Tap(card, "OnAddFriend", "asks '" + socialFriend_ + "' to be friends"))
          return SocialFail("finds no add button on the search card");
        SocialNext(SocialStep::Asked, frame);
      });
      return;
    }
    case SocialStep::Asked: {
      // The answer hides the card and says how it went in a box, which the
      // player answers with its OK.
      GameFriendCheckBox* card = view ? view->GameFriendCheckBox.get() : nullptr;
      if (IsShown(card) || MessageBoxControl::IsShow()) {
        if (late) SocialFail("sees the friend request unanswered");
        return;
      }
      engine::Log::Infof("[Game] friend request to '{}' answered", socialFriend_);
      return SocialNext(SocialStep::SocialTab, frame);
    }
    case SocialStep::Requests: {
      if (!view || view->UIType != GameFriendUIControl::EUIType::AskList) {
        if (late) SocialFail("sees no request page");
        return;
      }
      const std::vector<GameFriendObject*> rows = ShownRows(*view);
      // An answer takes its row off the page; until then the row is not
      // pressed again.
      if (socialPending_ && rows.size() >= socialPending_) {
        if (late) SocialFail("sees the request page not change");
        return;
      }
      socialPending_ = 0;
      Visit(view, frame, [&] {
        if (MessageBoxControl::IsShow()) return;
        engine::Log::Infof("[Game] request page shown: {}, {}", Text(view->FriendCountText.get()), RowNames(rows));
        if (rows.empty()) {
          if (socialFriend_.empty()) return SocialFail("sees no request from '" + socialOther_ + "'");
          if (!PressTab(view->FriendToggle.get(), "turns to the friend list"))
            return SocialFail("finds no friend tab");
          return SocialNext(SocialStep::Friends, frame);
        }
        GameFriendObject* row = rows.front();
        const std::string name = Text(row->Name.get());
        if (name == socialOther_) {
          if (!Tap(row, "OnAgreeAsk", "accepts the friend request of '" + name + "'"))
            return SocialFail("finds no accept button on the request of '" + name + "'");
          socialFriend_ = name;
        } else if (!Tap(row, "OnRejectAsk", "refuses the friend request of '" + name + "'")) {
          return SocialFail("finds no refuse button on the request of '" + name + "'");
        }
        socialPending_ = rows.size();
        socialSince_ = frame;
      });
      return;
    }
    case SocialStep::Friends: {
      if (!view || view->UIType != GameFriendUIControl::EUIType::FriendList) {
        if (late) SocialFail("sees no friend list");
        return;
      }
      const std::vector<GameFriendObject*> rows = ShownRows(*view);
      GameFriendObject* row = RowNamed(rows, socialFriend_);
      if (!row) {
        if (late) SocialFail("sees no '" + socialFriend_ + "' in the friend list");
        return;
      }
      Visit(view, frame, [&] {
        engine::Log::Infof("[Game] friend list shown: {}, {}, friend points {}", Text(view->FriendCountText.get()),
                           RowNames(rows), Text(view->FriendPointText.get()));
        if (!Tap(row, "OnSendGift", "sends '" + socialFriend_ + "' the day's gift"))
          return SocialFail("finds no gift button on the row of '" + socialFriend_ + "'");
        SocialNext(SocialStep::Gift, frame);
      });
      return;
    }
    case SocialStep::Gift: {
      GameFriendObject* row = view ? RowNamed(ShownRows(*view), socialFriend_) : nullptr;
      if (!row || !Shown(row->GiftHide)) {
        if (late) SocialFail("sees the gift to '" + socialFriend_ + "' not marked sent");
        return;
      }
      engine::Log::Infof("[Game] gift sent to '{}': its row marked sent today", socialFriend_);
      if (!PressTab(view->FindFriendToggle.get(), "turns to the find page")) return SocialFail("finds no find tab");
      return SocialNext(SocialStep::FindPage, frame);
    }
    case SocialStep::SocialTab: {
      if (!view) return SocialFail("lost the friends window");
      engine::Toggle* tab = view->FBToggle.get();
      if (!tab || !tab->gameObject()->activeInHierarchy()) {
        engine::Log::Info("[Game] the social invite tab is not shown (its switch is off)");
        return SocialNext(SocialStep::Closing, frame);
      }
      Visit(view, frame, [&] {
        if (!PressTab(tab, "turns to the social invite page")) return SocialFail("cannot press the social invite tab");
        SocialNext(SocialStep::SocialPage, frame);
      });
      return;
    }
    case SocialStep::SocialPage:
      if (!view || view->UIType != GameFriendUIControl::EUIType::InviteFB || !Shown(view->FBInvitePanel)) {
        if (late) SocialFail("sees no social invite page");
        return;
      }
      Visit(view, frame, [&] {
        engine::Log::Infof("[Game] social invite page shown: {} invited, {}", Text(view->FriendCountText.get()),
                           Shown(view->FBConnected) ? "bound to the social network" : "not bound");
        SocialNext(SocialStep::Closing, frame);
      });
      return;
    case SocialStep::Closing:
      return SocialHome(frame, !panel);
    default:
      return;
  }
}

// The chat panel from the lobby's chat button: the public lines read, one
// line of the player's own sent, and the panel closed once the server's
// log carries it.
void HeadlessPlayer::ChatRound(int frame) {
  const bool late = frame - socialSince_ > kAnswerFrames;
  ChatPanel* panel = FirstShown<ChatPanel>();
  ::AccountManager* root = Root();
  ::ChatManager* chat = root ? root->ChatManager.get() : nullptr;
  const std::string line = "Hello from " + OwnName();
  auto carries = [&] {
    if (!chat) return false;
    for (const ChatData& shown : chat->ChatDatas(ChatManager::Channel::Complex))
      if (shown.ChatMsg && shown.ChatMsg->SenderName == OwnName() && shown.ChatMsg->Content == line) return true;
    return false;
  };
  switch (socialStep_) {
    case SocialStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnChat", "opens the chat with the lobby's chat button"))
          return SocialFail("finds no chat button on the lobby");
        SocialNext(SocialStep::Window, frame);
      });
      return;
    }
    case SocialStep::Window:
      if (!panel || !chat || !panel->Input) {
        if (late) SocialFail("sees no chat panel");
        return;
      }
      Visit(panel, frame, [&] {
        const std::vector<ChatData>& lines = chat->ChatDatas(ChatManager::Channel::Complex);
        engine::Log::Infof("[Game] chat panel shown: {} public line(s)", lines.size());
        for (const ChatData& shown : lines) engine::Log::Infof("[Game] public line: {}", ChatLine(shown));
        panel->Input->SetText(line);
        if (!Tap(panel, "OnSend", "sends the public line '" + line + "'")) return SocialFail("finds no send button");
        SocialNext(SocialStep::Sent, frame);
      });
      return;
    case SocialStep::Sent:
      if (!carries()) {
        if (frame - socialSince_ > 0 && (frame - socialSince_) % kRequeryFrames == 0 && chat) chat->QueryMsg(nullptr);
        if (late) SocialFail("sees its line not come back in the public log");
        return;
      }
      engine::Log::Infof("[Game] chat line sent and in the public log: '{}'", line);
      return SocialNext(SocialStep::Closing, frame);
    case SocialStep::Closing:
      if (!panel) {
        if (ShownLobby()) SocialNext(SocialStep::Done, frame);
        else if (late) SocialFail("cannot get back to the lobby from the chat");
        return;
      }
      Visit(panel, frame, [&] {
        if (!Tap(panel, "ClosePanel", "closes the chat")) SocialFail("finds no close button on the chat");
      });
      return;
    default:
      return;
  }
}

// The mail box from the tool bar: a mail still to take opened by its row,
// read, and its attachments taken with the detail's button.
void HeadlessPlayer::MailRead(int frame) {
  const bool late = frame - socialSince_ > kAnswerFrames;
  Game::MailPanel* box = FirstShown<Game::MailPanel>();
  Game::MailInfoPanel* detail = FirstShown<Game::MailInfoPanel>();
  LobbyToolBar* bar = LobbyToolBar::Instance();
  switch (socialStep_) {
    case SocialStep::NotYet:
      if (!ShownLobby() || !IsShown(bar)) return;
      Visit(bar, frame, [&] {
        if (!Tap(bar, "OnMail", "presses the mail button")) return SocialFail("finds no mail button on the tool bar");
        SocialNext(SocialStep::Window, frame);
      });
      return;
    case SocialStep::Window: {
      Game::MailItem* waiting = nullptr;
      std::size_t rows = 0;
      if (box)
        for (Game::MailItem* row : box->gameObject()->GetComponentsInChildren<Game::MailItem>()) {
          if (!IsShown(row)) continue;
          ++rows;
          if (!waiting && !row->_MailData.Received) waiting = row;
        }
      if (!waiting) {
        if (late) SocialFail(box ? "sees no mail still to take in the box" : "sees no mail box");
        return;
      }
      Visit(box, frame, [&] {
        engine::Log::Infof("[Game] mail box shown: {} row(s), {}", rows, Text(box->Count.get()));
        socialFriend_ = waiting->_MailData._id;
        if (!Tap(waiting, "OnOpenMailInfo", "opens the mail '" + Text(waiting->Topic.get()) + "'"))
          return SocialFail("cannot press the mail's row");
        SocialNext(SocialStep::Detail, frame);
      });
      return;
    }
    case SocialStep::Detail:
      if (!detail || detail->_MailData._id != socialFriend_) {
        if (late) SocialFail("sees no detail of the mail opened");
        return;
      }
      Visit(detail, frame, [&] {
        std::string items;
        for (const auto& [id, count] : detail->_MailData.Items) items += fmt::format("{}{} x{}", items.empty() ? "" : ", ", id, count);
        engine::Log::Infof("[Game] mail read: '{}': '{}', attachments {}, {}", Text(detail->Title.get()),
                           Text(detail->Info.get()), items.empty() ? std::string("none") : items,
                           Text(detail->ButtonText.get()));
        if (!Tap(detail, "GetMail", "takes the mail's attachments")) return SocialFail("finds no take button on the mail");
        SocialNext(SocialStep::Taking, frame);
      });
      return;
    case SocialStep::Taking: {
      const ::AccountManager* root = Root();
      bool received = false;
      if (root && root->MailManager)
        for (const MailData& mail : root->MailManager->Mails)
          if (mail._id == socialFriend_) received = mail.Received;
      if (!received) {
        if (late) SocialFail("sees the mail not taken");
        return;
      }
      engine::Log::Infof("[Game] the mail is marked taken{}", detail ? ", its detail says '" + Text(detail->ButtonText.get()) + "'" : std::string());
      return SocialNext(SocialStep::Closing, frame);
    }
    case SocialStep::Closing:
      // The rewards come up over the box once the take is answered.
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        if (popup->IsRevealing()) return;
        Visit(popup, frame, [&] {
          engine::Log::Infof("[Game] mail taken: {}", headless_player::PopupItems(*popup));
          Tap(popup, "OnClose", "closes the mail's rewards");
        });
        return;
      }
      return SocialHome(frame, !box);
    default:
      return;
  }
}
