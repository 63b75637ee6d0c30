/*
 * Both functions fetch the MiscSetting instance and discard it.
 */
#include "sdk/FirebaseHelp.h"

#include "app/MiscSetting.h"

void FirebaseHelp::Start() { (void)MiscSetting::Instance(); }
void FirebaseHelp::UnsubscribeAll() { (void)MiscSetting::Instance(); }
