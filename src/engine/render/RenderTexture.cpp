/*
 * Tracks the state of off-screen targets together with two process-wide values: the active target
 * and the number of textures holding memory. Construction, release and drawing after a release
 * keep that number in step with each texture's own flag.
 */
#include "engine/render/RenderTexture.h"

#include "engine/platform/LoadedObjects.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

RenderTexture* g_active = nullptr;
int g_created = 0;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), depth_(std::max(depth, 0)), format_(format) {
  ++g_created;
  LoadedObjects::Created(this);
}

RenderTexture::~RenderTexture() {
  LoadedObjects::Destroyed(this);
  // Keeps active() from returning a pointer to a destroyed texture.
  if (g_active == this) g_active = nullptr;
  Release();
}

void RenderTexture::Release() {
  // The destructor also calls this, so a texture released earlier must not be counted down twice.
  if (!created_) return;
  created_ = false;
  --g_created;
  drawn_.clear();
}

void RenderTexture::Clear(Color color) {
  if (!created_) {
    created_ = true;
    ++g_created;
  }
  clearColor_ = color;
  drawn_.clear();
  ++clearCount_;
}

void RenderTexture::Draw(std::string what) {
  if (!created_) {
    created_ = true;
    ++g_created;
  }
  drawn_.push_back(std::move(what));
}

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* texture) { g_active = texture; }
int RenderTexture::CreatedCount() { return g_created; }

}  // namespace engine
