/*
 * Swaps the hero's materials for copies of one translucent material while something blocks the
 * camera's view. Each update first puts back the saved materials, then casts one ray and, at the
 * first blocking hit, saves and swaps again. TransparentMap links the two halves: it is filled by
 * the swap and emptied by the next restore, so what it holds is the look from before the swap.
 */
#include "battle/characters/CharacterTransparentControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/assets/AssetCache.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>

namespace {

// EnemyBoss, EnemyPlayer, Enemy, Default, StaticScene and Raycast.
constexpr std::array<int, 6> kBlockingLayers = {15, 16, 9, 0, 8, 20};

// Case matters in the name test: "block_wall" is passed over, "Block_wall" is not. A hit without a
// renderer under it hides nothing and does not count.
bool IsBlocking(const engine::RaycastHit& inHit) {
  if (!inHit.collider) return false;
  engine::GameObject* go = inHit.collider->gameObject();
  if (std::find(kBlockingLayers.begin(), kBlockingLayers.end(), go->layer()) == kBlockingLayers.end()) return false;
  if (go->name().find("block") != std::string::npos) return false;
  return !go->GetComponentsInChildren<engine::Renderer>(false).empty();
}

}  // namespace

void CharacterTransparentControl::Start() { TakeRenderers(); }

void CharacterTransparentControl::TakeRenderers() {
  // Start and Update both come here. A second pass would list each renderer twice, and its second
  // entry would save the translucent copies as the original look.
  if (m_RenderersTaken) return;
  m_RenderersTaken = true;
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    SkinnedMeshRenderer.emplace_back(renderer);
}

void CharacterTransparentControl::Update() {
  if (!CameraControl)
    if (engine::Camera* camera = engine::Camera::main()) CameraControl = camera->GetComponent<::GameCameraControl>();
  ::GameCameraControl* camera = CameraControl.get();
  if (!camera) return;
  TakeRenderers();

  // Runs before every early return below, so a hero that is no longer hidden, or no longer
  // controlled, gets its look back.
  for (auto& [handle, materials] : TransparentMap) {
    engine::Renderer* renderer = handle.get();
    if (!renderer) continue;
    renderer->set_materials(materials);
    for (const auto& material : renderer->materials())
      if (material && material->HasProperty("_Flash")) material->SetFloat("_Flash", 1);
  }
  TransparentMap.clear();

  BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!main || main->gameObject()->name() != gameObject()->name()) return;

  engine::Transform* eye = camera->MainCamera ? camera->MainCamera->transform() : camera->transform();
  // Ends the ray one unit short of Length: 8 gives a reach of 7, and 1 or less casts none.
  const float reach = camera->Length - 1;
  if (reach <= 0) return;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(eye->position(), eye->forward(), reach, engine::Physics::AllLayers)) {
    if (!IsBlocking(hit)) continue;
    const std::string& path = MiscSetting::Instance().TranslucentMaterial;
    std::shared_ptr<engine::Material> translucent =
        path.empty() ? nullptr : engine::AssetCache::Shared<engine::Material>(path);
    for (const auto& handle : SkinnedMeshRenderer) {
      engine::Renderer* renderer = handle.get();
      if (!renderer) continue;
      const std::string& name = renderer->gameObject()->name();
      if (name.find("Shadow") != std::string::npos || name == "ArrowDirectionEffect") continue;
      std::vector<std::shared_ptr<engine::Material>> saved = renderer->materials();
      // Copies, so a flash while see-through leaves the shared asset alone.
      std::vector<std::shared_ptr<engine::Material>> swapped;
      for (std::size_t i = 0; i < saved.size(); ++i)
        swapped.push_back(translucent ? std::make_shared<engine::Material>(*translucent) : nullptr);
      TransparentMap.emplace_back(handle, std::move(saved));
      renderer->set_materials(std::move(swapped));
    }
    // One blocker is enough; going on would save the swapped materials over again.
    return;
  }
}
