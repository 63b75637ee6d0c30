#pragma once

#include "social/model/MailData.h"

#include <vector>

class AccountManager;

// The mail requests of one login.
// Owned by the account root it is made with. Main thread only.
class MailManager {
 public:
  explicit MailManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The account's mails; filled by the mail queries when the mail arrives.
  std::vector<MailData> Mails;
};
