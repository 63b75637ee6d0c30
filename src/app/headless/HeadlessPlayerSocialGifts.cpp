/*
 * Plays the social gifts round: binds the account to the social network when it has no social id
 * yet, sends one friend a gift, then presses the gift to all and goes home. SocialGifts returns a
 * step list built from the widgets shown at the moment of the call, and Social plays it on the
 * round state it shares with the other social rounds. The friend being gifted is carried between
 * calls by name, in socialFriend_. Success is read from the account's id and the rows' gift marks,
 * not from the presses.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/MessageBoxControl.h"
#include "social/FriendManager.h"
#include "social/screens/FriendObject.h"
#include "social/screens/FriendUIControl.h"
#include "social/screens/GameFriendUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::Went;

namespace {

// Frames a page may take to show and a request to answer.
constexpr int kAnswerFrames = 600;

// Asks IsNotInit_ForBot before Instance, so the game instance is not fetched until the game
// reports itself initialised; null until then.
const ::AccountData* Account() {
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountData() : nullptr;
}

// Empty means not bound, or no account to ask. The login step counts as done on an id that is not
// empty and the bound step waits for one, so both read the same state.
std::string SocialID() {
  const ::AccountData* account = Account();
  return account && account->Info ? account->Info->FBID() : std::string();
}

bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeInHierarchy(); }

// The social friend rows the list page shows.
std::vector<FriendObject*> SocialRows(const FriendUIControl& inPanel) {
  std::vector<FriendObject*> rows;
  // A list page that is hidden or has no scroll gives no rows, and the gift steps take an empty
  // result as the page not being there.
  if (!Shown(inPanel.FBList) || !inPanel.FriendListScroll) return rows;
  for (engine::Transform* cell : inPanel.FriendListScroll->ShownCells())
    if (auto* row = cell->gameObject()->GetComponent<FriendObject>(); IsShown(row) && row->FriendData) rows.push_back(row);
  return rows;
}

// A row whose friend has a game account and no gift of today yet.
FriendObject* Due(const FriendUIControl& inPanel) {
  // Shown(Used) is false both when the mark is off and when its parent is hidden, so the parent is
  // checked by itself. Parent shown and mark hidden means a gift is due; with the parent hidden
  // the row is passed over.
  for (FriendObject* row : SocialRows(inPanel))
    if (row->Used && row->Used->transform()->parent()->gameObject()->activeInHierarchy() && !Shown(row->Used))
      return row;
  return nullptr;
}

// With Aster gifted and Briar not, this gives "'Aster' (gifted today), 'Briar'"; without rows it
// gives "none".
std::string Rows(const FriendUIControl& inPanel) {
  std::string rows;
  for (const FriendObject* row : SocialRows(inPanel))
    rows += fmt::format("{}'{}'{}", rows.empty() ? "" : ", ", Text(row->Name.get()), Shown(row->Used) ? " (gifted today)" : "");
  return rows.empty() ? std::string("none") : rows;
}

}  // namespace

// The friends window's social side: bound to the social network from the
// social invite page's login (the account's own social user), its social
// friends' page, the day's gift to the first friend due, the gift to all
// (which sends nothing when nobody else is due) and back to the in-game
// friends, and home.
HeadlessPlayer::Steps HeadlessPlayer::SocialGifts(int frame) {
  FriendUIControl* panel = FirstShown<FriendUIControl>();
  GameFriendUIControl* view = panel ? panel->GameFriendUIControl.get() : nullptr;
  // A hidden view counts as none, which also makes onInvite false and keeps the steps that need
  // the invite page waiting.
  if (view && !IsShown(view)) view = nullptr;
  // Used by the login step and again by the friends page step, as the round needs the invite page
  // before the binding and after it.
  const bool onInvite = view && view->UIType == GameFriendUIControl::EUIType::InviteFB && Shown(view->FBInvitePanel);
  const std::vector<FriendObject*> rows = panel ? SocialRows(*panel) : std::vector<FriendObject*>();
  return {
      OnLobby("friend button", "OnFriend", "opens the friends window with the lobby's friend button",
              "finds no friend button on the lobby"),
      {.name = "social tab",
       .wait = [view]() -> engine::Component* { return view; },
       .act =
           [this, view] {
             return PressTab(view->FBToggle.get(), "turns to the social invite page") ? Went::Next()
                                                                                     : Went::Fail("finds no social invite tab");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no friends window")},
      // A social id from an earlier run needs no login.
      {.name = "login",
       .done = [] { return !SocialID().empty(); },
       .wait = [panel, onInvite]() -> engine::Component* { return onInvite ? panel : nullptr; },
       .act =
           [this, panel] {
             // A press that lands does not prove the login; the bound step finds that out from the
             // account's id.
             return Tap(panel, "OnFBLogin", "logs in to the social network from the social invite page")
                        ? Went::Next()
                        : Went::Fail("finds no social login button");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no social invite page")},
      // The binding's box is answered by the player's box round.
      {.name = "bound",
       .when = [] { return !SocialID().empty() && !MessageBoxControl::IsShow(); },
       .act =
           [] {
             engine::Log::Infof("[Game] the account is bound to the social network");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees the account not bound to the social network")},
      {.name = "friends page",
       .wait = [panel, onInvite]() -> engine::Component* { return onInvite ? panel : nullptr; },
       .act =
           [this, panel] {
             return Tap(panel, "OnFBList", "opens the social friends from the social invite page")
                        ? Went::Next()
                        : Went::Fail("finds no social friends button");
           },
       .bound = kAnswerFrames,
       .late = Fails("is not back on the social invite page after the binding")},
      {.name = "gift",
       .wait = [panel, rows]() -> engine::Component* { return rows.empty() ? nullptr : panel; },
       .act =
           [this, panel] {
             engine::Log::Infof("[Game] social friends shown: {}, {}", Text(panel->FriendCount.get()), Rows(*panel));
             // With no row due the gifted step is skipped, as no gift was sent whose mark it could
             // wait for.
             FriendObject* row = Due(*panel);
             if (!row) {
               engine::Log::Info("[Game] every social friend with a game account is gifted today");
               return Went::To("gift to all");
             }
             // The name is kept rather than the row, because later calls look the rows up anew and
             // find the friend by it.
             socialFriend_ = Text(row->Name.get());
             return Tap(row, "OnSendEnergy", "sends the day's gift to the social friend " + socialFriend_)
                        ? Went::Next()
                        : Went::Fail("cannot press the social friend's gift");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no social friend listed")},
      {.name = "gifted",
       .when = [rows, this] {
         // The first row of that name decides by its mark; while no captured row has the name the
         // step goes on waiting.
         for (const FriendObject* row : rows)
           if (Text(row->Name.get()) == socialFriend_) return Shown(row->Used);
         return false;
       },
       .act =
           [this] {
             engine::Log::Infof("[Game] gift sent to the social friend {}: its row marked sent today", socialFriend_);
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([this] { return "sees the gift to the social friend " + socialFriend_ + " not marked sent"; })},
      {.name = "gift to all",
       .wait = [panel, rows]() -> engine::Component* { return rows.empty() ? nullptr : panel; },
       .act =
           [this, panel] {
             // Pressed whether or not a friend is still due, so the button is also tried when
             // today's gifts are already sent.
             return Tap(panel, "OnSendAllGift", "sends the day's gift to all social friends") ? Went::Next()
                                                                                              : Went::Fail("finds no gift-to-all button");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees the social friends' page gone")},
      {.name = "all gifted",
       .wait = [panel, rows]() -> engine::Component* { return rows.empty() || MessageBoxControl::IsShow() ? nullptr : panel; },
       .act =
           [this, panel] {
             // Staying here lets the marks turn one after another; a row still due when the bound
             // of 600 frames runs out fails the round.
             if (Due(*panel)) return Went::Stay();
             engine::Log::Infof("[Game] social friends after the gift to all: {}", Rows(*panel));
             // The social friends' page is left by its own button, before SocialHome takes the
             // window back to the lobby.
             return Tap(panel, "OnGameFriend", "goes back to the in-game friends") ? Went::Next()
                                                                                   : Went::Fail("finds no way back from the social friends");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees a social friend still due after the gift to all")},
      SocialHome([panel] { return !panel; }, nullptr, frame),
  };
}
