/*
 * Merges separately loaded part meshes into one skinned mesh that moves with the character's own
 * skeleton. Update compares PartList with NowPartList and, at most once per enabling, starts
 * ProcessInit, which makes the target renderer if there is none, has InitAvatar load the parts one
 * after another through ChangeMesh, and ends in Combine. ChangeMesh and Combine share
 * m_CombineInstances and m_Materials, which Empty clears before a run. The tasks test their handle
 * after a wait, because the component may be destroyed meanwhile. ResetPartList and ChangePart
 * just edit PartList; a set-up has to run before the body shows the change.
 */
#include "battle/characters/AvatarPartControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/characters/FlashControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/UVOffsetControl.h"
#include "hero/model/CharacterData.h"

#include <algorithm>

namespace {

bool Has(std::string_view inPath, std::string_view inKey) { return inPath.find(inKey) != std::string_view::npos; }
bool EndsInA(std::string_view inPath) { return !inPath.empty() && inPath.back() == 'A'; }

// The slot rules: arms, face and hair by their tags; weapons by their tag
// and by whether both are, or neither is, the second weapon.
bool SameSlot(std::string_view a, std::string_view b) {
  for (std::string_view key : {AvatarPartControl::ArmKey, AvatarPartControl::HeadKey, AvatarPartControl::HairKey})
    if (Has(a, key) && Has(b, key)) return true;
  // "p_WP_2A" and "q_WP_9A" both end in "A" and share a slot; "p_WP_1" and "q_WP_9A" do not. An
  // empty path has no tag and so matches nothing.
  return Has(a, AvatarPartControl::WeaponKey) && Has(b, AvatarPartControl::WeaponKey) && EndsInA(a) == EndsInA(b);
}

}  // namespace

void AvatarPartControl::OnEnable() {
  // Clearing StartInit is what lets Update start another set-up, since a finished run leaves it
  // up.
  IsProcessIniting = false;
  StartInit = false;
}

void AvatarPartControl::Update() {
  // The two flags come first because IsNeedUpdate compares strings, which is not worth doing each
  // frame while a run is under way or already spent.
  if (IsProcessIniting || StartInit || !IsNeedUpdate()) return;
  StartInit = true;
  // On the application object, so that switching this character off does
  // not cut the set-up short; without one (tools, tests) it runs here.
  engine::Behaviour* host = GameControl::IsNotInit_ForBot() ? static_cast<engine::Behaviour*>(this)
                                                            : static_cast<engine::Behaviour*>(GameControl::Instance());
  host->StartCoroutine(ProcessInit({}));
}

bool AvatarPartControl::IsNeedUpdate() const {
  // Order does not count: {"a", "b"} against {"b", "a"} needs no update, {"a", "b"} against {"a",
  // "c"} does.
  if (NowPartList.size() != PartList.size()) return true;
  return std::any_of(NowPartList.begin(), NowPartList.end(), [this](const std::string& part) {
    return std::find(PartList.begin(), PartList.end(), part) == PartList.end();
  });
}

engine::Task AvatarPartControl::ProcessInit(std::function<void()> inCallback) {
  engine::Ref<AvatarPartControl> self(this);
  IsProcessIniting = true;
  // The list this run applies; a change meanwhile starts another run.
  const std::vector<std::string> applying = PartList;
  // The first run takes the character's own meshes away; later runs keep this renderer and just
  // give it a new mesh, materials and bones.
  if (!m_TargetSkinnedMeshRender) InstantiateTarget();
  engine::Task parts = InitAvatar();
  co_yield std::move(parts);
  // After the wait the component may be gone, so members are reached through the handle from here
  // on.
  if (!self) co_return;
  // The copy is recorded, not PartList, so that a list changed during loading still shows up as
  // different. The flag drops before the callback, which therefore already finds IsCanChangeAvatar
  // true.
  self->NowPartList = applying;
  self->IsProcessIniting = false;
  if (inCallback) inCallback();
}

void AvatarPartControl::CollectBones() {
  m_Bones.clear();
  for (engine::Transform* bone : gameObject()->GetComponentsInChildren<engine::Transform>(false))
    m_Bones.emplace_back(bone);
  m_BonesCollected = true;
}

void AvatarPartControl::InstantiateTarget() {
  // Both point into children that are handed to Destroy in the loop and are read again by
  // CopyComponent at the end, so this code counts on Destroy taking effect later. With several
  // such children the last one found wins.
  const UVOffsetControl* uvOffset = nullptr;
  const CharacterMaterialsControl* materials = nullptr;
  for (engine::SkinnedMeshRenderer* skin : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    engine::GameObject* owner = skin->gameObject();
    // A renderer on the character's own object goes with the rest of the
    // character; only the mesh children are replaced.
    if (owner == gameObject()) continue;
    if (const auto* found = owner->GetComponent<UVOffsetControl>()) uvOffset = found;
    if (const auto* found = owner->GetComponent<CharacterMaterialsControl>()) materials = found;
    owner->SetActive(false);
    engine::Destroy(owner);
  }
  // Collected once the old mesh children are switched off and before "Model" is created, so the
  // new child is not among the bones to match.
  CollectBones();
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(transform(), false);
  model->transform()->SetLocalPosition(engine::Vector3::zero());
  model->set_layer(gameObject()->layer());
  m_TargetSkinnedMeshRender = model->AddComponent<engine::SkinnedMeshRenderer>();
  EngineHelper::CopyComponent(uvOffset, model);
  EngineHelper::CopyComponent(materials, model);
}

engine::Task AvatarPartControl::InitAvatar() {
  engine::Ref<AvatarPartControl> self(this);
  // Without this a second run would add to the first: two parts, then a list of one, would give
  // three sub-meshes.
  Empty();
  std::vector<engine::Ref<engine::Transform>> bones;
  // A copy, because PartList may be edited while a part loads, which would upset the loop over it.
  const std::vector<std::string> parts = PartList;
  for (const std::string& path : parts) {
    engine::Task part = self->ChangeMesh(path, bones);
    // Waiting for each part before asking for the next keeps meshes, materials and bones in list
    // order, whatever the loading times.
    co_yield std::move(part);
    if (!self) co_return;
  }
  self->Combine(bones);
}

// The path is taken by value because the task runs on across frames. ioBones is a reference into
// InitAvatar's own frame, which waits for this task before going on.
engine::Task AvatarPartControl::ChangeMesh(std::string inPartPrefabName,
                                           std::vector<engine::Ref<engine::Transform>>& ioBones) {
  engine::Ref<AvatarPartControl> self(this);
  // Shared with the loader, whose answer may come after this task is gone.
  struct Load {
    bool loading = true;
    engine::Ref<engine::GameObject> prefab;
  };
  auto load = std::make_shared<Load>();
  FileSystem::Instance().LoadGameObjectAsync(inPartPrefabName, [load](engine::GameObject* inPrefab) {
    load->prefab = inPrefab;
    load->loading = false;
  });
  while (load->loading) co_yield engine::WaitForEndOfFrame{};
  // A destroyed component ends the task silently; a part that failed to load is logged and
  // skipped, and InitAvatar goes on with the next path.
  if (!self || !load->prefab) {
    if (self) engine::Log::Warningf("[AvatarPartControl] part '{}' did not load; left out", inPartPrefabName);
    co_return;
  }
  // A temporary copy, needed just to read the renderer. The mesh and materials are held by shared
  // pointers, so they outlast its destruction below.
  engine::GameObject* part = FileSystem::InstantiateObject(load->prefab.get());
  if (!part) co_return;
  if (const engine::SkinnedMeshRenderer* skin = part->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) {
    // Covers a target renderer that was set without InstantiateTarget, where no bones have been
    // collected yet.
    if (!self->m_BonesCollected) self->CollectBones();
    for (const engine::Ref<engine::Transform>& bone : skin->bones) {
      if (!bone) continue;
      // The first transform of the same name wins. A part with bones Hand and Extra on a character
      // with Bip and Hand adds Hand alone.
      const auto namesake = std::find_if(self->m_Bones.begin(), self->m_Bones.end(), [&](const auto& own) {
        return own && own->gameObject()->name() == bone->gameObject()->name();
      });
      if (namesake != self->m_Bones.end()) ioBones.push_back(*namesake);
    }
    self->m_CombineInstances.push_back({skin->sharedMesh, 0});
    self->m_Materials.insert(self->m_Materials.end(), skin->sharedMaterials.begin(), skin->sharedMaterials.end());
  }
  engine::Destroy(part);
}

void AvatarPartControl::Combine(const std::vector<engine::Ref<engine::Transform>>& inBones) {
  engine::SkinnedMeshRenderer* target = m_TargetSkinnedMeshRender.get();
  // Without a target nothing is merged, but the character is still told that its parts are
  // finished.
  if (target) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Combined";
    // Passing false keeps the parts as separate sub-meshes, so each can draw with its own
    // material.
    mesh->CombineMeshes(m_CombineInstances, false);
    target->sharedMesh = std::move(mesh);
    // The merged mesh draws with copies, so what is done to its materials
    // (a hit flash) never reaches the parts' shared ones.
    std::vector<std::shared_ptr<engine::Material>> own;
    // A null material keeps its place as null; dropping it would shift the later materials onto
    // the wrong sub-meshes.
    for (const auto& material : m_Materials)
      own.push_back(material ? std::make_shared<engine::Material>(*material) : nullptr);
    target->set_materials(std::move(own));
    target->bones = inBones;
  }
  if (CharacterControl* character = GetComponent<CharacterControl>()) {
    character->AvatarPartFinish();
    // The hit flash works on the renderers it found when it started; the
    // merged mesh is a new one.
    if (FlashControl* flash = GetComponent<FlashControl>()) flash->ResetFlashControl();
  }
}

void AvatarPartControl::Empty() {
  // m_Bones stays, since the skeleton is the same for the next run.
  m_CombineInstances.clear();
  m_Materials.clear();
}

std::vector<std::string> AvatarPartControl::GetDefaultPartNameList(CharacterType /*inCharacterType*/) {
  // No character type has default parts: every part comes from its
  // character's own list.
  return {};
}

std::string AvatarPartControl::GetDefaultPartName(CharacterType inCharacterType, std::string_view inKey) {
  // The first path with the tag wins; with no match the result is an empty string, which
  // ResetDefaultPart still appends.
  for (const std::string& path : GetDefaultPartNameList(inCharacterType))
    if (Has(path, inKey)) return path;
  return {};
}

void AvatarPartControl::ResetDefaultPart(CharacterType inCharacterType) {
  for (std::string_view key : {HairKey, HeadKey, WeaponKey, ArmKey}) {
    // One weapon of either kind counts as filling the weapon slot. A slot without a default gets
    // an empty entry, so a cleared PartList ends up with four.
    const bool filled =
        std::any_of(PartList.begin(), PartList.end(), [key](const std::string& part) { return Has(part, key); });
    if (!filled) PartList.push_back(GetDefaultPartName(inCharacterType, key));
  }
}

void AvatarPartControl::ResetPartList(const CharacterData* inCharacterData) {
  PartList.clear();
  // Missing data or a missing row falls back to CharacterType::None.
  const CharacterStaticData* row = inCharacterData ? inCharacterData->CharacterStaticData() : nullptr;
  ResetDefaultPart(row ? row->CharacterType() : CharacterType::None);
}

void AvatarPartControl::ChangePart(const std::vector<std::string>& inPartNameList) {
  // Later paths win over earlier ones of the same slot. An empty entry has no tag, so no path
  // replaces it.
  for (const std::string& part : inPartNameList)
    for (std::string& entry : PartList)
      if (SameSlot(part, entry)) entry = part;
}
