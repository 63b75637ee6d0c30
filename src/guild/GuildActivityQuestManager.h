#pragma once

#include "guild/model/GuildActivityQuestData.h"

#include <functional>

class AccountManager;

// The weekly guild activity quests of one login.
// Owned by the account root it is made with. Main thread only.
class GuildActivityQuestManager {
 public:
  // The info lives for the call; the manager keeps it, so a change made
  // through it stays until the next load.
  using MemberInfoCallback = std::function<void(GuildActivityQuest_MemberInfo* inInfo)>;

  explicit GuildActivityQuestManager(::AccountManager* inAccountManager);
  virtual ~GuildActivityQuestManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // The member's quest info: the kept one at once unless forced, else
  // loaded. The guild activities come with their own work: until then there
  // is no info to load and the callback gets none at once.
  virtual void QueryMemberQuestInfo(bool inForce, MemberInfoCallback inCallback);
};
