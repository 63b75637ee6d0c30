/*
 * Runs the pet info panel: the shown pet's figures, its Live2D view, the fate list, the experience
 * and class sub panels, and the breaking of fragments. SetData is the way in: it rebuilds the list
 * of pets, lets RefreshPetInfo find the owned item and store its UID, then refreshes the view and
 * the current mode. Most other methods fetch the pet through NowPetItem, which looks that UID up
 * anew, so they depend on RefreshPetInfo having run. Clicks change _NowMode, and RefreshButtons
 * shows the part that belongs to it.
 */
#include "pets/screens/PetInfoUIControl.h"

#include "pets/screens/PetScreenAccount.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "hero/model/AttributeData.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "pets/PetManager.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetFateStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetFateItem.h"
#include "pets/screens/PetSelectUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <cmath>
#include <memory>

namespace {

using pet_screens::AccountLevel;
using pet_screens::FeelProgress;
using pet_screens::Held;
using pet_screens::OwnedOf;
using pet_screens::PercentText;
using pet_screens::Running;
using pet_screens::Switches;

std::string Msg(std::string_view inKey) { return LocalizationText::Get(inKey); }

}  // namespace

::AccountData* PetInfoUIControl::AccountData() const {
  // Code below uses AccountManager without a test once Running() gives a game, so it relies on
  // Running() vouching for both.
  GameControl* game = Running();
  return game ? game->AccountData() : nullptr;
}

// Without a canvas the callback is answered at once with null, so callers have to test the panel
// they get.
void PetInfoUIControl::GetPanel(std::function<void(PetInfoUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<PetInfoUIControl>(std::string(Name), [inCallback = std::move(inCallback)](PetInfoUIControl* panel) {
    if (inCallback) inCallback(panel);
  });
}

// A non-null result has PetData, which is why callers use it without a test. The item is looked up
// by UID on each call, so no pointer is kept while the account's items change.
ItemData* PetInfoUIControl::NowPetItem() const {
  GameControl* game = Running();
  ItemData* item = game && !_NowPetUID.empty() ? game->ItemManager()->GetItemByUID(_NowPetUID) : nullptr;
  return item && item->PetData ? item : nullptr;
}

void PetInfoUIControl::SetData(const std::string& inPetID) {
  // An empty id keeps the last one, which RefreshPetFate and the plain OnChangePet fall back on.
  if (!inPetID.empty()) _sNowPetID = inPetID;
  // Both lists are rebuilt together in the manager's sorted order; OnChangePet steps through the
  // ids.
  _PetDataList.clear();
  _PetIDs.clear();
  GameControl* game = Running();
  if (const ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr)
    for (const auto& pet : pets->SortingPetDataList(false))
      if (pet) {
        _PetDataList.push_back(*pet);
        _PetIDs.push_back(pet->PetID);
      }
  // Has to come before the view and the modes, because it sets the UID they read through
  // NowPetItem.
  RefreshPetInfo(inPetID);
  RefreshLive2D();
  // The panel stays in its present mode when the pet changes, so an open sub panel is filled again
  // for the new pet. Drama has nothing to refresh here.
  switch (_NowMode) {
    case eSubMode::Info: RefreshButtons(); break;
    case eSubMode::Fate:
      RefreshButtons();
      RefreshPetFate();
      break;
    case eSubMode::AddExp: OpenAddExpUI(); break;
    case eSubMode::AddClass: OpenAddClassUI(); break;
    case eSubMode::Drama: break;
  }
  const ItemData* pet = NowPetItem();
  // One experience item of any kind is enough for the dot, so the search stops at the first.
  bool food = false;
  if (const ::AccountData* account = AccountData())
    for (const ItemData& item : account->Items) {
      const ItemStaticData* row = item.ItemStaticData();
      if (row && row->IsPetExpItem()) {
        food = true;
        break;
      }
    }
  // The dot needs both a pet that can still gain levels at this account level and something to
  // feed it.
  EngineHelper::SetActivity(AddExpRemind.get(), pet && !pet->PetData->IsMaxLevel(AccountLevel()) && food);
  AssetBundleControl::ResetFont(gameObject());
}

// An unknown or empty id stops after the buttons and keeps the stored UID. A known pet that is not
// owned clears the UID, so NowPetItem gives null from then on.
void PetInfoUIControl::RefreshPetInfo(const std::string& inPetID) {
  RefreshButtons();
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  if (!row) return;
  // Cleared before the search, so that a pet not owned cannot leave the previous pet's UID behind.
  _NowPetUID.clear();
  if (const ::AccountData* account = AccountData())
    for (const ItemData& item : account->Items)
      if (item._StaticID == row->SummonItem && item.PetData) {
        // The first item with the pet's summon item id and pet data wins.
        _NowPetUID = item.UID();
        break;
      }
  const ItemData* item = NowPetItem();
  if (!item) return;
  const PetData& pet = *item->PetData;
  const std::string switches = Switches();

  const PetClassRefrenceStaticData* classRow = pet.PetClassRefrenceStaticData();
  const int owned = classRow ? Held(classRow->FragmentID) : 0;
  const int need = classRow ? classRow->FragmentCount : 0;
  if (FragmentCountText) FragmentCountText->text = std::to_string(owned) + "/" + std::to_string(need);
  // A need of zero shows a full bar and avoids the division. The cast keeps the fraction: 15 of 30
  // gives 0.5, where whole numbers would give 0.
  if (FragmentBar) FragmentBar->fillAmount = need == 0 ? 1.0f : static_cast<float>(owned) / need;
  const bool lastClass = classRow && classRow->IsMaxClass(switches);
  // Holding exactly the needed count is enough; the last class never offers the button.
  EngineHelper::SetActivity(AddClassButton.get(), classRow && !lastClass && owned >= need);
  const bool breakOn = VersionControlManager::IsVersionActive(switches, VersionControlManager::RoleFragment);
  // At the last class the break buttons show even with the version switch off.
  EngineHelper::SetActivity(BreakButton.get(), (BreakButton && breakOn) || lastClass);
  EngineHelper::SetActivity(MultipleBreakButton.get(), (MultipleBreakButton && breakOn) || lastClass);

  if (FeelLeveText) FeelLeveText->text = std::to_string(pet.FeelLevel);
  // The limit depends on the account level, so the same pet can leave this branch once the account
  // grows. The bar is emptied here and the text takes the place of a percentage.
  if (pet.IsMaxLevel(AccountLevel())) {
    if (BarText) BarText->text = Msg("UI_Skill_MaxLevel");
    if (Bar) Bar->fillAmount = 0;
    EngineHelper::SetActivity(MaxLevelObject.get(), true);
  } else {
    const float progress = FeelProgress(pet);
    if (BarText) BarText->text = PercentText(progress);
    if (Bar) Bar->fillAmount = progress;
    EngineHelper::SetActivity(MaxLevelObject.get(), false);
  }

  const std::vector<PetClassRefrenceStaticData>* classes = PetClassRefrenceStaticData::GetPetStaticDataListByID(row->ID);
  const std::size_t classCount = classes ? classes->size() : 0;
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // White stands in if the colour text cannot be parsed.
  const engine::Color gold = EngineHelper::ColorFormat("FFD44E").value_or(engine::Color::white());
  // The index is also the class number the passive belongs to; the loop ends at the shorter of the
  // row list and the class list.
  for (std::size_t i = 0; i < PassiveInfoList.size() && i < classCount; ++i) {
    AttrItem* rowItem = PassiveInfoList[i].get();
    if (!rowItem) continue;
    const PetClassRefrenceStaticData* passive = PetClassRefrenceStaticData::GetPetStaticData(row->ID, static_cast<int32_t>(i));
    if (!passive || passive->PassiveInfo.empty()) {
      rowItem->gameObject()->SetActive(false);
      continue;
    }
    rowItem->gameObject()->SetActive(true);
    rowItem->SetData(Msg(passive->PassiveInfoTitle), Msg(passive->PassiveInfo));
    // For a pet of class 2, rows 0 to 2 are gold and row 3 onwards is grey.
    if (rowItem->AttrValue_1) rowItem->AttrValue_1->color = pet.Class < static_cast<int32_t>(i) ? grey : gold;
  }

  const PetShowStaticData* show = pet.PetShowStaticData();
  if (BattleSkillTitle) BattleSkillTitle->text = show ? Msg(show->BattleSkillTitle) : "";
  if (BattleSkillText) {
    const PetLevelRefrenceStaticData* level = pet.PetLevelRefrenceStaticData();
    BattleSkillText->text = level ? StringFormat::Format(Msg(level->SkillDescription), level->Variable) : "";
  }
  const int skillLevel = PublicVariableStaticData::OpenLevel_PetSkill();
  const int buffLevel = PublicVariableStaticData::OpenLevel_PetBattleBuff();
  // An opening class of 2 locks classes 0 and 1 and frees class 2. The message is set either way,
  // since the lock object decides whether the part is shown.
  EngineHelper::SetActivity(Lock_BattleSkill.get(), pet.Class < skillLevel);
  EngineHelper::SetActivity(Lock_BattleBuff.get(), pet.Class < buffLevel);
  if (Lock_BattleSkillText) Lock_BattleSkillText->text = GetLockLevelMessage(skillLevel);
  if (Lock_BattleBuffText) Lock_BattleBuffText->text = GetLockLevelMessage(buffLevel);
  if (BattleBuffTitle) BattleBuffTitle->text = show ? Msg(show->BattleBuffTitle) : "";

  ::AttributeData team;
  team.CalculateAttr(pet.AttributeStaticData(), 1.0f);
  const InsertionOrderedMap<std::string>& attributes = team.AttributeStaticData().GetAttributeMap(false, false);
  std::size_t index = 0;
  // Attributes fill the rows in the map's insertion order, and those beyond the last row are left
  // out.
  for (const auto& [key, value] : attributes) {
    if (index >= TeamEffectAttrItems.size()) break;
    if (AttrItem* attr = TeamEffectAttrItems[index].get()) {
      attr->gameObject()->SetActive(true);
      attr->SetData(Msg(key), value);
    }
    // Advances even when the slot is empty, so that slot's attribute is skipped and the next one
    // goes to the next row.
    ++index;
  }
  // Rows left over are hidden so they do not keep a previous pet's values: with three attributes
  // and five rows, 3 and 4 go dark.
  for (; index < TeamEffectAttrItems.size(); ++index) EngineHelper::SetActivity(TeamEffectAttrItems[index].get(), false);

  if (show) {
    if (PetTitle) PetTitle->text = show->Title();
    if (PetName) PetName->text = show->PetName();
    if (Element) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(show->Element), Element.get(), nullptr);
  }
  if (IconStarControl) IconStarControl->SetData(classRow ? classRow->NowStars : 0, row->StarLimit);
}

void PetInfoUIControl::RefreshLive2D() {
  // The idle motion is chosen before the load starts, and without playing it.
  ProcessFeeling(false);
  const ItemData* item = NowPetItem();
  if (item && SelectPetName) {
    const PetShowStaticData* show = item->PetData->PetShowStaticData();
    SelectPetName->text = show ? show->PetName() : "";
  }
  // The load runs only while the panel is visible in the hierarchy; otherwise just the motion and
  // the name are updated.
  if (gameObject()->activeInHierarchy()) {
    // Ends a load still running for the pet shown before, so quick changes do not leave two at
    // work. It stops the panel's other coroutines as well.
    StopAllCoroutines();
    StartCoroutine(CoLoadLive2D());
  }
}

// Points the view at the shown pet, waits for its model and only then connects the touch and lobby
// callbacks. It ends early without a view or an owned pet with a table row.
engine::Task PetInfoUIControl::CoLoadLive2D() {
  if (!Live2D) co_return;
  EngineHelper::SetActivity(Live2D->TouchHeadPromat.get(), false);
  const ItemData* item = NowPetItem();
  const PetStaticData* row = item ? item->PetData->PetStaticData() : nullptr;
  if (!row) co_return;
  // Set before the load below, so that the view already has the new pet's id when it starts.
  Live2D->PetTribeID = row->ID;
  if (Live2D->isActiveAndEnabled()) co_yield Live2D->CoLoadLive2D();
  // The view can disappear during the wait, so it is tested again before use.
  if (!Live2D) co_return;
  Live2D->OnTouchHeadSuccess = [self = engine::Ref<PetInfoUIControl>(this)] {
    if (self) self->OnTouchHeadSuccess();
  };
  // The lobby's callback holds the view rather than this panel and tests it on each call.
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance())
    lobby->OnPlayPetChronopher = [view = Live2D](const PetBehaviorStaticData& behaviour, float wait) {
      if (view) view->OnPlayPetChronopher(behaviour, wait);
    };
}

// Picks an idle motion by the pet's mood and hands it to the view; playMotion is passed through to
// it.
void PetInfoUIControl::ProcessFeeling(bool playMotion) {
  const ItemData* item = NowPetItem();
  if (!item || !Live2D) return;
  using Type = PetBehaviorStaticData::EBehaviorType;
  static constexpr Type kTypes[] = {Type::Feeling_1, Type::Feeling_2, Type::Feeling_3, Type::Feeling_4, Type::Feeling_5};
  // Indexes 0 to 4 stand for Feeling_1 to Feeling_5, so 2 picks Feeling_3. Anything outside that
  // range finds no behaviour and takes the normal motion and face below.
  const int index = item->PetData->FeelProductIndex();
  const PetStaticData* row = item->PetData->PetStaticData();
  const PetBehaviorStaticData* behaviour =
      row && index >= 0 && index < 5
          ? PetBehaviorStaticData::GetRandomStaticData(row->ID, static_cast<int32_t>(kTypes[index]))
          : nullptr;
  if (behaviour)
    Live2D->SetIdleMotion(boost::algorithm::trim_copy(behaviour->BehaviorFile),
                          boost::algorithm::trim_copy(behaviour->FaceFile), playMotion);
  else
    Live2D->SetIdleMotion("Normal_Body.mtn", "Normal.mtn", playMotion);
}

// Each object is compared with the mode by itself, so one call both shows the new part and hides
// the old. Drama matches none of them and hides all.
void PetInfoUIControl::RefreshButtons() {
  EngineHelper::SetActivity(InfoObject.get(), _NowMode == eSubMode::Info);
  EngineHelper::SetActivity(InfoSelectObject.get(), _NowMode == eSubMode::Info);
  EngineHelper::SetActivity(Fatebject.get(), _NowMode == eSubMode::Fate);
  EngineHelper::SetActivity(FateSelectObject.get(), _NowMode == eSubMode::Fate);
  EngineHelper::SetActivity(PetAddExpUI.get(), _NowMode == eSubMode::AddExp);
  EngineHelper::SetActivity(PetAddClassUI.get(), _NowMode == eSubMode::AddClass);
}

void PetInfoUIControl::RefreshPetFate() {
  // The callback is installed once and must be there before RefillCells below asks for cells.
  if (FateLoopScrollRect && !m_FateFillSet) {
    m_FateFillSet = true;
    FateLoopScrollRect->fillCell = [self = engine::Ref<PetInfoUIControl>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayPetFateItem(cell, index);
    };
  }
  _PetFateStaticDataList.clear();
  const ItemData* item = NowPetItem();
  // Without an owned pet the last requested id is used, so its fates can still be listed.
  const std::string petID = item ? item->PetID() : _sNowPetID;
  const std::string switches = Switches();
  if (const std::vector<PetFateStaticData>* fates = PetFateStaticData::GetPetFateStaticDataListByPetID(petID))
    for (const PetFateStaticData& fate : *fates) {
      // A partner the table does not know, or one switched off, keeps the
      // fate off the list.
      const std::vector<std::string> partners = PetFateItem::Partners(fate);
      // A fate with no partners passes too, as all_of is true for an empty list.
      const bool listed = std::all_of(partners.begin(), partners.end(), [&](const std::string& id) {
        const PetStaticData* partner = PetStaticData::GetPetStaticData(id);
        return partner && VersionControlManager::IsVersionActive(switches, partner->VersionControl);
      });
      if (listed) _PetFateStaticDataList.push_back(fate.FateID);
    }
  if (FateLoopScrollRect) {
    // The count goes in before the refill, which starts again from the first cell.
    FateLoopScrollRect->totalCount = static_cast<int>(_PetFateStaticDataList.size());
    FateLoopScrollRect->RefillCells(0);
  }
}

// The list holds only fate ids, so the row is looked up here for each cell. An index outside the
// list or a cell without the component is passed over.
void PetInfoUIControl::DisplayPetFateItem(engine::Transform* inCell, int index) {
  if (!inCell || index < 0 || index >= static_cast<int>(_PetFateStaticDataList.size())) return;
  const PetFateStaticData* fate = PetFateStaticData::GetPetFateStaticData(_PetFateStaticDataList[index]);
  PetFateItem* cell = inCell->gameObject()->GetComponent<PetFateItem>();
  if (fate && cell) cell->SetData(*fate);
}

// Turns the class that opens an ability into its condition text; a class outside 0 to 4 gives an
// empty text.
std::string PetInfoUIControl::GetLockLevelMessage(int inClass) {
  switch (inClass) {
    case 0: return Msg("UI_Pet_GetUnlock");
    case 1: return Msg("UI_Pet_ConditionP_Green");
    case 2: return Msg("UI_Pet_ConditionP_Blue");
    case 3: return Msg("UI_Pet_ConditionP_Purple");
    case 4: return Msg("UI_Pet_ConditionP_Gold");
    default: return "";
  }
}

// Finds the object of the ability that the next class opens. For a pet of class 1 and a skill that
// opens at 2, that is the battle skill object. Null means the next class opens neither; if both
// open together, the buff wins because it is tested last.
engine::GameObject* PetInfoUIControl::NextAbilityObject() const {
  const ItemData* item = NowPetItem();
  if (!item) return nullptr;
  const int next = item->PetData->Class + 1;
  engine::GameObject* preview = nullptr;
  if (next == PublicVariableStaticData::OpenLevel_PetSkill()) preview = BattleSkillObject.get();
  if (next == PublicVariableStaticData::OpenLevel_PetBattleBuff()) preview = Lock_BattleBuffObject.get();
  return preview;
}

// Reached from the button and from SetData, so it makes no level check. The mode is set first
// because RefreshButtons reads it.
void PetInfoUIControl::OpenAddExpUI() {
  _NowMode = eSubMode::AddExp;
  RefreshButtons();
  const ItemData* item = NowPetItem();
  if (PetAddExpUI && item) PetAddExpUI->SetData(item->PetID());
}

void PetInfoUIControl::OpenAddClassUI() {
  _NowMode = eSubMode::AddClass;
  RefreshButtons();
  const ItemData* item = NowPetItem();
  if (PetAddClassUI && item) PetAddClassUI->SetData(item->PetID(), NextAbilityObject());
}

void PetInfoUIControl::OnPetInfoClick() {
  _NowMode = eSubMode::Info;
  RefreshButtons();
}

void PetInfoUIControl::OnFateClick() {
  _NowMode = eSubMode::Fate;
  RefreshButtons();
  RefreshPetFate();
}

void PetInfoUIControl::OnAddExpUIClick() {
  const ItemData* item = NowPetItem();
  if (!item) return;
  // Checked on the click and not in OpenAddExpUI, so a refresh of a pet that has just reached its
  // limit does not raise this message.
  if (item->PetData->IsMaxLevel(AccountLevel())) {
    MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"), Msg("UI_Pet_LevelMax"));
    return;
  }
  OpenAddExpUI();
}

void PetInfoUIControl::OnAddClassUIClick() {
  const ItemData* item = NowPetItem();
  const PetClassRefrenceStaticData* classRow = item ? item->PetData->PetClassRefrenceStaticData() : nullptr;
  if (!classRow) return;
  // Split from OpenAddClassUI in the same way: only the click reports the last class.
  if (classRow->IsMaxClass(Switches())) {
    MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"), Msg("UI_Pet_ClassMax"));
    return;
  }
  OpenAddClassUI();
}

void PetInfoUIControl::OnAwakening() {
  const ItemData* item = NowPetItem();
  const PetStaticData* row = item ? item->PetData->PetStaticData() : nullptr;
  if (!row) return;
  // Every material is checked before the request, and the first one short ends the attempt with a
  // message.
  for (const auto& [material, count] : row->AwakeningMaterialMap)
    if (Held(material) < count) {
      MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"), Msg("UI_MsgBox_ItemNotEnough"));
      return;
    }
  GameControl* game = Running();
  ::PetManager* pets = game ? game->AccountManager->PetManager.get() : nullptr;
  if (!pets) return;
  // A null pet changes nothing. Otherwise the whole panel is filled again from the account, not
  // from the item passed in.
  pets->Awakening(*item, [self = engine::Ref<PetInfoUIControl>(this)](const ItemData* inPet) {
    if (self && inPet) self->SetData(inPet->PetID());
  });
}

// Breaks the shown pet's fragments into another item, once or several times in one go: checks the
// stock, asks for confirmation, sends the request, then reports the reward and refreshes this
// panel and the pet list.
void PetInfoUIControl::BreakFragment(bool isMultiple) {
  const ItemData* item = NowPetItem();
  const PetClassRefrenceStaticData* classRow = item ? item->PetData->PetClassRefrenceStaticData() : nullptr;
  const ItemStaticData* fragmentRow = classRow ? ItemStaticData::GetStaticData(classRow->FragmentID) : nullptr;
  if (!fragmentRow) return;
  const int times = isMultiple ? PublicVariableStaticData::RoleFragmentMultipleBreak() : 1;
  const ItemData* fragments = OwnedOf(fragmentRow->ID);
  const int owned = fragments ? fragments->Count : 0;
  // If one break needs 5 fragments and yields 2, ten breaks need 50 and yield 20.
  const int need = fragmentRow->BreakNeed * times;
  // The null test matters when the need is zero: 0 < 0 is false, and the UID is read from the item
  // further down.
  if (owned < need || !fragments) {
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Skill_ItemNotEnough", need), false, 0);
    return;
  }
  const ItemStaticData* breakRow = ItemStaticData::GetStaticData(fragmentRow->BreakItem);
  if (!breakRow) return;
  const int gain = fragmentRow->BreakCount * times;
  // Copied now because the answer and the result come later, when the item pointers may no longer
  // hold.
  const std::string fragmentID = fragmentRow->ID;
  const std::string fragmentUID = fragments->UID();
  const std::string fragmentName = fragmentRow->ItemName();
  const std::string petID = item->PetID();
  MessageBoxControl::CheckMessage(
      Msg("UI_MsgBox_Confirm"),
      LocalizationText::GetFormat("UI_Equip_BreakCheckMsg", fragmentName, need, breakRow->ItemName(), gain),
      [self = engine::Ref<PetInfoUIControl>(this), fragmentID, fragmentUID, fragmentName, need, petID,
       isMultiple](MessageBoxResult answer) {
        // The panel may have closed while the box was open, so it is tested along with the answer.
        if (answer != MessageBoxResult::Yes || !self) return;
        GameControl* game = Running();
        ItemExchangeManager* exchange = game ? game->AccountManager->ItemExchangeManager.get() : nullptr;
        if (!exchange) return;
        exchange->BreakItem(
            fragmentUID, fragmentID,
            [self, fragmentName, need, petID](const std::vector<ItemData>* inItems) {
              // Without a returned item there is neither a message nor a refresh. Only the first
              // item is reported.
              if (!self || !inItems || inItems->empty()) return;
              const ItemData& first = inItems->front();
              const ItemStaticData* firstRow = first.ItemStaticData();
              FloatingUpMessage::ShowMessage(
                  LocalizationText::GetFormat("UI_MsgBox_GetReward", firstRow ? firstRow->ItemName() : first._StaticID,
                                              first.Count),
                  true, 0.2f);
              FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_MsgBox_CostItem", fragmentName, need), true,
                                             0);
              // Only the figures are refreshed; the Live2D model is not loaded again, as the pet
              // is the same.
              self->RefreshPetInfo(petID);
              PetSelectUIControl::GetPanel([petID](PetSelectUIControl* list) {
                if (!list) return;
                // The list is built anew before the pet is selected in it.
                if (list->PetSelectListControl) list->PetSelectListControl->Init();
                list->SetData(petID);
              });
            },
            isMultiple);
      });
}

void PetInfoUIControl::OnFeelInfoUI() {
  MessageBoxControl::ShowMessage(Msg("UI_Pet_FeelLvRewardTitle"), Msg("UI_Pet_FeelLvRewardDesc"));
}

void PetInfoUIControl::OnGetUI() {
  const ItemData* item = NowPetItem();
  const PetClassRefrenceStaticData* classRow = item ? item->PetData->PetClassRefrenceStaticData() : nullptr;
  CanvasControl* top = CanvasControl::TopCanva();
  if (!classRow || !top) return;
  // The panel opens later, so the id is copied and the row is looked up once the panel is there.
  const std::string fragmentID = classRow->FragmentID;
  top->ShowPanelAsync<ItemSourcePanel>(std::string(ItemSourcePanel::Name), true, [fragmentID](ItemSourcePanel* panel) {
    if (panel) panel->SetData(ItemStaticData::GetStaticData(fragmentID));
  });
}

void PetInfoUIControl::OnClickStoryObj(const SceneStaticData& inScene) {
  if (StageControl* stage = StageControl::Current())
    stage->LoadLevelAsync(std::make_shared<LoadLevelInfo>(inScene.ID, false), NewLoadingPanel::LoadingType::Random,
                          false, false);
}

// Steps to the next or previous pet and wraps round at the ends. SetData runs before onPetChange,
// so the listener finds the panel already on the new pet.
void PetInfoUIControl::OnChangePet(bool isRight) {
  const float now = engine::Time::unscaledTime();
  // LastClickTime holds the moment from which the next click counts, not the moment of the last
  // one. Unscaled time keeps the pause the same when the game is slowed or stopped.
  if (LastClickTime > now) return;
  LastClickTime = now + kChangePetSeconds;
  if (_PetIDs.empty()) return;
  const ItemData* item = NowPetItem();
  const ItemStaticData* itemRow = item ? item->ItemStaticData() : nullptr;
  // The list holds pet ids, so the item row's Value is compared and not the item's own id.
  const auto found = itemRow ? std::find(_PetIDs.begin(), _PetIDs.end(), itemRow->Value) : _PetIDs.end();
  // With no pet shown the step starts from the first pet.
  int index = found == _PetIDs.end() ? 0 : static_cast<int>(found - _PetIDs.begin());
  index += isRight ? 1 : -1;
  const int count = static_cast<int>(_PetIDs.size());
  // With four pets, a step right from 3 gives 4 and wraps to 0, and a step left from 0 gives -1
  // and wraps to 3.
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  // A copy is needed, because SetData clears and refills the list this id comes from.
  const std::string next = _PetIDs[index];
  GameControl* game = Running();
  const ItemData* owned = game ? game->ItemManager()->GetPetByID(next) : nullptr;
  // A pet without an owned item or pet data leaves the panel on the present one, and the listener
  // is not called.
  if (!owned || !owned->PetData) return;
  SetData(next);
  if (onPetChange) onPetChange(next);
}

// Fills the panel again for the last requested pet and tells the listener, with no pause between
// clicks.
void PetInfoUIControl::OnChangePet() {
  SetData(_sNowPetID);
  if (onPetChange) onPetChange(_sNowPetID);
}

void PetInfoUIControl::PlayViewerEffect(const std::string& inPath) {
  if (inPath.empty() || !Live2D) return;
  // The view is captured instead of the panel and tested after the load, as it may be gone by
  // then. A prefab without an EffectControl plays nothing.
  FileSystem::Instance().LoadGameObjectAsync(inPath, [view = Live2D](engine::GameObject* prefab) {
    EffectControl* source = prefab ? prefab->GetComponent<EffectControl>() : nullptr;
    if (source && view)
      EffectControl::CreateEffectByPrefab(source, engine::Vector3{}, engine::Quaternion::identity(), view->gameObject());
  });
}
