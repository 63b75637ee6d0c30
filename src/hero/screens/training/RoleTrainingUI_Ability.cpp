/*
 * Fills the training panel's home view for one hero. SetData stores the hero's ID, has the
 * attributes recomputed, and then draws everything from the hero, its class row and the account in
 * one pass. The exclusive gear is the exception: SetData only gathers the list of IDs and asks the
 * scroll list to refill, and the list calls back into DisplayItem for the cells. Those callbacks
 * read the stored hero ID and gear list, so both have to be up to date before the refill. Nothing
 * here changes the account's items or sends a request.
 */
#include "hero/screens/training/RoleTrainingUI_Ability.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"
#include "hero/screens/training/TrainingViews.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/ExclusiveItem.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

// Takes a fraction, not a percentage: 0.125 becomes "12.5%".
std::string Percent(float inRate) { return StringFormat::ToString(StringFormat::MakeArg(inRate * 100.0f), "#0.0") + "%"; }
std::string TwoDecimals(float inValue) { return StringFormat::ToString(StringFormat::MakeArg(inValue), "#0.00"); }

// An index past the end of the list, or an empty entry, is skipped, so a layout with fewer rows
// simply shows fewer attributes.
void Row(const std::vector<engine::Ref<AttrItem>>& inList, size_t inIndex, const char* inKey, const std::string& inValue) {
  if (inIndex < inList.size() && inList[inIndex]) inList[inIndex]->SetData(LocalizationText::Get(inKey), inValue);
}

}  // namespace

// Copies the widget references only. The hero ID, the gear list and _DrawerSet start from their
// defaults, because a copied true flag would keep the new view from ever installing a drawer bound
// to itself.
RoleTrainingUI_Ability::RoleTrainingUI_Ability(const RoleTrainingUI_Ability& other)
    : Behaviour(other),
      ElementIcon(other.ElementIcon),
      NameText(other.NameText),
      LevelText(other.LevelText),
      ExpText(other.ExpText),
      FragmentCountText(other.FragmentCountText),
      AttackValueText(other.AttackValueText),
      AliveValueText(other.AliveValueText),
      ExpBar(other.ExpBar),
      FragmentBar(other.FragmentBar),
      IconStarControl(other.IconStarControl),
      SummonButton(other.SummonButton),
      BreakButton(other.BreakButton),
      MultipleBreakButton(other.MultipleBreakButton),
      MaxLevelMask(other.MaxLevelMask),
      AddExpRemind(other.AddExpRemind),
      AttackList(other.AttackList),
      DefenceList(other.DefenceList),
      PassiveInfoList(other.PassiveInfoList),
      ExclusiveList(other.ExclusiveList) {}

::RoleData* RoleTrainingUI_Ability::RoleData() const {
  // The hero is looked up by ID on each call instead of being kept, so the result may be null and
  // callers must check it.
  return HeroScreens::Role(_RoleID);
}

// Can be called again for the same or another hero; each call redraws from current data. If the
// hero or the account is missing, the new ID is kept but the widgets stay as they were.
void RoleTrainingUI_Ability::SetData(const std::string& inRoleID) {
  _RoleID = inRoleID;
  ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  if (!role || !account) return;
  // Must come before the reads below, which take the fight value and the attribute vector from the
  // hero.
  role->ResetAttribute(*account);
  // Installed once, and before RefillCells below, which needs it. The same closure serves later
  // heroes because DisplayItem reads the current ID and list when it is called.
  if (!_DrawerSet && ExclusiveList) {
    engine::Ref<RoleTrainingUI_Ability> self(this);
    ExclusiveList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
    _DrawerSet = true;
  }
  const CharacterStaticData* character = role->CharacterStaticData();
  const CharacterClassRefrenceStaticData* classRow = role->CharacterClassRefrenceStaticData();
  TrainingViews::SetElementIcon(*role, ElementIcon.get());
  EngineHelper::SetTextValue(NameText.get(), role->Name());
  EngineHelper::SetTextValue(LevelText.get(), StringFormat::ToString(role->Level));
  if (IconStarControl) IconStarControl->SetData(classRow ? classRow->NowStars : 0, character ? character->StarLimit : 0);

  // The same rule as the level-up view's, without the clamp at 0.
  const float progress = RoleTrainingUI_LevelUp::ExpProgress(*role, false);
  // The cast drops the fraction, so a progress of 0.999 reads "99%" and 100% appears only when the
  // level's span is really filled.
  EngineHelper::SetTextValue(ExpText.get(), StringFormat::ToString(static_cast<int32_t>(progress * 100.0f)) + "%");
  if (ExpBar) ExpBar->fillAmount = progress;

  // Without a class row both numbers are 0 and the text reads "0/0".
  const int32_t owned = classRow ? TrainingViews::OwnedCount(classRow->FragmentID) : 0;
  const int32_t need = classRow ? classRow->FragmentCount : 0;
  EngineHelper::SetTextValue(FragmentCountText.get(), StringFormat::ToString(owned) + "/" + StringFormat::ToString(need));
  // A need of 0 leaves the bar empty and avoids the division. The ratio is not capped here: 30
  // owned of 20 needed gives 1.5.
  if (FragmentBar) FragmentBar->fillAmount = need == 0 ? 0.0f : static_cast<float>(owned) / static_cast<float>(need);

  const bool maxClass = role->IsMaxClass();
  // Having exactly the needed count is enough, and a class that needs no fragments qualifies with
  // none owned.
  EngineHelper::SetActivity(SummonButton.get(), !maxClass && owned >= need);
  EngineHelper::SetActivity(MaxLevelMask.get(), role->IsMaxLevel(TrainingViews::AccountLevel()));
  GameControl* game = GameControl::Existing();
  // The managers are tested first, so while they are not available the feature counts as switched
  // off.
  const bool fragmentSwitch = game && game->AccountManager && game->VersionControlManager() &&
                              game->VersionControlManager()->IsVersionActive(VersionControlManager::RoleFragment);
  // At max class both break buttons show even with the feature switched off, while the summon
  // button above is hidden.
  EngineHelper::SetActivity(BreakButton.get(), fragmentSwitch || maxClass);
  EngineHelper::SetActivity(MultipleBreakButton.get(), fragmentSwitch || maxClass);

  // Starts from an empty set and adds the hero's attribute vector at weight 1, so the rows and the
  // alive value below all come from the same numbers. The fight value is asked of the hero itself.
  AttributeData sum;
  sum.CalculateAttr(role->CharacterAttribute().AttributeStaticData(), 1.0f);
  EngineHelper::SetTextValue(AttackValueText.get(), StringFormat::ToString(role->FightValue(nullptr, true)));
  EngineHelper::SetTextValue(AliveValueText.get(), StringFormat::ToString(sum.AliveValue()));
  // The row numbers are positions in the lists set up in the layout, so the order of the widgets
  // there must match the keys used here.
  Row(AttackList, 0, "UI_Attribute_ATTACK", StringFormat::ToString(sum.ATTACK()));
  Row(AttackList, 1, "UI_Attribute_CRT_RATE", Percent(sum.CRT_RATE()));
  Row(AttackList, 2, "UI_Attribute_CRT_DMG_Rate", Percent(sum.CRT_DMG_Rate()));
  Row(AttackList, 3, "UI_Attribute_ATK_SPEED", TwoDecimals(sum.ATK_SPEED()));
  Row(DefenceList, 0, "UI_Attribute_MAX_HP", StringFormat::ToString(sum.MAX_HP()));
  Row(DefenceList, 1, "UI_Attribute_DEFENSE", StringFormat::ToString(sum.DEFENSE()));
  Row(DefenceList, 2, "UI_Attribute_CRT_Resist_Rate", Percent(sum.CRT_Resist_Rate()));
  Row(DefenceList, 3, "UI_Attribute_SPEED", TwoDecimals(sum.SPEED()));

  // Every row is hidden first because the loop below skips some of them; otherwise texts of the
  // previously shown hero could remain.
  for (const auto& row : PassiveInfoList) EngineHelper::SetActivity(row.get(), false);
  const size_t classes = CharacterClassRefrenceStaticData::CharacterClassDataMap(role->StaticID).size();
  // White is used if the colour text cannot be converted.
  const engine::Color gold = EngineHelper::ColorFormat("FFD44E").value_or(engine::Color{1, 1, 1, 1});
  // Stops at the shorter of the two, so neither surplus rows nor surplus classes are touched.
  for (size_t i = 0; i < PassiveInfoList.size() && i < classes; ++i) {
    const CharacterClassRefrenceStaticData* passive =
        CharacterClassRefrenceStaticData::GetStaticData(role->StaticID, static_cast<int32_t>(i));
    AttrItem* item = PassiveInfoList[i].get();
    // A class without a passive text leaves its own row hidden. Later classes do not move up,
    // which keeps the row number equal to the class number.
    if (!passive || passive->PassiveInfo.empty() || !item) continue;
    EngineHelper::SetActivity(item, true);
    item->SetData(LocalizationText::Get(passive->PassiveInfoTitle), LocalizationText::Get(passive->PassiveInfo));
    // Passives of classes above the hero's are grey and the rest gold. For a hero of class 2,
    // classes 0 to 2 are gold and class 3 onward is grey.
    if (item->AttrValue_1)
      item->AttrValue_1->color = role->Class < passive->Class ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : gold;
  }

  // Replaced before the count and the refill below, since DisplayItem indexes into this list while
  // the cells are being filled.
  _ExclusiveEquips = EquipClassStaticData::GetExclusiveItems(inRoleID, true, -1);
  if (ExclusiveList) {
    ExclusiveList->totalCount = static_cast<int>(_ExclusiveEquips.size());
    ExclusiveList->RefillCells(0);
  }

  bool ownsExpItem = false;
  for (const ItemData& item : account->Items)
    if (const ItemStaticData* row = item.ItemStaticData(); row && row->IsRoleExpItem()) ownsExpItem = true;
  // The reminder needs both conditions: the hero can still gain levels at the account's level, and
  // the account holds at least one kind of hero experience item.
  EngineHelper::SetActivity(AddExpRemind.get(), !role->IsMaxLevel(account->NowLevel()) && ownsExpItem);
}

// Called by the scroll list through the closure set in SetData. An index outside the current gear
// list is ignored, leaving the cell untouched.
void RoleTrainingUI_Ability::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_ExclusiveEquips.size())) return;
  // The gear component may sit on the cell itself or below it; the cell is tried first, then the
  // first match among its children. With neither, nothing is drawn.
  ExclusiveItem* slot = inCell->gameObject()->GetComponent<ExclusiveItem>();
  if (!slot) {
    std::vector<ExclusiveItem*> found = inCell->gameObject()->GetComponentsInChildren<ExclusiveItem>(true);
    slot = found.empty() ? nullptr : found.front();
  }
  if (slot) slot->SetData(_RoleID, _ExclusiveEquips[static_cast<size_t>(inIndex)]);
}
