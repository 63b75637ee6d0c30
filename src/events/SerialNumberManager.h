#pragma once

class AccountManager;

// Gift-code redemption for one login.
// Owned by the account root it is made with. Main thread only.
class SerialNumberManager {
 public:
  explicit SerialNumberManager(::AccountManager* inAccountManager);
  virtual ~SerialNumberManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // "SerialNumberHandler.QuerySerialNumberShowData". Gift codes come with the
  // daily rewards; until then nothing is asked.
  virtual void QuerySerialNumberShowData();
};
