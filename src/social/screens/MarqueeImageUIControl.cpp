/*
 * Puts the next picture into one of two holders whenever the game clock reaches the due time, then
 * switches to the other holder.
 */
#include "social/screens/MarqueeImageUIControl.h"

#include "engine/ui/Image.h"
#include "foundation/core/TimeHelper.h"

#include <chrono>

DateTime MarqueeImageUIControl::Now() { return TimeHelper::NowTime(); }

void MarqueeImageUIControl::Update() {
  if (TextureList.empty()) return;
  const DateTime now = Now();
  if (NextChangeTime > now) return;
  // TextureList is public and may have been swapped for a shorter one, so an index outside it
  // starts over.
  if (NextIndex < 0 || NextIndex >= static_cast<int>(TextureList.size())) NextIndex = 0;
  engine::RawImage* holder = Change1 ? MarqueeImage1.get() : MarqueeImage2.get();
  if (holder) holder->texture = TextureList[static_cast<std::size_t>(NextIndex)];
  NextIndex = (NextIndex + 1) % static_cast<int>(TextureList.size());
  Change1 = !Change1;
  // Counted from now, so a long pause leads to one change, not several in a row.
  NextChangeTime = now + std::chrono::duration_cast<DateTime::Ticks>(std::chrono::duration<double>(ChangeTime));
}
