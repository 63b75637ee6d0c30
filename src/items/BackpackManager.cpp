/*
 * Prices the next bag expansion from a table and sends the purchase to the server. The price
 * lookup is static and reads only the table, while the purchase goes through the account root's
 * HTTP manager and writes the shared account header. Neither calls the other, so sending a
 * purchase does not check here whether a price is offered.
 */
#include "items/BackpackManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <charconv>
#include <string>
#include <vector>

BackpackManager::BackpackManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

int BackpackManager::AddBagCostGold(int inAddBagCount) {
  const int slotsPerExpansion = PublicVariableStaticData::AddBagSize();
  // The table guarantees a positive size; a broken table offers nothing
  // rather than dividing by zero.
  if (slotsPerExpansion <= 0 || inAddBagCount < 0) return -1;
  // Integer division gives the zero-based index of the next price: at 10 slots per expansion, 9
  // bought slots give index 0 and 25 give index 2.
  const int bought = inAddBagCount / slotsPerExpansion;
  const std::string prices = PublicVariableStaticData::AddBagSizeGold();
  if (prices.empty()) return -1;
  std::vector<std::string_view> list;
  std::string_view rest(prices);
  for (;;) {
    const auto dash = rest.find('-');
    // Without a dash left, substr takes the whole remainder, so the last price is stored before
    // the loop ends. The views point into prices, which has to outlive the list.
    list.push_back(rest.substr(0, dash));
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  if (bought >= static_cast<int>(list.size())) return -1;
  const std::string_view text = list[static_cast<std::size_t>(bought)];
  int price = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  // The entry must be a number to its last character: "50x" parses as 50 but stops early and is
  // rejected.
  if (ec != std::errc() || end != text.data() + text.size() || price < 0) {
    engine::Log::Errorf("[BackpackManager] AddBagSizeGold entry {} '{}' is no price; no expansion offered", bought,
                        text);
    return -1;
  }
  return price;
}

void BackpackManager::AddBagSize(std::function<void(const WWWError*)> inCallback) {
  static constexpr const char* kRoute = "AccountHandler.AddBagSize";
  AccountManager->HttpManager->Request(
      kRoute, boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (inError) {
          if (inCallback) inCallback(inError);
          return;
        }
        // A missing reply becomes a mapping error, so both cases share the branch below.
        JsonResult<AccountInfo> header = inReply ? JsonSerializer::s_JsonSerializer.Deserialize<AccountInfo>(*inReply)
                                                 : JsonResult<AccountInfo>(JsonError{"", "no reply"});
        if (!header) {
          engine::Log::Errorf("[BackpackManager] {}: the reply does not map: {}", kRoute, header.error().ToString());
          const WWWError bad{"Error_Data", "the reply does not map"};
          if (inCallback) inCallback(&bad);
          return;
        }
        if (AccountManager->AccountData) AccountManager->AccountData->Info = std::move(header).value();
        if (inCallback) inCallback(nullptr);
      }));
}
