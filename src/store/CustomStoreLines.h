#pragma once

#include <string>

class CustomStoreManager;
struct CustomStoreProduct;
struct NetCustomStore;

// What the custom store's screens share: the signed-in login's store and
// the texts an offer's cell and buy window both show.
namespace CustomStoreLines {

// The signed-in login's custom store, and its data; null when none.
CustomStoreManager* Manager();
NetCustomStore* Store();
// The purchase-count line by the offer's period, from its linked record.
std::string CountLine(const CustomStoreProduct& inProduct);
// The sold-out text: for good, or with the days to the next period.
std::string SoldOutLine(const CustomStoreProduct& inProduct);

}  // namespace CustomStoreLines
