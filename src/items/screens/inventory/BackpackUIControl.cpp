/*
 * Turns the account's items into the list of the chosen tab. A tab toggle stores the tab, switches
 * the sub-tab objects and applies a filter; a sub-choice stores its value first, so that Refresh
 * can replay it later. The filters copy matching items out of Items() and end in ShowItems, which
 * sorts them and feeds the grid. Taps on cells come back through OnDisplayItem, and the
 * full-screen info, sell and break screens are given a callback that runs Refresh. Refresh also
 * notes which new marks OnDisable may clear.
 */
#include "items/screens/inventory/BackpackUIControl.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/BackpackManager.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/inventory/BreakEquipUI.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/inventory/ItemScreens.h"
#include "items/screens/inventory/SellEquipUI.h"
#include "items/screens/runes/RuneSellPanel.h"
#include "pets/model/PetData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <string>

namespace {

using Type = ItemStaticData::ItemType;

const ItemStaticData* RowOf(const ItemData& inItem) { return inItem.ItemStaticData(); }

// An item without a static row is of no kind. The other filters drop it too, so it shows up on no
// tab.
bool Is(const ItemData& inItem, Type inType) {
  const ItemStaticData* row = RowOf(inItem);
  return row && row->IsType(inType);
}

bool IsNormal(const ItemData& inItem) {
  const ItemStaticData* row = RowOf(inItem);
  if (!row) return false;
  // Normal is whatever remains once these kinds are taken out, so a new item type lands on this
  // tab until it is added here.
  for (Type other : {Type::Equip, Type::Gem, Type::Rune, Type::PetFragment, Type::RoleFragment, Type::DKPItem,
                     Type::Pet, Type::Ticket, Type::StoreFree})
    if (row->IsType(other)) return false;
  return true;
}
bool IsTicket(const ItemData& inItem) { return Is(inItem, Type::StoreFree) || Is(inItem, Type::Ticket); }
bool IsFragment(const ItemData& inItem) { return Is(inItem, Type::PetFragment) || Is(inItem, Type::RoleFragment); }
bool IsDKP(const ItemData& inItem) { return Is(inItem, Type::DKPItem); }

std::string PartName(int32_t inPart) {
  // A number outside the enum gives an empty name. That matches no choice, since PartMatches has
  // dealt with the empty choice before it compares names.
  const char* name = boost::describe::enum_to_string(static_cast<ItemStaticData::EquipPart>(inPart), nullptr);
  return name ? name : std::string();
}

// "" lists every piece; a text that is part of "Jewelry_1" lists both
// jewelry parts; any other text the part of exactly that name.
bool PartMatches(const ItemStaticData& inRow, std::string_view inPart) {
  if (inPart.empty()) return true;
  // The constant is searched for the argument, not the reverse. "Jewelry" is found in it and lists
  // both parts; "Jewelry_2" is not, so it goes on to the name comparison and lists its own part
  // alone.
  if (std::string_view("Jewelry_1").find(inPart) != std::string_view::npos)
    return inRow.IsJewelry_1() || inRow.IsJewelry_2();
  return PartName(inRow.EQUIP_PART) == inPart;
}

std::string VersionInfo() {
  const ::AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

}  // namespace

// Copies the references but not the state: tab, sub-choices and _Inited start at their defaults,
// so a copy's first opening goes to the Normal tab. A new reference field must be added to this
// list too, or copies come up with it empty.
BackpackUIControl::BackpackUIControl(const BackpackUIControl& other)
    : UIPanel<BackpackUIControl>(other),
      RuneSetItemTransform(other.RuneSetItemTransform),
      RuneSetItemPrefab(other.RuneSetItemPrefab),
      ItemGridListUIControl(other.ItemGridListUIControl),
      TabObject(other.TabObject),
      EquipTabObject(other.EquipTabObject),
      GemTabObject(other.GemTabObject),
      RuneTabObject(other.RuneTabObject),
      RuneTabObject_Pos(other.RuneTabObject_Pos),
      RuneTabObject_Type(other.RuneTabObject_Type),
      BagSizeText(other.BagSizeText),
      SellAllButton(other.SellAllButton),
      BreakAllButton(other.BreakAllButton),
      NoItemInfoObject(other.NoItemInfoObject) {}

// The pointers lead into the account's own list, which is how OnDisable reaches the real items.
// Don't keep them past a change to that list.
std::vector<ItemData*> BackpackUIControl::Items() {
  std::vector<ItemData*> items;
  if (GameControl::IsNotInit_ForBot()) return items;
  ::AccountData* account = GameControl::Instance()->AccountData();
  if (!account) return items;
  for (ItemData& item : account->Items)
    if (item.Count > 0) items.push_back(&item);
  return items;
}

bool BackpackUIControl::BackpackOrder(const ItemData& x, const ItemData& y) {
  const ItemStaticData* rx = RowOf(x);
  const ItemStaticData* ry = RowOf(y);
  const int cx = rx ? rx->Color : 0;
  const int cy = ry ? ry->Color : 0;
  // Levels are compared only between two items of the same kind and colour that both carry their
  // data. Otherwise colour alone decides: a colour 4 sword precedes a colour 2 sword of level 9,
  // which precedes a colour 2 sword of level 3. A missing row counts as colour 0.
  if (rx && ry && cx == cy) {
    if (rx->IsEquipType() && ry->IsEquipType() && x.EquipData && y.EquipData)
      return x.EquipData->Level > y.EquipData->Level;
    if (rx->IsRune() && ry->IsRune() && x.RuneData && y.RuneData) return x.RuneData->Level > y.RuneData->Level;
    if (rx->IsPetType() && ry->IsPetType() && x.PetData && y.PetData) return x.PetData->FeelLevel > y.PetData->FeelLevel;
  }
  return cx > cy;
}

// The viewed flags are reset before Refresh, which may set one again for the tab being reopened.
// The first opening calls OnNormalItem instead, so it sets neither flag.
void BackpackUIControl::OnEnable() {
  _IsViewedEquip = false;
  _IsViewedRune = false;
  if (!_Inited) {
    _Inited = true;
    OnNormalItem(true);
    return;
  }
  Refresh();
}

void BackpackUIControl::OnDisable() {
  for (ItemData* item : Items()) {
    const ItemStaticData* row = RowOf(*item);
    if (!row) continue;
    // The mark is cleared by kind, not by sub-choice: after a refresh with only weapons listed,
    // the marks of all other owned equipment go as well.
    if (_IsViewedEquip && row->IsEquipType()) item->IsNew = false;
    if (_IsViewedRune && row->IsRune()) item->IsNew = false;
  }
}

void BackpackUIControl::Update() {
  engine::Text* text = BagSizeText.get();
  const ::AccountData* account = ItemScreens::Account();
  if (!text || !account || !account->Info) return;
  // The colours are read from the text's CustomColor once and then kept; while none are found,
  // each frame looks again.
  if (_TextColors.empty())
    if (const CustomColor* colours = text->gameObject()->GetComponent<CustomColor>()) _TextColors = colours->ColorList;
  const AccountInfo& info = *account->Info;
  text->text = std::to_string(info.BagItemCount) + "/" + std::to_string(info.BagSize());
  // A full bag still uses the first colour: 100/100 gives index 0, 101/100 gives index 1. With too
  // few colours the text keeps the one it has.
  const std::size_t index = info.BagItemCount > info.BagSize() ? 1 : 0;
  if (index < _TextColors.size()) text->color = _TextColors[index];
}

// Rebuilds the current tab from the account with the stored sub-choice. Equipment, gems and runes
// go straight to their filter and leave the tab objects as the last toggle set them; the other
// tabs run their whole toggle.
void BackpackUIControl::Refresh() {
  switch (_eBackpackType) {
    case eBackpackType::Equip:
      OnClickEquip(_EquipPart);
      _IsViewedEquip = true;
      break;
    case eBackpackType::Gem:
      OnClickGemColor(_GemColor);
      break;
    case eBackpackType::Rune:
      if (_eRuneMode == eRuneMode::Position)
        OnClickRunePart(_RunePart);
      else
        OnClickRuneSet(_RuneSetID);
      _IsViewedRune = true;
      break;
    case eBackpackType::Normal:
      OnNormalItem(true);
      break;
    case eBackpackType::Ticket:
      OnTicket(true);
      break;
    case eBackpackType::Fragment:
      OnFragment(true);
      break;
    case eBackpackType::DKP:
      OnDKP(true);
      break;
  }
}

void BackpackUIControl::OnEquip(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Equip;
  // The tab must be stored before this call, because ShowHideObjects decides from _eBackpackType
  // what to show. The other toggles keep the same order.
  ShowHideObjects();
  OnClickEquip(_EquipPart);
}

void BackpackUIControl::OnGem(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Gem;
  ShowHideObjects();
  OnClickGemColor(_GemColor);
}

void BackpackUIControl::OnRune(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Rune;
  ShowHideObjects();
  // Goes through the sub-tab toggle rather than straight to the filter, so the slot or set object
  // of the kept mode is switched on as well.
  if (_eRuneMode == eRuneMode::Position)
    OnRuneTab_Pos(true);
  else
    OnRuneTab_Type(true);
}

// Shared by the tabs without a sub-choice; inKeep alone decides what is listed. It is a plain
// function pointer, so a filter that captures state will not fit.
void BackpackUIControl::ShowFiltered(bool (*inKeep)(const ItemData&)) {
  ShowHideObjects();
  std::vector<ItemData> items;
  for (ItemData* item : Items())
    if (inKeep(*item)) items.push_back(*item);
  ShowItems(std::move(items));
}

void BackpackUIControl::OnNormalItem(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Normal;
  ShowFiltered(&IsNormal);
}

void BackpackUIControl::OnTicket(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Ticket;
  ShowFiltered(&IsTicket);
}

void BackpackUIControl::OnFragment(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::Fragment;
  ShowFiltered(&IsFragment);
}

void BackpackUIControl::OnDKP(bool isOn) {
  if (!isOn) return;
  _eBackpackType = eBackpackType::DKP;
  ShowFiltered(&IsDKP);
}

void BackpackUIControl::OnClickEquip(std::string_view inPart) {
  // Refresh passes _EquipPart itself as the view, so a complete new string is built before the
  // field is overwritten. The rune filters do the same.
  _EquipPart = std::string(inPart);
  std::vector<ItemData> items;
  for (ItemData* item : Items()) {
    const ItemStaticData* row = RowOf(*item);
    if (row && row->IsEquipType() && PartMatches(*row, _EquipPart)) items.push_back(*item);
  }
  ShowItems(std::move(items));
}

void BackpackUIControl::OnClickGemColor(int inColor) {
  _GemColor = inColor;
  std::vector<ItemData> items;
  for (ItemData* item : Items()) {
    const ItemStaticData* row = RowOf(*item);
    if (!row || !row->IsGem()) continue;
    // Colour 0 takes every gem, even one without a gem row. Any other colour needs that row and
    // drops gems that lack it.
    if (_GemColor != 0) {
      const ::GemStaticData* gem = row->GemStaticData();
      if (!gem || gem->Color != _GemColor) continue;
    }
    items.push_back(*item);
  }
  ShowItems(std::move(items));
}

void BackpackUIControl::OnClickRunePart(std::string_view inSlot) {
  _RunePart = std::string(inSlot);
  std::vector<ItemData> items;
  for (ItemData* item : Items()) {
    const ItemStaticData* row = RowOf(*item);
    if (!row || !row->IsRune()) continue;
    // The slot arrives as decimal text, so the row's number is turned into text for the
    // comparison: "2" keeps the runes whose EQUIP_PART is 2.
    if (!_RunePart.empty() && std::to_string(row->EQUIP_PART) != _RunePart) continue;
    items.push_back(*item);
  }
  ShowItems(std::move(items));
}

void BackpackUIControl::OnClickRuneSet(std::string_view inSetID) {
  _RuneSetID = std::string(inSetID);
  std::vector<ItemData> items;
  for (ItemData* item : Items()) {
    const ItemStaticData* row = RowOf(*item);
    if (!row || !row->IsRune()) continue;
    if (!_RuneSetID.empty()) {
      // The set is found through the rune's own data and its static row, not the item row. A rune
      // lacking either is listed only when no set is chosen.
      const RuneBasicStaticData* rune = item->RuneData ? item->RuneData->RuneStaticData() : nullptr;
      if (!rune || rune->SetID != _RuneSetID) continue;
    }
    items.push_back(*item);
  }
  ShowItems(std::move(items));
}

void BackpackUIControl::OnRuneTab_Pos(bool isOn) {
  if (!isOn) return;
  _eRuneMode = eRuneMode::Position;
  EngineHelper::SetActivity(RuneTabObject_Pos.get(), true);
  EngineHelper::SetActivity(RuneTabObject_Type.get(), false);
  OnClickRunePart(_RunePart);
}

void BackpackUIControl::OnRuneTab_Type(bool isOn) {
  if (!isOn) return;
  // The set entries are built on the first visit to this sub-tab, not when the panel opens.
  InitRuneSets();
  _eRuneMode = eRuneMode::Type;
  EngineHelper::SetActivity(RuneTabObject_Pos.get(), false);
  EngineHelper::SetActivity(RuneTabObject_Type.get(), true);
  OnClickRuneSet(_RuneSetID);
}

void BackpackUIControl::InitRuneSets() {
  if (_InitRuneSet) return;
  // Set ahead of the checks below, so the entries are built at most once per panel and a second
  // visit adds no duplicates. Version switches are therefore read only on that one pass.
  _InitRuneSet = true;
  engine::Transform* parent = RuneSetItemTransform.get();
  if (!parent || !RuneSetItemPrefab) return;
  const std::string version = VersionInfo();
  for (const std::string& id : RuneSetStaticData::GetAllSetIDs()) {
    const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(id);
    if (!set) continue;
    // A set without a version condition is always offered; one with a condition needs it active
    // for the account.
    if (!set->VersionControl.empty() && !VersionControlManager::IsVersionActive(version, set->VersionControl)) continue;
    RuneSetItem* entry = FileSystem::InstantiateObject(RuneSetItemPrefab.get());
    if (!entry) continue;
    engine::Transform* t = entry->transform();
    t->SetParent(parent, true);
    entry->SetData(id);
    // Re-parenting can leave the entry with another local depth and scale. Both are put back to 0
    // and one, while x and y stay.
    const engine::Vector3 at = t->localPosition();
    t->SetLocalPosition({at.x, at.y, 0});
    t->SetLocalScale(engine::Vector3::one());
    entry->onClick = [self = engine::Ref<BackpackUIControl>(this)](const std::string& inSetID) {
      if (self) self->OnClickRuneSet(inSetID);
    };
    entry->gameObject()->SetActive(true);
  }
}

void BackpackUIControl::ShowItems(std::vector<ItemData> inItems) {
  EngineHelper::SetActivity(NoItemInfoObject.get(), inItems.empty());
  // The stable sort keeps items that compare equal, such as two swords of one colour and level, in
  // the account's order, so they don't swap places between refreshes.
  std::stable_sort(inItems.begin(), inItems.end(), &BackpackOrder);
  // Copied before the list is moved into the grid, and stored even when there is no grid.
  _ShowItemList = inItems;
  ::ItemGridListUIControl* grid = ItemGridListUIControl.get();
  if (!grid) return;
  // Set before the items are handed over, so the handler is in place when cells are displayed.
  grid->DisplayEvent = [self = engine::Ref<BackpackUIControl>(this)](ItemIconControl* icon, int index) {
    if (self) self->OnDisplayItem(icon, index);
  };
  grid->Items(std::move(inItems));
}

void BackpackUIControl::ShowHideObjects() {
  const bool equip = _eBackpackType == eBackpackType::Equip;
  const bool gem = _eBackpackType == eBackpackType::Gem;
  const bool rune = _eBackpackType == eBackpackType::Rune;
  EngineHelper::SetActivity(EquipTabObject.get(), equip);
  EngineHelper::SetActivity(GemTabObject.get(), gem);
  EngineHelper::SetActivity(RuneTabObject.get(), rune);
  // The common parent must be on for any of the three sub-tab objects to be seen, so it follows
  // all of them.
  EngineHelper::SetActivity(TabObject.get(), equip || gem || rune);
  EngineHelper::SetActivity(SellAllButton.get(), rune);
  EngineHelper::SetActivity(BreakAllButton.get(),
                            equip && VersionControlManager::IsVersionActive(VersionInfo(),
                                                                            VersionControlManager::EquipmentFragment));
}

void BackpackUIControl::OnDisplayItem(ItemIconControl* inIcon, int /*inIndex*/) {
  if (!inIcon) return;
  inIcon->SetOnClick([self = engine::Ref<BackpackUIControl>(this)](ItemIconControl* icon) {
    if (self) self->OnShowItemInfo(icon);
  });
}

void BackpackUIControl::OnShowItemInfo(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
  if (!row) return;
  // Runs against whatever tab is current when it is called, not the one the item was tapped on.
  auto refresh = [self = engine::Ref<BackpackUIControl>(this)] {
    if (self) self->Refresh();
  };
  // Equipment without a positive part number skips the equipment view and gets the plain item
  // info, which is given no refresh callback.
  if (row->IsEquipType() && row->EQUIP_PART > 0) {
    ItemInfo_FullScreen::ShowEquipInfo(item, nullptr, false, true, refresh, nullptr);
  } else if (row->IsRune() || row->IsRuneReview()) {
    ItemInfo_FullScreen::ShowRuneInfo(item, "", refresh, nullptr, true);
  } else {
    ItemControl::ShowItemInfo(*item);
  }
}

void BackpackUIControl::OnAddBagSize() {
  const ::AccountData* account = ItemScreens::Account();
  if (!account || !account->Info) return;
  const int addBagCount = account->Info->AddBagCount;
  const int price = BackpackManager::AddBagCostGold(addBagCount);
  // A price of -1 means there is no further expansion to buy.
  if (price == -1) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_BackpackBuyFull"));
    return;
  }
  // The price is offered only while the expansion size is positive.
  const int bought = addBagCount / PublicVariableStaticData::AddBagSize();
  // AddBagCount counts slots, not purchases. With 10 slots added at 10 a time, one purchase is
  // done, so the dialog offers number 2.
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::GetFormat("UI_BackpackBuyMsg", bought + 1, price),
      [price](MessageBoxControl::eMessageBoxResult answer) {
        if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
        if (GameControl::IsNotInit_ForBot()) return;
        ::AccountManager* root = GameControl::Instance()->AccountManager.get();
        if (!root || !root->AccountData || !root->AccountData->Info || !root->BackpackManager) return;
        // Gold is checked when the player answers, not when the dialog opens, since it may change
        // in between. Gold equal to the price is enough; with less, no request goes out.
        if (root->AccountData->Info->Gold() < price) {
          MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                         LocalizationText::Get("UI_MsgBox_GoldNotEnough"));
          return;
        }
        root->BackpackManager->AddBagSize([](const WWWError* error) {
          if (error) {
            // The error's ID doubles as the key of the text shown to the player.
            MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get(error->ID));
            return;
          }
          FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_BackpackBuyOK"), true);
        });
      });
}

void BackpackUIControl::OnSellAll() {
  auto refresh = [self = engine::Ref<BackpackUIControl>(this)] {
    if (self) self->Refresh();
  };
  // The tab picks the sell screen; on tabs other than runes and equipment the call does nothing.
  if (_eBackpackType == eBackpackType::Rune)
    RuneSellPanel::ShowPanel(refresh);
  else if (_eBackpackType == eBackpackType::Equip)
    SellEquipUI::ShowPanel(refresh);
}

void BackpackUIControl::OnBreakAll() {
  if (_eBackpackType != eBackpackType::Equip) return;
  BreakEquipUI::ShowPanel([self = engine::Ref<BackpackUIControl>(this)] {
    if (self) self->Refresh();
  });
}
