/*
 * Runs the equipment screen for one hero: the worn slots, the item grid, the info views and the
 * level-up, class-up and gem requests. SetData is the entry; it picks hero and mode, then SetRole,
 * RefreshLayout and RefreshItems redraw from the account. _NowMode decides what the grid lists and
 * what a tap or the confirm button does. _NowSelectItem holds a copy of the piece being worked on,
 * _AddMaterialMap the units chosen to feed it. The requests behind OnUpgradeOK measure the fight
 * value before sending, and their replies replace the selected copy, redraw and show the change if
 * the hero wears the piece.
 */
#include "items/screens/equipment/EquipmentPanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Transform.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/RequestRefusal.h"
#include "hero/RoleManager.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/EquipManager.h"
#include "items/EquipmentManager.h"
#include "items/GemManager.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/screens/equipment/EquipAddClassMaterialUI.h"
#include "items/screens/equipment/EquipAddLevelShowUI.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"
#include "items/screens/equipment/EquipmentItem.h"
#include "items/screens/equipment/forge/GemMosaicInfo.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "items/screens/inventory/SellEquipUI.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "net/ConnectionUI.h"
#include "net/WWWError.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

// The level-up's refusals of its own; any other says the server could not
// complete it.
constexpr RequestRefusal::Text kAddExpRefusals[] = {
    {ItemManager::ErrorNoMoney, "UI_Item_UpgradeMoneyLack"},
    {ItemManager::ErrorItemNotEnough, "UI_Item_UpgradeMaterialContinuLack"}};

using Mode = EquipmentPanel::eOperatorMode;
using ItemType = ItemStaticData::ItemType;

// The flag given to ConnectionUI::Show before a request is given again to Hide in its reply. The
// pair has to match, so that a reply ends the wait its own request began.
constexpr std::string_view kAddExpFlag = "EquipManager.AddExp";
constexpr std::string_view kAddClassFlag = "EquipManager.AddClass";
constexpr std::string_view kMosaicFlag = "GemManager.Mosaic";

// The helpers below look the account up anew on each call and pass a null on at any stage, so
// callers test one result in place of the whole chain. A missing account reads as no money, no
// level row and no feeding items.
AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

AccountData* Account() {
  AccountManager* root = Root();
  return root ? root->AccountData.get() : nullptr;
}

int32_t Money() {
  AccountData* account = Account();
  return account && account->Info ? account->Info->Money : 0;
}

const LevelEventStaticData* AccountLevel() {
  AccountData* account = Account();
  return account ? account->NowLevel() : nullptr;
}

bool RowIs(const ItemData& inItem, ItemType inType) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsType(inType);
}

bool IsEquipExpItem(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsEquipExpItem();
}

// An item without a static row counts as unstackable, so a tap on it is a plain on and off choice.
int32_t StackLimitOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row ? row->StackLimit() : 1;
}

bool OwnsEquipExpItem() {
  AccountData* account = Account();
  if (!account) return false;
  return std::any_of(account->Items.begin(), account->Items.end(),
                     [](const ItemData& item) { return RowIs(item, ItemType::EquipExpItem); });
}

// The share taken off the price, as AddExpCost uses it: 0.25 leaves three quarters of the cost,
// and 0, also the answer without a fate manager, leaves it whole.
float MoneyReduction() {
  AccountManager* root = Root();
  if (!root || !root->PetFateManager) return 0;
  return AccountBuffManager::UpgradeEquipMoneyReduce(root->PetFateManager->GetPetFateData(false));
}

float LevelCostMoney(const ItemData& inPiece) {
  const EquipLevelGroupStaticData* row = inPiece.EquipData ? inPiece.EquipData->EquipLevelGroupStaticData() : nullptr;
  return row ? row->CostMoney : 0.0f;
}

// Reads the number at the start of an ID, so 1002 as text gives 1002. Where there is none, or it
// does not fit 64 bits, from_chars leaves value untouched and the answer is 0.
int64_t StaticNumber(std::string_view inID) {
  int64_t value = 0;
  std::from_chars(inID.data(), inID.data() + inID.size(), value);
  return value;
}

void SetCountText(ItemIconControl* inIcon, const ItemData& inItem, const std::string& inText) {
  if (!inIcon || !inIcon->Count) return;
  inIcon->Count->text = inText;
  // The count is shown only when there is text and the item can stack. The switch goes to
  // CountObject where the icon has one and otherwise to the text itself.
  const bool show = !inText.empty() && StackLimitOf(inItem) != 1;
  if (inIcon->CountObject) EngineHelper::SetActivity(inIcon->CountObject.get(), show);
  else EngineHelper::SetActivity(inIcon->Count.get(), show);
}

std::string ChosenText(int32_t inChosen, const ItemData& inItem) { return fmt::format("{}/{}", inChosen, inItem.Count); }

void MakeEffect(const std::string& inPath, engine::GameObject* inParent) {
  if (inPath.empty()) return;
  // The load ends later, when the parent may be gone. hasParent tells a caller that asked for no
  // parent from one whose parent was destroyed meanwhile: the first still gets its effect, the
  // second gets none rather than one loose in the scene.
  FileSystem::Instance().LoadGameObjectAsync(
      inPath, [parent = engine::Ref<engine::GameObject>(inParent), hasParent = inParent != nullptr](engine::GameObject* prefab) {
        EffectControl* source = prefab ? prefab->GetComponent<EffectControl>() : nullptr;
        if (!source || (hasParent && !parent)) return;
        EffectControl::CreateEffectByPrefab(source, engine::Vector3::zero(), engine::Quaternion::identity(), true,
                                            hasParent ? parent.get() : nullptr);
      });
}

void ShowView(EquipmentInfo* inView, bool inShow) { EngineHelper::SetActivity(inView, inShow); }

}  // namespace

// Copies the wired references and the camera reference width and leaves the run-time state out:
// hero, mode, selection, chosen materials, info views and callbacks start from their defaults. As
// _Inited is not carried over either, the copy makes its own views on its first SetData.
EquipmentPanel::EquipmentPanel(const EquipmentPanel& other)
    : UIPanel<EquipmentPanel>(other),
      ItemGridListUIControl(other.ItemGridListUIControl),
      EquipAddClassMaterialUI(other.EquipAddClassMaterialUI),
      GemMosaicInfo(other.GemMosaicInfo),
      EquipingIcons(other.EquipingIcons),
      FashionIcons(other.FashionIcons),
      EquipingIconObjects(other.EquipingIconObjects),
      FashionIconObjects(other.FashionIconObjects),
      EquipmentInfoPrefab(other.EquipmentInfoPrefab),
      EquipmentInfo_LeftAnchor(other.EquipmentInfo_LeftAnchor),
      EquipmentInfo_RightAnchor(other.EquipmentInfo_RightAnchor),
      CostMoneyText(other.CostMoneyText),
      AddExpMoney(other.AddExpMoney),
      AddClassMoney(other.AddClassMoney),
      BreakAllObject(other.BreakAllObject),
      AutoEquipObject(other.AutoEquipObject),
      CancelAddObject(other.CancelAddObject),
      AddExpObject(other.AddExpObject),
      AutoExpObject(other.AutoExpObject),
      AddClassObject(other.AddClassObject),
      AddGemObject(other.AddGemObject),
      EquipingShowHideButton(other.EquipingShowHideButton),
      BagItemCount(other.BagItemCount),
      LobbyCameraReferenceWidth1920x1080(other.LobbyCameraReferenceWidth1920x1080),
      LobbyCameraReferenceTransform(other.LobbyCameraReferenceTransform) {}

RoleData* EquipmentPanel::NowRoleData() const {
  AccountData* account = Account();
  return account && !_RoleID.empty() ? account->GetRoleDataByID(_RoleID) : nullptr;
}

// ---- opening and hero --------------------------------------------------

void EquipmentPanel::SetData(std::string_view inRoleID, eOperatorMode inMode) {
  // Several callers pass _RoleID itself, so the view may look into the very string being assigned.
  // The temporary is a full copy before _RoleID is touched.
  _RoleID = std::string(inRoleID);
  // None leaves the mode as it is, which is how a hero change and the redraw after a piece is put
  // on or fed use it.
  if (inMode != Mode::None) _NowMode = inMode;
  // Init comes first because it empties the slots that SetRole is about to fill. The two refreshes
  // follow, as they read the mode chosen above.
  Init();
  SetRole(_RoleID);
  RefreshLayout();
  RefreshItems();
  _IsViewed = true;
}

void EquipmentPanel::Init() {
  if (_Inited) return;
  // Set before the prefab check: without a prefab the views are not tried again and both stay
  // null, which is why the methods below test LeftEquipInfo before using it.
  _Inited = true;
  for (auto& slot : EquipingIcons)
    if (slot) slot->SetData(nullptr);
  for (auto& slot : FashionIcons)
    if (slot) slot->SetData(nullptr);
  EngineHelper::DestroyAllChild(EquipmentInfo_LeftAnchor.get());
  EngineHelper::DestroyAllChild(EquipmentInfo_RightAnchor.get());
  if (!EquipmentInfoPrefab) return;
  // The views call back long after this method has returned, so the handlers hold a Ref and test
  // it; a bare this could point at a destroyed panel.
  engine::Ref<EquipmentPanel> self(this);
  const auto make = [&](const engine::Ref<engine::GameObject>& anchor) -> EquipmentInfo* {
    EquipmentInfo* view = FileSystem::InstantiateObject(EquipmentInfoPrefab.get());
    if (!view) return nullptr;
    if (anchor) view->transform()->SetParent(anchor->transform(), false);
    // A view starts hidden and is turned on through ShowView after it has been given a piece.
    view->gameObject()->SetActive(false);
    view->onAddExp = [self](const ItemData& item) {
      if (self) self->OnAddExp(item);
    };
    view->onAddClass = [self](const ItemData& item) {
      if (self) self->OnAddClass(item);
    };
    view->onEquipChange = [self](const ItemData& item, bool isEquiping) {
      if (self) self->OnEquipChange(item, isEquiping);
    };
    view->onAddGem = [self](const ItemData& item) {
      if (self) self->OnAddGem(item);
    };
    view->onSell = [self] {
      if (self) self->OnSell();
    };
    return view;
  };
  LeftEquipInfo = make(EquipmentInfo_LeftAnchor);
  RightEquipInfo = make(EquipmentInfo_RightAnchor);
}

void EquipmentPanel::SetRole(std::string_view inRoleID) {
  if (inRoleID.empty()) return;
  _RoleID = std::string(inRoleID);
  AccountData* account = Account();
  if (!account) return;
  // These pointers, like those in list below, look into account->Items and hold only while that
  // vector is unchanged. They are used within this call and the panel does not store them.
  std::vector<const ItemData*> worn;
  for (const ItemData& item : account->Items)
    if (item.EquipData && item.EquipRoleID == _RoleID) worn.push_back(&item);
  RoleData* role = NowRoleData();
  if (!role) return;
  // The attributes are rebuilt from the account here. SetRoleDataAndFightValueUp and OnEquipChange
  // count on it when they read the fight value after SetData without asking for a recompute.
  role->ResetAttribute(*account);

  // All slots are emptied first, since the loop below writes only the parts that have a worn
  // piece; a part just taken off would otherwise keep its old icon.
  for (auto& slot : EquipingIcons)
    if (slot) slot->SetData(nullptr);
  for (auto& slot : FashionIcons)
    if (slot) slot->SetData(nullptr);
  std::vector<const ItemData*> list;
  for (const ItemData* item : worn) {
    const ItemStaticData* row = item->ItemStaticData();
    if (!row || !(row->IsEquipType() || row->IsFashion())) continue;
    const int32_t part = row->EQUIP_PART;
    if (part != 0) list.push_back(item);
    // Parts 3 to 8 are the equipment slots and 9 and 10 the fashion slots, each group counted from
    // zero: part 5 goes to EquipingIcons[2], part 10 to FashionIcons[1]. The size check covers a
    // panel wired with fewer slots.
    if (part >= 3 && part <= 8) {
      const size_t index = static_cast<size_t>(part - 3);
      if (index < EquipingIcons.size() && EquipingIcons[index]) EquipingIcons[index]->SetData(item);
    } else if (part == 9 || part == 10) {
      const size_t index = static_cast<size_t>(part - 9);
      if (index < FashionIcons.size() && FashionIcons[index]) FashionIcons[index]->SetData(item);
    }
  }
  // Class-up materials the worn pieces ask for count toward the dots; an
  // item asked for by two pieces is listed twice.
  for (const ItemData& item : account->Items)
    for (auto& slot : EquipingIcons) {
      // The piece is read back from the slot, so this pass has to follow the one that filled the
      // slots, and CheckRemind has to wait until the list is complete.
      const ItemData* piece = slot ? slot->Item() : nullptr;
      const EquipClassStaticData* classRow =
          piece && piece->EquipData ? piece->EquipData->EquipClassStaticData() : nullptr;
      if (classRow && classRow->EquipClassMaterialMap.Contains(item.StaticID())) list.push_back(&item);
    }

  engine::Ref<EquipmentPanel> self(this);
  const auto onTap = [self](ItemIconControl* icon) {
    if (self) self->OnShowEquipInfo(icon);
  };
  for (auto& slot : EquipingIcons) {
    if (!slot) continue;
    slot->CheckRemind(list);
    if (slot->ItemIcon) {
      EngineHelper::SetActivity(slot->ItemIcon->Equiping.get(), false);
      slot->ItemIcon->SetOnClick(onTap);
    }
  }
  for (auto& slot : FashionIcons)
    if (slot && slot->ItemIcon) slot->ItemIcon->SetOnClick(onTap);
}

void EquipmentPanel::RefreshLayout() {
  // The two groups of slots exclude each other: Fashion shows its own and hides the equipment
  // slots, and the other modes do the reverse.
  for (auto& go : EquipingIconObjects) EngineHelper::SetActivity(go.get(), _NowMode != Mode::Fashion);
  for (auto& go : FashionIconObjects) EngineHelper::SetActivity(go.get(), _NowMode == Mode::Fashion);
  RefreshButtons();
}

// Derives the visible buttons from _NowMode alone, so a change of mode has to be followed by a
// call here. Fashion has no action buttons and leaves early.
void EquipmentPanel::RefreshButtons() {
  EngineHelper::SetActivity(BreakAllObject.get(), false);
  EngineHelper::SetActivity(AutoEquipObject.get(), false);
  if (_NowMode == Mode::Fashion) {
    for (auto* go : {CancelAddObject.get(), AddExpObject.get(), AutoExpObject.get(), AddClassObject.get(),
                     AddGemObject.get(), EquipingShowHideButton.get()})
      EngineHelper::SetActivity(go, false);
    return;
  }
  EngineHelper::SetActivity(CancelAddObject.get(), _NowMode == Mode::AddClass || _NowMode == Mode::Gem);
  EngineHelper::SetActivity(AddExpObject.get(), _NowMode == Mode::AddExp);
  EngineHelper::SetActivity(AutoExpObject.get(), _NowMode == Mode::AddExp);
  EngineHelper::SetActivity(AddClassObject.get(), _NowMode == Mode::AddClass);
  EngineHelper::SetActivity(EquipAddClassMaterialUI.get(), _NowMode == Mode::AddClass);
  EngineHelper::SetActivity(AddGemObject.get(), _NowMode == Mode::Gem);
  EngineHelper::SetActivity(EquipingShowHideButton.get(), _NowMode == Mode::Normal);
}

// Steps through the sorted heroes and wraps at both ends: with three of them, right from index 2
// gives 3 and so 0, left from 0 gives -1 and so 2. A hero not in the list leaves the index at -1,
// from which right opens the first hero and left, through -2, the last.
void EquipmentPanel::OnChangeRole(bool isRight) {
  GameControl* game = GameControl::Existing();
  AccountData* account = Account();
  if (!game || !account || !game->RoleManager()) return;
  _SortRoleDatat = game->RoleManager()->SortRoleList(false);
  const int count = static_cast<int>(_SortRoleDatat.size());
  if (count == 0) return;
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (_SortRoleDatat[static_cast<size_t>(i)].StaticID == _RoleID) index = i;
  index += isRight ? 1 : -1;
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  const std::string id = _SortRoleDatat[static_cast<size_t>(index)].StaticID;
  if (account->GetRoleDataByID(id)) OnChangeRole(std::string_view(id));
}

// The views and the selection go first, as they belong to the previous hero. onChangeRole is
// called at the end, once the screen stands on the new hero, and only if the account has that
// hero.
void EquipmentPanel::OnChangeRole(std::string_view inRoleID) {
  HideViews();
  _NowSelectItem.reset();
  _RoleID = std::string(inRoleID);
  SetData(_RoleID, Mode::None);
  if (!onChangeRole) return;
  if (const RoleData* role = NowRoleData()) onChangeRole(*role);
}

void EquipmentPanel::HideViews() {
  ShowView(LeftEquipInfo.get(), false);
  ShowView(RightEquipInfo.get(), false);
}

// ---- viewing and equipping ---------------------------------------------

void EquipmentPanel::OnShowEquipInfo(ItemIconControl* inIcon) {
  engine::Ref<EquipmentPanel> self(this);
  if (LeftEquipInfo)
    LeftEquipInfo->onCancel = [self] {
      if (self) self->OnEquipInfoCloss();
    };
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  switch (_NowMode) {
    case Mode::Normal:
    case Mode::Fashion: {
      if (!item || !LeftEquipInfo) return;
      // The view is given the panel's own copy and not the icon's item, because RefreshItems below
      // clears and rebuilds the list the grid was drawn from.
      _NowSelectItem = *item;
      LeftEquipInfo->SetData(&*_NowSelectItem, nullptr, false);
      engine::Ref<ItemIconControl> icon(inIcon);
      // A lock change made in the view is passed on to the tapped icon. The Ref covers an icon
      // that is destroyed while the view is open.
      LeftEquipInfo->onLockStageChange = [icon] {
        if (icon) icon->OnLockStageChange();
      };
      ShowView(LeftEquipInfo.get(), true);
      RefreshItems();
      break;
    }
    case Mode::Gem: {
      // A hero slot reaches here too; only a gem is chosen.
      const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
      if (!row || !row->IsGem() || !GemMosaicInfo) return;
      GemMosaicInfo->SetData(row);
      // The old marks go before the tapped icon is marked, so that one gem at a time looks chosen.
      ClearGridSelect();
      if (inIcon) EngineHelper::SetActivity(inIcon->Select.get(), true);
      break;
    }
    default:
      break;
  }
}

void EquipmentPanel::OnEquipInfoCloss() {
  // In these two modes the view is merely closed: the selection is dropped and the grid redrawn.
  // From level-up, class-up or gem the screen falls back to Normal instead.
  if (_NowMode == Mode::Normal || _NowMode == Mode::Fashion) {
    _NowSelectItem.reset();
    RefreshItems();
    return;
  }
  // Kept because _NowMode is overwritten at once, while the last two lines still have to know
  // which side panel to close. The mode changes before SetData so that the grid is rebuilt with
  // the Normal list.
  const Mode left = _NowMode;
  _NowMode = Mode::Normal;
  RefreshButtons();
  SetData(_RoleID, Mode::None);
  if (LeftEquipInfo) LeftEquipInfo->CancelUpgrade();
  ShowView(LeftEquipInfo.get(), false);
  if (left == Mode::AddClass) EngineHelper::SetActivity(EquipAddClassMaterialUI.get(), false);
  if (left == Mode::Gem) EngineHelper::SetActivity(GemMosaicInfo.get(), false);
}

// Only the mode and the buttons change; the selection, the views and the grid stay until something
// refreshes them.
void EquipmentPanel::Cancel() {
  _NowMode = Mode::Normal;
  RefreshButtons();
}

void EquipmentPanel::OnEquipChange(const ItemData& inItem, bool isEquiping) {
  // Copied because the reference may lead into data this method replaces, such as _NowSelectItem,
  // which is reset further down.
  const ItemData item = inItem;
  // Read before the change is made; taken later, both readings would agree and no message would
  // appear.
  const int32_t before = HeroFightValue(false);
  // An empty hero ID stands for taking the piece off.
  if (AccountManager* root = Root(); root && root->SetManager)
    root->SetManager->ChangeEquip(isEquiping ? _RoleID : std::string(), item);
  if (onEquipChange) onEquipChange(item, isEquiping);
  SetData(_RoleID, Mode::None);
  HideViews();
  _NowSelectItem.reset();
  RefreshItems();
  UpdateHub(true);
  const int32_t after = HeroFightValue(false);
  if (before != after) FightValueUpMessageUI::Show(before, after, 0);
}

void EquipmentPanel::OnAutoSell() {
  engine::Ref<EquipmentPanel> self(this);
  SellEquipUI::ShowPanel([self] {
    if (self) self->RefreshItems();
  });
}

// ---- frames and hiding -------------------------------------------------

void EquipmentPanel::Update() {
  if (AccountData* account = Account(); account && account->Info && BagItemCount) {
    BagItemCount->text = fmt::format("{}/{}", account->Info->BagItemCount, account->Info->BagSize());
    BagItemCount->color = account->Info->BagIsFull() ? engine::Color::red() : engine::Color::white();
  }
  if (!LobbyCameraReferenceTransform) return;
  // The camera offset follows the reference rectangle and is worked out again only when its width
  // changes. With a reference of 1920, a width of 2400 gives a scale of 1.25; a reference of 0 is
  // skipped because it is the divisor.
  const float width = LobbyCameraReferenceTransform->sizeDelta.x;
  if (width == LobbyCameraReferenceWidth) return;
  LobbyCameraReferenceWidth = width;
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance(); lobby && LobbyCameraReferenceWidth1920x1080 != 0)
    lobby->LobbyCameraControl()->NowSetting.OffsetXScale = width / LobbyCameraReferenceWidth1920x1080;
}

// Closing puts the screen back to Normal with its views hidden. The marks for new pieces are
// cleared here, so they last while the screen is open, and only if SetData has run since the last
// close: a panel switched off without having been opened leaves them alone.
void EquipmentPanel::OnDisable() {
  _NowMode = Mode::Normal;
  RefreshButtons();
  HideViews();
  if (!_IsViewed) return;
  if (AccountData* account = Account())
    for (ItemData& item : account->Items)
      if (RowIs(item, ItemType::Equip)) item.IsNew = false;
  _IsViewed = false;
}

// ---- the grid ----------------------------------------------------------

int EquipmentPanel::CompareGridItems(const ItemData& a, const ItemData& b) {
  // Orders the grid, a negative result putting a first. Feeding items come before all else, then
  // the higher Color, then the larger numeric ID: colour 4 precedes colour 3, and of two colour 3
  // items 1002 precedes 1001. Type matters only when exactly one of the two is a feeding item;
  // other types are not told apart.
  const ItemStaticData* ra = a.ItemStaticData();
  const ItemStaticData* rb = b.ItemStaticData();
  const int32_t typeA = ra ? ra->TYPE : -1;
  const int32_t typeB = rb ? rb->TYPE : -1;
  const int32_t expType = static_cast<int32_t>(ItemType::EquipExpItem);
  if (typeA != typeB && (typeA == expType) != (typeB == expType)) return typeA == expType ? -1 : 1;
  const int32_t colorA = ra ? ra->Color : 0;
  const int32_t colorB = rb ? rb->Color : 0;
  if (colorA == colorB) {
    const int64_t idA = StaticNumber(a.StaticID());
    const int64_t idB = StaticNumber(b.StaticID());
    return idA == idB ? 0 : (idA > idB ? -1 : 1);
  }
  return colorA > colorB ? -1 : 1;
}

void EquipmentPanel::RefreshItems() {
  engine::Ref<EquipmentPanel> self(this);
  // The handler is set before Items hands over the list, so that cells drawn by that call already
  // reach DisplayItem.
  if (ItemGridListUIControl)
    ItemGridListUIControl->DisplayEvent = [self](ItemIconControl* icon, int index) {
      if (self) self->DisplayItem(icon, index);
    };
  _ShowItemList.clear();
  if (AccountData* account = Account()) {
    std::vector<int32_t> holes;
    // In Gem mode the holes of the selected piece decide what is listed: with holes of colours 1
    // and 3, a gem of colour 2 is left out, as is a generic one. Without a selected piece holes
    // stays empty and no gem passes, so _NowSelectItem must be set before this runs.
    if (_NowMode == Mode::Gem && _NowSelectItem && _NowSelectItem->EquipData)
      if (const EquipStaticData* equipRow = _NowSelectItem->EquipData->EquipStaticData()) holes = equipRow->HoleList();
    for (const ItemData& item : account->Items) {
      const ItemStaticData* row = item.ItemStaticData();
      if (!row) continue;
      bool take = false;
      switch (_NowMode) {
        case Mode::Gem: {
          const GemStaticData* gem = row->IsGem() ? row->GemStaticData() : nullptr;
          take = gem && !gem->IsGeneric && std::find(holes.begin(), holes.end(), gem->Color) != holes.end();
          break;
        }
        case Mode::AddExp:
          take = row->IsEquipExpItem();
          break;
        case Mode::Normal:
        case Mode::AddClass:
          take = row->IsEquipExpItem() || row->IsType(ItemType::Normal);
          break;
        // Fashion takes nothing, which leaves its grid empty.
        default:
          break;
      }
      // The list holds item copies, so a cell drawn later does not depend on the account's vector
      // staying in place.
      if (take) _ShowItemList.push_back(item);
    }
  }
  // A stable sort keeps the inventory order among items that compare equal, so they do not swap
  // places from one redraw to the next.
  std::stable_sort(_ShowItemList.begin(), _ShowItemList.end(),
                   [](const ItemData& a, const ItemData& b) { return CompareGridItems(a, b) < 0; });
  if (ItemGridListUIControl) ItemGridListUIControl->Items(_ShowItemList);
  AssetBundleControl::ResetFont(gameObject());
}

void EquipmentPanel::DisplayItem(ItemIconControl* inIcon, int inIndex) {
  if (!inIcon || inIndex < 0 || static_cast<size_t>(inIndex) >= _ShowItemList.size()) return;
  const ItemData& item = _ShowItemList[static_cast<size_t>(inIndex)];
  inIcon->gameObject()->set_name(std::to_string(inIndex));
  engine::Ref<EquipmentPanel> self(this);
  std::string countText;
  // Starts from the text the icon already has: the modes other than level-up keep it, and
  // SetCountText then only decides whether it is visible.
  if (inIcon->Count) countText = inIcon->Count->text;
  switch (_NowMode) {
    case Mode::AddExp: {
      const int32_t chosen = ChosenCount(item);
      EngineHelper::SetActivity(inIcon->Select.get(), chosen > 0);
      inIcon->SetOnClick([self](ItemIconControl* icon) {
        if (self) self->OnMaterialClick(icon);
      });
      inIcon->OnCutBackClick = [self](ItemIconControl* icon) {
        if (self) self->OnMaterialCutBack(icon);
      };
      // OnMaterialClick splits at the same limit: a stack gains one unit with each click, while a
      // single item is switched on and off.
      inIcon->SetMode(StackLimitOf(item) > 1 ? ItemIconControl::Mode::Mode_Trigger : ItemIconControl::Mode::Mode_Normal);
      countText = IsEquipExpItem(item) ? ChosenText(chosen, item) : std::string();
      inIcon->SetCutBackButtonShowHide(chosen > 0);
      break;
    }
    case Mode::Gem: {
      const ItemData* chosen = GemMosaicInfo && GemMosaicInfo->Icon ? GemMosaicInfo->Icon->ItemData() : nullptr;
      // Compared by static ID and not by UID, because the gem panel was filled from a static row
      // and knows the kind of gem, not the stack it came from.
      EngineHelper::SetActivity(inIcon->Select.get(), chosen && chosen->StaticID() == item.StaticID());
      inIcon->SetOnClick([self](ItemIconControl* icon) {
        if (self) self->OnShowEquipInfo(icon);
      });
      inIcon->SetMode(ItemIconControl::Mode::Mode_Normal);
      break;
    }
    default:
      EngineHelper::SetActivity(inIcon->Select.get(), false);
      inIcon->SetMode(ItemIconControl::Mode::Mode_Normal);
      break;
  }
  SetCountText(inIcon, item, countText);
}

// Callers change the marks on these icons directly. A cell drawn later gets the same state from
// DisplayItem, which reads the same _AddMaterialMap.
std::vector<ItemIconControl*> EquipmentPanel::GridIcons() const {
  if (!ItemGridListUIControl) return {};
  return ItemGridListUIControl->ShownIcons();
}

void EquipmentPanel::ClearGridSelect() {
  for (ItemIconControl* icon : GridIcons()) EngineHelper::SetActivity(icon->Select.get(), false);
}

// ---- level-up ----------------------------------------------------------

int32_t EquipmentPanel::ChosenCount(const ItemData& inItem) const {
  // Matched by UID, so two stacks of the same item are counted apart. The result 0 means the item
  // has no entry, which holds because callers erase an entry instead of storing 0 in it.
  for (const auto& [item, count] : _AddMaterialMap)
    if (item.UID() == inItem.UID()) return count;
  return 0;
}

int32_t EquipmentPanel::ChosenExp() const {
  // Two units worth 100 each and three worth 20 each give 260.
  int32_t exp = 0;
  for (const auto& [item, count] : _AddMaterialMap) exp += item.SupportExp() * count;
  return exp;
}

// inCount is the new total and not a difference. A known item is changed in place and so keeps its
// position; a new one goes to the end. Callers pass at least 1 and use RemoveMaterial for the last
// unit.
void EquipmentPanel::SetMaterialCount(const ItemData& inItem, int32_t inCount) {
  for (auto& [item, count] : _AddMaterialMap)
    if (item.UID() == inItem.UID()) {
      count = inCount;
      return;
    }
  _AddMaterialMap.emplace_back(inItem, inCount);
}

void EquipmentPanel::RemoveMaterial(const ItemData& inItem) {
  std::erase_if(_AddMaterialMap, [&](const auto& entry) { return entry.first.UID() == inItem.UID(); });
}

// The cap depends on the account level as well as on the piece, so it is asked for anew and not
// stored. A piece without a level row is reported as not capped.
bool EquipmentPanel::IsAtLevelCap(const ItemData& inPiece) {
  const EquipLevelGroupStaticData* row = inPiece.EquipData ? inPiece.EquipData->EquipLevelGroupStaticData() : nullptr;
  return row && row->IsMaxLevel(AccountLevel());
}

int32_t EquipmentPanel::AddExpCost(int32_t inExp, float inCostMoney, float inReduction) {
  // Rounded down twice, before and after the reduction, and the order shows in the result: 11
  // experience at 0.5 is 5.5, so 5, and a reduction of 0.25 makes that 3.75, so 3. A single
  // rounding at the end would give 4.
  const float a = std::floor(static_cast<float>(inExp) * inCostMoney);
  // A cost past the 32-bit range (a design row's price on a big feeding)
  // stops at its end rather than wrapping into a small or negative price.
  return MathHelper::FloorToInt(a * (1.0f - inReduction));
}

// Besides returning the price it redraws the price text, so each change of the choice is followed
// by a call here. With nothing chosen, or no piece selected, the price is 0.
int32_t EquipmentPanel::GetAddExpCostMoney() {
  const int32_t cost = _NowSelectItem ? AddExpCost(ChosenExp(), LevelCostMoney(*_NowSelectItem), MoneyReduction()) : 0;
  if (AddExpMoney) {
    AddExpMoney->text = std::to_string(cost);
    AddExpMoney->color = Money() < cost ? engine::Color::red() : engine::Color::white();
  }
  return cost;
}

void EquipmentPanel::OnAddExp(const ItemData& inItem) {
  // Only Normal leads in, so a second press cannot restart a choice that is under way.
  if (_NowMode != Mode::Normal) return;
  _AddMaterialMap.clear();
  ShowView(RightEquipInfo.get(), false);
  _NowSelectItem = inItem;
  if (LeftEquipInfo) {
    LeftEquipInfo->SetData(&*_NowSelectItem, nullptr, false);
    engine::Ref<EquipmentPanel> self(this);
    LeftEquipInfo->onInfoPanelDelMaterial = [self](ItemIconControl* icon) {
      if (self) self->OnInfoPanelDelMaterial(icon);
    };
    LeftEquipInfo->PrepareAddExp();
    ShowView(LeftEquipInfo.get(), true);
  }
  if (CostMoneyText) CostMoneyText->text = LocalizationText::Get("UI_Equip_AddExp");
  // Called while the map is empty, so the screen opens with a price of 0.
  GetAddExpCostMoney();
  ClearGridSelect();
  // The mode has to be set before the buttons and the grid are refreshed, as both are derived from
  // it. RefreshItems comes last because DisplayItem also reads the choice, which must be empty by
  // then.
  _NowMode = Mode::AddExp;
  RefreshButtons();
  _AddMaterialMap.clear();
  RefreshItems();
}

// One tap is one unit. A single item toggles, while a stack grows until its Count is reached: with
// 3 of 10 chosen a tap gives 4/10. Worn items are passed over without a word; a locked item or a
// capped piece gets a message.
void EquipmentPanel::OnMaterialClick(ItemIconControl* inIcon) {
  if (_NowMode != Mode::AddExp || !_NowSelectItem || !inIcon || !inIcon->ItemData()) return;
  const ItemData item = *inIcon->ItemData();
  if (!item.EquipRoleID.empty()) return;
  // The preview and the one-key choice leave locked items out; a tap must
  // not put one into the request.
  if (item.IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"), false, 0);
    return;
  }
  if (IsAtLevelCap(*_NowSelectItem)) {
    Message("UI_MsgBox_Confirm", "UI_Rune_MaxUpgrade");
    return;
  }
  const int32_t chosen = ChosenCount(item);
  const bool stackable = StackLimitOf(item) > 1;
  if (chosen > 0 && !stackable) {
    RemoveMaterial(item);
    if (LeftEquipInfo) LeftEquipInfo->OnRemoveAddExpMaterial(item);
    SetCountText(inIcon, item, std::to_string(item.Count));
  } else {
    // The choice so far is played through on a deep clone, so the selected piece keeps its real
    // level. The tapped unit is not in that sum: if the earlier units already reach the cap the
    // tap is refused, otherwise the unit is taken even if it overshoots.
    std::optional<ItemData> preview = EngineHelper::DeepClone(&*_NowSelectItem);
    if (preview && preview->EquipData) {
      preview->EquipData->ProcessAddExp(ChosenExp(), AccountLevel());
      if (IsAtLevelCap(*preview)) return;
    }
    if (chosen >= item.Count) return;
    SetMaterialCount(item, chosen + 1);
    if (stackable) {
      inIcon->SetCutBackButtonShowHide(true);
      SetCountText(inIcon, item, ChosenText(chosen + 1, item));
    }
    // The info view keeps its own record of the chosen units, so it has to hear of each one added
    // or taken back, or its preview drifts from what UpgradeAddExp sends.
    if (LeftEquipInfo) LeftEquipInfo->OnSelectAddExpMaterial(item);
  }
  EngineHelper::SetActivity(inIcon->Select.get(), ChosenCount(item) > 0);
  GetAddExpCostMoney();
  ShowView(LeftEquipInfo.get(), true);
}

void EquipmentPanel::OnMaterialCutBack(ItemIconControl* inIcon) {
  if (!inIcon || !inIcon->ItemData()) return;
  const ItemData item = *inIcon->ItemData();
  const int32_t chosen = ChosenCount(item);
  if (chosen <= 0) return;
  // With 4/10 chosen this leaves 3/10. The step from 1 to 0 erases the entry, because
  // UpgradeAddExp takes a map with entries as something to send.
  if (chosen - 1 > 0) {
    SetMaterialCount(item, chosen - 1);
    SetCountText(inIcon, item, ChosenText(chosen - 1, item));
    EngineHelper::SetActivity(inIcon->Select.get(), true);
  } else {
    RemoveMaterial(item);
    inIcon->SetCutBackButtonShowHide(false);
    SetCountText(inIcon, item, ChosenText(0, item));
    EngineHelper::SetActivity(inIcon->Select.get(), false);
  }
  if (LeftEquipInfo) LeftEquipInfo->OnRemoveAddExpMaterial(item);
  GetAddExpCostMoney();
}

// The same step back, taken from the info view. The tapped icon is not one of the grid's, so the
// map changes first and the shown grid icons are then brought in line with it. Unlike
// OnMaterialCutBack, this does not call the view back.
void EquipmentPanel::OnInfoPanelDelMaterial(ItemIconControl* inIcon) {
  if (!inIcon || !inIcon->ItemData()) return;
  const ItemData item = *inIcon->ItemData();
  const int32_t chosen = ChosenCount(item);
  if (chosen <= 0) return;
  if (StackLimitOf(item) == 1 || chosen == 1) RemoveMaterial(item);
  else SetMaterialCount(item, chosen - 1);
  GetAddExpCostMoney();
  for (ItemIconControl* icon : GridIcons()) {
    const ItemData* shown = icon->ItemData();
    if (!shown) continue;
    const int32_t n = ChosenCount(*shown);
    EngineHelper::SetActivity(icon->Select.get(), n > 0);
    if (IsEquipExpItem(*shown)) SetCountText(icon, *shown, ChosenText(n, *shown));
  }
}

void EquipmentPanel::AddMaterial(const ItemData& inPiece) {
  AccountData* account = Account();
  if (!account || !inPiece.EquipData) return;
  const EquipStaticData* equipRow = inPiece.EquipData->EquipStaticData();
  const EquipLevelGroupStaticData* levelRow = inPiece.EquipData->EquipLevelGroupStaticData();
  if (!equipRow || !levelRow) return;
  // The costs of the levels below the cap add up to the experience needed to reach it, and what
  // the piece already has is taken off. With costs of 100, 200 and 300 for levels 1 to 3, a cap of
  // 3 and 50 gained, need is 100 + 200 - 50 = 250.
  const int32_t cap = levelRow->MaxLevel(AccountLevel());
  int32_t need = 0;
  if (const auto* rows = EquipLevelGroupStaticData::GetStaticDataList(equipRow->LevelGroup))
    for (const EquipLevelGroupStaticData& row : *rows)
      if (row.Level < cap) need += row.CostExp;
  need -= inPiece.EquipData->TotalExp();
  std::vector<const ItemData*> candidates;
  // Locked stacks stay out of the automatic choice, as out of a tap.
  for (const ItemData& item : account->Items)
    if (RowIs(item, ItemType::EquipExpItem) && !item.IsLock && item.EquipRoleID.empty()) candidates.push_back(&item);
  // The units worth most come first, so a large need is met with few units and the small ones fill
  // the rest.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ItemData* a, const ItemData* b) { return a->SupportExp() > b->SupportExp(); });
  for (const ItemData* item : candidates) {
    int32_t taken = 0;
    // For a need of 250, two units of 100 leave 50, and three of 20 bring it to -10: the last unit
    // may overshoot. The count bound stops at the end of the stack, and a piece that needs nothing
    // takes nothing.
    while (need >= 1 && taken < item->Count) {
      ++taken;
      need -= item->SupportExp();
    }
    // Adds to what the map already holds, so both callers clear the map before they call.
    if (taken > 0) SetMaterialCount(*item, ChosenCount(*item) + taken);
  }
}

void EquipmentPanel::OneKeyMaterial() {
  if (_NowMode != Mode::AddExp || !_NowSelectItem) return;
  // The automatic choice starts from nothing and does not top up an earlier one. The grid gets its
  // list again while the map is empty, so the old marks go before the new ones are set.
  _AddMaterialMap.clear();
  if (ItemGridListUIControl) ItemGridListUIControl->Items(_ShowItemList);
  if (IsAtLevelCap(*_NowSelectItem)) return;
  AddMaterial(*_NowSelectItem);
  // The view receives the finished choice in one call instead of unit by unit as with taps.
  if (LeftEquipInfo) LeftEquipInfo->OnSetAddExpMaterial(_AddMaterialMap);
  GetAddExpCostMoney();
  for (ItemIconControl* icon : GridIcons()) {
    const ItemData* shown = icon->ItemData();
    const int32_t n = shown ? ChosenCount(*shown) : 0;
    if (n <= 0) continue;
    EngineHelper::SetActivity(icon->Select.get(), true);
    icon->SetCutBackButtonShowHide(true);
    SetCountText(icon, *shown, ChosenText(n, *shown));
  }
}

// The mode set by OnAddExp, OnAddClass or OnAddGem decides which request goes out; in the other
// modes the button does nothing.
void EquipmentPanel::OnUpgradeOK() {
  switch (_NowMode) {
    case Mode::AddExp:
      UpgradeAddExp();
      break;
    case Mode::AddClass:
      UpgradeAddClass();
      break;
    case Mode::Gem:
      UpgradeGem();
      break;
    default:
      break;
  }
}

void EquipmentPanel::UpgradeAddExp() {
  AccountManager* root = Root();
  if (!_NowSelectItem || _AddMaterialMap.empty() || !root || !root->EquipManager) return;
  // The price is worked out afresh, since the money or the reduction may have changed since the
  // last tap. If the money falls short nothing is sent, and the choice stays in place while the
  // player is offered more.
  const int32_t cost = GetAddExpCostMoney();
  if (Money() < cost) {
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_MoneyNotEnoughConfirmBuy"),
                                    [](MessageBoxControl::eMessageBoxResult result) {
                                      if (result != MessageBoxControl::eMessageBoxResult::Yes) return;
                                      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBuyMoney();
                                    });
    return;
  }
  InsertionOrderedMap<int32_t> uids;
  for (const auto& [item, count] : _AddMaterialMap) uids.Set(item.UID(), count);
  // Measured before sending, because the reply may already find the piece changed. The value
  // travels with the reply to ShowFightValueUp.
  const int32_t before = HeroFightValue(true);
  ConnectionUI::Show(kAddExpFlag);
  engine::Ref<EquipmentPanel> self(this);
  root->EquipManager->AddExp(*_NowSelectItem, uids, [self, before](const WWWError* error, const ItemData* item) {
    // Hide and the refusal stand outside the test of self, so the wait ends and the player is told
    // even if the panel is gone by then.
    ConnectionUI::Hide(kAddExpFlag);
    if (!item) RequestRefusal::Show(error, kAddExpRefusals);
    if (self) self->OnAddExpReply(item, before);
  });
}

void EquipmentPanel::OnAddExpReply(const ItemData* inItem, int32_t inBefore) {
  // On a refusal the selection and the choice stay as they were, so the player can try again.
  if (!inItem) return;
  // A copy of its own, since done may run after this call has returned, when the reply's pointer
  // can no longer be relied on.
  const ItemData item = *inItem;
  _NowSelectItem = item;
  _AddMaterialMap.clear();
  // The show flies the chosen cells, so they are taken before the view
  // lets go of its choice.
  std::vector<engine::Ref<engine::GameObject>> cells;
  if (LeftEquipInfo && LeftEquipInfo->EquipAddExpUI)
    for (engine::GameObject* go : LeftEquipInfo->EquipAddExpUI->GetMaterialItemObjects()) cells.emplace_back(go);
  if (LeftEquipInfo) LeftEquipInfo->CancelUpgrade();
  engine::Ref<EquipmentPanel> self(this);
  // The closing steps are bundled because three paths need them: no canvas, no show panel, and the
  // show, which is handed them to run. They hold their own copies and test self, as the panel may
  // be gone by then.
  auto done = [self, item, inBefore] {
    if (!self) return;
    if (self->LeftEquipInfo) self->LeftEquipInfo->SetData(&item, nullptr, false);
    self->RefreshItems();
    UpdateHub(false);
    ItemInfo_FullScreen::ShowEquipInfo(&item, nullptr, false, false, {}, {});
    if (self->IsWornByHero(item)) self->ShowFightValueUp(inBefore, 0.5f);
  };
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) {
    done();
    return;
  }
  top->GetPanelAsync<EquipAddLevelShowUI>(
      std::string(EquipAddLevelShowUI::Name), [item, cells, done](EquipAddLevelShowUI* show) {
        if (!show) {
          done();
          return;
        }
        show->gameObject()->SetActive(true);
        show->transform()->SetAsLastSibling();
        std::vector<engine::GameObject*> objects;
        // Cells destroyed while the show panel was loading are left out.
        for (const auto& cell : cells)
          if (cell) objects.push_back(cell.get());
        show->SetData_AddExp(item, std::move(objects), done);
      });
}

// Feeds the pieces the hero wears, one request after another. They are sorted by total experience,
// lowest first, so 300, 50 and 120 are served as 50, 120 and 300; if materials or money run out,
// the pieces furthest behind have had their turn.
void EquipmentPanel::OneKeyAddExp() {
  if (!OwnsEquipExpItem()) {
    Message("UI_MsgBox_Msg", "UI_Item_UpgradeMaterialLack");
    return;
  }
  AccountData* account = Account();
  if (!account) return;
  std::vector<ItemData> pieces;
  for (const ItemData& item : account->Items)
    if (item.EquipData && item.EquipRoleID == _RoleID) pieces.push_back(item);
  std::stable_sort(pieces.begin(), pieces.end(), [](const ItemData& a, const ItemData& b) {
    return a.EquipData->TotalExp() < b.EquipData->TotalExp();
  });
  StartCoroutine(AddSingleExp(std::move(pieces)));
}

// For each piece in turn it chooses materials, checks the price, sends and waits for the reply,
// because a request spends the materials and money the next choice is made from. The list is taken
// by value: the coroutine outlives the call that starts it, and a reference would dangle after the
// first wait.
engine::Task EquipmentPanel::AddSingleExp(std::vector<ItemData> inPieces) {
  const int32_t before = HeroFightValue(true);
  const int32_t total = static_cast<int32_t>(inPieces.size());
  _OneKeyHandled = 0;
  int32_t capped = 0;
  for (const ItemData& piece : inPieces) {
    ++_OneKeyHandled;
    if (!RowIs(piece, ItemType::Equip) && !RowIs(piece, ItemType::FashionEquip)) continue;
    _AddMaterialMap.clear();
    // A capped piece needs no request, but as the last one it still closes the run with the redraw
    // and the fight value. Only when capped reaches total is the player told that all pieces are
    // at their limit.
    if (IsAtLevelCap(piece)) {
      if (_OneKeyHandled == total) {
        _OneKeyHandled = 0;
        SetRoleDataAndFightValueUp(before);
      }
      if (++capped == total) Message("UI_MsgBox_Msg", "UI_Item_EquipAllMax");
      continue;
    }
    if (!OwnsEquipExpItem()) {
      Message("UI_MsgBox_Msg", "UI_Item_UpgradeMaterialContinuLack");
      SetRoleDataAndFightValueUp(before);
      co_return;
    }
    AddMaterial(piece);
    // Priced from the level row of this piece. GetAddExpCostMoney would not do, as it prices
    // _NowSelectItem, which this run does not set.
    const int32_t cost = AddExpCost(ChosenExp(), LevelCostMoney(piece), MoneyReduction());
    if (Money() < cost) {
      Message("UI_MsgBox_Msg", "UI_Item_UpgradeMoneyLack");
      SetRoleDataAndFightValueUp(before);
      co_return;
    }
    AccountManager* root = Root();
    if (!root || !root->EquipManager) co_return;
    InsertionOrderedMap<int32_t> uids;
    for (const auto& [item, count] : _AddMaterialMap) uids.Set(item.UID(), count);
    ConnectionUI::Show(kAddExpFlag);
    // Both flags are reset before the request goes out. Reset afterwards, they would wipe out a
    // reply given within the call itself, and the wait below would not end.
    _OneKeyFinished = false;
    _OneKeyFailed = false;
    engine::Ref<EquipmentPanel> self(this);
    root->EquipManager->AddExp(piece, uids, [self, before](const WWWError* error, const ItemData* item) {
      ConnectionUI::Hide(kAddExpFlag);
      if (!self) return;
      self->_OneKeyFinished = true;
      self->_AddMaterialMap.clear();
      self->RefreshItems();
      UpdateHub(false);
      if (item) return;
      self->_OneKeyFailed = true;
      RequestRefusal::Show(error, kAddExpRefusals);
      self->_OneKeyHandled = 0;
      self->SetRoleDataAndFightValueUp(before);
    });
    while (!_OneKeyFinished) co_yield engine::NextFrame{};
    // The reply has already shown the refusal and closed the run, so the remaining pieces are
    // dropped without a second message.
    if (_OneKeyFailed) co_return;
    // Started and not waited for: the effect plays while the next piece is being sent.
    StartCoroutine(EquipAddExpEffect(piece));
    if (_OneKeyHandled == total) {
      _OneKeyHandled = 0;
      SetRoleDataAndFightValueUp(before);
    }
  }
}

// Closes a one-key run. The mode is kept and the screen redrawn first, so the second reading sees
// the fed pieces. If the fight value has not moved, neither the message nor the hero effect
// appears.
void EquipmentPanel::SetRoleDataAndFightValueUp(int32_t inBefore) {
  SetData(_RoleID, Mode::None);
  const int32_t after = HeroFightValue(false);
  if (inBefore == after) return;
  FightValueUpMessageUI::Show(inBefore, after, 0.5f);
  StartCoroutine(EquipAddExpRoleEffect());
}

engine::Task EquipmentPanel::EquipAddExpEffect(ItemData inPiece) {
  const ItemStaticData* row = inPiece.ItemStaticData();
  const int32_t part = row ? row->EQUIP_PART : 0;
  // The same mapping from part to slot as in SetRole: part 3 plays on the first slot. Other parts,
  // fashion among them, get no effect.
  if (part >= 3 && part <= 8) {
    const size_t index = static_cast<size_t>(part - 3);
    if (index < EquipingIcons.size() && EquipingIcons[index])
      MakeEffect(MiscSetting::Instance().FX_UI_ItemUP_5, EquipingIcons[index]->gameObject());
  }
  co_yield engine::WaitForSeconds{0.5f};
}

engine::Task EquipmentPanel::EquipAddExpRoleEffect() {
  // With a null parent MakeEffect creates the effect at the origin, under no object.
  MakeEffect(MiscSetting::Instance().FX_UI_Role_EquipAddExp, nullptr);
  co_yield engine::NextFrame{};
}

// ---- class-up and gems -------------------------------------------------

void EquipmentPanel::SetClassCostText(const ItemData& inItem) {
  // Unlike the level-up price, this one is fixed by the piece's class row and does not depend on
  // chosen materials.
  const EquipClassStaticData* row = inItem.EquipData ? inItem.EquipData->EquipClassStaticData() : nullptr;
  if (!row || !AddClassMoney) return;
  AddClassMoney->text = std::to_string(row->CostMoney);
  AddClassMoney->color = Money() < row->CostMoney ? engine::Color::red() : engine::Color::white();
}

void EquipmentPanel::OnAddClass(const ItemData& inItem) {
  // The same course as OnAddExp: allowed from Normal only, the selection first, then the panels
  // filled from that copy, then the mode, and the grid last because it lists by mode.
  if (_NowMode != Mode::Normal) return;
  ShowView(RightEquipInfo.get(), false);
  _NowSelectItem = inItem;
  if (EquipAddClassMaterialUI) {
    EquipAddClassMaterialUI->SetData(*_NowSelectItem);
    EngineHelper::SetActivity(EquipAddClassMaterialUI.get(), true);
    engine::Ref<EquipmentPanel> self(this);
    EquipAddClassMaterialUI->onMaterialTypeClick = [self](const std::string& id) {
      if (self) self->OnSelectAddClassType(id);
    };
  }
  if (LeftEquipInfo) {
    LeftEquipInfo->SetData(&*_NowSelectItem, nullptr, false);
    LeftEquipInfo->PrepareAddClass();
    ShowView(LeftEquipInfo.get(), true);
  }
  if (CostMoneyText) CostMoneyText->text = LocalizationText::Get("UI_Equip_AddClass");
  SetClassCostText(*_NowSelectItem);
  ClearGridSelect();
  _NowMode = Mode::AddClass;
  RefreshButtons();
  _AddMaterialMap.clear();
  RefreshItems();
}

void EquipmentPanel::UpgradeAddClass() {
  AccountManager* root = Root();
  if (!_NowSelectItem || !_NowSelectItem->EquipData || !root || !root->EquipManager) return;
  const EquipClassStaticData* row = _NowSelectItem->EquipData->EquipClassStaticData();
  // No class row means there is no step to pay for, and the request ends silently. Lack of money
  // and lack of materials, checked in that order, are told to the player.
  if (!row) return;
  if (Money() < row->CostMoney) {
    const ItemStaticData* money = ItemStaticData::GetStaticData(ItemStaticData::MoneyItemID);
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                   LocalizationText::GetFormat("UI_MsgBox_DKPNotEnough", money ? money->ItemName() : ""));
    return;
  }
  if (!EquipAddClassMaterialUI || !EquipAddClassMaterialUI->IsMaterialEnough()) {
    Message("UI_MsgBox_Confirm", "UI_Equip_AddClass_NotEnough");
    return;
  }
  InsertionOrderedMap<int32_t> uids;
  for (const auto& [item, count] : _AddMaterialMap) uids.Set(item.UID(), count);
  const int32_t before = HeroFightValue(true);
  // The piece as it was, for the comparison shown after the reply. The deep clone keeps later
  // changes to the selected piece out of it; a plain copy stands in if cloning yields nothing.
  const ItemData old = EngineHelper::DeepClone(&*_NowSelectItem).value_or(*_NowSelectItem);
  ConnectionUI::Show(kAddClassFlag);
  engine::Ref<EquipmentPanel> self(this);
  root->EquipManager->ClassUp(*_NowSelectItem, uids, [self, before, old](const ItemData* item) {
    ConnectionUI::Hide(kAddClassFlag);
    // This reply carries no error object, so the refusal is shown without one.
    if (!item) RequestRefusal::Show(nullptr);
    if (self) self->OnAddClassReply(item, before, old);
  });
}

void EquipmentPanel::OnAddClassReply(const ItemData* inItem, int32_t inBefore, const ItemData& inOld) {
  if (!inItem) return;
  const ItemData item = *inItem;
  _NowSelectItem = item;
  _AddMaterialMap.clear();
  if (EquipAddClassMaterialUI) EquipAddClassMaterialUI->SetData(item);
  // The grid and the hub are brought up to date at once; the result view and the fight value wait
  // for the show.
  RefreshItems();
  UpdateHub(false);
  // At the top of its chain the piece has no further row: the cost stays.
  SetClassCostText(item);
  engine::Ref<EquipmentPanel> self(this);
  auto done = [self, item, inBefore, old = inOld] {
    if (!self) return;
    if (self->IsWornByHero(item)) self->ShowFightValueUp(inBefore, 0.5f);
    ItemInfo_FullScreen::ShowEquipInfo(&item, &old, true, false, {}, {});
    // The selection may have changed while the show was playing, so the view is filled from
    // _NowSelectItem as it stands now, and left alone if there is none.
    if (self->LeftEquipInfo && self->_NowSelectItem) {
      self->LeftEquipInfo->SetData(&*self->_NowSelectItem, nullptr, false);
      self->LeftEquipInfo->PrepareAddClass();
    }
  };
  if (CanvasControl* top = CanvasControl::TopCanva())
    top->GetPanelAsync<EquipAddLevelShowUI>(std::string(EquipAddLevelShowUI::Name),
                                            [item, done](EquipAddLevelShowUI* show) {
                                              if (!show) {
                                                done();
                                                return;
                                              }
                                              show->gameObject()->SetActive(true);
                                              show->transform()->SetAsLastSibling();
                                              show->SetData_AddClass(item, done);
                                            });
  else done();
  // UpdateHub was called without the remind dots above, so they are refreshed here.
  RefreshHubRemind();
}

void EquipmentPanel::OnAddGem(const ItemData& inItem) {
  if (_NowMode != Mode::Normal) return;
  if (GemMosaicInfo) {
    EngineHelper::SetActivity(GemMosaicInfo.get(), true);
    // Null clears the gem panel, so a gem chosen on an earlier visit does not carry over to this
    // piece.
    GemMosaicInfo->SetData(nullptr);
  }
  ShowView(RightEquipInfo.get(), false);
  _NowSelectItem = inItem;
  if (LeftEquipInfo) {
    LeftEquipInfo->SetData(&*_NowSelectItem, nullptr, false);
    LeftEquipInfo->PrepareGem();
    ShowView(LeftEquipInfo.get(), true);
  }
  ClearGridSelect();
  _NowMode = Mode::Gem;
  RefreshButtons();
  RefreshItems();
}

void EquipmentPanel::UpgradeGem() {
  AccountManager* root = Root();
  if (!_NowSelectItem || !root || !root->GemManager || !root->ItemManager) return;
  const ItemData* chosen = GemMosaicInfo && GemMosaicInfo->Icon ? GemMosaicInfo->Icon->ItemData() : nullptr;
  const ItemStaticData* gemRow = chosen ? chosen->ItemStaticData() : nullptr;
  // The chosen gem may have been used up since it was chosen: no stack, no
  // gem to send.
  const ItemData* owned = gemRow ? root->ItemManager->GetItemByID(gemRow->ID) : nullptr;
  if (!owned) {
    Message("UI_MsgBox_Confirm", "UI_GemAddMsg_4");
    return;
  }
  const int32_t before = HeroFightValue(true);
  // The review writes the gem into a hole of the piece it is given; only the
  // reply may change the inventory's piece.
  std::optional<ItemData> preview = EngineHelper::DeepClone(&*_NowSelectItem);
  if (!preview) return;
  // An empty answer is the go-ahead; anything else names the reason the gem cannot be set.
  const std::string review = GemManager::MosaicReview(*preview, *owned);
  if (review.empty()) {
    ConnectionUI::Show(kMosaicFlag);
    engine::Ref<EquipmentPanel> self(this);
    // The gem's row goes along because OnGemReply lists its attributes after the gem panel has
    // been cleared. The request itself names piece and gem by UID.
    root->GemManager->Mosaic(_NowSelectItem->UID(), owned->UID(), [self, before, gemRow](const ItemData* item) {
      ConnectionUI::Hide(kMosaicFlag);
      if (self) self->OnGemReply(item, before, gemRow);
    });
  } else if (review == GemManager::Error_HoleNotEnough) {
    Message("UI_MsgBox_Confirm", "UI_GemAddMsg_2");
  }
}

void EquipmentPanel::OnGemReply(const ItemData* inItem, int32_t inBefore, const ItemStaticData* inGem) {
  if (!inItem) return;
  // Replaced before the redraw, since RefreshItems takes the hole colours from the selected piece
  // and the view is filled from it.
  _NowSelectItem = *inItem;
  if (GemMosaicInfo) GemMosaicInfo->SetData(nullptr);
  RefreshItems();
  ClearGridSelect();
  UpdateHub(false);
  if (LeftEquipInfo) {
    LeftEquipInfo->SetData(&*_NowSelectItem, nullptr, false);
    LeftEquipInfo->PrepareGem();
  }
  if (IsWornByHero(*_NowSelectItem)) ShowFightValueUp(inBefore, 0.5f);
  const GemStaticData* gem = inGem ? inGem->GemStaticData() : nullptr;
  if (!gem) return;
  const AttributeStaticData attrs = gem->AttributeStaticData();
  // One floating line for each listed attribute, such as a name followed by +50.
  for (const auto& [key, value] : attrs.GetAttributeMap(false, false))
    FloatingUpMessage_Fast::Show(LocalizationText::Get(key) + "+" + value);
}

void EquipmentPanel::OnInfoRemoveGem(const ItemStaticData* inGem) {
  // Read without a recompute, so it is the value as last worked out. ShowFightValueUp recomputes
  // later and compares the two.
  const int32_t before = HeroFightValue(false);
  AccountManager* root = Root();
  // _NowSelectItem is a copy and does not follow the inventory, so it is fetched again by UID
  // before the redraw. If the piece is not found, the old copy stays.
  if (_NowSelectItem && root && root->ItemManager)
    if (const ItemData* current = root->ItemManager->GetItemByUID(_NowSelectItem->UID())) _NowSelectItem = *current;
  if (GemMosaicInfo) GemMosaicInfo->SetData(nullptr);
  RefreshItems();
  UpdateHub(false);
  if (_NowSelectItem && IsWornByHero(*_NowSelectItem)) ShowFightValueUp(before, 0.5f);
  const GemStaticData* gem = inGem ? inGem->GemStaticData() : nullptr;
  if (!gem) return;
  // The attribute map lists positive values only, so a vector scaled by -1
  // would list nothing: the gem's own entries are shown with the sign put
  // in front.
  const AttributeStaticData attrs = gem->AttributeStaticData();
  for (const auto& [key, value] : attrs.GetAttributeMap(false, false))
    FloatingUpMessage_Fast::Show(LocalizationText::Get(key) + "-" + value);
}

// ---- helpers -----------------------------------------------------------

void EquipmentPanel::UpdateHub(bool withRemind) {
  CanvasControl* canvas = CanvasControl::Instance();
  // The hub opens this screen; without it loaded there is nothing to redraw.
  if (!canvas || !canvas->ContainPanel(RoleUIControl::Name)) return;
  // The dots are refreshed only on request: putting a piece on or off asks for it, while
  // OnAddClassReply does it by a call of its own.
  RoleUIControl::GetPanel([withRemind](RoleUIControl* hub) {
    if (!hub) return;
    hub->UpdateRoleInfo();
    if (withRemind) hub->RefreshRemind_Equip();
  });
}

void EquipmentPanel::RefreshHubRemind() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas || !canvas->ContainPanel(RoleUIControl::Name)) return;
  RoleUIControl::GetPanel([](RoleUIControl* hub) {
    if (hub) hub->RefreshRemind_Equip();
  });
}

int32_t EquipmentPanel::HeroFightValue(bool recompute) const {
  RoleData* role = NowRoleData();
  if (!role) return 0;
  // The account is handed over only for a recompute. Without a hero the answer is 0 both before
  // and after, so no change is announced.
  return static_cast<int32_t>(role->FightValue(recompute ? Account() : nullptr, recompute));
}

bool EquipmentPanel::IsWornByHero(const ItemData& inItem) const {
  // The test for an empty ID matters: an unworn piece has an empty EquipRoleID too, and the two
  // would match.
  return !_RoleID.empty() && inItem.EquipRoleID == _RoleID;
}

void EquipmentPanel::ShowFightValueUp(int32_t inBefore, float inDelay) {
  const int32_t after = HeroFightValue(true);
  // Only equal values are passed over, so a drop, as after taking a gem out, is shown as well as a
  // rise.
  if (inBefore != after) FightValueUpMessageUI::Show(inBefore, after, inDelay);
}

void EquipmentPanel::Message(std::string_view inTitleKey, std::string_view inTextKey) {
  // Both arguments are text keys and not finished text, so callers must not pass a string that is
  // already localized.
  MessageBoxControl::ShowMessage(LocalizationText::Get(inTitleKey), LocalizationText::Get(inTextKey));
}
