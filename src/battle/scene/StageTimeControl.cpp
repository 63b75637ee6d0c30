#include "battle/scene/StageTimeControl.h"

#include "battle/scene/LevelDesignControl.h"
#include "engine/runtime/Time.h"

#include <algorithm>

void StageTimeControl::StartLimitTime() {
  if (!m_Started) {
    m_Started = true;
    const LevelDesignControl* level = GetComponent<LevelDesignControl>();
    TimeLeft += level ? static_cast<float>(level->LimitTime) : 0.0f;
  }
  IsCounting = true;
}

void StageTimeControl::Start() { StartLimitTime(); }

void StageTimeControl::StopLimitTime() { IsCounting = false; }

void StageTimeControl::AddTime(int32_t inSeconds) { TimeLeft += static_cast<float>(inSeconds); }

void StageTimeControl::Update() {
  if (!IsCounting || IsTimeUp) return;
  LevelDesignControl* level = GetComponent<LevelDesignControl>();
  if (level && level->IsFinalWaveOver) return;
  TimeLeft = std::max(0.0f, TimeLeft - engine::Time::deltaTime());
  if (TimeLeft > 0) return;
  IsTimeUp = true;
  if (level) level->OnTimeUp();
}
