#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Task.h"
#include "hero/model/CharacterStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterData;

// Builds a character's visible body from separately stored part templates
// (hair, face, weapons, arms): each part's skinned mesh is loaded, its bones
// are matched by name onto the character's own skeleton, and all parts are
// merged into one skinned mesh on a "Model" child. A tag inside each part
// path names the part's slot.
//
// While enabled, a PartList that differs from the list last applied starts
// one set-up (ProcessInit) on the application object, so a character that
// is switched off meanwhile does not cut the set-up short; IsProcessIniting
// is up for the whole of it, which the mount routine waits on.
//
// Main thread only. The set-up tasks hold the component by handle and stop
// when it is destroyed.
class AvatarPartControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AvatarPartControl";

  static constexpr std::string_view ArmKey = "_AR_";
  static constexpr std::string_view HeadKey = "_FC_";
  static constexpr std::string_view HairKey = "_HA_";
  // A weapon path that ends in "A" is the second weapon slot.
  static constexpr std::string_view WeaponKey = "_WP_";

  engine::Ref<engine::SkinnedMeshRenderer> m_TargetSkinnedMeshRender;
  std::vector<engine::CombineInstance> m_CombineInstances;
  std::vector<std::shared_ptr<engine::Material>> m_Materials;
  std::vector<engine::Ref<engine::Transform>> m_Bones;
  // Whether m_Bones was collected; a character may have no transforms
  // left to collect.
  bool m_BonesCollected = false;

  // Part resource paths, from the character template or a copy.
  std::vector<std::string> PartList;
  // The part paths last applied.
  std::vector<std::string> NowPartList;
  bool IsProcessIniting = false;
  bool StartInit = false;

  // Replaces the character's own skinned meshes by one empty renderer on a
  // new "Model" child, which keeps their texture scroller and material
  // settings.
  void InstantiateTarget();
  // Loads every part of PartList (as it is now) and merges them.
  engine::Task InitAvatar();
  // Loads one part and collects its mesh, materials and, into ioBones, the
  // character's namesakes of its bones; a path that loads nothing adds
  // nothing.
  engine::Task ChangeMesh(std::string inPartPrefabName, std::vector<engine::Ref<engine::Transform>>& ioBones);
  // One sub-mesh per collected part, materials and bones in order; then
  // the character re-collects its renderers.
  void Combine(const std::vector<engine::Ref<engine::Transform>>& inBones);
  void Empty();

  static std::vector<std::string> GetDefaultPartNameList(CharacterType inCharacterType);
  static std::string GetDefaultPartName(CharacterType inCharacterType, std::string_view inKey);
  // Appends the default path of every slot (hair, face, weapon, arm) that
  // no entry of PartList fills.
  void ResetDefaultPart(CharacterType inCharacterType);
  void ResetPartList(const CharacterData* inCharacterData);
  // Called by the combatant when it sets up its equipment; parts do not
  // follow equipment.
  virtual void ResetPart(const CharacterData* /*inCharacterData*/) {}
  // Each new path replaces, in place, every entry of its slot; a path of no
  // slot held is not added.
  void ChangePart(const std::vector<std::string>& inPartNameList);

  bool IsCanChangeAvatar() const { return !IsProcessIniting; }
  bool IsNeedUpdate() const;
  // The whole set-up: target, parts, merge; then NowPartList is the list
  // applied and the callback runs.
  engine::Task ProcessInit(std::function<void()> inCallback);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void CollectBones();
};
BOOST_DESCRIBE_STRUCT(AvatarPartControl, (engine::Behaviour), (PartList))

// Marks a model as a paper doll for the model tools; nothing reads it in
// the game.
class PaperDollControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PaperDollControl";
};
BOOST_DESCRIBE_STRUCT(PaperDollControl, (engine::Behaviour), ())

// The settings of the model-preparation tool: the model, the bones it keeps
// and where it writes. Nothing reads it in the game.
class CharacterToolSetting : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterToolSetting";

  engine::Ref<engine::GameObject> Model;
  std::vector<std::string> BoneNames;
  std::string TargetFolder;
};
BOOST_DESCRIBE_STRUCT(CharacterToolSetting, (engine::Behaviour), (Model, BoneNames, TargetFolder))
