#pragma once

#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AccountData;
struct SceneStaticData;

// The custom store itself: its offers in the server's order, their groups,
// and the account's record per offer.
struct CustomStoreData {
  // The advertisement box's picture.
  std::string ImageBase64;
  std::vector<CustomStoreProduct> StoreList;
  std::vector<CustomStoreGroup> GroupList;
  // Shared with the offers the screens link to them; at most one per offer.
  std::vector<std::shared_ptr<CustomStoreRecord>> RecordList;

  // The offers the window lists at that account level, in StoreList order.
  std::vector<CustomStoreProduct> GetShowStoreList(int inAccountLevel) const;
  // A returned record joins the cache: the held one takes its values by
  // Clone, or it is appended.
  void UpdateRecord(const CustomStoreRecord& inRecord);
  // The first group of that id; null when none.
  const CustomStoreGroup* GetGroup(std::string_view inGroupID) const;
  // The account's record of the offer; null when none.
  std::shared_ptr<CustomStoreRecord> GetRecord(std::string_view inStoreID) const;
};
BOOST_DESCRIBE_STRUCT(CustomStoreData, (), (ImageBase64, StoreList, GroupList, RecordList))

// What a trigger refresh is told about the event behind it, and the battle
// scene the defeat screen's refresh happens in. Empty texts mean no such
// event; LiveStage is the current stage's row while a battle scene is live.
struct CustomStoreTriggerEvent {
  std::string_view StoreID;
  std::string_view FailStage;
  std::string_view LuckyCatStep;
  const SceneStaticData* LiveStage = nullptr;
};

// The custom store data from the server ("NewStoreHandler.QueryShowData").
struct NetCustomStore {
  std::shared_ptr<::CustomStoreData> CustomStoreData;
  std::vector<std::shared_ptr<CustomGiftData>> GiftList;

  // The offers that may pop up for the account now, in StoreList order.
  std::vector<const CustomStoreProduct*> GetCanADList(const AccountData& inAccount) const;
  // The offers of GetCanADList whose conditions hold for the event and
  // whose draw fires (one MathHelper::RandomFloat draw per such offer).
  std::vector<const CustomStoreProduct*> GetCanTriggerList(const AccountData& inAccount,
                                                           const CustomStoreTriggerEvent& inEvent) const;
  // One condition against the account and the event. A malformed number
  // makes it fail.
  bool CheckCondition(const CustomStoreADConditionData& inCondition, const AccountData& inAccount,
                      const CustomStoreTriggerEvent& inEvent) const;
  // The gift pack of that id; null when none.
  std::shared_ptr<CustomGiftData> GetGift(std::string_view inGiftID) const;
  // Links the offer to its gift pack and record (null when missing); false
  // when the gift pack is missing.
  bool Link(CustomStoreProduct& ioProduct) const;
};
BOOST_DESCRIBE_STRUCT(NetCustomStore, (), (CustomStoreData, GiftList))
