#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// Told by the request layer that the account was taken back by its owner:
// says so with the server's message, offers the customer-service page and,
// on close, forgets the account saved for the server and runs the login
// stage again.
//
// Main thread only.
class RemoveAccountLoginBox : public UIPanel<RemoveAccountLoginBox> {
 public:
  static constexpr std::string_view kTypeName = "RemoveAccountLoginBox";
  static constexpr std::string_view Name = "UI/Login/RemoveAccountLoginBox";

  engine::Ref<engine::Text> Message;

  // inID goes into the first placeholder of "UI_Account_TakeBack_Message".
  // When the box cannot be shown the login starts over at once, so the
  // player is never left behind a request that will not answer.
  static void ShowPanel(const std::string& inID);

  // Opens AccountManager::CustomerServiceURL in the browser, and only an
  // https address; nothing while there is none.
  void OnGotoCustomService();
  void OnClose();

  // Forgets the saved account and the account copy, stops the application
  // object's tasks and starts its login stage again.
  static void RestartLogin();
};
BOOST_DESCRIBE_STRUCT(RemoveAccountLoginBox, (UIPanel<RemoveAccountLoginBox>), (Message))
