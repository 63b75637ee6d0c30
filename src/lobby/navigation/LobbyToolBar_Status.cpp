// The tool bar's status display, drawn each frame from the account copy, and
// the chat reminder that runs while the bar is enabled.
#include "lobby/navigation/LobbyToolBar.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/HeadFrameStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "social/ChatManager.h"
#include "social/MailManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace {

// Gives null until the game reports itself ready, so one null test covers both the missing and the
// half-started application.
GameControl* ReadyGame() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  GameControl* game = GameControl::Instance();
  return game->GameReady ? game : nullptr;
}

::ChatManager* CurrentChatManager() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  return root ? root->ChatManager.get() : nullptr;
}

}  // namespace

// One set of clocks is shared by every caller. Empty slots are filled on each call, so a function
// put in from outside is kept, and a slot cleared again falls back to the engine's own source.
LobbyToolBar::Clocks& LobbyToolBar::DutyClocks() {
  static Clocks clocks;
  if (!clocks.PlayTime) clocks.PlayTime = [] { return engine::Time::time(); };
  if (!clocks.RealTime) clocks.RealTime = [] { return engine::Time::realtimeSinceStartup(); };
  if (!clocks.GameTime) clocks.GameTime = [] { return TimeHelper::NowTime(); };
  if (!clocks.Random) {
    clocks.Random = [](int lo, int hi) {
      static std::minstd_rand engine(std::random_device{}());
      // Both ends can come up: (0, 4) yields 0 to 4. With hi below lo, as in (3, 1), the range
      // shrinks to lo and the result is 3, because the distribution requires ordered bounds.
      return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(engine);
    };
  }
  return clocks;
}

// The per-frame step. Nothing runs until the game is ready and the account is loaded; after that
// the display is drawn first, and each duty limits its own rate.
void LobbyToolBar::Update() {
  GameControl* game = ReadyGame();
  if (!game || !game->AccountData() || !game->AccountData()->Info) return;
  RefreshStatus();
  ProcessLobbyMainShowHide();
  ProcessReLogin();
  ProcessTenMinuteUpdate();
  ProcessCustomStoreAD();
}

void LobbyToolBar::RefreshStatus() {
  GameControl* game = ReadyGame();
  ::AccountData* data = game ? game->AccountData() : nullptr;
  if (!data || !data->Info) return;
  // A mutable reference, because UpdateEnergyByTime below changes the account copy itself.
  AccountInfo& info = *data->Info;

  EngineHelper::SetTextValue(Name.get(), NowTitle());
  EngineHelper::SetTextValue(LevelExp.get(), fmt::format("LV.{} EXP.{}", info.Level, info.Exp));
  EngineHelper::SetTextValue(Level.get(), std::to_string(info.Level));
  // No next row means the top level is reached: the text then says so and the bar is drawn full.
  if (const LevelEventStaticData* next = data->NextLevel(data->VersionControlInfo)) {
    EngineHelper::SetTextValue(Exp.get(), fmt::format("{}/{}", info.Exp, next->NeedExp));
    // A row that asks for no experience is a full bar, not a division by 0.
    if (ExpBar)
      ExpBar->fillAmount = next->NeedExp > 0 ? static_cast<float>(info.Exp) / static_cast<float>(next->NeedExp) : 1.0f;
  } else {
    EngineHelper::SetTextValue(Exp.get(), TextSource::Get("UI_ItemUpgradeMax"));
    if (ExpBar) ExpBar->fillAmount = 1.0f;
  }
  EngineHelper::SetTextValue(Money.get(), std::to_string(info.Money));
  EngineHelper::SetTextValue(Gold.get(), std::to_string(info.Gold()));
  const int cap = info.MaxEnergy();
  EngineHelper::SetTextValue(MaxEnergy.get(), "/" + std::to_string(cap));
  // Has to run before Energy is read, so that the number, the countdown and the log line below
  // agree on the same value.
  info.UpdateEnergyByTime();
  // 999 is still written out; from 1000 on the text stays "999+".
  EngineHelper::SetTextValue(Energy.get(), info.Energy < 1000 ? std::to_string(info.Energy) : std::string("999+"));
  if (info.Energy < cap) {
    const int seconds = static_cast<int>(info.GetEnergyNextUpdatSecond());
    // Minutes are not split into hours: 125 seconds give 02:05 and 3700 give 61:40.
    EngineHelper::SetTextValue(EnergyTime.get(), fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
  } else {
    EngineHelper::SetTextValue(EnergyTime.get(), "MAX");
  }
  // This method runs every frame, so the flag keeps the log to one line per bar.
  if (!statusReported_) {
    statusReported_ = true;
    engine::Log::Infof("[LobbyToolBar] status: LV.{} EXP.{}, energy {}/{}, money {}, diamonds {}", info.Level,
                       info.Exp, info.Energy, cap, info.Money, info.Gold());
  }
}

// Objects in the first list follow the main panel's own active flag and those in the second take
// the opposite, so the bar switches with the panel without being told.
void LobbyToolBar::ProcessLobbyMainShowHide() {
  const LobbyMainUIControl* main = LobbyMainUIControl::Instance();
  if (!main) return;
  const bool mainShown = main->gameObject()->activeSelf();
  for (const auto& object : LobbyMainShowList) EngineHelper::SetActivity(object.get(), mainShown);
  for (const auto& object : LobbyMainHideList) EngineHelper::SetActivity(object.get(), !mainShown);
}

void LobbyToolBar::RefreshPicFrame() {
  if (!HeadFrame || GameControl::IsNotInit_ForBot()) return;
  const ::AccountData* data = GameControl::Instance()->AccountData();
  if (!data || !data->Info) return;
  if (const HeadFrameStaticData* row = HeadFrameStaticData::GetStaticData(data->Info->HeadFrame))
    ItemIconControl::GetIconSrpite(row->IconFullName(), HeadFrame.get(), nullptr);
}

// The mark is switched off first, so each early return leaves it hidden. It comes on when at least
// one mail has not been received.
void LobbyToolBar::RefreshMailRemind() {
  EngineHelper::SetActivity(Remind_Mail.get(), false);
  if (GameControl::IsNotInit_ForBot()) return;
  const ::AccountManager* root = GameControl::Instance()->AccountManager.get();
  if (!root || !root->MailManager) return;
  const auto& mails = root->MailManager->Mails;
  const bool waiting = std::any_of(mails.begin(), mails.end(), [](const MailData& mail) { return !mail.Received; });
  EngineHelper::SetActivity(Remind_Mail.get(), waiting);
}

void LobbyToolBar::OnEnable() {
  // Each visit asks for the chat at once, then every slow interval.
  StartCoroutine(CoChatRemind());
}

// Waits frame by frame for the game and the bar, draws the head frame once, then loops. Each
// second it tests whether the slow interval has passed, so a query can be up to about a second
// late.
engine::Task LobbyToolBar::CoChatRemind() {
  while (!ReadyGame()) co_yield engine::WaitForEndOfFrame{};
  while (!Instance()) co_yield engine::WaitForEndOfFrame{};
  RefreshPicFrame();
  const engine::Ref<LobbyToolBar> self(this);
  while (true) {
    const float now = DutyClocks().RealTime();
    if (now >= _RefreshTime + ChatManager::RefreshTime_Slow) {
      // Set before the query is sent, not when it is answered, so a slow or failed answer does not
      // lead to a new query each second.
      _RefreshTime = now;
      if (::ChatManager* chat = CurrentChatManager()) {
        chat->QueryMsg([self] {
          // A login may have replaced the account root meanwhile: read the
          // chat of the root that is current now.
          ::ChatManager* current = CurrentChatManager();
          if (!self || !current) return;
          EngineHelper::SetActivity(self->Remind_Chat.get(), current->IsRemindChat());
          if (LobbyMainUIControl* main = LobbyMainUIControl::Instance()) main->ProcessMarqueeMessage();
        });
      }
    }
    co_yield engine::WaitForSeconds{1.0f};
  }
}
