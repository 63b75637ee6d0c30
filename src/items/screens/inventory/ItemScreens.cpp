/*
 * Connects the item screens to the rest of the game. RegisterTypes enters the screens' components
 * and their named UI handlers into the engine's registries and then installs the functions through
 * which ItemControl opens info views. Account, Items and ItemRequests give the screens the live
 * account data and item manager, or null when the game is not set up, so a caller has to test the
 * result. ConfirmSellOne and PlayEffect finish later, from callbacks, and so hold what they need
 * by copy or by a reference that is tested again.
 */
#include "items/screens/inventory/ItemScreens.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/BoxUIControl.h"
#include "items/screens/drops/DropDKPItem.h"
#include "items/screens/drops/DropInfoControl.h"
#include "items/screens/drops/DropListPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/drops/GetSourceUI.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/drops/TreasureBoxPanel.h"
#include "items/screens/equipment/EquipAddClassMaterialUI.h"
#include "items/screens/equipment/EquipAddLevelShowUI.h"
#include "items/screens/equipment/EquipInfoAttrItem.h"
#include "items/screens/equipment/EquipSetItem.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/EquipmentInfo_ClassUp.h"
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"
#include "items/screens/equipment/EquipmentItem.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/equipment/ExclusiveItem.h"
#include "items/screens/equipment/forge/ForgeTypes.h"
#include "items/screens/equipment/forge/GemAttrItem.h"
#include "items/screens/equipment/forge/GemMosaicInfo.h"
#include "items/screens/equipment/forge/ItemExchangeFormulaItem.h"
#include "items/screens/equipment/forge/ItemExchangePanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/BackpackUIControl.h"
#include "items/screens/inventory/BreakEquipUI.h"
#include "items/screens/inventory/ChangeItemIcon.h"
#include "items/screens/inventory/IconHoleControl.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfoProps.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "items/screens/inventory/ItemSelectPanel.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "items/screens/inventory/SellEquipUI.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneItem.h"
#include "items/screens/runes/RunePopupInfoUI.h"
#include "items/screens/runes/RuneSellPanel.h"
#include "items/screens/runes/RuneSetItem.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "items/screens/runes/RuneUpgradePanel.h"
#include "store/screens/NewStoreDropInfoUIControl.h"
#include "store/screens/NewStoreUIControl.h"
#include "tables/LocalizationText.h"

// The component and handler lines of one class can lie far apart, as with RuneInfoUI, so a class
// that is removed or renamed has to be looked for in the whole function.
void ItemScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // ItemListUIControl::DisplayItem finds the ItemIconControl on each recycled cell with
  // GetComponent and skips a cell without one, so a missing icon component shows as an unfilled
  // cell and not as an error.
  ComponentRegistry::Register<ItemIconControl>();
  ComponentRegistry::Register<IconHoleControl>();
  ComponentRegistry::Register<ItemListUIControl>();
  ComponentRegistry::Register<ItemGridListUIControl>();
  ComponentRegistry::Register<ItemsRowControl>();
  ComponentRegistry::Register<ItemSelectPanel>();
  ComponentRegistry::Register<ChangeItemIcon>();
  ComponentRegistry::Register<ExtraRewardUIControl>();
  ComponentRegistry::Register<RewardUIItem>();

  // A handler is registered for a class and a name together, which is why a name such as OnClose
  // can repeat across classes. The compiler checks the method pointer but not the string, so after
  // a method is renamed the string still has to equal the name by which the handler is looked up.
  UIHandlers::Register<ItemIconControl>("OnItemClick", &ItemIconControl::OnItemClick);
  UIHandlers::Register<ItemIconControl>("OnCutBackItemClick", &ItemIconControl::OnCutBackItemClick);
  UIHandlers::Register<ItemIconControl>("OnPointerDown_CutBack", &ItemIconControl::OnPointerDown_CutBack);
  UIHandlers::Register<ItemIconControl>("OnPointerUp_CutBack", &ItemIconControl::OnPointerUp_CutBack);
  UIHandlers::Register<ItemSelectPanel>("OnConfirm", &ItemSelectPanel::OnConfirm);
  UIHandlers::Register<ItemSelectPanel>("OnCancel", &ItemSelectPanel::OnCancel);
  UIHandlers::Register<ExtraRewardUIControl>("OnClose", &ExtraRewardUIControl::OnClose);
  UIHandlers::Register<ExtraRewardUIControl>("OnPanelClick", &ExtraRewardUIControl::OnPanelClick);

  // CreateItemInfoUI looks for this component on the fresh instance of its template, and logs an
  // error and returns null when it is not there. Of the three views the host makes, two are
  // registered next and the third, RuneInfoUI, with the rune types further down.
  ComponentRegistry::Register<ItemInfo_FullScreen>();
  ComponentRegistry::Register<ItemInfoProps>();
  ComponentRegistry::Register<EquipmentInfo>();
  ComponentRegistry::Register<EquipInfoAttrItem>();
  ComponentRegistry::Register<EquipmentInfo_LevelUp>();
  ComponentRegistry::Register<EquipmentInfo_ClassUp>();
  ComponentRegistry::Register<EquipAddClassMaterialUI>();
  ComponentRegistry::Register<EquipAddClassMaterialItem>();
  ComponentRegistry::Register<EquipAddLevelShowUI>();
  ComponentRegistry::Register<EquipmentPanel>();
  ComponentRegistry::Register<EquipmentItem>();
  UIHandlers::Register<EquipmentPanel>("OnUpgradeOK", &EquipmentPanel::OnUpgradeOK);
  UIHandlers::Register<EquipmentPanel>("OneKeyMaterial", &EquipmentPanel::OneKeyMaterial);
  UIHandlers::Register<EquipmentPanel>("OneKeyAddExp", &EquipmentPanel::OneKeyAddExp);
  UIHandlers::Register<EquipmentPanel>("Cancel", &EquipmentPanel::Cancel);
  UIHandlers::Register<EquipmentPanel>("OnAutoSell", &EquipmentPanel::OnAutoSell);
  // The cast names the exact signature, one taking a bool. The bare address of an overloaded
  // method would be ambiguous here, and the cast is what selects one.
  UIHandlers::Register<EquipmentPanel>("OnChangeRole",
                                       static_cast<void (EquipmentPanel::*)(bool)>(&EquipmentPanel::OnChangeRole));
  UIHandlers::Register<EquipmentPanel>("OnClickEmptyEquipGrid", &EquipmentPanel::OnClickEmptyEquipGrid);
  UIHandlers::Register<EquipmentPanel>("SetShowOtherEquiping", &EquipmentPanel::SetShowOtherEquiping);
  UIHandlers::Register<EquipmentPanel>("OnOK", &EquipmentPanel::OnOK);
  UIHandlers::Register<EquipmentPanel>("OnAddBagSize", &EquipmentPanel::OnAddBagSize);
  UIHandlers::Register<EquipmentPanel>("OnSkinTab", &EquipmentPanel::OnSkinTab);
  ComponentRegistry::Register<EquipSetItem>();
  ComponentRegistry::Register<ExclusiveItem>();
  ComponentRegistry::Register<GemAttrItem>();
  ComponentRegistry::Register<GemMosaicInfo>();
  ComponentRegistry::Register<ItemExchangePanel>();
  ComponentRegistry::Register<ItemExchangeFormulaItem>();
  ComponentRegistry::Register<PetForgingPanel>();
  UIHandlers::Register<GemAttrItem>("OnSelect", &GemAttrItem::OnSelect);
  UIHandlers::Register<GemAttrItem>("OnRemove", &GemAttrItem::OnRemove);
  UIHandlers::Register<GemMosaicInfo>("OnGoPetGem", &GemMosaicInfo::OnGoPetGem);
  UIHandlers::Register<ItemExchangeFormulaItem>("OnClick", &ItemExchangeFormulaItem::OnClick);
  // The forge types are registered by a function of their own; calling it from here lets one
  // RegisterTypes call cover them as well.
  RegisterForgeTypes();
  ComponentRegistry::Register<RuneInfoUI>();
  ComponentRegistry::Register<RuneSellPanel>();
  ComponentRegistry::Register<RuneSetItem>();
  ComponentRegistry::Register<RuneItem>();
  ComponentRegistry::Register<RunePopupInfoUI>();
  ComponentRegistry::Register<RuneUpgradePanel>();
  UIHandlers::Register<RuneUpgradePanel>("OnUpgrade", &RuneUpgradePanel::OnUpgrade);
  ComponentRegistry::Register<BackpackUIControl>();
  ComponentRegistry::Register<SellEquipUI>();
  ComponentRegistry::Register<BreakEquipUI>();
  UIHandlers::Register<ItemInfoProps>("OnSell", &ItemInfoProps::OnSell);
  UIHandlers::Register<ItemInfoProps>("OnShopButton", &ItemInfoProps::OnShopButton);
  // The strings follow the method names letter for letter, unusual spellings included; changing a
  // string alone would break the match with the name that is looked up.
  UIHandlers::Register<ItemInfoProps>("FragmentSnthesis", &ItemInfoProps::FragmentSnthesis);
  UIHandlers::Register<ItemInfoProps>("OnDropInfo", &ItemInfoProps::OnDropInfo);
  UIHandlers::Register<ItemInfoProps>("OnClose", &ItemInfoProps::OnClose);
  UIHandlers::Register<EquipmentInfo>("OnClose", &EquipmentInfo::OnClose);
  UIHandlers::Register<EquipmentInfo>("OnSell", &EquipmentInfo::OnSell);
  UIHandlers::Register<EquipmentInfo>("OnBreak", &EquipmentInfo::OnBreak);
  UIHandlers::Register<EquipmentInfo>("OnEquip", &EquipmentInfo::OnEquip);
  UIHandlers::Register<EquipmentInfo>("OnUnEquip", &EquipmentInfo::OnUnEquip);
  UIHandlers::Register<EquipmentInfo>("OnLockChange", &EquipmentInfo::OnLockChange);
  UIHandlers::Register<EquipmentInfo>("OnAddExp", &EquipmentInfo::OnAddExp);
  UIHandlers::Register<EquipmentInfo>("OnAddClass", &EquipmentInfo::OnAddClass);
  UIHandlers::Register<EquipmentInfo>("OnAddGem", &EquipmentInfo::OnAddGem);
  UIHandlers::Register<EquipmentInfo>("OnSetReview", &EquipmentInfo::OnSetReview);
  UIHandlers::Register<EquipAddClassMaterialItem>("OnClick", &EquipAddClassMaterialItem::OnClick);
  UIHandlers::Register<EquipAddLevelShowUI>("OnSkip", &EquipAddLevelShowUI::OnSkip);
  UIHandlers::Register<EquipSetItem>("OnClick", &EquipSetItem::OnClick);
  UIHandlers::Register<RuneInfoUI>("OnClose", &RuneInfoUI::OnClose);
  UIHandlers::Register<RuneInfoUI>("OnLockChange", &RuneInfoUI::OnLockChange);
  UIHandlers::Register<RuneInfoUI>("OnDecompose", &RuneInfoUI::OnDecompose);
  UIHandlers::Register<RuneUIPanel>("OnSortClick", &RuneUIPanel::OnSortClick);
  UIHandlers::Register<RuneUIPanel>("OnSortDefault", &RuneUIPanel::OnSortDefault);
  UIHandlers::Register<RuneUIPanel>("OnSortByColor", &RuneUIPanel::OnSortByColor);
  UIHandlers::Register<RuneUIPanel>("OnSortByLevel", &RuneUIPanel::OnSortByLevel);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_Attack", &RuneUIPanel::OnSortByAttr_Attack);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_Defrence", &RuneUIPanel::OnSortByAttr_Defrence);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_MaxHP", &RuneUIPanel::OnSortByAttr_MaxHP);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_Critical", &RuneUIPanel::OnSortByAttr_Critical);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_CriticalValue", &RuneUIPanel::OnSortByAttr_CriticalValue);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_CriticalResist", &RuneUIPanel::OnSortByAttr_CriticalResist);
  UIHandlers::Register<RuneUIPanel>("OnSortByAttr_ResistAll", &RuneUIPanel::OnSortByAttr_ResistAll);
  UIHandlers::Register<RuneUIPanel>("OnLeft", &RuneUIPanel::OnLeft);
  UIHandlers::Register<RuneUIPanel>("OnRight", &RuneUIPanel::OnRight);
  UIHandlers::Register<RuneUIPanel>("ShowRuneSet", &RuneUIPanel::ShowRuneSet);
  UIHandlers::Register<RuneUIPanel>("ShowRunePos", &RuneUIPanel::ShowRunePos);
  // As with EquipmentPanel::OnChangeRole, the cast fixes the signature, here one taking an int.
  // RuneUIPanel's own OnChangeRole on the next line goes without a cast, so giving that method an
  // overload would make its bare address ambiguous.
  UIHandlers::Register<RuneUIPanel>("OnChangeShowPart", static_cast<void (RuneUIPanel::*)(int)>(&RuneUIPanel::OnChangeShowPart));
  UIHandlers::Register<RuneUIPanel>("OnChangeRole", &RuneUIPanel::OnChangeRole);
  UIHandlers::Register<RuneUIPanel>("OnAutoSell", &RuneUIPanel::OnAutoSell);
  UIHandlers::Register<RuneUIPanel>("OnAutoEquip", &RuneUIPanel::OnAutoEquip);
  UIHandlers::Register<RuneUIPanel>("BatchDecompose", &RuneUIPanel::BatchDecompose);
  UIHandlers::Register<RuneUIPanel>("OnOperationOK", &RuneUIPanel::OnOperationOK);
  UIHandlers::Register<RuneUIPanel>("OneKeyMaterial", &RuneUIPanel::OneKeyMaterial);
  UIHandlers::Register<RuneUIPanel>("CancelOperation", &RuneUIPanel::CancelOperation);
  UIHandlers::Register<RuneInfoUI>("OnMosaic", &RuneInfoUI::OnMosaic);
  UIHandlers::Register<RuneInfoUI>("OnUpgrade", &RuneInfoUI::OnUpgrade);
  UIHandlers::Register<RuneInfoUI>("OnRemove", &RuneInfoUI::OnRemove);
  UIHandlers::Register<RuneSetItem>("OnClick", &RuneSetItem::OnClick);
  UIHandlers::Register<RuneSetItem>("OnToggle", &RuneSetItem::OnToggle);
  UIHandlers::Register<RuneItem>("OnClickShow", &RuneItem::OnClickShow);
  using Backpack = BackpackUIControl;
  // Backpack is only a local alias, so these lines register for BackpackUIControl itself. Its
  // OnEquip stays apart from the one of EquipmentInfo because the class is part of the
  // registration.
  UIHandlers::Register<Backpack>("OnEquip", &Backpack::OnEquip);
  UIHandlers::Register<Backpack>("OnGem", &Backpack::OnGem);
  UIHandlers::Register<Backpack>("OnRune", &Backpack::OnRune);
  UIHandlers::Register<Backpack>("OnNormalItem", &Backpack::OnNormalItem);
  UIHandlers::Register<Backpack>("OnTicket", &Backpack::OnTicket);
  UIHandlers::Register<Backpack>("OnFragment", &Backpack::OnFragment);
  UIHandlers::Register<Backpack>("OnDKP", &Backpack::OnDKP);
  UIHandlers::Register<Backpack>("OnRuneTab_Pos", &Backpack::OnRuneTab_Pos);
  UIHandlers::Register<Backpack>("OnRuneTab_Type", &Backpack::OnRuneTab_Type);
  UIHandlers::Register<Backpack>("OnClickEquip", &Backpack::OnClickEquip);
  UIHandlers::Register<Backpack>("OnClickGemColor", &Backpack::OnClickGemColor);
  UIHandlers::Register<Backpack>("OnClickRunePart", &Backpack::OnClickRunePart);
  UIHandlers::Register<Backpack>("OnClickRuneSet", &Backpack::OnClickRuneSet);
  UIHandlers::Register<Backpack>("OnAddBagSize", &Backpack::OnAddBagSize);
  UIHandlers::Register<Backpack>("OnSellAll", &Backpack::OnSellAll);
  UIHandlers::Register<Backpack>("OnBreakAll", &Backpack::OnBreakAll);
  ComponentRegistry::Register<DropInfoControl>();
  ComponentRegistry::Register<DropListPanel>();
  ComponentRegistry::Register<TreasureBoxPanel>();
  ComponentRegistry::Register<DropDKPItem>();
  ComponentRegistry::Register<DropUIItem>();
  ComponentRegistry::Register<BoxUIControl>();
  ComponentRegistry::Register<BoxAnimator>();
  // The store widgets the item screens' templates carry.
  ComponentRegistry::Register<NewStoreDropInfoUIControl>();
  ComponentRegistry::Register<NewStoreUIControl>();
  UIHandlers::Register<DropInfoControl>("OnClose", &DropInfoControl::OnClose);
  UIHandlers::Register<DropListPanel>("OnClose", &DropListPanel::OnClose);
  UIHandlers::Register<TreasureBoxPanel>("OnButtonClick", &TreasureBoxPanel::OnButtonClick);
  UIHandlers::Register<TreasureBoxPanel>("OnFreeClick", &TreasureBoxPanel::OnFreeClick);
  UIHandlers::Register<TreasureBoxPanel>("OnClose", &TreasureBoxPanel::OnClose);
  UIHandlers::Register<BoxUIControl>("OnClickBox", &BoxUIControl::OnClickBox);
  ComponentRegistry::Register<ItemSourcePanel>();
  ComponentRegistry::Register<ItemSourceItem>();
  ComponentRegistry::Register<GetSourceUI>();
  ComponentRegistry::Register<GetSourceItem>();
  UIHandlers::Register<ItemSourcePanel>("OnClose", &ItemSourcePanel::OnClose);
  UIHandlers::Register<ItemSourceItem>("OnGo", &ItemSourceItem::OnGo);
  UIHandlers::Register<ItemSourceItem>("OnLockClick", &ItemSourceItem::OnLockClick);
  UIHandlers::Register<GetSourceUI>("OnClose", &GetSourceUI::OnClose);
  UIHandlers::Register<GetSourceItem>("GoToStage", &GetSourceItem::GoToStage);
  // SellEquipUI, RuneSellPanel and BreakEquipUI take the same set of handlers: the toggle, the
  // action and the close. Another dialog built like them would need the same three lines plus its
  // component.
  UIHandlers::Register<SellEquipUI>("OnToggleChange", &SellEquipUI::OnToggleChange);
  UIHandlers::Register<SellEquipUI>("OnSell", &SellEquipUI::OnSell);
  UIHandlers::Register<SellEquipUI>("OnClose", &SellEquipUI::OnClose);
  UIHandlers::Register<RuneSellPanel>("OnToggleChange", &RuneSellPanel::OnToggleChange);
  UIHandlers::Register<RuneSellPanel>("OnSell", &RuneSellPanel::OnSell);
  UIHandlers::Register<RuneSellPanel>("OnClose", &RuneSellPanel::OnClose);
  UIHandlers::Register<BreakEquipUI>("OnToggleChange", &BreakEquipUI::OnToggleChange);
  UIHandlers::Register<BreakEquipUI>("OnBreak", &BreakEquipUI::OnBreak);
  UIHandlers::Register<BreakEquipUI>("OnClose", &BreakEquipUI::OnClose);

  // Nothing is opened here, but the installed functions lead to templates whose components are
  // registered above, so both belong to the same start-up step.
  InstallInfoViews();
}

// Views() is taken by reference, so the assignments change the set that ItemControl hands out and
// not a local copy. A second call just replaces the functions with equal ones.
void ItemScreens::InstallInfoViews() {
  ItemControl::InfoViews& views = ItemControl::Views();
  // The panel arrives through a callback, which may run after the caller's strings are gone, so
  // both are captured by copy. A null panel is skipped.
  views.ShowTreasureBox = [](const std::string& inDropID, const std::string& inBoxName) {
    TreasureBoxPanel::ShowPanel([inDropID, inBoxName](TreasureBoxPanel* panel) {
      if (panel) panel->SetData(inDropID, inBoxName);
    });
  };
  // An empty close callback is allowed: the host chains it behind its own hiding and skips it when
  // it is empty, so closing still hides the host.
  views.ShowItemInfo = [](const ItemData& inItem) { ItemInfo_FullScreen::ShowItemInfo(&inItem, nullptr); };
  views.ShowSkillInfo = [](const SkillStaticData& inSkill) { ItemInfo_FullScreen::ShowSkillInfo(&inSkill, nullptr); };
  // Opens the piece with nothing to compare and with both the upgrade and the backpack flag off.
  // The empty callbacks also clear the close and sell callbacks that an earlier caller left on the
  // reused view.
  views.ShowEquipInfo = [](const ItemData& inItem) {
    ItemInfo_FullScreen::ShowEquipInfo(&inItem, nullptr, false, false, nullptr, nullptr);
  };
}

// The check has to come before Instance() is used. On null the callers go on without account data;
// ItemInfo_FullScreen::ShowRuneInfo, for example, then reports 0 owned.
const AccountData* ItemScreens::Account() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

// Null in three cases: the game is not initialised, it has no AccountManager, or that manager
// holds no ItemManager. The pointer is const and meant for reading; ItemRequests returns the same
// object without const.
const ItemManager* ItemScreens::Items() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const GameControl* game = GameControl::Instance();
  return game->AccountManager ? game->AccountManager->ItemManager.get() : nullptr;
}

// Has the same null cases as Items, but allows calls that change something, such as SellItem.
ItemManager* ItemScreens::ItemRequests() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const GameControl* game = GameControl::Instance();
  return game->AccountManager ? game->AccountManager->ItemManager.get() : nullptr;
}

// There are two waits in a row, first for the player's answer and then for the result of the sale.
// inSold runs only after a Yes, with a manager present and a result that is not null. In the other
// cases nothing is called back, so a caller must not rely on it to unlock or close something.
void ItemScreens::ConfirmSellOne(const ItemData& inItem, std::function<void(const ItemSellResult&)> inSold) {
  // The message names the price of a single unit, which matches the count of 1 sold below. The
  // item is captured by copy, as the caller's own may change or vanish before the answer.
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"),
      LocalizationText::GetFormat("UI_Equip_SellCheckMsg", inItem.Name(), inItem.SoldSingleMoeny()),
      [item = inItem, sold = std::move(inSold)](MessageBoxControl::eMessageBoxResult answer) {
        if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
        // Fetched only now, since the game's state may have changed while the box was open.
        ItemManager* items = ItemRequests();
        if (!items) return;
        InsertionOrderedMap<int32_t> one;
        // Keyed by the UID of this one entry, not by its static id, with a count of 1: for a stack
        // of 30 the request covers one and leaves 29.
        one.Set(item.UID(), 1);
        // sold is copied once more, because the enclosing lambda is not mutable and holds its
        // captures as const, so it could not be moved out.
        items->SellItem(one, [sold](const ItemSellResult* result) {
          if (result && sold) sold(*result);
        });
      });
}

// An empty path or a missing target starts no load, so a caller can pass an unset effect without
// testing it. The effect appears only when the load ends, and the caller is not told whether it
// did.
void ItemScreens::PlayEffect(const std::string& inPath, engine::GameObject* inTarget) {
  if (inPath.empty() || !inTarget) return;
  FileSystem::Instance().LoadGameObjectAsync(
      inPath, [target = engine::Ref<engine::GameObject>(inTarget)](engine::GameObject* prefab) {
        // No prefab, a prefab without an EffectControl, or a target destroyed during the load each
        // end this quietly. The captured reference makes the last case visible, where a raw
        // pointer would dangle.
        EffectControl* effect = prefab ? prefab->GetComponent<EffectControl>() : nullptr;
        if (!effect || !target) return;
        EffectControl::CreateEffectByPrefab(effect, engine::Vector3::zero(), engine::Quaternion::identity(), true,
                                            target.get());
      });
}
