/*
 * Keeps one Live2D model per pet and points the current one at the caller's image. SetPetID first
 * detaches the cached models, then either reuses a live one at once or starts CoLoadLive2D. Until
 * that load succeeds _NowPetID stays empty, so Model returns null.
 */
#include "lobby/showroom/LobbyPetLive2DControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"

#include <memory>

namespace Game {

RenderToTextureLive2dModel* LobbyPetLive2DControl::Model() const {
  if (_NowPetID.empty()) return nullptr;
  auto it = _PetLive2DTextureMap.find(_NowPetID);
  return it == _PetLive2DTextureMap.end() ? nullptr : it->second.get();
}

void LobbyPetLive2DControl::SetPetID(const std::string& inPetID, engine::RawImage* inImage) {
  _NowPetID.clear();
  // Takes the image away from the models in the map, so an earlier pet does not go on drawing into
  // a view that now belongs to another.
  for (auto& [id, model] : _PetLive2DTextureMap) {
    if (!model) continue;
    model->NowMotion.clear();
    model->image = nullptr;
  }
  auto cached = _PetLive2DTextureMap.find(inPetID);
  if (cached != _PetLive2DTextureMap.end() && cached->second) {
    cached->second->image = inImage;
    // A reused model already has its texture, so the new image must be given it here.
    cached->second->SetTextureToRawImage();
    _NowPetID = inPetID;
    return;
  }
  StartCoroutine(CoLoadLive2D(inPetID, engine::Ref<engine::RawImage>(inImage)));
}

std::string LobbyPetLive2DControl::GetLive2DPath(const std::string& inID) {
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inID);
  return row ? "Show/" + row->Live2DPartNames : std::string();
}

engine::Task LobbyPetLive2DControl::CoLoadLive2D(std::string inPetID, engine::Ref<engine::RawImage> inImage) {
  const std::string path = GetLive2DPath(inPetID);
  // Lives in the coroutine frame, which lasts across the waits, so the callbacks can fill it by
  // reference.
  engine::Ref<engine::GameObject> loaded;
  std::string loadedPath = path;
  if (!path.empty())
    co_yield FileSystem::Instance().CoLoadGameObjectAsync(path, [&loaded](engine::GameObject* go) { loaded = go; });
  // Reached without a first attempt when the pet has no show row, as its path is then empty.
  if (!loaded) {
    loadedPath = FallbackPath;
    co_yield FileSystem::Instance().CoLoadGameObjectAsync(std::string(FallbackPath),
                                                          [&loaded](engine::GameObject* go) { loaded = go; });
  }
  const RenderToTextureLive2dModel* templateModel =
      loaded ? loaded->GetComponent<RenderToTextureLive2dModel>() : nullptr;
  // The fallback replaces only a load that gave nothing. A template that loads but lacks the
  // component ends here, with no model made and no pet current.
  if (!templateModel) {
    MessageBoxControl::ShowMessage("Pet Live 2D", "Load Pet Live2D [" + path + "] Failed.");
    co_return;
  }
  RenderToTextureLive2dModel* model = FileSystem::InstantiateObject(templateModel);
  if (!model) co_return;
  engine::Log::Infof("[LobbyPetLive2DControl] pet {} shows {}", inPetID, loadedPath);
  // A cached model destroyed meanwhile counts as none.
  if (!_PetLive2DTextureMap.contains(inPetID) || !_PetLive2DTextureMap[inPetID]) _PetLive2DTextureMap[inPetID] = model;
  model->image = inImage;
  _NowPetID = inPetID;
}

}  // namespace Game
