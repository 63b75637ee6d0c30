#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

// One offer of the custom gift store, as the server lists it.
struct CustomStoreProduct {
  // When the offer pops up by itself: never, when the lobby is next entered
  // from the login, at Home in the lobby, or at once.
  enum class ECustomStore_ADTrigger : int32_t { None = 0, Login = 1, Lobby = 2, RightNow = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(ECustomStore_ADTrigger, None, Login, Lobby, RightNow)

  std::string StoreID;
  ECustomStore_ADTrigger AD_Trigger = ECustomStore_ADTrigger::None;
};
BOOST_DESCRIBE_STRUCT(CustomStoreProduct, (), (StoreID, AD_Trigger))
