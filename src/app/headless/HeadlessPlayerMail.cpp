/*
 * Opens the mail box from the lobby's tool bar, takes all mail, reads the rewards popup and
 * returns to the lobby. The method checks that the earlier rounds are done and the lobby is ready,
 * then gives Play the steps with mail_ as the round's state. The mail data is used for logging and
 * for telling one failure from another, while the steps themselves follow what the windows show.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "social/MailManager.h"
#include "social/screens/MailPanel.h"
#include "startup/AccountManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// Frames the box may take to answer its query, and the take-all its grant.
constexpr int kAnswerFrames = 600;

// True while at least one mail is not received; an empty box gives false.
bool AnyWaiting(const MailManager& inMails) {
  return std::any_of(inMails.Mails.begin(), inMails.Mails.end(), [](const MailData& mail) { return !mail.Received; });
}

}  // namespace

void HeadlessPlayer::Mail(int frame) {
  if (MailDone()) return;
  // All of these rounds share the lobby with this one, so the mail waits until the last of them is
  // done.
  if (!(StageDone() && TrainingDone() && EquipDone() && PetDone() && RunesDone() && PetsDone() && TutorialDone()))
    return;
  // The initialisation test stands before the GameControl::Instance() dereference below and must
  // stay there.
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  // The mail manager has to exist before the reference to it is bound, as the steps use that
  // reference unchecked.
  if (!lobby || !lobby->IsStartLobbyDone() || !root || !root->MailManager) return;
  const MailManager& mails = *root->MailManager;
  LobbyToolBar* bar = LobbyToolBar::Instance();
  Game::MailPanel* box = FirstShown<Game::MailPanel>();
  ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
  // A round that cannot go on goes home: the goal waits for the round, not
  // for the mail.
  Play(mail_, {
      {.name = "mail button",
       .wait = [&]() -> engine::Component* { return IsShown(lobby) && IsShown(bar) ? bar : nullptr; },
       .act = [&] {
         return Tap(bar, "OnMail", "presses the mail button") ? Went::Next()
                                                               : Went::Fail("finds no mail button on the tool bar");
       }},
      {.name = "take all",
       .wait = [&]() -> engine::Component* {
         // The active take-all button is the sign that the box has something to give. An open box
         // without it keeps the step waiting, and the late message then tells that case from a box
         // that never opened.
         engine::GameObject* takeAll = box ? box->GetAllMail.get() : nullptr;
         return takeAll && takeAll->activeInHierarchy() ? box : nullptr;
       },
       .act =
           [&] {
             // Logged before the tap, while the list still stands as the player found it.
             engine::Log::Infof("[Game] mail box shown: {} mail(s), {}", mails.Mails.size(),
                                box->Count ? box->Count->text : std::string());
             if (!Tap(box, "OnGetAll", "takes all mail")) return Went::Fail("cannot press the mail box's take-all");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails([&] { return box ? "the mail box offered nothing to take" : "the mail box did not open"; })},
      ReadPopup("taken", [](const std::string& inItems) { engine::Log::Infof("[Game] mail taken: {}", inItems); },
                "closes the mail's rewards")
          .Within(kAnswerFrames,
                  Fails([&] { return AnyWaiting(mails) ? "taking all mail failed" : "taking all mail granted nothing"; })),
      BackToLobby("leave", [&] { return IsShown(lobby) && !box && !popup; },
                  [&] {
                    // A rewards popup that comes up only now would block the way home, so it is
                    // closed here too; true is returned for as long as one was found this frame.
                    if (popup) Visit(popup, frame, [&] { Tap(popup, "OnClose", "closes the mail's rewards"); });
                    return popup != nullptr;
                  },
                  frame)
          .Within(kAnswerFrames, Fails("cannot get back to the lobby from the mail box")),
  }, frame);
}
