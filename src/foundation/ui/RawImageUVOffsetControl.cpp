/*
 * Works out the raw image's texture offset afresh from total game time on each update, so no
 * rounding error builds up.
 */
#include "foundation/ui/RawImageUVOffsetControl.h"

#include "engine/runtime/Time.h"

void RawImageUVOffsetControl::Update() {
  engine::RawImage* image = RawImage.get();
  if (!image) return;
  const float time = engine::Time::time();
  image->uvRect = engine::Rect(time * scrollSpeedX, time * scrollSpeedY, image->uvRect.width, image->uvRect.height);
}
