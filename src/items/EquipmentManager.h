#pragma once

class AccountManager;

// The equipment sets of one login. Made empty; the account root then puts
// itself into AccountManager. Main thread only.
class EquipmentManager {
 public:
  ::AccountManager* AccountManager = nullptr;
};
