/*
 * Holds two per-frame scene tools: one turns held keys into body velocity and rotation, the other
 * logs a mesh's coordinate count.
 */
#include "gm/TestTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"

void TestRole::Awake() { _Rigibody = GetComponent<engine::Rigidbody>(); }

void TestRole::Update() {
  using engine::Input;
  using engine::KeyCode;
  engine::Rigidbody* body = _Rigibody.get();
  if (body) {
    // Velocity is rebuilt from zero each frame, so letting go of the keys stops the body at once,
    // and other velocity it had gained is lost too.
    body->velocity = engine::Vector3{};
    const engine::Vector3 forward = transform()->forward();
    if (Input::GetKey(KeyCode::S)) body->velocity = forward * -Speed;
    if (Input::GetKey(KeyCode::W)) body->velocity = forward * Speed;
  }
  // Turning needs no body. Holding A and D together cancels out.
  if (Input::GetKey(KeyCode::A)) transform()->Rotate(engine::Vector3{0, -TurnDegrees, 0});
  if (Input::GetKey(KeyCode::D)) transform()->Rotate(engine::Vector3{0, TurnDegrees, 0});
}

void MeshTextureUVTool::Update() {
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (filter && filter->sharedMesh) engine::Log::Info("mesh:" + std::to_string(filter->sharedMesh->uv().size()));
}
