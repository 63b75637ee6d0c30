/*
 * Schedules reminders on the device when the app is paused and withdraws them when it resumes.
 * ProcessLocalNotification works out the delays from the account, quest and gift data and hands
 * each to OneTime; Stop cancels by id, so both sides must use the same ids. ScheduledGiftWindows
 * links them: scheduling raises it, and Stop reads it to know how far the gift ids reach.
 */
#include "sdk/LocalNotificationNew.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/runtime/WallClock.h"
#include "events/PetSendEnergyManager.h"
#include "events/model/PetSendEnergyTable.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "items/ItemManager.h"
#include "pets/PetQuestManager.h"
#include "pets/model/PetQuest.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <chrono>
#include <algorithm>
#include <cmath>

namespace {
// The first of a run of ids: gift row n uses this value plus n.
constexpr int kPetSendEnergy = static_cast<int>(LocalNotificationNew::PushID::PetSendEnergy);
constexpr int kFixedGiftWindows = 3;

// Drops the fraction, so 90.9 becomes 90.
long long WholeSeconds(double inSeconds) { return static_cast<long long>(std::trunc(inSeconds)); }
}  // namespace

// Clears by no id, so it does not depend on ScheduledGiftWindows, which counts only what this
// object has scheduled.
void LocalNotificationNew::Awake() { engine::LocalNotifications::ClearAll(); }

void LocalNotificationNew::OnApplicationPause(bool inPaused) {
  if (engine::Application::isEditor()) return;
  if (inPaused) {
    ProcessLocalNotification();
  } else {
    Stop();
  }
}

void LocalNotificationNew::OneTime(int inID, long long inSeconds, const std::string& inText) {
  engine::LocalNotification n;
  n.id = inID;
  // Seconds to milliseconds in long long: 30 days is 2,592,000,000 ms, more than a 32-bit int
  // holds.
  n.delayMs = inSeconds * 1000;
  n.title = LocalizationText::Get("UI_PushMsg_Title");
  n.message = inText;
  n.red = n.green = n.blue = 225;
  n.alpha = 255;
  n.sound = n.vibrate = n.lights = true;
  n.channel = "default";
  engine::LocalNotifications::Send(std::move(n));
}

void LocalNotificationNew::ProcessLocalNotification() {
  GameControl* game = GameControl::Instance();
  if (!game || !game->CustomSetting || !game->CustomSetting->IsLocalNotification()) return;
  ::AccountManager* root = game->AccountManager.get();
  ::AccountData* data = root ? root->AccountData.get() : nullptr;
  if (!data || !data->Info) return;
  AccountInfo& info = *data->Info;

  // A full account has nothing to wait for: 30 of 30 sends no reminder, 29 of 30 sends one. The
  // head-touch count below follows the same rule with its own limit.
  if (info.Energy < info.MaxEnergy()) {
    const long long delay = WholeSeconds(info.GetMaxEnergyFullRemainTime());
    OneTime(PushID::MaxEnergy, delay, LocalizationText::Get("UI_PushMsg_MaxEnergy"));
    engine::Log::Info("本地推播!!!!-----> 3--> " + std::to_string(delay));
  }
  if (info.TouchHead < PublicVariableStaticData::PetTouchHeadCheck()) {
    const long long delay = WholeSeconds(info.GetTouchHeadFullRemainTime());
    OneTime(PushID::TouchHead, delay, LocalizationText::Get("UI_PushMsg_FullLove"));
    engine::Log::Info("本地推播!!!!-----> 4--> " + std::to_string(delay));
  }
  if (root->PetQuestManager)
    PetQuestLocalNotification(root->PetQuestManager->PetQuest().get(),
                              LocalizationText::Get("UI_Pet_Quest_CompleteNotify"));
  if (root->PetSendEnergyManager) PetSendEnergyLocalNotification(root->PetSendEnergyManager->PetSendEnergyTable.get());
}

void LocalNotificationNew::Stop() {
  for (PushID id : {PushID::MaxEnergy, PushID::TouchHead, PushID::PetQuest})
    engine::LocalNotifications::Cancel(static_cast<int>(id));
  // The three fixed gift windows always, and any further one that was
  // scheduled, so none rings after the player came back.
  const int windows = std::max(kFixedGiftWindows, ScheduledGiftWindows);
  // With five windows scheduled this cancels offsets 0 to 4; with none it still cancels 0 to 2.
  for (int n = 0; n < windows; ++n) engine::LocalNotifications::Cancel(kPetSendEnergy + n);
}

void LocalNotificationNew::PetQuestLocalNotification(const ::PetQuest* inPetQuest, const std::string& inFormat) {
  if (!inPetQuest) return;
  GameControl* game = GameControl::Instance();
  ::ItemManager* items = game && game->AccountManager ? game->AccountManager->ItemManager.get() : nullptr;
  const DateTime now = TimeHelper::NowTime();
  for (const auto& quest : inPetQuest->QuestList) {
    if (!quest || !quest->PetDispatchData) continue;
    const ::PetDispatchData& dispatch = *quest->PetDispatchData;
    // The cast drops fractions, so a quest with 0.6 s left counts as 0 and is passed over like a
    // finished one.
    const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(dispatch.FinishTime - now);
    if (remaining.count() <= 0) continue;
    const ItemData* pet = nullptr;
    // The first dispatched pet gives the reminder its name. An empty list or a missing item
    // manager leaves pet null, and the quest is skipped below.
    if (items && !dispatch.DispatchPetID.empty()) pet = items->GetItemByUID(dispatch.DispatchPetID.front());
    if (!pet) {
      engine::Log::Warningf("[LocalNotificationNew] dispatch quest {}: its pet is no longer owned; no reminder",
                            quest->QuestID);
      continue;
    }
    const std::string text = StringFormat::Format(inFormat, pet->Name());
    OneTime(PushID::PetQuest, remaining.count(), text);
    engine::Log::Info("本地推播!!!!-----> 5---> " + std::to_string(remaining.count()));
  }
}

void LocalNotificationNew::PetSendEnergyLocalNotification(const ::PetSendEnergyTable* inTable) {
  if (!inTable || inTable->RewardDatas.empty()) return;
  using namespace std::chrono;
  // StartHour is an hour of the player's own day, so local time is used here and not TimeHelper's
  // clock.
  const auto local = engine::WallClock::LocalNow();
  const auto today = floor<days>(local);
  const long long hour = duration_cast<hours>(local - today).count();
  for (std::size_t n = 0; n < inTable->RewardDatas.size(); ++n) {
    const PetSendEnergySetting& row = inTable->RewardDatas[n];
    // Only windows still ahead today are scheduled. At 12:30 the hour is 12, so a row for 12 is
    // skipped, while one for 18 gets 19,800 s.
    if (hour >= row.StartHour) continue;
    const long long delay = duration_cast<seconds>(today + hours(row.StartHour) - local).count();
    // The id comes from the row's index, not from a count of those sent, so skipped rows leave
    // gaps.
    OneTime(kPetSendEnergy + static_cast<int>(n), delay, row.PetDialog_1_Lang.GetValue(LocalizationText::CurrentLanguage));
    // Holds the highest index sent plus one, so Stop's loop covers the gaps too. Row 3 gives 4,
    // and a later pause with fewer rows does not lower it.
    ScheduledGiftWindows = std::max(ScheduledGiftWindows, static_cast<int>(n) + 1);
    engine::Log::Info("本地推播!!!!-----> 6---> " + std::to_string(n) + " --> " + std::to_string(delay));
  }
}
