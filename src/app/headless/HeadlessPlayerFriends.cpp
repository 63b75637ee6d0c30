/*
 * Plays a look through the friends window: open it from the lobby, log the friend list, turn to
 * the friend-code page, log that as well, and go back by the tool bar. Window pointers are taken
 * anew on each call, and friend_ holds how far the round has come. It starts after the lobby,
 * store and expedition rounds are done.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "social/FriendManager.h"
#include "social/screens/FriendUIControl.h"
#include "social/screens/GameFriendUIControl.h"
#include "startup/AccountManager.h"

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames the window may take to load and its friend query to answer.
constexpr int kAnswerFrames = 600;

}  // namespace

void HeadlessPlayer::Friends(int frame) {
  if (!friends_ || friend_.Over()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  FriendUIControl* panel = FirstShown<FriendUIControl>();
  GameFriendUIControl* view = panel ? panel->GameFriendUIControl.get() : nullptr;
  // Instance() is read without a test because the IsNotInit_ForBot check above has already left
  // when the game is not set up.
  const ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  // The window can be up before the friend query is answered, so the list is read only when
  // GameFriendData is there too.
  const bool answered = root && root->FriendManager && root->FriendManager->GameFriendData;
  Play(friend_, {
      OnLobby("friend button", "OnFriend", "opens the friends window from the lobby", "finds no friend button on the lobby"),
      {.name = "friend list",
       .wait = [&]() -> engine::Component* { return IsShown(view) && answered ? view : nullptr; },
       .act =
           [&] {
             // The tab may be missing or hidden, and without it the code page cannot be reached,
             // so the round fails here instead of waiting.
             if (!view->FriendCodeToggle || !view->FriendCodeToggle->gameObject()->activeInHierarchy())
               return Went::Fail("finds no friend-code tab (the friend-code switch is off)");
             // The window opens on the friend list, which carries the friends
             // and the friend points the server keeps for the account.
             engine::Log::Infof("[Game] friend list shown: {}, {}, friend points {}", Text(view->FriendCountText.get()),
                                headless_player::FriendRowNames(*view), Text(view->FriendPointText.get()));
             engine::Log::Info("[Player] turns to the friend-code page");
             // Presses the toggle's object directly, which is why the player's line is logged by
             // hand just before. The next step takes UIType turning to InviteReward as proof that
             // the page changed.
             Press(*view->FriendCodeToggle->gameObject());
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no friends window with its friend data")},
      {.name = "friend-code page",
       .wait = [&]() -> engine::Component* {
         return view && view->UIType == GameFriendUIControl::EUIType::InviteReward ? view : nullptr;
       },
       .act =
           [&] {
             // A missing input field logs as empty and "locked", the same as a field that takes no
             // input.
             engine::Log::Infof("[Game] friend-code page shown: own code {}, {} '{}' entered, input {}",
                                Text(view->SelfFriendCode.get()), Text(view->FriendCountText.get()),
                                view->FriendCodeInput ? view->FriendCodeInput->text() : std::string(),
                                view->FriendCodeInput && view->FriendCodeInput->interactable ? "open" : "locked");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no friend-code page")},
      // The window sits on the tool bar's history: Back closes it and
      // brings the main screen back.
      Homeward("closing", [&] { return !panel && ShownLobby(); }, "OnBack", "closes the friends window", frame)
          .Within(kAnswerFrames, Fails("cannot close the friends window")),
  }, frame);
}
