/*
 * Shows a stage's name on a button and hands clicks, registered by name, to the owner's OnClick.
 */
#include "battle/stage/StageLinkObject.h"

#include "engine/ui/UIEvent.h"
#include "tables/catalogue/SceneStaticData.h"

void StageLinkObject::RegisterHandlers() {
  engine::UIHandlers::Register("OnButtonClick", &StageLinkObject::OnButtonClick);
}

void StageLinkObject::SetData(::SceneStaticData* inStaticData) {
  if (SceneStaticData == inStaticData) return;
  if (SceneStaticData && inStaticData && SceneStaticData->ID == inStaticData->ID) return;
  SceneStaticData = inStaticData;
  if (Name && inStaticData) Name->text = inStaticData->SceneName();
}

void StageLinkObject::OnButtonClick() {
  // Passes itself, so one owner callback can serve several buttons; without OnClick nothing
  // happens.
  if (OnClick) OnClick(this);
}
