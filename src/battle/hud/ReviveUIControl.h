#pragma once

#include <cstdint>
#include <string_view>

// The paid revive panel (template "UI/Stage/ReviveUIControl"). So far it
// counts the times it was asked to open; the panel, the revive through the
// battle root and the refusal come with the HUD.
class ReviveUIControl {
 public:
  static constexpr std::string_view PanelPath = "UI/Stage/ReviveUIControl";

  static void ShowPanel() { ++s_ShowCount; }
  static int32_t ShowCount() { return s_ShowCount; }
  static void ResetForTests() { s_ShowCount = 0; }

 private:
  static inline int32_t s_ShowCount = 0;
};
