/*
 * Start first rules out other platforms and narrower screens, then uses one helper twice with
 * opposite signs, so the background undoes its parent's inset.
 */
#include "foundation/ui/IPhoneXUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/UIServices.h"

namespace {

// offsetMax is measured from the right anchor, so a negative value moves that edge inward.
void SetHorizontalInsets(engine::RectTransform* rect, float left, float right) {
  if (!rect) return;
  rect->SetOffsetMin({left, rect->offsetMin().y});
  rect->SetOffsetMax({right, rect->offsetMax().y});
}

}  // namespace

void IPhoneXUI::Start() {
  const UIServices& services = UIServices::Current();
  if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer && !services.IsTestIphoneX()) return;
  const int height = engine::Screen::height();
  // Integer division: 2436 by 1125 gives 2 and goes on, 1920 by 1080 gives 1 and stops. The height
  // test comes first to avoid dividing by zero.
  if (height <= 0 || engine::Screen::width() / height < 2) return;
  const float offset = services.GetIphoneXOffset();
  SetHorizontalInsets(GetComponent<engine::RectTransform>(), offset, -offset);
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::Transform* child = transform()->GetChild(i);
    if (child->gameObject()->name() != "BG") continue;
    SetHorizontalInsets(child->gameObject()->GetComponent<engine::RectTransform>(), -offset, offset);
    break;
  }
}
