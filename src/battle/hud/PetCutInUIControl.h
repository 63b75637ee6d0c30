#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

// The full-screen picture played when the controlled hero's pet casts its
// skill. At most one shows at a time; requests while one shows are dropped.
//
// Main thread only.
class PetCutInUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetCutInUIControl";

  // True from a request until its copy is gone or its template failed.
  static inline bool IsShow = false;

  // Plays the pet's cut-in; nothing for a pet without one.
  static void ShowPanel(const std::string& inPetID);
  // Loads the pet's cut-in template ahead of its first use.
  static void PreloadPrefab(const std::string& inPetID);
};
