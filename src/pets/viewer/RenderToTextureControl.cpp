/*
 * Lends out textures last in, first out, and makes one only when the list is empty. Lent textures
 * are not tracked, so OnDestroy frees only those that were given back.
 */
#include "pets/viewer/RenderToTextureControl.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"

#include <utility>

RenderToTextureControl* RenderToTextureControl::Instance() {
  // A pool whose destruction has begun is passed over, and a new one takes its place.
  if (RenderToTextureControl* pool = s_Instance.get(); pool && !pool->IsDestroying()) return pool;
  engine::GameObject* go = engine::GameObject::Create(std::string(ObjectName));
  s_Instance = go->AddComponent<RenderToTextureControl>();
  return s_Instance.get();
}

std::shared_ptr<engine::RenderTexture> RenderToTextureControl::CreateTexture() {
  if (!RenderTextures.empty()) {
    std::shared_ptr<engine::RenderTexture> texture = std::move(RenderTextures.back());
    RenderTextures.pop_back();
    return texture;
  }
  const int size = MiscSetting::Instance().Live2DRenderSize;
  // The model drawing uses no depth buffer.
  return std::make_shared<engine::RenderTexture>(size, size, 0);
}

void RenderToTextureControl::OnDestroy() {
  // A newer pool may already stand in s_Instance, and it must survive the end of this one.
  if (s_Instance.get() == this) s_Instance = nullptr;
  for (const std::shared_ptr<engine::RenderTexture>& texture : RenderTextures)
    if (texture) texture->Release();
  RenderTextures.clear();
}
