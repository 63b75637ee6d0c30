#include "events/daily/DailyDrawScreens.h"

#include "events/LittleMaryUIPanel.h"

void DailyDrawScreens::RegisterTypes() { LittleMaryUIPanel::RegisterTypes(); }
