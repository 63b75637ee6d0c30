/*
 * Finds the login's custom store through the existing game object, giving null at the first
 * missing link, and builds an offer's count and sold-out texts from its ResetInterval and linked
 * record. An offer without a record counts as bought zero times.
 */
#include "store/CustomStoreLines.h"

#include "app/GameControl.h"
#include "startup/AccountManager.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "tables/LocalizationText.h"

namespace CustomStoreLines {

CustomStoreManager* Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->CustomStoreManager.get() : nullptr;
}

NetCustomStore* Store() {
  CustomStoreManager* manager = Manager();
  return manager ? manager->NetCustomStore.get() : nullptr;
}

std::string CountLine(const CustomStoreProduct& inProduct) {
  const int bought = inProduct.Record ? inProduct.Record->BuyCount : 0;
  // With 2 bought of 5, interval 0 passes (2, 5), interval 1 passes the same pair under the daily
  // key, and interval 7 passes (7, 2, 5).
  if (inProduct.ResetInterval == 0) return LocalizationText::GetFormat("UI_Store_BuyCount", bought, inProduct.BuyLimit);
  if (inProduct.ResetInterval == 1)
    return LocalizationText::GetFormat("UI_Store_ToDayBuyCount", bought, inProduct.BuyLimit);
  return LocalizationText::GetFormat("UI_Store_XDayBuyCount", inProduct.ResetInterval, bought, inProduct.BuyLimit);
}

std::string SoldOutLine(const CustomStoreProduct& inProduct) {
  if (inProduct.ResetInterval < 1) return LocalizationText::Get("UI_Store_SoldOut");
  const int days = inProduct.Record ? inProduct.Record->ResetRemainDay(inProduct.ResetInterval) : 0;
  return LocalizationText::GetFormat("UI_Store_SoldOutCanReset", days);
}

}  // namespace CustomStoreLines
