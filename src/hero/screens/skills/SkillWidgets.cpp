/*
 * Draws skills as icons, alone, in a page row or three abreast, and marks which of the three a
 * waiting skill may replace. Both kinds of row pass their data to the icon's SetData, which copies
 * the hero and skill, so the icon keeps no pointer to the caller's records. Clicks return that
 * copy through a stored callback. Redrawing clears the selection and swap marks, so SetSelected
 * and ProcessChange belong after SetData. A simpler icon just loads a picture by genre.
 */
#include "hero/screens/skills/SkillWidgets.h"

#include "battle/model/SkillStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/screens/HeroScreens.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"

#include <string>

void SkillIconControl::SetSelected(bool inValue) { EngineHelper::SetActivity(SelectObj.get(), inValue); }

// The active flag of SelectObj is the selection state itself; an icon without that object reads as
// unselected whatever SetSelected was given.
bool SkillIconControl::Selected() const { return SelectObj && SelectObj->activeSelf(); }

void SkillIconControl::SetData(const RoleData* inRoleData, const ::SkillData* inSkillData, const GenreSet* inEndGenres,
                               const GenreSet* inEquipSkills, const SkillManager::MaterialMap& inMatItems,
                               std::function<void(const ::SkillData&)> inCallback, bool dynamicShowHide) {
  const SkillStaticData* row = inSkillData ? inSkillData->StaticData() : nullptr;
  // A missing hero, skill or table row hides the whole icon; the three-icon row relies on this to
  // blank a place by passing null.
  if (!inRoleData || !row) {
    gameObject()->SetActive(false);
    return;
  }
  _RoleData = *inRoleData;
  _SkillData = *inSkillData;
  onClick = std::move(inCallback);
  if (SkillNameText) SkillNameText->text = row->NAME();
  if (LevelText) LevelText->text = std::to_string(inSkillData->Level);
  const AccountData* account = HeroScreens::Account();
  // The label lookup gets the caller's pointer and not the _SkillData copy, since a copy yields no
  // label.
  if (EquipSkillNumText) EquipSkillNumText->text = account ? account->Skills.RomanNumText(inSkillData) : std::string();
  if (Icon) ItemIconControl::GetIconSrpite(row->IconFullName(), Icon.get(), nullptr);
  const int money = account && account->Info ? account->Info->Money : 0;
  EngineHelper::SetActivity(Remind.get(), SkillManager::CanUpgradeSkill(*inRoleData, inSkillData, money, inMatItems));
  EngineHelper::SetActivity(SelectObj.get(), false);
  EngineHelper::SetActivity(CanChange.get(), false);
  EngineHelper::SetActivity(NoChange.get(), false);
  // Without the flag, the line, equip, level and lock objects keep the state they had. With it,
  // Level 0 shows LockObj and hides LevelObj, and Level 3 does the reverse; a null genre set hides
  // the object that depends on it.
  if (dynamicShowHide) {
    if (SkillNameText) EngineHelper::SetActivity(SkillNameText->gameObject(), true);
    EngineHelper::SetActivity(LineObj.get(), inEndGenres && !inEndGenres->contains(inSkillData->Genre));
    EngineHelper::SetActivity(EquipObjRoot.get(), inEquipSkills && inEquipSkills->contains(inSkillData->Genre));
    EngineHelper::SetActivity(LevelObj.get(), inSkillData->Level > 0);
    EngineHelper::SetActivity(LockObj.get(), inSkillData->Level == 0);
  }
  gameObject()->SetActive(true);
}

void SkillIconControl::OnClick() {
  if (onClick && _SkillData) onClick(*_SkillData);
}

void SkillSetupInfoUI::SetData(const RoleData* inRoleData, const ::SkillData* inSkillData,
                               const SkillIconControl::GenreSet* inEndGenres,
                               const SkillIconControl::GenreSet* inEquipSkills,
                               const SkillManager::MaterialMap& inMatItems, float /*inPlusRate*/) {
  if (!inSkillData) return;
  _SkillData = *inSkillData;
  const SkillStaticData* row = inSkillData->StaticData();
  if (SkillNameText) SkillNameText->text = row ? row->NAME() : std::string();
  EngineHelper::SetActivity(SkillAttackUpObj.get(), false);
  EngineHelper::SetActivity(LockObj.get(), false);
  if (SkillItemIconControl) {
    // Activation has to come before SetData: Lock may have hidden the icon, and SetData hides it
    // again when the hero or table row is missing. The null callback makes clicks on this icon do
    // nothing.
    SkillItemIconControl->gameObject()->SetActive(true);
    SkillItemIconControl->SetData(inRoleData, inSkillData, inEndGenres, inEquipSkills, inMatItems, nullptr, false);
  }
  AssetBundleControl::ResetFont(gameObject());
}

void SkillSetupInfoUI::Lock(std::string_view inLockMessage) {
  // Makes SkillData() return null, so a locked place no longer reports the skill it showed before.
  _SkillData.reset();
  if (SkillNameText) SkillNameText->text = std::string(inLockMessage);
  EngineHelper::SetActivity(SkillAttackUpObj.get(), false);
  EngineHelper::SetActivity(LockObj.get(), true);
  if (SkillItemIconControl) SkillItemIconControl->gameObject()->SetActive(false);
}

void SkillListObject::SetData(const RoleData* inRoleData, const UISkillData& inUISkillData,
                              const SkillIconControl::GenreSet* inEndGenres,
                              const SkillIconControl::GenreSet* inEquipSkills,
                              const SkillManager::MaterialMap& inMatItems, std::function<void(const SkillData&)> onClick) {
  // The pointers reach into inUISkillData and serve for this call alone; an empty optional becomes
  // null, which hides that icon.
  const auto ptr = [](const std::optional<SkillData>& data) { return data ? &*data : nullptr; };
  SetData(inRoleData, ptr(inUISkillData.LeftData), ptr(inUISkillData.CenterData), ptr(inUISkillData.RightData),
          inEndGenres, inEquipSkills, inMatItems, std::move(onClick));
}

void SkillListObject::SetData(const RoleData* inRoleData, const SkillData* inLeftData, const SkillData* inCenterData,
                              const SkillData* inRightData, const SkillIconControl::GenreSet* inEndGenres,
                              const SkillIconControl::GenreSet* inEquipSkills,
                              const SkillManager::MaterialMap& inMatItems, std::function<void(const SkillData&)> onClick) {
  const auto place = [this](engine::Ref<SkillIconControl>& icon, const engine::Ref<engine::GameObject>& anchor) {
    // An icon is made once and then redrawn by later calls. With no template it stays null and
    // draw skips it.
    if (icon || !SkillIconPrefab) return;
    EngineHelper::DestroyAllChild(anchor.get());
    engine::GameObject* made = FileSystem::InstantiateObject(SkillIconPrefab.get());
    if (!made) return;
    if (anchor) made->transform()->SetParent(anchor->transform(), false);
    icon = made->GetComponent<SkillIconControl>();
  };
  place(LeftIcon, Left);
  place(CenterIcon, Center);
  place(RightIcon, Right);
  const auto draw = [&](const engine::Ref<SkillIconControl>& icon, const SkillData* data) {
    // onClick is copied for each icon; moving it here could leave the later ones without a
    // callback.
    if (icon) icon->SetData(inRoleData, data, inEndGenres, inEquipSkills, inMatItems, onClick, true);
  };
  draw(LeftIcon, inLeftData);
  draw(CenterIcon, inCenterData);
  draw(RightIcon, inRightData);
}

void SkillListObject::ProcessChange(const SkillData* inWaitSelectSkillData) {
  if (!inWaitSelectSkillData) return;
  for (const engine::Ref<SkillIconControl>* icon : {&LeftIcon, &CenterIcon, &RightIcon}) {
    const SkillData* shown = *icon ? (*icon)->SkillData() : nullptr;
    // Unlearned skills are passed over. With genre "A" waiting, a learned "A" gets NoChange and a
    // learned "B" gets CanChange, while a "B" at Level 0 keeps its marks as they were.
    if (!shown || shown->Level <= 0) continue;
    const bool same = shown->Genre == inWaitSelectSkillData->Genre;
    EngineHelper::SetActivity((*icon)->CanChange.get(), !same);
    EngineHelper::SetActivity((*icon)->NoChange.get(), same);
  }
}

void SkillListObject::HideChange() {
  for (const engine::Ref<SkillIconControl>* icon : {&LeftIcon, &CenterIcon, &RightIcon}) {
    if (!*icon) continue;
    EngineHelper::SetActivity((*icon)->CanChange.get(), false);
    EngineHelper::SetActivity((*icon)->NoChange.get(), false);
  }
}

void SimpleSkillIconControl::SetData(const std::string& inSkillID) {
  // Stored before the lookup, so a host can still read the ID on a click when the genre has no
  // row; the picture then stays as it was.
  SkillID = inSkillID;
  const SkillStaticData* row = SkillStaticData::GetFirstStaticDataByGenre(inSkillID);
  if (!row) return;
  // The load may end after this control is gone, so the callback holds its own Ref to the image
  // instead of this.
  engine::Ref<engine::Image> icon = Icon;
  FileSystem::Instance().LoadSpriteAsync(row->IconFullName(), [icon](std::shared_ptr<engine::Sprite> sprite) {
    if (icon && sprite) icon->sprite = std::move(sprite);
  });
}

void SimpleSkillIconControl::OnClick() {
  if (onClick) onClick(this);
}
