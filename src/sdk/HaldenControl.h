#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "foundation/ui/MessageBoxControl.h"
#include "startup/model/LoginInfo.h"

#include <functional>
#include <optional>
#include <string_view>

class GameControl;

// The Korea edition's own login steps, which have no publisher SDK behind
// them: on a device without a saved account for the server, the terms and
// then the choice of sign-in (Google, Facebook or guest), which every later
// login of the process carries; and the account withdrawal the settings
// start.
//
// A Google or Facebook choice signs in by the provider's credential, which
// the server takes once: the first login after the choice carries it, and
// later logins of the process go by the saved account (and its login
// secret). A guest signs in by the device id with the saved account id; a
// device id is no secret, so the server opens an account by it only until
// the account's own secret has reached the device. When the server refuses
// a login, the player makes the choice again (CoChooseAgain).
//
// A component of the application object, added by the first use of
// Instance. Main thread only.
class HaldenControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HaldenControl";
  static constexpr std::string_view RemoveAccountConfirmWord = "탈퇴합니다";
  // Shown as it is, in every language.
  static constexpr std::string_view RemoveAccountWarning =
      "게임을 탈퇴하는 경우 게임 재화 및 아이템 구매한 결제\n상품의 데이터, 구매 내역이 모두 삭제되어 복구가\n"
      "불가능합니다.\n\n게임 탈퇴를 계속 진행 하시려면,\n하단에 “탈퇴합니다” 입력 후 확인 버튼을 눌러 주세요.";

  // The choice made on the login-choice panel; none until one is made.
  // Replaced by a later choice, never cleared; its credential is handed to
  // one login and then gone.
  std::optional<::LoginInfo> LoginInfo;

  static HaldenControl* Instance();

  // The login stage's step: nothing in other editions; otherwise 0.8 s,
  // then Init.
  static engine::Task CoInit(GameControl& inGameControl);
  // With no account saved on the device: the terms, then the login choice.
  engine::Task Init();
  // The login stage's step after a refused login, or one whose credential
  // may be spent: nothing in other editions; otherwise the login choice
  // again (the terms were accepted already).
  static engine::Task CoChooseAgain(GameControl& inGameControl);
  // The saved account id, then the choice's ids with its credential when it
  // still has one, into the record the login is about to send. An account
  // picked from the server's list stays.
  static void OnSetLoginInfo(::LoginInfo& inInfo);
  // The confirm word, the warning box, then the server's lock of the
  // account and the log-out. Only in the Korea edition.
  static void ProcessRemoveAccount();

 private:
  engine::Task Choose();
  void MakeRemoveAccountCallbacks();

  std::function<void(bool)> onConfirmWord_;
  MessageBoxControl::Callback onRemoveAnswer_;
  MessageBoxControl::Callback onRemoved_;
};
