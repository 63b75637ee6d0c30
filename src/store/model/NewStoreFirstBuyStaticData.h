#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// A row of "StaticData/NewStoreFirstBuy": the bonus items of a store row's
// first purchase, keyed by BuyID (a later row of the same key replaces the
// earlier one).
struct NewStoreFirstBuyStaticData : StaticDataTable<NewStoreFirstBuyStaticData, std::string> {
  std::string BuyID;
  // '-'-separated item ids.
  std::string ItemIDs;

  static constexpr auto KeyField = &NewStoreFirstBuyStaticData::BuyID;

  // ItemIDs split on '-', empty parts kept; built on first use and kept.
  const std::vector<std::string>& ItemIDList() const;

 private:
  mutable std::optional<std::vector<std::string>> m_ItemIDList;
};
BOOST_DESCRIBE_STRUCT(NewStoreFirstBuyStaticData, (), (BuyID, ItemIDs))
