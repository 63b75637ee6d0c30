#pragma once

#include "foundation/core/DateTime.h"
#include "store/model/StoreRecords.h"
#include "tables/LanguageStringList.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// The server's key names of the custom store's records.
struct CustomStoreDBKey {
  static constexpr std::string_view DBIDKey = "_id";
  static constexpr std::string_view ShowIndexKey = "ShowIndex";
  static constexpr std::string_view IDKey = "ID";
  static constexpr std::string_view GiftIDKey = "GiftID";
  static constexpr std::string_view DropGroupKey = "GROUP";
  static constexpr std::string_view DropItemKey = "ITEM";
  static constexpr std::string_view DropMinCount = "MINCOUNT";
  static constexpr std::string_view DropMaxCountKey = "MAXCOUNT";
  static constexpr std::string_view DropProbabilityKey = "PROBABILITY";
};

// One content line of a custom gift pack.
struct CustomDropData {
  // Order of the lines in the buy window, ascending.
  int32_t ShowIndex = 0;
  std::string ID;
  std::string GROUP;
  // The item table id.
  std::string ITEM;
  // The count the buy window shows.
  int32_t MINCOUNT = 0;
  int32_t MAXCOUNT = 1;
  float PROBABILITY = 0;

  const ::ItemStaticData* ItemStaticData() const;
};
BOOST_DESCRIBE_STRUCT(CustomDropData, (), (ShowIndex, ID, GROUP, ITEM, MINCOUNT, MAXCOUNT, PROBABILITY))

// A gift pack's name and icon. The icon may come empty and be fetched on its
// own later.
struct CustomGiftInfo {
  std::string _id;
  std::optional<LanguageStringList> NameList;
  std::string IconBase64;

  std::string GetName(Languages inLanguage) const;
  // The pack's name in inLanguage when inName is its name in any language;
  // empty otherwise.
  std::string ChangeNameByLanguage(Languages inLanguage, std::string_view inName) const;
};
BOOST_DESCRIBE_STRUCT(CustomGiftInfo, (), (_id, NameList, IconBase64))

// A custom gift pack: its name and icon and its content lines.
struct CustomGiftData {
  CustomGiftInfo Info;
  std::vector<CustomDropData> DropList;

  const std::string& DropID() const { return Info._id; }
};
BOOST_DESCRIBE_STRUCT(CustomGiftData, (), (Info, DropList))

struct CustomGiftDataList {
  std::vector<CustomGiftData> InfoList;
};
BOOST_DESCRIBE_STRUCT(CustomGiftDataList, (), (InfoList))

// The account's record of one offer.
struct CustomStoreRecord {
  std::string StoreID;
  // Purchases in the current period, and in all.
  int32_t BuyCount = 0;
  int32_t AccumulateBuyCount = 0;
  // The offer's trigger has fired for this account.
  bool IsTriggerOn = false;
  // The offer does not pop up before this time.
  DateTime NextADTime = DateTime::MinValue();
  // End of a limited offer's countdown.
  DateTime LimitEndTime = DateTime::MinValue();
  // Start of the current purchase period.
  DateTime LastReset;

  CustomStoreRecord();

  // Takes a returned record's counts and times; this record's IsTriggerOn and
  // LimitEndTime stay, as only a full store answer changes them.
  void Clone(const CustomStoreRecord& inOther);
  // A new period has begun: inDays after midnight of LastReset's day.
  bool NeedReset(int inDays) const;
  // Days left until the next period, 0 once due or without periods.
  int ResetRemainDay(int inDays) const;
};
BOOST_DESCRIBE_STRUCT(CustomStoreRecord, (),
                      (StoreID, BuyCount, AccumulateBuyCount, IsTriggerOn, NextADTime, LimitEndTime, LastReset))

// What a trigger condition of an offer tests (named through
// CustomStoreProduct::ECustomStore_ADCondition).
enum class ECustomStore_ADCondition : int32_t {
  None = 0,
  AccountLevel = 1,
  StagePass = 2,
  Role = 3,
  RoleClass = 4,
  RoleFragment = 5,
  BuyGift = 6,
  ItemLess = 7,
  StageFail = 8,
  LuckyCat = 9,
  Queue = 10,
};
BOOST_DESCRIBE_ENUM(ECustomStore_ADCondition, None, AccountLevel, StagePass, Role, RoleClass, RoleFragment, BuyGift,
                    ItemLess, StageFail, LuckyCat, Queue)

// One trigger condition of an offer. Numeric values are decimal digits.
struct CustomStoreADConditionData {
  int32_t Key = 0;
  ECustomStore_ADCondition Condition = ECustomStore_ADCondition::None;
  std::string Value1;
  std::string Value2;
};
BOOST_DESCRIBE_STRUCT(CustomStoreADConditionData, (), (Key, Condition, Value1, Value2))

// One offer of the custom gift store, as the server lists it.
struct CustomStoreProduct {
  // When the offer pops up by itself: never, when the lobby is next entered
  // from the login, at Home in the lobby, or at once.
  enum class ECustomStore_ADTrigger : int32_t { None = 0, Login = 1, Lobby = 2, RightNow = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(ECustomStore_ADTrigger, None, Login, Lobby, RightNow)
  // What the price is paid in.
  enum class EPriceType : int32_t { Money = 0, Diamond = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(EPriceType, Money, Diamond)
  using ECustomStore_ADCondition = ::ECustomStore_ADCondition;

  // The group of limited-time offers, which only pop up.
  static constexpr std::string_view LimitGroupID = "10";

  int32_t ShowIndex = 0;
  std::string _id;
  std::string GroupID;
  std::string GiftID;
  // An EPriceType value.
  int32_t Type = 0;
  int32_t Price = 0;
  bool IsLimitTime = false;
  DateTime StartTime;
  DateTime EndTime;
  // Days per purchase period: 0 never resets.
  int32_t ResetInterval = 1;
  // Purchases per period; below 1 the screens show no limit.
  int32_t BuyLimit = 0;
  std::string Tip;
  int32_t LevelLimit = 0;
  int32_t LimitMinute = 0;
  // Listed in the store window only once its record's trigger fired.
  bool IsOnByTrigger = false;
  std::vector<CustomStoreADConditionData> AD_ConditionList;
  ECustomStore_ADTrigger AD_Trigger = ECustomStore_ADTrigger::None;
  int32_t AD_CDTIme = 1;
  float AD_Probability = 0;

  // Filled by nothing in the client; error logs name the offer with it.
  std::string GiftIDName;
  // The offer's gift pack and the account's record, linked by the screens
  // before they show the offer (shared with the cached store); not sent by
  // the server.
  std::shared_ptr<CustomGiftData> GiftData;
  std::shared_ptr<CustomStoreRecord> Record;

  const std::string& StoreID() const { return _id; }
  EPriceType PriceType() const { return static_cast<EPriceType>(Type); }
  bool IsLimitProduct() const { return GroupID == LimitGroupID; }
  // On sale now: always, or within the sale window, both ends included.
  bool IsOn() const;
  // "Diamond 50".
  std::string PriceString() const;
  // A one-time offer: one purchase ever, no sale window.
  bool IsOneTime() const { return BuyLimit == 1 && ResetInterval == 0 && !IsLimitTime; }
  // Bought up for this period by the linked record.
  bool IsSoldOut() const { return BuyLimit > 0 && Record && Record->BuyCount >= BuyLimit; }
};

BOOST_DESCRIBE_STRUCT(CustomStoreProduct, (),
                      (ShowIndex, _id, GroupID, GiftID, Type, Price, IsLimitTime, StartTime, EndTime, ResetInterval,
                       BuyLimit, Tip, LevelLimit, LimitMinute, IsOnByTrigger, AD_ConditionList, AD_Trigger,
                       AD_CDTIme, AD_Probability))

// One offer group: its tab in the window and its pop-up's look.
struct CustomStoreGroup {
  std::string _id;
  std::string GroupID;
  // Resource paths; the Base64 pictures win over them.
  std::string Icon;
  std::string BG;
  int32_t ShowIndex = 0;
  std::optional<LanguageStringList> NameList;
  std::optional<LanguageStringList> InfoList;
  std::string BGBase64;
  std::string IconBase64;

  std::string GetName(Languages inLanguage) const;
  std::string GetInfo(Languages inLanguage) const;
};
BOOST_DESCRIBE_STRUCT(CustomStoreGroup, (),
                      (_id, GroupID, Icon, BG, ShowIndex, NameList, InfoList, BGBase64, IconBase64))

struct CustomStoreGroupList {
  std::vector<CustomStoreGroup> theList;
};
BOOST_DESCRIBE_STRUCT(CustomStoreGroupList, (), (theList))

// The answer of a custom-offer purchase.
struct CustomStoreBuyItemResult {
  BuyItemResult Result;
  std::optional<CustomStoreRecord> Record;
};
BOOST_DESCRIBE_STRUCT(CustomStoreBuyItemResult, (), (Result, Record))
