/*
 * Plays the social rounds of a headless player through the windows a player would use: friend
 * requests, a public chat line, a mail with attachments and the social gifts. Social picks the
 * round and hands Play a step list built anew on each call, so the lambdas hold widgets looked up
 * in that same call. What must outlast a call lives in members: socialRound_ for the progress,
 * socialFriend_ for the friend or mail in hand, socialPending_ for a request being answered. The
 * steps press a button by its handler's name, then wait for the screen or a manager to show the
 * result.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/MarkupText.h"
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::ShownLobby;

namespace {

// Frames a window may take to load and a request to answer.
constexpr int kAnswerFrames = 600;
// The chat log is asked again this often while the player waits for its
// own line to come back.
constexpr int kRequeryFrames = 90;

// A missing widget reads as an empty string, so the log lines and name comparisons below need no
// null check of their own.
std::string Text(const engine::Text* inText) { return inText ? inText->text : std::string(); }

::AccountManager* Root() {
  // Null when there is no game instance; callers still check the managers they take from the
  // result.
  GameControl* game = GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

// Empty while the account data or its info is absent. ChatRound uses it both to write its line and
// to recognise it in the log, so the two agree on the name.
std::string OwnName() {
  const ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Info ? root->AccountData->Info->Name : std::string();
}

// The window step waits for this as well as for the view, so no tab is pressed before the friend
// data is there.
bool FriendDataAnswered() {
  const ::AccountManager* root = Root();
  return root && root->FriendManager && root->FriendManager->GameFriendData;
}

// The shown player rows of the view's list, in list order.
std::vector<GameFriendObject*> ShownRows(const GameFriendUIControl& inView) {
  std::vector<GameFriendObject*> rows;
  // A hidden list counts as empty, so rows of a page the player has left are neither pressed nor
  // named.
  if (!inView.FriendList || !IsShown(inView.FriendList.get())) return rows;
  // Passes over a cell without a GameFriendObject, a hidden row and a row with no friend data, so
  // callers may read the rows without checking again.
  for (engine::Transform* cell : inView.FriendList->ShownCells())
    if (auto* row = cell->gameObject()->GetComponent<GameFriendObject>(); IsShown(row) && row->FriendData())
      rows.push_back(row);
  return rows;
}

// The separator goes in front of a name once the string holds something, so the first name gets no
// comma before it. Rows whose names are all blank give "none", as no rows do.
std::string RowNames(const std::vector<GameFriendObject*>& inRows) {
  std::string names;
  for (const GameFriendObject* row : inRows) names += (names.empty() ? "" : ", ") + Text(row->Name.get());
  return names.empty() ? std::string("none") : names;
}

// Compares the name as drawn, so the name asked for must be in drawn form too. With two rows of
// one name the first in list order is taken; null when none matches.
GameFriendObject* RowNamed(const std::vector<GameFriendObject*>& inRows, const std::string& inName) {
  for (GameFriendObject* row : inRows)
    if (Text(row->Name.get()) == inName) return row;
  return nullptr;
}

// For scene objects, where IsShown takes components; an unset reference counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeInHierarchy(); }

// A sender Aster with the content hello gives "Aster: hello"; an entry without a message gives an
// empty string.
std::string ChatLine(const ChatData& inLine) {
  if (!inLine.ChatMsg) return std::string();
  return inLine.ChatMsg->SenderName + ": " + inLine.ChatMsg->Content;
}

}  // namespace

// Names the rows by the same filter the friend round presses by, so a caller sees the rows this
// round would see.
std::string headless_player::FriendRowNames(const GameFriendUIControl& inView) { return RowNames(ShownRows(inView)); }

// Holds the social round back until the player's lobby steps, store and expedition are done, and
// while the game reports itself not initialised.
bool HeadlessPlayer::SocialReady() const {
  return LobbyStepsDone() && StoreDone() && ExpeditionDone() && !GameControl::IsNotInit_ForBot();
}

void HeadlessPlayer::Social(int frame) {
  // Does nothing without a chosen round, after the round is over or before the player is ready, so
  // it can be called on frames that have no work for it.
  if (social_ == SocialRound::None || socialRound_.Over() || !SocialReady()) return;
  switch (social_) {
    // Both sides of a friend request share one step list; FriendRequests tells them apart by
    // social_.
    case SocialRound::FriendAsk:
    case SocialRound::FriendAnswer:
      return Play(socialRound_, FriendRequests(frame), frame);
    case SocialRound::Chat:
      return Play(socialRound_, ChatRound(), frame);
    case SocialRound::MailRead:
      return Play(socialRound_, MailRead(frame), frame);
    case SocialRound::SocialGifts:
      return Play(socialRound_, SocialGifts(frame), frame);
    case SocialRound::None:
      return;
  }
}

// Back to the lobby's main screen by the tool bar's Back, as the windows
// of these rounds sit on its history (a box is answered first).
HeadlessPlayer::Step HeadlessPlayer::SocialHome(std::function<bool()> inWindowGone, std::function<bool()> inFirst,
                                                int frame) {
  // The way home is finished when the window is gone and the lobby's main screen is shown. Both
  // are asked, as the window may be gone before the lobby is back.
  Step home = Homeward("closing", [inWindowGone] { return inWindowGone() && ShownLobby(); }, "OnBack",
                       "goes back to the lobby", frame);
  // Keeps Homeward's own waiting action before it is replaced, so the new one can fall through to
  // it. Without this copy that action would be lost.
  const auto press = home.meanwhile;
  home.meanwhile = [press, first = std::move(inFirst)](int inWaited) {
    // A message box or a busy inFirst holds Homeward's action back for this call. The box is asked
    // first, so inFirst does not run while one is up; a null inFirst is skipped.
    if (MessageBoxControl::IsShow() || (first && first())) return Went::Stay();
    return press(inWaited);
  };
  return std::move(home).Within(kAnswerFrames, Fails("cannot get back to the lobby"));
}

// The asker finds the other player by the friend code it was given and
// asks; the answerer refuses every request but the named player's, which
// it accepts, and sends that new friend the day's gift. Both look at the
// find page's recommendations and the social tab on the way.
HeadlessPlayer::Steps HeadlessPlayer::FriendRequests(int frame) {
  // Two paths run through one list. The asker goes by find page, card, asked and social tab; the
  // answerer by requests, friends, gift, find page and social tab. Next follows the list's order
  // and To jumps by step name where the paths part, so whoever moves or renames a step must check
  // both.
  const bool asker = social_ == SocialRound::FriendAsk;
  // The lambdas below capture these lookups. They are repeated on each call, so a window that
  // opens or closes in between is noticed and no widget pointer has to be kept in a member.
  FriendUIControl* panel = FirstShown<FriendUIControl>();
  GameFriendUIControl* view = panel ? panel->GameFriendUIControl.get() : nullptr;
  // A hidden view is treated as no view, so the steps can test for null instead of asking again
  // whether it is shown.
  if (view && !IsShown(view)) view = nullptr;
  GameFriendCheckBox* card = view ? view->GameFriendCheckBox.get() : nullptr;
  const std::vector<GameFriendObject*> rows = view ? ShownRows(*view) : std::vector<GameFriendObject*>();
  // The other player's name as the rows draw it.
  const std::string other = MarkupText::Plain(socialOther_);
  return {
      OnLobby("friend button", "OnFriend", "opens the friends window with the lobby's friend button",
              "finds no friend button on the lobby"),
      {.name = "window",
       .wait = [view]() -> engine::Component* { return view && FriendDataAnswered() ? view : nullptr; },
       .act =
           [this, view, asker] {
             const bool pressed = asker ? PressTab(view->FindFriendToggle.get(), "turns to the find page")
                                        : PressTab(view->AskToggle.get(), "turns to the friend requests");
             if (!pressed) return Went::Fail(asker ? "finds no find tab" : "finds no request tab");
             return asker ? Went::To("find page") : Went::To("requests");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no friends window with its friend data")},
      // The recommendations come under a busy overlay; the page is read once
      // it has gone.
      {.name = "find page",
       .wait = [view]() -> engine::Component* {
         return view && view->UIType == GameFriendUIControl::EUIType::FindFriend && Shown(view->FindFriendObject) &&
                        !MessageBoxControl::IsShow()
                    ? view
                    : nullptr;
       },
       .act =
           [this, view, asker] {
             engine::Log::Infof("[Game] find page shown: {} recommended ({})", view->RecommendFriends.size(),
                                RowNames(ShownRows(*view)));
             // The answerer comes here after its gift and reads the recommendations without
             // searching; the asker goes on to the search.
             if (!asker) return Went::To("social tab");
             if (!view->FindFriendInput) return Went::Fail("finds no search field on the find page");
             // For the asker socialOther_ holds a friend code, while for the answerer the same
             // member holds the other player's name. The field is filled before the press, so that
             // the search has the code.
             view->FindFriendInput->SetText(socialOther_);
             if (!Tap(view, "OnFindFriendClick", "searches the friend code " + socialOther_))
               return Went::Fail("finds no search button on the find page");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no find page")},
      {.name = "card",
       .wait = [card]() -> engine::Component* { return IsShown(card) && card->FriendData() ? card : nullptr; },
       .act =
           [this, card] {
             // Kept in a member because the answer hides the card and a later call builds new
             // lambdas; the next step names the friend from it.
             socialFriend_ = Text(card->Name.get());
             engine::Log::Infof("[Game] search card shown: '{}', guild '{}', {}", socialFriend_, Text(card->GuildName.get()),
                                Text(card->FightValue.get()));
             if (!Tap(card, "OnAddFriend", "asks '" + socialFriend_ + "' to be friends"))
               return Went::Fail("finds no add button on the search card");
             return Went::Next();
           },
       .meanwhile = [](int) { return MessageBoxControl::IsShow() ? Went::Fail("the search found no player") : Went::Stay(); },
       .bound = kAnswerFrames,
       .late = Fails("sees no search card")},
      // The answer hides the card and says how it went in a box, which the
      // player answers with its OK.
      {.name = "asked",
       .when = [card] { return !IsShown(card) && !MessageBoxControl::IsShow(); },
       .act =
           [this] {
             // Tells that an answer came, not that it was a yes: the step looks at the card and
             // the box being gone.
             engine::Log::Infof("[Game] friend request to '{}' answered", socialFriend_);
             // Jumps over the requests, friends and gift steps, which belong to the answerer.
             return Went::To("social tab");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees the friend request unanswered")},
      // An answer takes its row off the page; until then the row is not
      // pressed again.
      {.name = "requests",
       .when = [view] { return view && view->UIType == GameFriendUIControl::EUIType::AskList; },
       .act =
           [this, view, rows, other, frame] {
             // With the rows Cedar and Aster and Aster wanted, Cedar is refused and 2 is noted.
             // The step stays while 2 rows are shown; at 1 row the note is cleared and Aster is
             // accepted, noting 1. At 0 rows the page is finished.
             if (socialPending_ && rows.size() >= socialPending_) return Went::Stay();
             socialPending_ = 0;
             // Remains Stay unless the visit's lambda sets it, so a call on which Visit does not
             // run the lambda just waits. The lambda takes locals by reference, so it must run
             // before Visit returns.
             Went went = Went::Stay();
             Visit(view, frame, [&] {
               if (MessageBoxControl::IsShow()) return;
               engine::Log::Infof("[Game] request page shown: {}, {}", Text(view->FriendCountText.get()), RowNames(rows));
               // An empty page has two meanings. With socialFriend_ still empty no wanted request
               // was accepted, so the round fails; with a name in it the requests are finished and
               // the friend list comes next.
               if (rows.empty()) {
                 if (socialFriend_.empty()) {
                   went = Went::Fail("sees no request from '" + socialOther_ + "'");
                 } else if (!PressTab(view->FriendToggle.get(), "turns to the friend list")) {
                   went = Went::Fail("finds no friend tab");
                 } else {
                   went = Went::Next();
                 }
                 return;
               }
               // One row is answered per pass, from the top; the rest wait for later passes, after
               // the list has shrunk.
               GameFriendObject* row = rows.front();
               const std::string name = Text(row->Name.get());
               // Both names are in drawn form: other is socialOther_ put through
               // MarkupText::Plain. Comparing with socialOther_ itself could miss a name that
               // holds markup.
               if (name == other) {
                 if (!Tap(row, "OnAgreeAsk", "accepts the friend request of '" + name + "'")) {
                   went = Went::Fail("finds no accept button on the request of '" + name + "'");
                   return;
                 }
                 // Set after the accept was pressed. The friends and gift steps find the row by
                 // this name, and the empty page above takes it as the sign that the wanted
                 // request was answered.
                 socialFriend_ = name;
               } else if (!Tap(row, "OnRejectAsk", "refuses the friend request of '" + name + "'")) {
                 went = Went::Fail("finds no refuse button on the request of '" + name + "'");
                 return;
               }
               // The step's clock starts again for the answer.
               socialPending_ = rows.size();
               // Enters this same step again, where the row count just noted makes it wait for the
               // page to change.
               went = Went::To("requests");
             });
             return went;
           },
       .bound = kAnswerFrames,
       .late = Fails([view] {
         // Tells a page that hangs on an answer from one that did not come up.
         return view && view->UIType == GameFriendUIControl::EUIType::AskList ? "sees the request page not change"
                                                                              : "sees no request page";
       })},
      {.name = "friends",
       .wait = [this, view, rows]() -> engine::Component* {
         // Waits for the new friend's row and not just for the page, as the list may be up before
         // the friend is in it.
         return view && view->UIType == GameFriendUIControl::EUIType::FriendList && RowNamed(rows, socialFriend_) ? view
                                                                                                                 : nullptr;
       },
       .act =
           [this, view, rows] {
             engine::Log::Infof("[Game] friend list shown: {}, {}, friend points {}", Text(view->FriendCountText.get()),
                                RowNames(rows), Text(view->FriendPointText.get()));
             // The wait looked the name up in the same captured rows, so the row handed to Tap is
             // not null here.
             if (!Tap(RowNamed(rows, socialFriend_), "OnSendGift", "sends '" + socialFriend_ + "' the day's gift"))
               return Went::Fail("finds no gift button on the row of '" + socialFriend_ + "'");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([this, view] {
         return view && view->UIType == GameFriendUIControl::EUIType::FriendList
                    ? "sees no '" + socialFriend_ + "' in the friend list"
                    : std::string("sees no friend list");
       })},
      {.name = "gift",
       .when = [this, rows] {
         // The proof of the gift is the row's GiftHide being shown, not the press. A friend whose
         // row is not among the shown ones counts as not yet sent.
         GameFriendObject* row = RowNamed(rows, socialFriend_);
         return row && Shown(row->GiftHide);
       },
       .act =
           [this, view] {
             engine::Log::Infof("[Game] gift sent to '{}': its row marked sent today", socialFriend_);
             if (!PressTab(view->FindFriendToggle.get(), "turns to the find page")) return Went::Fail("finds no find tab");
             return Went::To("find page");
           },
       .bound = kAnswerFrames,
       .late = Fails([this] { return "sees the gift to '" + socialFriend_ + "' not marked sent"; })},
      {.name = "social tab",
       .act =
           [this, view, frame] {
             // This step has no wait to guard it, so it checks the view itself before reading the
             // toggle.
             if (!view) return Went::Fail("lost the friends window");
             engine::Toggle* tab = view->FBToggle.get();
             // A hidden tab is no failure: the round leaves out the social page and goes to
             // "closing", the name SocialHome gives its step.
             if (!tab || !tab->gameObject()->activeInHierarchy()) {
               engine::Log::Info("[Game] the social invite tab is not shown (its switch is off)");
               return Went::To("closing");
             }
             Went went = Went::Stay();
             Visit(view, frame, [&] {
               went = PressTab(tab, "turns to the social invite page") ? Went::Next()
                                                                       : Went::Fail("cannot press the social invite tab");
             });
             return went;
           }},
      {.name = "social page",
       .wait = [view]() -> engine::Component* {
         return view && view->UIType == GameFriendUIControl::EUIType::InviteFB && Shown(view->FBInvitePanel) ? view
                                                                                                              : nullptr;
       },
       .act =
           [view] {
             // Whether the account is bound is logged but not required; both cases go on.
             engine::Log::Infof("[Game] social invite page shown: {} invited, {}", Text(view->FriendCountText.get()),
                                Shown(view->FBConnected) ? "bound to the social network" : "not bound");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no social invite page")},
      SocialHome([panel] { return !panel; }, nullptr, frame),
  };
}

// The chat panel from the lobby's chat button: the public lines read, one
// line of the player's own sent, and the panel closed once the server's
// log carries it.
HeadlessPlayer::Steps HeadlessPlayer::ChatRound() {
  // Panel and manager may be null, as before the chat is opened; the lambdas test for that.
  ChatPanel* panel = FirstShown<ChatPanel>();
  ::AccountManager* root = Root();
  ::ChatManager* chat = root ? root->ChatManager.get() : nullptr;
  // Must come out the same on each call: the line is sent in one call and looked for in later
  // ones, so a frame number in it would break the match. A player named Aster sends "Hello from
  // Aster".
  const std::string line = "Hello from " + OwnName();
  const auto carries = [chat, line] {
    if (!chat) return false;
    // Sender and content must both match, so the same words from somebody else do not pass;
    // entries without a message are skipped.
    for (const ChatData& shown : chat->ChatDatas(ChatManager::Channel::Complex))
      if (shown.ChatMsg && shown.ChatMsg->SenderName == OwnName() && shown.ChatMsg->Content == line) return true;
    return false;
  };
  // The last step here is its own and not SocialHome's: it presses the panel's close button,
  // stays, and is done once the lobby's main screen is shown.
  return {
      OnLobby("chat button", "OnChat", "opens the chat with the lobby's chat button", "finds no chat button on the lobby"),
      {.name = "chat",
       .wait = [panel, chat]() -> engine::Component* { return panel && chat && panel->Input ? panel : nullptr; },
       .act =
           [this, panel, chat, line] {
             // Taken from the manager's log and not from the panel's widgets, so the count is that
             // of the log and not of the lines drawn.
             const std::vector<ChatData>& lines = chat->ChatDatas(ChatManager::Channel::Complex);
             engine::Log::Infof("[Game] chat panel shown: {} public line(s)", lines.size());
             for (const ChatData& shown : lines) engine::Log::Infof("[Game] public line: {}", ChatLine(shown));
             panel->Input->SetText(line);
             if (!Tap(panel, "OnSend", "sends the public line '" + line + "'")) return Went::Fail("finds no send button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no chat panel")},
      {.name = "sent",
       .when = carries,
       .act =
           [line] {
             engine::Log::Infof("[Game] chat line sent and in the public log: '{}'", line);
             return Went::Next();
           },
       .meanwhile =
           [chat](int inWaited) {
             // Asks at waits of 90, 180 and so on up to 540 within the bound of 600. Zero is
             // excluded by itself, since 0 % 90 is 0 too and would ask at once.
             if (inWaited > 0 && inWaited % kRequeryFrames == 0 && chat) chat->QueryMsg(nullptr);
             return Went::Stay();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees its line not come back in the public log")},
      {.name = "closing",
       .wait = [panel] { return panel; },
       .act = [this, panel] { return Tap(panel, "ClosePanel", "closes the chat") ? Went::Stay() : Went::Fail("finds no close button on the chat"); },
       .meanwhile = [](int) { return ShownLobby() ? Went::Done() : Went::Stay(); },
       .bound = kAnswerFrames,
       .late = Fails("cannot get back to the lobby from the chat")},
  };
}

// The mail box from the tool bar: a mail still to take opened by its row,
// read, and its attachments taken with the detail's button.
HeadlessPlayer::Steps HeadlessPlayer::MailRead(int frame) {
  Game::MailPanel* box = FirstShown<Game::MailPanel>();
  Game::MailInfoPanel* detail = FirstShown<Game::MailInfoPanel>();
  Game::MailItem* waiting = nullptr;
  std::size_t rows = 0;
  // Counts the shown rows for the log and keeps the first whose mail is not received. Three rows
  // with the first already taken and the second not give a count of 3 and the second row as
  // waiting.
  if (box)
    for (Game::MailItem* row : box->gameObject()->GetComponentsInChildren<Game::MailItem>()) {
      if (!IsShown(row)) continue;
      ++rows;
      if (!waiting && !row->_MailData.Received) waiting = row;
    }
  // The box step waits for a row still to take and not just for the box, so an open box whose
  // mails are all taken ends in the late text instead of a press.
  return {
      OnToolBar("mail button", "OnMail", "presses the mail button", "finds no mail button on the tool bar"),
      {.name = "box",
       .wait = [box, waiting]() -> engine::Component* { return waiting ? box : nullptr; },
       .act =
           [this, box, waiting, rows] {
             engine::Log::Infof("[Game] mail box shown: {} row(s), {}", rows, Text(box->Count.get()));
             // The friend member holds the mail's id in this round. The next steps know the mail
             // by it in later calls, when the waiting row is looked up anew and may be another
             // one.
             socialFriend_ = waiting->_MailData._id;
             if (!Tap(waiting, "OnOpenMailInfo", "opens the mail '" + Text(waiting->Topic.get()) + "'"))
               return Went::Fail("cannot press the mail's row");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([box] { return box ? "sees no mail still to take in the box" : "sees no mail box"; })},
      {.name = "detail",
       .wait = [this, detail]() -> engine::Component* { return detail && detail->_MailData._id == socialFriend_ ? detail : nullptr; },
       .act =
           [this, detail] {
             // Builds text such as "a x5, b x2" from the id and count pairs; a mail without items
             // is logged as "none".
             std::string items;
             for (const auto& [id, count] : detail->_MailData.Items)
               items += fmt::format("{}{} x{}", items.empty() ? "" : ", ", id, count);
             engine::Log::Infof("[Game] mail read: '{}': '{}', attachments {}, {}", Text(detail->Title.get()),
                                Text(detail->Info.get()), items.empty() ? std::string("none") : items,
                                Text(detail->ButtonText.get()));
             if (!Tap(detail, "GetMail", "takes the mail's attachments")) return Went::Fail("finds no take button on the mail");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no detail of the mail opened")},
      {.name = "taking",
       .when =
           [this] {
             // A mail of a type that leaves the box once taken is gone
             // from the list rather than marked.
             const ::AccountManager* root = Root();
             // Without the manager the step keeps waiting; falling through to the end would count
             // the mail as taken.
             if (!root || !root->MailManager) return false;
             for (const MailData& mail : root->MailManager->Mails)
               if (mail._id == socialFriend_) return mail.Received;
             return true;
           },
       .act =
           [detail] {
             // The detail may have gone together with the mail, so its button text is read only
             // while the panel is there.
             engine::Log::Infof("[Game] the mail is taken{}",
                                detail ? ", its detail says '" + Text(detail->ButtonText.get()) + "'"
                                       : std::string(", it left the box"));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees the mail not taken")},
      // The rewards come up over the box once the take is answered: read
      // and closed before the way back.
      SocialHome([box] { return !box; },
                 [this, frame] {
                   // Runs as SocialHome's inFirst, so it is called while no message box is up and
                   // ahead of Homeward's own action.
                   ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
                   // While the popup is revealing it is neither read nor closed, but the return
                   // below still holds the way back.
                   if (popup && !popup->IsRevealing())
                     Visit(popup, frame, [&] {
                       engine::Log::Infof("[Game] mail taken: {}", headless_player::PopupItems(*popup));
                       Tap(popup, "OnClose", "closes the mail's rewards");
                     });
                   // True while the popup is up, whether read or not, so the way home goes on
                   // after it has closed.
                   return ExtraRewardUIControl::IsShow();
                 },
                 frame),
  };
}
