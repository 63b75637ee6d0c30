#pragma once

#include <functional>

class AccountManager;

// The store and summon requests of one login.
// Owned by the account root it is made with. Main thread only.
class StoreManager {
 public:
  explicit StoreManager(::AccountManager* inAccountManager);
  virtual ~StoreManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // True at once when the account copy already holds the store products;
  // the request for them comes with the stores, so until then false.
  virtual void QueryStoreProducts(std::function<void(bool)> inCallback);
};
