/*
 * Runs the forge screen, whose modes share one item grid, one cost line and one OK button;
 * _NowType decides which mode a step serves. Entering a mode sets _NowType first, since the list
 * filter, cost and tabs read it, then swaps the merge panel and the recipe list and resets the
 * choice. OnOK checks the money, then either sends the chosen gems or asks for a number of makes,
 * confirms it and sends the exchange. During a merge SetPlaying blocks the buttons until the
 * failure path or the reward popup lifts the block.
 */
#include "items/screens/equipment/forge/PetForgingPanel.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "items/GemManager.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/GemRecords.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/forge/PetGemInputNumberPanel.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetRewardUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <utility>

namespace {

using eForgingType = PetForgingPanel::eForgingType;

int64_t Money() {
  const ::AccountData* account = ItemScreens::Account();
  return account && account->Info ? account->Info->Money : 0;
}

bool SwitchOn(std::string_view inSwitch) {
  const ::AccountData* account = ItemScreens::Account();
  return VersionControlManager::IsVersionActive(account ? account->VersionControlInfo : std::string(), inSwitch);
}

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

void SetButton(engine::GameObject* inObject, bool inInteractable) {
  if (!inObject) return;
  if (engine::Selectable* button = inObject->GetComponent<engine::Selectable>()) button->interactable = inInteractable;
}

void MaterialError() {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                 LocalizationText::Get("UI_Skill_ErrMsg_MaterialError"));
}

// An item without a row counts as color 0. Equal colors compare as neither before the other, so
// stable_sort keeps them in account order: colors 2, 5, 2 become 5, 2, 2 with the first 2 still
// ahead.
bool ByColorDescending(const ItemData& a, const ItemData& b) {
  const ItemStaticData* ra = a.ItemStaticData();
  const ItemStaticData* rb = b.ItemStaticData();
  return (ra ? ra->Color : 0) > (rb ? rb->Color : 0);
}

int32_t OwnedCount(std::string_view inItemID) {
  const ::ItemManager* items = ItemScreens::Items();
  const ItemData* stack = items ? items->GetItemByID(inItemID) : nullptr;
  return stack ? stack->Count : 0;
}

std::string ItemName(std::string_view inItemID) {
  const ItemStaticData* row = ItemStaticData::GetStaticData(inItemID);
  return row ? row->ItemName() : std::string(inItemID);
}

}  // namespace

// The toolbar takes the panel before the caller's callback runs. The callback also runs with null
// when no panel came, so callers must test it.
void PetForgingPanel::ShowPanel(std::function<void(PetForgingPanel*)> inCallback) {
  UIPanel<PetForgingPanel>::ShowPanel([inCallback = std::move(inCallback)](PetForgingPanel* panel) {
    if (panel)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject());
    if (inCallback) inCallback(panel);
  });
}

// _NowType is not reset here, so the screen reopens in its last mode; Gem and Equip re-enter
// theirs, the others only get ClearData. SetPlaying(false) also drops a block left on by an
// earlier merge.
void PetForgingPanel::OnEnable() {
  Init();
  ClearData();
  if (_NowType == eForgingType::Gem)
    OnGem(true);
  else if (_NowType == eForgingType::Equip)
    OnEquip(true);
  SetPlaying(false);
}

// Builds the equipment view a single time, though OnEnable calls in on each opening. The anchor's
// children are destroyed before the new view goes under it, and the view stays hidden until
// OnMaterialClick opens it.
void PetForgingPanel::Init() {
  if (_Inited) return;
  _Inited = true;
  if (EquipmentInfoPrefab && EquipmentInfo_Anchor) {
    EngineHelper::DestroyAllChild(EquipmentInfo_Anchor.get());
    if (EquipmentInfo* info = FileSystem::InstantiateObject(EquipmentInfoPrefab.get())) {
      info->transform()->SetParent(EquipmentInfo_Anchor->transform(), false);
      info->onCancel = [self = engine::Ref<PetForgingPanel>(this)] {
        if (self) self->OnEquipInfoClose();
      };
      info->gameObject()->SetActive(false);
      EquipInfo = info;
    }
  }
  if (!SwitchOn(VersionControlManager::EquipmentFragment)) EngineHelper::SetActivity(MakeEquipButton.get(), false);
}

void PetForgingPanel::ClearData() {
  const bool recipes = SwitchOn(VersionControlManager::ItemExchange);
  EngineHelper::SetActivity(ItemExchangeButton_Equip.get(), recipes);
  EngineHelper::SetActivity(ItemExchangeButton_Skill.get(), recipes);
  switch (_NowType) {
    case eForgingType::Gem:
    case eForgingType::Equip:
    case eForgingType::Roles:
      // The panel's materials and _GemMaterialItems describe the same choice and must be emptied
      // together; SendMerge reads only the vector.
      if (GemUpgradePanel) GemUpgradePanel->CleanMaterial();
      _GemMaterialItems.clear();
      break;
    case eForgingType::EquipMaterial:
    case eForgingType::SkillMaterial:
      // The id goes together with the row marks, so no recipe stays chosen without a mark. Equip
      // mode does not pass here, hence OnEquip clears the id itself.
      _ItemExchangeFormulaID.clear();
      if (ItemExchangePanel) ItemExchangePanel->Cancel();
      break;
  }
  EngineHelper::SetTextValue(CostText.get(), "0");
  EngineHelper::SetTextColor(CostText.get(), engine::Color::white());
  FilterShowItems();
  const ::AccountData* account = ItemScreens::Account();
  if (account && account->Info)
    EngineHelper::SetTextValue(BagCount.get(), std::to_string(account->Info->BagItemCount) + "/" +
                                                   std::to_string(account->Info->BagSize()));
}

// Rebuilds _ShowItems as copies taken from the account, so it must run again after the bag
// changes. Without an account, and in Equip mode, the grid ends up empty and ItemListEmptyObject
// shows.
void PetForgingPanel::FilterShowItems() {
  _ShowItems.clear();
  const ::AccountData* account = ItemScreens::Account();
  const int32_t color = static_cast<int32_t>(_Color);
  if (account) {
    switch (_NowType) {
      case eForgingType::Gem: {
        if (_IsShowEquiping)
          for (const ItemData& item : account->Items) {
            if (!item.EquipData) continue;
            // Equipment is listed once however many of its gems match: with gems of color 0, 0 and
            // 2 and color 0 chosen, it adds one cell.
            const bool holds = std::any_of(
                item.EquipData->GemItemIDList.begin(), item.EquipData->GemItemIDList.end(), [color](const std::string& id) {
                  const ItemStaticData* gem = id.empty() ? nullptr : ItemStaticData::GetStaticData(id);
                  return gem && gem->Color == color;
                });
            if (holds) _ShowItems.push_back(item);
          }
        for (const ItemData& item : account->Items) {
          const ItemStaticData* row = item.ItemStaticData();
          if (row && row->IsGem() && row->Color == color) _ShowItems.push_back(item);
        }
        break;
      }
      case eForgingType::EquipMaterial: {
        const std::set<std::string> ids = EquipClassStaticData::GetAllMaterialItemIDs();
        for (const ItemData& item : account->Items) {
          const ItemStaticData* row = item.ItemStaticData();
          if (row && row->Exp_Lv1 == 0 && ids.contains(item.StaticID())) _ShowItems.push_back(item);
        }
        std::stable_sort(_ShowItems.begin(), _ShowItems.end(), ByColorDescending);
        break;
      }
      case eForgingType::SkillMaterial: {
        const std::set<std::string> ids = SkillUpgradeStaticData::GetAllMaterialItemIDs();
        for (const ItemData& item : account->Items)
          if (ids.contains(item.StaticID())) _ShowItems.push_back(item);
        std::stable_sort(_ShowItems.begin(), _ShowItems.end(), ByColorDescending);
        break;
      }
      case eForgingType::Equip: break;
      case eForgingType::Roles: {
        for (const ItemData& item : account->Items) {
          const ItemStaticData* row = item.ItemStaticData();
          if (row && row->IsUniversalRoleFragmentItem()) _ShowItems.push_back(item);
        }
        // A selected role wins over a selected pet, and a role id without a row yields no fragment
        // rather than falling back to the pet. The universal fragments were added above, so they
        // come first.
        std::string fragment;
        if (GemUpgradePanel::NowSelectRole.empty()) {
          if (const PetStaticData* pet = PetStaticData::GetPetStaticData(GemUpgradePanel::NowSelectPet))
            fragment = pet->FragmentID;
        } else if (const CharacterStaticData* role = CharacterStaticData::GetStaticData(GemUpgradePanel::NowSelectRole)) {
          fragment = role->FragmentID;
        }
        if (!fragment.empty())
          for (const ItemData& item : account->Items)
            if (item.StaticID() == fragment) _ShowItems.push_back(item);
        break;
      }
    }
  }

  // The grid reads _ShowItems through DisplayItem, so the count is set and the refill asked for
  // only once the list is complete. The callback is installed once because it reads the list at
  // call time.
  if (engine::RecyclingScrollList* grid = LoopScrollRect.get()) {
    if (!_CellsInstalled) {
      _CellsInstalled = true;
      grid->fillCell = [self = engine::Ref<PetForgingPanel>(this)](engine::Transform* cell, int index) {
        if (self) self->DisplayItem(cell, index);
      };
    }
    grid->totalCount = static_cast<int>(_ShowItems.size());
    grid->RefillCells(0);
  }
  EngineHelper::SetActivity(ItemListEmptyObject.get(), _ShowItems.empty());
}

void PetForgingPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_ShowItems.size())) return;
  ItemIconControl* icon = inCell->gameObject()->GetComponent<ItemIconControl>();
  if (!icon) return;
  icon->SetItemData(_ShowItems[static_cast<size_t>(inIndex)]);
  icon->SetOnClick([self = engine::Ref<PetForgingPanel>(this)](ItemIconControl* clicked) {
    if (self) self->OnMaterialClick(clicked);
  });
}

// Shows the cost of the current choice and returns it, so OnOK tests the same figure the player
// sees. In Gem mode the first chosen gem alone sets it. With nothing chosen, an unknown recipe or
// a gem without an UpgradeItemID, it is 0.
int32_t PetForgingPanel::RefreshCost() {
  EngineHelper::SetTextValue(CostText.get(), "0");
  EngineHelper::SetTextColor(CostText.get(), engine::Color::white());
  int32_t cost = 0;
  bool found = false;
  if (_NowType == eForgingType::Gem) {
    if (!_GemMaterialItems.empty() && _GemMaterialItems.front()) {
      const GemStaticData* gem = _GemMaterialItems.front()->GemStaticData();
      if (gem && !gem->UpgradeItemID.empty()) {
        cost = gem->MoneyCost;
        found = true;
      }
    }
  } else if (const ItemExchangeStaticData* recipe = ItemExchangeStaticData::GetStaticData(_ItemExchangeFormulaID)) {
    cost = recipe->CostMoney;
    found = true;
  }
  if (found) {
    EngineHelper::SetTextValue(CostText.get(), std::to_string(cost));
    // Red starts strictly above the money held: with 500, a cost of 500 stays white and 501 turns
    // red.
    EngineHelper::SetTextColor(CostText.get(), Money() < cost ? engine::Color::red() : engine::Color::white());
  }
  return cost;
}

// In Gem mode equipment opens its view, and a loose gem joins the merge until GemUpgradeNeedCount
// are chosen; the material modes only show the item's details. An icon without an item or a table
// row is ignored.
void PetForgingPanel::OnMaterialClick(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
  if (!row) return;
  switch (_NowType) {
    case eForgingType::Gem:
      if (item->EquipData) {
        if (EquipmentInfo* info = EquipInfo.get()) {
          // The view runs its close callback once per setting.
          info->onCancel = [self = engine::Ref<PetForgingPanel>(this)] {
            if (self) self->OnEquipInfoClose();
          };
          EngineHelper::SetActivity(EquipInfoMask.get(), true);
          info->gameObject()->SetActive(true);
          const ::ItemManager* items = ItemScreens::Items();
          // The grid holds copies, so the view gets the account's own item by UID when it is still
          // there, and the copy otherwise.
          const ItemData* owned = items ? items->GetItemByUID(item->UID()) : nullptr;
          info->SetData(owned ? owned : item, nullptr, false);
          info->PrepareGem();
          info->HideAllButton();
        }
      } else if (row->IsGem() && _GemMaterialItems.size() < GemManager::GemUpgradeNeedCount && item->Count >= 1) {
        // Chosen gems are counted by row pointer, one entry per unit. For a stack of 3 with 1 unit
        // chosen, 2 remain, so the tap is accepted and the cell then shows 3 - 1 - 1 = 1.
        const int32_t used = static_cast<int32_t>(std::count(_GemMaterialItems.begin(), _GemMaterialItems.end(), row));
        if (item->Count - used > 0) {
          if (GemUpgradePanel) GemUpgradePanel->AddMaterial(row);
          _GemMaterialItems.push_back(row);
          EngineHelper::SetTextValue(inIcon->Count.get(), std::to_string(item->Count - used - 1));
          inIcon->ShowHideItemCount(true);
        }
      }
      break;
    case eForgingType::EquipMaterial:
    case eForgingType::SkillMaterial: ItemControl::ShowItemInfo(*item); break;
    case eForgingType::Equip:
    case eForgingType::Roles: break;
  }
  RefreshCost();
}

// Takes back one unit chosen in OnMaterialClick; OnGem hooks it to the merge panel's material
// click. Only the first match is erased, so a gem chosen twice keeps its other entry. The cell's
// count is worked out afresh: 3 owned with 1 still chosen shows 2.
void PetForgingPanel::OnRemoveGemMaterial(const ItemStaticData* inGem) {
  auto chosen = std::find(_GemMaterialItems.begin(), _GemMaterialItems.end(), inGem);
  if (chosen != _GemMaterialItems.end()) _GemMaterialItems.erase(chosen);
  if (inGem && LoopScrollRect) {
    const int32_t still = static_cast<int32_t>(std::count(_GemMaterialItems.begin(), _GemMaterialItems.end(), inGem));
    for (engine::Transform* cell : LoopScrollRect->ShownCells()) {
      ItemIconControl* icon = cell->gameObject()->GetComponent<ItemIconControl>();
      if (!icon || !icon->ItemData() || icon->ItemData()->StaticID() != inGem->ID) continue;
      EngineHelper::SetTextValue(icon->Count.get(), std::to_string(icon->ItemData()->Count - still));
      icon->ShowHideItemCount(true);
      break;
    }
  }
  RefreshCost();
}

void PetForgingPanel::SetMainFrame(int32_t inQuality) {
  if (GemUpgradePanel) GemUpgradePanel->SetMainIconFrame(inQuality);
}

// Common start of the two merge modes. False means the merge panel is playing and nothing was
// touched, so the caller must stop. On true the caller sets up the panel and then calls
// FinishMergeMode, which reads the _NowType and _Color set here.
bool PetForgingPanel::EnterMergeMode(eForgingType inType, eQuality inColor, bool isGem) {
  if (GemUpgradePanel && GemUpgradePanel->IsPlaying()) return false;
  _NowType = inType;
  _Color = inColor;
  if (GemUpgradePanel) GemUpgradePanel->Init(isGem);
  // 1 fits both start colors under OnQuality's rule: one above White for gems (0 + 1), and Green
  // (1) itself for equipment.
  SetMainFrame(1);
  EngineHelper::SetActivity(ShowUsingButtonParent.get(), isGem);
  EngineHelper::SetActivity(QualityTabObject.get(), isGem);
  if (::GemUpgradePanel* panel = GemUpgradePanel.get()) {
    panel->gameObject()->SetActive(true);
    EngineHelper::SetActivity(panel->MaterialList.get(), isGem);
    EngineHelper::SetActivity(panel->EquipFragmentList.get(), !isGem);
  }
  return true;
}

void PetForgingPanel::FinishMergeMode() {
  if (ItemExchangePanel) ItemExchangePanel->gameObject()->SetActive(false);
  FilterShowItems();
  RefreshCost();
  ClearData();
  SetTab();
  SetTabButtonState();
  HideOKButton();
}

void PetForgingPanel::OnGem(bool isOn) {
  if (!isOn || !EnterMergeMode(eForgingType::Gem, eQuality::White, true)) return;
  if (GemUpgradePanel)
    GemUpgradePanel->onClickMaterial = [self = engine::Ref<PetForgingPanel>(this)](const ItemStaticData* gem) {
      if (self) self->OnRemoveGemMaterial(gem);
    };
  FinishMergeMode();
}

// Starts at Green because SetTab hides the White tab in this mode. The recipe id is cleared before
// FinishMergeMode, whose cost refresh would otherwise price the recipe of an earlier mode.
void PetForgingPanel::OnEquip(bool isOn) {
  if (!isOn || !EnterMergeMode(eForgingType::Equip, eQuality::Green, false)) return;
  if (GemUpgradePanel) GemUpgradePanel->NowSelectType = ItemExchangeStaticData::eType::None;
  _ItemExchangeFormulaID.clear();
  if (GemUpgradePanel) GemUpgradePanel->SetRoleEquip("", "");
  FinishMergeMode();
}

// Shared by both material modes. The recipe list is activated before it gets its data, and
// ClearData then drops the old recipe and marks. OK and the cost stay hidden until
// ItemExchangePanel::OnFormulaClick shows them for a chosen row.
void PetForgingPanel::ShowMaterialMode(eForgingType inType, ::ItemExchangePanel::eMode inMode) {
  if (GemUpgradePanel && GemUpgradePanel->IsPlaying()) return;
  _NowType = inType;
  EngineHelper::SetActivity(ShowUsingButtonParent.get(), false);
  EngineHelper::SetActivity(QualityTabObject.get(), false);
  if (GemUpgradePanel) GemUpgradePanel->gameObject()->SetActive(false);
  if (ItemExchangePanel) {
    ItemExchangePanel->gameObject()->SetActive(true);
    ItemExchangePanel->SetData(inMode);
  }
  FilterShowItems();
  ClearData();
  SetTab();
  HideOKButton();
}

void PetForgingPanel::OnEquipMaterial(bool isOn) {
  if (isOn) ShowMaterialMode(eForgingType::EquipMaterial, ::ItemExchangePanel::eMode::EquipMaterial);
}

void PetForgingPanel::OnSkillMaterial(bool isOn) {
  if (isOn) ShowMaterialMode(eForgingType::SkillMaterial, ::ItemExchangePanel::eMode::SkillMaterial);
}

// Ignored during play and for the color already set, so a repeated tap does not lose the chosen
// gems to ClearData.
void PetForgingPanel::OnQuality(eQuality inQuality) {
  if ((GemUpgradePanel && GemUpgradePanel->IsPlaying()) || _Color == inQuality) return;
  _Color = inQuality;
  SetTabButtonState();
  ClearData();
  const int32_t quality = static_cast<int32_t>(inQuality);
  if (_NowType == eForgingType::Gem) {
    // The frame of the quality the merge yields.
    SetMainFrame(quality + 1);
  } else if (_NowType == eForgingType::Equip) {
    SetMainFrame(quality);
    if (GemUpgradePanel) GemUpgradePanel->OnTabSetData(GemUpgradePanel->NowSelectType);
  }
}

void PetForgingPanel::SetTab() {
  const bool equip = _NowType == eForgingType::Equip;
  EngineHelper::SetActivity(Tab_White.get(), !equip);
  EngineHelper::SetActivity(Tab_Gold.get(), equip);
  EngineHelper::SetActivity(Tab_Red.get(), equip);
}

void PetForgingPanel::SetTabButtonState() {
  // Indexed by the numeric value of eQuality, so the order must match the enum: value 2 lights
  // Blue and turns the other five off. A new color needs an entry here and a higher loop bound.
  const engine::Ref<engine::GameObject>* marks[] = {&Select_Tab_White, &Select_Tab_Green, &Select_Tab_Blue,
                                                    &Select_Tab_Purple, &Select_Tab_Gold,  &Select_Tab_Red};
  for (int i = 0; i < 6; ++i) EngineHelper::SetActivity(marks[i]->get(), i == static_cast<int>(_Color));
}

// Shows as well as hides: Gem mode turns both objects on, while the other modes start with them
// off.
void PetForgingPanel::HideOKButton() {
  const bool gem = _NowType == eForgingType::Gem;
  EngineHelper::SetActivity(OKButton.get(), gem);
  EngineHelper::SetActivity(CostMoneyObject.get(), gem);
}

// Calls must be paired: SendMerge turns the block on, and OnGemUpgrade or the next OnEnable turns
// it off.
void PetForgingPanel::SetPlaying(bool isPlaying) {
  _IsPlaying = isPlaying;
  SetButton(OKButton.get(), !isPlaying);
  SetButton(CancelButton.get(), !isPlaying);
  EngineHelper::SetActivity(AllButtonBlock.get(), isPlaying);
}

void PetForgingPanel::OnShowUsing(bool isOn) {
  EngineHelper::SetActivity(ShowUsingButton.get(), !isOn);
  _IsShowEquiping = isOn;
  FilterShowItems();
}

void PetForgingPanel::OnClickMask() {
  if (EquipInfo) EquipInfo->gameObject()->SetActive(false);
}

void PetForgingPanel::OnEquipInfoClose() { EngineHelper::SetActivity(EquipInfoMask.get(), false); }

// The grid's copies still list the removed gem, so it is filtered again; equipment left without a
// gem of the chosen color drops out.
void PetForgingPanel::OnEquipInfoGemRemove(const GemAttrInfo&) {
  if (EquipInfo) EquipInfo->HideAllButton();
  FilterShowItems();
}

void PetForgingPanel::OnItemExchangeFormulaClick(const std::string& inStaticID) {
  _ItemExchangeFormulaID = inStaticID;
  RefreshCost();
}

// The money check covers a single merge or make; ConfirmMake checks again for the full number.
// When money is short the player is offered a purchase and this attempt ends, so OK must be
// pressed again.
void PetForgingPanel::OnOK() {
  const int32_t cost = RefreshCost();
  if (Money() < cost) {
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_MoneyNotEnoughConfirmBuy"),
                                    [](MessageBoxControl::eMessageBoxResult answer) {
                                      if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
                                      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBuyMoney();
                                    });
    return;
  }
  if (_NowType == eForgingType::Gem) {
    SendMerge();
    return;
  }
  PetGemInputNumberPanel::ShowPanel(LocalizationText::Get("UI_Room_InputMakeNumber"),
                                    [self = engine::Ref<PetForgingPanel>(this)](const std::string* text) {
                                      if (self) self->OnInputNumber(text);
                                    });
}

// Turns the chosen rows into a request of stack UIDs with units. The checks all come before
// SetPlaying(true), so an early return can't leave the screen blocked.
void PetForgingPanel::SendMerge() {
  if (_GemMaterialItems.size() < static_cast<size_t>(GemManager::GemUpgradeNeedCount)) {
    MaterialError();
    return;
  }
  const ::ItemManager* items = ItemScreens::Items();
  GemUpgradeRequest request;
  for (const ItemStaticData* row : _GemMaterialItems) {
    const ItemData* stack = items && row ? items->GetItemByID(row->ID) : nullptr;
    // A chosen gem no longer owned (spent elsewhere meanwhile) sends nothing.
    if (!stack) {
      MaterialError();
      return;
    }
    // Units from one stack are added up: stack A picked twice and B once gives A = 2, B = 1.
    int32_t* units = request.GemUIDs.Find(stack->UID());
    if (units)
      ++*units;
    else
      request.GemUIDs.Set(stack->UID(), 1);
  }
  ::AccountManager* root = Root();
  if (!root || !root->GemManager) return;
  // Blocked before the request goes out, so a reply that comes during the call can still lift the
  // block; set afterwards, it would stay on.
  SetPlaying(true);
  root->GemManager->Upgrade(request, [self = engine::Ref<PetForgingPanel>(this)](const GemUpgradeResult* result) {
    if (self) self->OnGemUpgrade(result);
  });
}

// Takes the merge reply, null on failure. The unblock step is handed on to the reward popup, so
// after a success the buttons stay off until the popup runs it. It tests its Ref first, as the
// screen may be gone by then.
void PetForgingPanel::OnGemUpgrade(const GemUpgradeResult* inResult) {
  const engine::Ref<PetForgingPanel> self(this);
  const auto unblock = [self] {
    if (!self) return;
    self->SetPlaying(false);
    self->ClearData();
  };
  // A failed merge lifts the block at once: nothing was spent.
  if (!inResult) {
    unblock();
    return;
  }
  // The new gem comes first, then returned gems, then money as an item; a ReturnMoney of 0 adds no
  // entry.
  std::vector<ItemData> shown{inResult->NewGemItem};
  std::string pet;
  std::string message;
  // A reply without an event still shows the new gem.
  if (!inResult->EventID.empty()) {
    for (const ItemData& gem : inResult->ReturnGems) shown.push_back(gem);
    if (inResult->ReturnMoney > 0) shown.push_back(ItemData::CreateMoneyItem(inResult->ReturnMoney));
    const GemMergeEventStaticData* event = GemMergeEventStaticData::GetStaticData(inResult->EventID);
    if (event && !event->IsEmptyEvent()) {
      pet = event->PetID;
      message = LocalizationText::Get(event->Description);
    }
  }
  auto popup = [shown = std::move(shown), pet = std::move(pet), message = std::move(message), unblock] {
    PetRewardUIControl::ShowPanel(message, shown, pet, unblock, false);
  };
  // A screen closed meanwhile plays no reveal; the popup still shows.
  if (!GemUpgradePanel || !isActiveAndEnabled()) {
    popup();
    return;
  }
  StartCoroutine(GemUpgradePanel->ShowRandomGem(inResult->NewGemItem, std::move(popup)));
}

// Accepts whole numbers from 1 to the int32 maximum and drops other input without a message.
// from_chars takes no leading space or plus sign, and the end test rejects trailing text: "12"
// passes, while "12a", "0", "+5" and "2147483648" do not.
void PetForgingPanel::OnInputNumber(const std::string* inText) {
  if (!inText || inText->empty()) return;
  int64_t value = 0;
  const char* end = inText->data() + inText->size();
  const auto [at, error] = std::from_chars(inText->data(), end, value);
  if (error != std::errc() || at != end || value < 1 || value > std::numeric_limits<int32_t>::max()) return;
  MakeNumber = static_cast<int32_t>(value);
  ConfirmMake(value);
}

void PetForgingPanel::ConfirmMake(int64_t inNumber) {
  const ItemExchangeStaticData* chosen = ItemExchangeStaticData::GetStaticData(_ItemExchangeFormulaID);
  if (!chosen) return;
  // Copied because the answer and the reply come later, and the callbacks must not hold a pointer
  // into a table that may have been reloaded.
  const ItemExchangeStaticData recipe = *chosen;
  // 64-bit: a large number of makes at a large price must not wrap past the
  // money check.
  const int64_t sources = static_cast<int64_t>(recipe.SourceCount) * inNumber;
  // At a price of 50000, 100000 makes cost 5000000000, beyond the int32 limit of 2147483647.
  const int64_t money = static_cast<int64_t>(recipe.CostMoney) * inNumber;
  const std::string text = LocalizationText::GetFormat("UI_MakeMutipleEquip_Confirm", sources,
                                                       ItemName(recipe.SourceItem), money);
  MessageBoxControl::ShowMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"), text,
      [self = engine::Ref<PetForgingPanel>(this), recipe, inNumber, sources, money](
          MessageBoxControl::eMessageBoxResult answer) {
        if (answer != MessageBoxControl::eMessageBoxResult::Yes || !self) return;
        // Checked at the answer, as stock and money may have changed while the dialog was open.
        // With 3 sources per make and 10 makes, exactly 30 owned is enough.
        if (OwnedCount(recipe.SourceItem) < sources || Money() < money) {
          MaterialError();
          return;
        }
        ::AccountManager* root = Root();
        if (!root || !root->ItemExchangeManager) return;
        // The cast loses nothing, since OnInputNumber lets through no number above the int32
        // maximum.
        root->ItemExchangeManager->ExchangeItem(recipe.ID, static_cast<int32_t>(inNumber),
                                                [self, recipe, sources](const std::vector<ItemData>* made) {
                                                  if (self) self->OnExchangeItem(made, recipe, sources);
                                                });
      },
      false, true);
}

// The recipe and amount come with the reply rather than from the current choice, which may have
// changed since. A null or empty result shows and redraws nothing.
void PetForgingPanel::OnExchangeItem(const std::vector<ItemData>* inItems, const ItemExchangeStaticData& inRecipe,
                                     int64_t inSources) {
  if (!inItems || inItems->empty()) return;
  const ItemData& first = inItems->front();
  const ItemStaticData* row = first.ItemStaticData();
  // Equipment is counted by entries, other items by the first entry's Count: three pieces give 3,
  // a stack of 20 gives 20.
  const int64_t count = row && row->IsEquipType() ? static_cast<int64_t>(inItems->size()) : first.Count;
  FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_MsgBox_GetReward", first.Name(), count), true, 0.2f);
  FloatingUpMessage::ShowMessage(
      LocalizationText::GetFormat("UI_MsgBox_CostItem", ItemName(inRecipe.SourceItem), inSources), true);
  // Setting the same mode again redraws the rows, whose masks depend on the owned count the
  // exchange has changed.
  if (ItemExchangePanel && (_NowType == eForgingType::EquipMaterial || _NowType == eForgingType::SkillMaterial))
    ItemExchangePanel->SetData(ItemExchangePanel->Mode());
  FilterShowItems();
}
