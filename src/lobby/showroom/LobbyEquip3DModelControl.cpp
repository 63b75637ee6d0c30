/*
 * Loads a hero's weapon model on demand, keeps the instance in a map keyed by hero ID and presents
 * it through ShowCached. ChangeEquip either shows a live cached instance at once, or records the
 * row in NowLoadingStaticData and starts CoLoad3DModel, which ends in the same ShowCached step if
 * its row is still the recorded one. The weapon and glow holders are switched on and off together.
 */
#include "lobby/showroom/LobbyEquip3DModelControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "lobby/showroom/LobbyControl.h"
#include "net/ConnectionUI.h"

#include <memory>

namespace Game {

namespace {

constexpr std::string_view kLoadFlag = "LobbyEquip3DModelControl.CoLoad3DModel";

engine::GameObject* Holder(const char* inName) {
  engine::GameObject* holder = engine::GameObject::Create(inName);
  holder->transform()->SetPosition(engine::Vector3::zero());
  return holder;
}

}  // namespace

// Can run repeatedly: a holder is created only while its Ref is empty, and the glow is requested
// only along with a new EffectParent, so later loads add no second glow.
void LobbyEquip3DModelControl::Init() {
  if (!ModelParent) ModelParent = Holder("Equip3DModel");
  if (!EffectParent) {
    EffectParent = Holder("Equip3DModel_Effect");
    // The callback holds this Ref, so if the holder is destroyed before the asset arrives, the
    // check ends it with nothing instantiated.
    engine::Ref<engine::GameObject> parent = EffectParent;
    LobbyControl::LoadTemplateAsync(std::string(kEffectPath), [parent](engine::GameObject* inAsset) {
      if (!parent || !inAsset) return;
      if (engine::GameObject* glow = FileSystem::InstantiateObject(inAsset))
        glow->transform()->SetParent(parent->transform(), false);
    });
  }
}

void LobbyEquip3DModelControl::ChangeEquip(const CharacterStaticData* inCharacterStaticData, ECameraMode inMode,
                                           bool ResetPart) {
  if (!inCharacterStaticData || inCharacterStaticData->ID.empty()) return;
  auto cached = _3DModelMap.find(inCharacterStaticData->ID);
  // An entry whose object has been destroyed tests false and counts as not cached, so that weapon
  // loads again.
  if (cached != _3DModelMap.end() && cached->second) {
    ShowCached(*inCharacterStaticData, inMode);
    return;
  }
  if (NowLoadingStaticData && NowLoadingStaticData->ID == inCharacterStaticData->ID) return;
  NowLoadingStaticData = inCharacterStaticData;
  if (GameControl* game = GameControl::Existing())
    game->StartCoroutine(CoLoad3DModel(inCharacterStaticData, inMode, ResetPart));
}

// Expects a live map entry for inRow.ID; operator[] would add an empty one for an unknown ID.
void LobbyEquip3DModelControl::ShowCached(const CharacterStaticData& inRow, ECameraMode inMode) {
  engine::GameObject* model = _3DModelMap[inRow.ID].get();
  EngineHelper::SetActivity(ModelParent.get(), true);
  EngineHelper::SetActivity(EffectParent.get(), true);
  if (ModelParent) ModelParent->transform()->SetRotation(engine::Quaternion::identity());
  TargetModel = model;
  if (LobbyControl* root = LobbyControl::Instance())
    if (LobbyCameraControl* camera = root->LobbyCameraControl()) camera->ChangeMode(inMode, inRow.ID, std::string());
  for (auto& [id, each] : _3DModelMap)
    if (each) each->SetActive(each.get() == model);
}

void LobbyEquip3DModelControl::HideEquip() {
  EngineHelper::SetActivity(ModelParent.get(), false);
  EngineHelper::SetActivity(EffectParent.get(), false);
}

engine::Task LobbyEquip3DModelControl::CoLoad3DModel(const CharacterStaticData* inRow, ECameraMode inMode,
                                                     bool ResetPart) {
  (void)ResetPart;
  Init();
  ConnectionUI::Show(kLoadFlag);
  struct Result {
    bool done = false;
    engine::Ref<engine::GameObject> asset;
  };
  // Shared with the callback, so the result outlives whichever of the two ends first.
  auto result = std::make_shared<Result>();
  // For example, MODEL_NAME "P_Hero" gives the path "Player/P_Hero_wp".
  const std::string path = CharacterStaticData::GetFullModelName(inRow->MODEL_NAME) + "_wp";
  LobbyControl::LoadTemplateAsync(path, [result](engine::GameObject* inAsset) {
    result->asset = inAsset;
    result->done = true;
  });
  engine::WaitUntil arrived{[result] { return result->done; }};
  co_yield std::move(arrived);
  // Comes before the result check, so a failed load takes the indicator down too.
  ConnectionUI::Hide(kLoadFlag);

  // Another ask during the wait replaces NowLoadingStaticData. This load then still caches its
  // model, but leaves the target, the camera and the newer mark alone.
  const bool pending = NowLoadingStaticData == inRow;
  if (!result->asset) {
    engine::Log::Errorf("{}_wp not found! Create 3D weapon failed.", CharacterStaticData::GetFullModelName(inRow->MODEL_NAME));
    // Nothing arrived: the next ask for this weapon loads again.
    if (pending) NowLoadingStaticData = nullptr;
    co_return;
  }
  auto cached = _3DModelMap.find(inRow->ID);
  // Asking for A, B, then A again before anything arrives starts two loads of A; the second to
  // finish finds the first one's instance and makes no duplicate.
  if (cached == _3DModelMap.end() || !cached->second) {
    engine::GameObject* model = FileSystem::InstantiateObject(result->asset.get());
    model->transform()->SetParent(ModelParent->transform(), false);
    _3DModelMap[inRow->ID] = model;
  }
  if (pending) {
    ShowCached(*inRow, inMode);
    NowLoadingStaticData = nullptr;
  }
}

}  // namespace Game
