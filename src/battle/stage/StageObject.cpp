/*
 * Fills a stage button from its table row and the account's record of that stage, and passes
 * clicks on to the owning screen. The record decides most marks: without one the button is locked
 * and starless. SetData sets the Lock object, and OnClick later reads that same object instead of
 * asking the account again.
 */
#include "battle/stage/StageObject.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "engine/ui/UIEvent.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>

void StageObject::RegisterHandlers() { engine::UIHandlers::Register("OnClick", &StageObject::OnClick); }

void StageObject::SetData(::SceneStaticData* inStaticData) {
  if (!inStaticData) return;
  SceneStaticData = inStaticData;
  // Icons are hidden first because a button can be refilled, and a story stage or a shorter
  // element list would otherwise leave old ones showing.
  for (const engine::Ref<engine::Image>& icon : TypeList)
    if (icon) icon->gameObject()->SetActive(false);

  const bool isStory = inStaticData->Type() == ::SceneStaticData::eType::Story;
  if (TypeText) TypeText->text = std::string(isStory ? kStoryText : kBattleText);
  if (!isStory) {
    const auto& elements = inStaticData->BossTypeList();
    // The smallest limit wins: five elements and four icons still show three.
    const size_t shown = std::min({elements.size(), TypeList.size(), kMaxElementIcons});
    for (size_t i = 0; i < shown; ++i) {
      engine::Image* icon = TypeList[i].get();
      if (!icon) continue;
      ItemIconControl::GetIconElementSprites(elements[i], icon, nullptr);
      icon->gameObject()->SetActive(true);
    }
  }
  if (TitleImage) TitleImage->color = isStory ? kStoryTint : kBattleTint;

  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // No game, no account and no record all end up as null here, and the button then shows as
  // locked.
  const SceneData* record = account ? account->GetSceneData(inStaticData->ID) : nullptr;

  if (Name) Name->text = inStaticData->SceneName();
  if (Star) Star->SetActive(record && !isStory);
  const int stars = record ? record->Star() : 0;
  for (size_t i = 0; i < GetStar.size(); ++i)
    if (GetStar[i]) GetStar[i]->SetActive(record && static_cast<int>(i) < stars);
  if (Clear) Clear->SetActive(record && stars == 3 && isStory);
  if (Lock) Lock->SetActive(!record);
  if (Select) Select->SetActive(false);
  if (LevelValue) LevelValue->text = std::to_string(inStaticData->MinLevel);
  if (Energy) Energy->text = std::to_string(inStaticData->GetEnergy(record, 1));
}

void StageObject::OnClick() {
  if (Lock && Lock->activeSelf()) return;
  if (onClick) onClick(this);
}
