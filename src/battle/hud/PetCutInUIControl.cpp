/*
 * Loads a pet's cut-in template, hangs a copy on the shared canvas and removes it once its hide
 * animation is reached. ShowPanel claims IsShow before the asynchronous load; the flag is given
 * back by the load callback on failure, by Finish or OnDestroy of the current copy, or by
 * OnBattleStart. A battle counter tells a finished load whether it still counts, and a reference
 * marks the copy that may clear the flag.
 */
#include "battle/hud/PetCutInUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "pets/model/PetShowStaticData.h"

#include <cstdint>

namespace {

struct CutInState {
  // Bumped at every battle start; a load of an older battle is dropped.
  uint64_t battle = 0;
  engine::Ref<PetCutInUIControl> current;
};

CutInState& State() {
  static CutInState state;
  return state;
}

std::string CutInPath(const PetShowStaticData& inRow) { return std::string(PetCutInUIControl::kFolder) + inRow.EffectUI; }

}  // namespace

void PetCutInUIControl::ShowPanel(const std::string& inPetID) {
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
  if (!row || IsShow || row->EffectUI.empty()) return;
  IsShow = true;
  const uint64_t battle = State().battle;
  // Copied now, because the load callback may run after this call has returned.
  const std::string voice = row->Voice();
  FileSystem::Instance().LoadGameObjectAsync(
      CutInPath(*row),
      [battle, voice](engine::GameObject* inTemplate) {
        // IsShow is left alone here, as it may already belong to a request of the new battle.
        if (battle != State().battle) return;
        CanvasControl* canvas = CanvasControl::Instance();
        if (!inTemplate || !canvas) {
          IsShow = false;
          return;
        }
        if (SoundControl* sound = SoundControl::Instance(); sound && !voice.empty())
          sound->PlaySound(voice, canvas->gameObject(), false);
        engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate);
        if (!copy) {
          IsShow = false;
          return;
        }
        copy->transform()->SetParent(canvas->transform(), false);
        copy->transform()->SetAsLastSibling();
        PetCutInUIControl* control = copy->GetComponent<PetCutInUIControl>();
        if (!control) control = copy->AddComponent<PetCutInUIControl>();
        State().current = control;
        copy->SetActive(true);
      },
      false);
}

void PetCutInUIControl::PreloadPrefab(const std::string& inPetID) {
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
  if (!row || row->EffectUI.empty()) return;
  FileSystem::Instance().LoadGameObjectAsync(CutInPath(*row), [](engine::GameObject*) {}, false);
}

void PetCutInUIControl::OnBattleStart() {
  ++State().battle;
  // With the reference dropped, a leftover copy that ends later no longer matches and cannot clear
  // the new battle's flag.
  State().current.reset();
  IsShow = false;
}

void PetCutInUIControl::Start() { StartCoroutine(CoShow()); }

engine::Task PetCutInUIControl::CoShow() {
  if (!Animator) Animator = gameObject()->GetComponent<engine::Animator>();
  co_yield engine::WaitForSeconds{ShowTime};
  if (!Animator) {
    Finish();
    co_return;
  }
  Animator->SetTrigger(kHideTrigger);
  while (true) {
    co_yield engine::WaitForEndOfFrame{};
    if (Animator && Animator->GetCurrentAnimatorStateInfo(0).IsName(kHideState)) break;
    if (!Animator) break;
  }
  Finish();
}

void PetCutInUIControl::Finish() {
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
  if (State().current.get() == this) {
    State().current.reset();
    IsShow = false;
  }
}

void PetCutInUIControl::OnDestroy() {
  // Covers a copy destroyed from outside, for example with its canvas. After Finish the reference
  // no longer points here and nothing happens.
  if (State().current.get() == this) {
    State().current.reset();
    IsShow = false;
  }
}
