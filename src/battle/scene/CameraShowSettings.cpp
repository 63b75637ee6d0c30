/*
 * Loads the camera settings asset once and hands it to whoever asks. The first request starts the
 * load, and later ones queue in the shared Store until it ends. After that LoadSettings answers
 * directly from the stored instance, which Loaded also exposes.
 */
#include "battle/scene/CameraShowSettings.h"

#include "engine/core/Log.h"
#include "foundation/resources/FileSystem.h"

#include <string>
#include <utility>

namespace {

struct Store {
  std::shared_ptr<CameraShowSettings> instance;
  bool loading = false;
  std::vector<std::function<void(const CameraShowSettings&)>> waiting;
};

Store& Stored() {
  static Store store;
  return store;
}

}  // namespace

void CameraShowSettings::LoadSettings(std::function<void(const CameraShowSettings&)> inCallback) {
  Store& store = Stored();
  if (store.instance) {
    if (inCallback) inCallback(*store.instance);
    return;
  }
  if (inCallback) store.waiting.push_back(std::move(inCallback));
  if (store.loading) return;
  store.loading = true;
  FileSystem::Instance().LoadScriptableObjectAsync<CameraShowSettings>(
      std::string(Name), [](std::shared_ptr<CameraShowSettings> inAsset) {
        Store& done = Stored();
        if (!inAsset) {
          engine::Log::Warningf("[CameraShowSettings] {} did not load; default placements", Name);
          inAsset = std::make_shared<CameraShowSettings>();
        }
        done.instance = std::move(inAsset);
        done.loading = false;
        // A callback may ask again; it is answered at once from the store.
        std::vector<std::function<void(const CameraShowSettings&)>> waiting = std::move(done.waiting);
        done.waiting.clear();
        // This second owner keeps the asset alive until the last callback returns, even if one of
        // them resets the store.
        const std::shared_ptr<CameraShowSettings> keep = done.instance;
        for (auto& callback : waiting) callback(*keep);
      });
}

const CameraShowSettings* CameraShowSettings::Loaded() { return Stored().instance.get(); }

engine::GameObject* CameraShowSettings::GetBattleWinPrefab(std::string_view inRoleID) const {
  if (!inRoleID.empty()) {
    // An entry without a prefab is passed over, so a later entry for the same hero can still
    // supply one. An empty hero ID goes straight to the default.
    for (const LobbyCameraSettingSpecial& special : SpecialList) {
      if (special.CameraMode == Game::LobbyCameraMode::BattleWin && special.BattleWinPrefab &&
          special.RoleID == inRoleID)
        return special.BattleWinPrefab.get();
    }
  }
  return BattleWinPrefab.get();
}

void CameraShowSettings::ResetForTests() { Stored() = Store{}; }
