// The bag rune grid of the rune screen: which runes it lists, their order
// and how each icon is bound in each working mode.
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/screens/runes/RuneUIPanel.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <tuple>

namespace {

// An item whose static row can't be found counts as an ordinary item, not as experience, so
// callers may pass items with no row.
bool IsRuneExp(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsRuneExpItem();
}

void RemoveRuneExp(std::vector<ItemData>& ioItems) { std::erase_if(ioItems, IsRuneExp); }

// The keys of one rune, read once: the attribute vector is built anew on
// every read, too dear for a comparator.
struct SortKeys {
  // These defaults are what an item lacking a static row or rune data keeps: colour 0, level 0 and
  // zero attributes, so the sort still has a full key for it.
  int32_t color = 0;
  int32_t level = 0;
  int64_t whole = 0;
  // A NaN from a bad roll would break the strict order the sort needs; it
  // sorts as the lowest value.
  float rate = 0;
};

// The attribute sorts run from high to low, so minus infinity puts such a rune behind those with a
// real rate, among them one at 0 or below. Comparing two of them finds them equal and falls
// through to colour and level.
float Rate(float inValue) { return std::isnan(inValue) ? -std::numeric_limits<float>::infinity() : inValue; }

// Fills no more than the chosen order will compare: whole for the integer attributes, rate for the
// fractional ones. Before must read the same field for the same sort type, so a new type needs a
// case in both, and one in SortCaption.
SortKeys KeysOf(const ItemData& inItem, RuneUIPanel::eSortType inSortType) {
  using Sort = RuneUIPanel::eSortType;
  SortKeys keys;
  if (const ItemStaticData* row = inItem.ItemStaticData()) keys.color = row->Color;
  if (!inItem.RuneData) return keys;
  keys.level = inItem.RuneData->Level;
  // These three orders compare colour and level alone, so leaving here avoids building the
  // attribute vector for each rune.
  if (inSortType == Sort::Default || inSortType == Sort::Color || inSortType == Sort::Level) return keys;
  const AttributeStaticData attrs = inItem.RuneData->AttributeData();
  switch (inSortType) {
    case Sort::Attack: keys.whole = attrs.ATTACK; break;
    case Sort::Defrence: keys.whole = attrs.DEFENSE; break;
    case Sort::MaxHP: keys.whole = attrs.MAX_HP; break;
    case Sort::Critical: keys.rate = Rate(attrs.CRT_RATE); break;
    case Sort::CriticalValue: keys.rate = Rate(attrs.CRT_DMG_Rate); break;
    case Sort::CriticalResist: keys.rate = Rate(attrs.CRT_Resist_Rate); break;
    // An all-element resistance holds its value in every element, the
    // light one included.
    case Sort::ResistAll: keys.rate = Rate(attrs.RESIST_LIGHT); break;
    default: break;
  }
  return keys;
}

// True when a goes before b.
bool Before(const SortKeys& a, const SortKeys& b, RuneUIPanel::eSortType inSortType) {
  using Sort = RuneUIPanel::eSortType;
  switch (inSortType) {
    // Low colours come first, and within a colour the high levels: colour 2 level 9, then colour 2
    // level 3, then colour 3 level 15. The level is widened before the minus sign, because
    // negating the smallest 32-bit value would overflow.
    case Sort::Default: return std::tuple(a.color, -int64_t{a.level}) < std::tuple(b.color, -int64_t{b.level});
    // The greater-than sign turns the order round, so the highest colour leads and the level
    // decides among equals.
    case Sort::Color: return std::tuple(a.color, a.level) > std::tuple(b.color, b.level);
    case Sort::Level: return std::tuple(a.level, a.color) > std::tuple(b.level, b.color);
    case Sort::Attack:
    case Sort::Defrence:
    // Colour and then level settle equal attributes: of two runes with 120 attack, the one of
    // higher colour comes first.
    case Sort::MaxHP: return std::tuple(a.whole, a.color, a.level) > std::tuple(b.whole, b.color, b.level);
    // Takes the critical orders and the resistance order, whose values KeysOf stored in rate.
    default: return std::tuple(a.rate, a.color, a.level) > std::tuple(b.rate, b.color, b.level);
  }
}

}  // namespace

// Gives a localization key, not the text to show; SortBy looks it up.
std::string_view RuneUIPanel::SortCaption(eSortType inSortType) {
  switch (inSortType) {
    case eSortType::Default: return "UI_Equip_RuneFilterDefault";
    case eSortType::Color: return "UI_Rune_Sort_Color";
    case eSortType::Level: return "UI_Rune_Sort_Level";
    case eSortType::Attack: return "UI_Rune_Sort_Attack";
    case eSortType::Defrence: return "UI_Rune_Sort_Defrence";
    case eSortType::MaxHP: return "UI_Rune_Sort_MaxHP";
    case eSortType::Critical: return "UI_Rune_Sort_Critical";
    case eSortType::CriticalValue: return "UI_Rune_Sort_CriticalValue";
    case eSortType::CriticalResist: return "UI_Rune_Sort_CriticalResist";
    case eSortType::ResistAll: return "UI_Rune_Sort_ResistAll";
  }
  // Reached by a value outside the enumeration, for instance one cast from an integer; it is
  // captioned like the default order.
  return "UI_Equip_RuneFilterDefault";
}

// Sorts indexes instead of the items, so keys[i] goes on describing ioItems[i] while the sort
// runs. Attacks of 5, 9 and 7 give the order 1, 2, 0. The sort is not a stable one: runes with
// equal keys may land in either order.
void RuneUIPanel::SortRuneItems(std::vector<ItemData>& ioItems, eSortType inSortType) {
  std::vector<SortKeys> keys;
  keys.reserve(ioItems.size());
  for (const ItemData& item : ioItems) keys.push_back(KeysOf(item, inSortType));
  std::vector<size_t> order(ioItems.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return Before(keys[a], keys[b], inSortType); });
  std::vector<ItemData> sorted;
  sorted.reserve(ioItems.size());
  // Each index stands in the order exactly once, so no item is moved from twice. The source vector
  // holds moved-from items until the next line replaces it.
  for (size_t i : order) sorted.push_back(std::move(ioItems[i]));
  ioItems = std::move(sorted);
}

// Builds the list afresh from the account for the current tab, set and part, then lets SortBy
// order it and add the feeding materials. Without an account the list becomes empty and the grid
// is still given it.
void RuneUIPanel::ShwoRuneItems() {
  std::vector<ItemData> items;
  if (const AccountData* account = GameControl::Instance()->AccountData()) {
    for (const ItemData& item : account->Items) {
      // Passes over items that are no runes and runes a hero is wearing.
      if (!item.RuneData || !item.EquipRoleID.empty()) continue;
      const ItemStaticData* row = item.ItemStaticData();
      if (!row) continue;
      // A row with no version condition is listed without asking the version manager.
      if (!row->VersionControl.empty() &&
          !VersionControlManager::IsVersionActive(account->VersionControlInfo, row->VersionControl))
        continue;
      if (_NowTabMode == eTabMode::Kind) {
        const RuneBasicStaticData* rune = item.RuneData->RuneStaticData();
        // On this tab a rune without its basic row is left out, and while no set is chosen nothing
        // is listed at all.
        if (!rune || !_NowSetID || rune->SetID != *_NowSetID) continue;
      }
      // The part is kept as text, where "0" lets all parts through; otherwise a row with
      // EQUIP_PART 3 passes when the text is "3".
      if (_NowPartID != "0" && std::to_string(row->EQUIP_PART) != _NowPartID) continue;
      items.push_back(item);
    }
  }
  // Must come before SortBy, which works on the member and not on the local list.
  _RuneItems = std::move(items);
  SortBy(_SortType);
  BindGrid();
  if (::ItemGridListUIControl* grid = ItemGridListUIControl.get()) grid->Items(_RuneItems);
}

// Keeps the type, so the next ShwoRuneItems uses the same order. Experience items are taken out
// before the sort, since they have a place of their own at the head of the list; RefreshSortResult
// puts them back when feeding.
void RuneUIPanel::SortBy(eSortType inSortType) {
  _SortType = inSortType;
  RemoveRuneExp(_RuneItems);
  EngineHelper::SetTextValue(FilterText.get(), LocalizationText::Get(SortCaption(inSortType)));
  SortRuneItems(_RuneItems, inSortType);
  RefreshSortResult();
}

void RuneUIPanel::OnSortDefault() { SortBy(eSortType::Default); }
void RuneUIPanel::OnSortByColor() { SortBy(eSortType::Color); }
void RuneUIPanel::OnSortByLevel() { SortBy(eSortType::Level); }
void RuneUIPanel::OnSortByAttr_Attack() { SortBy(eSortType::Attack); }
void RuneUIPanel::OnSortByAttr_Defrence() { SortBy(eSortType::Defrence); }
void RuneUIPanel::OnSortByAttr_MaxHP() { SortBy(eSortType::MaxHP); }
void RuneUIPanel::OnSortByAttr_Critical() { SortBy(eSortType::Critical); }
void RuneUIPanel::OnSortByAttr_CriticalValue() { SortBy(eSortType::CriticalValue); }
void RuneUIPanel::OnSortByAttr_CriticalResist() { SortBy(eSortType::CriticalResist); }
void RuneUIPanel::OnSortByAttr_ResistAll() { SortBy(eSortType::ResistAll); }

void RuneUIPanel::RefreshSortResult() {
  EngineHelper::SetActivity(FilterBox.get(), false);
  // Removing first and adding afterwards makes repeated calls harmless: the materials already at
  // the head from an earlier call are dropped and not listed twice.
  RemoveRuneExp(_RuneItems);
  if (_NowOperationMode == eOperationMode::AddExp) {
    std::vector<ItemData> materials;
    // Materials come straight from the account's items, so the set, part and version conditions of
    // ShwoRuneItems don't narrow them.
    if (const AccountData* account = GameControl::Instance()->AccountData())
      for (const ItemData& item : account->Items)
        if (IsRuneExp(item)) materials.push_back(item);
    if (!materials.empty()) {
      // Low colours first; equal colours keep the account's order. The rows are read without a
      // null check because IsRuneExp has already required one.
      std::stable_sort(materials.begin(), materials.end(), [](const ItemData& a, const ItemData& b) {
        return a.ItemStaticData()->Color < b.ItemStaticData()->Color;
      });
      // The sorted runes go behind the materials: essences e1 and e2 with rune r1 give e1, e2, r1.
      // The old list is left moved-from and is replaced at once.
      materials.insert(materials.end(), std::make_move_iterator(_RuneItems.begin()),
                       std::make_move_iterator(_RuneItems.end()));
      _RuneItems = std::move(materials);
    }
  }
  BindGrid();
  if (::ItemGridListUIControl* grid = ItemGridListUIControl.get()) grid->Items(_RuneItems);
}

void RuneUIPanel::OnSortClick() {
  if (engine::GameObject* box = FilterBox.get()) box->SetActive(!box->activeSelf());
}

void RuneUIPanel::BindGrid() {
  ::ItemGridListUIControl* grid = ItemGridListUIControl.get();
  // The flag is set after the grid is known to exist, so a call made while there is none leaves
  // the binding to a later call.
  if (_GridBound || !grid) return;
  _GridBound = true;
  // The handler is kept by the grid, so it holds a reference it can test at each call instead of a
  // bare pointer to the panel.
  grid->DisplayEvent = [self = engine::Ref<RuneUIPanel>(this)](ItemIconControl* icon, int index) {
    if (self) self->RuneItemDisplay(icon, index);
  };
}

// Binds one cell to the list entry at that index. Cells are reused, so whatever an earlier mode or
// item left on the icon has to be set again here. An index past the current list is ignored.
void RuneUIPanel::RuneItemDisplay(ItemIconControl* inIcon, int inIndex) {
  if (!inIcon || inIndex < 0 || static_cast<size_t>(inIndex) >= _RuneItems.size()) return;
  const ItemData& item = _RuneItems[static_cast<size_t>(inIndex)];
  inIcon->SetItemData(item);
  inIcon->ShowLevel();
  inIcon->gameObject()->set_name(std::to_string(inIndex));
  const auto self = engine::Ref<RuneUIPanel>(this);
  // Outside feeding a tap opens the rune's info; the count and cut-back handling below belongs to
  // feeding.
  if (_NowOperationMode != eOperationMode::AddExp) {
    inIcon->SetOnClick([self](ItemIconControl* icon) {
      if (self) self->ShowRuneInfo(icon);
    });
    inIcon->SetMode(ItemIconControl::Mode::Mode_Normal);
    // A recycled cell shows the batch sale's pick of the rune it now holds.
    if (_NowOperationMode == eOperationMode::BatchSell)
      EngineHelper::SetActivity(inIcon->Select.get(), _OperationSelectItems->Contains(item.UID()));
    return;
  }
  // Null means not picked; otherwise it points at the units picked, which the count text below
  // reads.
  const int32_t* picked = _OperationSelectItems->Find(item.UID());
  EngineHelper::SetActivity(inIcon->Select.get(), picked != nullptr);
  inIcon->SetOnClick([self](ItemIconControl* icon) {
    if (self) self->OnMaterialClick(icon);
  });
  inIcon->OnCutBackClick = [self](ItemIconControl* icon) {
    if (self) self->OnMaterialCutBack(icon);
  };
  const ItemStaticData* row = item.ItemStaticData();
  // An item that stacks can be picked several times and gets the trigger mode; a single rune is
  // picked or unpicked by a tap and stays in the normal mode.
  inIcon->SetMode(row && row->StackLimit() > 1 ? ItemIconControl::Mode::Mode_Trigger
                                               : ItemIconControl::Mode::Mode_Normal);
  std::string count;
  // An essence shows units picked over units owned, such as "3/7" or "0/5". For a rune the text is
  // set empty, which also wipes the count a reused cell showed before.
  if (IsRuneExp(item)) count = std::to_string(picked ? *picked : 0) + "/" + std::to_string(item.Count);
  EngineHelper::SetTextValue(inIcon->Count.get(), count);
}
