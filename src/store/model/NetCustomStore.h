#pragma once

#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <vector>

// The custom gift store's data from the server ("NewStoreHandler.QueryShowData").
// So far the offers; their conditions and pages come with the custom store.
struct NetCustomStore {
  std::vector<CustomStoreProduct> Products;
};
BOOST_DESCRIBE_STRUCT(NetCustomStore, (), (Products))
