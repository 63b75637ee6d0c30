#include "battle/stage/StageControl.h"

#include "app/GameControl.h"

StageControl* StageControl::Current() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->StageControl.get();
}
