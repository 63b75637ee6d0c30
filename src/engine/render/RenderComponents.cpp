/*
 * Lists the render component types that templates and scenes may name by registering them one
 * after another. The Renderer base is not among them, only its mesh and skinned mesh kinds. Call
 * it before loading a template that uses these types; a type left off this list is not registered
 * here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/CurveAnimation.h"
#include "engine/render/DissolveTimer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/TimedSelfDestruct.h"

namespace engine::render {

void RegisterComponents() {
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<Light>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<SkinnedMeshRenderer>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<Animation>();
  ComponentRegistry::Register<CurveAnimation>();
  ComponentRegistry::Register<TimedSelfDestruct>();
  ComponentRegistry::Register<DissolveTimer>();
  ComponentRegistry::Register<PostProcessingBehaviour>();
  ComponentRegistry::Register<Projector>();
}

}  // namespace engine::render
