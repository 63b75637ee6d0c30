/*
 * Forwards the console's commands to the managers of the current account, which is looked up
 * through GameControl on each call. When the game is not initialised or the manager is missing, a
 * command does nothing and shows no message.
 */
#include "gm/GmCmdUIControl.h"

#include "app/GameControl.h"
#include "events/BusinessActivityManager.h"
#include "events/SignInManager.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "startup/AccountManager.h"

namespace {

::AccountManager* Root() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountManager.get();
}

SignInManager* SignIns() {
  ::AccountManager* root = Root();
  return root ? root->SignInManager.get() : nullptr;
}

void Report(std::string_view inKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_GM_Title"), TextSource::Get(inKey));
}

}  // namespace

void GmCmdUIControl::OnRestartFirstFailGame() {
  if (::AccountManager* root = Root(); root && root->BusinessActivityManager)
    root->BusinessActivityManager->RestartFirstFailGameRecord();
}

void GmCmdUIControl::ResetSignIn() {
  // The callback captures nothing, so it does not depend on this panel still existing when the
  // answer arrives.
  if (SignInManager* signIns = SignIns()) signIns->GMResetRewardTime([] { Report("UI_GM_SignInReset"); });
}

void GmCmdUIControl::UpdateSignIn() {
  if (SignInManager* signIns = SignIns()) signIns->GMUpdateRewardTime([] { Report("UI_GM_SignInUpdated"); });
}

void GmCmdUIControl::SetReturnSignIn() {
  if (SignInManager* signIns = SignIns()) signIns->GMSetReturnTime([] { Report("UI_GM_SignInReturnSet"); });
}
