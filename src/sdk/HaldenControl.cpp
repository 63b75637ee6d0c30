/*
 * Carries the Korea edition's login choice from the panels to the login record, and runs the
 * account withdrawal. The panels' callbacks write to shared values that the coroutines wait on;
 * Choose then moves the result into LoginInfo, and OnSetLoginInfo copies it into each record about
 * to be sent. Withdrawal is a chain of stored callbacks: confirm word, warning answer, log-out.
 * The login steps, the record filling and the withdrawal each check the edition before they touch
 * the component.
 */
#include "sdk/HaldenControl.h"

#include "app/DeviceInfo.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/InputCheckBox.h"
#include "net/ConnectionUI.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "startup/AccountManager.h"
#include "startup/screens/LogoutPanel.h"

#include <memory>
#include <utility>

namespace {

bool InEdition() { return MiscSetting::Instance().GameArea == GameArea::Korea; }

// Finds the component without adding one, so record filling and late callbacks never create it as
// a side effect.
HaldenControl* Existing() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->gameObject()->GetComponent<HaldenControl>();
}

const char* ChoiceName(const LoginInfo& inChoice) {
  if (inChoice.HasGoogle()) return "Google";
  if (inChoice.FBID && !inChoice.FBID->empty()) return "Facebook";
  return "guest";
}

}  // namespace

HaldenControl* HaldenControl::Instance() {
  if (HaldenControl* found = Existing()) return found;
  return GameControl::Instance()->gameObject()->AddComponent<HaldenControl>();
}

engine::Task HaldenControl::CoInit(GameControl&) {
  if (!InEdition()) co_return;
  co_yield engine::WaitForSeconds{0.8f};
  co_yield Instance()->Init();
}

engine::Task HaldenControl::Init() {
  if (!GameControl::SavedID().empty()) co_return;
  // The component can go away while a panel is open, so self is tested after the wait and before
  // any member is used.
  engine::Ref<HaldenControl> self(this);

  // Shared by the panel's callback and the wait, so neither depends on the other's lifetime. Any
  // call counts as acceptance; its argument is ignored.
  auto accepted = std::make_shared<bool>(false);
  HaldenContractPanel::ShowPanel([accepted](bool) { *accepted = true; });
  engine::WaitUntil terms{[accepted] { return *accepted; }};
  co_yield std::move(terms);
  if (!self) co_return;
  co_yield Choose();
}

engine::Task HaldenControl::CoChooseAgain(GameControl&) {
  if (!InEdition()) co_return;
  engine::Log::Info("[HaldenControl] the login choice again");
  co_yield Instance()->Choose();
}

engine::Task HaldenControl::Choose() {
  engine::Ref<HaldenControl> self(this);
  // Inside the class the plain name LoginInfo is the member, so the type needs its leading colons.
  auto choice = std::make_shared<std::optional<::LoginInfo>>();
  HaldenLoginPanel::ShowPanel([choice](const ::LoginInfo& inChoice) { *choice = inChoice; });
  engine::WaitUntil chosen{[choice] { return choice->has_value(); }};
  co_yield std::move(chosen);
  if (!self) co_return;
  LoginInfo = std::move(**choice);
  engine::Log::Infof("[HaldenControl] login choice: {}", ChoiceName(*LoginInfo));
}

void HaldenControl::OnSetLoginInfo(::LoginInfo& inInfo) {
  if (!InEdition()) return;
  HaldenControl* control = Existing();
  if (!control) return;
  // An account the player picked from the server's list is kept: replacing
  // it would only bring the same list back.
  const std::string saved = GameControl::SavedID();
  // With "k-saved" on the device, a record holding "k-picked" keeps it, while an empty one
  // receives "k-saved".
  const bool picked = !inInfo.AID.empty() && inInfo.AID != saved;
  if (!picked) inInfo.AID = saved;
  if (!control->LoginInfo) return;
  ::LoginInfo& choice = *control->LoginInfo;
  if (choice.HasGoogle()) {
    // Without its credential the id proves nothing: the saved account signs in.
    if (!choice.GoogleToken) return;
    // An empty AID lets the Google id decide the account; a picked one still stands.
    if (!picked) inInfo.AID.clear();
    inInfo.GoogleID = choice.GoogleID;
    // The exchange empties the stored token, which a plain move would leave set. The next call
    // then stops at the token test with the saved AID already filled in.
    inInfo.GoogleToken = std::exchange(choice.GoogleToken, std::nullopt);
  } else if (choice.FBID && !choice.FBID->empty()) {
    if (!choice.FBToken) return;
    if (!picked) inInfo.AID.clear();
    inInfo.FBID = choice.FBID;
    inInfo.FBName = choice.FBName;
    inInfo.FBToken = std::exchange(choice.FBToken, std::nullopt);
  } else {
    // Nothing is used up here, so every guest login carries the device id beside the saved AID.
    inInfo.DeviceID = DeviceInfo::DeviceUniqueIdentifier();
  }
}

void HaldenControl::ProcessRemoveAccount() {
  if (!InEdition() || GameControl::IsNotInit_ForBot()) return;
  HaldenControl* control = Instance();
  control->MakeRemoveAccountCallbacks();
  InputCheckBox::ShowPanel(RemoveAccountWarning, RemoveAccountConfirmWord, control->onConfirmWord_);
}

void HaldenControl::MakeRemoveAccountCallbacks() {
  // onConfirmWord_ is assigned last, so once it is set the other two callbacks are set as well.
  if (onConfirmWord_) return;
  onRemoved_ = [](MessageBoxControl::eMessageBoxResult) { LogoutPanel::Logout(); };
  onRemoveAnswer_ = [](MessageBoxControl::eMessageBoxResult inResult) {
    if (inResult != MessageBoxControl::eMessageBoxResult::Yes || GameControl::IsNotInit_ForBot()) return;
    ::AccountManager* root = GameControl::Instance()->AccountManager.get();
    if (!root) return;
    ConnectionUI::Show();
    root->LockSelfAccount([](bool inSuccess, const std::string&) {
      // Hidden before the result is looked at, so a refusal does not leave the overlay up.
      ConnectionUI::Hide();
      if (!inSuccess) {
        engine::Log::Warning("[HaldenControl] the server did not lock the account; it stays signed in");
        return;
      }
      engine::Log::Info("[HaldenControl] the account is withdrawn");
      const HaldenControl* self = Existing();
      // The account is gone on the server: without a box to close, the
      // log-out comes at once.
      if (!self || !MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"),
                                                   TextSource::Get("UI_Account_LogoutMessage"), self->onRemoved_))
        LogoutPanel::Logout();
    });
  };
  onConfirmWord_ = [](bool inConfirmed) {
    if (!inConfirmed) return;
    const HaldenControl* self = Existing();
    MessageBoxControl::CheckMessage(TextSource::Get("UI_Account_Remove"), TextSource::Get("UI_Account_Remove_Warn"),
                                    self ? self->onRemoveAnswer_ : MessageBoxControl::Callback{});
  };
}
