/*
 * Each frame, Update turns an opening that has reached its end mark, a finger on the screen or the
 * held left mouse button into a request through ChangScene, which looks up the stage row and hands
 * its id to the loader set in LoginServices.
 */
#include "startup/OpeningControl.h"

#include "app/LoginServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tables/catalogue/SceneStaticData.h"

void OpeningControl::RegisterTypes() {
  engine::ComponentRegistry::Register<engine::Animator>();
  engine::ComponentRegistry::Register<OpeningControl>();
}

void OpeningControl::Update() {
  if (engine::Animator* played = animator.get();
      played && played->GetCurrentAnimatorStateInfo(0).normalizedTime >= kEndNormalizedTime)
    ChangScene();
  if (engine::Input::touchCount() > 0)
    ChangScene();
  else if (engine::Input::GetKey(engine::KeyCode::Mouse0))
    ChangScene();
}

void OpeningControl::ChangScene() {
  // The request repeats every frame, so each missing piece is reported once.
  const SceneStaticData* firstStage = SceneStaticData::S1_0_StaticData();
  auto& load = LoginServices::Current().StageControl.LoadLevelAsync;
  // Both are checked before use: the row is dereferenced for its id below, and a loader nobody has
  // set cannot be called.
  if (!firstStage || !load) {
    if (!reportedNoStage_)
      engine::Log::Error(firstStage ? "[OpeningControl] no stage controller to load the first tutorial stage"
                                    : "[OpeningControl] the stage table has no tutorial stage to load");
    reportedNoStage_ = true;
    return;
  }
  load(firstStage->ID);
}
