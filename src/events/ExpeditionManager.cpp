#include "events/ExpeditionManager.h"

ExpeditionManager::ExpeditionManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

float ExpeditionManager::GetRoleHPRateByScene(int inSceneType, std::string_view inRoleID) const {
  const std::optional<InsertionOrderedMap<float>>* record = inSceneType == ExpeditionSceneType ? &ExpeditionRoleHP
                                                            : inSceneType == AbyssSceneType    ? &AbyssRoleHP
                                                                                               : nullptr;
  if (!record || !record->has_value()) return 0.0f;
  const float* rate = (*record)->Find(inRoleID);
  return rate ? *rate : 1.0f;
}
