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

using headless_player::FirstShown;
using headless_player::IsShown;

namespace {

// Frames the box may take to answer its query, and the take-all its grant.
constexpr int kAnswerFrames = 600;

bool AnyWaiting(const MailManager& inMails) {
  return std::any_of(inMails.Mails.begin(), inMails.Mails.end(), [](const MailData& mail) { return !mail.Received; });
}

}  // namespace

void HeadlessPlayer::Mail(int frame) {
  if (MailDone()) return;
  if (!(StageDone() && TrainingDone() && EquipDone() && PetDone() && RunesDone() && PetsDone() && TutorialDone()))
    return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  if (!lobby || !lobby->IsStartLobbyDone() || !root || !root->MailManager) return;
  const MailManager& mails = *root->MailManager;
  LobbyToolBar* bar = LobbyToolBar::Instance();
  Game::MailPanel* box = FirstShown<Game::MailPanel>();
  // A round that cannot go on goes home: the goal waits for the round, not
  // for the mail.
  auto leave = [&](const std::string& why) {
    if (!why.empty()) engine::Log::Error("[Player] " + why);
    mailSince_ = frame;
    mail_ = MailStep::Leaving;
  };
  switch (mail_) {
    case MailStep::NotYet:
      if (!IsShown(lobby) || !IsShown(bar)) return;
      Visit(bar, frame, [&] {
        if (!Tap(bar, "OnMail", "presses the mail button")) return leave("finds no mail button on the tool bar");
        mailSince_ = frame;
        mail_ = MailStep::Box;
      });
      return;
    case MailStep::Box: {
      engine::GameObject* takeAll = box ? box->GetAllMail.get() : nullptr;
      if (takeAll && takeAll->activeInHierarchy()) {
        Visit(box, frame, [&] {
          engine::Log::Infof("[Game] mail box shown: {} mail(s), {}", mails.Mails.size(),
                             box->Count ? box->Count->text : std::string());
          if (!Tap(box, "OnGetAll", "takes all mail")) return leave("cannot press the mail box's take-all");
          mailSince_ = frame;
          mail_ = MailStep::Taking;
        });
        return;
      }
      if (frame - mailSince_ > kAnswerFrames)
        leave(box ? "the mail box offered nothing to take" : "the mail box did not open");
      return;
    }
    case MailStep::Taking: {
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        if (popup->IsRevealing()) return;
        Visit(popup, frame, [&] {
          engine::Log::Infof("[Game] mail taken: {}", headless_player::PopupItems(*popup));
          Tap(popup, "OnClose", "closes the mail's rewards");
          leave("");
        });
        return;
      }
      if (frame - mailSince_ > kAnswerFrames)
        leave(AnyWaiting(mails) ? "taking all mail failed" : "taking all mail granted nothing");
      return;
    }
    case MailStep::Leaving: {
      if (IsShown(lobby) && !box && !ExtraRewardUIControl::IsShow()) {
        mail_ = MailStep::Done;
        return;
      }
      if (frame - mailSince_ > kAnswerFrames) {
        engine::Log::Error("[Player] cannot get back to the lobby from the mail box");
        mail_ = MailStep::Done;
        return;
      }
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        Visit(popup, frame, [&] { Tap(popup, "OnClose", "closes the mail's rewards"); });
        return;
      }
      if (!IsShown(bar)) {
        if (IsShown(lobby)) mail_ = MailStep::Done;
        return;
      }
      Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    }
    case MailStep::Done:
      return;
  }
}
