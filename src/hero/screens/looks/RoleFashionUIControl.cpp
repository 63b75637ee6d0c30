/*
 * Shows one hero's skins in a centring list and keeps the text, buttons and lobby model in step
 * with the centred one. SetData picks the hero, stores its skin list on first use and refills the
 * scroll list, which works through DisplayItem to fill a cell and OnChangeTarget when the centre
 * moves. A tap only scrolls: SkinID and the model follow when the list reports its new centre.
 * OnSetSkin and OnGoStore then act on SkinID. Callbacks kept by others hold an engine::Ref and
 * test it before use.
 */
#include "hero/screens/looks/RoleFashionUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/RoleManager.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "startup/model/AccountData.h"
#include "store/screens/CustomStoreUIControl.h"
#include "store/screens/StoreUIControl.h"
#include "tables/LocalizationText.h"

namespace {

// A skin id with a row; null for an empty id or one without.
const FashionStaticData* RowOf(const std::string& inID) {
  if (inID.empty()) return nullptr;
  const FashionStaticData& row = FashionStaticData::GetStaticData(inID);
  // A lookup that matches nothing is recognised by the empty ID of the row it gives back.
  return row.ID.empty() ? nullptr : &row;
}

// The arrival step runs before the bar is given the panel, and may be empty. Callers name T
// themselves, since it cannot be deduced from an empty step.
template <class T>
void ShowOnBar(std::string_view inName, std::function<void(T*)> inArrived) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<T>(std::string(inName), true, [inArrived = std::move(inArrived)](T* panel) {
    if (!panel) return;
    if (inArrived) inArrived(panel);
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
  });
}

}  // namespace

bool RoleFashionUIControl::IsOwnedSkin(const FashionStaticData& inRow) {
  // The hero comes from the row, not from a screen, so cells can ask without knowing which hero is
  // shown. Without a hero record even a default skin is not owned.
  const ::RoleData* hero = HeroScreens::Role(inRow.Role);
  return hero && (inRow.IsDefaultID() || hero->SkinIDs.contains(inRow.ID));
}

void RoleFashionItem::SetData(const std::string& inFashionID) {
  // Stored before the row check, so clicks and the selection marks use the new id even when the
  // row is missing.
  _FashionID = inFashionID;
  const FashionStaticData* row = RowOf(inFashionID);
  if (!row) return;
  FileSystem::Instance().LoadSpriteAsync(row->SkinImageFullName(),
                                         [image = SkinImage](std::shared_ptr<engine::Sprite> sprite) {
                                           if (image) image->sprite = std::move(sprite);
                                         });
  EngineHelper::SetTextValue(SkinName.get(), LocalizationText::Get(row->SkinName));
  EngineHelper::SetActivity(OwnedObject.get(), RoleFashionUIControl::IsOwnedSkin(*row));
}

void RoleFashionItem::OnClick() {
  if (onClick) onClick(_FashionID);
}

::RoleData* RoleFashionUIControl::RoleData() const { return HeroScreens::Role(NowRoleID); }

// Never builds a list: null means SetData has not yet run for this hero. The pointer stays valid
// when other heroes are added, because std::map does not move its entries.
const std::vector<const FashionStaticData*>* RoleFashionUIControl::StoredList() const {
  auto it = SkinDataMap.find(NowRoleID);
  return it == SkinDataMap.end() ? nullptr : &it->second;
}

void RoleFashionUIControl::SetData(const std::string& nowRoleID) {
  // Set first, because RoleData and StoredList both look up by it, also from the list callbacks.
  NowRoleID = nowRoleID;
  auto it = SkinDataMap.find(NowRoleID);
  if (it == SkinDataMap.end()) {
    const AccountData* account = HeroScreens::Account();
    it = SkinDataMap
             .emplace(NowRoleID, FashionStaticData::GetStaticDataListByRole(
                                     NowRoleID, account ? account->VersionControlInfo : std::string()))
             .first;
  }
  const std::vector<const FashionStaticData*>& skins = it->second;
  const ::RoleData* hero = RoleData();
  // The extra one is the default skin, which SkinIDs does not list: two bought skins over five
  // rows read "3/5". A hero not owned counts 0.
  const size_t owned = hero ? hero->SkinIDs.size() + 1 : 0;
  EngineHelper::SetTextValue(SkinCount.get(), StringFormat::ToString(static_cast<int32_t>(owned)) + "/" +
                                                  StringFormat::ToString(static_cast<int32_t>(skins.size())));
  engine::Ref<RoleFashionUIControl> self(this);
  if (CenterScrollRect) {
    CenterScrollRect->ItemDisplayAction = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
    CenterScrollRect->ChangeTargetAction = [self](engine::Transform* cell, int index) {
      if (self) self->OnChangeTarget(cell, index);
    };
  }
  // A hero not owned starts at the first row. For an owned one the start is the row it wears, or
  // -1 if that is not listed: with rows 1, 501, 502 and 502 worn it is 2.
  int start = 0;
  if (hero) {
    EngineHelper::SetActivity(RoleChangeObject.get(), true);
    // An empty worn id makes SetInfo return early; SkinID then changes when the list reports its
    // centre.
    SetInfo(hero->SkinID);
    start = -1;
    for (size_t i = 0; i < skins.size(); ++i) {
      const bool match = hero->SkinID.empty() ? skins[i]->IsDefaultID() : skins[i]->ID == hero->SkinID;
      if (match) {
        start = static_cast<int>(i);
        break;
      }
    }
  } else {
    EngineHelper::SetActivity(RoleChangeObject.get(), false);
    if (!skins.empty()) SetInfo(skins.front()->ID);
  }
  if (CenterScrollRect) {
    // The count and both callbacks must be in place before the refill, which uses them.
    CenterScrollRect->totalCount = static_cast<int>(skins.size());
    CenterScrollRect->RefillCells(start);
  }
}

void RoleFashionUIControl::SetInfo(const std::string& inFashionID) {
  const FashionStaticData* row = RowOf(inFashionID);
  if (!row) return;
  SkinID = inFashionID;
  EngineHelper::SetTextValue(Info.get(), LocalizationText::Get(row->Info));
  // Both go off first, so a skin not owned shows neither. An owned skin then gets exactly one: if
  // the hero's worn id is empty, a default skin shows Used and 501 shows Use.
  EngineHelper::SetActivity(UseButton.get(), false);
  EngineHelper::SetActivity(UsedButton.get(), false);
  const ::RoleData* hero = RoleData();
  if (hero && IsOwnedSkin(*row)) {
    if (hero->SkinID.empty()) {
      EngineHelper::SetActivity(UseButton.get(), !row->IsDefaultID());
      EngineHelper::SetActivity(UsedButton.get(), row->IsDefaultID());
    } else {
      EngineHelper::SetActivity(UseButton.get(), SkinID != hero->SkinID);
      EngineHelper::SetActivity(UsedButton.get(), SkinID == hero->SkinID);
    }
  }
  if (!CenterScrollRect) return;
  // Hidden cells are included, so a cell that is shown again carries the right marks.
  for (RoleFashionItem* cell : CenterScrollRect->gameObject()->GetComponentsInChildren<RoleFashionItem>(true)) {
    EngineHelper::SetActivity(cell->DisableObject.get(), cell->FashionID() != SkinID);
    EngineHelper::SetActivity(cell->SelectObject.get(), cell->FashionID() == SkinID);
  }
}

void RoleFashionUIControl::Set3D(const std::string& theRoleID) {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* showroom =
      lobby ? lobby->gameObject()->GetComponent<Game::LobbyCharacterControl>() : nullptr;
  if (!showroom) return;
  // Uses SkinID as it stands, so SetInfo has to run before this.
  showroom->ChangeCharacter(CharacterStaticData::GetStaticData(theRoleID), Game::LobbyCameraMode::Equip, SkinID);
}

void RoleFashionUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  const std::vector<const FashionStaticData*>* skins = StoredList();
  if (NowRoleID.empty() || !inCell || !skins || inIndex < 0 || inIndex >= static_cast<int>(skins->size())) return;
  RoleFashionItem* item = inCell->gameObject()->GetComponent<RoleFashionItem>();
  if (!item) return;
  engine::Ref<RoleFashionUIControl> self(this);
  // Replaced at each fill. The cell passes its own id, so the handler does not depend on the
  // cell's index.
  item->onClick = [self](const std::string& id) {
    if (self) self->OnSelectSkin(id);
  };
  item->SetData((*skins)[static_cast<size_t>(inIndex)]->ID);
}

void RoleFashionUIControl::OnChangeTarget(engine::Transform* inCell, int /*inIndex*/) {
  const std::vector<const FashionStaticData*>* skins = StoredList();
  if (!skins || skins->empty()) {
    EngineHelper::SetActivity(UseButton.get(), false);
    return;
  }
  if (!inCell || !inCell->gameObject()->activeSelf()) return;
  RoleFashionItem* item = inCell->gameObject()->GetComponent<RoleFashionItem>();
  if (!item) return;
  // The id is read from the centred cell itself. SetInfo comes first because Set3D dresses the
  // model in SkinID.
  SetInfo(item->FashionID());
  Set3D(NowRoleID);
}

void RoleFashionUIControl::OnSelectSkin(const std::string& inSkinID) {
  const std::vector<const FashionStaticData*>* skins = StoredList();
  // Stays -1 for an id not in the list, and is passed on as such.
  int index = -1;
  if (skins)
    for (size_t i = 0; i < skins->size(); ++i)
      if ((*skins)[i]->ID == inSkinID) {
        index = static_cast<int>(i);
        break;
      }
  if (CenterScrollRect) CenterScrollRect->ProcessCenter(index, true);
}

void RoleFashionUIControl::OnSetSkin() {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->RoleManager()) return;
  engine::Ref<RoleFashionUIControl> self(this);
  // The buttons change only on an accepted answer; by then the screen may be gone, hence the check
  // of self.
  game->RoleManager()->ChangeSkin(NowRoleID, SkinID, [self](bool ok) {
    if (!ok || !self) return;
    EngineHelper::SetActivity(self->UseButton.get(), false);
    EngineHelper::SetActivity(self->UsedButton.get(), true);
  });
}

void RoleFashionUIControl::OnGoStore() {
  const FashionStaticData* row = RowOf(SkinID);
  if (!row) return;
  // The source is a plain number in the table; one that matches no case does nothing.
  switch (static_cast<FashionStaticData::eSource>(row->Source)) {
    case FashionStaticData::eSource::None:
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_Fashion_NoSource"));
      break;
    case FashionStaticData::eSource::Store:
      ShowOnBar<StoreUIControl>(StoreUIControl::Name, [](StoreUIControl* store) {
        // Shown once already; its show step runs again to open on the
        // dynamic page.
        store->IsDynamicStore = true;
        store->RefreshOnEnable();
      });
      break;
    case FashionStaticData::eSource::CustomStore:
      ShowOnBar<CustomStoreUIControl>(CustomStoreUIControl::Name, {});
      break;
  }
}

void RoleFashionUIControl::OnChangeRole(bool isRight) {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->RoleManager()) return;
  // Built anew at each press, so heroes gained since the last one are included.
  SortRoleDataList = game->RoleManager()->SortRoleList(false);
  const int n = static_cast<int>(SortRoleDataList.size());
  if (n == 0) return;
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (SortRoleDataList[static_cast<size_t>(k)].StaticID == NowRoleID) i = k;
  // With two heroes, left from index 0 gives -1 and wraps to 1, and right from 1 gives 2 and wraps
  // to 0. A hero not in the list starts from -1, so right leads to the first and left to the last.
  i += isRight ? 1 : -1;
  if (i < 0) i = n - 1;
  if (i >= n) i = 0;
  SetData(SortRoleDataList[static_cast<size_t>(i)].StaticID);
  // Told after SetData, so RoleData already finds the new hero.
  if (onChangeRole)
    if (const ::RoleData* hero = RoleData()) onChangeRole(*hero);
}

// Brings buttons and marks up to date with the account when the screen is shown again. Before any
// skin is centred SkinID is empty and nothing happens.
void RoleFashionUIControl::OnEnable() { SetInfo(SkinID); }
