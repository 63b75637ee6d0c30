/*
 * Draws one stage row and keeps its sprites and scale up to date. Binding a stage stores its id
 * and sets the marks at once, while the element and chip sprites arrive later through callbacks
 * that check whether they still suit the row, which may show another stage by then. Update repeats
 * both requests and eases the scale towards the target that selection sets. The active state of
 * HideObj is also what makes a tap count or not.
 */
#include "lobby/stages/AdventureSubListObject.h"

#include "app/GameControl.h"
#include "battle/model/SceneData.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneClassStaticData.h"

#include <string>

namespace {

using eType = SceneStaticData::eType;

// Story, tutorial and skill-test rows have no stars, energy or element.
bool IsSpecial(eType inType) { return inType == eType::Story || inType == eType::Tutorial || inType == eType::SkillTest; }

}  // namespace

SceneStaticData* AdventureSubListObject::GetSceneStaticData() const {
  return SceneStaticData::GetStaticData(_SceneID);
}

const ::SceneData* AdventureSubListObject::SceneData() const {
  // Null stands for no stage, no account and no record alike; the drawing code treats them all as
  // a stage not yet reached.
  if (_SceneID.empty() || GameControl::IsNotInit_ForBot()) return nullptr;
  const AccountData* account = GameControl::Instance()->AccountData();
  return account ? account->GetSceneData(_SceneID) : nullptr;
}

bool AdventureSubListObject::Select() const { return SelectObj && SelectObj->activeSelf(); }

void AdventureSubListObject::SetSelect(bool inSelect) {
  EngineHelper::SetActivity(SelectObj.get(), inSelect);
  // Sets only the goal; Update moves the row there over the following frames.
  TargetScale = inSelect ? SelectScale : 1.0f;
}

void AdventureSubListObject::SetSceneStaticData(SceneStaticData* inStage) {
  // The id goes first because SceneData, RequestElement and RequestChip all read the stage through
  // it. Null forgets the id and leaves the drawing as it was.
  _SceneID = inStage ? inStage->ID : std::string();
  if (!inStage) return;
  const eType type = inStage->Type();
  const ::SceneData* record = SceneData();
  EngineHelper::SetTextValue(TitleText.get(), inStage->SceneName());
  DrawBackgrounds(*inStage);

  EngineHelper::SetActivity(Elem.get(), !IsSpecial(type));
  RequestElement();
  EngineHelper::SetActivity(TitleIcon_Story.get(), type == eType::Story);
  EngineHelper::SetActivity(TitleIcon_Teaching.get(), type == eType::Tutorial);
  EngineHelper::SetActivity(TitleIcon_TestSkill.get(), type == eType::SkillTest);

  EngineHelper::SetActivity(StarObj.get(), !IsSpecial(type));
  const int stars = record ? record->Star() : 0;
  int k = 1;
  // With 2 stars the first two images get the earned colour and the third the other one. The
  // counter advances past a missing image too, so the rest keep their places.
  for (engine::Image* star : {Star1.get(), Star2.get(), Star3.get()}) {
    if (star) star->color = stars >= k ? StarGetColor : StarNoColor;
    ++k;
  }
  EngineHelper::SetActivity(ClearObj.get(), false);

  EngineHelper::SetActivity(EnergyObj.get(), !IsSpecial(type));
  EngineHelper::SetTextValue(EnergyText.get(), std::to_string(record ? inStage->GetEnergy(record, 1)
                                                                     : inStage->GetEnergy(nullptr, 1)));

  const ItemStaticData* chip = ItemStaticData::GetStaticData(inStage->ProtectionItem);
  EngineHelper::SetActivity(ChipObject.get(), chip != nullptr);
  RequestChip();

  EngineHelper::SetActivity(NewObj.get(), false);
  // A stage without a record is covered, story stages included; tutorial and skill-test stages are
  // open without one.
  EngineHelper::SetActivity(HideObj.get(), !record && type != eType::Tutorial && type != eType::SkillTest);
  // Binding drops the selection, so a row that should be selected has to be marked after this
  // call.
  SetSelect(false);
}

void AdventureSubListObject::DrawBackgrounds(SceneStaticData& inStage) {
  const eType type = inStage.Type();
  EngineHelper::SetActivity(Bg_Normal.get(), type == eType::Normal || type == eType::SideStoryNormal);
  EngineHelper::SetActivity(Bg_Elite.get(), type == eType::Elite || type == eType::SideStoryElite);
  EngineHelper::SetActivity(Bg_Story.get(), type == eType::Story);
  EngineHelper::SetActivity(Bg_Teaching.get(), type == eType::Tutorial);
  EngineHelper::SetActivity(Bg_TestSkill.get(), type == eType::SkillTest);
  if (type == eType::Story) {
    const SceneClassStaticData* chapter = SceneClassStaticData::GetStaticData(inStage.ClassID);
    if (chapter && !chapter->StoryBg.empty()) ItemIconControl::GetIconSrpite(chapter->StoryBg, Bg_Story.get(), &_IconAsync);
  }
  // Special types are never drawn as boss stages: they get the normal title background and neither
  // element background.
  const bool boss = !IsSpecial(type) && inStage.IsBossBattle();
  EngineHelper::SetActivity(TitleBg_Normal.get(), !boss);
  EngineHelper::SetActivity(ElemBg_Normal.get(), !IsSpecial(type) && !boss);
  EngineHelper::SetActivity(TitleBg_Boss.get(), boss);
  EngineHelper::SetActivity(ElemBg_Boss.get(), boss);
}

void AdventureSubListObject::RequestElement() {
  SceneStaticData* stage = GetSceneStaticData();
  if (!stage || IsSpecial(stage->Type()) || !Elem) return;
  const std::vector<SceneStaticData::Element>& elements = stage->BossTypeList();
  if (elements.empty()) return;
  const engine::Ref<AdventureSubListObject> self(this);
  ItemIconControl::GetIconElementSprites(
      elements.front(), [self](SceneStaticData::Element inElement, std::shared_ptr<engine::Sprite> inSprite) {
        // The row may have been rebound since the request. The first element is compared and not
        // the stage id, so the sprite is still used when the new stage has the same one.
        if (!self || !inSprite || !self->Elem) return;
        SceneStaticData* now = self->GetSceneStaticData();
        if (!now || IsSpecial(now->Type())) return;
        const std::vector<SceneStaticData::Element>& current = now->BossTypeList();
        if (current.empty() || current.front() != inElement) return;
        self->Elem->sprite = std::move(inSprite);
      });
}

void AdventureSubListObject::RequestChip() {
  const SceneStaticData* stage = GetSceneStaticData();
  const ItemStaticData* chip = stage ? ItemStaticData::GetStaticData(stage->ProtectionItem) : nullptr;
  if (!chip || !ChipIcon) return;
  const engine::Ref<AdventureSubListObject> self(this);
  ItemIconControl::GetItemIconSprite(chip, [self](const ItemStaticData* inRow, std::shared_ptr<engine::Sprite> inSprite) {
    if (!self || !inRow || !inSprite || !self->ChipIcon) return;
    const SceneStaticData* now = self->GetSceneStaticData();
    // Drops an icon that arrives after the row has moved on to a stage with a different item.
    if (!now || now->ProtectionItem != inRow->ID) return;
    self->ChipIcon->sprite = std::move(inSprite);
  });
}

void AdventureSubListObject::Update() {
  if (engine::RectTransform* rect = Rect.get()) {
    const engine::Vector3 goal = engine::Vector3::one() * TargetScale;
    // Covers a share of the remaining distance each frame: at 0.02 seconds the share is 0.4, so a
    // goal of 1.2 takes the scale from 1 to 1.08 and then to 1.128.
    rect->transform()->SetLocalScale(
        engine::Vector3::Lerp(rect->transform()->localScale(), goal, engine::Time::deltaTime() * 20));
  }
  // Asking again each frame makes up for an answer that came back empty or was dropped as
  // outdated.
  RequestElement();
  RequestChip();
}

void AdventureSubListObject::OnClick() {
  // A row without a HideObj counts as open.
  if (HideObj && HideObj->activeSelf()) return;
  if (onClick) onClick(this);
}
