/*
 * Turns a digit wheel in a coroutine that rewrites both texts and fires the scroll trigger once
 * per pass, then sets the final digit before it calls back.
 */
#include "events/screens/daily/LuckyCatAutoScroll.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"

#include <utility>

namespace {
std::string RandomDigit() { return std::to_string(MathHelper::RandomInt(0, 9, true)); }
}  // namespace

void LuckyCatAutoScroll::Trigger(std::string_view inName) {
  if (Animator) Animator->SetTrigger(inName);
}

void LuckyCatAutoScroll::Play(std::string inDigit, float inDuration, std::function<void()> inCallback) {
  if (!inCallback) return;
  StartCoroutine(ProcessPlay(std::move(inDigit), inDuration, std::move(inCallback)));
}

engine::Task LuckyCatAutoScroll::ProcessPlay(std::string inDigit, float inDuration, std::function<void()> inCallback) {
  float elapsed = 0;
  while (true) {
    EngineHelper::SetTextValue(Value1.get(), RandomDigit());
    EngineHelper::SetTextValue(Value2.get(), RandomDigit());
    // Time is counted in whole passes, so the turn rounds up: 2.3 s takes 12 passes, about 2.4 s.
    if (elapsed >= inDuration) break;
    Trigger("Scroll");
    elapsed += kPass;
    co_yield engine::WaitForSeconds{kPass};
  }
  Trigger("ScrollEnd");
  EngineHelper::SetTextValue(Value1.get(), inDigit);
  // Only Value1 carries the result; Value2 ends on another random digit.
  EngineHelper::SetTextValue(Value2.get(), RandomDigit());
  inCallback();
}

void LuckyCatAutoScroll::Update() {
  if (!Test) return;
  // Cleared before playing, so one toggle gives one turn.
  Test = false;
  Play("0", 3.0f, [] { engine::Log::Info("ScorllENd"); });
}
