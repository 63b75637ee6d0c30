/*
 * Shows what a pet gains from its next class and carries out the class-up. SetData finds the pet
 * in the account, keeps a copy of its item and fills the fragments, stars, attributes, passives
 * and price from the tables; the button handlers then work on that copy, so they do nothing until
 * SetData has found a pet. OnAddClass checks class, materials and money before it asks PetManager,
 * and the answer refreshes the info panel and floats the gains. The copied ability object is owned
 * here and destroyed on disable or before the next one is made.
 */
#include "pets/screens/PetAddClassUI.h"

#include "pets/screens/PetScreenAccount.h"

#include "app/MiscSetting.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/AttributeData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "pets/PetManager.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetInfoUIControl.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

namespace {

using pet_screens::AttributeMapOf;
using pet_screens::OwnedOf;
using pet_screens::Running;
using pet_screens::Switches;

std::string Msg(std::string_view inKey) { return LocalizationText::Get(inKey); }

// Reads 0 while the game, the account or its info is missing, so any price above 0 then counts as
// not affordable.
int Money() {
  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? account->Info->Money : 0;
}

// Whether the first owned stack of the id holds at least that many.
bool HoldsAtLeast(const std::string& inItemID, int inCount) {
  const ItemData* item = OwnedOf(inItemID);
  return item && item->Count >= inCount;
}

}  // namespace

void PetAddClassUI::OnDisable() { DestroyAbilityObject(); }

void PetAddClassUI::DestroyAbilityObject() {
  if (_AbilityObject) engine::Destroy(_AbilityObject.get());
  // Cleared after the destroy, so that a second call, such as OnDisable after SetData, finds
  // nothing left to destroy.
  _AbilityObject = {};
}

// White stands in when the object has no CustomColor or its list is too short for the index.
engine::Color PetAddClassUI::PassiveColor(std::size_t inIndex) const {
  const CustomColor* colors = gameObject()->GetComponent<CustomColor>();
  return colors && inIndex < colors->ColorList.size() ? colors->ColorList[inIndex] : engine::Color::white();
}

// Returns early without an account or an owned pet of this ID, leaving the earlier display and the
// kept item as they were.
void PetAddClassUI::SetData(const std::string& inPetID, const engine::GameObject* inNextAbility) {
  GameControl* game = Running();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!account) return;
  const ItemData* pet = nullptr;
  for (const ItemData& item : account->Items)
    if (item.IsPetType() && item.PetData && item.PetData->PetID == inPetID) {
      pet = &item;
      break;
    }
  if (!pet) return;
  // The handlers use this copy later, when the account's list may have changed. The reference
  // below points into the account's own entry and is used only within this call.
  _NowPetItem = *pet;
  const PetData& now = *pet->PetData;

  if (const PetShowStaticData* show = now.PetShowStaticData()) {
    EngineHelper::SetTextValue(PetName.get(), show->Title() + "-" + show->PetName());
    if (Element) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(show->Element), Element.get(), nullptr);
  }

  // Done before the checks, so the old ability goes even when there is no new one to show.
  DestroyAbilityObject();
  if (inNextAbility && AbilityAnchor) {
    if (engine::GameObject* copy = FileSystem::InstantiateObject(inNextAbility)) {
      copy->transform()->SetParent(AbilityAnchor.get(), false);
      const engine::Vector3 at = copy->transform()->localPosition();
      // Only the height is reset; x and z stay as they were after the parenting.
      copy->transform()->SetLocalPosition({at.x, 0, at.z});
      for (int i = 0; i < copy->transform()->childCount(); ++i) {
        engine::GameObject* child = copy->transform()->GetChild(i)->gameObject();
        // The lock mark is looked for among the direct children only.
        if (child->name() == "Lock") child->SetActive(false);
      }
      _AbilityObject = engine::Ref<engine::GameObject>(copy);
    }
  }

  const PetClassRefrenceStaticData* classRow = now.PetClassRefrenceStaticData();
  const int owned = classRow && OwnedOf(classRow->FragmentID) ? OwnedOf(classRow->FragmentID)->Count : 0;
  const int need = classRow ? classRow->FragmentCount : 0;
  EngineHelper::SetTextValue(FragmentText.get(), std::to_string(owned) + "/" + std::to_string(need));
  // A need of 0, which also stands for a missing class row, would divide by zero. Otherwise 15
  // owned of 20 fills 0.75.
  if (FragmentBar) FragmentBar->fillAmount = need == 0 ? 0.0f : static_cast<float>(owned) / static_cast<float>(need);

  const ItemStaticData* itemRow = pet->ItemStaticData();
  const int starLimit = itemRow ? itemRow->StarLimit : 0;
  const int stars = classRow ? classRow->NowStars : 0;
  if (IconStarControl) IconStarControl->SetData(stars, starLimit);
  if (IconStarControlNext) IconStarControlNext->SetData(stars + 1, starLimit);

  // The next class as the table has it; a pet at its last class has no row
  // for it, and every next value then reads 0.
  PetData next;
  // This pet exists only to be looked up. It carries over FeelLevel, so both sides of the
  // comparison use the same one.
  next.PetID = now.PetID;
  next.Class = now.Class + 1;
  next.FeelLevel = now.FeelLevel;
  const InsertionOrderedMap<std::string> current = AttributeMapOf(now);
  const InsertionOrderedMap<std::string> after = AttributeMapOf(next);
  std::size_t index = 0;
  // The current attributes decide which rows appear and in which order; the next class only
  // supplies the second value.
  for (const auto& [key, value] : current) {
    if (index >= TeamEffectAttrItems.size()) break;
    if (AttrItem* row = TeamEffectAttrItems[index].get()) {
      row->gameObject()->SetActive(true);
      const std::string* nextValue = after.Find(key);
      row->SetData(Msg(key), value, nextValue ? *nextValue : "0");
    }
    // Counts on past an unset slot too, so the attribute at position n belongs to slot n.
    ++index;
  }
  // Hides slots a pet with more attributes may have filled before: with five slots and three
  // attributes, slots 3 and 4 go.
  for (; index < TeamEffectAttrItems.size(); ++index) EngineHelper::SetActivity(TeamEffectAttrItems[index].get(), false);

  const PetStaticData* petRow = now.PetStaticData();
  const std::vector<PetClassRefrenceStaticData>* classes =
      petRow ? PetClassRefrenceStaticData::GetPetStaticDataListByID(petRow->ID) : nullptr;
  // Stays 0 without a pet row, so the loop below does not run and can use petRow without a check.
  const std::size_t classCount = classes ? classes->size() : 0;
  const int nextClass = now.Class + 1;
  // The highlight stands on the next class's row only; a pet at its last
  // class has none.
  EngineHelper::SetActivity(FlashObject.get(), false);
  for (std::size_t i = 0; i < PassiveInfoList.size() && i < classCount; ++i) {
    AttrItem* row = PassiveInfoList[i].get();
    if (!row) continue;
    // Looked up by class number, not by place in the list, so slot i shows class i whatever the
    // order of the rows.
    const PetClassRefrenceStaticData* passive =
        PetClassRefrenceStaticData::GetPetStaticData(petRow->ID, static_cast<int32_t>(i));
    if (!passive || passive->PassiveInfo.empty()) {
      row->gameObject()->SetActive(false);
      continue;
    }
    row->gameObject()->SetActive(true);
    row->SetData(Msg(passive->PassiveInfoTitle), Msg(passive->PassiveInfo));
    const int classOfRow = static_cast<int>(i);
    // Colour 2 is for classes already reached, 1 for the next and 0 for later ones. For a pet of
    // class 2, slots 0 to 2 take 2, slot 3 takes 1 and slot 4 takes 0.
    std::size_t colour = 2;
    if (nextClass < classOfRow) colour = 0;
    if (nextClass == classOfRow) {
      colour = 1;
      if (FlashObject) {
        FlashObject->SetActive(true);
        FlashObject->transform()->SetParent(row->transform(), false);
        const engine::RectTransform* rowRect = row->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Rect rect = rowRect ? rowRect->rect() : engine::Rect{};
        if (engine::RectTransform* flash = FlashObject->GetComponent<engine::RectTransform>()) {
          // The highlight takes the row's size and sits half its height down: a row 40 high gives
          // -20. A row without a RectTransform gives a size of 0.
          flash->sizeDelta = {rect.width, rect.height};
          flash->SetAnchoredPosition3D({0, -rect.height / 2, 0});
        } else {
          FlashObject->transform()->SetLocalPosition({0, -rect.height / 2, 0});
        }
        FlashObject->transform()->SetAsFirstSibling();
      }
    }
    if (row->AttrValue_1) row->AttrValue_1->color = PassiveColor(colour);
  }

  const int cost = classRow ? classRow->CostMoney : 0;
  EngineHelper::SetTextValue(AddClassCostText.get(), std::to_string(cost));
  // Holding exactly the price is enough. White is used when CostColor cannot be read as a colour.
  EngineHelper::SetTextColor(AddClassCostText.get(), Money() < cost
                                                         ? ShortColor
                                                         : EngineHelper::ColorFormat(CostColor).value_or(engine::Color::white()));
}

// The checks run from class to materials to money, and each one that fails shows its own message
// and returns, so no request goes out and only one message appears.
void PetAddClassUI::OnAddClass() {
  if (!_NowPetItem || !_NowPetItem->PetData) return;
  const PetData& pet = *_NowPetItem->PetData;
  const PetClassRefrenceStaticData* classRow = pet.PetClassRefrenceStaticData();
  // A missing class row is treated as the last class. IsMaxClass also answers true when the next
  // class exists but is switched off.
  if (!classRow || classRow->IsMaxClass(Switches())) {
    MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"), Msg("UI_Pet_ClassMax"));
    return;
  }
  const PetStaticData* petRow = pet.PetStaticData();
  // The extra material is required only if the row names one.
  if (!petRow || !HoldsAtLeast(petRow->FragmentID, classRow->FragmentCount) ||
      (!classRow->material_1.empty() && !HoldsAtLeast(classRow->material_1, classRow->cost_1))) {
    MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"), Msg("UI_MsgBox_ItemNotEnough"));
    return;
  }
  if (Money() < classRow->CostMoney) {
    MessageBoxControl::CheckMessage(Msg("UI_MsgBox_Confirm"), Msg("UI_MsgBox_MoneyNotEnoughConfirmBuy"),
                                    [](MessageBoxResult answer) {
                                      if (answer != MessageBoxResult::Yes) return;
                                      // The toolbar is looked up when the player answers, not when
                                      // the question is shown, since it may be gone by then.
                                      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBuyMoney();
                                    });
    return;
  }
  GameControl* game = Running();
  ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  if (!pets) return;
  // The gains are measured from the class the pet had before.
  AttributeData gains;
  // The old class is subtracted now and the reached one added in the answer, which leaves the
  // difference: 30 before and 50 after gives -30 + 50 = 20.
  gains.CalculateAttr(classRow->UnAwakeAttributeStaticData(), -1.0f);
  // The callback captures the gains by value and not this panel, so it does not depend on the
  // panel still being there. It is mutable because the captured gains are changed.
  pets->AddClass(*_NowPetItem, [gains](const ItemData* inPet) mutable {
    if (!inPet || !inPet->PetData) return;
    // Only this copy is read from here on, so refreshing the panel cannot change the item under
    // the messages.
    const ItemData pet = *inPet;
    PetInfoUIControl::GetPanel([](PetInfoUIControl* info) {
      if (!info) return;
      info->OnPetInfoClick();
      info->OnChangePet();
      info->PlayViewerEffect(MiscSetting::Instance().FX_UI_Pet_AddClass);
    });
    const PetShowStaticData* show = pet.PetData->PetShowStaticData();
    FloatingUpMessage_Fast::Show(
        LocalizationText::GetFormat("UI_PetUI_ClassUpOK", show ? Msg(show->BattleBuffTitle) : std::string()));
    const std::string upgrade = GetUpgradeMessage(pet);
    if (!upgrade.empty()) FloatingUpMessage_Fast::Show(upgrade);
    if (const PetClassRefrenceStaticData* reached = pet.PetData->PetClassRefrenceStaticData())
      gains.CalculateAttr(reached->UnAwakeAttributeStaticData(), 1.0f);
    for (const auto& [key, value] : gains.AttributeStaticData().GetAttributeMap(false, false))
      FloatingUpMessage_Fast::Show(Msg(key) + "+" + value);
  });
}

void PetAddClassUI::OnCancel() {
  PetInfoUIControl::GetPanel([](PetInfoUIControl* info) {
    if (info) info->OnPetInfoClick();
  });
}

void PetAddClassUI::OnGetFragment() {
  if (!_NowPetItem || !_NowPetItem->PetData) return;
  const PetClassRefrenceStaticData* classRow = _NowPetItem->PetData->PetClassRefrenceStaticData();
  CanvasControl* top = CanvasControl::TopCanva();
  if (!classRow || !top) return;
  // The panel arrives through a callback, so the ID is captured by value instead of a pointer to
  // the class row; the item row is looked up once the panel is there.
  const std::string fragmentID = classRow->FragmentID;
  top->ShowPanelAsync<ItemSourcePanel>(std::string(ItemSourcePanel::Name), true, [fragmentID](ItemSourcePanel* panel) {
    if (panel) panel->SetData(ItemStaticData::GetStaticData(fragmentID));
  });
}

// Gives the text for a feature that opens at the pet's class, or an empty string when none does or
// the pet has no presentation row.
std::string PetAddClassUI::GetUpgradeMessage(const ItemData& inPetItem) {
  if (!inPetItem.PetData) return "";
  const PetShowStaticData* show = inPetItem.PetData->PetShowStaticData();
  if (!show) return "";
  // The opening levels are compared with the class plus one, so a pet of Class 2 matches a level
  // of 3.
  const int c = inPetItem.PetData->Class + 1;
  std::string message;
  auto announce = [&message](const std::string& inTitleKey) {
    message = LocalizationText::GetFormat("UI_RoleUI_UpgradeInfo", Msg(inTitleKey));
  };
  // Each match overwrites the message, so when two features open at the same level only the later
  // check is announced.
  if (c == PublicVariableStaticData::OpenLevel_PetQuestAbility()) announce(show->HouseKeepTitle);
  if (c == PublicVariableStaticData::OpenLevel_PetSkill()) announce(show->BattleSkillTitle);
  if (c == PublicVariableStaticData::OpenLevel_PetBattleBuff()) announce(show->BattleBuffTitle);
  if (c == PublicVariableStaticData::OpenLevel_PetFight()) announce(show->NormalSkillTitle);
  return message;
}
