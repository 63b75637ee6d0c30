#include "engine/platform/Vibration.h"

namespace engine {

namespace {
int& Count() {
  static int count = 0;
  return count;
}
}  // namespace

void Vibration::Vibrate() { ++Count(); }
int Vibration::count() { return Count(); }
void Vibration::Reset() { Count() = 0; }

}  // namespace engine
