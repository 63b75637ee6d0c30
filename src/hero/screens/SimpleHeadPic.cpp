#include "hero/screens/SimpleHeadPic.h"

void SimpleHeadPic::RefreshSelfIcon() {}
