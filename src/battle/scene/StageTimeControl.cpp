/*
 * Counts a stage's limit down by comparing LimitTime with the elapsed whole seconds that Update
 * reads from the battle's StageMissionControl. Start adds the level's limit and turns on IsTimeRun
 * together with the statistics' UpdateTime flag. While running, Update tests for the time-out,
 * writes the read-out and then handles at most one row of TimeShowInfoList, taken from its back.
 * The time-out goes through CoTimeUp, which calls the level at the end of the frame.
 */
#include "battle/scene/StageTimeControl.h"

#include "battle/hud/BattleHUDControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/FloatingUpMessage.h"

#include <fmt/format.h>

#include <cmath>

// The rows must stay ascending: Update looks at the last one alone, so a smaller time placed
// behind a larger one would hold the larger one back.
StageTimeControl::StageTimeControl() {
  // No rows for 20 or 90 s.
  TimeShowInfoList = {{1, 0.1f, {}},  {2, 0.1f, {}},   {3, 0.1f, {}},  {4, 0.1f, {}},  {5, 0.1f, {}},
                      {10, 0.1f, {}}, {30, 0.25f, {}}, {60, 0.5f, {}}, {120, 1.0f, {}}};
}

LevelDesignControl* StageTimeControl::Level() const {
  // The level on the same object wins; the battle's level is the fallback, and null comes back
  // when there is neither.
  if (LevelDesignControl* own = GetComponent<LevelDesignControl>()) return own;
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->LevelDesignControl.get() : nullptr;
}

void StageTimeControl::Start() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr) hud->InitTimeUI();
  // Added, not set: a bonus granted before this first frame is kept.
  const LevelDesignControl* level = Level();
  LimitTime += level ? static_cast<float>(level->LimitTime) : 0.0f;
  StartLimitTime();
}

void StageTimeControl::StartLimitTime() {
  IsTimeRun = true;
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl) battle->StageMissionControl->UpdateTime = true;
}

void StageTimeControl::StopLimitTime() {
  IsTimeRun = false;
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl) battle->StageMissionControl->UpdateTime = false;
}

void StageTimeControl::AddTime(int32_t inTime) {
  LimitTime += static_cast<float>(inTime);
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr) hud->OnAddTime(inTime);
}

void StageTimeControl::SetTimeMessage(float inTime, const std::string& inMessage) {
  // The times are compared exactly and only against rows not yet passed, so 20 or an already
  // announced time changes nothing.
  for (TimeShowInfo& row : TimeShowInfoList)
    if (static_cast<float>(row.Time) == inTime) row.Message = inMessage;
}

float StageTimeControl::GetFinishTime() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? engine::Time::time() - battle->GameStartTime : 0.0f;
}

void StageTimeControl::SetFinishTime(float inFinishTime) {
  if (BattleStageControl* battle = BattleStageControl::Instance())
    battle->GameStartTime = engine::Time::time() - inFinishTime;
}

std::string StageTimeControl::TimeText(float inLeft) {
  // Without this, -1 would floor to -1 in both parts and print "-1:-1".
  if (inLeft < 0) return "0:0";
  const auto minutes = static_cast<int64_t>(std::floor(inLeft / 60.0f));
  const auto seconds = static_cast<int64_t>(std::floor(std::fmod(inLeft, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string StageTimeControl::RowMessage(const TimeShowInfo& inRow) {
  if (!inRow.Message.empty()) return inRow.Message;
  // 60 is still told in seconds; above that the division keeps whole minutes, so 120 gives 2.
  if (inRow.Time < 61)
    return TextSource::GetFormat("UI_MsgBox_LimitTimeRemaining", inRow.Time, TextSource::Get("UI_MsgBox_Second"));
  return TextSource::GetFormat("UI_MsgBox_LimitTimeRemaining", inRow.Time / 60, TextSource::Get("UI_MsgBox_Minute"));
}

void StageTimeControl::Update() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!IsTimeRun || !battle || !battle->StageMissionControl) return;
  if (const LevelDesignControl* level = Level(); level && level->IsFinalWaveOver) return;

  RunTime = static_cast<float>(battle->StageMissionControl->FinishTime);
  // Strictly greater: with a limit of 3, an elapsed 3 still reads 00:00 and an elapsed 4 is the
  // time-out.
  if (RunTime > LimitTime) {
    // Stopped before the call, so the time-out is raised once.
    IsTimeRun = false;
    StartCoroutine(CoTimeUp());
  }

  const float left = LimitTime - RunTime;
  if (BattleHUDControl* hud = battle->BattleHUDControl.get(); hud && hud->TimeText) hud->TimeText->text = TimeText(left);

  if (TimeShowInfoList.empty()) return;
  // A copy, because pop_back destroys the element before its message is built.
  const TimeShowInfo row = TimeShowInfoList.back();
  if (left >= static_cast<float>(row.Time)) return;
  TimeShowInfoList.pop_back();
  // A limit that does not exceed the row never announces it.
  if (LimitTime > static_cast<float>(row.Time)) FloatingUpMessage::ShowMessage(RowMessage(row), true, 0);
}

engine::Task StageTimeControl::CoTimeUp() {
  co_yield engine::WaitForEndOfFrame{};
  // Looked up after the wait, as the level may have gone by then.
  if (LevelDesignControl* level = Level()) level->OnTimeUp();
}
