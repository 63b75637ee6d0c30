/*
 * Turns an authored marker into one main character and up to two linked ones. The group task runs
 * the single-character task for each id in turn; that task checks the table row, resolves a
 * template name, waits for the level's answer and hands the template to the synchronous overload,
 * which clones and configures the object. Linked characters come after the main one because they
 * need its bones and its CharacterControl as host. ModelScale, _LoadName and _StaticID are shared
 * by the whole group, so a creation starts from what the one before it left there.
 */
#include "battle/scene/MonsterBornControl.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"

#include <charconv>
#include <memory>
#include <utility>

namespace {

// The decimal id of a linked character, or -1 when the text is no whole
// number.
int32_t ParseID(const std::string& inText) {
  int32_t value = 0;
  const char* end = inText.data() + inText.size();
  const auto [ptr, ec] = std::from_chars(inText.data(), end, value);
  // Both tests count: "12x" parses to 12 but stops before end, while "99999999999" uses up its
  // digits and reports out of range. Either way the answer is -1.
  return ec == std::errc() && ptr == end && !inText.empty() ? value : -1;
}

std::string TrimmedModelName(const CharacterStaticData& inRow) {
  return std::string(DataTable::TrimWhiteSpace(inRow.MODEL_NAME));
}

// Pre-order over the object and its active descendants.
engine::Transform* FindActiveNode(engine::Transform* inNode, const std::string& inName) {
  // The start object is compared without an active check. An inactive child is skipped with its
  // whole subtree, so an active node below it is not found either.
  if (inNode->gameObject()->name() == inName) return inNode;
  for (int i = 0; i < inNode->childCount(); ++i) {
    engine::Transform* child = inNode->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (engine::Transform* found = FindActiveNode(child, inName)) return found;
  }
  return nullptr;
}

}  // namespace

// Compares text, so "01001" is not the main id 1001. A linked id with the same text does count as
// the main one.
bool MonsterBornControl::IsMainID(const std::string& inCharacterStaticID) const {
  return inCharacterStaticID == std::to_string(CharacterStaticID);
}

engine::Task MonsterBornControl::CreateCharacterByLinkSetting(
    bool dropItem, std::function<void(std::vector<engine::GameObject*>)> inCallback) {
  // Held as Refs because later creations suspend this task: a character destroyed meanwhile tests
  // false in answer and drops out of the list.
  std::vector<engine::Ref<engine::GameObject>> made;
  auto answer = [&made, &inCallback] {
    std::vector<engine::GameObject*> list;
    for (const engine::Ref<engine::GameObject>& object : made)
      if (object) list.push_back(object.get());
    if (inCallback) inCallback(std::move(list));
  };

  engine::Ref<engine::GameObject> main;
  co_yield CreateCharacter(std::to_string(CharacterStaticID), [&main](engine::GameObject* inObject) { main = inObject; });
  if (!main) {
    answer();
    co_return;
  }
  CharacterControl* host = main->GetComponent<CharacterControl>();
  if (host) host->IsDropItem = dropItem;
  SetAI(main.get(), FSMAISetting);
  made.push_back(main);

  struct Linked {
    const std::string* id;
    const std::string* bone;
    const std::shared_ptr<AIStateContainer>* graph;
  };
  // The entries point at the fields, so an id is read when its turn comes. A linked character that
  // fails is skipped without ending the loop.
  for (const Linked& link : {Linked{&SubCharacterStaticID_1, &SubCharacterBindBoneName_1, &SubFSMAISetting_1},
                             Linked{&SubCharacterStaticID_2, &SubCharacterBindBoneName_2, &SubFSMAISetting_2}}) {
    engine::Ref<engine::GameObject> sub;
    co_yield CreateCharacter(*link.id, [&sub](engine::GameObject* inObject) { sub = inObject; });
    if (!sub) continue;
    ProcessBindBone(main.get(), sub.get(), *link.bone);
    made.push_back(sub);
    if (CharacterControl* character = sub->GetComponent<CharacterControl>()) character->HostCharacter = host;
    SetAI(sub.get(), *link.graph);
  }
  answer();
}

// The graph is shared with the point, not copied. Without one, no component is added and an
// existing one keeps its graph.
void MonsterBornControl::SetAI(engine::GameObject* inObject, const std::shared_ptr<AIStateContainer>& inGraph) {
  if (!inObject || !inGraph) return;
  FSMAIControl* ai = inObject->GetComponent<FSMAIControl>();
  if (!ai) ai = inObject->AddComponent<FSMAIControl>();
  ai->AIContainer = inGraph;
}

// The id and the callback are taken by value so that the coroutine frame owns them while the task
// is suspended.
engine::Task MonsterBornControl::CreateCharacter(std::string inCharacterStaticID,
                                                 std::function<void(engine::GameObject*)> inCallback) {
  auto answer = [&inCallback](engine::GameObject* inObject) {
    if (inCallback) inCallback(inObject);
  };
  // Must come before LoadName, which keeps the last resolved name for an id without a row: "9999"
  // would otherwise load the previous character's template.
  if (!CharacterStaticData::GetStaticData(inCharacterStaticID)) {
    answer(nullptr);
    co_return;
  }
  const std::string name = IsMainID(inCharacterStaticID) ? LoadName(true, "") : LoadName(false, inCharacterStaticID);
  BattleStageControl* battle = BattleStageControl::Instance();
  engine::Ref<LevelDesignControl> level = battle ? battle->LevelDesignControl.get() : nullptr;
  if (!level) {
    answer(nullptr);
    co_return;
  }
  // The template is used within its answer; the point may have gone while
  // it loaded.
  engine::Ref<MonsterBornControl> self = this;
  engine::Ref<engine::GameObject> made;
  co_yield level->GetMonsterPrefab(name, [&](const engine::GameObject* inPrefab) {
    if (self) made = self->CreateCharacter(inCharacterStaticID, inPrefab);
  });
  answer(made.get());
}

engine::GameObject* MonsterBornControl::CreateCharacter(const std::string& inCharacterStaticID,
                                                        const engine::GameObject* inPrefab) {
  // Checked again because this overload can also be called directly, with a template the caller
  // already holds.
  if (!inPrefab || !CharacterStaticData::GetStaticData(inCharacterStaticID)) return nullptr;
  engine::Transform* point = transform();
  const engine::Vector3 position = point->position();
  const engine::Quaternion rotation = point->rotation();
  engine::GameObject* object =
      FileSystem::InstantiateObject(inPrefab, position - engine::Vector3{0, kHiddenDepth, 0}, rotation);
  if (!object) return nullptr;
  object->transform()->SetParent(point, false);
  object->transform()->SetLocalPosition(position - engine::Vector3{0, kHiddenDepth, 0});
  object->transform()->SetLocalRotation(rotation);
  object->set_name(gameObject()->name());

  if (ModelScale <= 0) ModelScale = 1;
  // The drift adds up in the point's own field. A group of three starting at 1 gives its last
  // character a size between 0.85 and 1.15.
  if (!IsBoss) ModelScale += MathHelper::RandomFloat(-kScaleDrift, kScaleDrift);
  // Only the template's x scale is used, for all axes: a template of (2, 3, 4) with ModelScale 1.4
  // becomes 2.8 on each.
  const float scale = ModelScale * inPrefab->transform()->localScale().x;
  object->transform()->SetLocalScale({scale, scale, scale});

  const bool isMain = IsMainID(inCharacterStaticID);
  if (CharacterControl* character = object->GetComponent<CharacterControl>()) {
    character->ModelScale = ModelScale;
    character->EffectScale = EffectScale;
    // "0" is the text of an unset CharacterStaticID; it leaves the template's own id in place.
    if (!inCharacterStaticID.empty() && inCharacterStaticID != "0") character->CharacterStaticID = inCharacterStaticID;
    if (HitUIHeight > 0) character->HitUIHeight = HitUIHeight;
    if (BloodUIHeight > 0) character->BloodUIHeight = BloodUIHeight;
    character->HPBerLayerCount = HPBerLayerCount;
    if (RepulseFriction > 0) character->set_RepulseFriction(RepulseFriction);
    character->m_Rotation = rotation;
    // Sets the world rotation, replacing the local one given above. Under a point turned by 90
    // degrees, a local turn of 90 would face 180; this brings it back to 90.
    object->transform()->SetRotation(rotation);
    character->AlwaysCanUseSkill = AlwaysCanUseSkill;
    if (auto* skill = object->GetComponent<CharacterSkillControl>()) skill->InitScale = ModelScale;
    character->InitVisible = InitVisible;
    character->IsSetEnterState = IsSetEnterState;
    character->DeadBodyVisiable = DeadBodyVisiable;
    character->IsBoss = isMain && IsBoss;
    // The point's real position, without the kHiddenDepth offset the object itself has now.
    character->BornPosition = position;
    character->BornRotation = rotation;
    character->BornEffect = BornEffect;
    character->BornEffectTime = BornEffectTime;
    character->BornEffectOffset = BornEffectOffset;
    character->BornStatusID = BornStatusID;
    character->CharacterNameID = CharacterNameID;
    character->AddTime = AddTime;
    character->IsMonster = true;

    // A boss gets the HUD's boss bar when its wave sets it up.
    BattleStageControl* battle = BattleStageControl::Instance();
    // Runs after the height override, so the bar gets the final BloodUIHeight. IsBoss is the
    // point's flag here, so a boss's linked characters get no bar either.
    if (ShowBloodUI && !IsBoss && battle && battle->BattleHUDControl) {
      BloodControl* bar = battle->BattleHUDControl->CreateBloodUI(character, character->BloodUIHeight);
      character->BloodUI = bar;
      if (bar) {
        bar->IsAlwaysShow = IsAlwaysShowBloodUI;
        bar->SetName(character->CharacterName());
        bar->gameObject()->SetActive(IsAlwaysShowBloodUI);
      }
    }
    if (!ModelEffects.empty()) character->ModelEffects = ModelEffects;
    if (BornSound) character->BornSoundName = BornSound->name;
  }
  ReplaceMaterials(object);
  return object;
}

void MonsterBornControl::ReplaceMaterials(engine::GameObject* inObject) const {
  if (ModelNewMaterialList.empty()) return;
  for (engine::SkinnedMeshRenderer* part : inObject->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) {
    const std::shared_ptr<engine::Material> current = part->sharedMaterial();
    const std::shared_ptr<engine::Texture2D> texture = current ? current->mainTexture() : nullptr;
    // A part without a main texture is left alone; otherwise its null texture would equal that of
    // a replacement without one.
    if (!texture) continue;
    for (const std::shared_ptr<engine::Material>& replacement : ModelNewMaterialList) {
      if (replacement && replacement->mainTexture() == texture) {
        part->set_sharedMaterial(replacement);
        break;
      }
    }
  }
}

std::string MonsterBornControl::LoadName(bool IsMainCharacter, const std::string& inCharacterID) {
  if (IsMainCharacter) {
    // The name is kept while the id stays the same, except in the editor, where it is resolved on
    // each call. A changed OverrideModelName therefore shows only after the id changes or a linked
    // lookup moves _StaticID.
    if (_StaticID != CharacterStaticID || _LoadName.empty() || engine::Application::isEditor()) {
      if (const CharacterStaticData* row = CharacterStaticData::GetStaticData(std::to_string(CharacterStaticID)))
        _LoadName = TrimmedModelName(*row);
      if (!OverrideModelName.empty()) _LoadName = OverrideModelName;
      _StaticID = CharacterStaticID;
    }
  } else {
    // Overwrites the shared name and id. After "1002", _StaticID is 1002, so the next call for
    // main id 1001 resolves again instead of returning the linked model.
    if (const CharacterStaticData* row = CharacterStaticData::GetStaticData(inCharacterID))
      _LoadName = TrimmedModelName(*row);
    _StaticID = ParseID(inCharacterID);
  }
  if (_LoadName.empty()) _LoadName = EmptyMonster;
  return _LoadName;
}

void MonsterBornControl::ProcessBindBone(engine::GameObject* ObjectBase, engine::GameObject* ObjectExtra,
                                         const std::string& inBindBoneName) {
  if (!ObjectBase || !ObjectExtra || inBindBoneName.empty()) return;
  engine::Transform* bone = FindActiveNode(ObjectBase->transform(), inBindBoneName);
  if (!bone) return;
  // Position and rotation are reset to sit exactly on the bone. The local scale is kept, so the
  // bone's own scale also affects the size.
  ObjectExtra->transform()->SetParent(bone, false);
  ObjectExtra->transform()->SetLocalPosition(engine::Vector3{});
  ObjectExtra->transform()->SetLocalRotation(engine::Quaternion{});
}
