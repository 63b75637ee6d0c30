#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Pulses a character's look: the tint of its skinned meshes' own materials
// swings between white and ToColor, and its size between the size it had at
// Begin and ToScale, until End puts the recorded colours and size back.
//
// On the character's object; the presentation action adds one when missing
// and it stays for later runs. A Begin while a pulse runs changes the pulse
// but keeps what the first Begin recorded, so End always restores the
// character's own look. Main thread only.
class ChangeColorAndScale : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChangeColorAndScale";

  enum class ChangeMode : int32_t { ColorAndScale = 0, OnlyColor = 1, OnlyScale = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(ChangeMode, ColorAndScale, OnlyColor, OnlyScale)

  bool Enable = false;
  ChangeMode Mode = ChangeMode::ColorAndScale;
  engine::Color ToColor = engine::Color::red();
  float ColorSpeed = 5;
  engine::Color _ToColor = engine::Color::white();
  engine::Color _NowColor = engine::Color::white();
  // Each recorded material with its own colour; a material freed since is
  // skipped.
  std::vector<std::pair<std::weak_ptr<engine::Material>, engine::Color>> _OriginalColorMap;
  engine::Vector3 ToScale{2, 2, 2};
  float ScaleSpeed = 1;
  engine::Vector3 _ToScale = engine::Vector3::one();
  engine::Vector3 _NowScale = engine::Vector3::one();
  engine::Vector3 _OriginalScale = engine::Vector3::one();
  bool Running = false;

  void Begin(ChangeMode inMode, engine::Color inToColor, float inColorSpeed, engine::Vector3 inToScale,
             float inScaleSpeed);
  // Nothing to put back before a first Begin.
  void End();

  // Red, green and blue times 100, rounded half to even, are equal; alpha is
  // not compared.
  static bool CheckColor(engine::Color inA, engine::Color inB);
  // x, y and z times 10, rounded half to even, are equal.
  static bool CheckScale(engine::Vector3 inA, engine::Vector3 inB);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool m_HasRecord = false;
};
BOOST_DESCRIBE_STRUCT(ChangeColorAndScale, (engine::Behaviour),
                      (Enable, Mode, ToColor, ColorSpeed, ToScale, ScaleSpeed))
