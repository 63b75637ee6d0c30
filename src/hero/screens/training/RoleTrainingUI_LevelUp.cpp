/*
 * Lets the player choose experience items for a hero, previews the result and sends the choice.
 * The state is a map from item UID to chosen count and _NextRole, a private copy of the hero.
 * Clicking an icon, cutting back or choosing automatically alters the map, and ProcessAddExpItem
 * then rebuilds the preview from the live hero and the whole map. OK sends the map and, once
 * answered, closes the view and shows the gains or the refusal. The live hero's experience and
 * level are only read here.
 */
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/RequestRefusal.h"
#include "hero/RoleManager.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "hero/screens/training/TrainingViews.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Chosen units before owned ones: 3 of 10 reads "3/10".
std::string CountText(int32_t inChosen, int32_t inOwned) {
  return StringFormat::ToString(inChosen) + "/" + StringFormat::ToString(inOwned);
}

// The level row's Exp of the hero's class level group, 0 without a row.
int32_t LevelExp(const RoleData& inRole, int32_t inLevel) {
  const CharacterClassRefrenceStaticData* classRow = inRole.CharacterClassRefrenceStaticData();
  if (!classRow) return 0;
  const CharacterLevelRefrenceStaticData* row = CharacterLevelRefrenceStaticData::GetStaticData(classRow->LevelGroup, inLevel);
  return row ? row->Exp : 0;
}

}  // namespace

// Only widget references are carried over. The hero ID, the preview hero and the chosen materials
// start from their defaults, so a copy cannot send another view's choice.
RoleTrainingUI_LevelUp::RoleTrainingUI_LevelUp(const RoleTrainingUI_LevelUp& other)
    : Behaviour(other),
      ElementIcon(other.ElementIcon),
      RoleName(other.RoleName),
      LevelText_Now(other.LevelText_Now),
      LevelText_Next(other.LevelText_Next),
      ExpText(other.ExpText),
      AttackValue_Now(other.AttackValue_Now),
      AttackValue_Next(other.AttackValue_Next),
      AliveValue_Now(other.AliveValue_Now),
      AliveValue_Next(other.AliveValue_Next),
      CostMoneyText(other.CostMoneyText),
      ExpBar(other.ExpBar),
      AttrList(other.AttrList),
      ItemGridListUIControl(other.ItemGridListUIControl) {}

::RoleData* RoleTrainingUI_LevelUp::RoleData() const {
  return HeroScreens::Role(_RoleID);
}

// Experience is a running total and each level row holds the total at which that level ends. With
// 100 for the level below and 300 for this one, a hero at 150 has done 50 of 200, or 0.25. At 50
// the result is -0.25 unless clamped. There is no upper clamp.
float RoleTrainingUI_LevelUp::ExpProgress(const ::RoleData& inRole, bool isClampAtZero) {
  // If the level below has no row its total is 0, so the lowest level is measured from zero.
  const int32_t previous = LevelExp(inRole, inRole.Level - 1);
  const int32_t current = LevelExp(inRole, inRole.Level);
  // A level that spans no experience (a table slip) shows no progress
  // rather than a division by zero.
  float fraction = 0.0f;
  // A current total of 0 also covers a missing row, for which LevelExp returns 0.
  if (current != 0 && current - previous > 0)
    fraction = static_cast<float>(inRole.Exp - previous) / static_cast<float>(current - previous);
  if (isClampAtZero) fraction = std::max(fraction, 0.0f);
  return fraction;
}

// Used for the live hero when the view opens and for the preview hero after each change of
// materials.
void RoleTrainingUI_LevelUp::DrawProgress(const ::RoleData& inRole) {
  const float fraction = ExpProgress(inRole, true);
  EngineHelper::SetTextValue(ExpText.get(), StringFormat::ToString(static_cast<int32_t>(fraction * 100.0f)) + "%");
  if (ExpBar) ExpBar->fillAmount = fraction;
}

// The left values come from the live hero and the right ones from _NextRole, so ResetAttribute
// must have run on the preview before this is called.
void RoleTrainingUI_LevelUp::DrawAttributes() {
  const ::RoleData* role = RoleData();
  if (!role) return;
  const AttributeData& now = role->CharacterAttribute();
  const AttributeData& next = _NextRole.CharacterAttribute();
  struct Row {
    const char* key;
    std::string before, after;
  };
  const Row rows[] = {
      {"UI_Attribute_MAX_HP", StringFormat::ToString(now.MAX_HP()), StringFormat::ToString(next.MAX_HP())},
      {"UI_Attribute_ATTACK", StringFormat::ToString(now.ATTACK()), StringFormat::ToString(next.ATTACK())},
      {"UI_Attribute_DEFENSE", StringFormat::ToString(now.DEFENSE()), StringFormat::ToString(next.DEFENSE())},
  };
  // Stops at the shorter of the two, so a layout with fewer rows drops the last attributes.
  for (size_t i = 0; i < std::size(rows) && i < AttrList.size(); ++i)
    if (AttrList[i]) AttrList[i]->SetData(LocalizationText::Get(rows[i].key), rows[i].before, rows[i].after);
}

void RoleTrainingUI_LevelUp::SetData(const std::string& inRoleID) {
  // Cleared before any check can return, so materials picked for the previous hero can never be
  // sent for the new one.
  _MaterialItemMap.clear();
  _RoleID = inRoleID;
  ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  if (!role || !account) return;
  // Trying out materials changes level and experience, so it is done on a separate copy. A plain
  // copy stands in when the clone yields nothing.
  std::optional<::RoleData> copy = EngineHelper::DeepClone(role);
  _NextRole = copy ? std::move(*copy) : *role;
  _NextRole.ResetAttribute(*account);
  TrainingViews::SetElementIcon(*role, ElementIcon.get());
  EngineHelper::SetTextValue(RoleName.get(), role->Name());
  EngineHelper::SetTextValue(LevelText_Now.get(), StringFormat::ToString(role->Level));
  // With nothing chosen yet, the preview has the hero's own level.
  EngineHelper::SetTextValue(LevelText_Next.get(), StringFormat::ToString(_NextRole.Level));
  DrawProgress(*role);
  EngineHelper::SetTextValue(AttackValue_Now.get(), StringFormat::ToString(role->FightValue(nullptr, true)));
  EngineHelper::SetTextValue(AttackValue_Next.get(), StringFormat::ToString(_NextRole.FightValue(nullptr, true)));
  DrawAttributes();
  EngineHelper::SetActivity(CostMoneyText.get(), false);
  // The grid gets its own list of item copies, rebuilt from the account on each call.
  _AllExpItems.clear();
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsRoleExpItem()) _AllExpItems.push_back(item);
  }
  // Sorted by rising colour, with equal colours staying in account order. The row can be used
  // unchecked because items without one were not added above.
  std::stable_sort(_AllExpItems.begin(), _AllExpItems.end(), [](const ItemData& a, const ItemData& b) {
    return a.ItemStaticData()->Color < b.ItemStaticData()->Color;
  });
  // The drawer goes in before the grid receives its items, so that cells filled from now on get
  // their click handlers.
  InstallDrawer();
  if (ItemGridListUIControl) ItemGridListUIControl->Items(_AllExpItems);
}

// Runs whenever the grid draws a cell. Handlers are set each time, and the cut-back button follows
// the map and not the icon's earlier state, because the icon may have shown another item before.
void RoleTrainingUI_LevelUp::DisplayItem(ItemIconControl* inIcon, int /*inIndex*/) {
  if (!inIcon) return;
  inIcon->SetMode(ItemIconControl::Mode::Mode_Trigger);
  engine::Ref<RoleTrainingUI_LevelUp> self(this);
  inIcon->SetOnClick([self](ItemIconControl* icon) {
    if (self) self->OnMaterialClick(icon);
  });
  inIcon->OnCutBackClick = [self](ItemIconControl* icon) {
    if (self) self->OnMaterialCutBack(icon);
  };
  const ItemData* item = inIcon->ItemData();
  const int32_t* chosen = item ? _MaterialItemMap.Find(item->UID()) : nullptr;
  inIcon->SetCutBackButtonShowHide(chosen && *chosen > 0);
}

// Each click adds one unit of the item.
void RoleTrainingUI_LevelUp::OnMaterialClick(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  if (!item) return;
  // The test uses the preview, not the live hero: once the chosen materials already lead to the
  // highest level allowed, further clicks add nothing.
  if (_NextRole.IsMaxLevel(TrainingViews::AccountLevel())) return;
  int32_t& chosen = _MaterialItemMap[item->UID()];
  // Clicking beyond the stack changes nothing: with 5 of 5 chosen the count stays 5.
  chosen = std::min(chosen + 1, item->Count);
  if (chosen < 1) {
    // A stack of nothing cannot be chosen; the map keeps only real units.
    _MaterialItemMap.Erase(item->UID());
    return;
  }
  inIcon->SetCutBackButtonShowHide(true);
  EngineHelper::SetTextValue(inIcon->Count.get(), CountText(chosen, item->Count));
  ProcessAddExpItem();
}

// Takes back one unit. Unlike adding, this is not blocked at max level, so a full choice can still
// be reduced.
void RoleTrainingUI_LevelUp::OnMaterialCutBack(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  if (!item) return;
  // Find adds no entry, so cutting back an item that was not chosen has no effect.
  int32_t* chosen = _MaterialItemMap.Find(item->UID());
  if (!chosen) return;
  *chosen -= 1;
  if (*chosen > 0) {
    EngineHelper::SetTextValue(inIcon->Count.get(), CountText(*chosen, item->Count));
  } else {
    // An entry at 0 is removed and not kept, because OK treats an empty map as nothing chosen.
    _MaterialItemMap.Erase(item->UID());
    inIcon->SetCutBackButtonShowHide(false);
    EngineHelper::SetTextValue(inIcon->Count.get(), "0/" + StringFormat::ToString(item->Count));
  }
  ProcessAddExpItem();
}

// Starts again from the live hero's level and experience instead of adding to the last preview, so
// taking materials back lowers the result just as adding raises it.
void RoleTrainingUI_LevelUp::ProcessAddExpItem() {
  const ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  GameControl* game = GameControl::Existing();
  if (!role || !account || !game || !game->AccountManager) return;
  _NextRole.Exp = role->Exp;
  _NextRole.Level = role->Level;
  _NextRole.ResetStaticData();
  // Summed in 64 bits, since a large stack times its experience can exceed 32 bits. A UID that no
  // longer finds an item adds nothing.
  int64_t total = 0;
  for (const auto& [uid, count] : _MaterialItemMap)
    if (const ItemData* item = game->ItemManager()->GetItemByUID(uid)) total += int64_t{count} * item->SupportExp();
  // Keeps the hero's experience plus the gain within 32 bits: at 1000 experience, at most
  // 2147482647 can be added.
  total = std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max() - int64_t{std::max(role->Exp, 0)});
  _NextRole.AddExp(static_cast<int32_t>(total), TrainingViews::AccountLevel());
  EngineHelper::SetTextValue(LevelText_Next.get(), StringFormat::ToString(_NextRole.Level));
  DrawProgress(_NextRole);
  engine::Log::Infof("Exp:{}/{}", _NextRole.Exp, LevelExp(_NextRole, _NextRole.Level));
  // Has to follow AddExp, so that the fight value and attributes drawn next belong to the new
  // level.
  _NextRole.ResetAttribute(*account);
  EngineHelper::SetTextValue(AttackValue_Next.get(), StringFormat::ToString(_NextRole.FightValue(nullptr, true)));
  DrawAttributes();
}

// Picks the strongest items first until the hero's total passes what its highest allowed level
// requires. No value means that no choice can be made, as at max level or without a table row; an
// empty map means the search ran but took nothing.
std::optional<InsertionOrderedMap<int32_t>> RoleTrainingUI_LevelUp::ChooseMaterials(const ::RoleData& inRole,
                                                                     const std::vector<const ItemData*>& inItems,
                                                                     const LevelEventStaticData* inAccountLevel) {
  InsertionOrderedMap<int32_t> chosen;
  if (inRole.IsMaxLevel(inAccountLevel)) return std::nullopt;
  const int32_t cap = inRole.MaxLevel(inAccountLevel);
  const CharacterClassRefrenceStaticData* classRow = inRole.CharacterClassRefrenceStaticData();
  // The row one below the cap is the target, because the total that ends that level is where the
  // cap level begins.
  const CharacterLevelRefrenceStaticData* target =
      classRow ? CharacterLevelRefrenceStaticData::GetStaticData(classRow->LevelGroup, cap - 1) : nullptr;
  if (!target) return std::nullopt;
  int64_t need = int64_t{target->Exp} - inRole.Exp;
  // Sorted in a copy of the pointers, so the caller's order is unchanged; items of equal worth
  // keep that order.
  std::vector<const ItemData*> candidates = inItems;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ItemData* a, const ItemData* b) { return a->SupportExp() > b->SupportExp(); });
  for (const ItemData* item : candidates) {
    if (need < 0) break;
    // With a target of 1000 and 400 already gained, 600 is needed. One unit of 500 leaves 100, a
    // unit of 100 leaves exactly 0, and one more of 100 makes it -100 and stops. The stack's count
    // also ends the loop, so items worth nothing cannot run it forever.
    int32_t taken = 0;
    // need < 0, not <= 0: units that meet the need exactly take one more.
    while (!(need < 0) && taken < item->Count) {
      ++taken;
      need -= item->SupportExp();
    }
    // Only stacks that were really drawn on enter the map, matching the rule the click handlers
    // keep.
    if (taken > 0) chosen.Set(item->UID(), taken);
  }
  return chosen;
}

// Replaces any choice made by hand instead of adding to it.
void RoleTrainingUI_LevelUp::OneKeyMaterial() {
  _MaterialItemMap.clear();
  const ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  if (!role || !account) return;
  // These point into the account's own items and are used only during this call; the resulting map
  // holds UIDs and counts.
  std::vector<const ItemData*> items;
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (row && row->IsRoleExpItem()) items.push_back(&item);
  }
  std::optional<InsertionOrderedMap<int32_t>> chosen = ChooseMaterials(*role, items, TrainingViews::AccountLevel());
  if (!chosen) return;
  _MaterialItemMap = std::move(*chosen);
  if (ItemGridListUIControl) {
    // Brings the icons now present in the grid into line with the new map. Cells drawn later take
    // their cut-back button from the map in DisplayItem.
    for (ItemsRowControl* row : ItemGridListUIControl->gameObject()->GetComponentsInChildren<ItemsRowControl>(false))
      for (const engine::Ref<ItemIconControl>& icon : row->ItemIconControls()) {
        const ItemData* item = icon ? icon->ItemData() : nullptr;
        if (!item) continue;
        const int32_t* chosen = _MaterialItemMap.Find(item->UID());
        icon->SetCutBackButtonShowHide(chosen != nullptr);
        if (chosen) EngineHelper::SetTextValue(icon->Count.get(), CountText(*chosen, item->Count));
      }
  }
  ProcessAddExpItem();
}

// Does nothing while no material is chosen, so no empty request is sent.
void RoleTrainingUI_LevelUp::OK() {
  if (_MaterialItemMap.empty()) return;
  ::RoleData* role = RoleData();
  GameControl* game = GameControl::Existing();
  if (!role || !game || !game->AccountManager || !game->RoleManager()) return;
  // The fight value and the level row's attributes are saved first, since the hero may stand at
  // another level when the reply arrives. Without a row the old attributes are empty.
  const int64_t old = static_cast<int64_t>(role->FightValue(nullptr, false));
  const CharacterLevelRefrenceStaticData* levelRow = role->CharacterLevelRefrenceStaticData();
  const AttributeStaticData oldVector = levelRow ? levelRow->AttributeStaticData() : AttributeStaticData{};
  ConnectionUI::Show(AddExpFlag);
  engine::Ref<RoleTrainingUI_LevelUp> self(this);
  // The manager keeps its own copy of the choice and spends what was sent,
  // whatever happens to this view's choice meanwhile.
  game->RoleManager()->AddExp(role->StaticID, _MaterialItemMap, [self, old, oldVector](const WWWError* inError,
                                                                                       const ::RoleData* inRole) {
    ConnectionUI::Hide(AddExpFlag);
    // Leaves the view whether or not the request succeeded; the rest of the reply does not need
    // it.
    if (self) self->Cancel();
    if (!inRole) {
      RequestRefusal::Show(inError);
      return;
    }
    ::RoleData& hero = const_cast<::RoleData&>(*inRole);
    const float now = hero.FightValue(nullptr, true);
    // Experience that does not change the fight value's whole part shows no gains: a move from
    // 1500 to 1500.4 stays silent. The refresh and the effect below still run.
    if (old != static_cast<int64_t>(now)) {
      FightValueUpMessageUI::Show(old, static_cast<int64_t>(now), 0);
      AttributeData gained;
      if (const CharacterLevelRefrenceStaticData* row = hero.CharacterLevelRefrenceStaticData())
        gained.CalculateAttr(row->AttributeStaticData(), 1.0f);
      // New level's attributes minus the old level's: 230 health after 200 is announced as 30.
      gained.CalculateAttr(oldVector, -1.0f);
      for (const auto& [key, text] : gained.AttributeStaticData().GetAttributeMap(false, false))
        FloatingUpMessage_Fast::Show(LocalizationText::Get(key) + "+" + text);
    }
    TrainingViews::RefreshHub();
    TrainingViews::PlayShowroomEffect(MiscSetting::Instance().FX_UI_Role_AddExp);
  });
}

// Nothing is sent or undone. The ability view is selected in the callback, once the asynchronously
// shown panel is there.
void RoleTrainingUI_LevelUp::Cancel() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<RoleTrainingPanel>(std::string(RoleTrainingPanel::Name), true, [](RoleTrainingPanel* panel) {
    if (panel) panel->OnToogle_Ability(false);
  });
}

// SetData installs the drawer as well; whichever runs first does the work and the other finds it
// done.
void RoleTrainingUI_LevelUp::Start() { InstallDrawer(); }

void RoleTrainingUI_LevelUp::InstallDrawer() {
  // The grid's own event serves as the marker, so repeated calls are harmless and a handler
  // already present is left in place.
  if (!ItemGridListUIControl || ItemGridListUIControl->DisplayEvent) return;
  engine::Ref<RoleTrainingUI_LevelUp> self(this);
  ItemGridListUIControl->DisplayEvent = [self](ItemIconControl* icon, int index) {
    if (self) self->DisplayItem(icon, index);
  };
}

// Recomputes the live hero's attributes each time the view is enabled, and does nothing while the
// stored ID finds no hero.
void RoleTrainingUI_LevelUp::OnEnable() {
  AccountData* account = HeroScreens::Account();
  if (::RoleData* role = RoleData(); role && account) role->ResetAttribute(*account);
}
