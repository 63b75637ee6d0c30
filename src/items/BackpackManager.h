#pragma once

#include <functional>
#include <string_view>

class AccountManager;
struct WWWError;

// The backpack of one login: the price of the next bag expansion and the
// request that buys it.
// Owned by the account root it is made with. Main thread only.
class BackpackManager {
 public:
  // The server's error id of a purchase refused because no further expansion
  // is offered.
  static constexpr std::string_view Error_BagFull = "Error_BagFull";

  explicit BackpackManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The diamond price of the next expansion for inAddBagCount slots bought so
  // far: the k-th purchase costs the k-th price of AddBagSizeGold. -1 when no
  // further expansion is offered, and also when the table gives an
  // expansion no slots (AddBagSize 0 or missing) or a price that is no
  // number.
  static int AddBagCostGold(int inAddBagCount);

  // "AccountHandler.AddBagSize": the reply, the whole account header,
  // replaces AccountData.Info. On an error (or a reply that does not map)
  // the header stays. The callback runs once in every case, with the error
  // or null after a success; not at all once the account root is gone.
  void AddBagSize(std::function<void(const WWWError*)> inCallback);
};
