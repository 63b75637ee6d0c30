/*
 * Shows one skill of one hero: its name, damage, description, level and the price of the next
 * level. SetData copies the hero and the skill into the panel and draws from them; the buttons
 * later pass the held skill to the owner's callbacks, which do the real work. Money and materials
 * are read from the account when needed, not stored. Hiding the panel calls onDisable, and showing
 * it again works out anew whether an upgrade is possible.
 */
#include "hero/screens/skills/SkillInfoUIControl.h"

#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/SkillManager.h"
#include "hero/model/CharacterData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {

SkillManager* Skills() {
  ::AccountManager* root = HeroScreens::Root();
  return root ? root->SkillManager.get() : nullptr;
}

// Gives 0 without an account, so a price above zero then counts as out of reach.
int Money() {
  const AccountData* account = HeroScreens::Account();
  return account && account->Info ? account->Info->Money : 0;
}

}  // namespace

// Judges the copies held by the panel, so it is false until SetData has supplied both a hero and a
// skill. Money and materials are read at the time of the call.
bool SkillInfoUIControl::CanUpgrade() const {
  const SkillManager* skills = Skills();
  return skills && _RoleData && _SkillData &&
         SkillManager::CanUpgradeSkill(*_RoleData, &*_SkillData, Money(), skills->MaterialItemMap());
}

// Replaces {n} and {n:format} by the value at index n and turns doubled braces into single ones:
// "{1} of {{x}}" with 10 and 20 becomes "20 of {x}". Text put in is not scanned again, and
// whatever does not parse is copied unchanged.
std::string SkillInfoUIControl::FillDescription(std::string_view inText, const std::vector<int>& inValues) {
  std::string out;
  out.reserve(inText.size());
  for (size_t i = 0; i < inText.size();) {
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as a
    // value.
    if (inText[i] == '{' && i + 1 < inText.size() && inText[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    if (inText[i] == '}' && i + 1 < inText.size() && inText[i + 1] == '}') {
      out.push_back('}');
      i += 2;
      continue;
    }
    if (inText[i] == '{') {
      const size_t close = inText.find('}', i);
      size_t digits = i + 1;
      while (digits < inText.size() && std::isdigit(static_cast<unsigned char>(inText[digits]))) ++digits;
      // Requires one to three digits followed directly by a closing brace or a colon. The limit on
      // digits also keeps std::stoul within its range.
      if (close != std::string_view::npos && digits > i + 1 && digits < inText.size() &&
          (inText[digits] == '}' || inText[digits] == ':') &&
          digits - i - 1 < 4) {
        const size_t index = std::stoul(std::string(inText.substr(i + 1, digits - i - 1)));
        if (index < inValues.size()) {
          // In "{0:D5}" the colon is at 2 and the closing brace at 5, so the format is the two
          // characters from 3 on, "D5". A plain {0} gets an empty format.
          const std::string_view format =
              inText[digits] == ':' ? inText.substr(digits + 1, close - digits - 1) : std::string_view();
          out += StringFormat::ToString(FormatArg(static_cast<std::int32_t>(inValues[index])), format);
          i = close + 1;
          continue;
        }
      }
    }
    // An index with no value also ends up here: the brace is copied as it is and the rest follows
    // as ordinary text.
    out.push_back(inText[i]);
    ++i;
  }
  return out;
}

// Works out the damage numbers for the description, in the order of the skill's trigger list. A
// skill without a table row gives an empty list.
std::vector<int> SkillInfoUIControl::DescriptionValues(const ::SkillData& inSkill, const CharacterData& inHero) {
  std::vector<int> values;
  const SkillStaticData* row = inSkill.StaticData();
  if (!row) return values;
  const CharacterData* hero = &inHero;
  const float attack = static_cast<float>(hero->Attr.ATTACK());
  for (const SkillTriggerStaticData* trigger : row->GetTriggerStaticDataList()) {
    // A skipped trigger takes no place in the list, so the later ones move up: with rates 1.2, 0
    // and 0.5, {1} shows the third trigger.
    if (!trigger || trigger->DMG_RATE == 0.0f) continue;
    const SkillStaticData* own = trigger->SkillStaticData();
    int32_t level = 0;
    // The rate comes from the trigger's own skill where it has one, otherwise from the skill being
    // described.
    const float r = hero->GetSkillRate(own ? *own : *row, level);
    values.push_back(static_cast<int>(
        std::floor(attack * (r * trigger->DMG_RATE) + r * static_cast<float>(trigger->DMG_CONSTANT))));
  }
  return values;
}

void SkillInfoUIControl::SetData(std::shared_ptr<engine::Sprite> inRoleIcon, const ::SkillData* inSkillData,
                                 const RoleData* inRoleData) {
  // Both copies are stored before anything is drawn, because CanUpgrade below reads them. A null
  // skill clears the old record, so the buttons have nothing to pass on.
  _RoleData = inRoleData ? std::optional<RoleData>(*inRoleData) : std::nullopt;
  _SkillData = inSkillData ? std::optional<::SkillData>(*inSkillData) : std::nullopt;
  if (!inSkillData) {
    gameObject()->SetActive(false);
    return;
  }
  const SkillStaticData* row = inSkillData->StaticData();
  if (TitleNameText) TitleNameText->text = row ? row->NAME() : std::string();
  if (RoleIcon) RoleIcon->sprite = std::move(inRoleIcon);
  if (Icon && row) ItemIconControl::GetIconSrpite(row->IconFullName(), Icon.get(), nullptr);
  const bool can = CanUpgrade();
  EngineHelper::SetActivity(Remind.get(), can);
  const int32_t maxLevel = SkillUpgradeStaticData::GetMaxLevel(inSkillData->Genre);
  if (LevelText)
    LevelText->text = LocalizationText::GetFormat("UI_Skill_Level", std::to_string(inSkillData->Level) + "/" +
                                                                        std::to_string(maxLevel));
  if (row) {
    const float rate = SkillLevelGroupStaticData::GetRate(row->LevelGroup, inSkillData->Level);
    if (DamageText)
      DamageText->text = std::to_string(static_cast<int>(std::floor(row->HurtRateOnUI * 100.0f * rate))) + "% " +
                         LocalizationText::Get("UI_Attribute_ATK_RATE");
    for (size_t i = 0; i < AttrIconList.size(); ++i) {
      if (!AttrIconList[i]) continue;
      // The first icon shows the skill's type; further ones in the template are switched off.
      if (i == 0) {
        ItemIconControl::GetIconElementSprites(row->Type(), AttrIconList[i].get(), nullptr);
        AttrIconList[i]->gameObject()->SetActive(true);
      } else {
        AttrIconList[i]->gameObject()->SetActive(false);
      }
    }
    if (SpText) SpText->text = row->SPRateTip();
    if (SkillDesc) {
      AccountData* account = HeroScreens::Account();
      // Stays empty without an account or a hero, and the placeholders then remain visible in the
      // text.
      std::vector<int> values;
      // The numbers of the hero as it fights: gear, runes, pet and bonuses.
      if (account && _RoleData)
        if (const std::shared_ptr<CharacterData> hero = _RoleData->CreateCharacterData(*account))
          values = DescriptionValues(*inSkillData, *hero);
      // At most six numbers are used, so {6} and higher are left as written.
      if (values.size() > 6) values.resize(6);
      SkillDesc->text = FillDescription(row->TIP(), values);
    }
  }
  EngineHelper::SetActivity(LevelUpOff.get(), !can);
  const SkillUpgradeStaticData* next = inSkillData->UpgradeStaticData();
  // A skill at level 0, at its top level or without a next row shows no upgrade block. Being short
  // of money does not hide it: the block and LevelUpOff can both be on.
  if (inSkillData->Level != 0 && next && maxLevel != inSkillData->Level) {
    EngineHelper::SetActivity(LevelUpObj.get(), true);
    EngineHelper::SetActivity(LevelUpButton.get(), true);
    // The requirement belongs to the next level's row: a hero at level 10 facing a RoleLevel of 25
    // sees the limit text.
    const bool heroShort = _RoleData && _RoleData->Level < next->RoleLevel;
    EngineHelper::SetActivity(LimitLvObj.get(), heroShort);
    if (heroShort && LimitLvText) LimitLvText->text = LocalizationText::GetFormat("UI_Hero_Level", next->RoleLevel);
    if (CostMoneyText) {
      CostMoneyText->text = std::to_string(next->CostMoney);
      CostMoneyText->color = Money() < next->CostMoney ? NoColor : OkColor;
    }
    // The icons are made on the first skill that shows a price and reused afterwards.
    if (MatIconList.empty()) {
      for (const engine::Ref<engine::GameObject>& anchor : MatIconParentList) {
        EngineHelper::DestroyAllChild(anchor.get());
        engine::GameObject* made = ItemIconPrefab ? FileSystem::InstantiateObject(ItemIconPrefab.get()) : nullptr;
        if (made && anchor) made->transform()->SetParent(anchor->transform(), false);
        // A null entry is stored when no icon could be made, so that the index still matches the
        // anchor's.
        MatIconList.emplace_back(made ? made->GetComponent<ItemIconControl>() : nullptr);
      }
    }
    const std::string* mats[3] = {&next->mat1, &next->mat2, &next->mat3};
    const int32_t costs[3] = {next->cost1, next->cost2, next->cost3};
    for (size_t k = 0; k < 3; ++k) {
      // A template with fewer than three slots gives null for the missing parts, which
      // ProcessMatItem accepts.
      const auto at = [k](const auto& list) { return k < list.size() ? list[k].get() : nullptr; };
      ProcessMatItem(at(MatMaskList), at(MatIconList), at(MatCountList), ItemStaticData::GetStaticData(*mats[k]),
                     costs[k]);
    }
  } else {
    EngineHelper::SetActivity(LevelUpObj.get(), false);
    EngineHelper::SetActivity(LevelUpButton.get(), false);
    EngineHelper::SetActivity(LimitLvObj.get(), false);
  }
  AssetBundleControl::ResetFont(gameObject());
}

// Fills one material slot; any of the three parts may be null. The mask covers a slot that needs
// nothing as well as one with too few items.
void SkillInfoUIControl::ProcessMatItem(engine::GameObject* inMask, ItemIconControl* inIcon, engine::Text* inCountText,
                                        const ItemStaticData* inMatItemData, int inCostCount) {
  if (!inMatItemData || inCostCount < 1) {
    EngineHelper::SetActivity(inMask, true);
    if (inIcon) EngineHelper::SetActivity(inIcon->gameObject(), false);
    if (inCountText) EngineHelper::SetActivity(inCountText->gameObject(), false);
    return;
  }
  ::AccountManager* root = HeroScreens::Root();
  const ItemData* held = root && root->ItemManager ? root->ItemManager->GetItemByID(inMatItemData->ID) : nullptr;
  // An item that is not held counts as 0. With 3 of 5 the mask is on and the text is "3/5" in
  // NoColor; with 5 of 5 the mask is off and the text is in OkColor.
  const int count = held ? held->Count : 0;
  EngineHelper::SetActivity(inMask, count < inCostCount);
  if (inIcon) {
    EngineHelper::SetActivity(inIcon->gameObject(), true);
    // Built from the table row, so the icon also works for a material the account does not have.
    // Its own count is hidden because the slot's text gives the amounts.
    const ItemData shown(inMatItemData);
    inIcon->SetItemData(shown);
    inIcon->ShowHideItemCount(false);
  }
  if (inCountText) {
    EngineHelper::SetActivity(inCountText->gameObject(), true);
    inCountText->text = std::to_string(count) + "/" + std::to_string(inCostCount);
    inCountText->color = count < inCostCount ? NoColor : OkColor;
  }
}

void SkillInfoUIControl::ShowLevelUpEffect() {
  if (!LevelUpEffectPrefab) return;
  // Removes the effect of an earlier upgrade first, so quick upgrades do not pile them up.
  EngineHelper::DestroyAllChild(LevelUpEffectParent.get());
  engine::GameObject* effect = FileSystem::InstantiateObject(LevelUpEffectPrefab.get());
  if (effect && LevelUpEffectParent) effect->transform()->SetParent(LevelUpEffectParent->transform(), false);
  if (effect) effect->SetActive(true);
}

void SkillInfoUIControl::OnLevelUp() {
  // The receiver gets a reference to the panel's own record and must copy it before doing anything
  // that calls SetData.
  if (onLevelUp && _SkillData) onLevelUp(*_SkillData);
}

void SkillInfoUIControl::OnSkillView() {
  if (onSkillView && _SkillData) onSkillView(*_SkillData);
}

// The owner hears of the closing through OnDisable, not from here.
void SkillInfoUIControl::OnClose() { gameObject()->SetActive(false); }

void SkillInfoUIControl::OnEnable() {
  // An effect from the last showing would otherwise appear again with the panel.
  EngineHelper::DestroyAllChild(LevelUpEffectParent.get());
  // Money or materials may have changed while the panel was hidden, so the state is worked out
  // again.
  EngineHelper::SetActivity(LevelUpOff.get(), !CanUpgrade());
}

// Runs however the panel gets hidden, by its close button or by the owner, so the callback must
// not assume a tap.
void SkillInfoUIControl::OnDisable() {
  if (onDisable) onDisable();
}
