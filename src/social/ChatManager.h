#pragma once

#include <functional>

class AccountManager;

// The chat channels of one login.
// Owned by the account root it is made with. Main thread only.
class ChatManager {
 public:
  explicit ChatManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Seconds between chat queries while the chat panel is closed.
  static constexpr float RefreshTime_Slow = 60;
  // A new guild message waits while the chat panel is closed.
  bool IsRemindChat = false;

  // "ChatHandler.QueryMsg". The channels arrive with the chat; until then
  // nothing is asked and the callback runs at once with no new lines.
  void QueryMsg(std::function<void()> inCallback);
};
