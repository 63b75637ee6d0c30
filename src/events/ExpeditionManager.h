#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <optional>
#include <string_view>

class AccountManager;

// The expedition mode of one login.
// Owned by the account root it is made with. Main thread only.
class ExpeditionManager {
 public:
  // The stage types whose heroes carry their HP from one stage to the next.
  static constexpr int ExpeditionSceneType = 16;
  static constexpr int AbyssSceneType = 17;

  explicit ExpeditionManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The heroes' remaining HP fractions by hero id, from the expedition
  // record and the abyss player record; none until that record is had.
  std::optional<InsertionOrderedMap<float>> ExpeditionRoleHP;
  std::optional<InsertionOrderedMap<float>> AbyssRoleHP;

  // The hero's remaining HP fraction in the mode of that stage type: 1 for
  // a hero the mode's record does not list, 0 without the record or for a
  // stage type that carries no HP.
  float GetRoleHPRateByScene(int inSceneType, std::string_view inRoleID) const;
};
