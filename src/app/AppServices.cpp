#include "app/AppServices.h"

#include "foundation/core/HookRegistry.h"
// The request hooks carry these records; walking the hooks needs them whole.
#include "startup/AccountManager.h"

AppServices& AppServices::Current() {
  static AppServices services;
  return services;
}

GAME_HOOK_SERVICES(AppServices);

void AppServices::Reset() { Current() = AppServices{}; }
