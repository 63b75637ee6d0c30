/*
 * Fills one fate cell from its table row: texts, partner portraits, stars, shade and the text
 * colour that tells an active fate from an inactive one. PetFateItem::SetData passes the partner
 * ids to the portraits in order, and both classes take ownership from PetFateIcon::OwnedPet. That
 * is read from the account at fill time, so a cell must be filled again after the account changes.
 */
#include "pets/screens/PetFateItem.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "pets/PetFateManager.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>

// The result points into the account's item list, so use it at once and do not keep it across a
// change of that list.
const ItemData* PetFateIcon::OwnedPet(std::string_view inPetID) {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  if (!account || inPetID.empty()) return nullptr;
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsPetType() && row->Value == inPetID) return &item;
  }
  return nullptr;
}

void PetFateIcon::SetData(const std::string& inPetID, const std::string& inCondition) {
  const ItemStaticData* record = nullptr;
  for (const ItemStaticData* row : ItemStaticData::GetAllPetStaticData(""))
    if (row->Value == inPetID) {
      record = row;
      break;
    }
  if (record) {
    if (Icon) ItemIconControl::GetItemIcon(record, Icon.get());
    if (Frame) ItemIconControl::GetIconBackgroundSprites(record->Color, Frame.get());
  } else {
    // The portrait may have shown another pet before, so its old sprites are cleared.
    if (Icon) Icon->sprite = nullptr;
    if (Frame) Frame->sprite = nullptr;
  }
  EngineHelper::SetActivity(MaskObject.get(), OwnedPet(inPetID) == nullptr);
  if (NeedAwakeText) {
    NeedAwakeText->text = inCondition;
    NeedAwakeText->gameObject()->SetActive(!inCondition.empty());
  }
}

std::vector<std::string> PetFateItem::Partners(const PetFateStaticData& inFate) {
  std::vector<std::string> partners = inFate.PartnerIDs();
  // Blank ids go first so that portraits fill without gaps: "12", "", "13" gives two partners at 0
  // and 1.
  std::erase_if(partners, [](const std::string& id) { return id.empty(); });
  return partners;
}

void PetFateItem::SetData(const PetFateStaticData& inFate) {
  if (FateNameText) FateNameText->text = LocalizationText::Get(inFate.FateName);
  if (FateInfo) FateInfo->text = LocalizationText::Get(inFate.FateInfo);
  const std::vector<std::string> partners = Partners(inFate);
  for (std::size_t i = 0; i < PetFateIconList.size(); ++i) {
    PetFateIcon* icon = PetFateIconList[i].get();
    if (!icon) continue;
    // With two partners and four portraits, 2 and 3 are hidden; partners beyond the last portrait
    // are dropped.
    icon->gameObject()->SetActive(i < partners.size());
    if (i < partners.size()) icon->SetData(partners[i], "");
  }
  const std::string first = partners.empty() ? std::string() : partners.front();
  const PetStaticData* firstRow = PetStaticData::GetPetStaticData(first);
  if (IconStarControl) IconStarControl->SetData(inFate.Class + 1, firstRow ? firstRow->StarLimit : 0);
  const ItemData* owned = PetFateIcon::OwnedPet(first);
  // An equal class is enough: for a fate of class 2, a pet of class 1 is shaded and one of class 2
  // is not.
  const bool low = !owned || !owned->PetData || owned->PetData->Class < inFate.Class;
  EngineHelper::SetActivity(MaskObject.get(), low);

  bool active = false;
  GameControl* game = GameControl::Existing();
  if (PetFateManager* fates = game && game->AccountManager ? game->AccountManager->PetFateManager.get() : nullptr) {
    const std::vector<std::string>* ids = fates->GetPetFateData(false).PetFateMap.Find(inFate.PetID);
    active = ids && std::find(ids->begin(), ids->end(), inFate.FateID) != ids->end();
  }
  if (FateInfo) FateInfo->color = active ? ActiveColor : InactiveColor;
}
