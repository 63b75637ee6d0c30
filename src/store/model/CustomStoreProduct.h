#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One content line of a custom gift pack.
struct CustomDropData {
  std::string ID;
  // The item table id.
  std::string ITEM;
  int32_t MINCOUNT = 0;
  int32_t MAXCOUNT = 1;
};
BOOST_DESCRIBE_STRUCT(CustomDropData, (), (ID, ITEM, MINCOUNT, MAXCOUNT))

// A custom gift pack: its content lines. Its name and icon come with the
// custom store.
struct CustomGiftData {
  std::vector<CustomDropData> DropList;
};
BOOST_DESCRIBE_STRUCT(CustomGiftData, (), (DropList))

// One offer of the custom gift store, as the server lists it.
struct CustomStoreProduct {
  // When the offer pops up by itself: never, when the lobby is next entered
  // from the login, at Home in the lobby, or at once.
  enum class ECustomStore_ADTrigger : int32_t { None = 0, Login = 1, Lobby = 2, RightNow = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(ECustomStore_ADTrigger, None, Login, Lobby, RightNow)
  // What the price is paid in.
  enum class EPriceType : int32_t { Money = 0, Diamond = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(EPriceType, Money, Diamond)

  std::string StoreID;
  // An EPriceType value.
  int32_t Type = 0;
  int32_t Price = 0;
  ECustomStore_ADTrigger AD_Trigger = ECustomStore_ADTrigger::None;
  // The offer's gift pack, linked by the screens before they show it; not
  // sent by the server.
  std::shared_ptr<const CustomGiftData> GiftData;

  EPriceType PriceType() const { return static_cast<EPriceType>(Type); }
};
BOOST_DESCRIBE_STRUCT(CustomStoreProduct, (), (StoreID, Type, Price, AD_Trigger))
