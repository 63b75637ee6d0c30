/*
 * Draws one chapter cell from the tables and the player's account. The chapter is held only as an
 * id, so each redraw looks up its row again and then derives the marks from the account's stage
 * records: no normal and no story record means locked, a normal record brings the star count and
 * the reward dot, and a story record alone can bring only the new mark. The lock object's active
 * state is also what a tap is judged by, so a cell has to be redrawn before its taps mean
 * anything.
 */
#include "lobby/stages/AdventureListObject.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/stages/AdventureStars.h"
#include "startup/model/AccountData.h"

#include <string>

namespace {

bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }

}  // namespace

// An unset optional means no chapter; an empty string in it is a real id and is looked up like the
// others.
const SceneClassStaticData* AdventureListObject::StaticData() const {
  return _ClassID ? SceneClassStaticData::GetStaticData(*_ClassID) : nullptr;
}

void AdventureListObject::SetStaticData(const SceneClassStaticData* inStaticData) {
  // The texts and marks stay as last drawn, but OnClick then finds no chapter and does nothing.
  if (!inStaticData) {
    _ClassID.reset();
    return;
  }
  _ClassID = inStaticData->ClassID;
  Refresh();
}

bool AdventureListObject::Select() const { return Shown(SelectObj); }

void AdventureListObject::SetSelect(bool inSelect) {
  EngineHelper::SetActivity(SelectObj.get(), inSelect);
  EngineHelper::SetActivity(DisableObj.get(), !inSelect);
}

void AdventureListObject::Refresh() {
  const SceneClassStaticData* chapter = StaticData();
  if (!chapter) return;
  EngineHelper::SetTextValue(TitleText.get(), chapter->Title());
  EngineHelper::SetTextValue(SubTitleText.get(), chapter->SubTitle());
  ItemIconControl::GetIconSrpite(chapter->Bg, Bg.get(), &_IconAsync);

  // The chapter with the empty id has no lock, stars or rewards. With the lock hidden it is open
  // to taps whatever the account holds.
  if (chapter->ClassID.empty()) {
    for (engine::GameObject* mark : {LockObj.get(), NewObj.get(), ClearObj.get(), Star.get(), RemindObj.get()})
      EngineHelper::SetActivity(mark, false);
    if (StarText) EngineHelper::SetActivity(StarText->gameObject(), false);
    return;
  }

  AccountData* account = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  const std::string versionInfo = account ? account->VersionControlInfo : std::string();
  const SceneStaticData::eType normalType = chapter->SceneNormalType();
  const int total = SceneStaticData::GetClassTotalStar(chapter->ClassID, normalType, versionInfo);
  // Back to the zero-star state first: the cell may still carry another chapter's marks, and the
  // branches below set only those that apply to them.
  EngineHelper::SetActivity(Star.get(), true);
  if (StarText) EngineHelper::SetActivity(StarText->gameObject(), true);
  EngineHelper::SetTextValue(StarText.get(), "0/" + std::to_string(total));
  EngineHelper::SetActivity(RemindObj.get(), false);
  EngineHelper::SetActivity(ClearObj.get(), false);
  EngineHelper::SetActivity(NewObj.get(), false);

  bool anyNormal = false;
  const SceneData* story = nullptr;
  if (account) {
    for (const SceneData& record : account->Scenes) {
      const SceneStaticData* row = record.StaticData();
      if (!row || row->ClassID != chapter->ClassID) continue;
      if (row->Type() == normalType) anyNormal = true;
      else if (!story && row->Type() == SceneStaticData::eType::Story) story = &record;
    }
  }
  EngineHelper::SetActivity(LockObj.get(), !anyNormal && !story);

  if (anyNormal) {
    const int earned = AdventureStars::Earned(*account, chapter->ClassID, normalType);
    EngineHelper::SetTextValue(StarText.get(), std::to_string(earned) + "/" + std::to_string(total));
    EngineHelper::SetActivity(NewObj.get(), earned == 0);
    // With a total of 12, 0 earned shows the new mark, 3 shows neither mark and 12 shows the
    // cleared one.
    EngineHelper::SetActivity(ClearObj.get(), earned == total);
    const SceneClassStarRewardStaticData* ladder =
        SceneClassStarRewardStaticData::GetStaticData(chapter->ClassID, normalType);
    // Without a ladder the dot keeps the hidden state set above.
    if (!ladder) return;
    EngineHelper::SetActivity(RemindObj.get(), AdventureStars::HasClaimableStep(*account, *ladder, earned));
    return;
  }
  // Reached without a normal record only. A locked chapter has no story record either, so the null
  // test keeps the new mark off it.
  EngineHelper::SetActivity(NewObj.get(), story && story->Star() == 0);
}

void AdventureListObject::OnClick() {
  if (Shown(LockObj)) return;
  const SceneClassStaticData* chapter = StaticData();
  if (chapter && onClick) onClick(*chapter);
}
