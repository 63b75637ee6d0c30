/*
 * Runs the wait for a PVP room: a countdown redrawn from the device clock on each update, and a
 * coroutine that fills and starts the room for its master. StartRoomMasterWaiting shows the panel
 * and launches that coroutine; room state is read through PVPRoomLayer::Current() at each step and
 * not kept.
 */
#include "online/screens/pvp/PVPWaitPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "net/ConnectionUI.h"
#include "online/MatchRoomManager.h"
#include "online/pvp/PVPRoomLayer.h"

#include <algorithm>
#include <string>

namespace {

DateTime DeviceNow() { return DateTime::FromSysTime(engine::WallClock::LocalNow()).WithKind(DateTimeKind::Local); }

}  // namespace

void PVPWaitPanel::OnEnable() {
  // StartTime must be set before Update, which measures from it; calling Update here puts the full
  // count on screen at once.
  StartTime = DeviceNow();
  Update();
}

void PVPWaitPanel::Update() {
  const std::int64_t elapsed = (DeviceNow() - StartTime).count() / DateTime::kTicksPerSecond;
  // Whole seconds only: 30.9 s elapsed counts as 30 and shows 30. The clamp holds 0 after 75 s,
  // and 60 if the clock is set back.
  const std::int64_t left = std::clamp<std::int64_t>(kCountdownSeconds - elapsed, 0, kCountdownSeconds);
  EngineHelper::SetTextValue(CountDownText.get(),
                             TextSource::Get("UI_Activity_PVP1V1WaitTitle") + std::to_string(left));
}

void PVPWaitPanel::OnExitRoom() {
  // The overlay waits for the room connection to close; without a room
  // nothing would hide it.
  if (PVPRoomLayer::Current().HasLobby()) {
    ConnectionUI::Show();
    PVPRoomLayer::Current().LeaveRoom();
  }
  gameObject()->SetActive(false);
}

void PVPWaitPanel::OnStartRoom() { PVPRoomLayer::Current().StartRoom(); }

void PVPWaitPanel::StartRoomMasterWaiting() {
  if (CanvasControl* canvas = CanvasControl::Instance()) transform()->SetParent(canvas->transform(), false);
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  StartCoroutine(ProcessMasterWaiting());
}

engine::Task PVPWaitPanel::ProcessMasterWaiting() {
  const int seats = PVPRoomLayer::Current().RoomStagePlayerCount();
  NeedAICount = seats;
  const int waits = MathHelper::RandomInt(kMinMasterWait, kMaxMasterWait, true);
  for (int i = 0; i < waits; ++i) {
    NeedAICount = seats - PVPRoomLayer::Current().PlayerCount();
    if (NeedAICount <= 0) break;
    engine::WaitForSeconds second{1};
    co_yield second;
  }
  // With 4 seats and 3 players NeedAICount is 1 and AI is called; a full room left the loop with 0
  // and skips this.
  if (NeedAICount > 0 && PVPRoomLayer::Current().HasLobby()) PVPRoomLayer::Current().StartQueryAI();
  for (;;) {
    PVPRoomLayer& room = PVPRoomLayer::Current();
    if (room.PlayerCount() >= ::MatchRoomManager::PVPCount && room.IsRoomMaster()) {
      OnStartRoom();
      co_return;
    }
    engine::WaitForSeconds second{1};
    co_yield second;
  }
}
