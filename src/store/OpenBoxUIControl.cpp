#include "store/OpenBoxUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void OpenBoxUIControl::ClosePanel() {
  if (!gameObject()->activeInHierarchy()) return;
  if (IsPlaying) {
    IsPlaying = false;
    engine::Log::Info("[OpenBoxUIControl] reveal skipped");
    return;
  }
  gameObject()->SetActive(false);
}
