#include "quests/TeachingControl.h"

#include "engine/core/Log.h"

void TeachingControl::StartTeach(std::string_view inTeachingID) {
  engine::Log::Infof("[TeachingControl] StartTeach {}: not due", inTeachingID);
}

void TeachingControl::ResetNowTeachingID() {}
