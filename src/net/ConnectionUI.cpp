/*
 * Keeps one overlay under the top canvas and shows it while any flag is pending. The static calls
 * go through Instance, which finds or builds the overlay, and then change FlagList and the active
 * state on it. Update enforces the deadline that each _show sets anew.
 */
#include "net/ConnectionUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "net/NetworkHost.h"

#include <algorithm>

void ConnectionUI::Show(std::string_view inFlag) {
  if (ConnectionUI* ui = Instance()) ui->_show(inFlag);
}

void ConnectionUI::Hide(std::string_view inFlag) {
  if (ConnectionUI* ui = Instance()) ui->_hide(inFlag);
}

ConnectionUI* ConnectionUI::Instance() {
  // An overlay already marked for destruction, itself or through its object, counts as gone, so a
  // new one can be built at once.
  if (ConnectionUI* ui = _instance.get(); ui && !ui->IsDestroying() && !ui->gameObject()->IsDestroying()) return ui;
  _instance.reset();
  if (!engine::Runtime::Current()) return nullptr;
  engine::Transform* canvas = NetworkHost::Get().TopCanvas();
  if (!canvas) return nullptr;

  engine::GameObject* asset = engine::Resources::LoadTemplate(Name);
  if (!asset) return nullptr;
  engine::GameObject* overlay = engine::Instantiate(*asset, canvas, false);
  // The loaded template only served as the source for the copy.
  engine::Destroy(asset);
  ConnectionUI* ui = overlay->GetComponent<ConnectionUI>();
  if (!ui) ui = overlay->AddComponent<ConnectionUI>();
  ui->FlagList.clear();
  overlay->SetActive(false);
  overlay->transform()->SetAsLastSibling();
  _instance = ui;
  return ui;
}

bool ConnectionUI::IsShow() {
  ConnectionUI* ui = _instance.get();
  return ui && !ui->IsDestroying() && ui->gameObject()->activeSelf();
}

void ConnectionUI::_show(std::string_view inFlag) {
  if (!inFlag.empty()) FlagList.emplace_back(inFlag);
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  // Holds a deadline: shown at 10 s and again at 20 s, the overlay times out at 50 s.
  LastShowTime = engine::Time::realtimeSinceStartup() + DefaultTimeout;
}

void ConnectionUI::_hide(std::string_view inFlag) {
  StopAllCoroutines();
  if (!inFlag.empty()) {
    auto it = std::find(FlagList.begin(), FlagList.end(), inFlag);
    // Removes one entry only, so a flag shown twice has to be hidden twice.
    if (it != FlagList.end()) FlagList.erase(it);
  }
  if (FlagList.empty()) gameObject()->SetActive(false);
}

void ConnectionUI::Update() {
  if (LastShowTime < engine::Time::realtimeSinceStartup()) {
    FlagList.clear();
    gameObject()->SetActive(false);
  }
}

void ConnectionUI::OnDestroy() {
  // A replacement may have been stored before this one's destruction ran; its reference must stay.
  if (_instance.get() == this) _instance.reset();
}
