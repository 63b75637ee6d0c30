/*
 * Shows a lucky-cat draw and runs its plays. SetData decides which draw the window serves, keeps
 * its table and record and derives the next step from them; Play then spends that step through the
 * matching manager. A result goes to ProcessPlay, which turns the wheels, takes over the new
 * balance, calls SetData again for the following step and opens the reward window. _IsPlaying
 * spans this whole path and blocks a second play, and OnEnable clears it when the window is
 * enabled again.
 */
#include "events/screens/daily/LuckyCatPanel.h"

#include "engine/core/GameObject.h"
#include "events/LuckyCatManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/daily/LuckyCatAutoScroll.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreManager.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr engine::Color kNameColor{1.0f, 0.88f, 0.34f};
constexpr engine::Color kGoldColor{0.44f, 0.92f, 1.0f};


}  // namespace

bool LuckyCatPanel::ChoosesNewAccount() {
  const AccountInfo* info = AddGoldRewardScreens::Info();
  return info && BusinessActivityRules::IsInNewAccountWindow(*info) &&
         AddGoldRewardScreens::IsOn(VersionControlManager::LuckyCat_NewAccount);
}

LuckyCatEvent* LuckyCatPanel::ChosenManager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root) return nullptr;
  if (ChoosesNewAccount()) return root->NewAccountLuckyCatManager.get();
  if (AddGoldRewardScreens::IsOn(VersionControlManager::LuckyCat)) return root->LuckyCatManager.get();
  return nullptr;
}

// Goes by the flag that SetData stored, not by the switches as they are now. If the new-account
// window runs out while the panel is open, the play still goes to the draw whose table is on show.
LuckyCatEvent* LuckyCatPanel::PlayingManager() const {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root) return nullptr;
  if (_IsNewAccount) return root->NewAccountLuckyCatManager.get();
  return root->LuckyCatManager.get();
}

void LuckyCatPanel::SetData(std::shared_ptr<LuckyCatTable> inTable, std::shared_ptr<LuckyCatRecord> inRecord) {
  EngineHelper::SetTextValue(NowGold.get(),
                             LocalizationText::GetFormat("UI_GodOfWealth_NowDiamond", AddGoldRewardScreens::Gold()));
  _IsNewAccount = ChoosesNewAccount();
  if (_IsNewAccount) {
    BusinessActivityRules::SetSeen(VersionControlManager::LuckyCat_NewAccount);
  } else if (inTable) {
    // The normal draw is marked as seen together with its end time, so this needs a table. It must
    // also come before the move below, which leaves inTable empty.
    BusinessActivityRules::SetSeen(VersionControlManager::LuckyCat, inTable->EndTime);
  }
  _NowTable = std::move(inTable);
  _NowRecord = std::move(inRecord);
  // Without a table the balance and the chosen draw are already updated, and the other texts stay
  // as they were.
  if (!_NowTable) return;
  ProcessMessage(_NowTable->PlayMsg);
  const int next = LuckyCatRules::NextStepIndex(*_NowTable, _NowRecord.get());
  // A negative index means that no step is left. Emptying _NextStepData is what makes Play return
  // at once, besides the zeros shown here.
  if (next < 0) {
    _NextStepData.reset();
    EngineHelper::SetTextValue(Times.get(), "0");
    EngineHelper::SetTextValue(CostGold.get(), "0");
    EngineHelper::SetTextValue(MaxGold.get(), LocalizationText::GetFormat("UI_GodOfWealth_Reward", 0));
    EngineHelper::SetActivity(DisableButton.get(), true);
    return;
  }
  _NextStepData = _NowTable->Datas[static_cast<std::size_t>(next)];
  // The next step counts among the plays left: with 8 steps and next at 2, the text shows 6.
  EngineHelper::SetTextValue(Times.get(), std::to_string(static_cast<int>(_NowTable->Datas.size()) - next));
  EngineHelper::SetTextValue(CostGold.get(), std::to_string(_NextStepData->GoldCost));
  EngineHelper::SetTextValue(MaxGold.get(), LocalizationText::GetFormat("UI_GodOfWealth_Reward", _NextStepData->GetGoldMax()));
  EngineHelper::SetActivity(DisableButton.get(), false);
}

// Walks the list backwards, so its last message becomes the top line: A, B, C is shown as C, B, A.
// An empty list clears the text.
void LuckyCatPanel::ProcessMessage(const std::vector<RewardRecordMsg>& inMessages) {
  std::string text;
  for (auto it = inMessages.rbegin(); it != inMessages.rend(); ++it)
    text += LocalizationText::GetFormat("UI_LuckyCatRecordMsg",
                                        EngineHelper::AddColorTag(MarkupText::Plain(it->Name), kNameColor),
                                        EngineHelper::AddColorTag(std::to_string(it->GetGold), kGoldColor)) +
            "\n";
  EngineHelper::SetTextValue(Message.get(), text);
}

void LuckyCatPanel::Play() {
  if (_IsPlaying || !_NextStepData) return;
  const int gold = AddGoldRewardScreens::Gold();
  // Gold equal to the cost is enough to play. When it falls short, nothing is sent and _IsPlaying
  // stays false.
  if (gold < _NextStepData->GoldCost) {
    const ItemStaticData* diamond = ItemStaticData::GetStaticData(ItemStaticData::GoldItemID);
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                   LocalizationText::GetFormat("UI_MsgBox_DKPNotEnough", diamond ? diamond->ItemName() : ""));
    return;
  }
  LuckyCatEvent* manager = PlayingManager();
  if (!manager) return;
  // Set before the manager is called, so another press is ignored while the answer is pending. A
  // missing result clears it again; otherwise ProcessPlay does so at its end.
  _IsPlaying = true;
  // Shows the balance less the cost before the answer arrives, for example 500 - 88 = 412. Only
  // the text changes; the account's gold is set later from the result.
  EngineHelper::SetTextValue(NowGold.get(),
                             LocalizationText::GetFormat("UI_GodOfWealth_NowDiamond", gold - _NextStepData->GoldCost));
  manager->Play([self = engine::Ref<LuckyCatPanel>(this)](std::shared_ptr<LuckyCatResult> inResult) {
    if (!self) return;
    if (!inResult) {
      self->_IsPlaying = false;
      return;
    }
    // ProcessPlay takes the result by value, so the coroutine keeps its own copy after this
    // callback and its shared pointer are gone.
    self->StartCoroutine(self->ProcessPlay(*inResult));
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_LuckyCat();
    ::AccountManager* root = AddGoldRewardScreens::Root();
    LuckyCatEvent* playing = self->PlayingManager();
    // Reads the step from the manager's record, not from _NowRecord, which may still be empty at
    // this point.
    if (root && root->CustomStoreManager && playing && playing->LuckyCatRecord())
      root->CustomStoreManager->RefreshTriggerList("", "", playing->LuckyCatRecord()->StepID);
  });
}

// Waits for all started wheels before it shows any of the outcome. The balance, the next step and
// the reward window follow in that order, with half a second before the last.
engine::Task LuckyCatPanel::ProcessPlay(LuckyCatResult inResult) {
  const auto digits = LuckyCatRules::WheelDigits(inResult.GetGold);
  // Shared with the wheels: a wheel may outlive this task.
  auto stopped = std::make_shared<int>(0);
  int started = 0;
  // Stops at the shorter of the two lists and skips unset wheels. Only wheels that really start
  // are counted, so with five digits and one wheel missing the wait below ends at 4 and does not
  // hang.
  for (std::size_t i = 0; i < digits.size() && i < LuckyCatNubers.size(); ++i) {
    if (LuckyCatAutoScroll* wheel = LuckyCatNubers[i].get()) {
      ++started;
      // Each wheel draws its own duration, so they need not stop together; the callback only
      // counts the stop.
      wheel->Play(digits[i], MathHelper::RandomFloat(2.0f, 2.5f), [stopped] { ++*stopped; });
    }
  }
  while (*stopped < started) co_yield engine::WaitForEndOfFrame{};
  // Must come before SetData, which writes the balance text from the account's gold.
  if (AccountInfo* info = AddGoldRewardScreens::Info()) info->SetGold(inResult.NowGold);
  // A record the window did not have is the one the play moved on.
  std::shared_ptr<LuckyCatRecord> record = _NowRecord;
  if (!record)
    if (LuckyCatEvent* manager = PlayingManager()) record = manager->LuckyCatRecord();
  // The record is fetched above, before this call, because SetData chooses the draw anew and could
  // change which manager PlayingManager returns.
  SetData(_NowTable, record);
  co_yield engine::WaitForSeconds{0.5f};
  ItemData diamonds(ItemStaticData::GetStaticData(ItemStaticData::GoldItemID));
  diamonds._StaticID = std::string(ItemStaticData::GoldItemID);
  diamonds.Count = inResult.GetGold;
  ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), {diamonds}, {}, true);
  // Cleared last, so no new play can start while the wheels turn or during the pause before the
  // reward window.
  _IsPlaying = false;
}

// The time left is worked out from the clock on each update and not counted down, so uneven frames
// add no error. Until SetData has stored a table there is no end time to show.
void LuckyCatPanel::Update() {
  if (!_NowTable) return;
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(_NowTable->EndTime, TimeHelper::NowTime()), Day.get(),
                                     Hour.get(), Min.get(), Sec.get());
}
