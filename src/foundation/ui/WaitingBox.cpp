/*
 * Shows a title followed by a countdown worked out from the wall clock and StartTime, not from
 * summed frame times, so skipped frames do not slow it.
 */
#include "foundation/ui/WaitingBox.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/EngineHelper.h"

#include <algorithm>

namespace {

DateTime LocalNow() { return DateTime::FromSysTime(engine::WallClock::LocalNow()).WithKind(DateTimeKind::Local); }

}  // namespace

void WaitingBox::ShowPanel(std::string_view title, std::function<void()> callback) {
  // The title is copied into a string because the panel may arrive after the caller's view has
  // ended.
  UIPanel::ShowPanel([title = std::string(title), callback = std::move(callback)](WaitingBox* box) mutable {
    if (!box) return;
    box->TitleString = std::move(title);
    box->Callback = std::move(callback);
    box->StartTime = LocalNow();
    box->Update();
  });
}

bool WaitingBox::IsShow() {
  CanvasControl* main = CanvasControl::Instance();
  if (!main) return false;
  return !main->gameObject()->GetComponentsInChildren<WaitingBox>(false).empty();
}

void WaitingBox::OnCancel() {
  // Callback is emptied before it is called, so a second cancel does not run it again.
  if (auto callback = std::exchange(Callback, nullptr)) callback();
  gameObject()->SetActive(false);
}

void WaitingBox::Update() {
  // Integer division drops part seconds: 2.9 seconds elapsed counts as 2.
  const std::int64_t elapsed = (LocalNow() - StartTime).count() / DateTime::kTicksPerSecond;
  // A device clock set back shows the full countdown, never more.
  const std::int64_t remaining = std::clamp<std::int64_t>(kCountdownSeconds - elapsed, 0, kCountdownSeconds);
  EngineHelper::SetTextValue(Title.get(), TitleString + std::to_string(remaining));
}
