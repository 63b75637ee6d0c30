/*
 * Draws a portrait at once when the account info is there, and otherwise from a coroutine that
 * waits for the account.
 */
#include "hero/screens/SimpleHeadPic.h"

#include "app/GameControl.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"

#include <string>

namespace {

bool GameReady() { return !GameControl::IsNotInit_ForBot() && GameControl::Instance()->GameReady; }

}  // namespace

void SimpleHeadPic::RefreshSelfIcon() {
  if (!HeadPic) return;
  if (const AccountData* account = HeroScreens::Account(); account && account->Info) {
    SetData(account->Info->HeadPic);
    return;
  }
  // The earlier wait is stopped first, so repeated calls do not pile up coroutines.
  StopCoroutine(_Waiting);
  _Waiting = StartCoroutine(CoWaitForAccount());
}

engine::Task SimpleHeadPic::CoWaitForAccount() {
  while (!GameReady()) co_yield engine::WaitForEndOfFrame{};
  while (!HeroScreens::Account()) co_yield engine::WaitForEndOfFrame{};
  // The loop above ends with an account, so only its Info can still be absent; the image then
  // stays as it was.
  if (const AccountData* account = HeroScreens::Account(); account->Info) SetData(account->Info->HeadPic);
}

void SimpleHeadPic::SetData(std::string_view inHeadPicID) {
  if (!HeadPic) return;
  if (const HeadPicStaticData* row = HeadPicStaticData::GetStaticData(inHeadPicID))
    ItemIconControl::GetIconSrpite(row->IconFullName(), HeadPic.get(), nullptr);
}
