/*
 * Turns pointer input into a joystick direction and moves the knob and its base to match. A press
 * or drag places the knob through OffsetHandle and raises an event with Coordinates; a release
 * raises the end event and lets Update bring the knob back. _IsShow gates drags and releases,
 * while _IsReturnHandle tells Update whether to pull the knob home.
 */
#include "battle/hud/JoystickControl.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <limits>

namespace {

bool IsSmartJoystick() {
  const GameControl* game = GameControl::Instance();
  return game && game->IsSmartJoystickControl;
}

}  // namespace

engine::RectTransform* JoystickControl::Handle() const {
  return handle ? handle.get() : GetComponent<engine::RectTransform>();
}

engine::Vector2 JoystickControl::Coordinates() const {
  if (!gameObject()->activeInHierarchy()) return {};
  const engine::RectTransform* knob = Handle();
  if (!knob) return {};
  const engine::Vector2 p = knob->anchoredPosition;
  // Inside the rim the length is proportional: with radius 100, (30, 40) gives (0.3, 0.4). At the
  // rim, or with radius 0, the result is the plain direction.
  if (p.magnitude() < radius && radius != 0) return p / radius;
  return p.normalized();
}

void JoystickControl::Awake() {
  if (!handle) handle = GetComponent<engine::RectTransform>();
  Hide();
}

void JoystickControl::Start() {
  _IsReturnHandle = true;
  auto* own = GetComponent<engine::RectTransform>();
  if (own) own->pivot = {0.5f, 0.5f};
  engine::RectTransform* knob = Handle();
  if (own && knob && knob != own && knob->transform()->parent() != transform()) {
    // anchoredPosition depends on the parent, so the place on screen is noted before the knob
    // moves under this object and restored afterwards.
    const engine::Vector2 onScreen = engine::RectTransformUtility::PivotPosition(*knob);
    knob->transform()->SetParent(transform(), true);
    engine::RectTransformUtility::SetPivotPosition(*knob, onScreen);
  }
  // The rest position Update returns the base to, taken before a drag can move it.
  if (parent) InitParentPosition = parent->anchoredPosition;
}

void JoystickControl::OnEnable() { _IsReturnHandle = true; }

void JoystickControl::Update() {
  if (!_IsReturnHandle) return;
  // The base goes home at once while the knob eases back.
  if (parent) parent->anchoredPosition = InitParentPosition;
  engine::RectTransform* knob = Handle();
  if (!knob) return;
  const engine::Vector2 p = knob->anchoredPosition;
  if (p.magnitude() > std::numeric_limits<float>::denorm_min()) {
    // Each axis loses a share of what is left: speed 5 at 0.02 s takes off 10 % per frame. The
    // return ends once the offset is practically zero.
    knob->anchoredPosition =
        p - engine::Vector2{p.x * autoReturnSpeed.x, p.y * autoReturnSpeed.y} * engine::Time::deltaTime();
  } else {
    _IsReturnHandle = false;
  }
}

// Moves the knob under the pointer, pulls it back to the rim and returns its offset. If the
// pointer cannot be mapped onto the base, the knob's present position is used.
engine::Vector2 JoystickControl::OffsetHandle(const engine::PointerEventData& eventData) {
  engine::RectTransform* knob = Handle();
  if (!knob) return {};
  engine::Vector3 world;
  if (parent && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parent, eventData.position, world))
    engine::RectTransformUtility::SetPivotPosition(*knob, {world.x, world.y});
  engine::Vector2 p = knob->anchoredPosition;
  const float length = p.magnitude();
  if (length > radius) {
    const engine::Vector2 direction = p.normalized();
    p = direction * radius;
    knob->anchoredPosition = p;
    if (parent && IsSmartJoystick()) {
      // The base follows the finger past the rim, up to the handler area's
      // upper corner; below and to the left it is not held back.
      engine::Vector2 base = parent->anchoredPosition + direction * (length - radius);
      base.x = std::min(base.x, HandlerArea.x);
      base.y = std::min(base.y, HandlerArea.y);
      parent->anchoredPosition = base;
    }
  }
  return p;
}

void JoystickControl::Raise(engine::UIEvent<engine::Vector2>& inEvent) { inEvent.Invoke(gameObject(), Coordinates()); }

void JoystickControl::OnPointerDown(engine::PointerEventData& eventData) {
  // Cleared first, or Update would go on pulling the knob away from the finger.
  _IsReturnHandle = false;
  if (engine::RectTransform* knob = Handle()) knob->anchoredPosition = OffsetHandle(eventData);
  Raise(OnStartJoystickMovement);
  Show();
}

void JoystickControl::OnDrag(engine::PointerEventData& eventData) {
  // Ignores drags without a press before them, or after the joystick was hidden.
  if (!_IsShow) return;
  if (engine::RectTransform* knob = Handle()) knob->anchoredPosition = OffsetHandle(eventData);
  Raise(OnJoystickMovement);
}

void JoystickControl::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  _IsReturnHandle = true;
  if (!_IsShow) return;
  // Raised before Hide, because Coordinates gives zero once this object is inactive. The knob has
  // not started back yet, so listeners get its last offset.
  Raise(OnEndJoystickMovement);
  Hide();
}

void JoystickControl::Show() {
  _IsShow = true;
  for (const auto& shown : ShowHideList)
    if (shown) shown->SetActive(true);
  for (const auto& image : AlphaList)
    if (image) image->color.a = kShownAlpha;
}

void JoystickControl::Hide() {
  _IsShow = false;
  for (const auto& shown : ShowHideList)
    if (shown) shown->SetActive(false);
  for (const auto& image : AlphaList)
    if (image) image->color.a = kHiddenAlpha;
}
