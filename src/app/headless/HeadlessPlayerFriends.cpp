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

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames the window may take to load and its friend query to answer.
constexpr int kAnswerFrames = 600;

}  // namespace

void HeadlessPlayer::Friends(int frame) {
  if (!friends_ || FriendsDone() || FriendsFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    friendStep_ = FriendStep::Failed;
  };
  const bool late = frame - friendsSince_ > kAnswerFrames;
  FriendUIControl* panel = FirstShown<FriendUIControl>();
  GameFriendUIControl* view = panel ? panel->GameFriendUIControl.get() : nullptr;
  switch (friendStep_) {
    case FriendStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnFriend", "opens the friends window from the lobby"))
          return fail("finds no friend button on the lobby");
        friendsSince_ = frame;
        friendStep_ = FriendStep::Window;
      });
      return;
    }
    case FriendStep::Window: {
      const ::AccountManager* root = GameControl::Instance()->AccountManager.get();
      const bool answered = root && root->FriendManager && root->FriendManager->GameFriendData;
      if (!view || !IsShown(view) || !answered) {
        if (late) fail("sees no friends window with its friend data");
        return;
      }
      if (!view->FriendCodeToggle || !view->FriendCodeToggle->gameObject()->activeInHierarchy())
        return fail("finds no friend-code tab (the friend-code switch is off)");
      Visit(view, frame, [&] {
        // The window opens on the friend list, which carries the friends
        // and the friend points the server keeps for the account.
        engine::Log::Infof("[Game] friend list shown: {}, {}, friend points {}", Text(view->FriendCountText.get()),
                           headless_player::FriendRowNames(*view), Text(view->FriendPointText.get()));
        engine::Log::Info("[Player] turns to the friend-code page");
        Press(*view->FriendCodeToggle->gameObject());
        friendsSince_ = frame;
        friendStep_ = FriendStep::CodePage;
      });
      return;
    }
    case FriendStep::CodePage:
      if (!view || view->UIType != GameFriendUIControl::EUIType::InviteReward) {
        if (late) fail("sees no friend-code page");
        return;
      }
      Visit(view, frame, [&] {
        engine::Log::Infof("[Game] friend-code page shown: own code {}, {} '{}' entered, input {}",
                           Text(view->SelfFriendCode.get()), Text(view->FriendCountText.get()),
                           view->FriendCodeInput ? view->FriendCodeInput->text() : std::string(),
                           view->FriendCodeInput && view->FriendCodeInput->interactable ? "open" : "locked");
        // The window sits on the tool bar's history: Back closes it and
        // brings the main screen back.
        friendsSince_ = frame;
        friendStep_ = FriendStep::Closing;
      });
      return;
    case FriendStep::Closing: {
      if (!panel && ShownLobby()) {
        friendStep_ = FriendStep::Done;
        return;
      }
      if (late) return fail("cannot close the friends window");
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar) && panel)
        Visit(bar, frame, [&] { Tap(bar, "OnBack", "closes the friends window"); });
      return;
    }
    default:
      return;
  }
}
