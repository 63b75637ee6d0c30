#pragma once

#include "battle/ai/AIStateContainer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/EffectControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A spawn point of a level design: a marker inside a wave that turns into
// the wave's monster when the wave links its content. It makes one main
// character and up to two linked characters bound to bones of the main
// one's model, each from the template the character table names, and copies
// its authored looks and settings onto them. The object's name becomes the
// main character's name, its placement the characters' born placement.
//
// Used once: the wave destroys it after a group came back. The template
// name it resolved and the drifting ModelScale are all it keeps. Main
// thread only; its tasks run as part of the wave's.
class MonsterBornControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MonsterBornControl";
  // The template asked for when the table names no model.
  static constexpr std::string_view EmptyMonster = "EmptyMonster";
  // New characters are made this far below the point, out of sight until
  // the wave places them.
  static constexpr float kHiddenDepth = 15;
  // Each creation of a non-boss point changes the size by up to this much.
  static constexpr float kScaleDrift = 0.05f;

  // Authored.
  int32_t CharacterStaticID = 0;
  std::string SubCharacterStaticID_1;
  std::string SubCharacterStaticID_2;
  std::string SubCharacterBindBoneName_1;
  std::string SubCharacterBindBoneName_2;
  // Replaces the table's model for the main character.
  std::string OverrideModelName;
  bool InitVisible = true;
  bool IsSetEnterState = false;
  bool ShowBloodUI = true;
  bool IsAlwaysShowBloodUI = false;
  // A boss has no bar from here and keeps its size exactly.
  bool IsBoss = false;
  bool IsShowModelToUI = false;
  bool DeadBodyVisiable = false;
  int32_t AddTime = 0;
  // None keeps the model's own graph.
  std::shared_ptr<AIStateContainer> FSMAISetting;
  std::shared_ptr<AIStateContainer> SubFSMAISetting_1;
  std::shared_ptr<AIStateContainer> SubFSMAISetting_2;
  // 0 or less counts as 1.
  float ModelScale = 1;
  float EffectScale = -1;
  // These apply only when greater than 0.
  float RepulseFriction = -1;
  bool AlwaysCanUseSkill = false;
  float BloodUIHeight = -1;
  float HitUIHeight = -1;
  std::string CharacterNameID;
  engine::Ref<EffectControl> BornEffect;
  float BornEffectTime = 0.5f;
  engine::Vector3 BornEffectOffset;
  std::shared_ptr<engine::AudioClip> BornSound;
  std::string BornStatusID;
  std::string HPBarName;
  std::string HPBarBoneName;
  int32_t HPBerLayerCount = 1;
  std::vector<engine::Ref<EffectControl>> ModelEffects;
  // Matched to the model's materials by main texture.
  std::vector<std::shared_ptr<engine::Material>> ModelNewMaterialList;

  // Run time: the id _LoadName was resolved for.
  int32_t _StaticID = -1;
  std::string _LoadName;

  // The wave's entry: the main character (whose IsDropItem is dropItem),
  // then the first and the second linked character, each only if made. The
  // list is empty when no main character was made.
  engine::Task CreateCharacterByLinkSetting(bool dropItem,
                                            std::function<void(std::vector<engine::GameObject*>)> inCallback);
  // One character of the table id; the callback gets its object or none.
  engine::Task CreateCharacter(std::string inCharacterStaticID,
                               std::function<void(engine::GameObject*)> inCallback);
  // One character from a template already loaded; none without a template
  // or a table row.
  engine::GameObject* CreateCharacter(const std::string& inCharacterStaticID, const engine::GameObject* inPrefab);
  // The template name of the main character, or of inCharacterID.
  std::string LoadName(bool IsMainCharacter, const std::string& inCharacterID);
  // Puts ObjectExtra at the first active node of ObjectBase named
  // inBindBoneName; nothing without a match.
  static void ProcessBindBone(engine::GameObject* ObjectBase, engine::GameObject* ObjectExtra,
                              const std::string& inBindBoneName);

 private:
  bool IsMainID(const std::string& inCharacterStaticID) const;
  static void SetAI(engine::GameObject* inObject, const std::shared_ptr<AIStateContainer>& inGraph);
  void ReplaceMaterials(engine::GameObject* inObject) const;
};
BOOST_DESCRIBE_STRUCT(MonsterBornControl, (engine::Behaviour),
                      (CharacterStaticID, SubCharacterStaticID_1, SubCharacterStaticID_2, SubCharacterBindBoneName_1,
                       SubCharacterBindBoneName_2, OverrideModelName, InitVisible, IsSetEnterState, ShowBloodUI,
                       IsAlwaysShowBloodUI, IsBoss, IsShowModelToUI, DeadBodyVisiable, AddTime, FSMAISetting,
                       SubFSMAISetting_1, SubFSMAISetting_2, ModelScale, EffectScale, RepulseFriction,
                       AlwaysCanUseSkill, BloodUIHeight, HitUIHeight, CharacterNameID, BornEffect, BornEffectTime,
                       BornEffectOffset, BornSound, BornStatusID, HPBarName, HPBarBoneName, HPBerLayerCount,
                       ModelEffects, ModelNewMaterialList))
