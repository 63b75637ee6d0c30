#pragma once

#include <string_view>

// The attribution service. The game calls neither operation.
//
// Static only; main thread only.
class AdjustManager {
 public:
  // A persistent scene object carrying the service's component.
  static void start();
  // Tracks the event of the token; an empty token sends nothing.
  static void sendEvent(std::string_view inToken);
};
