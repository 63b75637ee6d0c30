/*
 * Shows pets in the showroom, one instance per pet id, kept in a map for reuse. ChangePet goes
 * straight to ShowCached for a live entry; otherwise it marks the id in NowLoadingPetID and starts
 * CoLoad3DModel, which tries the pet's own model, then the fallback, and stores what it made. The
 * mark drops repeat asks and tells a finished load whether its pet is still the one wanted.
 */
#include "lobby/showroom/LobbyPet3DModelControl.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "lobby/showroom/LobbyControl.h"
#include "net/ConnectionUI.h"
#include "pets/model/PetShowStaticData.h"

#include <memory>

namespace Game {

namespace {

constexpr std::string_view kLoadFlag = "LobbyPet3DModelControl.CoLoad3DModel";

// Outcome of one template request, shared by the callback and the waiting coroutine. done is
// separate from asset because a failed load finishes with a null asset.
struct Loaded {
  bool done = false;
  engine::Ref<engine::GameObject> asset;
};

}  // namespace

void LobbyPet3DModelControl::Init() {
  if (ModelParent) return;
  ModelParent = engine::GameObject::Create("Pet3DModel");
  ModelParent->transform()->SetPosition(engine::Vector3::zero());
}

void LobbyPet3DModelControl::ChangePet(const std::string& inPetID, ECameraMode inMode, bool ResetPart) {
  Init();
  // Undoes an earlier HidePet before the cache is checked, so the holder is on while a load is
  // still running too.
  ModelParent->SetActive(true);
  auto cached = _Pet3DModelMap.find(inPetID);
  if (cached != _Pet3DModelMap.end() && cached->second) {
    ShowCached(inPetID, inMode);
    return;
  }
  // A second ask for pet "5" while "5" is loading ends here, leaving one request in flight.
  if (NowLoadingPetID == inPetID) return;
  NowLoadingPetID = inPetID;
  if (GameControl* game = GameControl::Existing())
    game->StartCoroutine(CoLoad3DModel(inPetID, inMode, ResetPart));
}

// Reaches only models in the map, so a new instance has to be stored there before this is called.
void LobbyPet3DModelControl::ShowOnly(engine::GameObject* inModel) {
  for (auto& [id, model] : _Pet3DModelMap)
    if (model) model->SetActive(model.get() == inModel);
}

void LobbyPet3DModelControl::ShowCached(const std::string& inPetID, ECameraMode inMode) {
  engine::GameObject* model = _Pet3DModelMap[inPetID].get();
  ModelParent->transform()->SetRotation(engine::Quaternion::identity());
  TargetPetModel = model;
  if (LobbyControl* root = LobbyControl::Instance())
    if (LobbyCameraControl* camera = root->LobbyCameraControl()) camera->ChangeMode(inMode, std::string(), inPetID);
  ShowOnly(model);
}

void LobbyPet3DModelControl::HidePet() { EngineHelper::SetActivity(ModelParent.get(), false); }

// The id is taken by value because the coroutine outlives the ChangePet call that passed it by
// reference.
engine::Task LobbyPet3DModelControl::CoLoad3DModel(std::string inPetID, ECameraMode inMode, bool ResetPart) {
  (void)ResetPart;
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
  // A pet without a show row has nothing to show; the next ask tries again.
  if (!row) {
    if (NowLoadingPetID == inPetID) NowLoadingPetID.clear();
    co_return;
  }
  // Copied before the first wait, so the row is not read again once the coroutine has been
  // suspended.
  const std::string effect = row->LobbyEffect;
  ConnectionUI::Show(kLoadFlag);
  auto result = std::make_shared<Loaded>();
  LobbyControl::LoadTemplateAsync("Pet/" + row->ModelNames_Awake, [result](engine::GameObject* inAsset) {
    result->asset = inAsset;
    result->done = true;
  });
  engine::WaitUntil arrived{[result] { return result->done; }};
  co_yield std::move(arrived);
  if (!result->asset) {
    auto fallback = std::make_shared<Loaded>();
    LobbyControl::LoadTemplateAsync(std::string(kFallbackModel), [fallback](engine::GameObject* inAsset) {
      fallback->asset = inAsset;
      fallback->done = true;
    });
    engine::WaitUntil fallbackArrived{[fallback] { return fallback->done; }};
    co_yield std::move(fallbackArrived);
    // The fallback instance is stored under the asked pet's id, so later asks for that pet reuse
    // it without trying its own model again.
    result = fallback;
  }
  // Comes after both attempts, so the indicator stays up through the fallback load and also goes
  // down when neither gave a model.
  ConnectionUI::Hide(kLoadFlag);
  const bool pending = NowLoadingPetID == inPetID;
  // The holder may have been destroyed during the wait. Clearing the mark lets the next ask for
  // this pet start a new load.
  if (!result->asset || !ModelParent) {
    if (pending) NowLoadingPetID.clear();
    co_return;
  }

  engine::GameObject* model = nullptr;
  auto cached = _Pet3DModelMap.find(inPetID);
  // An overlapping load of the same pet may have filled the entry during the wait; its instance is
  // reused.
  if (cached != _Pet3DModelMap.end() && cached->second) {
    model = cached->second.get();
  } else {
    model = FileSystem::InstantiateObject(result->asset.get());
    model->transform()->SetParent(ModelParent->transform(), false);
    // The lobby effect goes on the model's first child; a model without children gets none.
    if (model->transform()->childCount() > 0)
      EffectControl::ProcessEffect(effect, model->transform()->GetChild(0)->gameObject(), true, nullptr);
    _Pet3DModelMap[inPetID] = model;
    TargetPetModel = model;
  }
  ShowOnly(model);
  if (pending) {
    ShowCached(inPetID, inMode);
    NowLoadingPetID.clear();
  } else {
    ModelParent->transform()->SetRotation(engine::Quaternion::identity());
    TargetPetModel = model;
    if (LobbyControl* root = LobbyControl::Instance())
      if (LobbyCameraControl* camera = root->LobbyCameraControl()) camera->ChangeMode(inMode, std::string(), inPetID);
  }
}

}  // namespace Game
