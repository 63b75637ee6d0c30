/*
 * Runs a portrait picker in two modes, chosen by Show and remembered in ChangeIcon. One lists the
 * version-active portraits and sends the choice to the server as the account's icon; the other
 * lists those tied to an owned hero or item and hands the choice to the pet forge. Show fills the
 * recycling list, whose cells go through Display to HeadPicItem::SetData. A click comes back
 * through OnItemClick to OnHeadPicItemClick, which stores the selection that OnOk later acts on.
 */
#include "hero/screens/HeadPicPanel.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "engine/core/GameObject.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", " 12", an empty
// text and an overflowing number give nothing.
std::optional<int> WholeNumber(std::string_view inText) {
  int value = 0;
  const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  if (error != std::errc() || end != inText.data() + inText.size()) return std::nullopt;
  return value;
}

bool OwnsItem(std::string_view inItemID) {
  // Tested first so that Instance() is not used while the game is not set up.
  if (GameControl::IsNotInit_ForBot()) return false;
  const ItemManager* items = GameControl::Instance()->ItemManager();
  return items && items->GetItemByID(inItemID);
}

void ExplainCondition(std::string_view inKey, const std::string& inName) {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::GetFormat(inKey, inName));
}

// The title is returned as a text key; the caller still has to pass it through LocalizationText.
std::optional<std::string> QuestTitle(int inQuestID) {
  const QuestStaticData* quest = QuestStaticData::GetQuestStaticData(inQuestID);
  if (!quest) return std::nullopt;
  return quest->Title;
}

void SortByOrder(std::vector<const HeadPicStaticData*>& ioRows) {
  // The sort is stable, so rows with equal Order keep the order in which they were gathered.
  std::stable_sort(ioRows.begin(), ioRows.end(),
                   [](const HeadPicStaticData* a, const HeadPicStaticData* b) { return a->Order < b->Order; });
}

}  // namespace

// Every condition that is filled in has to hold; one that fails is enough to keep the portrait
// locked.
bool HeadPicItem::IsUnlocked(const HeadPicStaticData* inRow) {
  if (!inRow) return false;
  AccountData* account = HeroScreens::Account();
  const bool needsAccount = !inRow->QuestCondition.empty() || !inRow->StageCondition.empty() ||
                            !inRow->ItemCondition.empty() || !inRow->RoleCondition.empty();
  // A row without conditions is open to everyone, so it passes even when no account is loaded.
  if (!needsAccount) return true;
  if (!account) return false;
  if (!inRow->QuestCondition.empty()) {
    const std::optional<int> quest = WholeNumber(inRow->QuestCondition);
    BaseBitData bits;
    // The quest progress is a bit string in which quest n is bit n; a QuestCondition of "12" asks
    // for bit 12.
    bits.SetBitString(account->QuestProgress.Progress);
    if (!quest || !bits.IsContainIndex(*quest)) return false;
  }
  if (!inRow->StageCondition.empty()) {
    const SceneData* stage = account->GetSceneData(inRow->StageCondition);
    // Having played the stage is not enough: it has to stand at exactly three stars.
    if (!stage || stage->Star() != 3) return false;
  }
  if (!inRow->ItemCondition.empty() && !OwnsItem(inRow->ItemCondition)) return false;
  if (!inRow->RoleCondition.empty() && !account->GetRoleDataByID(inRow->RoleCondition))
    return false;
  return true;
}

void HeadPicItem::SetData(const HeadPicStaticData* inRow) {
  if (!inRow) return;
  NowHeadPicStaticData = inRow;
  EngineHelper::SetTextValue(Name.get(), LocalizationText::Get(inRow->Name));
  ItemIconControl::GetIconSrpite(inRow->IconFullName(), HeadPic.get(), nullptr);
  // The lock overlay is the reverse of CheckEnable and is set on each fill, because a reused cell
  // may still show the state of its previous row.
  EngineHelper::SetActivity(Disable.get(), !CheckEnable());
}

void HeadPicItem::OnClick() {
  // The panel's handler turns off the marks of the list's cells, so this cell's own mark is set
  // after it. With no handler attached, the cell is still marked.
  if (OnItemClick) OnItemClick(this);
  EngineHelper::SetActivity(Select.get(), true);
}

// Explains a locked portrait with one message for each condition filled in, in the order quest,
// stage, item, hero. It does not ask whether a condition is already met.
void HeadPicItem::OnClickDisable() {
  const HeadPicStaticData* row = NowHeadPicStaticData;
  if (!row) return;
  if (!row->QuestCondition.empty()) {
    const std::optional<int> id = WholeNumber(row->QuestCondition);
    // A condition that is no whole number and a quest the table does not know both end up without
    // a title here.
    const std::optional<std::string> title = id ? QuestTitle(*id) : std::nullopt;
    if (!title) return;
    ExplainCondition("UI_HeadPic_UnlockByQuest", LocalizationText::Get(*title));
  }
  if (!row->StageCondition.empty()) {
    const SceneStaticData* stage = SceneStaticData::GetStaticData(row->StageCondition);
    if (!stage) return;
    ExplainCondition("UI_HeadPic_UnlockByStage", stage->SceneName());
  }
  if (!row->ItemCondition.empty()) {
    const ItemStaticData* item = ItemStaticData::GetStaticData(row->ItemCondition);
    if (!item) return;
    ExplainCondition("UI_HeadPic_UnlockByItem", item->ItemName());
  }
  if (!row->RoleCondition.empty())
    if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(row->RoleCondition))
      ExplainCondition("UI_HeadPic_UnlockByRole", hero->CHAR_NAME());
}

const std::vector<const HeadPicStaticData*>& HeadPicPanel::AllRows() {
  // The list is built once and then reused, which matters because each cell fill calls this
  // method. An empty result is not kept as final: the next call tries again, for instance once the
  // version manager exists.
  if (!AllHeadPicStaticData.empty()) return AllHeadPicStaticData;
  const VersionControlManager* versions =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->VersionControlManager();
  for (const HeadPicStaticData* row : HeadPicStaticData::AllDatas())
    if (versions && versions->IsVersionActive(row->VersionControl)) AllHeadPicStaticData.push_back(row);
  SortByOrder(AllHeadPicStaticData);
  return AllHeadPicStaticData;
}

const std::vector<const HeadPicStaticData*>& HeadPicPanel::OwnRows() {
  if (!OwnHeadPicStaticData.empty()) return OwnHeadPicStaticData;
  const AccountData* account = HeroScreens::Account();
  const VersionControlManager* versions =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->VersionControlManager();
  if (!account || !versions) return OwnHeadPicStaticData;
  for (const HeadPicStaticData* row : HeadPicStaticData::AllDatas()) {
    if (!versions->IsVersionActive(row->VersionControl)) continue;
    // Here a hero or an item alone is enough, unlike in IsUnlocked, and quest and stage conditions
    // are not looked at. A row with neither a hero nor an item is therefore never listed.
    const bool ownsHero = !row->RoleCondition.empty() && account->RoleMap.Contains(row->RoleCondition);
    const bool ownsItem = !row->ItemCondition.empty() &&
                          std::any_of(account->Items.begin(), account->Items.end(),
                                      [row](const ItemData& item) { return item.StaticID() == row->ItemCondition; });
    if (ownsHero || ownsItem) OwnHeadPicStaticData.push_back(row);
  }
  SortByOrder(OwnHeadPicStaticData);
  return OwnHeadPicStaticData;
}

void HeadPicPanel::Show(bool inChangeIcon) {
  // Set before the list is checked, so OnOk knows the mode even if there is no list to fill.
  ChangeIcon = inChangeIcon;
  engine::RecyclingScrollList* list = RecyclingScrollList.get();
  if (!list) return;
  const auto& rows = inChangeIcon ? AllRows() : OwnRows();
  // The mode is captured by value, so the cells read the same row list that gave totalCount. Both
  // have to be in place before RefillCells, which uses them to fill the cells.
  list->fillCell = [this, inChangeIcon](engine::Transform* cell, int index) {
    if (inChangeIcon)
      DisplayItem(cell, index);
    else
      DisplayOwnItem(cell, index);
  };
  list->totalCount = static_cast<int>(rows.size());
  list->RefillCells(0);
}

void HeadPicPanel::SetData() {
  // Marked by the cells this refill fills.
  if (const AccountData* account = HeroScreens::Account(); account && account->Info) NowSelectID = account->Info->HeadPic;
  Show(true);
}

void HeadPicPanel::MakeEquipSetData() { Show(false); }

void HeadPicPanel::Display(const std::vector<const HeadPicStaticData*>& inRows, engine::Transform* inCell,
                           int inIndex) {
  // The index comes from the scroll list, so it is checked against the rows before it is used.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(inRows.size())) return;
  HeadPicItem* item = inCell->gameObject()->GetComponent<HeadPicItem>();
  if (!item) return;
  const engine::Ref<HeadPicPanel> self(this);
  // Assigned anew on every fill, replacing any handler left on a reused cell. The reference to the
  // panel is tested when the click arrives.
  item->OnItemClick = [self](HeadPicItem* clicked) {
    if (self) self->OnHeadPicItemClick(clicked);
  };
  const HeadPicStaticData* row = inRows[static_cast<std::size_t>(inIndex)];
  item->SetData(row);
  // The mark follows the stored selection and not the cell, so a cell scrolled to another row does
  // not carry its old mark along.
  EngineHelper::SetActivity(item->Select.get(), row->ID == NowSelectID);
}

void HeadPicPanel::DisplayItem(engine::Transform* inCell, int inIndex) { Display(AllRows(), inCell, inIndex); }

void HeadPicPanel::DisplayOwnItem(engine::Transform* inCell, int inIndex) { Display(OwnRows(), inCell, inIndex); }

void HeadPicPanel::OnHeadPicItemClick(HeadPicItem* inItem) {
  if (!inItem || !inItem->NowHeadPicStaticData) return;
  const HeadPicStaticData& row = *inItem->NowHeadPicStaticData;
  NowSelectID = row.ID;
  // The hero and pet selections exclude each other: a row with a RoleCondition sets the role and
  // clears the pet. Otherwise the pet ID is the Value of the row's item, or empty when the item is
  // not in the table.
  if (row.RoleCondition.empty()) {
    const ItemStaticData* item = ItemStaticData::GetStaticData(row.ItemCondition);
    NowSelectPetID = item ? item->Value : std::string();
    NowSelectRoleID.clear();
  } else {
    NowSelectRoleID = row.RoleCondition;
    NowSelectPetID.clear();
  }
  if (engine::RecyclingScrollList* list = RecyclingScrollList.get()) {
    engine::GameObject* content = list->content ? list->content.get() : list->gameObject();
    for (HeadPicItem* cell : content->GetComponentsInChildren<HeadPicItem>(true))
      EngineHelper::SetActivity(cell->Select.get(), false);
  }
  // Comes after the loop, which has just turned this cell's mark off with the rest.
  EngineHelper::SetActivity(inItem->Select.get(), true);
}

void HeadPicPanel::OnOk() {
  if (NowSelectID.empty()) return;
  if (ChangeIcon) {
    // The lock overlay keeps a locked portrait from being picked; a
    // selection made otherwise must not reach the server.
    const HeadPicStaticData* const* selected = HeadPicStaticData::s_StaticDataMap.get(NowSelectID);
    // The map stores pointers, so the lookup gives a pointer to a pointer: the outer one is null
    // for an unknown ID. A refused selection leaves the panel open.
    if (!selected || !HeadPicItem::IsUnlocked(*selected)) return;
    AccountManager* root = HeroScreens::Root();
    if (!root) return;
    const engine::Ref<HeadPicPanel> self(this);
    // The panel stays open until the request's callback runs; listeners are told of the change
    // before it closes.
    root->SetHeadPic(NowSelectID, [self](const WWWError*) {
      if (!self) return;
      if (self->onHeadPicChange) self->onHeadPicChange();
      self->ClosePanel();
    });
    return;
  }
  PetForgingPanel::_ItemExchangeFormulaID.clear();
  if (CanvasControl* canvas = UIPanel<PetForgingPanel>::Canvas()) {
    const engine::Ref<HeadPicPanel> self(this);
    // The forge may arrive after the ClosePanel call below, so both panels are tested before the
    // selection is read from this one.
    canvas->GetPanelAsync<PetForgingPanel>(std::string(PetForgingPanel::Name), [self](PetForgingPanel* forge) {
      if (self && forge) self->HandToForge(forge);
    });
  }
  ClosePanel();
}

void HeadPicPanel::HandToForge(PetForgingPanel* inForge) const {
  if (!inForge) return;
  if (::GemUpgradePanel* merge = inForge->GemUpgradePanel.get()) {
    if (ItemIconControl* frame = merge->HeadFrame.get()) {
      const HeadPicStaticData* const* selected = HeadPicStaticData::s_StaticDataMap.get(NowSelectID);
      if (selected) ItemIconControl::GetIconSrpite((*selected)->IconFullName(), frame->Icon.get(), nullptr);
      frame->gameObject()->SetActive(true);
    }
    // At most one of the two IDs is filled, as OnHeadPicItemClick left them. They are handed over
    // before OnMakeRoleFragment starts, so that it finds the new selection in place.
    merge->SetRoleEquip(NowSelectRoleID, NowSelectPetID);
    merge->SetQualityTab(true);
    merge->OnMakeRoleFragment();
  }
  // The button and the cost display are switched on even when the forge has no upgrade panel.
  EngineHelper::SetActivity(inForge->OKButton.get(), true);
  EngineHelper::SetActivity(inForge->CostMoneyObject.get(), true);
}
