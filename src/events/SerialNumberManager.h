#pragma once

#include "events/model/SerialNumberData.h"

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AccountManager;

// Gift-code redemption for one login: the gift-code events the server
// announces (asked once per lobby start) and the redemption itself, which
// the server decides. Shows no message.
// Owned by the account root it is made with. Main thread only.
class SerialNumberManager {
 public:
  static constexpr std::string_view SNKey = "SN";
  static constexpr std::string_view EventGroupKey = "EventGroup";
  static constexpr std::string_view EventIDKey = "EventID";
  static constexpr std::string_view EventNameKey = "EventName";
  static constexpr std::string_view RewardListKey = "RewardList";
  static constexpr std::string_view ExchangedKey = "Exchanged";
  static constexpr std::string_view GroupKey = "Group";
  static constexpr std::string_view RewardGroupKey = "RewardGroup";
  static constexpr std::string_view TypeKey = "Type";
  static constexpr std::string_view TimeLimitKey = "IsTimeLimit";
  static constexpr std::string_view StartTimeKey = "StartTime";
  static constexpr std::string_view EndTimeKey = "EndTime";
  static constexpr std::string_view NameKey = "Name";
  static constexpr std::string_view DescKey = "Desc";
  static constexpr std::string_view IconKey = "Icon";
  static constexpr std::string_view BannerKey = "Banner";
  static constexpr std::string_view IsOpenKey = "IsOpen";

  static constexpr std::string_view QueryRoute = "SerialNumberHandler.QuerySerialNumberShowData";
  static constexpr std::string_view ExchangeRoute = "SerialNumberHandler.ExchangeSerialNumber";

  explicit SerialNumberManager(::AccountManager* inAccountManager);
  virtual ~SerialNumberManager() = default;

  ::AccountManager* AccountManager = nullptr;
  std::shared_ptr<NetSerialNumberData> _NetSerialNumberData;

  // Asks the event list and keeps it; a failure keeps what was there.
  virtual void QuerySerialNumberShowData();
  // The kept list at once, else asked and kept; null on a failure.
  void QuerySerialNumberShowData(std::function<void(std::shared_ptr<NetSerialNumberData>)> inCallback);
  // Sends the code exactly as typed. The callback gets (true, "") on
  // success, (false, the error's message) on a failure.
  void ExchangeSerialNumber(const std::string& inEventID, const std::string& inSerialNumber,
                            std::function<void(bool, const std::string&)> inCallback);

 private:
  boost::json::object Body() const;
};
