/*
 * Fills the room screens' tiles and cards from a table row: each setter keeps the row pointer, not
 * a copy, and rewrites its texts, a null row turning them into empty strings.
 */
#include "online/rooms/ActivityUIControl.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

void ActivityUIControl::SetActivityStaticData(const ::ActivityStaticData* inRow) {
  m_ActivityStaticData = inRow;
  EngineHelper::SetTextValue(Name.get(), inRow ? inRow->NameText() : std::string());
  EngineHelper::SetTextValue(RewardInfo.get(), inRow ? inRow->RewardInfoText() : std::string());
}

void DayActivitySceneUI::SetSceneStaticData(const ::SceneStaticData* inRow) {
  m_SceneStaticData = inRow;
  EngineHelper::SetTextValue(Name.get(), inRow ? inRow->SceneName() : std::string());
  // A row with MinLevel 10 and MaxLevel 20 reads "10-20"; equal bounds still print both numbers.
  EngineHelper::SetTextValue(
      Level.get(), inRow ? std::to_string(inRow->MinLevel) + "-" + std::to_string(inRow->MaxLevel) : std::string());
  EngineHelper::SetTextValue(FightValue.get(), inRow ? std::to_string(inRow->MinFightValue) : std::string());
}
