#pragma once

class AccountManager;

// Matchmaking and room-server choice for one login.
// Owned by the account root it is made with. Main thread only.
class MatchRoomManager {
 public:
  explicit MatchRoomManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
};
