/*
 * Keeps one hero and one pet choice and switches the slot's objects to match. Both SetRole forms
 * first store the hero in the slot's own account copy and then let SetRoleInfo draw it; SetPet
 * looks the pet up in the player's items and builds its icon when first needed. Setting a hero or
 * a pet also clears the matching selection mark, so a mark has to be set afterwards. Clicks are
 * passed to the owner's callbacks only while the slot is enabled.
 */
#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"

#include "app/GameControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UILockControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& inObjects, bool inShow) {
  for (const auto& object : inObjects) EngineHelper::SetActivity(object.get(), inShow);
}

}  // namespace

// Disabling empties the slot through the ordinary setters, so the account copy exists afterwards
// even if no hero was ever set. Enabling only removes the cover; the former hero and pet do not
// come back.
void EnterSceneSelectRolePetControl::SetEnable(bool inValue) {
  _IsEnable = inValue;
  EngineHelper::SetActivity(DisableObj.get(), !inValue);
  if (inValue) return;
  SetRole(std::string());
  SetPet(std::string());
}

// The mark's active state is the only record of the selection. Without a mark object this stays
// false, even after SetSelectRole(true).
bool EnterSceneSelectRolePetControl::SelectRole() const { return RoleSelectObj && RoleSelectObj->activeSelf(); }

void EnterSceneSelectRolePetControl::SetSelectRole(bool inValue) { EngineHelper::SetActivity(RoleSelectObj.get(), inValue); }

bool EnterSceneSelectRolePetControl::SelectPet() const { return PetSelectObj && PetSelectObj->activeSelf(); }

void EnterSceneSelectRolePetControl::SetSelectPet(bool inValue) { EngineHelper::SetActivity(PetSelectObj.get(), inValue); }

std::string EnterSceneSelectRolePetControl::RoleGenre() const {
  return _GameFriendFightData ? _GameFriendFightData->Role().StaticID : std::string();
}

void EnterSceneSelectRolePetControl::SetRole(const std::string& inRoleID) {
  if (!_GameFriendFightData) _GameFriendFightData.emplace();
  GameControl* game = GameControl::Existing();
  ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  const RoleData* owned = account && !inRoleID.empty() ? account->GetRoleDataByID(inRoleID) : nullptr;
  // An unowned or empty id stores a blank RoleData, whose empty StaticID then makes SetRoleInfo
  // draw the slot as empty. The rest of the account copy is kept.
  _GameFriendFightData->SetRole(owned ? *owned : RoleData{});
  const std::string id = _GameFriendFightData->Role().StaticID;
  SetRoleInfo(id.empty() ? nullptr : CharacterStaticData::GetStaticData(id));
}

// The entry is stored before its hero is looked up. If the id has no static row the slot is drawn
// empty, yet RoleGenre still returns that id.
void EnterSceneSelectRolePetControl::SetRole(const ::GameFriendFightData& inEntry) {
  _GameFriendFightData = inEntry;
  const std::string id = _GameFriendFightData->Role().StaticID;
  const CharacterStaticData* row = id.empty() ? nullptr : CharacterStaticData::GetStaticData(id);
  if (!row) {
    SetRoleInfo(nullptr);
    return;
  }
  SetRoleInfo(row);
  if (!FriendName) return;
  const AccountInfo* info = _GameFriendFightData->FightAccountData.Info ? &*_GameFriendFightData->FightAccountData.Info
                                                                        : nullptr;
  const std::string name = info ? info->Name : std::string();
  FriendName->text = MarkupText::Plain(name);
  EngineHelper::SetActivity(FriendName->gameObject(), !name.empty());
  if (name.empty()) return;
  const CustomColor* colors = FriendName->gameObject()->GetComponent<CustomColor>();
  if (!colors) return;
  const auto& isFriend = StageEntryServices::Current().FriendManager.IsGameFriend;
  // Entry 0 is the colour for friends and entry 1 for everyone else, also when no friend check is
  // installed. With a single-entry list a stranger gets index 1, 1 < 1 fails, and the text keeps
  // its colour.
  const size_t index = isFriend && isFriend(info->ID()) ? 0 : 1;
  if (index < colors->ColorList.size()) FriendName->color = colors->ColorList[index];
}

// A null row means no hero and also hides the friend's name. For a lent hero the name is written
// after this call.
void EnterSceneSelectRolePetControl::SetRoleInfo(const CharacterStaticData* inRow) {
  if (inRow) {
    ShowAll(NoPlayerObjs, false);
    EngineHelper::SetActivity(RoleObj.get(), true);
    if (!inRow->Image.empty()) ItemIconControl::GetIconSrpite(inRow->Image, RoleImage.get(), nullptr);
  } else {
    ShowAll(NoPlayerObjs, true);
    EngineHelper::SetActivity(RoleObj.get(), false);
    if (FriendName) EngineHelper::SetActivity(FriendName->gameObject(), false);
  }
  SetSelectRole(false);
}

void EnterSceneSelectRolePetControl::SetPet(const std::string& inPetID) {
  // Stored before the lookup, so PetID returns the requested id even when the player does not own
  // the pet and no icon is shown.
  PetStaticID = inPetID;
  GameControl* game = GameControl::Existing();
  const ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const ItemData* pet = items && !inPetID.empty() ? items->GetPetByID(inPetID) : nullptr;
  if (!pet) {
    ShowAll(NoPetObjs, true);
    EngineHelper::SetActivity(PetIcon.get(), false);
    SetSelectPet(false);
    return;
  }
  // The icon is made once and reused for later pets. Without a prefab it stays null, and the steps
  // below pass over it.
  if (!PetIcon && PetIconPrefab) {
    engine::GameObject* icon = FileSystem::InstantiateObject(PetIconPrefab.get());
    if (icon) {
      if (PetIconParent) icon->transform()->SetParent(PetIconParent->transform(), false);
      if (!icon->GetComponent<GraphicIgnoreRaycast>()) icon->AddComponent<GraphicIgnoreRaycast>();
      engine::RectTransform* rect = icon->GetComponent<engine::RectTransform>();
      if (!rect) rect = icon->AddComponent<engine::RectTransform>();
      // Anchors and pivot at the middle with a zero offset centre the icon in its parent at 80 by
      // 80, whatever layout the prefab had.
      rect->anchorMin = {0.5f, 0.5f};
      rect->anchorMax = {0.5f, 0.5f};
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = {0, 0};
      rect->sizeDelta = {PetIconSize, PetIconSize};
      PetIcon = icon;
    }
  }
  if (PetIcon) {
    const auto& fill = StageEntryServices::Current().Pickers.SetPetIcon;
    if (fill && pet->ItemStaticData()) fill(PetIcon.get(), *pet->ItemStaticData());
    EngineHelper::SetActivity(PetIcon.get(), true);
  }
  SetSelectPet(false);
}

void EnterSceneSelectRolePetControl::OnClickRole() {
  // The slot hands itself over, so one callback can serve several slots.
  if (_IsEnable && onClickRole) onClickRole(this);
}

void EnterSceneSelectRolePetControl::OnClickPet() {
  if (_IsEnable && onClickPet) onClickPet(this);
}
