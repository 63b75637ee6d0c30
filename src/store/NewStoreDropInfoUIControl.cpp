/*
 * Fills a drop-rate row from one group: the rate text if that widget is bound, then the items the
 * group lists for the account's version string.
 */
#include "store/NewStoreDropInfoUIControl.h"

#include "app/GameControl.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

void NewStoreDropInfoUIControl::SetNewStoreDropInfo(const ::NewStoreDropInfo& inInfo) {
  _Info = inInfo;
  if (engine::Text* text = RateText.get()) text->text = LocalizationText::GetFormat("UI_Store_DropRate", inInfo.Rate);
  // The bot check runs first, so Instance() is not called while the game is uninitialised.
  const ::AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const std::string version = account ? account->VersionControlInfo : std::string();
  ShownItems = inInfo.GetShowItemList(version);
}
