/*
 * Keeps the list of enabled cameras, runs their render phase and converts points between world,
 * viewport and screen. OnEnable and OnDisable maintain the list, which main and RenderAll read.
 * The conversions share HalfExtent, and the screen versions only scale the viewport ones by the
 * pixel size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// A point on the camera's own plane has no place on the screen; it is taken
// a hair in front so the answer stays a number.
float NonZeroDepth(float z) {
  constexpr float kHair = 1e-6f;
  return std::fabs(z) < kHair ? (z < 0.0f ? -kHair : kHair) : z;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* camera : Enabled())
    if (camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::RenderAll() {
  // A callback may enable, disable or destroy cameras: work on a copy and
  // skip the ones gone meanwhile.
  std::vector<Ref<Camera>> order;
  for (Camera* camera : Enabled()) order.emplace_back(camera);
  // A stable sort, so cameras of equal depth render in the order they were enabled.
  std::stable_sort(order.begin(), order.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
  for (const Ref<Camera>& ref : order) {
    Camera* camera = ref.get();
    if (!camera || camera->IsDestroying() || !camera->isActiveAndEnabled()) continue;
    RenderTexture* target = camera->targetTexture.get();
    // Skybox also clears to the plain background colour; Depth and Nothing keep the target's
    // picture.
    if (target && (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox))
      target->Clear(camera->backgroundColor);
    if (!camera->onPostRender) continue;
    RenderTexture::SetActive(target);
    try {
      camera->onPostRender();
    } catch (...) {
      Log::Errorf("[Camera] after-render of '{}' threw: {}", camera->name(), ExceptionText(std::current_exception()));
    }
    // Outside the try, so the target is released after a throwing callback too.
    RenderTexture::SetActive(nullptr);
  }
}

// Removes nothing if OnDisable already ran; otherwise it keeps a dangling pointer out of the list.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  // A screen without height gives 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

bool Camera::DrawsLayer(int layer) const {
  // The range is tested first because shifting by 32 or more is undefined. The default mask of -1
  // has every bit set.
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

Vector2 Camera::HalfExtent() const {
  // A 60 degree view gives tan(30°), about 0.577, at depth 1; perspective callers multiply by the
  // depth.
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  const Vector2 half = HalfExtent();
  const float scale = orthographic ? 1.0f : NonZeroDepth(local.z);
  // With half.x 10 in an orthographic view, a point 5 to the right lands at 0.5 + 0.5 * 5 / 10 =
  // 0.75.
  return {0.5f + 0.5f * local.x / (half.x * scale), 0.5f + 0.5f * local.y / (half.y * scale), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtent();
  // Undoes the division by depth, so at z 0 in perspective every viewport point maps to the
  // camera's position.
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x * scale, (viewport.y - 0.5f) * 2.0f * half.y * scale,
                      viewport.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // At least one pixel, so an empty screen does not divide by zero.
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

}  // namespace engine
