/*
 * Holds the one hook set; Reset empties it in place, so references stay valid.
 */
#include "app/LoginServices.h"

LoginServices& LoginServices::Current() {
  static LoginServices services;
  return services;
}

void LoginServices::Reset() { Current() = LoginServices{}; }
