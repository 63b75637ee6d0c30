#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

enum class SerialNumberType : int32_t { SNUnlimit = 0, EventLimit = 1, EventUnlimit = 2 };

// One gift-code event the server announces.
struct SerialNumberEvent {
  std::string _id;
  int32_t Type = 0;
  // The login channel the event is limited to; empty for all.
  std::string CNChannelLimit;
  bool IsTimeLimit = false;
  DateTime EndTime;
  bool IsOpen = false;
  std::string Name;
  std::string Desc;
  std::string IconBase64;
  std::string BannerBase64;

  const std::string& ID() const { return _id; }
  SerialNumberType TYPE() const { return static_cast<SerialNumberType>(Type); }
  // A fixed label for the known types, empty otherwise.
  std::string_view TypeStr() const;
  bool CheckChannel(std::string_view inChannel) const { return CNChannelLimit.empty() || CNChannelLimit == inChannel; }
};
BOOST_DESCRIBE_STRUCT(SerialNumberEvent, (),
                      (_id, Type, CNChannelLimit, IsTimeLimit, EndTime, IsOpen, Name, Desc, IconBase64, BannerBase64))

struct NetSerialNumberData {
  std::vector<SerialNumberEvent> EventList;
};
BOOST_DESCRIBE_STRUCT(NetSerialNumberData, (), (EventList))

// The server's gift-code store; carried, not used by the client.
struct SerialNumber {
  std::string _id;
  std::string EventID;
  std::string RewardGroup;
  bool Exchanged = false;

  const std::string& SN() const { return _id; }
};
BOOST_DESCRIBE_STRUCT(SerialNumber, (), (_id, EventID, RewardGroup, Exchanged))

struct SerialNumberReward {
  std::string _id;
  std::string Group;
  std::string ItemID;
  int32_t ItemCount = 0;

  const ::ItemStaticData* ItemStaticData() const;
  std::string SelectItemName() const;
};
BOOST_DESCRIBE_STRUCT(SerialNumberReward, (), (_id, Group, ItemID, ItemCount))

struct SNLog {
  std::string _id;
  DateTime Time;
  std::string AID;
  std::string SN;
  std::string EventID;
  std::string EventName;
  std::map<std::string, int32_t> Rewards;

  SNLog();
};
BOOST_DESCRIBE_STRUCT(SNLog, (), (_id, Time, AID, SN, EventID, EventName, Rewards))

// The server's refusal codes of a redemption. Only these name a text of
// their own ("UI_SerialNumber_" + code); any other failure is not the
// code's fault.
struct SerialNumberErrors {
  static constexpr std::string_view SNNotFoundError = "SNNotFoundError";
  static constexpr std::string_view SNExchangedError = "SNExchangedError";
  static constexpr std::string_view SNEventError = "SNEventError";
  static constexpr std::string_view EventNotFoundError = "EventNotFoundError";
  static constexpr std::string_view EventExchangedError = "EventExchangedError";
  static constexpr std::string_view EventNotOpenError = "EventNotOpenError";
  static constexpr std::string_view TimeLimitError = "TimeLimitError";
  static constexpr std::string_view RewardError = "RewardError";
  static constexpr std::string_view CNChannelError = "CNChannelError";

  static bool IsRefusal(std::string_view inCode);
};
