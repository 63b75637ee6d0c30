/*
 * Swings material tint and object scale back and forth frame by frame. Begin stores the settings
 * and a record of the current look, Update moves tint and scale a fraction closer to their goals
 * and flips each goal on arrival, and End stops Update and writes the record back. Running gates
 * Update, while m_HasRecord tells End whether there is anything to restore.
 */
#include "battle/ai/ChangeColorAndScale.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "foundation/core/MathHelper.h"

#include <algorithm>

namespace {

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ChangeColorAndScale::Start() {
  if (Enable) Begin(Mode, ToColor, ColorSpeed, ToScale, ScaleSpeed);
}

void ChangeColorAndScale::Begin(ChangeMode inMode, engine::Color inToColor, float inColorSpeed,
                                engine::Vector3 inToScale, float inScaleSpeed) {
  Mode = inMode;
  ToColor = inToColor;
  ColorSpeed = inColorSpeed;
  ScaleSpeed = inScaleSpeed;
  ToScale = inToScale;
  _ToColor = inToColor;
  _ToScale = ToScale;
  // Recording again mid-pulse would take the tint for the character's own
  // colours, and End would then leave it on for good.
  if (!Running) {
    _OriginalColorMap.clear();
    for (engine::SkinnedMeshRenderer* renderer :
         gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
      for (const std::shared_ptr<engine::Material>& material : renderer->materials())
        if (material) _OriginalColorMap.emplace_back(material, material->color());
    _OriginalScale = transform()->localScale();
    m_HasRecord = true;
  }
  Running = true;
}

void ChangeColorAndScale::End() {
  Running = false;
  if (!m_HasRecord) return;
  for (const auto& [weak, color] : _OriginalColorMap)
    if (std::shared_ptr<engine::Material> material = weak.lock()) material->set_color(color);
  transform()->SetLocalScale(_OriginalScale);
}

void ChangeColorAndScale::Update() {
  if (!Running) return;
  const float dt = engine::Time::deltaTime();
  if (Mode == ChangeMode::ColorAndScale || Mode == ChangeMode::OnlyColor) {
    // Each frame closes a share of the remaining gap: at ColorSpeed 5 and a 0.02 s frame, 10%. The
    // cap of 1 makes a long frame land on the goal instead of passing it.
    _NowColor = engine::Color::Lerp(_NowColor, _ToColor, std::min(1.0f, dt * ColorSpeed));
    // The tint multiplies the recorded colour, not the material's present one, so it does not
    // build up from frame to frame.
    for (const auto& [weak, color] : _OriginalColorMap)
      if (std::shared_ptr<engine::Material> material = weak.lock()) material->set_color(Multiply(color, _NowColor));
    if (CheckColor(_NowColor, _ToColor))
      _ToColor = CheckColor(_ToColor, engine::Color::white()) ? ToColor : engine::Color::white();
  }
  if (Mode == ChangeMode::ColorAndScale || Mode == ChangeMode::OnlyScale) {
    const engine::Vector3 scale =
        engine::Vector3::Lerp(transform()->localScale(), _ToScale, std::min(1.0f, dt * ScaleSpeed));
    transform()->SetLocalScale(scale);
    // Arriving at the original size makes ToScale the next goal; arriving anywhere else makes it
    // the original size.
    if (CheckScale(scale, _ToScale)) _ToScale = CheckScale(scale, _OriginalScale) ? ToScale : _OriginalScale;
  }
}

bool ChangeColorAndScale::CheckColor(engine::Color inA, engine::Color inB) {
  // Lerp only creeps towards its goal, so arrival needs a tolerance: 0.996 rounds to 100 and
  // matches 1, 0.994 rounds to 99 and does not.
  const auto part = [](float v) { return MathHelper::RoundToInt(v * 100); };
  return part(inA.r) == part(inB.r) && part(inA.g) == part(inB.g) && part(inA.b) == part(inB.b);
}

bool ChangeColorAndScale::CheckScale(engine::Vector3 inA, engine::Vector3 inB) {
  // Coarser than the colour test: 1.96 gives 20 and matches 2, 1.94 gives 19 and does not.
  const auto part = [](float v) { return MathHelper::RoundToInt(v * 10); };
  return part(inA.x) == part(inB.x) && part(inA.y) == part(inB.y) && part(inA.z) == part(inB.z);
}
