/*
 * Lists a hero's fates and draws each as a row. The list view's SetData collects the fates into
 * one array, usable partners first, and then refills the scroll list, whose cells come back
 * through DisplayItem to the row's own SetData. Both classes use the same availability test, so
 * the rows at the end of the list are the ones that draw themselves as hidden. Whether a fate is
 * locked is read from the account when its row is drawn.
 */
#include "hero/screens/training/RoleTrainingUI_Fate.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "hero/screens/HeroScreens.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

// Answers false while the game or its managers are not available, so partners then count as
// switched off.
bool IsActive(const CharacterStaticData& inPartner) {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->VersionControlManager() &&
         game->VersionControlManager()->IsVersionActive(inPartner.VersionControl);
}

}  // namespace

void RoleFateItem::SetData(const CharacterFateStaticData& inFate) {
  const CharacterStaticData* partner = CharacterStaticData::GetStaticData(inFate.PartnerID);
  // A partner that is unknown or switched off only raises the cover; the other widgets keep what
  // they last showed.
  if (!partner || !IsActive(*partner)) {
    EngineHelper::SetActivity(InvisibleObject.get(), true);
    return;
  }
  // Cells are reused, so the cover left by an earlier fate has to be taken down explicitly.
  EngineHelper::SetActivity(InvisibleObject.get(), false);
  ItemIconControl::GetIconSrpite(inFate.Icon, Icon.get(), nullptr);
  EngineHelper::SetTextValue(Title.get(), LocalizationText::Get(inFate.Name));
  EngineHelper::SetTextValue(Info.get(), LocalizationText::Get(inFate.Description));
  // Classes count from 0 and stars from 1: a required class of 3 is shown as 4 stars.
  if (IconStarControl) IconStarControl->SetData(inFate.PartnerClass + 1, partner->StarLimit);
  AccountData* account = HeroScreens::Account();
  const RoleData* owned = account ? account->GetRoleDataByID(inFate.PartnerID) : nullptr;
  // A partner the account lacks locks the fate. Once owned, a requirement of class 0 is met at
  // once, and otherwise the class must be reached: with 3 required, class 2 is locked and class 3
  // is open.
  const bool locked = owned ? inFate.PartnerClass != 0 && owned->Class < inFate.PartnerClass : true;
  EngineHelper::SetActivity(LockObject.get(), locked);
}

// The hero need not be owned. A hero without fates gets an empty list, which also clears the rows
// of the hero shown before.
void RoleTrainingUI_Fate::SetData(const std::string& inRoleID) {
  // Set up once and before the refill below; the closure reads the current array at call time, so
  // it need not be replaced for another hero.
  if (!_DrawerSet && FateList) {
    engine::Ref<RoleTrainingUI_Fate> self(this);
    FateList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
    _DrawerSet = true;
  }
  _CharacterFateStaticDataList.clear();
  if (const std::vector<const CharacterFateStaticData*>* fates = CharacterFateStaticData::GetFateListByRole(inRoleID)) {
    // Two passes over the same table keep its order within each group. With A off, B on and C on,
    // the result is B, C, A. Fates whose partner has no character row fall out of both passes.
    for (const CharacterFateStaticData* fate : *fates) {
      const CharacterStaticData* partner = CharacterStaticData::GetStaticData(fate->PartnerID);
      if (partner && IsActive(*partner)) _CharacterFateStaticDataList.push_back(fate);
    }
    for (const CharacterFateStaticData* fate : *fates) {
      const CharacterStaticData* partner = CharacterStaticData::GetStaticData(fate->PartnerID);
      if (partner && !IsActive(*partner)) _CharacterFateStaticDataList.push_back(fate);
    }
  }
  if (FateList) {
    FateList->totalCount = static_cast<int>(_CharacterFateStaticDataList.size());
    FateList->RefillCells(0);
  }
}

// The array holds borrowed pointers to table rows, and an index outside it is ignored.
void RoleTrainingUI_Fate::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_CharacterFateStaticDataList.size())) return;
  RoleFateItem* row = inCell->gameObject()->GetComponent<RoleFateItem>();
  if (row) row->SetData(*_CharacterFateStaticDataList[static_cast<size_t>(inIndex)]);
}
