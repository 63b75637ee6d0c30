/*
 * Draws the dispatch board and turns the screen's buttons into requests of the quest manager.
 * SetData is the hub: it queries the board, picks a quest if none is selected, redraws the details
 * and refills the list, and sending, collecting, calling back and resetting end there when they
 * succeed. The handlers share _NowSelectPetQuestData, while RefreshQuestInfo leaves the end time
 * in _EndTime for the countdown in Update. Answers may arrive after the screen is gone or another
 * quest was picked, so callbacks test an engine::Ref to the screen, and those that need the quest
 * later carry its id.
 */
#include "pets/screens/PetQuestUIControl.h"

#include "pets/screens/PetScreenAccount.h"

#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "pets/PetFateManager.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetData.h"
#include "pets/model/PetDispatchRecords.h"
#include "pets/model/PetQuest.h"
#include "pets/model/PetQuestStaticData.h"
#include "pets/screens/PetRewardUIControl.h"
#include "startup/model/LoginInfo.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using pet_screens::Running;

std::string Msg(std::string_view inKey) { return LocalizationText::Get(inKey); }

// Null while no game is running. Callbacks call this again when their answer arrives instead of
// keeping the pointer from the request.
PetQuestManager* Quests() {
  GameControl* game = Running();
  return game ? game->AccountManager->PetQuestManager.get() : nullptr;
}

// The result points into the account's own record, so it is looked up for each use and not stored.
AccountInfo* Info() {
  GameControl* game = Running();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? &*account->Info : nullptr;
}

// Counts as 0 without account info, so a price above zero is then refused.
int Gold() {
  const AccountInfo* info = Info();
  return info ? info->Gold() : 0;
}

// A success chance as whole percent, at most 100.
std::string RateText(float inRate) {
  // Rounds down so that an incomplete chance does not read as certain: 0.999 gives 99%, while 1.25
  // is capped at 100%.
  const float percent = std::floor(std::min(inRate * 100.0f, 100.0f));
  // Converting a float outside the range of int is undefined, so a hugely negative rate is held at
  // a value int can represent.
  return std::to_string(static_cast<int>(std::max(percent, -2147483520.0f))) + "%";
}

// Without a row for gold the message still appears, with an empty item name.
void GoldShortMessage() {
  const ItemStaticData* gold = ItemStaticData::GetStaticData(ItemStaticData::GoldItemID);
  MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Confirm"),
                                 LocalizationText::GetFormat("UI_MsgBox_DKPNotEnough", gold ? gold->ItemName() : ""));
}

}  // namespace

// Without a canvas the callback gets null at once. An empty callback is allowed, and the panel is
// then still requested.
void PetQuestUIControl::GetPanel(std::function<void(PetQuestUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<PetQuestUIControl>(std::string(Name), [inCallback = std::move(inCallback)](PetQuestUIControl* panel) {
    if (inCallback) inCallback(panel);
  });
}

// Returns a copy, so callers may keep pointers into their list while the panel's selection
// changes.
std::vector<ItemData> PetQuestUIControl::Chosen() const {
  return PetQuestDispatchSelectUI ? PetQuestDispatchSelectUI->SelectedPet : std::vector<ItemData>{};
}

void PetQuestUIControl::SetData() {
  // The fill callback is installed once, before the first refill can ask for a cell.
  if (QuestDataLoopScrollRect && !m_FillSet) {
    m_FillSet = true;
    QuestDataLoopScrollRect->fillCell = [self = engine::Ref<PetQuestUIControl>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayPetQuestItem(cell, index);
    };
  }
  PetQuestManager* quests = Quests();
  if (!quests) return;
  quests->QueryQuest([self = engine::Ref<PetQuestUIControl>(this)](std::shared_ptr<::PetQuest> board) {
    // Without a board the screen keeps what it showed before.
    if (!self || !board) return;
    // The first quest is taken only when nothing is selected, which is why ShowReward clears the
    // selection before calling SetData.
    if (!self->_NowSelectPetQuestData && !board->QuestList.empty()) self->_NowSelectPetQuestData = board->QuestList.front();
    // A finished quest still counts as out until its dispatch data is gone: two dispatched quests
    // on a board of five give "2/5".
    const auto out = std::count_if(board->QuestList.begin(), board->QuestList.end(),
                                   [](const std::shared_ptr<::PetQuestData>& quest) { return quest && quest->PetDispatchData; });
    EngineHelper::SetTextValue(self->QuestCountText.get(),
                               std::to_string(out) + "/" + std::to_string(board->QuestList.size()));
    self->RefreshQuestInfo();
    if (self->QuestDataLoopScrollRect) {
      // The count has to be in place before the refill, which calls DisplayPetQuestItem for the
      // cells it shows.
      self->QuestDataLoopScrollRect->totalCount = static_cast<int>(board->QuestList.size());
      self->QuestDataLoopScrollRect->RefillCells(0);
    }
  });
}

void PetQuestUIControl::DisplayPetQuestItem(engine::Transform* inItemTransform, int inIndex) {
  const PetQuestManager* quests = Quests();
  const std::shared_ptr<::PetQuest> board = quests ? quests->PetQuest() : nullptr;
  // The list can ask for a cell after the manager's board changed or was set to null by
  // CheckDayChange, so the index is checked against the board held now.
  if (!board || !inItemTransform || inIndex < 0 || inIndex >= static_cast<int>(board->QuestList.size())) return;
  PetQuestItemUI* cell = inItemTransform->gameObject()->GetComponent<PetQuestItemUI>();
  if (!cell) return;
  const std::shared_ptr<::PetQuestData>& quest = board->QuestList[static_cast<std::size_t>(inIndex)];
  cell->SetData(quest);
  // Compares records, not quest ids. A selection left from a replaced board gets no mark, so
  // OnStart and OnCancel take over the new record of their quest.
  EngineHelper::SetActivity(cell->Select.get(), quest && quest == _NowSelectPetQuestData);
  // Cells are reused for other quests. The handler therefore takes the quest from the clicked cell
  // and does not remember an index.
  cell->onClick = [self = engine::Ref<PetQuestUIControl>(this)](PetQuestItemUI* clicked) {
    if (self) self->OnPetQuestItemClick(clicked);
  };
}

// Works on the data already held: no query is made and the list keeps its scroll position.
void PetQuestUIControl::OnPetQuestItemClick(PetQuestItemUI* inUI) {
  if (!inUI) return;
  _NowSelectPetQuestData = inUI->PetQuestData;
  RefreshQuestInfo();
  // Without a refill the marks of the visible cells have to be switched by hand; cells scrolled in
  // later get theirs from DisplayPetQuestItem.
  if (QuestDataLoopScrollRect)
    for (engine::Transform* shown : QuestDataLoopScrollRect->ShownCells())
      if (PetQuestItemUI* cell = shown->gameObject()->GetComponent<PetQuestItemUI>())
        EngineHelper::SetActivity(cell->Select.get(), false);
  // Has to follow the loop, which also clears the clicked cell's mark.
  EngineHelper::SetActivity(inUI->Select.get(), true);
}

// Row i belongs to slot i. A null or missing row hides its slot, and rows beyond the last slot are
// dropped: with four slots, {a, null, b} shows the first and third.
void PetQuestUIControl::ShowPetIcons(const std::vector<const ItemStaticData*>& inRows) {
  for (std::size_t i = 0; i < PetIconControlList.size(); ++i) {
    PetIconControl* slot = PetIconControlList[i].get();
    if (!slot) continue;
    const bool shown = i < inRows.size() && inRows[i];
    slot->gameObject()->SetActive(shown);
    if (shown) slot->SetData(inRows[i]);
  }
}

// Draws the selection in one of three states: nothing to show, waiting for pets, or dispatched,
// the last split again by IsComplate. It asks the service for nothing, so a click on a cell can
// call it directly.
void PetQuestUIControl::RefreshQuestInfo() {
  // The waiting branch does not call ShowPetIcons, so icons of the previous quest would stay
  // visible without this.
  for (const engine::Ref<PetIconControl>& slot : PetIconControlList) EngineHelper::SetActivity(slot.get(), false);
  // This shared copy keeps the record, and with it the raw dispatch pointer below, alive for the
  // whole redraw.
  const std::shared_ptr<::PetQuestData> quest = _NowSelectPetQuestData;
  EngineHelper::SetActivity(EmptyQuestObject.get(), !quest);
  const PetQuestStaticData* row = quest ? quest->PetQuestStaticData() : nullptr;
  if (!quest || !row) {
    for (engine::Text* text : {NeedPetCountText.get(), TimeText.get(), QuestConditionText.get(), QuestComplateRateText.get()})
      EngineHelper::SetTextValue(text, "");
    EngineHelper::SetActivity(TimeObject.get(), false);
    EngineHelper::SetActivity(ComplateObject.get(), false);
    if (TimeBar) TimeBar->fillAmount = 0;
    for (engine::GameObject* button : {StartButton.get(), RewardButton.get(), CancelButton.get(), FastComplateButton.get()})
      EngineHelper::SetActivity(button, false);
    if (ItemListUIControl) ItemListUIControl->Items({});
    return;
  }
  const bool finished = quest->IsComplate();
  const ::PetDispatchData* dispatch = quest->PetDispatchData.get();
  EngineHelper::SetActivity(ComplateObject.get(), finished);
  EngineHelper::SetActivity(TimeObject.get(), !finished);
  RefreshQuestConditionInfo();
  EngineHelper::SetActivity(StartButton.get(), !dispatch);
  EngineHelper::SetActivity(RewardButton.get(), finished);
  EngineHelper::SetActivity(CancelButton.get(), dispatch && !finished);
  EngineHelper::SetTextValue(NeedPetCountText.get(), LocalizationText::GetFormat("UI_PetQuest_PetNotEnough", row->NeedPetCount));

  if (dispatch) {
    if (finished) {
      EngineHelper::SetTextValue(TimeText.get(), "00:00:00");
      if (TimeBar) TimeBar->fillAmount = 1;
      EngineHelper::SetActivity(FastComplateButton.get(), false);
    } else {
      // The time text and bar are left alone here, because Update writes them from _EndTime on
      // each frame of the countdown.
      EngineHelper::SetActivity(FastComplateButton.get(), true);
      EngineHelper::SetTextValue(FastComplateCostGoldText.get(), std::to_string(dispatch->FastComplateCostGold()));
    }
    GameControl* game = Running();
    ItemManager* items = game ? game->ItemManager() : nullptr;
    // A pet item that left the inventory leaves its slot hidden.
    std::vector<const ItemStaticData*> rows;
    for (const std::string& uid : dispatch->DispatchPetID) {
      const ItemData* pet = items ? items->GetItemByUID(uid) : nullptr;
      // The null entry holds the place of the missing pet, so those after it stay in their own
      // slots.
      rows.push_back(pet ? pet->ItemStaticData() : nullptr);
    }
    ShowPetIcons(rows);
    _EndTime = dispatch->FinishTime;
    EngineHelper::SetTextValue(QuestComplateRateText.get(), RateText(dispatch->SuccessRate));
  } else {
    // The minimum time lies before the present, so Update leaves the waiting quest's duration and
    // empty bar untouched.
    _EndTime = DateTime::MinValue();
    // Widened to 64 bits before multiplying, so a long duration cannot overflow int; 90 minutes
    // become 5400 seconds.
    EngineHelper::SetTextValue(TimeText.get(), StringFormat::TimeSpan(int64_t{PetQuestItemUI::ShownCostMins(*row)} * 60));
    if (TimeBar) TimeBar->fillAmount = 0;
    // Stands until pets are chosen; OnPetDispatchItemClick then writes the rate of the choice.
    EngineHelper::SetTextValue(QuestComplateRateText.get(), "0%");
    EngineHelper::SetActivity(FastComplateButton.get(), false);
  }

  if (ItemListUIControl) {
    GameControl* game = Running();
    const ::AccountData* account = game ? game->AccountData() : nullptr;
    // These items are built from the drop table for display and do not come from the inventory.
    // Drops without an item row are left out.
    std::vector<ItemData> rewards;
    for (const auto& [id, count] :
         DropManagerStaticData::GetShowItemDrops(row->Drop_Big, account ? account->VersionControlInfo : std::string())) {
      const ItemStaticData* itemRow = ItemStaticData::GetStaticData(id);
      if (!itemRow) continue;
      ItemData& item = rewards.emplace_back(itemRow);
      item._StaticID = id;
      item.Count = count;
    }
    ItemListUIControl->Items(std::move(rewards));
  }
}

// Judges each condition against the pets in the choice panel and writes one coloured line for it.
// The outcome affects only the text: OnStart checks the number of pets, not these conditions.
void PetQuestUIControl::RefreshQuestConditionInfo() {
  const PetQuestStaticData* row = _NowSelectPetQuestData ? _NowSelectPetQuestData->PetQuestStaticData() : nullptr;
  if (!row) return;
  using Type = PetQuestConditionStaticData::ePetQuestConditionType;
  const std::vector<ItemData> chosen = Chosen();
  const int32_t abilityClass = PublicVariableStaticData::OpenLevel_PetQuestAbility();
  std::string text;
  for (const std::string& id : row->ConditionList()) {
    const PetQuestConditionStaticData* condition = PetQuestConditionStaticData::GetStaticData(id);
    if (!condition) continue;
    // The condition holds the pet's id as a number, while PetID is text, so it is converted once
    // for the comparisons below.
    const std::string value = StringFormat::ToString(condition->Value);
    bool met = false;
    switch (static_cast<Type>(condition->Type)) {
      case Type::PetUnique:
        met = std::any_of(chosen.begin(), chosen.end(), [&value](const ItemData& pet) { return pet.PetID() == value; });
        break;
      // Adds up the levels of all chosen pets: levels 3 and 4 together meet a value of 7, though
      // neither does alone.
      case Type::PetFeeLevel: {
        float levels = 0;
        for (const ItemData& pet : chosen)
          if (pet.PetData) levels += static_cast<float>(pet.PetData->FeelLevel);
        met = levels >= condition->Value;
        break;
      }
      // Here Value names the pet and Value2 its level. With 12 and 5, pet 12 at level 5 meets it;
      // another pet at level 9 does not.
      case Type::PetFeeLevel_Single:
        met = std::any_of(chosen.begin(), chosen.end(), [&value, condition](const ItemData& pet) {
          return pet.PetData && pet.PetID() == value && static_cast<float>(pet.PetData->FeelLevel) >= condition->Value2;
        });
        break;
      // An unknown type is not met by itself, but a pet's ability can still meet it below.
      default:
        break;
    }
    // An ability lists condition ids it fulfils, whatever their type. This pass can only turn a
    // condition to met, and it skips pets below the required class.
    for (const ItemData& pet : chosen) {
      if (!pet.PetData || pet.PetData->Class < abilityClass) continue;
      const PetQuestAbilityStaticData* ability = pet.PetData->PetQuestAbilityStaticData();
      if (!ability) continue;
      const std::vector<std::string> abilities = ability->AbilityList();
      if (std::find(abilities.begin(), abilities.end(), id) != abilities.end()) met = true;
    }
    text += EngineHelper::AddColorTag(Msg(condition->Info), met ? MetColor : NotMetColor) + "\n";
  }
  EngineHelper::SetTextValue(QuestConditionText.get(), text);
}

// A quest that is already out cannot get new pets, so the choice opens only for a waiting one.
void PetQuestUIControl::OnSelectDispatchPet() {
  if (!_NowSelectPetQuestData || _NowSelectPetQuestData->PetDispatchData || !PetQuestDispatchSelectUI) return;
  PetQuestDispatchSelectUI->SetData(_NowSelectPetQuestData);
  PetQuestDispatchSelectUI->onClick = [self = engine::Ref<PetQuestUIControl>(this)](const std::vector<ItemData>& chosen) {
    if (self) self->OnPetDispatchItemClick(chosen);
  };
}

// Previews the choice as icons, success rate, count colour and conditions. Nothing is sent until
// OnStart, and an empty choice is valid input.
void PetQuestUIControl::OnPetDispatchItemClick(const std::vector<ItemData>& inSelectedItems) {
  std::vector<const ItemStaticData*> rows;
  for (const ItemData& pet : inSelectedItems) rows.push_back(pet.ItemStaticData());
  ShowPetIcons(rows);
  const PetQuestStaticData* row = _NowSelectPetQuestData ? _NowSelectPetQuestData->PetQuestStaticData() : nullptr;
  GameControl* game = Running();
  PetFateManager* fates = game ? game->AccountManager->PetFateManager.get() : nullptr;
  const std::vector<ItemData> chosen = Chosen();
  std::vector<const ItemData*> pets;
  // The pointers aim into the local copy above, which therefore has to live until the rate is
  // computed.
  for (const ItemData& pet : chosen) pets.push_back(&pet);
  const float rate = fates ? PetQuestManager::QuestSuccessRateByPet(row, fates->GetPetFateData(false), pets) : 0.0f;
  EngineHelper::SetTextValue(QuestComplateRateText.get(), RateText(rate));
  const int need = row ? row->NeedPetCount : 0;
  // With three pets needed, two leave the text in NotMetColor and the third turns it to MetColor.
  EngineHelper::SetTextColor(NeedPetCountText.get(),
                             static_cast<int>(inSelectedItems.size()) < need ? NotMetColor : MetColor);
  RefreshQuestConditionInfo();
}

// Too few pets are turned away with a message before any request. Pets are sent by UID, which
// names the owned item and not its kind.
void PetQuestUIControl::OnStart() {
  const std::shared_ptr<::PetQuestData> quest = _NowSelectPetQuestData;
  const PetQuestStaticData* row = quest ? quest->PetQuestStaticData() : nullptr;
  PetQuestManager* quests = Quests();
  if (!row || !quests) return;
  const std::vector<ItemData> chosen = Chosen();
  if (static_cast<int>(chosen.size()) < row->NeedPetCount) {
    MessageBoxControl::ShowMessage(Msg("UI_MsgBox_Msg"),
                                   LocalizationText::GetFormat("UI_PetQuest_PetNotEnough", row->NeedPetCount));
    return;
  }
  std::vector<std::string> uids;
  for (const ItemData& pet : chosen) uids.push_back(pet.UID());
  const std::string questID = quest->QuestID;
  quests->DispatchQuest(questID, uids, [self = engine::Ref<PetQuestUIControl>(this), questID] {
    if (!self) return;
    // Closing the choice reports an empty list through onClick, which hides the icons and
    // recomputes the rate. It comes first so that the final SetData can draw the dispatched pets.
    if (self->PetQuestDispatchSelectUI) self->PetQuestDispatchSelectUI->OnCancel();
    const PetQuestManager* manager = Quests();
    // The answer may have left new records on the board, so the quest is looked up by id. This
    // also brings the selection back to it if another quest was clicked meanwhile.
    if (const std::shared_ptr<::PetQuest> board = manager ? manager->PetQuest() : nullptr)
      for (const std::shared_ptr<::PetQuestData>& held : board->QuestList)
        if (held && held->QuestID == questID) {
          self->_NowSelectPetQuestData = held;
          break;
        }
    const std::shared_ptr<::PetQuestData> selected = self->_NowSelectPetQuestData;
    if (!selected || selected->QuestID != questID || !selected->PetDispatchData) return;
    // Has to be set before SetData, since the cell uses the flag up on its next fill to start the
    // countdown from the shown duration.
    selected->PetDispatchData->JustStart = true;
    self->SetData();
  });
}

std::string PetQuestUIControl::FirstDispatchedPetID() const {
  const ::PetDispatchData* dispatch = _NowSelectPetQuestData ? _NowSelectPetQuestData->PetDispatchData.get() : nullptr;
  GameControl* game = Running();
  if (!dispatch || dispatch->DispatchPetID.empty() || !game) return "";
  const ItemData* pet = game->ItemManager()->GetItemByUID(dispatch->DispatchPetID.front());
  const ItemStaticData* row = pet ? pet->ItemStaticData() : nullptr;
  return row ? row->Value : "";
}

// The pet's id is passed on only for a perfect result; otherwise the reward panel gets an empty
// one.
void PetQuestUIControl::ShowReward(const ComplatePetQuestResult& inResult, const std::string& inPetID) {
  _NowSelectPetQuestData.reset();
  if (inResult.IsPerfect)
    PetRewardUIControl::ShowPanel(Msg("UI_Pet_Quest_ComplateMsg_Perfact"), inResult.RewardItems.Items, inPetID, {}, true);
  else
    PetRewardUIControl::ShowPanel(Msg("UI_Pet_Quest_ComplateMsg_Normal"), inResult.RewardItems.Items, "", {}, true);
  SetData();
}

void PetQuestUIControl::OnReward() {
  PetQuestManager* quests = Quests();
  if (!quests || !_NowSelectPetQuestData || !_NowSelectPetQuestData->IsComplate()) return;
  // Read before the request, while the selected quest still holds its dispatch.
  const std::string petID = FirstDispatchedPetID();
  quests->ComplateQuest(_NowSelectPetQuestData->QuestID,
                        [self = engine::Ref<PetQuestUIControl>(this), petID](const ComplatePetQuestResult* result) {
                          // A null result changes nothing on the screen, and the quest stays
                          // selected.
                          if (self && result) self->ShowReward(*result, petID);
                        });
}

void PetQuestUIControl::OnReward_Fast() {
  const std::shared_ptr<::PetQuestData> quest = _NowSelectPetQuestData;
  if (!quest || !quest->PetDispatchData) return;
  const int cost = quest->PetDispatchData->FastComplateCostGold();
  // Checked before the question, so the player is not asked to confirm a price beyond the gold
  // held.
  if (Gold() < cost) return GoldShortMessage();
  const std::string petID = FirstDispatchedPetID();
  // The pet and quest ids are fixed now, because the selection can change while the question is
  // open.
  const std::string questID = quest->QuestID;
  MessageBoxControl::CheckMessage(
      Msg("UI_MsgBox_Confirm"), LocalizationText::GetFormat("UI_Pet_Quest_FastComplateCheckMsg", cost),
      [self = engine::Ref<PetQuestUIControl>(this), petID, questID](MessageBoxResult answer) {
        PetQuestManager* quests = Quests();
        if (answer != MessageBoxResult::Yes || !self || !quests) return;
        quests->ComplateQuest_Fast(questID, [self, petID](const ComplatePetQuestResult* result) {
          if (self && result) self->ShowReward(*result, petID);
        });
      });
}

// Asks first, then requests the recall by the id taken here. The record that comes back replaces
// the selection before the redraw; a null one leaves the screen as it is.
void PetQuestUIControl::OnCancel() {
  if (!_NowSelectPetQuestData) return;
  const std::string questID = _NowSelectPetQuestData->QuestID;
  MessageBoxControl::CheckMessage(
      Msg("UI_MsgBox_Confirm"), Msg("UI_PetQuest_CancelCheckMsg"),
      [self = engine::Ref<PetQuestUIControl>(this), questID](MessageBoxResult answer) {
        PetQuestManager* quests = Quests();
        if (answer != MessageBoxResult::Yes || !self || !quests) return;
        quests->CancelDispatchQuest(questID, [self](std::shared_ptr<::PetQuestData> quest) {
          if (!self || !quest) return;
          self->_NowSelectPetQuestData = std::move(quest);
          self->SetData();
        });
      });
}

void PetQuestUIControl::OnResetQuest() {
  const int cost = PublicVariableStaticData::PetQuestResetGold();
  MessageBoxControl::CheckMessage(Msg("UI_MsgBox_Confirm"), LocalizationText::GetFormat("UI_Pet_QuestResetCostMsg", cost),
                                  [self = engine::Ref<PetQuestUIControl>(this), cost](MessageBoxResult answer) {
                                    PetQuestManager* quests = Quests();
                                    if (answer != MessageBoxResult::Yes || !self || !quests) return;
                                    // Gold is checked only after the answer, against the amount
                                    // held at that moment and the price the question named.
                                    if (Gold() < cost) return GoldShortMessage();
                                    quests->ResetQuest([self](std::shared_ptr<::PetQuest> board) {
                                      if (self && board) self->SetData();
                                    });
                                  });
}

void PetQuestUIControl::CheckDayChange() {
  GameControl* game = Running();
  const AccountInfo* info = Info();
  if (!game || !info) return;
  const int today = TimeHelper::GetDays(TimeHelper::NowTime());
  // One sign-in per game day, whatever the login leaves as the last login:
  // a server that keeps it would otherwise have the screen sign in every
  // frame.
  if (TimeHelper::GetDays(info->LastLogin) == today || _ReLoginDay == today ||
      engine::Time::realtimeSinceStartup() < _NextReLoginTime)
    return;
  // Both marks are set before the call, so an answer arriving within Login can still clear them.
  _ReLogin = true;
  _ReLoginDay = today;
  game->AccountManager->Login(LoginInfo(*info), [self = engine::Ref<PetQuestUIControl>(this)](const WWWError* inError,
                                                                                              const AccountInfoList*) {
    // Comes before the screen is tested, so the old day's board is dropped even when the screen is
    // gone.
    if (PetQuestManager* quests = Quests()) quests->PetQuest(nullptr);
    if (!self) return;
    // Makes the next Update call SetData, which queries the board again after success and failure
    // alike.
    self->_NeedUpdate = true;
    self->_ReLogin = false;
    if (inError) {
      // Forgetting the day lifts the once-a-day block; from here the retry time alone delays the
      // next attempt.
      self->_ReLoginDay.reset();
      self->_NextReLoginTime = engine::Time::realtimeSinceStartup() + kReLoginRetrySeconds;
    }
  });
}

// Handles a pending redraw first, in a frame of its own, then the day change, then the countdown.
void PetQuestUIControl::Update() {
  if (_NeedUpdate) {
    // Cleared before SetData, so that a redraw asked for during the call is kept for the next
    // frame.
    _NeedUpdate = false;
    SetData();
    return;
  }
  const PetQuestManager* quests = Quests();
  // With no board held, as after a sign-in, the day check waits until the query has brought one.
  if (!_ReLogin && quests && quests->PetQuest()) {
    CheckDayChange();
    if (_ReLogin) return;
  }
  const DateTime now = TimeHelper::NowTime();
  // Stops here for a waiting quest, whose end is the minimum time, and for one whose end has
  // passed.
  if (_EndTime < now || !_NowSelectPetQuestData) return;
  const bool due = PetQuestItemUI::ShowCountdown(TimeText.get(), TimeBar.get(),
                                                 _NowSelectPetQuestData->PetQuestStaticData(), _EndTime - now);
  const ::PetDispatchData* dispatch = _NowSelectPetQuestData->PetDispatchData.get();
  const bool running = dispatch && !_NowSelectPetQuestData->IsComplate();
  EngineHelper::SetActivity(FastComplateButton.get(), running);
  // The price is asked for again on each frame of the countdown, so the button shows the current
  // one.
  if (running) EngineHelper::SetTextValue(FastComplateCostGoldText.get(), std::to_string(dispatch->FastComplateCostGold()));
  // The countdown only asks for the redraw; SetData on the next frame queries the board and draws
  // the finished state from it.
  if (due) _NeedUpdate = true;
}
