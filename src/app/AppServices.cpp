#include "app/AppServices.h"

AppServices& AppServices::Current() {
  static AppServices services;
  return services;
}

void AppServices::Reset() { Current() = AppServices{}; }
