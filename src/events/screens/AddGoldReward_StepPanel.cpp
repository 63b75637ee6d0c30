/*
 * Runs a window where the player picks one reward per step. SetData queries the table and then the
 * record, fills the tabs and ends in OnTabSelect, which refills the reward rows of the selected
 * step. A tab switched on comes back to OnTabSelect through its onSelect callback. The selection
 * is kept as a step key and not as a pointer or index, so it is looked up again in whatever table
 * the manager holds. A reward row claims for itself and, once granted, refreshes itself, the
 * window and the lobby reminder.
 */
#include "events/screens/AddGoldReward_StepPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/model/BusinessActivityRules.h"
#include "events/rewards/CountdownParts.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <utility>

namespace {

void RefreshLobbyRemind() {
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_AddGoldReward_Step();
}

}  // namespace

// Uses the existing GameControl and tests each link, so callers need to handle just one null.
// Replies look the manager up again instead of keeping the pointer across a wait.
AddGoldRewardManager_Step* AddGoldReward_StepPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AddGoldRewardManager_Step.get() : nullptr;
}

void AddGoldReward_StepTab::Awake() {
  if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
    toggle->onValueChanged.AddListener([self = engine::Ref<AddGoldReward_StepTab>(this)](bool isOn) {
      if (self) self->OnValueChange(isOn);
    });
}

// TargetValue is both what onSelect passes on and what the panel compares for the selection mark,
// so it has to be set before SetSelect is worked out.
void AddGoldReward_StepTab::SetData(std::string inTargetValue, std::string_view inInfo1, std::string_view inInfo2) {
  TargetValue = std::move(inTargetValue);
  EngineHelper::SetTextValue(Info1.get(), inInfo1);
  EngineHelper::SetTextValue(Info2.get(), inInfo2);
}

// Changing tabs in a toggle group reports the old tab going off as well as the new one going on.
// Reacting to the first would select the step being left.
void AddGoldReward_StepTab::OnValueChange(bool isOn) {
  if (isOn && onSelect) onSelect(TargetValue);
}

void AddGoldReward_StepTab::SetSelect(bool isSelect) { EngineHelper::SetActivity(Select.get(), isSelect); }

// For an item called "Coin" with no name of its own in the language, a count of 1 gives "Coin" and
// a count of 3 gives "Coinx3".
std::string AddGoldReward_StepItem::Label(const RewardItem& inReward) {
  std::string label = inReward.Name_Lang.GetValue(LocalizationText::CurrentLanguage);
  if (label.empty()) label = inReward.ItemName();
  if (inReward.Count >= 2) label += "x" + std::to_string(inReward.Count);
  return label;
}

// Does not look at Name_Lang, so the name here can differ from the row's label. A single "Coin"
// reads "CoinX1".
std::string AddGoldReward_StepItem::ConfirmName(const RewardItem& inReward) {
  return inReward.ItemName() + "X" + std::to_string(inReward.Count);
}

// After a claim OnReceive passes the row's own two members back in, so inStep and inReward may
// refer to the very fields assigned here. Clearing the picture then clears inStep's too; the code
// below must not read inStep.BackgroundImage.
void AddGoldReward_StepItem::SetData(const AddGoldRewardItem_Step& inStep, const RewardItem& inReward) {
  _AddGoldRewardItem_Step = inStep;
  // The background stays with the table: a row never shows it.
  _AddGoldRewardItem_Step.BackgroundImage.clear();
  _RewardData = inReward;
  EngineHelper::SetTextValue(ItemInfo.get(), Label(inReward));
  ItemIconControl::GetIconSrpite(inReward.IconFullName(), Icon.get(), nullptr);
  AddGoldRewardManager_Step* manager = AddGoldReward_StepPanel::Manager();
  const std::shared_ptr<AddGoldRewardRecord_Step> record =
      manager ? manager->AddGoldRewardRecord_Step() : nullptr;
  const std::string key = inStep.StepKey();
  // RewardedIndexID maps a step key to the IndexID of the reward taken. The separate flag is
  // needed because chosen starts at 0, which alone would mark a reward with IndexID 0 before any
  // claim.
  bool claimed = false;
  int32_t chosen = 0;
  if (record)
    if (auto it = record->RewardedIndexID.find(key); it != record->RewardedIndexID.end()) {
      claimed = true;
      chosen = it->second;
    }
  // With a target of 300, an amount of 450 and no entry for the step, the button shows on each of
  // its rows. After the reward with IndexID 2 is taken, the buttons go and just that row shows
  // Rewarded.
  EngineHelper::SetActivity(GoRewardButton.get(), record && !claimed && record->AccumulateAddGold >= inStep.TargetValue);
  EngineHelper::SetActivity(Rewarded.get(), claimed && chosen == inReward.IndexID);
}

// Goes through three waits: the record, the player's answer and the claim's reply. Each stage
// tests self again, because the row can disappear during any of them.
void AddGoldReward_StepItem::OnReceive() {
  AddGoldRewardManager_Step* manager = AddGoldReward_StepPanel::Manager();
  if (!manager) return;
  const engine::Ref<AddGoldReward_StepItem> self(this);
  manager->QueryRecord(false, [self](std::shared_ptr<AddGoldRewardRecord_Step> inRecord) {
    if (!self || !inRecord || !inRecord->CanReceive(self->_AddGoldRewardItem_Step)) return;
    MessageBoxControl::CheckMessage(
        LocalizationText::Get("UI_MsgBox_Confirm"),
        LocalizationText::GetFormat("UI_BusinessActivity_AddgoldStepReceiveCheck", ConfirmName(self->_RewardData)),
        [self](MessageBoxControl::eMessageBoxResult inResult) {
          if (!self || inResult != MessageBoxControl::eMessageBoxResult::Yes) return;
          AddGoldRewardManager_Step* claimer = AddGoldReward_StepPanel::Manager();
          if (!claimer) return;
          claimer->ReceiveReward(
              self->_AddGoldRewardItem_Step.StepKey(), self->_RewardData.IndexID,
              [self](const std::vector<ItemData>* inItems) {
                // A refused or empty reply ends here, leaving the row, the window and the reminder
                // as they were.
                if (!inItems || inItems->empty()) return;
                ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, {}, true);
                // Updates this row at once from the manager's record; the window's SetData below
                // then asks for a fresh one and refills the rest.
                if (self) self->SetData(self->_AddGoldRewardItem_Step, self->_RewardData);
                if (CanvasControl* canvas = CanvasControl::Instance())
                  canvas->GetPanelAsync<AddGoldReward_StepPanel>(
                      std::string(AddGoldReward_StepPanel::Name), [](AddGoldReward_StepPanel* inPanel) {
                        if (inPanel) inPanel->SetData();
                      });
                RefreshLobbyRemind();
              });
        },
        false);
  });
}

std::shared_ptr<AddGoldRewardTable_Step> AddGoldReward_StepPanel::AddGoldRewardTable_Step() const {
  AddGoldRewardManager_Step* manager = Manager();
  return manager ? manager->AddGoldRewardTable_Step() : nullptr;
}

void AddGoldReward_StepPanel::SetData() {
  const engine::Ref<AddGoldReward_StepPanel> self(this);
  // Set before the queries, since RefillCells in the reply needs the callbacks. The test for an
  // existing one keeps repeated calls from replacing them.
  if (engine::RecyclingScrollList* tabs = LoopScrollRect_Tab.get(); tabs && !tabs->fillCell)
    tabs->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayTab(inCell, inIndex);
    };
  if (engine::RecyclingScrollList* items = LoopScrollRect_Items.get(); items && !items->fillCell)
    items->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItems(inCell, inIndex);
    };
  AddGoldRewardManager_Step* manager = Manager();
  if (!manager) return;
  // The leading :: names the type; inside this class the plain name finds the member function
  // AddGoldRewardTable_Step.
  manager->QueryTable([self](std::shared_ptr<::AddGoldRewardTable_Step> inTable) {
    if (!self || !inTable) return;
    BusinessActivityRules::SetSeen(VersionControlManager::AddGoldReward_Step, inTable->EndTime);
    AddGoldRewardManager_Step* records = Manager();
    if (!records) return;
    records->QueryRecord(true, [self, inTable](std::shared_ptr<AddGoldRewardRecord_Step> inRecord) {
      if (!self || !inRecord) return;
      // On a first fill the first step is chosen. This comes before the tabs are refilled, because
      // DisplayTab compares against the key to set the mark.
      if (self->_NowSelectTargetValue.empty() && !inTable->StepDatas.empty())
        self->_NowSelectTargetValue = inTable->StepDatas.front().StepKey();
      EngineHelper::SetTextValue(self->AddGoldNowValue.get(),
                                 LocalizationText::GetFormat("UI_AddGoldGold", inRecord->AccumulateAddGold));
      if (engine::RecyclingScrollList* tabs = self->LoopScrollRect_Tab.get()) {
        tabs->totalCount = static_cast<int>(inTable->StepDatas.size());
        tabs->RefillCells(0);
      }
      self->OnTabSelect(self->_NowSelectTargetValue);
    });
  });
}

// An unknown key returns before anything changes, so the earlier selection stays. SetData passes
// _NowSelectTargetValue itself, which makes the assignment below a harmless self-assignment.
void AddGoldReward_StepPanel::OnTabSelect(const std::string& inTargetValue) {
  const std::shared_ptr<::AddGoldRewardTable_Step> table = AddGoldRewardTable_Step();
  if (!table) return;
  const AddGoldRewardItem_Step* step = table->FindStep(inTargetValue);
  if (!step) return;
  _NowSelectTargetValue = inTargetValue;
  EngineHelper::SetTextValue(AddGoldTargetValue.get(), _NowSelectTargetValue);
  // A step without a picture also leaves the current background in place.
  if (!step->BackgroundImage.empty()) {
    // A picture that does not decode within the remote limits keeps the
    // one shown.
    if (std::shared_ptr<engine::Texture2D> picture = EngineHelper::Base64ToTexture(step->BackgroundImage))
      if (engine::RawImage* background = BackgroundImage.get()) background->texture = std::move(picture);
  }
  // Changes the marks on the visible cells without refilling the tabs; cells that scroll in later
  // get theirs in DisplayTab. The key may be a reference to a tab's own TargetValue, which a
  // refill here could overwrite while it is in use.
  if (engine::RecyclingScrollList* tabs = LoopScrollRect_Tab.get())
    for (engine::Transform* cell : tabs->ShownCells())
      if (auto* tab = cell->gameObject()->GetComponent<AddGoldReward_StepTab>())
        tab->SetSelect(tab->TargetValue == _NowSelectTargetValue);
  if (engine::RecyclingScrollList* items = LoopScrollRect_Items.get()) {
    items->totalCount = static_cast<int>(step->RewardItems.size());
    items->RefillCells(0);
  }
}

// Cells are recycled, so the text, the callback and the mark are all set again for the new index.
void AddGoldReward_StepPanel::DisplayTab(engine::Transform* inCell, int inIndex) {
  const std::shared_ptr<::AddGoldRewardTable_Step> table = AddGoldRewardTable_Step();
  if (!table || !inCell || inIndex < 0 || inIndex >= static_cast<int>(table->StepDatas.size())) return;
  const AddGoldRewardItem_Step& step = table->StepDatas[static_cast<std::size_t>(inIndex)];
  if (auto* toggle = inCell->gameObject()->GetComponent<engine::Toggle>()) toggle->group = ToggleGroup;
  auto* tab = inCell->gameObject()->GetComponent<AddGoldReward_StepTab>();
  if (!tab) return;
  tab->SetData(step.StepKey(), step.TitleName_Lang.GetValue(LocalizationText::CurrentLanguage),
               step.StepName_Lang.GetValue(LocalizationText::CurrentLanguage));
  tab->onSelect = [self = engine::Ref<AddGoldReward_StepPanel>(this)](const std::string& inKey) {
    if (self) self->OnTabSelect(inKey);
  };
  tab->SetSelect(tab->TargetValue == _NowSelectTargetValue);
}

// Finds the step by key on each call. The local shared_ptr keeps the table, and so the step
// pointer, alive until the row has made its copies.
void AddGoldReward_StepPanel::DisplayItems(engine::Transform* inCell, int inIndex) {
  const std::shared_ptr<::AddGoldRewardTable_Step> table = AddGoldRewardTable_Step();
  const AddGoldRewardItem_Step* step = table ? table->FindStep(_NowSelectTargetValue) : nullptr;
  if (!step || !inCell || inIndex < 0 || inIndex >= static_cast<int>(step->RewardItems.size())) return;
  if (auto* item = inCell->gameObject()->GetComponent<AddGoldReward_StepItem>())
    item->SetData(*step, step->RewardItems[static_cast<std::size_t>(inIndex)]);
}

void AddGoldReward_StepPanel::Update() {
  const std::shared_ptr<::AddGoldRewardTable_Step> table = AddGoldRewardTable_Step();
  if (!table) return;
  CountdownParts::Of(table->EndTime - TimeHelper::NowTime()).Write(Day.get(), Hour.get(), Min.get(), Sec.get());
}

void AddGoldReward_StepPanel::OnDisable() { RefreshLobbyRemind(); }
