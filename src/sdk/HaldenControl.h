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
// The choice signs in by bare ids (a Google or Facebook user id, or the
// device id with the saved account id): that is the server's protocol, and
// the server must not let a bare id open or bind an account on its own.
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
  // Replaced by a later choice, never cleared.
  std::optional<::LoginInfo> LoginInfo;

  static HaldenControl* Instance();

  // The login stage's step: nothing in other editions; otherwise 0.8 s,
  // then Init.
  static engine::Task CoInit(GameControl& inGameControl);
  // With no account saved on the device: the terms, then the login choice.
  engine::Task Init();
  // The saved account id, then the choice's ids, into the record the login
  // is about to send. An account picked from the server's list stays.
  static void OnSetLoginInfo(::LoginInfo& inInfo);
  // The confirm word, the warning box, then the server's lock of the
  // account and the log-out. Only in the Korea edition.
  static void ProcessRemoveAccount();

 private:
  void MakeRemoveAccountCallbacks();

  std::function<void(bool)> onConfirmWord_;
  MessageBoxControl::Callback onRemoveAnswer_;
  MessageBoxControl::Callback onRemoved_;
};
