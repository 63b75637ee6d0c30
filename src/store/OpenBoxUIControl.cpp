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

void OpenBoxUIControl::OnClose() {
  IsPlaying = false;
  gameObject()->SetActive(false);
  std::function<void()> callback = std::move(onClose);
  onClose = nullptr;
  if (callback) callback();
}
