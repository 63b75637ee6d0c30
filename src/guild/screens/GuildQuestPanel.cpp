/*
 * Shows the day's donation quests and hands in items for them. Refresh turns the account's
 * offered-quest bits into static rows, the recycling list asks DisplayItem to bind each visible
 * cell, and SetStaticData draws one row. A hand-in passes through a question or an item picker to
 * Send, and a good reply is shown as rewards before the row is drawn again. Callbacks hold a Ref
 * and test it first, because the window or row may be gone when the answer arrives.
 */
#include "guild/screens/GuildQuestPanel.h"

#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildQuestManager.h"
#include "guild/model/GuildQuestRecords.h"
#include "guild/model/GuildQuestStaticData.h"
#include "guild/screens/GuildPanelAccess.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemSelectPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <optional>
#include <utility>

namespace {

using guild_panels::Root;

// Null when there is no game, account or quest record. The pointer leads into the account's
// optional record, so fetch it afresh for each use and don't keep it across a request.
const GuildAccountInfo* QuestState() {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData || !root->AccountData->GuildAccountInfo) return nullptr;
  return &*root->AccountData->GuildAccountInfo;
}

void NotEnough() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_MsgBox_ItemNotEnough"));
}

}  // namespace

void GuildQuestPanel::Awake() { LastUpdateDate = TimeHelper::NowTime(); }

void GuildQuestPanel::Start() {
  // Set before Refresh, whose refill draws the cells through this function.
  if (LoopScrollRect)
    LoopScrollRect->fillCell = [self = engine::Ref<GuildQuestPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  Refresh();
}

void GuildQuestPanel::Refresh() {
  const GuildAccountInfo* state = QuestState();
  // Without a state record the list becomes empty, so old rows don't stay on screen. The pointers
  // are borrowed from the static table.
  StaticDatas = state ? Guild::GuildQuestStaticData::GetGuildQuestStaticData(state->OpenQuestBitData())
                      : std::vector<const Guild::GuildQuestStaticData*>{};
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    // The count has to be set before the refill, which works from it.
    list->totalCount = static_cast<int>(StaticDatas.size());
    list->RefillCells(0);
  }
}

void GuildQuestPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // Cells are reused, so an index that no longer fits the current rows is ignored.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(StaticDatas.size())) return;
  if (auto* row = inCell->gameObject()->GetComponent<GuildQuestUI>())
    row->SetStaticData(StaticDatas[static_cast<std::size_t>(inIndex)]);
}

void GuildQuestPanel::Update() {
  const DateTime now = TimeHelper::NowTime();
  if (now.Date() == LastUpdateDate.Date()) return;
  // Stored before the request goes out, so later frames don't ask again while the reply is
  // pending. A failed request is not repeated until the date changes again.
  LastUpdateDate = now;
  ::AccountManager* root = Root();
  if (!root || !root->GuildQuestManager) {
    Refresh();
    return;
  }
  // The new day's offer, or on failure the state already held.
  root->GuildQuestManager->QueryQuest([self = engine::Ref<GuildQuestPanel>(this)](const WWWError*,
                                                                                 const GuildAccountInfo*) {
    if (self) self->Refresh();
  });
}

void GuildQuestUI::SetStaticData(const Guild::GuildQuestStaticData* inStaticData) {
  _StaticData = inStaticData;
  if (!_StaticData) return;
  EngineHelper::SetTextValue(Name.get(), _StaticData->NameText());
  EngineHelper::SetTextValue(Description.get(), _StaticData->DescriptionText());
  if (Icon) ItemIconControl::GetIconSrpite(_StaticData->Icon, Icon.get(), nullptr);
  if (RewardUIItem) RewardUIItem->SetData(_StaticData->DropID);
  const GuildAccountInfo* state = QuestState();
  // Button and done mark come from one flag and are never both shown. With no state record the
  // quest counts as not open, so the mark is shown.
  const bool open = state && state->CheckQuestFlagCanDonate(_StaticData->ID);
  EngineHelper::SetActivity(Button.get(), open);
  EngineHelper::SetActivity(Finish.get(), !open);
}

void GuildQuestUI::OnCompleteQuest() {
  if (!_StaticData) return;
  if (!_StaticData->IsItemQuest()) {
    ProcessSelectItems();
    return;
  }
  ::AccountManager* root = Root();
  const ItemData* stack = root && root->ItemManager ? root->ItemManager->GetItemByID(_StaticData->ItemID) : nullptr;
  // Other stacks are not added up: with 9 in the first and 20 in the second, a quest for 10 is
  // refused.
  if (!stack || stack->Count < _StaticData->Count) {
    NotEnough();
    return;
  }
  const ::ItemStaticData* row = stack->ItemStaticData();
  const std::string ask = TextSource::GetFormat("UI_Guild_Quest_ItemAsk", row ? row->ItemName() : stack->StaticID(),
                                                _StaticData->Count);
  // The stack is copied into the callback, because the inventory may change while the question is
  // open and the pointer might not outlast it.
  MessageBoxControl::CheckMessage(
      TextSource::Get("UI_MsgBox_Msg"), ask,
      [self = engine::Ref<GuildQuestUI>(this), item = *stack](MessageBoxControl::eMessageBoxResult inAnswer) {
        if (self && inAnswer == MessageBoxControl::eMessageBoxResult::Yes) self->Send({item});
      });
}

void GuildQuestUI::ProcessSelectItems() {
  ::AccountManager* root = Root();
  if (!_StaticData || !root || !root->ItemManager) return;
  std::vector<ItemData> candidates;
  for (const ItemData* item : root->ItemManager->GetBackPackItemsByTags(_StaticData->Tags)) candidates.push_back(*item);
  // Compares the number of stacks, not the units in them: a single stack of 5 does not meet a
  // Count of 3.
  if (static_cast<int32_t>(candidates.size()) < _StaticData->Count) {
    NotEnough();
    return;
  }
  ItemSelectPanel::ShowPanel(std::move(candidates), _StaticData->Count,
                             [self = engine::Ref<GuildQuestUI>(this)](std::optional<std::vector<ItemData>> inChosen) {
                               // No value means the picker was closed without a choice; like an
                               // empty choice, it sends nothing.
                               if (self && inChosen && !inChosen->empty()) self->Send(std::move(*inChosen));
                             });
}

void GuildQuestUI::Send(std::vector<ItemData> inItems) {
  ::AccountManager* root = Root();
  if (!_StaticData || !root || !root->GuildQuestManager) return;
  Guild::GuildQuestRequest request;
  request.QuestID = _StaticData->ID;
  request.Add(inItems);
  root->GuildQuestManager->QuestRequest(
      request, [self = engine::Ref<GuildQuestUI>(this)](const WWWError* inError, const Guild::GuildQuestResult* inResult) {
        // On an error the row stays as it was, still open for another try.
        if (self && !inError && inResult) self->ProcessResult(*inResult);
      });
}

void GuildQuestUI::ProcessResult(const Guild::GuildQuestResult& inResult) {
  ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_GuildQuest_Title"), inResult.Items, {}, true);
  // Binding the same quest again rereads its done flag, which by now reflects the reply, and so
  // swaps the button for the mark.
  SetStaticData(_StaticData);
}
