#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

// The connecting overlay. Screens and managers show it under a flag naming
// their work ("BuyItem", "Summon", ...) before a request or a slow load and
// hide it under the same flag when done; it stays while any flag is pending,
// and hides itself, forgetting the flags, DefaultTimeout seconds of real time
// after it was last shown (so it runs on while the game is paused). The empty
// flag adds nothing: a Hide with it hides only when no flag is pending.
//
// The one overlay hangs under the top canvas of the panel registry; before
// there is one, Show and Hide do nothing. It dies with its canvas, and the next
// Show or Hide makes a new one.
//
// Main thread only.
class ConnectionUI : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "ConnectionUI";
  // The overlay's template in the application's resource folder.
  static constexpr const char* Name = "UI/ConnectionUI";
  static constexpr float DefaultTimeout = 30;

  static void Show(std::string_view inFlag = {});
  static void Hide(std::string_view inFlag = {});
  // Creates the overlay when a top canvas exists and there is none yet; null
  // while there is no panel registry (or the template cannot be loaded).
  static ConnectionUI* Instance();
  // The overlay exists and is active.
  static bool IsShow();

  // The instance steps behind Show and Hide.
  void _show(std::string_view inFlag);
  void _hide(std::string_view inFlag);

  // One entry per pending reason; the same flag may stand several times.
  std::vector<std::string> FlagList;
  // The real time (seconds since start) at which the overlay hides itself.
  float LastShowTime = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ConnectionUI> _instance;
};
