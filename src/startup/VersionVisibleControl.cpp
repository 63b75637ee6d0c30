/*
 * A coroutine started on each enable asks for the current version manager anew every frame until
 * one has account data, so a manager that appears or changes during the wait is still picked up.
 */
#include "startup/VersionVisibleControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "startup/model/VersionControlManager.h"

void VersionVisibleControl::Register() { engine::ComponentRegistry::Register<VersionVisibleControl>(); }

void VersionVisibleControl::OnEnable() { StartCoroutine(CoCheck()); }

engine::Task VersionVisibleControl::CoCheck() {
  for (;;) {
    const VersionControlManager* manager = VersionControlManager::Current();
    if (manager && manager->HasAccountData()) {
      if (!manager->IsVersionActive(VersionCheck)) gameObject()->SetActive(false);
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}
