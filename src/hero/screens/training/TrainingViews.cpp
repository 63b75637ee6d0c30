/*
 * Gives the training views free functions over the account, the showroom and the hub, and keeps no
 * state of its own between calls. Each function looks its target up afresh and falls back to null,
 * zero or doing nothing when a link in that lookup is absent.
 */
#include "hero/screens/training/TrainingViews.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/ItemManager.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

namespace TrainingViews {

const LevelEventStaticData* AccountLevel() {
  const AccountData* account = HeroScreens::Account();
  return account ? account->NowLevel() : nullptr;
}

void SetElementIcon(const RoleData& inRole, engine::Image* inImage) {
  const CharacterStaticData* row = inRole.CharacterStaticData();
  if (!row || !inImage) return;
  ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(row->Element), inImage, nullptr);
}

void PlayShowroomEffect(const std::string& inPath) {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  // The character control is reached through the lobby, so both links and the holder are tested
  // before the effect is started.
  Game::LobbyCharacterControl* showroom = lobby ? lobby->LobbyCharacterControl() : nullptr;
  if (!showroom || !showroom->CharacterParent) return;
  ItemScreens::PlayEffect(inPath, showroom->CharacterParent.get());
}

void RefreshHub() {
  RoleUIControl::GetPanel([](RoleUIControl* hub) {
    if (!hub) return;
    hub->RefreshRemind_Role();
    hub->UpdateRoleInfo();
  });
}

int OwnedCount(const std::string& inItemID) {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->ItemManager()) return 0;
  // A single stack is read, not a sum: an item held as stacks of 2 and 9 never yields 11.
  const ItemData* item = game->ItemManager()->GetItemByID(inItemID);
  return item ? item->Count : 0;
}

}  // namespace TrainingViews
